#pragma once
// The body of a request that must never reach the server twice (a bid, a sign-in form).
// Qt's HTTP layer quietly sends a request again when its connection closes before the reply;
// it does so by rewinding the body. This body rewinds only while none of it has been read,
// so a request that went out fails (ContentReSendError) instead of going out a second time.
// A held body keeps its last byte back until release(): the request is under way, but no
// server can act on it before then.
#include <QIODevice>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

// The last instant, on the boot clock, at which a held body's last byte may still be written to
// its connection. Checked twice: on the event loop as Qt takes the byte, and on the network
// thread that writes it, in write() just before the system call (socketCallOverrides.cpp), since
// the program may stop or the machine sleep between the two. A byte past its instant is never
// written: the request is cut. Shared by the event loop and that network thread.
class lastByteGuard
{
  public:
    enum class verdict { pending, written, cut };
    // Event loop: from now on the last byte is written before `lastInstantBootMs` or not at all;
    // `told` runs once the verdict is known, on the thread that reached it (never after stop()).
    void arm(qint64 lastInstantBootMs, std::function<void()> told);
    // The request has ended: nothing is watched any more and nobody is told.
    void stop();
    bool armed() const { return lastInstantMs.load(std::memory_order_acquire) != unarmed; }
    bool inTime() const;
    // Event loop: the byte is with Qt, on its way to the network thread.
    void handedOut() { out.store(true, std::memory_order_release); }
    // Network thread, in write(): whether this write may go; a refusal cuts the request.
    bool mayWrite();
    // Network thread, after a write went: any write after the byte was handed out may carry it.
    // The first gives the verdict; each tells when it returned, and a later one that returned
    // past the instant (when the first was the rest's) is told once more.
    void written();
    // Event loop, where Qt takes the byte: a byte past its instant is never handed out.
    void cutHere();
    // Event loop: Qt says the whole body went to the connection; whether its write has returned
    // already. If not, the write tells of itself; a cut always tells.
    bool writtenOrAwaited();

    // Network thread: its writes are watched from here on (socketCallOverrides::guardWritesHere).
    void writerWatches() { writer.store(true, std::memory_order_release); }
    // Whether the thread that writes the byte watches it: when not, only the event loop checked.
    bool writerWatched() const { return writer.load(std::memory_order_acquire); }

    bool watching() const { return out.load(std::memory_order_acquire) && armed(); }
    verdict result() const { return state.load(std::memory_order_acquire); }
    // When the last write that may have carried the byte returned, on the boot clock; -1 before.
    qint64 leftAtBootMs() const { return leftAt.load(std::memory_order_acquire); }
    qint64 lastInstantBootMs() const { return lastInstantMs.load(std::memory_order_acquire); }

  private:
    void tell();
    static constexpr qint64 unarmed = -1;
    std::atomic<qint64> lastInstantMs{unarmed};
    std::atomic<bool> out{false};
    std::atomic<bool> writer{false};
    std::atomic<verdict> state{verdict::pending};
    std::atomic<bool> awaited{false};
    std::atomic<qint64> leftAt{-1};
    // A write returned past the instant: the loop has been or will be told.
    std::atomic<bool> lateTold{false};
    std::mutex toldMutex;
    std::function<void()> toldFunction;
};

class sendOnceBody : public QIODevice
{
  public:
    sendOnceBody(const QByteArray &data, bool hold, std::shared_ptr<lastByteGuard> guard, QObject *parent);

    bool holding() const { return held > 0; }
    void release();

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    bool atEnd() const override;
    bool reset() override;

    // Tests: runs where a stop of the program would let an earlier check pass a byte that then
    // leaves late: just after release, just after the last byte is handed to Qt (both on the
    // event loop), and as the write that carried it returns (on the network thread).
    enum class stage { released, handedOut, written };
    static inline std::function<void(stage)> testPause;

  protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

  private:
    qint64 readable() const { return bytes.size() - held - read; }
    // The network thread that writes this body learns to watch its guard.
    void guardWriter();

    QByteArray bytes;
    qint64 read = 0;
    qint64 held = 0;
    std::shared_ptr<lastByteGuard> lastByte;
    bool writerGuarded = false;
};
