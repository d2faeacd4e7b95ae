/*
 * Shows one stored auction together with the outcome of one completed snipe, which is identified
 * by item number and stored bid moment. The item number arrives through the main window's
 * presentSelectedID, the moment through the constructor. Opening the window runs one query for the
 * auction, fills the fields above the separator and then scans the completed snipes for the fields
 * below it. After that itemField serves as the window's record of the item: the snipe scan, the
 * menu state and the new bid window all read it, so it has to be filled first.
 */
#include "ui/snipes/viewItemSnipeWindow.h"

#include "core/MenuBar1.h"
#include "core/app.h"
#include "core/bidAmount.h"
#include "core/windowDesign.h"
#include "platform/GroupBox.h"
#include "platform/ListBox.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/Separator.h"
#include "platform/StaticText.h"
#include "platform/Text.h"
#include "platform/backgroundTaskHook.h"
#include "platform/bindEvent.h"
#include "sniping/snipeMoment.h"
#include "store/auctionDatabase.h"
#include "ui/main/mainWindow.h"
#include "ui/snipes/newBidWindow.h"

#include <QColor>

using namespace windowDesign;

namespace
{
// The completed snipes list keeps each snipe's stored bid moment in this hidden cell.
constexpr int bidMomentCell = 7;

// A stored moment as it is shown; an empty moment stays empty.
QString momentText(const QString &stored)
{
    return stored.isEmpty() ? QString() : snipeMoment::longText(stored);
}
} // namespace

// With the default empty moment, getSnipeBid can match only a snipe whose stored endingTime is
// empty as well; otherwise the outcome fields stay blank.
viewItemSnipeWindow::viewItemSnipeWindow(const QString &chosenBidMoment) : chosenBidMoment(chosenBidMoment) {}

void viewItemSnipeWindow::openFromList(mainWindow *main, ListBox *completedSnipes)
{
    const int row = completedSnipes->ListIndex();
    if (row < 0)
        return;
    // This has to be set before the window is created, because Event_Open takes the item number
    // from the main window and not from an argument.
    main->presentSelectedID = completedSnipes->Cell(row, 0);
    // The raw stored text is passed on, not the long form shown to the user, because getSnipeBid
    // compares it character for character with endingTime.
    newWindow<viewItemSnipeWindow>(completedSnipes->Cell(row, bidMomentCell));
}

void viewItemSnipeWindow::Layout()
{
    applySettings(this, QStringLiteral("View Bid Information"), 650, 400, {.menuBar = true});
}

void viewItemSnipeWindow::CreateControls()
{
    _CreateControls0();
}

void viewItemSnipeWindow::_CreateControls0()
{
    GroupBox1 = captioned<GroupBox>(this, "GroupBox1", {20, 21, 600, 359}, "View Item");
    // Captions are blue, value fields black; both one line, in the box.
    const auto text = [this](const char *name, int left, int top, int width, const char *caption) {
        auto *made = label(this, name, {left, top, width, 20}, caption, 12, GroupBox1);
        // The first character of the caption decides the colour: "Title:" starts with a letter and
        // turns blue, while "" starts with its terminating zero and turns black.
        made->setTextColor(*caption ? QColor(0, 0, 255) : QColor(0, 0, 0));
        return made;
    };
    titleLabel = text("titleLabel", 35, 76, 85, "Title:");
    highbidderLabel = text("highbidderLabel", 35, 131, 85, "Highbidder:");
    bidLabel = text("bidLabel", 35, 166, 85, "Current Bid:");
    timeLabel = text("timeLabel", 35, 216, 85, "Closing Time:");
    itemLabel = text("itemLabel", 35, 51, 85, "Item:");
    // Divides the two halves of the box: the auction's rows end at 236 (216 + 20), and the snipe's
    // rows start at 275.
    Separator1 = place<Separator>(this, "Separator1", {45, 266, 550, 4}, 0, GroupBox1);
    startBidTimeText = text("startBidTimeText", 35, 300, 120, "Start of Bid Time:");
    itemField = text("itemField", 175, 51, 400, "");
    highbidderField = text("highbidderField", 175, 131, 400, "");
    priceField = text("priceField", 175, 166, 400, "");
    // Wider than the other value fields, yet still inside the box: 175 + 437 = 612, and the box
    // ends at 620.
    titleField = text("titleField", 175, 76, 437, "");
    timeField = text("timeField", 175, 216, 400, "");
    minLabel = text("minLabel", 35, 191, 85, "Minimum Bid:");
    minBidField = text("minBidField", 175, 191, 400, "");
    sellerText = text("sellerText", 35, 106, 85, "Seller:");
    sellerField = text("sellerField", 175, 106, 400, "");
    endBidTimeText1 = text("endBidTimeText1", 35, 325, 128, "Bid Completion Time:");
    bidResultText = text("bidResultText", 35, 350, 120, "Bid Result:");
    resultField = text("resultField", 175, 350, 400, "");
    startBidTimeField = text("startBidTimeField", 175, 300, 400, "");
    bidScheduledField = text("bidScheduledField", 175, 275, 400, "");
    bidScheduledText = text("bidScheduledText", 35, 275, 120, "Bid Scheduled Time:");
    endBidTimeField = text("endBidTimeField", 175, 323, 400, "");
}

void viewItemSnipeWindow::AddMenuHandlers()
{
    AddMenuHandler(QStringLiteral("FileClose"), bindEvent(this, &viewItemSnipeWindow::_FileClose_Action));
    AddMenuHandler(QStringLiteral("ManageBid"), bindEvent(this, &viewItemSnipeWindow::_ManageBid_Action));
}

void viewItemSnipeWindow::Event_EnableMenuItems()
{
    FileClose()->Enabled = true;
    // A snipe can be set on the shown auction; with none shown there is nothing to bid on.
    ManageBid()->Enabled = !itemField->Text().isEmpty();
    Window::Event_EnableMenuItems();
}

bool viewItemSnipeWindow::_FileClose_Action()
{
    Close();
    return true;
}

bool viewItemSnipeWindow::_ManageBid_Action()
{
    // The QPointer turns null if the window is destroyed, so showItem is called only on a window
    // that still exists.
    const QPointer<newBidWindow> bid = newWindow<newBidWindow>();
    if (bid)
        bid->showItem(itemField->Text());
    return true;
}

void viewItemSnipeWindow::Event_Open()
{
    app &a = getApp();
    // A main window that is not there counts as no selection.
    const QString selected = a.aliasMainWindow ? a.aliasMainWindow->presentSelectedID : QString();
    // Blanks are removed everywhere in the number, not just at its ends: "12 345" becomes "12345".
    const QString item = ReplaceAll(selected, QStringLiteral(" "), QString());
    // Without a positive item number the window still opens, but with blank fields, which also
    // keeps ManageBid disabled.
    if (Val(item) < 1) {
        Window::Event_Open();
        return;
    }
    // Null when there is no database. An auction that is merely not in the table is a different
    // case: it gives a cursor with no records, which is handled further down and does not end the
    // application.
    const Ref<VCursor> auction =
        a.auctionDB
            ? a.auctionDB->SqlSelect(
                  QStringLiteral("select id, title, highBidder, price, endDate, buyPrice, seller, "
                                 "fixedPrice, displayEndDate, userDescription, minimumBid, "
                                 "myCurrency from auctions where ID = ?"),
                  {item})
            : nullptr;
    if (!auction) {
        MsgBox(QStringLiteral("(216) Error: The database is missing or corrupted."));
        a.Quit();
        return;
    }
    const auto field = [&auction](const char *name) {
        return auction->Field(QString::fromLatin1(name))->GetString();
    };
    // A completed snipe can outlive its auction's row: the item number still finds its outcome.
    itemField->setText(auction->RecordCount() > 0 ? field("id") : item);
    titleField->setText(field("title"));
    highbidderField->setText(field("highBidder"));
    sellerField->setText(field("seller"));
    const QString currency = field("myCurrency");
    const QString price = field("price");
    priceField->setText(withCurrency(price, currency));
    timeField->setText(field("displayEndDate"));

    // The stored minimum bid is shown only for an auction that is not fixed price, has a dollar
    // sign in its price and has a bidder; in the other cases the price itself is shown. With price
    // "$10.00" and minimum "10.50", a named bidder leads to 10.50, while "No bids yet" leads to
    // $10.00. The bidder is read back from highbidderField, so that field must be filled before
    // this point.
    if (field("fixedPrice") == QLatin1String("Y"))
        minBidField->setText(withCurrency(price, currency));
    else if (InStr(price, QStringLiteral("$")) > 0 && highbidderField->Text() != QLatin1String("No bids yet"))
        minBidField->setText(withCurrency(field("minimumBid"), currency));
    else
        minBidField->setText(withCurrency(price, currency));

    getSnipeBid();
    Window::Event_Open();
}

// Scans the completed snipes in table order and fills the four outcome fields from the first row
// that matches. Without a match or a database they keep their blank text.
void viewItemSnipeWindow::getSnipeBid()
{
    app &a = getApp();
    if (!a.auctionDB)
        return;
    tblCompletedSnipes &snipes = *a.auctionDB->mCompletedSnipes;
    const QString item = itemField->Text();
    for (bool onRow = snipes.FirstRecord(); onRow; onRow = snipes.NextRecord()) {
        backgroundTaskHook();
        // Both parts must match. If an item has snipes stored with moments A and B and the user
        // chose B, the row with A is skipped even though its item number fits.
        if (snipes.auctionID->GetString() != item || snipes.endingTime->GetString() != chosenBidMoment)
            continue;
        // The moment the snipe was set for, as stored with it: a refresh that read another end
        // since moved neither it nor this.
        bidScheduledField->setText(momentText(snipes.endingTime->GetString()));
        startBidTimeField->setText(momentText(snipes.startOfBidTime->GetString()));
        endBidTimeField->setText(momentText(snipes.endOfBidTime->GetString()));
        resultField->setText(resultText(snipes.result->GetString()));
        return;
    }
}

// Codes are compared as text, so "01" is not "1". A code without a branch of its own, such as "4",
// "6" or an empty one, gets the general failure sentence at the end; a new code needs its branch
// before that line.
QString viewItemSnipeWindow::resultText(const QString &code)
{
    if (code == QLatin1String("1") || code == QLatin1String("7"))
        return QStringLiteral("Sorry, your bid was too low.");
    if (code == QLatin1String("2"))
        return QStringLiteral("Your bid was successfully placed.");
    if (code == QLatin1String("3"))
        return QStringLiteral("Insufficient information on the result of your bid.");
    if (code == QLatin1String("5"))
        return QStringLiteral("Bidding process still in progress.");
    if (code == QLatin1String("8"))
        return QStringLiteral("Error - Your bid was loaded by Corvane after the designated bidding time.");
    if (code == QLatin1String("9"))
        return QStringLiteral("Error - Corvane was unable to login correctly.");
    return QStringLiteral("Error - Corvane was unable to place your bid.");
}
