/*
 * Builds the form for changing one pending snipe and fills it from the database. Once the controls
 * exist, setParams looks up the auction and its pending row by item number, shows their values and
 * spreads the lead time in seconds over the days, hours, minutes and seconds menus. It also keeps
 * the ending time, the quantity on offer and the minimum bid as stored, because saveButton_Action
 * computes and checks with those texts. The menu, the Cancel button and finishTimer all end in
 * Close.
 */
#include "ui/snipes/editSnipeWindow.h"

#include "core/MenuBar1.h"
#include "core/app.h"
#include "core/bidAmount.h"
#include "core/editFieldClass.h"
#include "core/windowDesign.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/Separator.h"
#include "platform/StaticText.h"
#include "platform/Timer.h"
#include "platform/bindEvent.h"
#include "store/auctionDatabase.h"
#include "ui/main/mainWindow.h"

#include <algorithm>

using namespace windowDesign;

void editSnipeWindow::Layout()
{
    applySettings(this, QStringLiteral("Modify Snipe Bid"), 440, 499, {.menuBar = true});
}

void editSnipeWindow::CreateControls()
{
    _CreateControls0();
    _CreateControls1();
}

void editSnipeWindow::_CreateControls0()
{
    cancelButton = button(this, "cancelButton", {99, 401, 103, 33, 0}, "Cancel");
    cancelButton->onAction = bindEvent(this, &editSnipeWindow::cancelButton_Action, cancelButton);
    saveButton = button(this, "saveButton", {228, 401, 103, 33, 1}, "Save");
    saveButton->onAction = bindEvent(this, &editSnipeWindow::saveButton_Action, saveButton);
    StaticText1 = blackLabel(this, "StaticText1", {37, 14, 80, 20, 2}, "Auction:", right);
    StaticText2 = blackLabel(this, "StaticText2", {37, 34, 80, 20, 3}, "Title:", right);
    StaticText3 = blackLabel(this, "StaticText3", {37, 54, 80, 20, 4}, "Ending Time:", right);
    StaticText6 = blackLabel(this, "StaticText6", {37, 167, 100, 20, 5}, "Your Bid:", right);
    StaticText7 = blackLabel(this, "StaticText7", {37, 192, 100, 20, 6}, "Quantity:", right);
    StaticText8 = blackLabel(this, "StaticText8", {37, 74, 80, 20, 7}, "Time Left:", right);
    StaticText9 = blackLabel(this, "StaticText9", {60, 270, 100, 20, 8}, "Days:", right);
    StaticText10 = blackLabel(this, "StaticText10", {60, 298, 100, 20, 9}, "Hours:", right);
    StaticText11 = blackLabel(this, "StaticText11", {60, 326, 100, 20, 10}, "Minutes:", right);
    StaticText12 = blackLabel(this, "StaticText12", {60, 355, 100, 20, 11}, "Seconds:", right);
    auctionIDField = blackLabel(this, "auctionIDField", {137, 14, 255, 20, 12}, "", left);
    endTimeField = blackLabel(this, "endTimeField", {137, 54, 255, 20, 13}, "", left);
    timeLeftField = blackLabel(this, "timeLeftField", {137, 74, 255, 20, 14}, "", left);
    bidField = entry(this, "bidField", {204, 167, 147, 22, 15}, false);
    quantityField = entry(this, "quantityField", {204, 192, 147, 22, 16}, false);
    quantityField->setText(QStringLiteral("1"));
    // The items of these menus count up from 0, so a list index equals the value it stands for;
    // setParams relies on that when it sets the menus by index.
    daysMenu = numbers(this, "daysMenu", {177, 270, 147, 20, 17}, 14, 0);
    hoursMenu = numbers(this, "hoursMenu", {177, 298, 147, 20, 18}, 23, 0);
    minutesMenu = numbers(this, "minutesMenu", {177, 325, 147, 20, 19}, 59, 0);
    secondsMenu = numbers(this, "secondsMenu", {177, 356, 147, 20, 20}, 59, 15);
    StaticText17 =
        heading(this, "StaticText17", {111, 242, 246, 20, 21}, "Place Bid Before Ending Time", left);
    StaticText18 = blackLabel(this, "StaticText18", {37, 94, 80, 20, 22}, "Buy It Now:", right);
    buyPriceField = blackLabel(this, "buyPriceField", {137, 94, 255, 20, 23}, "", left);
    Separator2 = place<Separator>(this, "Separator2", {20, 158, 400, 4, 24}, 0);
    Separator1 = place<Separator>(this, "Separator1", {20, 226, 400, 4, 25}, 0);
    Separator3 = place<Separator>(this, "Separator3", {20, 388, 400, 4, 26}, 0);
    auctionTitleField = blackLabel(this, "auctionTitleField", {137, 34, 296, 20, 27}, "", left);
    // A plain field: it takes no typing and has no Select All of its own.
    messageField = place<EditField>(this, "messageField", {23, 446, 400, 36, 28});
    messageField->setReadOnly(true);

    finishTimer = new Timer(this);
    finishTimer->setObjectName(QStringLiteral("finishTimer"));
    finishTimer->onAction = bindEvent(this, &editSnipeWindow::finishTimer_Action, finishTimer);
    // Idle until a save succeeds: saveButton_Action then switches it to mode 1, and one period of
    // 1000 ms later finishTimer_Action closes the window, which leaves the status message readable
    // in between.
    finishTimer->setMode(0);
    finishTimer->setPeriod(1000);
}

void editSnipeWindow::_CreateControls1()
{
    StaticText4 = blackLabel(this, "StaticText4", {20, 115, 95, 20, 30}, "Current Price:", right);
    priceField = blackLabel(this, "priceField", {137, 115, 255, 20, 31}, "", left);
    StaticText14 = blackLabel(this, "StaticText14", {20, 135, 90, 20, 32}, "Minimum Bid:", right);
    minBidField = blackLabel(this, "minBidField", {137, 135, 255, 20, 33}, "", left);
}

void editSnipeWindow::AddMenuHandlers()
{
    AddMenuHandler(QStringLiteral("FileClose"), bindEvent(this, &editSnipeWindow::_FileClose_Action));
}

void editSnipeWindow::Event_EnableMenuItems()
{
    FileClose()->Enabled = true;
    Window::Event_EnableMenuItems();
}

bool editSnipeWindow::_FileClose_Action()
{
    Close();
    return false;
}

void editSnipeWindow::cancelButton_Action(PushButton *)
{
    Close();
}

void editSnipeWindow::finishTimer_Action(Timer *)
{
    Close();
}

// Counted when the window is filled and again on a save; no repeating timer refreshes the label in
// between.
QString editSnipeWindow::timeLeft(const QString &endingTime)
{
    return mainWindow::timeLeft(endingTime);
}

void editSnipeWindow::setParams(const QString &itemID, const QString &bidText, const QString &leadTime)
{
    // Whole seconds held between 0 and 2147483647: a negative lead becomes 0, which keeps the menu
    // indexes below from going negative, and a huge one still fits an int.
    timeDifference = int(std::clamp<qint64>(ToWhole(Val(leadTime)), 0, 0x7fffffff));
    ID = itemID;
    price = bidText;
    app &a = getApp();
    const Ref<VCursor> auction =
        a.auctionDB ? a.auctionDB->SqlSelect(QStringLiteral("select ID, title, price, endDate, endingTime, "
                                                            "buyPrice, quantity, minimumBid, myCurrency "
                                                            "from auctions where ID = ?"),
                                             {ID})
                    : nullptr;
    // The quantity the snipe was stored with, not always one.
    const Ref<VCursor> pending =
        auction ? a.auctionDB->SqlSelect(
                      QStringLiteral("select quantity from pendingSnipes where auctionID = ?"), {ID})
                : nullptr;
    // Covers a missing database, a failed auction query and a failed snipe query. The second query
    // runs only after the first gave a cursor, so it needs no check of auctionDB of its own. The
    // return keeps the lines below from using a null cursor.
    if (!auction || !pending) {
        MsgBox(QStringLiteral("(102) Error: The database is missing or corrupted."));
        a.Quit();
        return;
    }
    quantity =
        pending->RecordCount() > 0 ? pending->Field(QStringLiteral("quantity"))->GetString() : QString();
    if (quantity.isEmpty())
        quantity = QStringLiteral("1");

    const bool found = auction->RecordCount() > 0;
    // The auction row may be missing while the snipe remains; each name then reads as an empty
    // text and the cursor's fields are not touched.
    const auto field = [&](const char *name) {
        return found ? auction->Field(QString::fromLatin1(name))->GetString() : QString();
    };
    const QString currency = field("myCurrency");
    // An auction that is no longer tracked still names its snipe.
    auctionIDField->setText(found ? field("ID") : ID);
    auctionTitleField->setText(field("title"));
    // Amounts as a refresh stores them carry their own currency text: read and shown without a
    // second one.
    priceField->setText(withCurrency(field("price"), currency));
    endTimeField->setText(field("endDate"));
    // Kept unformatted: a save subtracts the chosen lead from it to get the moment of the bid, so
    // an ending time of 1000000 with a lead of 15 gives 999985.
    endTime = field("endingTime");
    timeLeftField->setText(timeLeft(endTime));
    if (storedAmount(field("buyPrice")) > 0)
        buyPriceField->setText(withCurrency(field("buyPrice"), currency));
    // The upper limit that a save puts on the entered quantity, when it is above zero.
    itemQuantity = field("quantity");
    minimumBid = field("minimumBid");
    // An empty minBidField is also a signal: saveButton_Action then skips its comparison with the
    // minimum bid.
    if (storedAmount(minimumBid) > 0)
        minBidField->setText(withCurrency(minimumBid, currency));
    // The list's "Your Bid" is a currency text and the number.
    bidField->setText(withoutCurrency(price));
    quantityField->setText(quantity);

    // The days menu ends at 14: a longer lead shows as its last item.
    const int t = timeDifference;
    // Each remainder drops the larger units and each division the smaller ones. For 93784 seconds,
    // t % 60 is 4, t % 3600 / 60 is 184 / 60 = 3, t % 86400 / 3600 is 7384 / 3600 = 2 and t /
    // 86400 is 1, so the menus show 1 day, 2 hours, 3 minutes and 4 seconds.
    secondsMenu->setListIndex(t % 60);
    minutesMenu->setListIndex(t % 3600 / 60);
    hoursMenu->setListIndex(t % 86400 / 3600);
    daysMenu->setListIndex(std::min(t / 86400, daysMenu->ListCount() - 1));
}
