/*
 * Writes lines to a save file, which collects them in a temporary file until Close() commits it.
 * One failed write is remembered and turns the commit into a discard.
 */
#include "TextOutputStream.h"

Ref<TextOutputStream> TextOutputStream::Create(const FolderItem &item)
{
    if (item.isNull())
        return {};
    auto stream = makeRef<TextOutputStream>();
    stream->file.setFileName(item.NativePath());
    if (!stream->file.open(QIODevice::WriteOnly))
        return {};
    return stream;
}

bool TextOutputStream::WriteLine(const QString &line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    const bool written = file.isOpen() && file.write(bytes) == bytes.size();
    // Stays set once any line fails, even if later lines succeed.
    failed |= !written;
    return written;
}

bool TextOutputStream::Close()
{
    if (!file.isOpen())
        return false;
    if (failed) {
        // After cancelWriting(), commit() discards the temporary file and leaves the target alone.
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}
