#include "sendOnceBody.h"

#include <cstring>

sendOnceBody::sendOnceBody(const QByteArray &data, QObject *parent) : QIODevice(parent), bytes(data)
{
    open(QIODevice::ReadOnly);
}

qint64 sendOnceBody::bytesAvailable() const
{
    return bytes.size() - read + QIODevice::bytesAvailable();
}

bool sendOnceBody::atEnd() const
{
    return read >= bytes.size() && QIODevice::bytesAvailable() == 0;
}

bool sendOnceBody::reset()
{
    return read == 0;
}

qint64 sendOnceBody::readData(char *data, qint64 maxSize)
{
    const qint64 count = qMin(maxSize, bytes.size() - read);
    std::memcpy(data, bytes.constData() + read, size_t(count));
    read += count;
    return count;
}
