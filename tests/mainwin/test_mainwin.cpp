// The main window on a small database: what each view and list shows, the view list, the menu
// commands by tab, the deletes, resizing and the window's life.
#include "BrowserRecorder.h"
#include "MessageRecorder.h"
#include "TestClock.h"
#include "WindowDriver.h"
#include "auctionFixture.h"
#include "core/app.h"
#include "listCells.h"
#include "platform/BevelButton.h"
#include "platform/ListBox.h"
#include "platform/MenuBar.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/TabPanel.h"
#include "platform/Timer.h"
#include "programTest.h"
#include "sniping/biddingClass.h"
#include "ui/downloads/addWindow.h"
#include "ui/downloads/updateWindow.h"
#include "ui/main/clearAllAuctionsConfirmWindow.h"
#include "ui/main/clearAllSnipesWindow.h"
#include "ui/main/clearSearchWindow.h"
#include "ui/main/mainWindow.h"
#include "ui/main/mainWindowColumns.h"
#include "ui/organise/newBidGroupWindow.h"
#include "ui/snipes/itemWindow.h"
#include "ui/snipes/newBidWindow.h"

#include <QAction>
#include <QtTest>

namespace
{
// These four are the item numbers the lists are expected to show. The other records that fill()
// adds have "0", "1", an empty text or letters as their number, and none of those turns up in a
// list.
const QString camera = QStringLiteral("123456789012");
const QString lamp = QStringLiteral("200000000001");
const QString chair = QStringLiteral("200000000002");
const QString desk = QStringLiteral("300000000003");

// The remaining time of these ends does not change while a test runs: no boundary is near.
constexpr qint64 cameraEnd = 2 * 86400 + 3 * 3600 + 30 * 60 + 30;
// This comes to 11430 seconds and reads as "3 Hours 10 Minutes ". The text stays the same down to
// 11400 seconds, so the 30 spare seconds are what a slow run may use up before the expected cells
// change.
constexpr qint64 deskEnd = 3 * 3600 + 10 * 60 + 30;

// Cells come back exactly as stored, blanks included, unlike items(), which trims them. Use this
// one where the padding is part of what is checked.
QStringList column(ListBox *list, int col)
{
    QStringList cells;
    for (int row = 0; row < list->ListCount(); ++row)
        cells << list->Cell(row, col);
    return cells;
}

// A statement that yields no cursor gives -1 rather than 0. A failed select therefore cannot pass
// for an empty table in the many checks that expect 0 rows.
int count(auctionDatabase &db, const QString &statement, const QStringList &values = {})
{
    const Ref<VCursor> rows = db.SqlSelect(statement, values);
    return rows ? int(rows->RecordCount()) : -1;
}
} // namespace

// Each test function, and each data row of it, starts from a new database and a newly opened
// window, because init() runs before it. The tests then act through WindowDriver as a user would,
// or call a method of the window directly, and compare list cells, database rows and recorded
// messages. Functions ending in _data supply the rows for the test of the same name. Many expected
// values rest on the exact records and their order in fill(), so a change there reaches far beyond
// one test.
class TestMainWindow : public mainWindowTest
{
    Q_OBJECT

    // Eight auctions (three of them malformed, one empty record), snipes, a watch list, two
    // folders, a search and a bid group.
    void fill()
    {
        auctionDatabase &d = db();
        // The closing text comes last here, but the fixture wants it third, right after the title.
        // The lambda does the reordering, so keep both orders in mind when adding a field.
        const auto add = [&](const QString &id, const QString &title, const QString &end,
                             const QString &price, const QString &currency, const QString &minimum,
                             const QString &bidder, const QString &seller, const QString &shown) {
            auctionFixture::addAuction(d, {id, title, shown, end, price, currency, minimum, bidder, seller});
        };
        add(camera, "Camera", TestClock::momentIn(cameraEnd), "9.99", "", "10.49", "alice", "bob",
            "Saturday 10:00");
        // Opening the window deletes the records numbered "1", "" and "abc" but leaves "0" in the
        // table, although it is not listed. That is why the tests count 5 auctions after opening:
        // 8 added less 3.
        add("0", "empty record", TestClock::momentIn(100), "1", "", "", "", "", "");
        add("1", "one", TestClock::momentIn(100), "1", "", "", "", "", "");
        add("", "no number", TestClock::momentIn(100), "1", "", "", "", "", "");
        add("abc", "letters", TestClock::momentIn(100), "1", "", "", "", "", "");
        // The blanks around the bidder are deliberate: the won view must still match this to the
        // user "me", while the cell shows the name with its own blanks.
        add(lamp, "Lamp", TestClock::momentIn(-3600), "150.00", "AU", "151.00", " me ", "carol", "03/04/24");
        // An end of "0" stands for no end. It sorts before every real moment, reads as "Closed"
        // and puts the chair among the completed items, not the active ones.
        add(chair, "Chair", "0", "120.00", "EUR", "121.00", "me", "dave", "Buy it now");
        add(desk, "Desk", TestClock::momentIn(deskEnd), "10000", "$", "10100", "", "erin", "Tuesday 14:00");

        // Two pending snipes on one auction: the snipes list shows both, the Active snipes view
        // shows the camera once, and its auction row shows the first bid, 25.00.
        auctionFixture::addPendingSnipe(d, camera, "25.00");
        auctionFixture::addPendingSnipe(d, camera, "30.00");
        // A bid of 0 is still a snipe. It must appear as "0" and keep the desk in the Active
        // snipes view, unlike an auction without a snipe, whose bid cell is blank.
        auctionFixture::addPendingSnipe(d, desk, "0");
        auctionFixture::addCompletedSnipe(d, lamp, "160.00");
        // Of these three entries only the desk may reach the watch list view: "999" has no auction
        // record behind it, and the camera's entry is marked X, not W.
        auctionFixture::addWatchEntry(d, desk, "W");
        auctionFixture::addWatchEntry(d, "999", "W");
        auctionFixture::addWatchEntry(d, camera, "X");
        auctionFixture::addFolder(d, "11", "Cameras");
        auctionFixture::addFolder(d, "12", "Later");
        // The entry for 777 points at no auction and sits between two good ones. It shows that the
        // folder view reports it and carries on to the chair instead of stopping.
        auctionFixture::addFolderEntry(d, "11", camera);
        auctionFixture::addFolderEntry(d, "11", "777");
        auctionFixture::addFolderEntry(d, "11", chair);
        // The stored keywords use a plus sign, which the list shows as a blank: "red shoes". The
        // empty end price leaves the range open, so its cell reads "10 - ".
        d.SqlExecute("insert into searches (ID, keywords, startPrice, endPrice, category, tracker) "
                     "values ('1', 'red+shoes', '10', '', '11450', 'Y')");
        d.SqlExecute("insert into bidGroups (ID, description, price) values ('1', 'Lenses', '25')");
        d.SqlExecute("insert into BidGroupItems (bidGroupID, auctionID, auctionStatus, endingTime) "
                     "values ('1', ?, 'O', '0')",
                     {chair});
    }

    // A failing QVERIFY returns from the function it stands in, here only this helper. The test is
    // marked as failed, but the caller runs on with whatever view was shown before.
    void choose(int view) { QVERIFY(WindowDriver::clickRow(window->choicesBox, view)); }

  private slots:
    void init()
    {
        // The order matters: the records must be in place before the window opens, since opening
        // fills the lists and clears out malformed records. If a check fails here, Qt Test does
        // not run the test function that was to follow.
        QVERIFY(startFresh());
        application.username = "me";
        application.columnFormat = 1;
        fill();
        QVERIFY(openMainWindow());
    }

    // Pure rules first.

    void priceText_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<bool>("currencyWidth");
        QTest::addColumn<QString>("expected");
        // With no currency the price comes back unchanged, without padding, so a price that
        // already carries its own sign is not given a second one.
        QTest::newRow("no currency") << "$12.50"
                                     << "" << true << "$12.50";
        // Without currencyWidth the padding depends on the size of the price alone: 8 blanks below
        // 10, 6 from 10, 4 below 1000, 2 from 1000 and none from 10000. Each digit fewer is made
        // up by two blanks, which suits a proportional font where a blank is narrower than a
        // digit.
        QTest::newRow("below 10") << "9.99"
                                  << "US $" << false << "US $        9.99";
        QTest::newRow("10 is the next band") << "10.00"
                                             << "US $" << false << "US $      10.00";
        QTest::newRow("below 1000") << "999.99"
                                    << "US $" << false << "US $    999.99";
        QTest::newRow("1000") << "1000"
                              << "US $" << false << "US $  1000";
        QTest::newRow("10000 and up") << "10000"
                                      << "US $" << false << "US $10000";
        QTest::newRow("tracking ignores width") << "9.50"
                                                << "AU" << false << "AU        9.50";
        // With currencyWidth the length of the currency counts too. Two letters take two blanks
        // off, so "AU" before 9.50 gets 6 instead of 8; three letters take one off, so "EUR"
        // before 120.00 gets 3 instead of 4.
        QTest::newRow("two letters") << "9.50"
                                     << "AU" << true << "AU      9.50";
        QTest::newRow("three letters") << "120.00"
                                       << "EUR" << true << "EUR   120.00";
        QTest::newRow("four letters") << "12345.00"
                                      << "US $" << true << "US $12345.00";
        // From 10000 on there is no padding left to shorten, so the currency and the price simply
        // meet.
        QTest::newRow("two letters past 10000") << "12345.00"
                                                << "AU" << true << "AU12345.00";
        QTest::newRow("one letter") << "45.00"
                                    << "$" << true << "$      45.00";
        // A price that does not read as a number is padded like one below 10, with 8 blanks, and
        // its text is kept.
        QTest::newRow("not a number") << "N/A"
                                      << "$" << true << "$        N/A";
    }

    void priceText()
    {
        QFETCH(QString, price);
        QFETCH(QString, currency);
        QFETCH(bool, currencyWidth);
        QFETCH(QString, expected);
        QCOMPARE(auctionRow::priceText(price, currency, currencyWidth), expected);
    }

    void timeLeft_data()
    {
        QTest::addColumn<qint64>("ahead");
        QTest::addColumn<QString>("expected");
        // The text names the largest unit that is not zero and the one below it, and drops the
        // rest: 90061 seconds are 1 day, 1 hour, 1 minute and 1 second but read "1 Days 1 Hours ".
        // A zero in the second place is kept, units are plural even for 1, and there is a blank at
        // the end.
        QTest::newRow("1 s") << qint64(1) << "1 Seconds ";
        QTest::newRow("60 s") << qint64(60) << "1 Minutes 0 Seconds ";
        QTest::newRow("61 s") << qint64(61) << "1 Minutes 1 Seconds ";
        QTest::newRow("1 h") << qint64(3600) << "1 Hours 0 Minutes ";
        QTest::newRow("a day less 1 s") << qint64(86399) << "23 Hours 59 Minutes ";
        QTest::newRow("1 day") << qint64(86400) << "1 Days 0 Hours ";
        QTest::newRow("1 d 1 h 1 min 1 s") << qint64(90061) << "1 Days 1 Hours ";
        // The very moment of the end already counts as closed, so the text never reads "0 Seconds
        // ".
        QTest::newRow("now") << qint64(0) << "Closed";
        QTest::newRow("past") << qint64(-5) << "Closed";
    }

    void timeLeft()
    {
        QFETCH(qint64, ahead);
        QFETCH(QString, expected);
        QCOMPARE(mainWindow::timeLeft(TestClock::plainMomentIn(ahead)), expected);
    }

    void timeLeftOfNoEnd_data()
    {
        QTest::addColumn<QString>("ending");
        // A moment this far back is a trap for 32-bit arithmetic: a difference below -2^31 seconds
        // would wrap round to a large positive one and look like time remaining. Empty and
        // unreadable ends must give the same "Closed".
        QTest::newRow("no end: 2^31 s and more before now") << "0";
        QTest::newRow("empty") << "";
        QTest::newRow("not a number") << "soon";
    }

    void timeLeftOfNoEnd()
    {
        QFETCH(QString, ending);
        QCOMPARE(mainWindow::timeLeft(ending), QString("Closed"));
    }

    void scaledWidths_data()
    {
        // Base widths are meant for a window 1106 wide and are scaled by width / 1106, then
        // rounded to the nearest whole number. At 1000, 300 becomes 271.2 and so 271, while 150
        // becomes 135.6 and so 136. A width of 0 stays 0, which keeps hidden columns hidden at any
        // size.
        QTest::addColumn<QList<int>>("base");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        using C = mainWindowColumns;
        QTest::newRow("snipes at 1106") << C::snipesBase << 1106 << "100,300,100,100,100,150,200,0,0";
        QTest::newRow("log at 1105") << C::logBase << 1105 << "150,260,500";
        QTest::newRow("snipes at 1000") << C::snipesBase << 1000 << "90,271,90,90,90,136,181,0,0";
        QTest::newRow("bid groups at 1000") << C::bidGroupsBase << 1000 << "0,199,118,131,0";
        QTest::newRow("searches at 1000") << C::searchesBase << 1000 << "389,226,203,113,0";
        QTest::newRow("log at 1000") << C::logBase << 1000 << "136,235,452";
        QTest::newRow("layout 1 at 1000")
            << C::auctionLayoutBase(1) << 1000 << "90,316,127,0,108,0,0,136,0,0";
        QTest::newRow("log at twice 1106") << C::logBase << 2212 << "300,520,1000";
        // Layout numbers just outside the range, 0 below and 11 above, fall back to layout 1, so a
        // bad stored setting still gives usable columns.
        QTest::newRow("layout 0 is 1") << C::auctionLayoutBase(0) << 1106 << "100,350,140,0,120,0,0,150,0,0";
        QTest::newRow("layout 11 is 1")
            << C::auctionLayoutBase(11) << 1106 << "100,350,140,0,120,0,0,150,0,0";
        // Layouts 8 and 9 differ in which bid column has a width: column 5 holds the minimum bid
        // and column 6 the snipe bid.
        QTest::newRow("layout 8: minimum bid")
            << C::auctionLayoutBase(8) << 1106 << "100,350,140,0,135,135,0,0,0,0";
        QTest::newRow("layout 9: snipe bid")
            << C::auctionLayoutBase(9) << 1106 << "100,350,140,0,135,0,135,0,0,0";
    }

    void scaledWidths()
    {
        QFETCH(QList<int>, base);
        QFETCH(int, width);
        QFETCH(QString, expected);
        QCOMPARE(mainWindowColumns::scaled(base, width), expected);
    }

    // The window.

    void opensWithEveryList()
    {
        // The open state is kept as the text "T" or "F", not as a bool. The menu command for the
        // main window is tested against the same flag in closing().
        QCOMPARE(application.mainWindowOpen, QString("T"));
        QCOMPARE(window->Title(), QString("Corvane Auction Management Software"));
        QCOMPARE(window->Width(), 1106);
        QCOMPARE(window->Height(), 677);
        QCOMPARE(window->TabPanel1->Value(), 0);
        QStringList tabs;
        for (int page = 0; page < window->TabPanel1->PanelCount(); ++page)
            tabs << window->TabPanel1->Caption(page);
        QCOMPARE(tabs, QStringList({"Auctions", "Snipes", "Bid Groups", "Searches", "Folders", "Log"}));
        QCOMPARE(window->deleteButton->Caption(), QString("Delete"));
        QCOMPARE(window->deleteButtonFunction, 0);
        QVERIFY(window->presentSelectedID.isEmpty());
        QVERIFY(!window->ebayMotors);
        QVERIFY(application.AutoQuit);

        // The view list: seven views, then the folders in table order with their numbers behind.
        QCOMPARE(column(window->choicesBox, 0),
                 QStringList({"Tracking", "Active Items", "Active snipes", "My watchlist", "Completed items",
                              "Completed snipes", "Items I've won", "Cameras", "Later"}));
        QCOMPARE(window->choicesBox->Cell(7, 1), QString("11"));
        // No view is selected at first, although the auctions list already shows Tracking. The
        // delete button must therefore start in its plain "Delete" mode without a click on the
        // view list.
        QCOMPARE(window->choicesBox->ListIndex(), -1);
        QCOMPARE(column(window->foldersChoiceBox, 1), QStringList({"11", "12"}));

        // The Tracking view, ordered by the stored end; malformed records left the table.
        QCOMPARE(items(window->auctionsBox), QStringList({chair, lamp, desk, camera}));
        // The list is sorted on column 9, which has a width of 0 and holds the stored end of each
        // auction. The visible closing text in column 2 is free text and would not sort by time.
        QCOMPARE(window->auctionsBox->HeadingIndex(), 9);
        // These widths are compared as text, uneven blanks included. They give the title 340,
        // whereas layout 1 gives it 350 once the window is resized at this width.
        QCOMPARE(window->auctionsBox->ColumnWidths(), QString("100, 340, 140,0, 120, 0,0,150,0,0"));
        QCOMPARE(window->auctionsBox->Heading(9), QString("Ending Time"));
        QCOMPARE(count(db(), "select ID from auctions"), 5);
        QCOMPARE(count(db(), "select ID from auctions where ID = '0'"), 1);

        QCOMPARE(items(window->pendingSnipesBox), QStringList({camera, camera, desk}));
        QCOMPARE(window->pendingSnipesBox->Cell(0, 4), QString("US $25.00"));
        QCOMPARE(window->pendingSnipesBox->Cell(0, 8), QString("10"));
        QCOMPARE(items(window->completedSnipesBox), QStringList({lamp}));
        QCOMPARE(window->searchesBox->Cell(0, 0), QString("red shoes"));
        QCOMPARE(window->searchesBox->Cell(0, 1), QString("10 - "));
        QCOMPARE(window->searchesBox->Cell(0, 4), QString("1"));
        QCOMPARE(window->bidGroupsBox->Cell(0, 1), QString("Lenses"));
        QCOMPARE(window->logField->ListCount(), 0);
    }

    void trackingRow_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("cells");
        // In this view each filled cell starts with three blanks, and the price, bid and name
        // cells also end with one. With no currency stored, the price is shown without the padding
        // by size.
        QTest::newRow("no currency, snipe bid")
            << camera << QStringList{"   " + camera,       "   Camera", "   Saturday 10:00",
                                     "   2 Days 3 Hours ", "   9.99 ",  "   10.49 ",
                                     "   25.00 ",          "   alice ", "   bob "};
        // An empty bidder leaves just the blanks, three before and one after. The bid of 0 is
        // printed, so it can be told from a row without a snipe.
        QTest::newRow("currency, bid of 0") << desk << QStringList{"   " + desk,
                                                                   "   Desk",
                                                                   "   Tuesday 14:00",
                                                                   "   3 Hours 10 Minutes ",
                                                                   "   $10000 ",
                                                                   "   $10100 ",
                                                                   "   0 ",
                                                                   "    ",
                                                                   "   erin "};
        // The price is padded by size only, 4 blanks before 150.00, and the minimum bid not at
        // all. The stored " me " keeps its own blanks inside those of the cell, hence four before
        // and two after.
        QTest::newRow("ended, no snipe")
            << lamp << QStringList{"   " + lamp,   "   Lamp", "   03/04/24", "   Closed", "   AU    150.00 ",
                                   "   AU151.00 ", "    ",    "    me  ",    "   carol "};
        QTest::newRow("no end") << chair
                                << QStringList{
                                       "   " + chair,       "   Chair",      "   Buy it now", "   Closed",
                                       "   EUR    120.00 ", "   EUR121.00 ", "    ",          "   me ",
                                       "   dave "};
    }

    void trackingRow()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, cells);
        ListBox *list = window->auctionsBox;
        // Rows are found by item number because the list is sorted. A result of -1 means the item
        // is not there, so it is checked before any cell is read.
        const int row = rowOf(list, item);
        QVERIFY(row >= 0);
        for (int col = 0; col < cells.size(); ++col)
            QCOMPARE(list->Cell(row, col), cells[col]);
        QCOMPARE(list->CellAlignment(row, 4), int(ListBox::AlignCenter));
        // The hidden column must hold the end just as the database has it, since sorting and the
        // closing-time heading depend on it.
        const Ref<VCursor> stored = db().SqlSelect("select endingTime from auctions where ID = ?", {item});
        QCOMPARE(list->Cell(row, 9), stored->Field("endingTime")->GetString());
    }

    void views_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QStringList>("expected");
        // Tracking, active, completed and won items come in the order of their stored ends: the
        // desk stands before the camera although it was added later. Active snipes and folders
        // keep the order of their own tables instead.
        QTest::newRow("Tracking") << 0 << QStringList{chair, lamp, desk, camera};
        QTest::newRow("Active Items: not ended, no end excluded") << 1 << QStringList{desk, camera};
        QTest::newRow("Active snipes: table order") << 2 << QStringList{camera, desk};
        QTest::newRow("My watchlist: tracked W entries") << 3 << QStringList{desk};
        QTest::newRow("Completed items: ended or no end") << 4 << QStringList{chair, lamp};
        QTest::newRow("Completed snipes") << 5 << QStringList{lamp};
        QTest::newRow("Items I've won: trimmed bidder") << 6 << QStringList{chair, lamp};
        QTest::newRow("a folder: entry order, missing auction skipped") << 7 << QStringList{camera, chair};
        QTest::newRow("an empty folder") << 8 << QStringList{};
    }

    void views()
    {
        QFETCH(int, view);
        QFETCH(QStringList, expected);
        choose(view);
        QCOMPARE(items(window->auctionsBox), expected);
        // The folder with the dangling entry gives exactly one message, and the other views must
        // stay silent.
        QCOMPARE(messages.messages,
                 view == 7 ? QStringList{"(171) Error - unable to retrieve item informaiton for #777."}
                           : QStringList{});
        // Views 0 to 6 are built in and the folders follow from 7. In a folder the button takes
        // out the folder entry, in the others it deletes the auction, and deleteButtonFunction
        // must change together with the caption.
        QCOMPARE(window->deleteButton->Caption(), QString(view > 6 ? "Remove" : "Delete"));
        QCOMPARE(window->deleteButtonFunction, view > 6 ? 1 : 0);
    }

    void narrowRows_data()
    {
        // The other views pad their cells differently from Tracking and from each other, so one
        // row format cannot be shared freely. The lamp's price has 4 blanks after "AU" in Tracking
        // but 2 among the completed items, where the width of the currency counts.
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("expected");
        QTest::newRow("active: no trailing blank") << 1 << desk << 4 << "   $10000";
        QTest::newRow("active: bid without currency") << 1 << desk << 6 << "   0";
        QTest::newRow("completed: two letters") << 4 << lamp << 4 << "   AU  150.00";
        QTest::newRow("completed: three letters") << 4 << chair << 4 << "   EUR   120.00";
        QTest::newRow("completed: minimum bid") << 4 << chair << 5 << "   EUR121.00";
        QTest::newRow("won: bidder as stored") << 6 << lamp << 7 << "    me ";
        QTest::newRow("watchlist: bare number") << 3 << desk << 0 << desk;
        QTest::newRow("watchlist: price") << 3 << desk << 4 << "$10000";
        QTest::newRow("watchlist: minimum bid") << 3 << desk << 5 << "10100";
        QTest::newRow("watchlist: remaining time") << 3 << desk << 3 << "   3 Hours 10 Minutes ";
        QTest::newRow("folder: price without blanks") << 7 << camera << 4 << "9.99";
        QTest::newRow("folder: three letters") << 7 << chair << 4 << "EUR   120.00";
        QTest::newRow("folder: bid without currency") << 7 << camera << 6 << "   25.00";
        QTest::newRow("folder: number") << 7 << camera << 0 << "   " + camera;
    }

    void narrowRows()
    {
        QFETCH(int, view);
        QFETCH(QString, item);
        QFETCH(int, col);
        QFETCH(QString, expected);
        choose(view);
        const int row = rowOf(window->auctionsBox, item);
        QVERIFY(row >= 0);
        QCOMPARE(window->auctionsBox->Cell(row, col), expected);
        // The price is right-aligned in these views but centred in Tracking. The watch list, view
        // 3, is left out of this check.
        if (view != 3)
            QCOMPARE(window->auctionsBox->CellAlignment(row, 4), int(ListBox::AlignRight));
    }

    void wonNeedsAUserName()
    {
        // Without a user name, empty high bidders would all count as the user's.
        db().SqlExecute("update auctions set highBidder = ''");
        application.username.clear();
        choose(6);
        QCOMPARE(window->auctionsBox->ListCount(), 0);
    }

    void refillKeepsViewAndMode()
    {
        // showTable() puts the Tracking rows back but leaves both the chosen folder and the
        // "Remove" mode alone. loadFolders() rebuilds the view list without doubling it, still 7
        // views and 2 folders, and drops the selection.
        choose(7);
        window->showTable();
        QCOMPARE(items(window->auctionsBox), QStringList({chair, lamp, desk, camera}));
        QCOMPARE(window->choicesBox->ListIndex(), 7);
        QCOMPARE(window->deleteButton->Caption(), QString("Remove"));
        window->loadFolders();
        QCOMPARE(window->choicesBox->ListCount(), 9);
        QCOMPARE(window->choicesBox->ListIndex(), -1);
    }

    void closingTimeHeadingSortsByMoment()
    {
        // The closing-time texts sort the other way round from the moments behind them.
        choose(2);
        QCOMPARE(items(window->auctionsBox), QStringList({camera, desk}));
        // By text "Saturday" comes before "Tuesday", but the desk on Tuesday ends first. A click
        // on heading 2 must thus be turned into a sort on column 9, while heading 1 sorts on
        // itself.
        QVERIFY(WindowDriver::clickHeading(window->auctionsBox, 2));
        QCOMPARE(window->auctionsBox->HeadingIndex(), 9);
        QCOMPARE(items(window->auctionsBox), QStringList({desk, camera}));
        QVERIFY(WindowDriver::clickHeading(window->auctionsBox, 1));
        QCOMPARE(window->auctionsBox->HeadingIndex(), 1);
        QCOMPARE(items(window->auctionsBox), QStringList({camera, desk}));
    }

    void removeFromFolder()
    {
        choose(7);
        window->auctionsBox->setListIndex(rowOf(window->auctionsBox, camera));
        QVERIFY(WindowDriver::click(window->deleteButton));
        QCOMPARE(items(window->auctionsBox), QStringList({chair}));
        // Only the folder entry goes. The auction and both of its pending snipes must survive,
        // which is the whole difference between "Remove" and "Delete".
        QCOMPARE(count(db(), "select ID from auctions where ID = ?", {camera}), 1);
        QCOMPARE(count(db(), "select auctionID from pendingSnipes where auctionID = ?", {camera}), 2);

        // The same entry again: it is no longer there.
        window->showTable();
        // The list now shows Tracking while the folder is still the chosen view, so the camera can
        // be selected again and the button still works on the folder.
        window->auctionsBox->setListIndex(rowOf(window->auctionsBox, camera));
        // Choosing the folder already left the message about 777, so the record is emptied to see
        // only what this second removal says.
        messages.messages.clear();
        QVERIFY(WindowDriver::click(window->deleteButton));
        QCOMPARE(messages.messages, QStringList({"(159) Error - Unable to remove item from folder."}));
    }

    void deleteTakesTheSnipeAlong_data()
    {
        QTest::addColumn<bool>("byButton");
        QTest::newRow("Delete button") << true;
        QTest::newRow("Manage > Delete Item") << false;
    }

    void deleteTakesTheSnipeAlong()
    {
        QFETCH(bool, byButton);
        // This stands for a snipe that is already running. It is tied to the auction by
        // currentSnipeID alone, and the slot number is arbitrary: the delete has to search the
        // slots for it.
        auto live = makeRef<biddingClass>();
        live->currentSnipeID = camera;
        application.myBiddingClass[7] = live;
        auctionFixture::addCompletedSnipe(db(), camera, "20.00");

        window->auctionsBox->setListIndex(rowOf(window->auctionsBox, camera));
        if (byButton)
            QVERIFY(WindowDriver::click(window->deleteButton));
        else
            QVERIFY(WindowDriver::chooseMenu("ManageDeleteItem"));

        QCOMPARE(items(window->auctionsBox), QStringList({chair, lamp, desk}));
        QCOMPARE(count(db(), "select ID from auctions where ID = ?", {camera}), 0);
        QCOMPARE(count(db(), "select auctionID from pendingSnipes where auctionID = ?", {camera}), 0);
        // Deleting the record in the database is not enough; the slot must be empty too, or a bid
        // would remain armed for an auction that is gone.
        QVERIFY(!application.myBiddingClass[7]);
        QCOMPARE(items(window->pendingSnipesBox), QStringList({desk}));
        // The button also drops what hangs on the auction; the menu command only the auction.
        QCOMPARE(count(db(), "select ID from folderContents where ID = ?", {camera}), byButton ? 0 : 1);
        QCOMPARE(count(db(), "select auctionID from completedSnipes where auctionID = ?", {camera}),
                 byButton ? 0 : 1);
    }

    void deleteItemByTab_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("left");
        QTest::newRow("Auctions") << 0 << "select ID from auctions where ID = '" + desk + "'" << 0;
        QTest::newRow("Snipes: the pending one")
            << 1 << "select auctionID from pendingSnipes where auctionID = '" + desk + "'" << 0;
        QTest::newRow("Bid Groups") << 2 << "select ID from bidGroups" << 0;
        QTest::newRow("Searches") << 3 << "select ID from searches" << 0;
        QTest::newRow("Folders") << 4 << "select ID from folders where ID = '11'" << 0;
        QTest::newRow("Log: nothing") << 5 << "select ID from auctions" << 5;
    }

    void deleteItemByTab()
    {
        QFETCH(int, tab);
        QFETCH(QString, statement);
        QFETCH(int, left);
        // Every list gets a selection, so the open tab alone decides what is deleted. Row 2 of the
        // pending snipes is the desk's, after the two of the camera.
        window->auctionsBox->setListIndex(rowOf(window->auctionsBox, desk));
        window->pendingSnipesBox->setListIndex(2);
        window->completedSnipesBox->setListIndex(0);
        window->bidGroupsBox->setListIndex(0);
        window->searchesBox->setListIndex(0);
        window->foldersChoiceBox->setListIndex(0);
        window->TabPanel1->setValue(tab);
        QVERIFY(WindowDriver::chooseMenu("ManageDeleteItem"));
        QCOMPARE(count(db(), statement), left);
        // The lamp's completed snipe is selected as well and must survive on every tab. On the
        // Snipes tab the pending selection wins over the completed one.
        QCOMPARE(count(db(), "select auctionID from completedSnipes"), 1);
    }

    void deleteAllByTab_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("Auctions") << 0 << "Clear Items";
        QTest::newRow("Snipes") << 1 << "Clear All";
        QTest::newRow("Bid Groups: nothing") << 2 << "";
        QTest::newRow("Searches") << 3 << "Clear All";
        QTest::newRow("Folders: nothing") << 4 << "";
        QTest::newRow("Log: emptied at once") << 5 << "";
    }

    void deleteAllByTab()
    {
        QFETCH(int, tab);
        QFETCH(QString, dialog);
        // Without this row an emptied log could not be told from one that was empty before.
        window->logField->AddRow(QStringList{desk, "now", "a step"});
        window->TabPanel1->setValue(tab);
        QVERIFY(WindowDriver::chooseMenu("ManageDeleteAll"));
        QStringList titles;
        for (Window *open : Window::openWindows()) {
            if (open != window)
                titles << open->Title();
        }
        QCOMPARE(titles, dialog.isEmpty() ? QStringList() : QStringList{dialog});
        QCOMPARE(window->logField->ListCount(), tab == 5 ? 0 : 1);
        // The command itself deletes no auction, even on the Auctions tab: it only opens the
        // dialog, and the deleting waits for the answer there. The log is the exception and is
        // emptied without asking.
        QCOMPARE(count(db(), "select ID from auctions"), 5);
    }

    void clearingDialogs()
    {
        auto live = makeRef<biddingClass>();
        live->currentSnipeID = desk;
        application.myBiddingClass[3] = live;

        window->TabPanel1->setValue(0);
        QVERIFY(WindowDriver::chooseMenu("ManageDeleteAll"));
        QList<clearAllAuctionsConfirmWindow *> asked =
            WindowDriver::openWindowsOf<clearAllAuctionsConfirmWindow>();
        QCOMPARE(asked.size(), 1);
        // PushButton1 backs out and leaves all 5 auctions; PushButton2 further down carries the
        // clearing out.
        QVERIFY(WindowDriver::click(asked[0]->PushButton1));
        QCOMPARE(count(db(), "select ID from auctions"), 5);

        QVERIFY(WindowDriver::activate(window));
        QVERIFY(WindowDriver::chooseMenu("ManageDeleteAll"));
        asked = WindowDriver::openWindowsOf<clearAllAuctionsConfirmWindow>();
        QCOMPARE(asked.size(), 1);
        QVERIFY(WindowDriver::click(asked[0]->PushButton2));
        // This also covers the record numbered "0", which no list shows. Watch entries, pending
        // snipes and the running snipe in its slot go with the auctions, and both lists are
        // refreshed without a further call.
        QCOMPARE(count(db(), "select ID from auctions"), 0);
        QCOMPARE(count(db(), "select ID from myEBay"), 0);
        QCOMPARE(count(db(), "select auctionID from pendingSnipes"), 0);
        QVERIFY(!application.myBiddingClass[3]);
        QCOMPARE(window->auctionsBox->ListCount(), 0);
        QCOMPARE(window->pendingSnipesBox->ListCount(), 0);
        QVERIFY(WindowDriver::openWindowsOf<clearAllAuctionsConfirmWindow>().isEmpty());

        window->TabPanel1->setValue(3);
        QVERIFY(WindowDriver::activate(window));
        QVERIFY(WindowDriver::chooseMenu("ManageDeleteAll"));
        QVERIFY(WindowDriver::click(WindowDriver::openWindowsOf<clearSearchWindow>().value(0)->PushButton2));
        QCOMPARE(count(db(), "select ID from searches"), 0);
        QCOMPARE(window->searchesBox->ListCount(), 0);
    }

    void bidAndOpenItem()
    {
        // With nothing selected both commands must do nothing at all: no window and no remembered
        // item number.
        QVERIFY(WindowDriver::chooseMenu("ManageBid"));
        QVERIFY(WindowDriver::chooseMenu("ManageOpenItem"));
        QVERIFY(WindowDriver::openWindowsOf<newBidWindow>().isEmpty());
        QVERIFY(WindowDriver::openWindowsOf<itemWindow>().isEmpty());
        QVERIFY(window->presentSelectedID.isEmpty());

        // Any tab: the commands read the auction list.
        window->auctionsBox->setListIndex(rowOf(window->auctionsBox, desk));
        window->TabPanel1->setValue(5);
        // The bid command is given twice to show that a second bid window opens for the same item
        // instead of the first being reused.
        for (const char *command : {"ManageBid", "ManageBid", "ManageOpenItem"}) {
            QVERIFY(WindowDriver::activate(window));
            QVERIFY(WindowDriver::chooseMenu(command));
        }
        const QList<newBidWindow *> bids = WindowDriver::openWindowsOf<newBidWindow>();
        QCOMPARE(bids.size(), 2);
        QCOMPARE(bids[1]->auctionIDField->Text(), desk);
        // The window remembers the raw cell with its three leading blanks, while the windows it
        // opens get the bare number. Code that reads presentSelectedID has to trim it.
        QCOMPARE(window->presentSelectedID, "   " + desk);
        QCOMPARE(WindowDriver::openWindowsOf<itemWindow>().value(0)->ID, desk);
    }

    void buttonsThatOpenWindows()
    {
        // "Update List" keeps one refresh window; "New Item" opens another window each time.
        for (int press = 0; press < 2; ++press) {
            // The tab is set again on each pass, because the pass before ended on Bid Groups and
            // the first two buttons are used from Auctions.
            window->TabPanel1->setValue(0);
            QVERIFY(WindowDriver::click(window->updateListButton));
            QVERIFY(WindowDriver::click(window->newItemButton));
            window->TabPanel1->setValue(2);
            QVERIFY(WindowDriver::click(window->bidGroupsAddButton));
        }
        QCOMPARE(WindowDriver::openWindowsOf<updateWindow>().size(), 1);
        QCOMPARE(application.updateWindowOpen, QString("T"));
        QCOMPARE(WindowDriver::openWindowsOf<addWindow>().size(), 2);
        QCOMPARE(WindowDriver::openWindowsOf<newBidGroupWindow>().size(), 2);
    }

    void browserGetsOnlyItemNumbers()
    {
        BrowserRecorder browser;
        // Nothing is selected yet, so this click must open no page. The count of 1 after the
        // second click covers both.
        QVERIFY(WindowDriver::click(window->openBrowserButton));
        window->auctionsBox->setListIndex(rowOf(window->auctionsBox, desk));
        QVERIFY(WindowDriver::click(window->openBrowserButton));
        QCOMPARE(browser.urls.size(), 1);
        QVERIFY(browser.urls[0].endsWith("/itm/_/" + desk));

        // A cell that is no item number never becomes an address.
        window->pendingSnipesBox->setCell(0, 0, "123/../../x");
        window->pendingSnipesBox->setListIndex(0);
        window->TabPanel1->setValue(1);
        QVERIFY(WindowDriver::click(window->openSnipesBrowserButton));
        QCOMPARE(browser.urls.size(), 1);
        QCOMPARE(messages.messages.size(), 1);
    }

    void menuItemsOnWhateverIsSelected()
    {
        for (int tab = 0; tab < 6; ++tab) {
            window->TabPanel1->setValue(tab);
            // Menu items are only brought up to date on request, so this has to follow each change
            // of tab. The commands stay enabled with no row selected and do their own checks when
            // chosen.
            MenuBar::updateMenuItems();
            for (const char *name :
                 {"ManageBid", "ManageOpenItem", "ManageDeleteItem", "ManageDeleteAll", "FileClose"})
                QVERIFY2(findMenuItem(name)->action()->isEnabled(), name);
        }
    }

    void closing_data()
    {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("close box") << false;
        QTest::newRow("File > Close") << true;
    }

    void closing()
    {
        QFETCH(bool, byMenu);
        // Opening the window turned AutoQuit on. It is turned off here before the window is
        // closed, as the clean-up between tests does too.
        application.AutoQuit = false;
        const QPointer<mainWindow> first = window;
        if (byMenu)
            QVERIFY(WindowDriver::chooseMenu("FileClose"));
        else
            WindowDriver::closeBox(window);
        QVERIFY(first->Closed());
        QCOMPARE(application.mainWindowOpen, QString("F"));
        // The alias still points at the closed window, so a non-null alias does not mean that a
        // main window is open. The "F" in mainWindowOpen is what tells.
        QCOMPARE(application.aliasMainWindow.data(), first.data());

        // Manage > Auctions makes a new window with everything reloaded.
        QVERIFY(WindowDriver::chooseMenu("ManageAuctions"));
        QVERIFY(application.aliasMainWindow && application.aliasMainWindow != first);
        QCOMPARE(application.mainWindowOpen, QString("T"));
        QCOMPARE(items(application.aliasMainWindow->auctionsBox), QStringList({chair, lamp, desk, camera}));
        QCOMPARE(application.aliasMainWindow->deleteButton->Caption(), QString("Delete"));

        // While it is open, the command makes no second one.
        const QPointer<mainWindow> second = application.aliasMainWindow;
        QVERIFY(WindowDriver::chooseMenu("ManageAuctions"));
        QCOMPARE(application.aliasMainWindow.data(), second.data());
        QCOMPARE(WindowDriver::openWindowsOf<mainWindow>().size(), 1);
    }

    void resizing_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("columnFormat");
        QTest::addColumn<QString>("auctions");
        QTest::addColumn<QString>("snipes");
        QTest::addColumn<QString>("log");
        QTest::addColumn<int>("viewListHeight");
        // The height of the view list jumps with the width of the window. Below 1106 it is the
        // window height less 277, as in 600 - 277 = 323; from 1106 on it is the height less 77, as
        // in 700 - 77 = 623.
        QTest::newRow("minimum") << 1000 << 600 << 1 << "90,316,127,0,108,0,0,136,0,0"
                                 << "90,271,90,90,90,136,181,0,0"
                                 << "136,235,452" << 323;
        QTest::newRow("design width, taller") << 1106 << 700 << 11 << "100,350,140,0,120,0,0,150,0,0"
                                              << "100,300,100,100,100,150,200,0,0"
                                              << "150,260,500" << 623;
        QTest::newRow("just below design width") << 1105 << 677 << 4 << "100,335,140,150,130,0,0,0,0,0"
                                                 << "100,300,100,100,100,150,200,0,0"
                                                 << "150,260,500" << 400;
        QTest::newRow("twice the design width") << 2212 << 677 << 3 << "0,620,280,0,240,0,0,290,280,0"
                                                << "200,600,200,200,200,300,400,0,0"
                                                << "300,520,1000" << 600;
    }

    void resizing()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, columnFormat);
        QFETCH(QString, auctions);
        QFETCH(QString, snipes);
        QFETCH(QString, log);
        QFETCH(int, viewListHeight);
        // The layout is read during the resize, so setting it on the open window is enough. Only
        // the auctions list follows it; the snipes and log widths depend on the window width
        // alone.
        application.columnFormat = columnFormat;
        QVERIFY(WindowDriver::resizeContent(window, width, height));
        QCOMPARE(window->auctionsBox->ColumnWidths(), auctions);
        QCOMPARE(window->pendingSnipesBox->ColumnWidths(), snipes);
        QCOMPARE(window->completedSnipesBox->ColumnWidths(), snipes);
        QCOMPARE(window->logField->ColumnWidths(), log);
        QCOMPARE(window->choicesBox->Height(), viewListHeight);
    }

    void snipesTabFollowsTheEdges()
    {
        // This is 50 wider and 40 taller than the window opens. The expected numbers are absolute,
        // so moving a control in the design means working them out again.
        QVERIFY(WindowDriver::resizeContent(window, 1156, 717));
        QCOMPARE(window->pendingSnipesBox->Width(), 1050);
        QCOMPARE(window->pendingSnipesBox->Height(), 236);
        QCOMPARE(window->completedSnipesBox->Width(), 1050);
        QCOMPARE(window->completedSnipesBox->Height(), 196);
        QCOMPARE(window->completedSnipesBox->Top(), 417);
        QCOMPARE(window->pendingSnipesLabel->Left(), 35);
        QCOMPARE(window->pendingSnipesLabel->Top(), 65);
        QCOMPARE(window->closedSnipesLabel->Top(), 385);
        QCOMPARE(window->deleteSnipesButton->Left(), 975);
        QCOMPARE(window->deleteSnipesButton->Top(), 340);
        QCOMPARE(window->exportLogButton->Left(), 457);
        QCOMPARE(window->exportLogButton->Top(), 625);
    }

    void withoutADatabase()
    {
        application.auctionDB.reset();
        window->showTable();
        QCOMPARE(window->auctionsBox->ListCount(), 0);
        // The list is emptied but its ten columns are still set up, so later code may go on
        // addressing column 9.
        QCOMPARE(window->auctionsBox->ColumnCount(), 10);
        window->showOpenItems();
        window->loadFolderChoices();
        QCOMPARE(window->foldersChoiceBox->ListCount(), 0);
        window->showBidGroups();
        // The one bid group loaded at opening stays in its list: without a database this method
        // leaves the old rows, unlike the auctions and snipes lists, which are emptied.
        QCOMPARE(window->bidGroupsBox->ListCount(), 1);
        window->loadSnipes();
        window->loadCompletedSnipes();
        QCOMPARE(window->pendingSnipesBox->ListCount(), 0);
        QCOMPARE(window->pendingSnipesBox->Heading(6), QString("Remaining Time"));
        // Six calls give only two messages, in this order. The others put up with the absent
        // database silently.
        QCOMPARE(messages.messages, QStringList({"(173) Error - The database is missing or corrupted.",
                                                 "(175) Error - The database is missing or corrupted."}));
    }

    void remainingTimesRefresh()
    {
        window->auctionsBox->setCell(rowOf(window->auctionsBox, desk), 3, "stale");
        window->pendingSnipesBox->setCell(0, 6, "stale");
        // Calling the event directly avoids waiting for the timer's period. Both stale cells must
        // be worked out again from the stored ends.
        window->closingTimeRefreshTimer->Event_Action();
        // The refreshed text has no leading blanks, whereas the same cell starts with three when
        // the list is filled.
        QCOMPARE(window->auctionsBox->Cell(rowOf(window->auctionsBox, desk), 3),
                 QString("3 Hours 10 Minutes "));
        QCOMPARE(window->pendingSnipesBox->Cell(0, 6), QString("1 Hours 30 Minutes "));
        // The timer must keep its mode and period after the event, so that the refresh goes on
        // repeating.
        QCOMPARE(window->closingTimeRefreshTimer->Mode(), 2);
        QCOMPARE(window->closingTimeRefreshTimer->Period(), qint64(300000));
    }
};

// This supplies main() and runs the private slots in the order they are declared. The moc file is
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(TestMainWindow)
#include "test_mainwin.moc"
