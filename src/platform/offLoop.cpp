#include "offLoop.h"

#include <QMutex>
#include <QPointer>
#include <QThreadPool>
#include <QWaitCondition>

namespace
{

// The waiting end of one piece of work: it lives on the event loop, and the worker only posts
// back to it, so that neither `done` nor what it holds is ever copied or dropped on the worker.
class delivery : public QObject
{
  public:
    delivery(QObject *context, std::function<void()> done) : context(context), done(std::move(done)) {}

    void deliver()
    {
        if (context)
            done();
        deleteLater();
    }

    QPointer<QObject> context;
    std::function<void()> done;
};

// Where tests hold the workers.
struct hold {
    QMutex mutex;
    QWaitCondition released;
    bool held = false;
    int waiting = 0;
};

// Its threads are waited for when the program ends (the hold outlives them): work under way then
// finishes, and its delivery is dropped with the event loop.
struct workerPool {
    hold gate;
    QThreadPool threads;
};

workerPool &workers()
{
    static workerPool pool;
    return pool;
}

void passHold()
{
    hold &gate = workers().gate;
    const QMutexLocker lock(&gate.mutex);
    if (!gate.held)
        return;
    ++gate.waiting;
    while (gate.held)
        gate.released.wait(&gate.mutex);
    --gate.waiting;
}

} // namespace

void offLoop::holdWorkers(bool held)
{
    hold &gate = workers().gate;
    const QMutexLocker lock(&gate.mutex);
    gate.held = held;
    if (!held)
        gate.released.wakeAll();
}

int offLoop::heldWork()
{
    hold &gate = workers().gate;
    const QMutexLocker lock(&gate.mutex);
    return gate.waiting;
}

void offLoop::run(QObject *context, std::function<void()> work, std::function<void()> done)
{
    auto *back = new delivery(context, std::move(done));
    workers().threads.start([back, work = std::move(work)] {
        passHold();
        work();
        QMetaObject::invokeMethod(back, [back] { back->deliver(); }, Qt::QueuedConnection);
    });
}
