#include "sniping/removedSnipes.h"

#include "core/app.h"
#include "platform/MessageService.h"
#include "sniping/afterFinalBids.h"
#include "sniping/biddingClass.h"
#include "sniping/deletePendingSnipeClass.h"

namespace removedSnipes
{

namespace
{

// Its final bid's last byte has been let go: cutting it now could leave the site a bid cut short
// with a row that says it may stand. It is left to end by itself.
bool mayStand(const biddingClass &snipe)
{
    return snipe.hasStarted() && !snipe.ended && snipe.finalBidMayStand();
}

// A window takes a while to build: it waits, as longer work does, until no bid is near.
void tellStays(const QString &item)
{
    afterFinalBids::defer([item] {
        ShowAlert(QStringLiteral("The final bid for item %1 may already have reached eBay: its record stays "
                                 "until its outcome is in.")
                      .arg(item));
    });
}

} // namespace

QStringList letGo(const Pick &removed)
{
    QStringList stays;
    getApp().forEachLiveSnipe([&](int slot, const Ref<biddingClass> &snipe) {
        if (!removed(*snipe))
            return;
        if (mayStand(*snipe)) {
            stays << snipe->currentSnipeID;
            tellStays(snipe->currentSnipeID);
            return;
        }
        deletePendingSnipeClass(slot);
    });
    return stays;
}

QStringList letGoOfItems(const QSet<QString> &items)
{
    return letGo([&](const biddingClass &snipe) { return items.contains(snipe.currentSnipeID); });
}

QStringList letGoOfGroup(const QString &group)
{
    if (group.isEmpty() || group == QLatin1String("0"))
        return {};
    const QStringList stays =
        letGo([&](const biddingClass &snipe) { return snipe.currentSnipeGroup == group; });
    getApp().forEachLiveSnipe([&](const Ref<biddingClass> &snipe) {
        if (snipe->currentSnipeGroup == group && stays.contains(snipe->currentSnipeID))
            snipe->currentSnipeGroup = QStringLiteral("0");
    });
    return stays;
}

bool bidStays(const QString &item)
{
    return getApp().anyLiveSnipe(
        [&](const Ref<biddingClass> &snipe) { return snipe->currentSnipeID == item && mayStand(*snipe); });
}

} // namespace removedSnipes
