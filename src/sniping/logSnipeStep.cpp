/*
 * Every log call ends in logAt, which decides whether to log, formats one time text and passes it
 * to both the list row and the table row. One overload stamps the moment of the call; the other
 * uses the decision and time that stepTakenNow fixed earlier. The table row is handed to
 * keptWrites as a closure, so it can be written after the call has returned.
 */
#include "sniping/logSnipeStep.h"

#include "core/app.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "sniping/biddingClass.h"
#include "sniping/keptWrites.h"
#include "store/auctionDatabase.h"

takenStep stepTakenNow()
{
    // The window test is settled here as always or never, so logAt doesn't look at the window
    // again: a step taken with it open is still logged if it has closed by then.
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
    // The row as it stands now, stored now or, while the disk refuses it, later.
    using field = VString *tblSnipeLogData::*;
    const QList<std::pair<field, QString>> row{
        {&tblSnipeLogData::currentTime, time},
        {&tblSnipeLogData::description, message},
        {&tblSnipeLogData::currentSnipeDifference, values.currentSnipeDifference},
        {&tblSnipeLogData::currentSnipeGroup, values.currentSnipeGroup},
        {&tblSnipeLogData::currentSnipeID, values.currentSnipeID},
        {&tblSnipeLogData::currentSnipePrice, values.currentSnipePrice},
        {&tblSnipeLogData::currentSnipeQuantity, values.currentSnipeQuantity},
        {&tblSnipeLogData::endOfBidTime, values.endOfBidTime},
        {&tblSnipeLogData::startOfBidTime, values.startOfBidTime},
        {&tblSnipeLogData::username, values.username}};
    // The row is captured by value, because a delayed write must not depend on the caller's
    // biddingClass, which may have changed or gone.
    keptWrites::store([row] {
        tblSnipeLogData &table = *getApp().auctionDB->mSnipeLogData;
        table.SetBlank();
        for (const auto &[which, value] : row)
            (table.*which)->SetString(value);
        return table.AddRecord() != 0;
    });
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
