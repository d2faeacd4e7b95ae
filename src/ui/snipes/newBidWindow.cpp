/*
 * Builds the window's controls, timers and sockets, then fills them from the auction database. The
 * controls have to exist before showItem or the open event runs, because both use the control
 * pointers without checking them. showItem copies one auctions row into the labels and into
 * members such as endingTime and itemquantity, which the button handlers later test a bid against.
 * Opening the window appends the stored bid groups to the menu, and a repeating timer redraws the
 * countdown from endingTime.
 */
#include "ui/snipes/newBidWindow.h"

#include "core/MenuBar1.h"
#include "core/app.h"
#include "core/bidAmount.h"
#include "core/editFieldClass.h"
#include "core/windowDesign.h"
#include "platform/HTTPSecureSocket.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/Separator.h"
#include "platform/StaticText.h"
#include "platform/Text.h"
#include "platform/Timer.h"
#include "platform/backgroundTaskHook.h"
#include "platform/bindEvent.h"
#include "store/auctionDatabase.h"
#include "ui/snipes/countDown.h"
#include "ui/snipes/snipeBidSuffix.h"

using namespace windowDesign;

void newBidWindow::Layout()
{
    // Control positions are fixed numbers measured against this size: the title label ends at 130
    // + 314 = 444 across and the message field at 595 + 36 = 631 down, so a smaller window would
    // cut them off.
    applySettings(this, QStringLiteral(" New Snipe"), 463, 651, {.menuBar = true});
}

void newBidWindow::CreateControls()
{
    _CreateControls0();
    _CreateControls1();
}

void newBidWindow::_CreateControls0()
{
    StaticText1 = blackLabel(this, "StaticText1", {30, 13, 80, 20, 0}, "Auction:", right);
    StaticText2 = blackLabel(this, "StaticText2", {30, 33, 80, 20, 1}, "Title:", right);
    StaticText3 = blackLabel(this, "StaticText3", {30, 53, 80, 20, 2}, "Ending Time:", right);
    StaticText4 = blackLabel(this, "StaticText4", {13, 175, 100, 20, 3}, "Username:", right);
    StaticText5 = blackLabel(this, "StaticText5", {13, 200, 100, 20, 4}, "Password:", right);
    StaticText6 = blackLabel(this, "StaticText6", {13, 240, 100, 20, 5}, "Your Bid:", right);
    StaticText7 = blackLabel(this, "StaticText7", {13, 270, 100, 20, 6}, "Quantity:", right);
    StaticText8 = blackLabel(this, "StaticText8", {30, 73, 80, 20, 7}, "Time Left:", right);
    StaticText9 = blackLabel(this, "StaticText9", {70, 344, 100, 20, 8}, "Days:", right);
    StaticText10 = blackLabel(this, "StaticText10", {70, 372, 100, 20, 9}, "Hours:", right);
    StaticText11 = blackLabel(this, "StaticText11", {70, 400, 100, 20, 10}, "Minutes:", right);
    StaticText12 = blackLabel(this, "StaticText12", {70, 429, 100, 20, 11}, "Seconds:", right);
    auctionIDField = blackLabel(this, "auctionIDField", {130, 13, 255, 20, 12}, "", left);
    auctionTitleField = blackLabel(this, "auctionTitleField", {130, 33, 314, 20, 13}, "", left);
    endTimeField = blackLabel(this, "endTimeField", {130, 53, 255, 20, 14}, "", left);
    timeLeftField = blackLabel(this, "timeLeftField", {130, 73, 255, 20, 15}, "", left);
    usernameField = entry(this, "usernameField", {180, 175, 147, 22, 16}, true);
    passwordField = entry(this, "passwordField", {180, 200, 147, 22, 17}, true);
    passwordField->setPassword(true);
    bidField = entry(this, "bidField", {180, 240, 147, 22, 18}, false);
    quantityField = entry(this, "quantityField", {180, 270, 147, 22, 19}, false);
    // snipeButton_Action refuses a quantity below 1, so the field starts at the lowest value it
    // accepts.
    quantityField->setText(QStringLiteral("1"));
    // snipeButton_Action reads the texts of these four menus as numbers and adds them up in
    // seconds: 0 days, 1 hour, 2 minutes and 10 seconds give 3600 + 120 + 10 = 3730. A total of 0
    // is refused there, since the bid would then fall on the ending time itself.
    daysMenu = numbers(this, "daysMenu", {187, 344, 147, 20, 20}, 14, 0);
    hoursMenu = numbers(this, "hoursMenu", {187, 372, 147, 20, 21}, 23, 0);
    minutesMenu = numbers(this, "minutesMenu", {187, 399, 147, 20, 22}, 59, 0);
    secondsMenu = numbers(this, "secondsMenu", {187, 430, 147, 20, 23}, 59, 10);
    snipeButton = button(this, "snipeButton", {275, 548, 100, 30, 24}, "Bid Later");
    snipeButton->onAction = bindEvent(this, &newBidWindow::snipeButton_Action, snipeButton);
    Separator1 = place<Separator>(this, "Separator1", {30, 461, 400, 4, 25}, 0);
    Separator2 = place<Separator>(this, "Separator2", {27, 304, 400, 4, 26}, 0);
    Separator3 = place<Separator>(this, "Separator3", {27, 160, 400, 4, 27}, 0);
    Separator4 = place<Separator>(this, "Separator4", {27, 232, 400, 4, 28}, 0);
    StaticText17 =
        heading(this, "StaticText17", {121, 316, 246, 20, 29}, "Place Bid Before Ending Time", left);
}

void newBidWindow::_CreateControls1()
{
    StaticText18 = blackLabel(this, "StaticText18", {30, 93, 80, 20, 30}, "Buy It Now:", right);
    buyPriceField = blackLabel(this, "buyPriceField", {130, 93, 255, 20, 31}, "", left);
    messageField = entry(this, "messageField", {30, 595, 400, 36, 32}, true);
    StaticText13 = blackLabel(this, "StaticText13", {20, 113, 90, 20, 34}, "Current Price:", right);
    priceField = blackLabel(this, "priceField", {130, 113, 255, 20, 35}, "", left);
    StaticText14 = blackLabel(this, "StaticText14", {20, 133, 90, 20, 36}, "Minimum Bid:", right);
    minBidField = blackLabel(this, "minBidField", {130, 133, 255, 20, 37}, "", left);
    updateButton = button(this, "updateButton", {130, 548, 100, 30, 38}, "Update");
    updateButton->onAction = bindEvent(this, &newBidWindow::updateButton_Action, updateButton);
    StaticText15 = heading(this, "StaticText15", {119, 476, 246, 20, 41}, "Add To Bid Group", centred);
    Separator5 = place<Separator>(this, "Separator5", {35, 537, 400, 4, 42}, 0);
    bidGroupsMenu = place<PopupMenu>(this, "bidGroupsMenu", {52, 505, 228, 20, 43});
    // Has to stay the first row: addButton_Action ignores any index below 1, so this row means no
    // group, and loadBidGroups appends the real groups after it.
    bidGroupsMenu->AddRow(QStringLiteral("None selected"));
    bidGroupsMenu->setListIndex(0);
    addButton = button(this, "addButton", {332, 505, 69, 20, 44}, "Add");
    addButton->onAction = bindEvent(this, &newBidWindow::addButton_Action, addButton);

    // Idle in mode 0 until addButton_Action sets mode 1, which it does after a stored group entry
    // and also after its duplicate and ended-auction messages. The window then closes once the
    // period has run, so the text in messageField stays readable until then.
    finishTimer = new Timer(this);
    finishTimer->setObjectName(QStringLiteral("finishTimer"));
    finishTimer->onAction = bindEvent(this, &newBidWindow::finishTimer_Action, finishTimer);
    finishTimer->setMode(0);
    finishTimer->setPeriod(5000);

    Timer1 = new Timer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->onAction = bindEvent(this, &newBidWindow::Timer1_Action, Timer1);
    Timer1->setMode(2);
    Timer1->setPeriod(60000);

    // The headers handler decides whether the response points to a Motors page, and the page
    // handler acts on that flag, so the two work as a pair.
    myupdateSocket = designedSocket(this, "myupdateSocket");
    myupdateSocket->onHeadersReceived =
        bindEvent(this, &newBidWindow::myupdateSocket_HeadersReceived, myupdateSocket);
    myupdateSocket->onPageReceived =
        bindEvent(this, &newBidWindow::myupdateSocket_PageReceived, myupdateSocket);
    myupdateSocket->onError = bindEvent(this, &newBidWindow::myupdateSocket_Error, myupdateSocket);
    // A socket of its own, because the page handler of myupdateSocket starts the Motors request
    // first and closes its own socket afterwards.
    ebayMotorsSocket = designedSocket(this, "ebayMotorsSocket");
    ebayMotorsSocket->onHeadersReceived =
        bindEvent(this, &newBidWindow::ebayMotorsSocket_HeadersReceived, ebayMotorsSocket);
    ebayMotorsSocket->onPageReceived =
        bindEvent(this, &newBidWindow::ebayMotorsSocket_PageReceived, ebayMotorsSocket);
    ebayMotorsSocket->onError = bindEvent(this, &newBidWindow::ebayMotorsSocket_Error, ebayMotorsSocket);
}

void newBidWindow::AddMenuHandlers()
{
    AddMenuHandler(QStringLiteral("FileClose"), bindEvent(this, &newBidWindow::_FileClose_Action));
}

void newBidWindow::Event_EnableMenuItems()
{
    FileClose()->Enabled = true;
    Window::Event_EnableMenuItems();
}

bool newBidWindow::_FileClose_Action()
{
    Close();
    return false;
}

void newBidWindow::Event_Open()
{
    // Runs once per opening. loadBidGroups only appends and never clears the menu, so a second
    // call would list each group twice.
    loadBidGroups();
    Window::Event_Open();
}

void newBidWindow::loadBidGroups()
{
    app &a = getApp();
    // Without a database the menu keeps just its first row, and "Add" then does nothing.
    if (!a.auctionDB)
        return;
    tblBidGroups &groups = *a.auctionDB->mBidGroups;
    for (bool onRow = groups.FirstRecord(); onRow; onRow = groups.NextRecord()) {
        // The ID must come first and contain no hyphen: addButton_Action takes the text before the
        // first "-" and strips its spaces, so "7 - Cameras  USD 20" yields "7". A hyphen in the
        // description does no harm.
        bidGroupsMenu->AddRow(groups.Field(QStringLiteral("ID"))->GetString() + QStringLiteral(" - ") +
                              groups.description->GetString() + QStringLiteral("  USD ") +
                              groups.price->GetString());
        backgroundTaskHook();
    }
}

void newBidWindow::showItem(const QString &itemID)
{
    app &a = getApp();
    const QString id = ReplaceAll(itemID, QStringLiteral(" "), QString());
    const Ref<VCursor> auction =
        a.auctionDB
            ? a.auctionDB->SqlSelect(QStringLiteral("select ID, title, highBidder, price, buyPrice, "
                                                    "quantity, fixedPrice, endingTime, minimumBid, "
                                                    "myCurrency, displayEndDate from auctions where ID = ?"),
                                     {id})
            : nullptr;
    // Covers both an unopened database and a failed select, as each leaves the cursor null. No
    // label has been touched at this point.
    if (!auction) {
        MsgBox(QStringLiteral("(158) Error: The database is missing or corrupted."));
        a.Quit();
        return;
    }
    auction->FirstRecord();
    // Reads from the selected row by column name, so a column needs to be in the select list above
    // before it can be used here.
    const auto field = [&](const char *name) {
        return auction->Field(QString::fromLatin1(name))->GetString();
    };
    auctionIDField->setText(field("ID"));
    auctionTitleField->setText(field("title"));
    // Amounts that carry their own currency text (as a refresh stores them) get no second one.
    priceField->setText(withCurrency(field("price"), field("myCurrency")));
    endTimeField->setText(field("displayEndDate"));
    // Has to be set before timeLeft, which counts down to this member and not to the display text
    // in endTimeField.
    endingTime = field("endingTime");
    timeLeft();
    buyPriceField->setText(field("buyPrice"));
    itemquantity = field("quantity");
    minimumBid = field("minimumBid");
    myCurrency = field("myCurrency");
    if (buyPriceField->Text() == QLatin1String("Auction Payments:"))
        buyPriceField->setText(QString());
    // More than display: snipeButton_Action compares the bid with this label and skips the
    // comparison when it is empty. With a price of 10.00 and a stored minimum of 10.50, an auction
    // without bids shows 10.00 and one with a high bidder shows 10.50. A fixed price item shows
    // its price.
    if (field("fixedPrice") == QLatin1String("Y"))
        minBidField->setText(field("price"));
    else if (field("highBidder") == QLatin1String("No bids yet"))
        minBidField->setText(withCurrency(field("price"), myCurrency));
    else
        minBidField->setText(withCurrency(minimumBid, myCurrency));
    getSnipeBid();
    usernameField->setText(a.username);
    passwordField->setText(a.password);
}

void newBidWindow::getSnipeBid()
{
    // Appends to the label's present text, so showItem calls this once, after setting both the
    // price and the auction ID. Another call without resetting the price would add the suffix
    // again.
    priceField->setText(priceField->Text() + snipeBidSuffix(auctionIDField->Text()));
}

void newBidWindow::timeLeft()
{
    // Shared by showItem, the minute tick, "Add" and a page refresh, so each shows the time left
    // to the current endingTime. countDown also receives the timer that drives the ticks.
    timeLeftField->setText(countDown(endingTime, Timer1));
}

void newBidWindow::Timer1_Action(Timer *)
{
    timeLeft();
}

void newBidWindow::finishTimer_Action(Timer *)
{
    Close();
}
