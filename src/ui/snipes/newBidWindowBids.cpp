// "Bid Later" and "Add": the pending snipe and the bid group item of the shown auction.
#include "core/app.h"
#include "core/bidAmount.h"
#include "core/editFieldClass.h"
#include "platform/Date.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/PopupMenu.h"
#include "platform/StaticText.h"
#include "platform/Text.h"
#include "platform/Timer.h"
#include "site/itemNumber.h"
#include "sniping/snipeChanges.h"
#include "store/auctionDatabase.h"
#include "store/storedMoment.h"
#include "ui/main/mainWindow.h"
#include "ui/snipes/newBidWindow.h"

#include <optional>

namespace
{
// Whether the auction already has a pending snipe; nothing, with the program quitting, when the
// table cannot be read.
std::optional<bool> hasPendingSnipe(const QString &itemID, const char *missingDatabase)
{
    app &a = getApp();
    const Ref<VCursor> rows = a.auctionDB->SqlSelect(
        QStringLiteral("select auctionID from pendingSnipes where auctionID = ?"), {itemID});
    if (!rows) {
        MsgBox(QString::fromLatin1(missingDatabase));
        a.Quit();
        return std::nullopt;
    }
    return rows->Field(QStringLiteral("auctionID"))->GetString() == itemID;
}
} // namespace

bool newBidWindow::refusedWhileItsSnipeRuns()
{
    if (!snipeChanges::itemSnipeStarted(auctionIDField->Text()))
        return false;
    messageField->setText(snipeChanges::startedMessage());
    return true;
}

bool newBidWindow::refused(const QString &why)
{
    if (why.isEmpty())
        return false;
    messageField->setText(why);
    return true;
}

void newBidWindow::snipeButton_Action(PushButton *)
{
    app &a = getApp();
    const QString bid = bidField->Text();
    // The snipe will sign in with the password before it bids: a text that can never be bid on
    // is refused now.
    if (!isItemNumber(auctionIDField->Text())) {
        MsgBox(itemNumberMessage(auctionIDField->Text()));
        return;
    }

    if (a.timeDifference == 0)
        ShowAlert(QStringLiteral("(400) Warning - You haven't synchronized the Corvane time with eBay yet.  "
                                 "This may cause your bid to be placed at the incorrect time."));

    a.snipeMaximumReached = a.liveSnipeCount() == app::snipeSlots ? QStringLiteral("Y") : QStringLiteral("N");
    if (a.snipeMaximumReached == QLatin1String("Y")) {
        ShowAlert(QStringLiteral("(235) Error - Cannot add your snipe bid because Corvane currently has 100 "
                                 "pending snipe bids.  Please try again later."));
        return;
    }

    // Both amounts read with their decimal comma or point; the minimum without its currency text,
    // whichever currency a refresh stored with it.
    if (!minBidField->Text().isEmpty() && bidAmount(bid) < storedAmount(minBidField->Text())) {
        messageField->setText(QStringLiteral("Error: You bid is below the minimum bid amount."));
        return;
    }

    // The auction's snipe is under way, or a bid group snipes it: a new one would be a second bid
    // on it.
    if (refusedWhileItsSnipeRuns() || refused(snipeChanges::whyNoOwnSnipe(auctionIDField->Text())))
        return;
    const std::optional<bool> duplicate =
        hasPendingSnipe(auctionIDField->Text(), "(150) Error: The database is missing or corrupted.");
    if (!duplicate)
        return;
    if (*duplicate) {
        MsgBox(QStringLiteral("(151) Error: Duplicate snipe bid found.  Please edit your previous bid."));
        return;
    }

    const qint64 now = Date().TotalSeconds();
    const qint64 leadTime = ToWhole(Val(secondsMenu->Text()) + Val(minutesMenu->Text()) * 60 +
                                    Val(hoursMenu->Text()) * 3600 + Val(daysMenu->Text()) * 86400);
    endingSeconds = storedMoment::text(ToWhole(Val(endingTime)) - leadTime);

    // An auction that states no quantity (empty or 0) sets no cap.
    if (Val(itemquantity) > 0 && Val(quantityField->Text()) > Val(itemquantity))
        quantityField->setText(itemquantity);
    if (Val(quantityField->Text()) < 1) {
        messageField->setText(QStringLiteral("(155) Error: The quantity must be at least 1."));
        return;
    }

    if (Val(endingSeconds) >= Val(endingTime)) {
        messageField->setText(QStringLiteral("(152) Error: The selected time has already passed."));
        return;
    }
    if (Val(endingSeconds) < double(now)) {
        messageField->setText(QStringLiteral("(153) Error: The selected time has already passed."));
        return;
    }
    if (bidAmount(bidField->Text()) < 0.01) {
        messageField->setText(QStringLiteral("(154) Error: Your bid must be greater than zero."));
        return;
    }

    tblPendingSnipes &pending = *a.auctionDB->mPendingSnipes;
    pending.SetBlank();
    pending.auctionID->SetString(auctionIDField->Text());
    pending.price->SetString(bidField->Text());
    pending.quantity->SetString(quantityField->Text());
    pending.endingTime->SetString(endingSeconds);
    pending.difference->SetString(Str(leadTime));
    // A snipe that was not stored is never said to be set, nor armed.
    if (pending.AddRecord() == 0) {
        MsgBox(QStringLiteral("(150) Error: The database is missing or corrupted."));
        return;
    }

    a.loadSnipeBids();
    if (mainWindow *shown = a.mainWindowIfOpen()) {
        shown->loadSnipes();
        shown->showTable();
    }
    messageField->setText(QStringLiteral("Your bid has been set."));
}

void newBidWindow::addButton_Action(PushButton *)
{
    if (bidGroupsMenu->ListIndex() < 1)
        return;
    app &a = getApp();
    // A message box lets timers run: the finish timer of an earlier "Add" may close this window
    // while one is up.
    const QPointer<newBidWindow> self(this);
    const QString groupID =
        ReplaceAll(NthField(bidGroupsMenu->Text(), QStringLiteral("-"), 1), QStringLiteral(" "), QString());

    if (refusedWhileItsSnipeRuns())
        return;
    const std::optional<bool> duplicate =
        hasPendingSnipe(auctionIDField->Text(), "(300) Error: The database is missing or corrupted.");
    if (!duplicate)
        return;
    if (*duplicate) {
        MsgBox(QStringLiteral("(301) Error: Duplicate snipe bid found. "));
    } else if (refused(snipeChanges::whyNoGroupEntry(auctionIDField->Text(), groupID))) {
        // One auction, one snipe: nothing stored, and the window stays to say so.
        return;
    } else if (Val(endingTime) <= double(Date().TotalSeconds())) {
        // A group never bids on an auction without an end or one that has ended.
        MsgBox(QStringLiteral("(302) Error: This auction has ended or has no end time, so it cannot be added "
                              "to a bid group."));
    } else {
        timeLeft();
        endingSeconds = endingTime;
        tblBidGroupItems &items = *a.auctionDB->mBidGroupItems;
        items.SetBlank();
        items.auctionID->SetString(auctionIDField->Text());
        items.bidGroupID->SetString(groupID);
        items.endingTime->SetString(endingSeconds);
        items.auctionStatus->SetString(QStringLiteral("O"));
        // Not stored: said, and the window stays open for another try.
        if (items.AddRecord() == 0) {
            MsgBox(QStringLiteral("(300) Error: The database is missing or corrupted."));
            return;
        }
        a.loadBidGroups();
        if (self && !Closed())
            messageField->setText(QStringLiteral("Your bid has been set."));
    }
    if (self && !Closed())
        finishTimer->setMode(1);
}
