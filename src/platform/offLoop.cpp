#include "offLoop.h"

#include <QPointer>
#include <QThreadPool>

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

// Its threads are waited for when the program ends: work under way then finishes, and its
// delivery is dropped with the event loop.
QThreadPool &workers()
{
    static QThreadPool pool;
    return pool;
}

} // namespace

void offLoop::run(QObject *context, std::function<void()> work, std::function<void()> done)
{
    auto *back = new delivery(context, std::move(done));
    workers().start([back, work = std::move(work)] {
        work();
        QMetaObject::invokeMethod(back, [back] { back->deliver(); }, Qt::QueuedConnection);
    });
}
