#include "sniping/logSnipeStep.h"

#include "core/app.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "sniping/biddingClass.h"
#include "store/auctionDatabase.h"

takenStep stepTakenNow()
{
    return {getApp().mainWindowIsOpen() ? logWhen::always : logWhen::never, Clock::nowMs()};
}

namespace
{

void logAt(const biddingClass &values, const QString &message, logWhen when, bool listRow, const Date &at)
{
    auto &a = getApp();
    if (when == logWhen::never || (when == logWhen::whileMainWindowOpen && !a.mainWindowIsOpen()))
        return;
    const QString time = at.LongDate() + QLatin1Char(' ') + at.LongTime();
    if (listRow)
        a.snipeLogged(values.currentSnipeID, time, message);
    tblSnipeLogData &table = *a.auctionDB->mSnipeLogData;
    table.SetBlank();
    table.currentTime->SetString(time);
    table.description->SetString(message);
    table.currentSnipeDifference->SetString(values.currentSnipeDifference);
    table.currentSnipeGroup->SetString(values.currentSnipeGroup);
    table.currentSnipeID->SetString(values.currentSnipeID);
    table.currentSnipePrice->SetString(values.currentSnipePrice);
    table.currentSnipeQuantity->SetString(values.currentSnipeQuantity);
    table.endOfBidTime->SetString(values.endOfBidTime);
    table.startOfBidTime->SetString(values.startOfBidTime);
    table.username->SetString(values.username);
    table.AddRecord();
}

} // namespace

void logSnipeStep(const biddingClass &values, const QString &message, logWhen when, bool listRow)
{
    logAt(values, message, when, listRow, Date());
}

void logSnipeStep(const biddingClass &values, const QString &message, const takenStep &taken)
{
    logAt(values, message, taken.when, true, Date::fromDateTime(QDateTime::fromMSecsSinceEpoch(taken.atMs)));
}
