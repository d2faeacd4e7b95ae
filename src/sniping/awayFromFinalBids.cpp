/*
 * Holds back longer work on the event loop while afterFinalBids reports a final bid near, by
 * asking again on a timer. Slices and the results of page reads all go through run, which tests
 * the context and the bid anew at each try. List refills wait in a table of their own, one entry
 * per list.
 */
#include "sniping/awayFromFinalBids.h"

#include "core/app.h"
#include "platform/Timer.h"
#include "platform/Window.h"
#include "sniping/afterFinalBids.h"

#include <QHash>

namespace
{
// A window that has closed takes its work with it, even before it is deleted.
bool gone(QObject *context)
{
    // A context that is no Window gives null here and counts as gone only when it is null itself.
    const auto *window = dynamic_cast<const Window *>(context);
    return !context || (window && window->Closed());
}
} // namespace

void awayFromFinalBids::run(QObject *context, std::function<void()> work)
{
    if (gone(context))
        return;
    if (afterFinalBids::finalBidNear()) {
        // With a bid near for 600 ms, the tries at 250 and 500 ms wait again and the one at 750 ms
        // does the work.
        Timer::callLater(afterFinalBids::retryMs, context,
                         [context, work = std::move(work)] { run(context, work); });
        return;
    }
    work();
}

void awayFromFinalBids::next(QObject *context, std::function<void()> work)
{
    Timer::callLater(0, context, [context, work = std::move(work)] { run(context, work); });
}

bool awayFromFinalBids::refillLater(QObject *list, std::function<void()> refill)
{
    if (!afterFinalBids::finalBidNear())
        return false;
    struct putOff {
        std::function<void()> refill;
        QMetaObject::Connection gone;
    };
    static QHash<QObject *, putOff> waiting;
    if (const auto found = waiting.find(list); found != waiting.end()) {
        // The first request's timer stays: asked at 0 and 100 ms, the list is refilled once, at
        // about 250 ms, by the second refill.
        found->refill = std::move(refill);
        return true;
    }
    // Without this removal, a new list at the same address would find the old entry and start no
    // timer.
    waiting.insert(list, {std::move(refill), QObject::connect(list, &QObject::destroyed, [list] {
                              waiting.remove(list);
                          })});
    Timer::callLater(afterFinalBids::retryMs, list, [list] {
        // Taken out before it runs, so a refill that calls refillLater again can start a new wait.
        const putOff last = waiting.take(list);
        QObject::disconnect(last.gone);
        last.refill();
    });
    return true;
}

void awayFromFinalBids::readItemPage(QObject *context, const QString &page, itemPageKind kind,
                                     std::function<void(const itemPageRead &)> store)
{
    // Copied here, before the read leaves the loop, so the reader works on its own values.
    const QString siteID = getApp().siteID;
    const itemPageSettings settings = itemPageSettings::fromApp();
    readThenStore<itemPageRead>(
        context, [page, kind, siteID, settings] { return ::readItemPage(page, kind, siteID, settings); },
        std::move(store));
}
