#include "sendOnceBody.h"

#include <cstring>

sendOnceBody::sendOnceBody(const QByteArray &data, bool hold, QObject *parent)
    : QIODevice(parent), bytes(data), held(hold && !data.isEmpty() ? 1 : 0)
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void sendOnceBody::release()
{
    if (held == 0)
        return;
    held = 0;
    emit readyRead();
}

qint64 sendOnceBody::bytesAvailable() const
{
    return readable();
}

bool sendOnceBody::atEnd() const
{
    return held == 0 && readable() == 0;
}

bool sendOnceBody::reset()
{
    return read == 0;
}

qint64 sendOnceBody::readData(char *data, qint64 maxSize)
{
    const qint64 count = qMin(maxSize, readable());
    std::memcpy(data, bytes.constData() + read, size_t(count));
    read += count;
    return count;
}
