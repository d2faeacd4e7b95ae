// "Save": the edited snipe checked, its row rewritten and its live snipe armed again for the
// new moment.
#include "core/app.h"
#include "core/bidAmount.h"
#include "core/editFieldClass.h"
#include "platform/Date.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/PopupMenu.h"
#include "platform/StaticText.h"
#include "platform/Timer.h"
#include "sniping/deletePendingSnipeClass.h"
#include "sniping/snipeChanges.h"
#include "store/auctionDatabase.h"
#include "store/storedMoment.h"
#include "ui/main/mainWindow.h"
#include "ui/snipes/editSnipeWindow.h"

void editSnipeWindow::saveButton_Action(PushButton *)
{
    app &a = getApp();
    const Ref<VCursor> pendingRow = a.auctionDB->SqlSelect(
        QStringLiteral("select auctionID, price, endingTime, quantity, difference from pendingSnipes "
                       "where auctionID = ?"),
        {ID});
    // Its pending row gone to the completed snipes, or its live snipe on its way: it runs to its
    // end unchanged.
    if (!pendingRow || pendingRow->RecordCount() == 0 || snipeChanges::itemSnipeStarted(ID)) {
        messageField->setText(snipeChanges::startedMessage());
        return;
    }
    // The bid against the auction's stored minimum, both read with their decimal comma or point,
    // the minimum without the currency text a refresh stores with it.
    const double bid = bidAmount(bidField->Text());
    if (!minBidField->Text().isEmpty() && bid < storedAmount(minimumBid)) {
        messageField->setText(QStringLiteral("Error: You bid is below the minimum bid amount."));
        return;
    }
    timeLeftField->setText(timeLeft(endTime));
    const qint64 leadTime = ToWhole(Val(daysMenu->Text()) * 86400 + Val(hoursMenu->Text()) * 3600 +
                                    Val(minutesMenu->Text()) * 60 + Val(secondsMenu->Text()));
    const qint64 bidMoment = ToWhole(Val(endTime)) - leadTime;
    // An empty or zero quantity on offer sets no cap.
    if (Val(itemQuantity) > 0 && Val(quantityField->Text()) > Val(itemQuantity))
        quantityField->setText(itemQuantity);
    if (Val(quantityField->Text()) < 1) {
        messageField->setText(QStringLiteral("Error: The quantity must be at least 1."));
        return;
    }
    if (bidMoment < Date().TotalSeconds()) {
        messageField->setText(QStringLiteral("Error: Selected time is already passed."));
        return;
    }
    if (bid < 0.01) {
        messageField->setText(QStringLiteral("Error: Your bid must be greater than zero."));
        return;
    }

    pendingRow->Field(QStringLiteral("price"))->SetString(bidField->Text());
    pendingRow->Field(QStringLiteral("endingTime"))->SetString(storedMoment::text(bidMoment));
    pendingRow->Field(QStringLiteral("quantity"))->SetString(quantityField->Text());
    pendingRow->Field(QStringLiteral("difference"))->SetString(Str(leadTime));
    // A bid that was not stored is never said to be set, and its live snipe keeps the old bid.
    if (!pendingRow->UpdateRecord()) {
        MsgBox(QStringLiteral("(102) Error: The database is missing or corrupted."));
        return;
    }
    if (mainWindow *shown = a.mainWindowIfOpen())
        shown->loadSnipes();
    messageField->setText(QStringLiteral("Status: Your bid has been set."));

    deleteASnipe();
    finishTimer->setMode(1);
    a.loadSnipeBids();
}

void editSnipeWindow::deleteASnipe()
{
    releaseSnipesOf(ID);
}
