/*
 * Shows one auction row, counts its time down and stores the user's notes. Event_Open takes the
 * number from the main window, reads the row through selectAuction and passes the cursor to
 * showStoredAuction, which an update from the item page uses again. The fields depend on an order:
 * the item number and price come before the snipe suffix, and timeLeft runs before the minimum bid
 * is chosen because it sets auctionClosed. ID ties the rest together, since saving notes and
 * accepting a refreshed page both go by it.
 */
#include "ui/snipes/itemWindow.h"

#include "core/MenuBar1.h"
#include "core/app.h"
#include "core/bidAmount.h"
#include "core/windowDesign.h"
#include "platform/EditField.h"
#include "platform/GroupBox.h"
#include "platform/HTTPSecureSocket.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/PushButton.h"
#include "platform/Separator.h"
#include "platform/StaticText.h"
#include "platform/Text.h"
#include "platform/Timer.h"
#include "platform/bindEvent.h"
#include "site/openBrowserClass.h"
#include "store/auctionDatabase.h"
#include "ui/main/mainWindow.h"
#include "ui/snipes/countDown.h"
#include "ui/snipes/newBidWindow.h"
#include "ui/snipes/snipeBidSuffix.h"

#include <QColor>

using namespace windowDesign;

namespace
{
// Captions are blue; the values black and empty until an auction is shown.
StaticText *text(Window *window, const char *name, Control *box, const design &d,
                 const char *caption = nullptr)
{
    auto *control = place<StaticText>(window, name, d, 12, box);
    control->setTextColor(caption ? QColor(0, 0, 255) : QColor(Qt::black));
    if (caption)
        control->setText(QString::fromLatin1(caption));
    return control;
}

// Shared by opening and refreshing through selectAuction. showStoredAuction reads these columns by
// name, so each name it asks for has to be listed here.
const QString auctionFields =
    QStringLiteral("select ID, title, highBidder, price, buyPrice, seller, fixedPrice, "
                   "endingTime, displayEndDate, userDescription, minimumBid, "
                   "myCurrency from auctions where ID = ?");
} // namespace

void itemWindow::Layout()
{
    applySettings(this, QStringLiteral("View Item"), 650, 504, {.menuBar = true});
}

void itemWindow::CreateControls()
{
    _CreateControls0();
}

void itemWindow::_CreateControls0()
{
    GroupBox1 = captioned<GroupBox>(this, "GroupBox1", {20, 20, 600, 300, 0}, "View Item");
    titleLabel = text(this, "titleLabel", GroupBox1, {35, 75, 85, 20, 0}, "Title:");
    highbidderLabel = text(this, "highbidderLabel", GroupBox1, {35, 130, 85, 20, 1}, "Highbidder:");
    bidLabel = text(this, "bidLabel", GroupBox1, {35, 165, 85, 20, 2}, "Current Bid:");
    timeLabel = text(this, "timeLabel", GroupBox1, {35, 215, 85, 20, 3}, "Closing Time:");
    itemLabel = text(this, "itemLabel", GroupBox1, {35, 50, 85, 20, 4}, "Item:");
    Separator1 = place<Separator>(this, "Separator1", {45, 265, 550, 4}, 0, GroupBox1);
    timeleftLabel = text(this, "timeleftLabel", GroupBox1, {35, 280, 85, 20, 6}, "Time Left:");
    itemField = text(this, "itemField", GroupBox1, {175, 50, 400, 20, 7});
    highbidderField = text(this, "highbidderField", GroupBox1, {175, 130, 400, 20, 8});
    priceField = text(this, "priceField", GroupBox1, {175, 165, 400, 20, 9});
    titleField = text(this, "titleField", GroupBox1, {175, 75, 437, 20, 10});
    timeField = text(this, "timeField", GroupBox1, {175, 215, 400, 20, 11});
    timeLeftField = text(this, "timeLeftField", GroupBox1, {175, 280, 400, 20, 12});
    buyLabel = text(this, "buyLabel", GroupBox1, {35, 240, 85, 20, 13}, "Buy It Now:");
    buyItNowField = text(this, "buyItNowField", GroupBox1, {175, 240, 400, 20, 14});
    minLabel = text(this, "minLabel", GroupBox1, {35, 190, 85, 20, 15}, "Minimum Bid:");
    minBidField = text(this, "minBidField", GroupBox1, {175, 190, 400, 20, 16});
    sellerText = text(this, "sellerText", GroupBox1, {35, 105, 85, 20, 17}, "Seller:");
    sellerField = text(this, "sellerField", GroupBox1, {175, 105, 400, 20, 18});

    Timer1 = new Timer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->onAction = bindEvent(this, &itemWindow::Timer1_Action, Timer1);
    // Repeats every 60 seconds at first; countDown shortens the period as the end nears. A tick at
    // 3610 seconds left keeps the 60 seconds, the next one at 3550 sets 10 seconds.
    Timer1->setMode(2);
    Timer1->setPeriod(60000);

    browserButton = button(this, "browserButton", {25, 419, 125, 35, 0}, "Open Browser");
    browserButton->onAction = bindEvent(this, &itemWindow::browserButton_Action, browserButton);
    updateButton = button(this, "updateButton", {340, 419, 125, 35, 1}, "Update");
    updateButton->onAction = bindEvent(this, &itemWindow::updateButton_Action, updateButton);
    bidButton = button(this, "bidButton", {495, 419, 125, 35, 2}, "Bid");
    bidButton->onAction = bindEvent(this, &itemWindow::bidButton_Action, bidButton);

    httpSocket1 = designedSocket(this, "httpSocket1");
    // Bound on this socket alone: the headers tell whether the response points to an eBay Motors
    // page, and httpSocket1_PageReceived acts on that answer.
    httpSocket1->onHeadersReceived = bindEvent(this, &itemWindow::httpSocket1_HeadersReceived, httpSocket1);
    httpSocket1->onPageReceived = bindEvent(this, &itemWindow::httpSocket1_PageReceived, httpSocket1);
    httpSocket3 = designedSocket(this, "httpSocket3");
    httpSocket3->onPageReceived = bindEvent(this, &itemWindow::httpSocket3_PageReceived, httpSocket3);

    notesField = place<EditField>(this, "notesField", {24, 338, 596, 66, 3}, 0);
    notesField->setMultiline(true);
    saveButton = button(this, "saveButton", {180, 419, 125, 35, 4}, "Save");
    saveButton->onAction = bindEvent(this, &itemWindow::saveButton_Action, saveButton);
}

void itemWindow::AddMenuHandlers()
{
    AddMenuHandler(QStringLiteral("FileClose"), bindEvent(this, &itemWindow::_FileClose_Action));
    AddMenuHandler(QStringLiteral("ManageBid"), bindEvent(this, &itemWindow::_ManageBid_Action));
}

// Manage > Bid is on as well: the window answers it for the item it shows.
void itemWindow::Event_EnableMenuItems()
{
    FileClose()->Enabled = true;
    ManageBid()->Enabled = true;
    Window::Event_EnableMenuItems();
}

bool itemWindow::_FileClose_Action()
{
    Close();
    return false;
}

void itemWindow::Event_Open()
{
    app &a = getApp();
    const QString selected = a.aliasMainWindow ? a.aliasMainWindow->presentSelectedID : QString();
    // Spaces are removed before the number is tested and put into the query. Without a main window
    // the text is empty, Val gives 0 and no auction is loaded.
    const QString id = ReplaceAll(selected, QStringLiteral(" "), QString());
    if (Val(id) >= 1) {
        ID = id;
        const Ref<VCursor> auction = selectAuction();
        if (!auction) {
            MsgBox(QStringLiteral("(138) Error: The database is missing or corrupted."));
            a.Quit();
            return;
        }
        // From here on ID is the number exactly as the row holds it, since storeItemPage and
        // storeMotorsPage compare it with the number read off a page. With no row it is emptied.
        ID = auction->RecordCount() > 0 ? auction->Field(QStringLiteral("ID"))->GetString() : QString();
        showStoredAuction(auction);
    }
    Window::Event_Open();
}

Ref<VCursor> itemWindow::selectAuction() const
{
    app &a = getApp();
    // A null result stands for a missing database as well as for a failed query; callers check it
    // before counting rows.
    return a.auctionDB ? a.auctionDB->SqlSelect(auctionFields, 2, 1, 1, {ID}) : nullptr;
}

void itemWindow::showStoredAuction(const Ref<VCursor> &auction)
{
    const bool found = auction->RecordCount() > 0;
    const auto field = [&](const char *name) {
        return found ? auction->Field(QString::fromLatin1(name))->GetString() : QString();
    };
    // Reset before timeLeft, which sets it but does not clear it: an auction whose ending time
    // moved would otherwise still count as closed.
    auctionClosed = 0;
    itemField->setText(field("ID"));
    titleField->setText(field("title"));
    highbidderField->setText(field("highBidder"));
    sellerField->setText(field("seller"));
    priceField->setText(withCurrency(field("price"), field("myCurrency")));
    timeField->setText(field("displayEndDate"));
    buyItNowField->setText(field("buyPrice"));
    endingTime = field("endingTime");
    const QString notes = field("userDescription");
    // Replaces the notes only when nothing unsaved was typed. With shownNotes "a" and the field "a
    // b", the field stays and shownNotes takes the row's text; on opening both are empty, so the
    // stored notes go in.
    if (notesField->Text() == shownNotes)
        notesField->setText(notes);
    shownNotes = notes;
    timeLeft();
    if (buyItNowField->Text() == QLatin1String("Auction Payments:"))
        buyItNowField->setText(QString());
    // A fixed price is tested before closing, so an ended fixed-price auction still shows its
    // price here instead of N/A.
    if (field("fixedPrice") == QLatin1String("Y"))
        minBidField->setText(field("price"));
    else if (auctionClosed == 1)
        minBidField->setText(QStringLiteral("N/A"));
    else
        minBidField->setText(withCurrency(field("minimumBid"), field("myCurrency")));
    getSnipeBid();
}

// Appends to whatever the price field holds, so a second call on the same text would add a second
// suffix. Both callers write the plain price first.
void itemWindow::getSnipeBid()
{
    priceField->setText(priceField->Text() + snipeBidSuffix(itemField->Text()));
}

void itemWindow::timeLeft()
{
    timeLeftField->setText(countDown(endingTime, Timer1));
    // Depends on the exact word that countDown returns; another wording would leave the auction
    // counted as open.
    if (timeLeftField->Text() == QLatin1String("Closed"))
        auctionClosed = 1;
}

void itemWindow::Timer1_Action(Timer *)
{
    timeLeft();
}

void itemWindow::saveButton_Action(PushButton *)
{
    app &a = getApp();
    const Ref<VCursor> auction =
        a.auctionDB ? a.auctionDB->SqlSelect(
                          QStringLiteral("select userDescription from auctions where ID = ?"), 2, 1, 1, {ID})
                    : nullptr;
    if (!auction) {
        MsgBox(QStringLiteral("(137) Error: The database is missing or corrupted."));
        a.Quit();
        return;
    }
    // With no row to hold them the notes stay in the field, unsaved and without a message.
    if (auction->RecordCount() == 0)
        return;
    auction->Field(QStringLiteral("userDescription"))->SetString(notesField->Text());
    // Notes that were not stored stay in the field as typed, not taken for saved ones.
    if (auction->UpdateRecord())
        shownNotes = notesField->Text();
    else
        MsgBox(QStringLiteral("(137) Error: The database is missing or corrupted."));
}

void itemWindow::browserButton_Action(PushButton *)
{
    openBrowserClass().showURL(ReplaceAll(itemField->Text(), QStringLiteral(" "), QString()));
}

void itemWindow::bidButton_Action(PushButton *)
{
    // A QPointer turns null once its window is destroyed, so showItem is called only on one that
    // still exists. The new window is handed the number shown, not a reference to this one.
    if (QPointer<newBidWindow> window = newWindow<newBidWindow>())
        window->showItem(itemField->Text());
}

bool itemWindow::_ManageBid_Action()
{
    // The menu command takes the button's path, so both open a bid window for the shown item in
    // the same way.
    bidButton_Action(bidButton);
    return false;
}
