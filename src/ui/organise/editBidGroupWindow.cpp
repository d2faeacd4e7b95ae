#include "editBidGroupWindow.h"

#include "core/app.h"
#include "core/bidAmount.h"
#include "core/editFieldClass.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/backgroundTaskHook.h"
#include "sniping/rescheduleBidGroup.h"
#include "sniping/snipeChanges.h"
#include "store/auctionDatabase.h"

void editBidGroupWindow::Layout()
{
    layoutForm(QStringLiteral("Edit Bid Group"));
}

void editBidGroupWindow::loadID(const QString &id)
{
    bidGroupID = id;
}

void editBidGroupWindow::showItem()
{
    app &a = getApp();
    if (!a.auctionDB)
        return;
    tblBidGroups &groups = *a.auctionDB->mBidGroups;
    for (bool row = groups.FirstRecord(); row; row = groups.NextRecord()) {
        backgroundTaskHook();
        if (groups.groupID->GetString() == bidGroupID) {
            descriptionField->setText(groups.description->GetString());
            bidField->setText(groups.price->GetString());
            showLeadTime(groups.difference->GetString());
            return;
        }
    }
}

void editBidGroupWindow::saveButton_Action(PushButton *)
{
    if (descriptionField->Text().isEmpty() || bidField->Text().isEmpty())
        return;
    const qint64 lead = leadTime();
    app &a = getApp();
    const Ref<VCursor> group =
        a.auctionDB ? a.auctionDB->SqlSelect(
                          QStringLiteral("select description, price, difference from bidGroups where ID = ?"),
                          {bidGroupID})
                    : nullptr;
    if (!group) {
        MsgBox(QStringLiteral("(122) Error: The database is missing or corrupted."));
        a.Quit();
        return;
    }
    // A group deleted while the window was open stays deleted: nothing is written for it.
    if (group->FirstRecord()) {
        const bool bidChanged =
            bidAmount(group->Field(QStringLiteral("price"))->GetString()) != bidAmount(bidField->Text()) ||
            ToWhole(Val(group->Field(QStringLiteral("difference"))->GetString())) != lead;
        // Its snipe under way bids what it was armed with, and its later auctions the same: nothing
        // is stored, and the window keeps what was typed.
        if (bidChanged && snipeChanges::groupSnipeStarted(bidGroupID)) {
            MsgBox(snipeChanges::startedMessage());
            return;
        }
        group->Field(QStringLiteral("description"))->SetString(descriptionField->Text());
        group->Field(QStringLiteral("price"))->SetString(bidField->Text());
        group->Field(QStringLiteral("difference"))->SetString(Str(lead));
        // Not stored: said, and the window stays open with what was typed.
        if (!group->UpdateRecord()) {
            MsgBox(QStringLiteral("(122) Error: The database is missing or corrupted."));
            return;
        }
        if (bidChanged)
            rescheduleBidGroup(bidGroupID);
    }
    redrawBidGroups();
    Close();
}
