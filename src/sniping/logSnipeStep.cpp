#include "sniping/logSnipeStep.h"

#include "core/app.h"
#include "platform/Date.h"
#include "sniping/biddingClass.h"
#include "store/auctionDatabase.h"

logWhen logWhenTakenNow()
{
    return getApp().mainWindowIsOpen() ? logWhen::always : logWhen::never;
}

void logSnipeStep(const biddingClass &values, const QString &message, logWhen when, bool listRow)
{
    auto &a = getApp();
    if (when == logWhen::never || (when == logWhen::whileMainWindowOpen && !a.mainWindowIsOpen()))
        return;
    const Date now;
    const QString time = now.LongDate() + QLatin1Char(' ') + now.LongTime();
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
