// The New Items and View Items windows on a fixture of search results, driven with clicks: what
// they list, the marks, deletes and their confirmations, the browser and the tracker hand-off,
// and the shrink on a screen narrower than 1024 pixels (the offscreen screen is 800 wide).
#include "BrowserRecorder.h"
#include "MessageRecorder.h"
#include "WindowDriver.h"
#include "core/app.h"
#include "platform/ListBox.h"
#include "platform/PushButton.h"
#include "store/auctionDatabase.h"
#include "ui/downloads/addToTrackerWindow.h"
#include "ui/main/mainWindow.h"
#include "ui/searches/clearNewSearchWindow.h"
#include "ui/searches/clearViewSearchWindow.h"
#include "ui/searches/newSearchWindow.h"
#include "ui/searches/searchResultList.h"
#include "ui/searches/viewSearchWindow.h"
#include <QtTest>

// Drives the two result windows and compares what their lists show with what the searchItems table
// holds. One application, with its database and main window, serves all the tests, so init()
// refills the table and empties the recorders, and cleanup() closes the windows a test opened.
// Tests open New Items with the application's command and View Items through openView(), act
// through WindowDriver, then compare listed() and flags() with literal lists. Those lists follow
// the order of insertion, so the order of the addResult() calls matters.
class test_searchResults : public QObject
{
    Q_OBJECT

    app application;
    // Both recorders are null until initTestCase() makes them. Members are destroyed in reverse
    // order, so they go before the application does.
    std::unique_ptr<MessageRecorder> recorder;
    std::unique_ptr<BrowserRecorder> browser;

    // Dereferences the pointer unchecked, so it needs initTestCase() to have opened the files. If
    // the check there fails, Qt Test runs none of the tests.
    auctionDatabase &db() { return *application.auctionDB; }

    // The same ID may be added once per search, as 101 is. Prices and date are fixed texts whose
    // blanks count, because tests compare whole cells.
    void addResult(const QString &id, const QString &search, const QString &newflag, const QString &status = "0")
    {
        db().SqlExecute("insert into searchItems (ID, searchID, title, price, buyPrice, endDate, newflag, "
                        "auctionStatus) values (?, ?, ?, '$  5.00', '$ 9.00', '3d 04h', ?, ?)",
                        {id, search, "title " + id, newflag, status});
    }

    // Gives one "ID/searchID/newflag" text per row, such as "101/2/S". The condition is pasted
    // into the statement, so it must be complete SQL with its own quotes; the default matches
    // every row.
    QStringList flags(const QString &where = "1 = 1")
    {
        QStringList out;
        const Ref<VCursor> rows = db().SqlSelect("select ID, searchID, newflag from searchItems where " + where);
        // The count is tested first so that an empty result reads no field.
        for (bool row = rows->RecordCount() > 0; row; row = rows->NextRecord())
            out << rows->Field("ID")->GetString() + "/" + rows->Field("searchID")->GetString() + "/" +
                       rows->Field("newflag")->GetString();
        return out;
    }

    // Column 0 holds the item number, which is enough to tell which rows are listed and in what
    // order.
    static QStringList listed(const ListBox *list)
    {
        QStringList out;
        for (int row = 0; row < list->ListCount(); ++row)
            out << list->Cell(row, 0);
        return out;
    }

    // Stands in for a user's selection in the main window: the new window takes its search from
    // column 4 of the selected row. Old rows are deleted first so that the added one is row 0.
    QPointer<viewSearchWindow> openView(const QString &search)
    {
        mainWindow *main = application.aliasMainWindow;
        main->searchesBox->DeleteAllRows();
        main->searchesBox->AddRow("shoes");
        main->searchesBox->setCell(0, 4, search);
        main->searchesBox->setListIndex(0);
        return newWindow<viewSearchWindow>();
    }

  private slots:
    void initTestCase()
    {
        application.openFiles();
        QVERIFY(application.auctionDB);
        recorder = std::make_unique<MessageRecorder>();
        browser = std::make_unique<BrowserRecorder>();
        // The main window is made after the files are open and is kept for the whole run;
        // openView() fills its searches list.
        application.aliasMainWindow = newWindow<mainWindow>();
        QVERIFY(application.aliasMainWindow);
    }

    void init()
    {
        db().SqlExecute("delete from searchItems");
        // These values live in the shared application and would otherwise carry over from the test
        // before.
        application.siteID = "1";
        application.newSearchWindowOpen = "F";
        recorder->messages.clear();
        browser->urls.clear();
        // Search 1 has 101 and 102 unread, 103 read; search 2 has its own 101 (read) and 201.
        addResult("101", "2", "S");
        // Search 1's 101 goes in after search 2's, so the first 101 in the table is not the unread
        // one. The mark test relies on this.
        addResult("101", "1", "N");
        // The only row with status "1", which is what lets it survive Delete All in New Items.
        addResult("102", "1", "N", "1");
        addResult("103", "1", "S");
        addResult("201", "2", "N");
    }

    void cleanup()
    {
        for (Window *open : Window::openWindows()) {
            // The main window is spared because initTestCase() makes it only once.
            if (open != application.aliasMainWindow)
                open->Close();
        }
        // Closing a window does not delete it at once: deleteAllOfNewItems() still asks its
        // confirmation for Closed() after the click. The objects are released here.
        WindowDriver::deleteClosedWindows();
    }

    void closingDateCell_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // Eleven blanks and "05d" make 14 characters, while " 5d" below gives ten blanks and
        // "05d", 13 in all.
        QTest::newRow("two characters") << "5d" << QString(11, ' ') + "05d";
        QTest::newRow("three with a blank first") << " 5d" << QString(10, ' ') + "05d";
        QTest::newRow("twelve") << "123456789012" << " 123456789012";
        QTest::newRow("thirteen or more") << "12345678901234" << "12345678901234";
        QTest::newRow("empty") << "" << QString(13, ' ');
    }

    void closingDateCell()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(searchResultList::closingDate(stored), shown);
    }

    void newItemsListsAndMarks()
    {
        application._ManageNewSearches_Action();
        QPointer<newSearchWindow> window = application.aliasNewSearchWindow;
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->Title(), QString("New Items"));
        QCOMPARE(listed(window->ListBox1), (QStringList{"101", "102", "201"}));
        QCOMPARE(window->ListBox1->Heading(4), QString("Closing Date"));
        QCOMPARE(window->ListBox1->Cell(0, 3), QString("  $ 9.00"));
        // The six characters of "3d 04h" are padded with seven blanks to 13, and the cell puts two
        // more in front.
        QCOMPARE(window->ListBox1->Cell(0, 4), "  " + QString(7, ' ') + "3d 04h");
        QCOMPARE(window->ListBox1->Cell(1, 5), QString("1"));

        // A second command brings the same window forward.
        application._ManageNewSearches_Action();
        QCOMPARE(application.aliasNewSearchWindow, window);

        // Mark Read marks the first row of that item number in table order: search 2's.
        QVERIFY(WindowDriver::clickRow(window->ListBox1, 0));
        QVERIFY(WindowDriver::click(window->markButton));
        QCOMPARE(flags("ID = '101'"), (QStringList{"101/2/S", "101/1/N"}));
        QCOMPARE(listed(window->ListBox1), (QStringList{"101", "102", "201"}));

        QVERIFY(WindowDriver::click(window->markAllButton));
        // Mark All writes H to every row, including 101 of search 2 and 103, which were already
        // read.
        QCOMPARE(flags(), (QStringList{"101/2/H", "101/1/H", "102/1/H", "103/1/H", "201/2/H"}));
        QVERIFY(listed(window->ListBox1).isEmpty());
    }

    void newItemsBrowserAndTracker()
    {
        application._ManageNewSearches_Action();
        newSearchWindow *window = application.aliasNewSearchWindow;
        // With no row selected, the button must open nothing.
        QVERIFY(WindowDriver::click(window->openButton));
        QVERIFY(browser->urls.isEmpty());
        QVERIFY(WindowDriver::clickRow(window->ListBox1, 1));
        QVERIFY(WindowDriver::click(window->openButton));
        QVERIFY(WindowDriver::doubleClickRow(window->ListBox1, 1));
        QCOMPARE(browser->urls.size(), 2);
        QVERIFY(browser->urls[0].endsWith("102"));

        QVERIFY(WindowDriver::click(window->trackerButton));
        QVERIFY(WindowDriver::click(window->trackerButton));
        int trackers = 0;
        for (Window *open : Window::openWindows()) {
            if (auto *tracker = qobject_cast<addToTrackerWindow *>(open)) {
                QCOMPARE(tracker->ID, QString("102"));
                ++trackers;
            }
        }
        // Each click opens a window of its own, even for the same item.
        QCOMPARE(trackers, 2);
        // The result stays unread.
        QCOMPARE(flags("ID = '102'"), QStringList{"102/1/N"});
    }

    void deleteAllOfNewItems_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }

    void deleteAllOfNewItems()
    {
        QFETCH(bool, yes);
        application._ManageNewSearches_Action();
        newSearchWindow *window = application.aliasNewSearchWindow;
        QVERIFY(WindowDriver::activate(window));
        QVERIFY(WindowDriver::chooseMenu("ManageDeleteAll"));
        clearNewSearchWindow *confirm = nullptr;
        for (Window *open : Window::openWindows())
            confirm = confirm ? confirm : qobject_cast<clearNewSearchWindow *>(open);
        QVERIFY(confirm);
        QCOMPARE(confirm->Title(), QString("Clear All"));
        // PushButton2 confirms and PushButton1 declines; both close the dialog.
        QVERIFY(WindowDriver::click(yes ? confirm->PushButton2 : confirm->PushButton1));
        QVERIFY(confirm->Closed());
        // Only the results met by the current run ("1") stay.
        QCOMPARE(flags().size(), yes ? 1 : 5);
        QCOMPARE(listed(window->ListBox1), yes ? QStringList{"102"} : (QStringList{"101", "102", "201"}));
    }

    void newItemsShrinkOnANarrowScreen()
    {
        QCOMPARE(Window::screenWidth(), 800);
        application._ManageNewSearches_Action();
        newSearchWindow *window = application.aliasNewSearchWindow;
        QCOMPARE(window->Width(), 585);
        QCOMPARE(window->Height(), 324);
        QCOMPARE(window->markAllButton->Left(), 464);
        QCOMPARE(window->markAllButton->Top(), 281);
        QCOMPARE(window->markAllButton->Width(), 97);
        QCOMPARE(window->markAllButton->TextSize(), 10);
        QCOMPARE(window->ListBox1->Width(), 546);
        // The factor is 800 / 1024 = 0.78125, so a column of 100 becomes 78.125. Column widths
        // keep their fractions, while the window and its controls are in whole pixels.
        QCOMPARE(window->ListBox1->ColumnWidths(), QString("78.125,203.125,74.21875,66.40625,109.375"));
    }

    void viewItemsOfOneSearch()
    {
        QPointer<viewSearchWindow> window = openView("1");
        QVERIFY(window);
        QCOMPARE(window->searchID, QString("1"));
        QCOMPARE(window->Width(), 590);
        QCOMPARE(listed(window->ListBox1), (QStringList{"101", "102"}));

        QVERIFY(WindowDriver::click(window->showAllButton));
        QCOMPARE(listed(window->ListBox1), (QStringList{"101", "102", "103"}));
        QVERIFY(WindowDriver::click(window->showNewButton));
        QCOMPARE(listed(window->ListBox1), (QStringList{"101", "102"}));

        // Marks touch this search only; the list goes back to the unread view.
        QVERIFY(WindowDriver::click(window->markAllButton));
        // Marking here writes S, where Mark All in New Items writes H.
        QCOMPARE(flags(), (QStringList{"101/2/S", "101/1/S", "102/1/S", "103/1/S", "201/2/N"}));
        QVERIFY(listed(window->ListBox1).isEmpty());
        QVERIFY(WindowDriver::click(window->unmarkAllButton));
        QCOMPARE(flags(), (QStringList{"101/2/S", "101/1/N", "102/1/N", "103/1/N", "201/2/N"}));
        QCOMPARE(listed(window->ListBox1), (QStringList{"101", "102", "103"}));

        // Delete takes every row of the item number, whichever search it belongs to.
        QVERIFY(WindowDriver::clickRow(window->ListBox1, 0));
        QVERIFY(WindowDriver::click(window->deleteButton));
        QCOMPARE(flags("ID = '101'"), QStringList{});
        QCOMPARE(listed(window->ListBox1), (QStringList{"102", "103"}));
        // The deletion left no row selected, so a second click removes nothing: five rows less the
        // two 101s leaves three.
        QVERIFY(WindowDriver::click(window->deleteButton));
        QCOMPARE(flags().size(), 3);
    }

    void viewItemsBrowserTakesTheBlanksOut()
    {
        // The fixture has no rows for search 3, so this one is row 0.
        addResult("1 234", "3", "N");
        QPointer<viewSearchWindow> window = openView("3");
        QVERIFY(WindowDriver::clickRow(window->ListBox1, 0));
        QVERIFY(WindowDriver::click(window->openButton));
        QCOMPARE(browser->urls.size(), 1);
        QVERIFY(browser->urls[0].endsWith("1234"));
    }

    void deleteAllOfOneSearch()
    {
        QPointer<viewSearchWindow> window = openView("1");
        // The same menu item leads to a different confirmation for each window, so the window is
        // activated first.
        QVERIFY(WindowDriver::activate(window));
        QVERIFY(WindowDriver::chooseMenu("ManageDeleteAll"));
        clearViewSearchWindow *confirm = nullptr;
        for (Window *open : Window::openWindows())
            confirm = confirm ? confirm : qobject_cast<clearViewSearchWindow *>(open);
        QVERIFY(confirm);
        QCOMPARE(confirm->searchID, QString("1"));
        QVERIFY(WindowDriver::click(confirm->PushButton2));
        // Unlike Delete All in New Items, status "1" does not save 102, and unlike the Delete
        // button, search 2 keeps its 101.
        QCOMPARE(flags(), (QStringList{"101/2/S", "201/2/N"}));
        QVERIFY(listed(window->ListBox1).isEmpty());
    }
};

// Supplies main() and runs the private slots, with init() and cleanup() around each test.
QTEST_MAIN(test_searchResults)
#include "test_searchResults.moc"
