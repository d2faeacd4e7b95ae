#include "sendOnceBody.h"

#include "Clock.h"
#include "socketCallOverrides.h"

#include <QThread>
#include <cstring>

namespace
{
// The object whose signal runs the slot `receiver` is in: Qt's own, living on the network thread.
struct senderOf : QObject {
    static QObject *of(QObject *receiver) { return (receiver->*(&senderOf::sender))(); }
};
} // namespace

void lastByteGuard::arm(qint64 lastInstantBootMs, std::function<void()> told)
{
    {
        const std::lock_guard lock(toldMutex);
        toldFunction = std::move(told);
    }
    lastInstantMs.store(lastInstantBootMs, std::memory_order_release);
}

void lastByteGuard::stop()
{
    lastInstantMs.store(unarmed, std::memory_order_release);
    const std::lock_guard lock(toldMutex);
    toldFunction = nullptr;
}

bool lastByteGuard::inTime() const
{
    return Clock::bootMs() < lastInstantMs.load(std::memory_order_acquire);
}

bool lastByteGuard::mayWrite()
{
    if (inTime())
        return true;
    if (state.exchange(verdict::cut, std::memory_order_acq_rel) != verdict::cut)
        tell();
    return false;
}

void lastByteGuard::written()
{
    // Only the writing thread changes the verdict from here on: what it tells is in place before
    // the verdict that makes the loop read it.
    const verdict before = state.load(std::memory_order_acquire);
    if (before == verdict::cut)
        return;
    if (sendOnceBody::testPause)
        sendOnceBody::testPause(sendOnceBody::stage::written);
    const qint64 now = Clock::bootMs();
    leftAt.store(now, std::memory_order_release);
    const bool late = now >= lastInstantBootMs() && !lateTold.exchange(true);
    if (before == verdict::written) {
        // The rest's write gave the verdict, and this one carried the byte.
        if (late)
            tell();
        return;
    }
    // Mostly written before the loop hears of the body: it reads the verdict then, untold.
    state.store(verdict::written);
    if (awaited.load())
        tell();
}

bool lastByteGuard::writtenOrAwaited()
{
    awaited.store(true);
    return state.load() == verdict::written;
}

void lastByteGuard::cutHere()
{
    if (state.exchange(verdict::cut, std::memory_order_acq_rel) != verdict::cut)
        tell();
}

void lastByteGuard::tell()
{
    const std::lock_guard lock(toldMutex);
    if (toldFunction)
        toldFunction();
}

sendOnceBody::sendOnceBody(const QByteArray &data, bool hold, std::shared_ptr<lastByteGuard> guard,
                           QObject *parent)
    : QIODevice(parent), bytes(data), held(hold && !data.isEmpty() ? 1 : 0), lastByte(std::move(guard))
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void sendOnceBody::release()
{
    if (held == 0)
        return;
    held = 0;
    emit readyRead();
    if (testPause)
        testPause(stage::released);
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

// Qt reads the body on the event loop, in a slot its network thread's request for data runs:
// that thread is told, before the data reaches it, to watch its writes with this body's guard.
void sendOnceBody::guardWriter()
{
    writerGuarded = true;
    QObject *from = lastByte && parent() ? senderOf::of(parent()) : nullptr;
    if (!from || from->thread() == thread())
        return;
    auto *there = new QObject;
    there->moveToThread(from->thread());
    QMetaObject::invokeMethod(there, [guard = lastByte] { socketCallOverrides::guardWritesHere(guard); });
    there->deleteLater();
}

qint64 sendOnceBody::readData(char *data, qint64 maxSize)
{
    if (!writerGuarded)
        guardWriter();
    const qint64 count = qMin(maxSize, readable());
    const bool last = lastByte && lastByte->armed() && count > 0 && read + count == bytes.size();
    if (last && !lastByte->inTime()) {
        // Kept back for good: the request is cut.
        held = bytes.size() - read;
        lastByte->cutHere();
        return 0;
    }
    std::memcpy(data, bytes.constData() + read, size_t(count));
    read += count;
    if (last) {
        lastByte->handedOut();
        if (testPause)
            testPause(stage::handedOut);
    }
    return count;
}
