// The main window's tab commands on a small database, one table of cases per tab and the rows
// each leaves in every table; the clear dialogs, the snipe rows, the remaining-time refresh,
// the column layouts and the snipe log export.
#include "BrowserRecorder.h"
#include "MessageRecorder.h"
#include "SaveDialogRecorder.h"
#include "TestClock.h"
#include "WindowDriver.h"
#include "auctionFixture.h"
#include "core/app.h"
#include "core/siteIDs.h"
#include "listCells.h"
#include "platform/BevelButton.h"
#include "platform/Clock.h"
#include "platform/EditField.h"
#include "platform/ListBox.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/TabPanel.h"
#include "platform/Timer.h"
#include "programTest.h"
#include "sniping/biddingClass.h"
#include "sniping/loginSocket1.h"
#include "store/storedMoment.h"
#include "ui/main/clearAllAuctionsConfirmWindow.h"
#include "ui/main/clearAllSnipesWindow.h"
#include "ui/main/clearSearchWindow.h"
#include "ui/main/mainWindow.h"
#include "ui/main/mainWindowColumns.h"
#include "ui/main/snipeListRows.h"
#include "ui/organise/editBidGroupWindow.h"
#include "ui/organise/viewPendingSnipesWindow.h"
#include "ui/searches/performSearchWindow.h"
#include "ui/snipes/editSnipeWindow.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// The watch is the item that most cases act on. It has two auction rows, one completed snipe, two
// log rows and entries in both folders, so the counts show whether a command reached all rows of
// an item or just the first.
const QString watch = QStringLiteral("110000000001");
const QString lamp = QStringLiteral("110000000002");

// What a window opened by a command shows of its subject.
QString describe(Window *window)
{
    // The casts are tried in turn, and the first type that matches adds its record to the title. A
    // pending snipe of the watch opened for editing gives "Modify Snipe Bid:
    // 110000000001|EUR50.25|10", so one string comparison covers the window's kind, its subject
    // and the values it loaded.
    if (auto *edit = dynamic_cast<editSnipeWindow *>(window))
        return edit->Title() + ": " +
               QStringList{edit->ID, edit->price, QString::number(edit->timeDifference)}.join('|');
    if (auto *group = dynamic_cast<editBidGroupWindow *>(window))
        return group->Title() + ": " + group->bidGroupID;
    if (auto *group = dynamic_cast<viewPendingSnipesWindow *>(window))
        return group->Title() + ": " + group->bidgroupID;
    if (auto *run = dynamic_cast<performSearchWindow *>(window))
        return run->Title() + ": " + run->searchID;
    // Any other window is known by its title alone, such as "View Bid Information" or "Add New
    // Folder".
    return window->Title();
}

// Adds one log step for an item. The columns cookies, keyString, uiid and action get texts that
// begin with SECRET, which lets exportLog search the written file for that one word. The end and
// start moments may be empty, as they are for the three steps of fill().
void addLogRow(auctionDatabase &db, const QString &item, const QString &description, const QString &end,
               const QString &start)
{
    db.SqlExecute(
        "insert into snipeLogData (currentSnipeID, currentTime, description, currentSnipeDifference, "
        "currentSnipeGroup, currentSnipePrice, currentSnipeQuantity, endOfBidTime, startOfBidTime, "
        "username, cookies, keyString, uiid, action) values (?, ?, ?, '10', '0', '50.25', '1', ?, ?, "
        "'me', 'cid=SECRET-C', 'SECRET-K', 'SECRET-U', 'SECRET-A')",
        {item, "Monday, March 4, 2024 10:00:00 AM", description, end, start});
}
} // namespace

// QTest runs init() before each test function and again for each row of its data table, so a case
// starts from the database of fill() and a newly opened main window. The test object itself lives
// through the whole run: browser, dir and the two snipe references carry over until init() or the
// case resets them. Most cases press a control through WindowDriver and then compare the tables,
// the snipe slots, the lists, the opened windows and the recorded messages.
class test_mainwinCommands : public mainWindowTest
{
    Q_OBJECT

    BrowserRecorder browser;
    // Where the exports go.
    QTemporaryDir dir;
    // These refer to the same objects as slots 4 and 5 of application.myBiddingClass. A case can
    // change a running snipe through them after the window has opened, and the object stays alive
    // when a command empties its slot.
    Ref<biddingClass> watchSnipe;
    Ref<biddingClass> lampSnipe;

    // Returns the number of rows, or -1 when the select gives no cursor. A failed statement
    // therefore can't pass for an empty table, which gives 0.
    int count(const QString &statement, const QStringList &values = {})
    {
        const Ref<VCursor> rows = db().SqlSelect(statement, values);
        return rows ? int(rows->RecordCount()) : -1;
    }

    // Rows left in every table the commands touch.
    QString tables()
    {
        // The order of the names fixes the order of the numbers in each expected string. After
        // fill() the result is "4 3 3 3 2 1 1 2 2 2 2": four auctions with the empty record and
        // the second watch row counted, three folder entries, three completed snipes, and so on. A
        // table added here shifts the expected strings of all the data tables below.
        QStringList counts;
        for (const char *table :
             {"auctions", "folderContents", "completedSnipes", "snipeLogData", "pendingSnipes",
              "BidGroupItems", "myEBay", "searches", "searchItems", "folders", "bidGroups"})
            counts << QString::number(count(QString("select * from ") + table));
        return counts.join(' ');
    }

    // Which of the two live snipes still hold their slots.
    QString slotsHeld() const
    {
        // The slot numbers match those that init() fills. The result is "watch lamp" with both
        // held, "- lamp" once the watch's slot is empty and "- -" when both are.
        return QString(application.myBiddingClass[4] ? "watch" : "-") + " " +
               (application.myBiddingClass[5] ? "lamp" : "-");
    }

    // Describes the windows that are open now and were not in the list taken before the command.
    // That list has to be taken just before the click, or windows opened by the preparation would
    // count as the command's.
    QStringList newWindows(const QList<Window *> &before)
    {
        QStringList opened;
        for (Window *open : Window::openWindows()) {
            if (!before.contains(open))
                opened << describe(open);
        }
        return opened;
    }

    // Two auctions with a currency and a positive snipe bid each, an empty record before them and
    // a second row of the watch; their snipes, logs, folders, a won bid group and two searches.
    void fill()
    {
        auctionDatabase &d = db();
        // The record with ID 0 comes first, so a command that stops at the first record or treats
        // it as an item fails its case. It counts in tables() but appears in none of the expected
        // lists.
        auctionFixture::addAuction(d, {"0", "empty record", "", "0", "", "", "", "", ""});
        auctionFixture::addAuction(d, {watch, "Pocket watch", "Tue 10:00", TestClock::momentIn(7200), "45.00",
                                       "EUR", "46.00", "me", "ann"});
        // The lamp closed an hour ago and the watch ends in two hours. The unfiltered auction list
        // is therefore lamp, watch, watch: ordered by end, not by the order of insertion.
        auctionFixture::addAuction(d, {lamp, "Brass lamp", "Mon 09:00", TestClock::momentIn(-3600), "12.00",
                                       "US $", "12.50", "me", "bo"});
        auctionFixture::addAuction(d, {watch, "Pocket watch", "Tue 10:00", TestClock::momentIn(7200), "45.00",
                                       "EUR", "46.00", "me", "ann"});
        // The bid is stored with a decimal comma while init() picks site 1. The edit window is
        // expected to show it as EUR50.25, so the comma has to be read as a decimal mark there.
        auctionFixture::addPendingSnipe(d, watch, "50,25");
        auctionFixture::addPendingSnipe(d, lamp, "20", "2");
        auctionFixture::addCompletedSnipe(d, watch, "40.00");
        auctionFixture::addCompletedSnipe(d, lamp, "15.00");
        auctionFixture::addCompletedSnipe(d, lamp, "16.00");
        addLogRow(d, watch, "first", "", "");
        addLogRow(d, watch, "second", "", "");
        addLogRow(d, lamp, "third", "", "");
        auctionFixture::addFolder(d, "11", "Gifts");
        auctionFixture::addFolder(d, "12", "Later");
        // Gifts holds the watch and the lamp, Later just the watch. In the view list the two
        // folders are rows 7 and 8, after the seven fixed views 0 to 6.
        auctionFixture::addFolderEntry(d, "11", watch);
        auctionFixture::addFolderEntry(d, "12", watch);
        auctionFixture::addFolderEntry(d, "11", lamp);
        auctionFixture::addWatchEntry(d, watch, "W");
        // The first group is won, and its winner is stored with blanks inside the number: " 1100
        // 00000002" is the lamp once they are taken out. The second has no winner, which
        // winnerOfAGroupNotWon needs.
        d.SqlExecute("insert into bidGroups (ID, description, price, winner, hasWinner) values "
                     "('1', 'Lenses', '25', ' 1100 00000002', 'Y'), ('2', 'Clocks', '30', '', '')");
        // The lamp is the sole member of any group, so deleting the lamp brings BidGroupItems to 0
        // while deleting the watch leaves it at 1.
        d.SqlExecute("insert into BidGroupItems (bidGroupID, auctionID, auctionStatus, endingTime) values "
                     "('2', ?, 'O', '0')",
                     {lamp});
        d.SqlExecute("insert into searches (ID, keywords, startPrice, endPrice, category, tracker) values "
                     "('1', 'red+shoes', '10', '', '', 'Y'), ('2', 'blue', '', '', '', 'N')");
        d.SqlExecute("insert into searchItems (searchID, ID) values ('1', '5'), ('2', '6')");
    }

  private slots:
    // The order matters: the fresh start comes first, then the settings and rows, and the window
    // opens last, because the cases read its lists without filling them first. When a check fails
    // here, QTest does not run the test function.
    void init()
    {
        QVERIFY(startFresh());
        // The recorder belongs to the test object, so pages opened by an earlier case would
        // otherwise still be in the list.
        browser.urls.clear();
        application.username = "me";
        application.siteID = "1";
        application.columnFormat = 1;
        // This flag blocks a new search while it is "T", and a successful Search case sets it.
        // Without the reset the cases that follow would depend on the order of the run.
        application.performSearchWindowOpen = "F";
        fill();
        // Both snipes have an item but no login socket, which is the state of a snipe that has not
        // started. Cases that need a started one set myLoginSocket1 themselves.
        watchSnipe = makeRef<biddingClass>();
        watchSnipe->currentSnipeID = watch;
        application.myBiddingClass[4] = watchSnipe;
        lampSnipe = makeRef<biddingClass>();
        lampSnipe->currentSnipeID = lamp;
        application.myBiddingClass[5] = lampSnipe;
        QVERIFY(openMainWindow());
    }

    void snipeRows_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("bid");
        QTest::addColumn<QString>("siteID");
        QTest::addColumn<QStringList>("shown"); // price, minimum bid, your bid
        // An empty currency falls back to "US $". An amount keeps its text as given, while the bid
        // is always written with two decimals.
        QTest::newRow("no currency") << ""
                                     << "9.99"
                                     << "12.5"
                                     << "1" << QStringList{"US $9.99", "US $", "US $12.50"};
        QTest::newRow("German site: decimal comma") << "EUR"
                                                    << "20,00"
                                                    << "12.5"
                                                    << "3" << QStringList{"EUR20,00", "EUR", "EUR12,50"};
        QTest::newRow("typed with a decimal comma") << ""
                                                    << "1"
                                                    << "12,50"
                                                    << "1" << QStringList{"US $1", "US $", "US $12.50"};
        // On the German site the point groups thousands and the comma marks decimals, so "1.234,5"
        // is read as 1234.5 and written back as 1234,50, without the grouping.
        QTest::newRow("decimal comma on the German site")
            << ""
            << "1"
            << "1.234,5"
            << "3" << QStringList{"US $1", "US $", "US $1234,50"};
        // With both marks present the comma is the grouping here: 1,234.567 becomes 1234.567, is
        // rounded to 1234.57 and loses its comma.
        QTest::newRow("grouped thousands, third decimal rounded")
            << ""
            << "1"
            << "1,234.567"
            << "1" << QStringList{"US $1", "US $", "US $1234.57"};
        // An amount below one is written without a leading zero: 0.5 gives ".50". Text that is no
        // number counts as zero and gives ".00" in the next row.
        QTest::newRow("below one") << ""
                                   << "1"
                                   << "0.5"
                                   << "1" << QStringList{"US $1", "US $", "US $.50"};
        QTest::newRow("no number") << ""
                                   << "1"
                                   << "abc"
                                   << "1" << QStringList{"US $1", "US $", "US $.00"};
        // A price that already starts with a currency gets none put in front, yet the other two
        // cells still use the default.
        QTest::newRow("a price with its own currency") << ""
                                                       << "GBP 7.00"
                                                       << "8"
                                                       << "4" << QStringList{"GBP 7.00", "US $", "US $8.00"};
    }

    void snipeRows()
    {
        QFETCH(QString, currency);
        QFETCH(QString, price);
        QFETCH(QString, bid);
        QFETCH(QString, siteID);
        QFETCH(QStringList, shown);
        // The braces hold commas, and the preprocessor would split the macro's arguments at them.
        // The extra parentheses keep the list in one piece, here and in the other comparisons with
        // a QStringList.
        QCOMPARE((QStringList{snipeListRows::priceWithCurrency(price, currency),
                              snipeListRows::priceWithCurrency(QString(), currency),
                              snipeListRows::yourBid(bid, currency, siteID == siteIDs::germany)}),
                 shown);
    }

    void pendingListAndRefreshCountToTheAuctionEnd()
    {
        // The fill counts to the auction's end; the refresh must count to the same moment, not to
        // the bid moment the lead time earlier.
        Clock::freezeAt(Clock::now());
        const qint64 now = Date().TotalSeconds();
        // With the other rows gone, the snipe inserted below is row 0 of the pending list.
        db().SqlExecute("delete from pendingSnipes");
        db().SqlExecute("update auctions set endingTime = ? where ID = ?",
                        {TestClock::plain(now + 600), watch});
        // The end is at now + 600 and the bid moment at now + 592, eight seconds earlier. Counting
        // to the end gives "10 Minutes 0 Seconds "; counting to the stored bid moment would give 9
        // minutes and 52 seconds. The frozen clock keeps a second from passing between the fill
        // and the refresh.
        db().SqlExecute(
            "insert into pendingSnipes (auctionID, price, endingTime, difference) values (?, '3', ?, '8')",
            {watch, TestClock::plain(now + 592)});
        window->loadSnipes();
        QCOMPARE(window->pendingSnipesBox->Cell(0, 4), QString("EUR3.00"));
        QCOMPARE(window->pendingSnipesBox->Cell(0, 6), QString("10 Minutes 0 Seconds "));
        // Runs the timer's action directly, so the case does not wait for its period.
        window->closingTimeRefreshTimer->Event_Action();
        QCOMPARE(window->pendingSnipesBox->Cell(0, 6), QString("10 Minutes 0 Seconds "));
        QCOMPARE(window->completedSnipesBox->Cell(0, 6), QString("Closed"));
        // The auction list has not been filled again since the update, so it still counts to the
        // two hours of fill(). The refresh works from the end the list already holds, not from the
        // table.
        QCOMPARE(window->auctionsBox->Cell(rowOf(window->auctionsBox, watch), 3),
                 QString("2 Hours 0 Minutes "));
    }

    // The end itself counts as closed: one second left is still active, zero is not.
    void endEqualsNow_data()
    {
        QTest::addColumn<int>("fromNow");
        QTest::addColumn<QString>("left");
        QTest::addColumn<bool>("active");
        QTest::newRow("a second before the end") << 1 << "1 Seconds " << true;
        QTest::newRow("at the end") << 0 << "Closed" << false;
        QTest::newRow("a second after") << -1 << "Closed" << false;
    }

    void endEqualsNow()
    {
        QFETCH(int, fromNow);
        QFETCH(QString, left);
        QFETCH(bool, active);
        Clock::freezeAt(Clock::now());
        // Changes both rows of the watch, so it doesn't matter which of them rowOf() finds.
        db().SqlExecute("update auctions set endingTime = ? where ID = ?",
                        {TestClock::plainMomentIn(fromNow), watch});
        window->showTable();
        // showTable() puts three blanks before the remaining time, while the timer's refresh
        // writes it without them, as the two-hour cell in
        // pendingListAndRefreshCountToTheAuctionEnd shows.
        QCOMPARE(window->auctionsBox->Cell(rowOf(window->auctionsBox, watch), 3), "   " + left);
        // View 1 must list the watch while it is active, and views 4 and 6 once it is closed.
        // Checking all three shows that they agree with the time cell on the same boundary, with
        // no moment at which the item is in neither kind of view or in both.
        const QList<std::pair<int, bool>> views = {{1, active}, {4, !active}, {6, !active}};
        for (const auto &[view, listed] : views) {
            QVERIFY(WindowDriver::clickRow(window->choicesBox, view));
            QCOMPARE(items(window->auctionsBox).contains(watch), listed);
        }
    }

    // While a final bid is close, the window puts off filling its lists and refreshing the times.
    // The case asks for both, sees nothing change, and then lets the bid go out to see the
    // postponed work done.
    void refillsWaitForAFinalBid()
    {
        // A started snipe whose final bid is due in a second.
        Clock::freezeAt(Clock::now());
        // A login socket, a bid moment one second ahead and its place on the boot clock together
        // make the snipe count as about to bid.
        watchSnipe->myLoginSocket1 = makeRef<loginSocket1>();
        watchSnipe->currentSnipeTime = TestClock::plainMomentIn(1);
        watchSnipe->fixOnBootClock(Clock::nowMs(), Clock::bootMs());
        // The rows vanish from the tables but stay in the lists, so any refill that ran too early
        // would show by the lamp's absence.
        db().SqlExecute("delete from auctions where ID = ?", {lamp});
        db().SqlExecute("delete from pendingSnipes where auctionID = ?", {lamp});
        const QString timeBefore = window->auctionsBox->Cell(0, 3);
        window->showTable();
        window->loadSnipes();
        window->closingTimeRefreshTimer->Event_Action();
        QCOMPARE(items(window->auctionsBox), (QStringList{lamp, watch, watch}));
        QCOMPARE(items(window->pendingSnipesBox), (QStringList{watch, lamp}));
        QCOMPARE(window->auctionsBox->Cell(0, 3), timeBefore);
        // Gives the event loop real time, so a refill that was merely queued would run now. The
        // frozen clock keeps the bid one second away during this wait.
        QTest::qWait(400);
        QCOMPARE(items(window->auctionsBox), (QStringList{lamp, watch, watch}));

        // Once the bid is out, the last refill asked for runs.
        Clock::freezeAt(Clock::now().addSecs(1));
        watchSnipe->finalBidOut = true;
        // The refill comes through the event loop, not at the moment the flag is set, so the
        // comparison is repeated until it holds or times out.
        QTRY_COMPARE(items(window->auctionsBox), (QStringList{watch, watch}));
        QTRY_COMPARE(items(window->pendingSnipesBox), QStringList{watch});
    }

    // Stored moments come in two forms, with and without a leading zero, and with differing
    // numbers of fraction digits. A comparison as text would order them wrongly: "999.0" sorts
    // after "1000.0", and "0385..." before "3850...".
    void momentsCompareByValue_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<int>("order");
        QTest::newRow("two forms of one moment") << "03850000000.0"
                                                 << "3850000000.0" << 0;
        QTest::newRow("fewer digits first") << "999.0"
                                            << "1000.0" << -1;
        QTest::newRow("later moment") << "3850000001.0"
                                      << "03850000000.0" << 1;
        QTest::newRow("fraction zeros") << "3850000000.5"
                                        << "3850000000.50" << 0;
        QTest::newRow("fraction digits") << "3850000000.5"
                                         << "3850000000.51" << -1;
        // Zero, an empty string and text that is no number all compare as the same value, so rows
        // without a moment end up together.
        QTest::newRow("no moment") << "0"
                                   << "" << 0;
        QTest::newRow("no number reads as 0") << "abc"
                                              << "0" << 0;
        QTest::newRow("blanks read as a number") << " 12"
                                                 << "13" << -1;
    }

    void momentsCompareByValue()
    {
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(int, order);
        QCOMPARE(storedMoment::compare(left, right), order);
        // Swapping the sides must turn the sign. Since the result is compared exactly, compare()
        // has to return -1, 0 or 1 and not just some negative or positive number.
        QCOMPARE(storedMoment::compare(right, left), -order);
    }

    void listsSortMomentsByValue()
    {
        // The plain form is the later moment although its text sorts first.
        db().SqlExecute("update auctions set endingTime = '3850000000.0' where ID = ?", {watch});
        db().SqlExecute("update auctions set endingTime = '03860000000.0' where ID = ?", {lamp});
        window->showTable();
        // 3850000000 is less than 3860000000, so both rows of the watch come before the lamp.
        // Sorted as text, the lamp's leading zero would put it first. View 5 is checked as well
        // because it has to follow the same order.
        QCOMPARE(items(window->auctionsBox), (QStringList{watch, watch, lamp}));
        QVERIFY(WindowDriver::clickRow(window->choicesBox, 5));
        QCOMPARE(items(window->auctionsBox), (QStringList{watch, watch, lamp}));
    }

    // The widths are compared as text, so the spacing inside the strings counts too. In each of
    // the ten layouts five columns are visible and their widths add up to 850, as in the first:
    // 100 + 340 + 140 + 120 + 150.
    void columnLayouts_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("widths");
        const QStringList layouts = {
            "100, 340, 140,0, 120, 0,0,150,0,0",  "100, 340, 140,0, 120, 0,0,0,150,0",
            "0, 300, 140,0, 120, 0,0,145,145,0",  "100, 325, 140,150, 135, 0,0,0,0,0",
            "100, 330, 0, 150, 120, 0,0,150,0,0", "0, 320, 140,0, 120, 120,0,150,0,0",
            "0, 320, 140,0, 120, 0,120,150,0,0",  "100, 340, 140,0, 135, 135,0,0,0,0",
            "100, 340, 140,0, 135, 0,135,0,0,0",  "0, 340, 140,0, 130,120,120,0,0,0"};
        // Formats count from 1 and the list from 0. Numbers just outside the range, and a negative
        // one, must fall back to the first layout.
        for (int format = 1; format <= 10; ++format)
            QTest::addRow("layout %d", format) << format << layouts[format - 1];
        for (int outside : {0, 11, -1})
            QTest::addRow("%d is layout 1", outside) << outside << layouts[0];
    }

    void columnLayouts()
    {
        QFETCH(int, format);
        QFETCH(QString, widths);
        application.columnFormat = format;
        window->showTable();
        ListBox *list = window->auctionsBox;
        QCOMPARE(list->ColumnWidths(), widths);
        QStringList headings;
        for (int column = 0; column < 10; ++column)
            headings << list->Heading(column);
        QCOMPARE(headings, (QStringList{"Number", "Title", "Closing Time", "Time Remaining", "Price",
                                        "Minimum Bid", "Snipe Bid", "Highbidder", "Seller", "Ending Time"}));
        int shown = 0;
        for (int column = 0; column < 10; ++column)
            shown += list->ColumnWidth(column) > 0;
        QCOMPARE(shown, 5);
        // The last column, Ending Time, is filled but has no width in any layout.
        QCOMPARE(list->ColumnWidth(9), 0);
        // Another view keeps what the last Tracking fill set.
        application.columnFormat = format == 2 ? 3 : 2;
        // The format is changed to one that differs from the one under test, 2 or else 3, before
        // another view is opened. If that view applied the setting, its widths would differ from
        // the expected ones.
        QVERIFY(WindowDriver::clickRow(window->choicesBox, 2));
        QCOMPARE(list->ColumnWidths(), widths);
    }

    // At twice the reference width the visible columns have room to grow, and a hidden column must
    // still have width 0. The search is deleted after the resize so that the check also covers a
    // list that changed at the new size.
    void hiddenColumnsStayHidden()
    {
        QVERIFY(WindowDriver::resizeContent(window, 2 * mainWindowColumns::referenceWidth, 700));
        window->searchesBox->setListIndex(0);
        window->deleteASearch();
        QCOMPARE(window->searchesBox->ListCount(), 1);
        QCOMPARE(window->searchesBox->ColumnWidth(4), 0);
        QCOMPARE(window->auctionsBox->ColumnWidth(9), 0);
        QCOMPARE(window->bidGroupsBox->ColumnWidth(0), 0);
        QCOMPARE(window->bidGroupsBox->ColumnWidth(4), 0);
    }

    // The Auctions tab. Tables: auctions, folderContents, completedSnipes, snipeLogData,
    // pendingSnipes, BidGroupItems, myEBay, searches, searchItems, folders, bidGroups.
    void auctionsTab_data()
    {
        // The view is a row of the view list, viewsRefilled fills that list again after the click,
        // and an empty selected means no auction is chosen. The other columns state what must be
        // left or shown after the one click on Delete.
        QTest::addColumn<int>("view");
        QTest::addColumn<bool>("viewsRefilled");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("slotsLeft");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("pendingShown");
        QTest::addColumn<QStringList>("completedShown");
        QTest::addColumn<QString>("message");
        const QString untouched = "4 3 3 3 2 1 1 2 2 2 2";
        // Both rows of the watch go, with its two folder entries, completed snipe, two log steps
        // and pending snipe: 4 3 3 3 2 becomes 2 1 2 1 1. The myEBay entry of the watch stays, and
        // its slot is emptied.
        QTest::newRow("Delete: every row of the item, past the empty record")
            << 0 << false << watch << "2 1 2 1 1 1 1 2 2 2 2"
            << "- lamp" << QStringList{lamp} << QStringList{lamp} << QStringList{lamp, lamp} << "";
        // The lamp has one auction row and two completed snipes, so the numbers fall from 4 3 3 3
        // 2 1 to 3 2 1 2 1 0, the last being its place in the bid group. The groups themselves
        // stay.
        QTest::newRow("Delete of an auction with two completed snipes refills their list")
            << 5 << false << lamp << "3 2 1 2 1 0 1 2 2 2 2"
            << "watch -" << QStringList{watch, watch} << QStringList{watch} << QStringList{watch} << "";
        // In a folder view the same button takes out the folder entry and nothing else: the second
        // number falls from 3 to 2, and the watch is still in the other folder.
        QTest::newRow("Remove from a folder") << 7 << false << watch << "4 2 3 3 2 1 1 2 2 2 2"
                                              << "watch lamp" << QStringList{lamp} << QStringList{watch, lamp}
                                              << QStringList{watch, lamp, lamp} << "";
        // After the refill the auction list still shows the folder, but the view it came from is
        // no longer settled by the view list. The click must then neither remove the entry nor
        // fall back to deleting the auction.
        QTest::newRow("Remove after the view list was refilled does nothing")
            << 7 << true << watch << untouched << "watch lamp" << QStringList{watch, lamp}
            << QStringList{watch, lamp} << QStringList{watch, lamp, lamp} << "";
        QTest::newRow("no auction selected")
            << 0 << false << "" << untouched << "watch lamp" << QStringList{lamp, watch, watch}
            << QStringList{watch, lamp} << QStringList{watch, lamp, lamp} << "";
    }

    void auctionsTab()
    {
        QFETCH(int, view);
        QFETCH(bool, viewsRefilled);
        QFETCH(QString, selected);
        QFETCH(QString, left);
        QFETCH(QString, slotsLeft);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, pendingShown);
        QFETCH(QStringList, completedShown);
        QFETCH(QString, message);
        QVERIFY(WindowDriver::clickRow(window->choicesBox, view));
        // Has to come after the click on the view and before the choice of the auction, since the
        // case is about a view list filled again under an open folder.
        if (viewsRefilled)
            window->loadFolders();
        if (!selected.isEmpty())
            QVERIFY(WindowDriver::clickRow(window->auctionsBox, rowOf(window->auctionsBox, selected)));
        QVERIFY(WindowDriver::click(window->deleteButton));
        QCOMPARE(tables(), left);
        QCOMPARE(slotsHeld(), slotsLeft);
        QCOMPARE(items(window->auctionsBox), shown);
        QCOMPARE(items(window->pendingSnipesBox), pendingShown);
        QCOMPARE(items(window->completedSnipesBox), completedShown);
        QCOMPARE(messages.messages.join('|'), message);
        // The empty record must outlive a delete that passes over it on the way to the item's
        // rows.
        QCOMPARE(count("select ID from auctions where ID = '0'"), 1);
    }

    void removeOfAnEntryNoLongerThere()
    {
        QVERIFY(WindowDriver::clickRow(window->choicesBox, 8));
        // Takes the entry away behind the window's back. Later still shows the watch, so the
        // button has something selected but nothing to remove.
        db().SqlExecute("delete from folderContents where folderID = '12'");
        QVERIFY(WindowDriver::clickRow(window->auctionsBox, 0));
        QVERIFY(WindowDriver::click(window->deleteButton));
        QCOMPARE(messages.messages, QStringList{"(159) Error - Unable to remove item from folder."});
        // After the failure the list stays as it was; it is not filled again from the now empty
        // folder.
        QCOMPARE(items(window->auctionsBox), QStringList{watch});
    }

    void auctionsTabWindows_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("view");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QString>("message");
        QTest::newRow("Add To Folder")
            << "addToFolderButton" << 0 << true << QStringList{"Add item #" + lamp + " to folder"} << "";
        QTest::newRow("Add To Folder, nothing selected")
            << "addToFolderButton" << 0 << false << QStringList{} << "";
        QTest::newRow("New Folder") << "newFolderButton" << 0 << false << QStringList{"Add New Folder"} << "";
        QTest::newRow("New Snipe in a folder")
            << "newSnipeButton" << 7 << true << QStringList{" New Snipe"} << "";
        // View 5 lists items with a completed snipe. The command must answer with the message and
        // open no window.
        QTest::newRow("New Snipe on a completed snipe")
            << "newSnipeButton" << 5 << true << QStringList{}
            << "(160) Error - The selected auction has already closed.";
    }

    void auctionsTabWindows()
    {
        QFETCH(QString, button);
        QFETCH(int, view);
        QFETCH(bool, selected);
        QFETCH(QStringList, opened);
        QFETCH(QString, message);
        QVERIFY(WindowDriver::clickRow(window->choicesBox, view));
        if (selected)
            QVERIFY(WindowDriver::clickRow(window->auctionsBox, 0));
        // Taken after the view and the row are chosen, so what newWindows() reports comes from the
        // button alone.
        const QList<Window *> before = Window::openWindows();
        QVERIFY(WindowDriver::click(window->find<PushButton>(button)));
        QCOMPARE(newWindows(before), opened);
        QCOMPARE(messages.messages.join('|'), message);
        // Opening a window must not write anything yet; the tables still have the counts of
        // fill().
        QCOMPARE(tables(), QString("4 3 3 3 2 1 1 2 2 2 2"));
    }

    // The Snipes and Bid Groups tabs: the windows and pages each button opens.
    void recordTabs_data()
    {
        // The control is either a button or a list. A list name stands for a double-click on its
        // first row, and a button name for a click.
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QStringList>("pages");
        const QStringList none;
        QTest::newRow("Edit snipe") << "editSnipesButton" << true
                                    << QStringList{"Modify Snipe Bid: " + watch + "|EUR50.25|10"} << none;
        QTest::newRow("Edit snipe, nothing selected") << "editSnipesButton" << false << none << none;
        QTest::newRow("double-click a pending snipe")
            << "pendingSnipesBox" << true << QStringList{"Modify Snipe Bid: " + watch + "|EUR50.25|10"}
            << none;
        QTest::newRow("View completed snipe")
            << "viewSnipesButton" << true << QStringList{"View Bid Information"} << none;
        QTest::newRow("double-click a completed snipe")
            << "completedSnipesBox" << true << QStringList{"View Bid Information"} << none;
        QTest::newRow("View, nothing selected") << "viewSnipesButton" << false << none << none;
        QTest::newRow("Open Browser, pending")
            << "openSnipesBrowserButton" << true << none << QStringList{"http://www.ebay.com/itm/_/" + watch};
        QTest::newRow("Open Browser, completed")
            << "openClosedSnipesButton" << true << none << QStringList{"http://www.ebay.com/itm/_/" + watch};
        QTest::newRow("Open Browser, nothing selected") << "openClosedSnipesButton" << false << none << none;
        // Row 0 is the won group. Its stored winner " 1100 00000002" has to give the lamp's page,
        // with no blanks left in the address.
        QTest::newRow("Winner of a won group, blanks taken out")
            << "showWinnerButton" << true << none << QStringList{"http://www.ebay.com/itm/_/" + lamp};
        QTest::newRow("Group auctions")
            << "showBidGroupAuctionsButton" << true << QStringList{"Pending Snipes: 1"} << none;
        QTest::newRow("Edit group") << "bidGroupsEditButton" << true << QStringList{"Edit Bid Group: 1"}
                                    << none;
        QTest::newRow("Edit group, nothing selected") << "bidGroupsEditButton" << false << none << none;
        QTest::newRow("Add group, nothing selected")
            << "bidGroupsAddButton" << false << QStringList{"New Bid Group"} << none;
    }

    void recordTabs()
    {
        QFETCH(QString, control);
        QFETCH(bool, selected);
        QFETCH(QStringList, opened);
        QFETCH(QStringList, pages);
        // Chooses the tab from the control's name: 2 for the bid groups, 1 for the snipes. The
        // control must be on the tab in front before it can be clicked.
        const bool groups = control.startsWith("showWinner") || control.startsWith("bidGroups") ||
                            control.startsWith("showBidGroup");
        window->TabPanel1->setValue(groups ? 2 : 1);
        if (selected) {
            // Row 0 is chosen in all three lists, so a button must pick the list it belongs to.
            // Pending and completed both start with the watch, the groups with group 1.
            for (ListBox *list : {window->pendingSnipesBox, window->completedSnipesBox, window->bidGroupsBox})
                list->setListIndex(0);
        }
        QPointer<mainWindow> mine = window;
        const QList<Window *> before = Window::openWindows();
        // find() gives a null pointer when the name is not that of a list, which sends the button
        // names to the other branch.
        if (auto *list = window->find<ListBox>(control))
            QVERIFY(WindowDriver::doubleClickRow(list, 0) || !selected);
        else
            QVERIFY(WindowDriver::click(window->control(control)));
        QCOMPARE(newWindows(before), opened);
        QCOMPARE(browser.urls, pages);
        // Opening the bid information also leaves the item's number in the main window's
        // presentSelectedID.
        if (selected && (control == "completedSnipesBox" || control == "viewSnipesButton"))
            QCOMPARE(mine->presentSelectedID, watch);
    }

    void winnerOfAGroupNotWon()
    {
        window->TabPanel1->setValue(2);
        // Row 1 is the group without a winner. The button must do nothing at all: no page for an
        // empty number and no message.
        QVERIFY(WindowDriver::clickRow(window->bidGroupsBox, 1));
        QVERIFY(WindowDriver::click(window->showWinnerButton));
        QVERIFY(browser.urls.isEmpty());
        QVERIFY(messages.messages.isEmpty());
    }

    void deleteCompletedSnipe_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QStringList>("completedShown");
        // The case adds a fourth completed snipe, then deletes the lamp from row 1. Both lamp rows
        // go, 4 - 2 = 2, and its one log step with them, 3 - 1 = 2. The auction, the pending snipe
        // and the slot stay, unlike with Delete on the Auctions tab.
        QTest::newRow("both rows of the item with its log")
            << true << "4 3 2 2 2 1 1 2 2 2 2" << QStringList{watch, watch};
        // Without a selection nothing is deleted, but the list is still read again, so the added
        // row of the watch appears at its end.
        QTest::newRow("nothing selected: the list is refilled")
            << false << "4 3 4 3 2 1 1 2 2 2 2" << QStringList{watch, lamp, lamp, watch};
    }

    void deleteCompletedSnipe()
    {
        QFETCH(bool, selected);
        QFETCH(QString, left);
        QFETCH(QStringList, completedShown);
        window->TabPanel1->setValue(1);
        // A row the list does not show yet appears once the list is refilled.
        auctionFixture::addCompletedSnipe(db(), watch, "41.00");
        if (selected)
            QVERIFY(WindowDriver::clickRow(window->completedSnipesBox, 1));
        // Kept to show that the command leaves the auction list alone.
        const QStringList auctionsShown = items(window->auctionsBox);
        QVERIFY(WindowDriver::click(window->deleteClosedSnipesButton));
        QCOMPARE(tables(), left);
        QCOMPARE(items(window->completedSnipesBox), completedShown);
        QCOMPARE(slotsHeld(), QString("watch lamp"));
        QCOMPARE(items(window->auctionsBox), auctionsShown);
        // The total alone would not tell whose log step went. Both steps of the watch must still
        // be there.
        QCOMPARE(count("select * from snipeLogData where currentSnipeID = ?", {watch}), 2);
    }

    void searchesTab_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("running");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QString>("message");
        const QStringList none;
        // Row 1 is the second search, and the number after the title is its ID, so the window must
        // have been given the chosen search and not the first one.
        QTest::newRow("Search") << "searchButton" << 1 << "F" << QStringList{"Performing Searches: 2"} << "";
        QTest::newRow("Search, nothing chosen") << "searchButton" << -1 << "F" << none
                                                << "(165) Please select a search to perform, or select "
                                                   "Searches from the Manage menu to perform all "
                                                   "saved searches at once.";
        // A search is selected here, so the refusal comes from the running flag alone.
        QTest::newRow("Search while another runs") << "searchButton" << 0 << "T" << none
                                                   << "(225) Error - Corvane is currently performing a "
                                                      "search.  Please try again once the other search is "
                                                      "completed.";
        QTest::newRow("Modify") << "modifyButton" << 0 << "F" << QStringList{"Modify Search"} << "";
        QTest::newRow("Modify, nothing chosen") << "modifyButton" << -1 << "F" << none << "";
        QTest::newRow("View") << "viewSearchButton" << 0 << "F" << QStringList{"View Items"} << "";
        QTest::newRow("View, nothing chosen") << "viewSearchButton" << -1 << "F" << none << "";
        QTest::newRow("double-click") << "searchesBox" << 0 << "F" << QStringList{"View Items"} << "";
        QTest::newRow("Add") << "addSearchButton" << -1 << "F" << QStringList{"New Search"} << "";
        QTest::newRow("New Folder") << "newFolderButton1" << -1 << "F" << QStringList{"Add New Folder"} << "";
    }

    void searchesTab()
    {
        QFETCH(QString, button);
        QFETCH(int, row);
        QFETCH(QString, running);
        QFETCH(QStringList, opened);
        QFETCH(QString, message);
        // newFolderButton1 sits on tab 4, the other controls of this table on tab 3.
        window->TabPanel1->setValue(button == "newFolderButton1" ? 4 : 3);
        application.performSearchWindowOpen = running;
        if (row >= 0)
            QVERIFY(WindowDriver::clickRow(window->searchesBox, row));
        const QList<Window *> before = Window::openWindows();
        if (button == "searchesBox")
            QVERIFY(WindowDriver::doubleClickRow(window->searchesBox, row));
        else
            QVERIFY(WindowDriver::click(window->control(button)));
        QCOMPARE(newWindows(before), opened);
        QCOMPARE(messages.messages.join('|'), message);
        // A search that starts sets the flag to "T". One that is refused leaves it as it was, so a
        // failed attempt neither blocks later searches nor releases a running one.
        if (button == "searchButton")
            QCOMPARE(application.performSearchWindowOpen, QString(opened.isEmpty() ? running : "T"));
        QCOMPARE(tables(), QString("4 3 3 3 2 1 1 2 2 2 2"));
    }

    void renameFolder_data()
    {
        QTest::addColumn<bool>("emptyRecordFirst");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("message");
        QTest::newRow("new name") << false << 0 << "Presents" << QStringList{"Presents", "Later"} << "";
        // The empty record takes a row of its own in the folder list, so Gifts moves from row 0 to
        // row 1. The rename must reach the record of the chosen row and leave the one before it
        // unchanged.
        QTest::newRow("past an empty record")
            << true << 1 << "Presents" << QStringList{"", "Presents", "Later"} << "";
        // A name that exists is refused even when it is the folder's own, so pressing the button
        // without a change also gives the message.
        QTest::newRow("its own name") << false << 0 << "Gifts" << QStringList{"Gifts", "Later"}
                                      << "(167) Error - The selected folder name already exists!";
        QTest::newRow("another folder's name") << false << 1 << "Gifts" << QStringList{"Gifts", "Later"}
                                               << "(167) Error - The selected folder name already exists!";
        QTest::newRow("no folder chosen") << false << -1 << "Presents" << QStringList{"Gifts", "Later"} << "";
    }

    void renameFolder()
    {
        QFETCH(bool, emptyRecordFirst);
        QFETCH(int, row);
        QFETCH(QString, name);
        QFETCH(QStringList, names);
        QFETCH(QString, message);
        // The folders are entered again because the empty record has to come before the others.
        // The window is already open at this point, so its folder list must be filled anew before
        // a row is chosen.
        if (emptyRecordFirst) {
            db().SqlExecute("delete from folders");
            auctionFixture::addFolder(db(), "0", "");
            auctionFixture::addFolder(db(), "11", "Gifts");
            auctionFixture::addFolder(db(), "12", "Later");
            window->loadFolderChoices();
        }
        window->TabPanel1->setValue(4);
        if (row >= 0) {
            QVERIFY(WindowDriver::clickRow(window->foldersChoiceBox, row));
            QCOMPARE(window->folderNameField->Text(), window->foldersChoiceBox->Cell(row, 0));
        }
        // Choosing a row puts the folder's name into the field. Without emptying it, the typed
        // name would be mixed with the old one.
        window->folderNameField->setText(QString());
        WindowDriver::type(window->folderNameField, name);
        QVERIFY(WindowDriver::click(window->updateFolderButton));
        QStringList stored;
        const Ref<VCursor> rows = db().SqlSelect("select folderName from folders");
        // The cursor stands on its first record from the start, so the loop reads first and moves
        // on afterwards. A missing cursor or an empty result skips it and leaves the list empty.
        for (bool more = rows && rows->RecordCount() > 0; more; more = rows->NextRecord())
            stored << rows->Field("folderName")->GetString();
        QCOMPARE(stored, names);
        QCOMPARE(messages.messages.join('|'), message);
        // The view list must show the folder's current name too. The folders begin at row 7, and
        // with the empty record in front Gifts is at row 8.
        QCOMPARE(window->choicesBox->Cell(7 + (emptyRecordFirst ? 1 : 0), 0),
                 names[emptyRecordFirst ? 1 : 0]);
        // Entries refer to a folder by its ID, so a rename leaves both entries of Gifts in place.
        QCOMPARE(count("select * from folderContents where folderID = '11'"), 2);
    }

    // One menu command opens a different dialog for each tab: items on 0, snipes on 1, searches on
    // 3. Each has a No row, which must change nothing, and a Yes row.
    void clearDialogs_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("slotsLeft");
        QTest::addColumn<int>("auctionsShown");
        QTest::addColumn<int>("pendingShown");
        QTest::addColumn<int>("searchesShown");
        const QString untouched = "4 3 3 3 2 1 1 2 2 2 2";
        QTest::newRow("Clear Items: No")
            << 0 << false << "Clear Items"
            << "Do you want to clear all items?" << 249 << untouched << "watch lamp" << 3 << 2 << 2;
        // Here the empty record goes as well, so auctions falls from 4 to 0. Folder entries,
        // pending snipes, group members and the myEBay entry go with it, and both slots are
        // emptied; completed snipes, their log, the folders and the groups stay.
        QTest::newRow("Clear Items: Yes, folder entries and snipes go along")
            << 0 << true << "Clear Items"
            << "Do you want to clear all items?" << 249 << "0 0 3 3 0 0 0 2 2 2 2"
            << "- -" << 0 << 0 << 2;
        QTest::newRow("Clear All snipes: No")
            << 1 << false << "Clear All"
            << "Do you wnat to clear all snipe bids?" << 250 << untouched << "watch lamp" << 3 << 2 << 2;
        // Pending snipes and group members go and the slots are emptied, while the auctions and
        // their folder entries stay.
        QTest::newRow("Clear All snipes: Yes")
            << 1 << true << "Clear All"
            << "Do you wnat to clear all snipe bids?" << 250 << "4 3 3 3 0 0 1 2 2 2 2"
            << "- -" << 3 << 0 << 2;
        QTest::newRow("Clear All searches: No")
            << 3 << false << "Clear All"
            << "Do you want to clear all searches?" << 250 << untouched << "watch lamp" << 3 << 2 << 2;
        // The saved searches go together with the items found by them; snipes and slots are not
        // touched.
        QTest::newRow("Clear All searches: Yes")
            << 3 << true << "Clear All"
            << "Do you want to clear all searches?" << 250 << "4 3 3 3 2 1 1 0 0 2 2"
            << "watch lamp" << 3 << 2 << 0;
    }

    void clearDialogs()
    {
        QFETCH(int, tab);
        QFETCH(bool, yes);
        QFETCH(QString, title);
        QFETCH(QString, question);
        QFETCH(int, width);
        QFETCH(QString, left);
        QFETCH(QString, slotsLeft);
        QFETCH(int, auctionsShown);
        QFETCH(int, pendingShown);
        QFETCH(int, searchesShown);
        window->TabPanel1->setValue(tab);
        const QList<Window *> before = Window::openWindows();
        QVERIFY(WindowDriver::chooseMenu("ManageDeleteAll"));
        QList<Window *> opened;
        for (Window *open : Window::openWindows()) {
            if (!before.contains(open))
                opened << open;
        }
        QCOMPARE(opened.size(), 1);
        // The dialogs share this base, so one set of checks on title, question, size and buttons
        // serves all three.
        auto *dialog = dynamic_cast<clearConfirmWindow *>(opened[0]);
        QVERIFY(dialog);
        QCOMPARE(dialog->Title(), title);
        QCOMPARE(dialog->StaticText1->Text(), question);
        QCOMPARE(dialog->Width(), width);
        QCOMPARE(dialog->Height(), 90);
        QCOMPARE(dialog->PushButton1->Caption(), QString("No"));
        QCOMPARE(dialog->PushButton2->Caption(), QString("Yes"));
        QVERIFY(WindowDriver::click(yes ? dialog->PushButton2 : dialog->PushButton1));
        // Either button must close the dialog. This compares pointers without reading through the
        // old one, so it holds even if the window has been destroyed.
        QVERIFY(!Window::openWindows().contains(dialog));
        QCOMPARE(tables(), left);
        QCOMPARE(slotsHeld(), slotsLeft);
        QCOMPARE(window->auctionsBox->ListCount(), auctionsShown);
        QCOMPARE(window->pendingSnipesBox->ListCount(), pendingShown);
        QCOMPARE(window->searchesBox->ListCount(), searchesShown);
        QCOMPARE(window->bidGroupsBox->ListCount(), 2);
    }

    void clearAllKeepsAStartedSnipe()
    {
        // A started snipe has left its pending row: it runs on to its end.
        watchSnipe->myLoginSocket1 = makeRef<loginSocket1>();
        // The lamp has no login socket and so has not started: its slot must be emptied while the
        // watch keeps its own. The pending table must be empty for both.
        window->TabPanel1->setValue(1);
        QVERIFY(WindowDriver::chooseMenu("ManageDeleteAll"));
        QVERIFY(
            WindowDriver::click(WindowDriver::openWindowsOf<clearAllSnipesWindow>().value(0)->PushButton2));
        QCOMPARE(slotsHeld(), QString("watch -"));
        QCOMPARE(count("select * from pendingSnipes"), 0);
    }

    // The second item has no log steps, so its export must still write a file, equal to the golden
    // one for an empty log.
    void exportLog_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("golden");
        QTest::newRow("three steps") << watch << "exportedLog.txt";
        QTest::newRow("no steps") << "110000000009"
                                  << "exportedEmptyLog.txt";
    }

    void exportLog()
    {
        QFETCH(QString, item);
        QFETCH(QString, golden);
        // The file is compared whole with a stored one, so the clock is set to a fixed moment and
        // the version below to a fixed text.
        Clock::freezeAt(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
        db().SqlExecute("delete from snipeLogData");
        // The three steps of the watch cover a start and end in both stored forms, steps without
        // moments, and a description with characters that have a meaning in markup. The lamp's
        // step lies between them to show that the export keeps to one item.
        addLogRow(db(), watch, "Starting first login step.", "3792297600.0", "03792297570.0");
        addLogRow(db(), lamp, "another item", "", "");
        addLogRow(db(), watch, "a <b> & c", "", "");
        addLogRow(db(), watch, "Completed bidding process.", "3792297601.0", "");
        application.corvaneVersion = "4.2.1";
        // Puts a blank on each side of the stored number. The proposed file name must come out
        // without them: "auction110000000001log.txt" for the first row.
        db().SqlExecute("update completedSnipes set auctionID = ? where auctionID = ?",
                        {" " + item + " ", watch});
        window->loadCompletedSnipes();
        window->TabPanel1->setValue(1);
        QVERIFY(WindowDriver::clickRow(window->completedSnipesBox, 0));

        SaveDialogRecorder dialog;
        dialog.nextAnswer = FolderItem(dir.filePath("export.txt"));
        // Both rows write to the same path in a folder that lasts for the whole run. A file left
        // by the first would end the wait below at once and be read as the second's result.
        QFile::remove(dir.filePath("export.txt"));
        QVERIFY(WindowDriver::click(window->exportLogButton));
        QCOMPARE(dialog.proposedNames, QStringList{"auction" + item + "log.txt"});
        QCOMPARE(dialog.fileTypes, QStringList{".txt"});
        // The file is written off the event loop and takes its place whole.
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(dir.filePath("export.txt")); }));
        QFile written(dir.filePath("export.txt"));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QFile expected(QStringLiteral(CORVANE_MAINWIN_GOLDEN "/") + golden);
        QVERIFY(expected.open(QIODevice::ReadOnly));
        const QByteArray text = written.readAll();
        QCOMPARE(QString::fromUtf8(text), QString::fromUtf8(expected.readAll()));
        // The columns filled with SECRET texts by addLogRow() must not reach the exported file.
        QVERIFY(!text.contains("SECRET"));
        QVERIFY(messages.messages.isEmpty());
    }

    // The column asked is the number of times the save dialog must appear. With no snipe selected
    // it is 0 although an answer is ready; a cancelled dialog counts as 1 and must end without a
    // message.
    void exportLogFailures_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("asked");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing selected") << false << "export.txt" << 0 << "";
        QTest::newRow("dialog cancelled") << true << "" << 1 << "";
        // The folder "missing" is never created, so the write fails. The %1 stands for the chosen
        // path, which is known only at run time and is put in before the comparison.
        QTest::newRow("a folder that is not there")
            << true << "missing/export.txt" << 1
            << "Error - Unable to write the log file %1. Please choose another place.";
    }

    void exportLogFailures()
    {
        QFETCH(bool, selected);
        QFETCH(QString, answer);
        QFETCH(int, asked);
        QFETCH(QString, message);
        window->TabPanel1->setValue(1);
        if (selected)
            QVERIFY(WindowDriver::clickRow(window->completedSnipesBox, 0));
        SaveDialogRecorder dialog;
        const QString path = answer.isEmpty() ? QString() : dir.filePath(answer);
        // An empty FolderItem stands for a cancelled dialog.
        dialog.nextAnswer = path.isEmpty() ? FolderItem() : FolderItem(path);
        if (!path.isEmpty())
            QFile::remove(path);
        QVERIFY(WindowDriver::click(window->exportLogButton));
        QCOMPARE(dialog.proposedNames.size(), asked);
        QCOMPARE(messages.messages.join('|'), message.arg(path));
        if (!path.isEmpty())
            QVERIFY(!QFile::exists(path));
    }

    // Last: the program quits after the message.
    void exportLogWithoutCursor()
    {
        window->TabPanel1->setValue(1);
        QVERIFY(WindowDriver::clickRow(window->completedSnipesBox, 0));
        SaveDialogRecorder dialog;
        const QString path = dir.filePath("unasked.txt");
        dialog.nextAnswer = FolderItem(path);
        // Set after the row is chosen and right before the click, so the failure meets the
        // export's own select and not one made while preparing.
        db().failNextSelect();
        application.AutoQuit = false;
        QVERIFY(WindowDriver::click(window->exportLogButton));
        QCOMPARE(messages.messages, QStringList{"(223) Error: The database is missing or corrupted."});
        QVERIFY(!QFile::exists(path));
    }
};

// The window tests need a QApplication before any window exists. Passing the arguments on lets
// single test functions be named on the command line, and qExec() returns a value other than 0
// when a test fails, which becomes the program's exit code.
int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    test_mainwinCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_mainwinCommands.moc"
