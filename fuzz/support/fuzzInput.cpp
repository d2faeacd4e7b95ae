/*
 * Text and headers are both read from the bytes still left, so a target takes its choice bytes
 * before it asks for either.
 */
#include "fuzzInput.h"

#include "platform/InternetHeaders.h"

#include <QStringList>

QString fuzzInput::text() const
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

uint8_t fuzzInput::takeByte()
{
    if (size == 0)
        return 0;
    --size;
    return *data++;
}

InternetHeaders fuzzInput::headers() const
{
    InternetHeaders headers;
    for (const QString &line : text().split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        // A colon at position 0 means an empty name, so ":x" adds nothing, just like a line
        // without a colon.
        if (colon > 0)
            headers.AppendHeader(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return headers;
}
