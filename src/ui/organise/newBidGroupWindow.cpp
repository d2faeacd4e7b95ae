#include "newBidGroupWindow.h"

#include "core/app.h"
#include "core/editFieldClass.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/backgroundTaskHook.h"
#include "sniping/biddingClass.h"
#include "store/auctionDatabase.h"

#include <algorithm>

void newBidGroupWindow::Layout()
{
    layoutForm(QStringLiteral("New Bid Group"));
}

QString newBidGroupWindow::newGroupNumber()
{
    // A number left on auctions or a snipe of a deleted group is not given out again: the new
    // group would take over that group's auctions.
    const Ref<VCursor> numbers = getApp().auctionDB->SqlSelect(
        QStringLiteral("select ID from bidGroups union all select bidGroupID from BidGroupItems "
                       "union all select bidGroupID from pendingSnipes"));
    if (!numbers)
        return QString();
    qint64 greatest = 0;
    for (bool row = numbers->RecordCount() > 0; row; row = numbers->NextRecord()) {
        greatest = std::max(greatest, ToWhole(Val(numbers->Field(QStringLiteral("ID"))->GetString())));
        backgroundTaskHook();
    }
    // A snipe that has started has no pending row any more, but its winner check still marks
    // its group.
    getApp().forEachLiveSnipe([&](const Ref<biddingClass> &snipe) {
        greatest = std::max(greatest, ToWhole(Val(snipe->currentSnipeGroup)));
    });
    return Str(greatest + 1);
}

void newBidGroupWindow::saveButton_Action(PushButton *)
{
    if (descriptionField->Text().isEmpty() || bidField->Text().isEmpty()) {
        MsgBox(
            QStringLiteral("(184) Error - You must provide a description and bid price for the bid group."));
        return;
    }
    const qint64 lead = leadTime();
    app &a = getApp();
    const QString databaseMessage = QStringLiteral("(183) Error: The database is missing or corrupted.");
    const QString number = a.auctionDB ? newGroupNumber() : QString();
    if (number.isEmpty()) {
        MsgBox(databaseMessage);
        a.Quit();
        return;
    }
    tblBidGroups &groups = *a.auctionDB->mBidGroups;
    groups.SetBlank();
    groups.groupID->SetString(number);
    groups.description->SetString(descriptionField->Text());
    groups.price->SetString(bidField->Text());
    groups.winner->SetString(QString());
    groups.hasWinner->SetString(QString());
    groups.difference->SetString(Str(lead));
    // Not stored: said, and the window stays open with what was typed.
    if (groups.AddRecord() == 0) {
        MsgBox(databaseMessage);
        return;
    }
    redrawBidGroups();
    Close();
}
