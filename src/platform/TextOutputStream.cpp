#include "TextOutputStream.h"

Ref<TextOutputStream> TextOutputStream::Create(const FolderItem &item)
{
    if (item.isNull())
        return {};
    auto stream = makeRef<TextOutputStream>();
    stream->file.setFileName(item.NativePath());
    if (!stream->file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    return stream;
}

bool TextOutputStream::WriteLine(const QString &line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    return file.isOpen() && file.write(bytes) == bytes.size();
}

void TextOutputStream::Close()
{
    file.close();
}
