// The main window's delete commands on one small database, with the rows each leaves in every
// table and the live snipes it releases; and what the list of completed snipes shows.
#include "MessageRecorder.h"
#include "TestClock.h"
#include "WindowDriver.h"
#include "auctionFixture.h"
#include "core/app.h"
#include "listCells.h"
#include "platform/BevelButton.h"
#include "platform/ListBox.h"
#include "platform/PushButton.h"
#include "platform/TabPanel.h"
#include "programTest.h"
#include "sniping/biddingClass.h"
#include "ui/main/mainWindow.h"

#include <QtTest>

namespace
{
// These are full item numbers for a reason: a list fill removes an auction whose ID is none, as
// the test with the ID "1" shows.
const QString camera = QStringLiteral("123456789012");
const QString lamp = QStringLiteral("200000000001");
const QString lens = QStringLiteral("300000000003");
const QString tripod = QStringLiteral("300000000004");

// Every row of every table a delete may touch, as "table: key fields", sorted.
const QList<std::pair<QString, QString>> tables = {
    {"auctions", "ID"},
    {"pendingSnipes", "auctionID, bidGroupID"},
    {"completedSnipes", "auctionID"},
    {"snipeLogData", "currentSnipeID, description"},
    {"bidGroups", "ID"},
    {"BidGroupItems", "bidGroupID, auctionID"},
    {"folders", "ID"},
    {"folderContents", "folderID, ID"},
    {"searches", "ID"},
    {"searchItems", "searchID, ID"},
};
} // namespace

// Works on one prepared database and compares whole snapshots: a test lists the rows that must
// vanish, and whatever else changes fails it too. init fills the tables, puts live snipes into
// their slots and then opens the window. The tests act through the window's lists, buttons and
// menu, and afterwards look at the tables, the slots, the messages and the lists. A new fixture
// row in one of the listed tables therefore becomes part of what the deletes must leave alone.
class test_snipeDeletes : public mainWindowTest
{
    Q_OBJECT

    QStringList snapshot()
    {
        QStringList rows;
        for (const auto &[table, fields] : tables) {
            // The fields text serves twice, as the select list here and split at ", " below, so a
            // new entry in tables must keep that separator. A pending snipe without a group gives
            // "pendingSnipes: 123456789012/", one of group 7 ends in "/7".
            const Ref<VCursor> cursor = db().SqlSelect("select " + fields + " from " + table);
            // The body reads the current record before NextRecord moves on, so an empty or failed
            // result has to be kept out at the start.
            for (bool more = cursor && cursor->RecordCount() > 0; more; more = cursor->NextRecord()) {
                QStringList values;
                for (const QString &field : fields.split(", "))
                    values << cursor->Field(field)->GetString();
                rows << table + ": " + values.join('/');
            }
        }
        // Sorting takes the row order out of the comparison. Equal rows stay in as often as they
        // occur, so losing one of two is noticed.
        rows.sort();
        return rows;
    }

    void addLog(const QString &item, const QString &description)
    {
        db().SqlExecute("insert into snipeLogData (currentSnipeID, description) values (?, ?)",
                        {item, description});
    }

    // The camera has an earlier, completed snipe and a pending one, each with its log; the lens
    // and the tripod are the two auctions of bid group 7; group 8 has an auction of its own.
    void fill()
    {
        auctionDatabase &d = db();
        // This record belongs to no item and has to survive all the deletes.
        auctionFixture::addAuction(d, {"0", "empty record", "", "0", "", "", "", "", ""});
        // The end is a day and half an hour ahead. The half hour keeps the remaining time at "1
        // Days 0 Hours " however long the test takes.
        for (const QString &item : {camera, lamp, lens, tripod})
            auctionFixture::addAuction(d, {item, "Item " + item, "Monday", TestClock::momentIn(86400 + 1800),
                                           "5.00", "", "5.50", "", ""});
        // Both camera snipes log under the same item number, so the order of the rows is what sets
        // their logs apart. The earlier snipe and its lines must be added before the pending one.
        auctionFixture::addCompletedSnipe(d, camera, "20.00");
        addLog(camera, "Time set for bidding at earlier");
        addLog(camera, "Bid set for earlier");
        addLog(camera, "Starting first login step.");
        addLog(camera, "Completed bidding process.");
        auctionFixture::addPendingSnipe(d, camera, "25.00");
        addLog(camera, "Time set for bidding at now");
        addLog(camera, "Bid set for now");
        // A log line of another item, which must stay when the camera's log goes.
        addLog(lamp, "Time set for bidding at now");
        // A snipe that passed before it could start: its log is scheduling lines only.
        auctionFixture::addCompletedSnipe(d, tripod, "9.00");
        addLog(tripod, "Time set for bidding at passed");
        addLog(tripod, "Bid set for passed");
        // The lamp is pending without a group, though group 8 lists its auction. The lens below is
        // pending as part of group 7.
        auctionFixture::addPendingSnipe(d, lamp, "7.00");
        auctionFixture::addPendingSnipe(d, lens, "30.00", "7");
        // Group 8 has its winner: the scheduling that runs after some deletes leaves it alone.
        d.SqlExecute("insert into bidGroups (ID, description, hasWinner) values ('7', 'Lenses', ''), "
                     "('8', 'Other', 'Y')");
        // Group 7 has one member still pending, the lens, and one with a completed snipe, the
        // tripod. Deleting the group must take the entries of both.
        d.SqlExecute("insert into BidGroupItems (bidGroupID, auctionID, auctionStatus, endingTime) values "
                     "('7', ?, 'O', ?), ('7', ?, 'O', ?), ('8', ?, 'O', ?)",
                     {lens, TestClock::momentIn(7200), tripod, TestClock::momentIn(9000), lamp,
                      TestClock::momentIn(7200)});
        auctionFixture::addFolder(d, "11", "Cameras");
        // Folder 12, like search 2 below, is never deleted and shows that a delete keeps to the
        // chosen key.
        auctionFixture::addFolder(d, "12", "Later");
        auctionFixture::addFolderEntry(d, "11", camera);
        auctionFixture::addFolderEntry(d, "12", lamp);
        d.SqlExecute("insert into searches (ID, keywords) values ('1', 'brass'), ('2', 'lens')");
        d.SqlExecute("insert into searchItems (searchID, ID) values ('1', ?), ('2', ?)", {camera, lens});
    }

    // Live snipes in slots 3 (camera), 4 (lamp) and 5 (lens, of group 7).
    void arm()
    {
        const QStringList items = {camera, lamp, lens};
        for (int n = 0; n < items.size(); ++n) {
            auto live = makeRef<biddingClass>();
            live->currentSnipeID = items[n];
            // A live snipe outside a group carries "0", while its pending row has an empty group.
            live->currentSnipeGroup = items[n] == lens ? "7" : "0";
            // The slot is 3 plus the place in items. The slot numbers in the released column of
            // deletes_data rest on this.
            application.myBiddingClass[3 + n] = live;
        }
    }

    QList<int> liveSlots() const
    {
        QList<int> found;
        // The slots are compared as a list, so they are expected in rising order.
        application.forEachLiveSnipe([&](int slot, const Ref<biddingClass> &) { found << slot; });
        return found;
    }

  private slots:
    void init()
    {
        QVERIFY(startFresh());
        application.siteID = "1";
        // Rows and live snipes are in place before the window opens, as the delete tests use its
        // lists without loading them again.
        fill();
        arm();
        QVERIFY(openMainWindow());
    }

    void deletes_data()
    {
        // An index into the table of lists in deletes(), and also the tab to show, except for 6.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("selected"); // the key of the row selected in the tab's list
        QTest::addColumn<QString>("how");      // "menu" (Manage > Delete Item) or "button"
        QTest::addColumn<QString>("failing");  // a table whose deletes fail, or none
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<QList<int>>("released");

        // Just the lines of the pending snipe. Those of the earlier one have the same key and the
        // same kind of text, and must stay.
        const QStringList pendingCamera = {"pendingSnipes: " + camera + "/",
                                           "snipeLogData: " + camera + "/Time set for bidding at now",
                                           "snipeLogData: " + camera + "/Bid set for now"};
        // The earlier snipe's log stays with its completed row.
        QTest::newRow("pending snipe, by the button") << 1 << camera << "button"
                                                      << "" << pendingCamera << QList<int>{3};
        QTest::newRow("pending snipe, by the menu") << 1 << camera << "menu"
                                                    << "" << pendingCamera << QList<int>{3};
        QTest::newRow("pending snipe, no selection") << 1 << ""
                                                     << "button"
                                                     << "" << QStringList() << QList<int>();
        // If the log cannot be deleted, the pending row and the live snipe stay as well: the
        // delete is done as a whole or not at all.
        QTest::newRow("pending snipe, its log cannot go") << 1 << camera << "button"
                                                          << "snipeLogData" << QStringList() << QList<int>();
        // The lens loses its pending row, but group 7 and its entry for the lens remain.
        QTest::newRow("pending snipe of a group: the group stays")
            << 1 << lens << "button"
            << "" << QStringList{"pendingSnipes: " + lens + "/7"} << QList<int>{5};

        // The auction takes its pending snipe along; its completed snipe, log and folder stay.
        QTest::newRow("auction") << 0 << camera << "menu"
                                 << "" << QStringList{"auctions: " + camera, "pendingSnipes: " + camera + "/"}
                                 << QList<int>{3};
        // The tripod has no pending or live snipe, so nothing is released. Its completed row and
        // the group itself stay.
        QTest::newRow("auction in a group: its open group entry goes")
            << 0 << tripod << "menu"
            << "" << QStringList{"auctions: " + tripod, "BidGroupItems: 7/" + tripod} << QList<int>();
        QTest::newRow("auction, no selection") << 0 << ""
                                               << "menu"
                                               << "" << QStringList() << QList<int>();
        // Its snipe goes at the click all the same, and the failed delete is said.
        QTest::newRow("auction, its delete refused") << 0 << camera << "menu"
                                                     << "pendingSnipes" << QStringList() << QList<int>{3};

        // The snipes and entries of the group go, but the auctions stay tracked, and so does the
        // tripod's completed snipe.
        const QStringList group7 = {"bidGroups: 7", "pendingSnipes: " + lens + "/7",
                                    "BidGroupItems: 7/" + lens, "BidGroupItems: 7/" + tripod};
        QTest::newRow("bid group, by the button") << 2 << "7"
                                                  << "button"
                                                  << "" << group7 << QList<int>{5};
        QTest::newRow("bid group, by the menu") << 2 << "7"
                                                << "menu"
                                                << "" << group7 << QList<int>{5};
        QTest::newRow("bid group, no selection") << 2 << ""
                                                 << "button"
                                                 << "" << QStringList() << QList<int>();
        // The refused entries keep the group, the lens's pending row and its live snipe in place.
        // The refused auction above differs, as its live snipe goes all the same.
        QTest::newRow("bid group, its items cannot go") << 2 << "7"
                                                        << "button"
                                                        << "BidGroupItems" << QStringList() << QList<int>();

        // The folder and its entry go; the camera's auction stays tracked.
        const QStringList folder11 = {"folders: 11", "folderContents: 11/" + camera};
        QTest::newRow("folder, by the button") << 4 << "11"
                                               << "button"
                                               << "" << folder11 << QList<int>();
        QTest::newRow("folder, by the menu") << 4 << "11"
                                             << "menu"
                                             << "" << folder11 << QList<int>();
        QTest::newRow("folder, no selection") << 4 << ""
                                              << "button"
                                              << "" << QStringList() << QList<int>();
        QTest::newRow("folder, its contents cannot go") << 4 << "11"
                                                        << "button"
                                                        << "folderContents" << QStringList() << QList<int>();

        const QStringList search1 = {"searches: 1", "searchItems: 1/" + camera};
        QTest::newRow("search, by the button") << 3 << "1"
                                               << "button"
                                               << "" << search1 << QList<int>();
        QTest::newRow("search, by the menu") << 3 << "1"
                                             << "menu"
                                             << "" << search1 << QList<int>();
        // Here the delete of the search row itself is refused, and the search's items must still
        // be there afterwards.
        QTest::newRow("search, its search cannot go") << 3 << "1"
                                                      << "button"
                                                      << "searches" << QStringList() << QList<int>();
        // Tab 6 stands for the list of completed snipes on the Snipes tab.
        QTest::newRow("completed snipe: the pending snipe keeps its log")
            << 6 << camera << "button"
            << ""
            << QStringList{"completedSnipes: " + camera,
                           "snipeLogData: " + camera + "/Time set for bidding at earlier",
                           "snipeLogData: " + camera + "/Bid set for earlier",
                           "snipeLogData: " + camera + "/Starting first login step.",
                           "snipeLogData: " + camera + "/Completed bidding process."}
            << QList<int>();
        // The tripod's log holds nothing but scheduling lines, the kind that is kept for the
        // camera because a snipe is pending there. With none pending, they go too.
        QTest::newRow("completed snipe alone: its whole log")
            << 6 << tripod << "button"
            << ""
            << QStringList{"completedSnipes: " + tripod,
                           "snipeLogData: " + tripod + "/Time set for bidding at passed",
                           "snipeLogData: " + tripod + "/Bid set for passed"}
            << QList<int>();
        // The completed row stays when its log cannot be deleted, so the two are never parted.
        QTest::newRow("completed snipe, its log cannot go")
            << 6 << camera << "button"
            << "snipeLogData" << QStringList() << QList<int>();
        // The menu command is chosen here with no list behind it, and must neither change a row
        // nor show a message.
        QTest::newRow("log tab: nothing") << 5 << ""
                                          << "menu"
                                          << "" << QStringList() << QList<int>();
    }

    void deletes()
    {
        QFETCH(int, tab);
        QFETCH(QString, selected);
        QFETCH(QString, how);
        QFETCH(QString, failing);
        QFETCH(QStringList, removed);
        QFETCH(QList<int>, released);

        // The trigger makes SQLite abort each delete that would remove a row of this table, which
        // brings about a failure in the middle of a command. The table name is joined into the
        // text because a name cannot be a bound value.
        if (!failing.isEmpty())
            QVERIFY(db().SqlExecute("create trigger refuse before delete on " + failing +
                                    " begin select raise(abort, 'refused'); end") >= 0);
        window->TabPanel1->setValue(tab == 6 ? 1 : tab);
        // keyColumn is the column whose text is compared with selected. A null list or button
        // means that the tab has none.
        struct tabList {
            ListBox *list;
            int keyColumn;
            Control *button;
        };
        // The position is the tab number from deletes_data, with the completed snipes as number 6.
        // The auctions have no button here, so their rows must use "menu".
        const QList<tabList> lists = {{window->auctionsBox, 0, nullptr},
                                      {window->pendingSnipesBox, 0, window->deleteSnipesButton},
                                      {window->bidGroupsBox, 0, window->bidGroupsDeleteButton},
                                      {window->searchesBox, 4, window->deleteSearchButton},
                                      {window->foldersChoiceBox, 1, window->deleteFolderButton},
                                      {nullptr, 0, nullptr},
                                      {window->completedSnipesBox, 0, window->deleteClosedSnipesButton}};
        const tabList &shown = lists[tab];
        // An empty key skips the click, so the command runs without a selection.
        if (!selected.isEmpty()) {
            int row = 0;
            while (row < shown.list->ListCount() &&
                   shown.list->Cell(row, shown.keyColumn).trimmed() != selected)
                ++row;
            // If the key is not listed, the loop ends at ListCount; the test stops here instead of
            // clicking past the last row.
            QVERIFY(row < shown.list->ListCount());
            QVERIFY(WindowDriver::clickRow(shown.list, row));
        }
        // Taken after the tab change and the click on the row, so the difference that follows
        // belongs to the delete command alone.
        const QStringList before = snapshot();
        if (how == "button")
            QVERIFY(WindowDriver::click(shown.button));
        else
            QVERIFY(WindowDriver::chooseMenu("ManageDeleteItem"));

        QStringList expected = before;
        // removeOne takes out a single copy and fails if there is none, so a mistyped row in the
        // table of cases is named at once.
        for (const QString &row : removed)
            QVERIFY2(expected.removeOne(row), qPrintable(row));
        QCOMPARE(snapshot(), expected);
        QList<int> live = {3, 4, 5};
        for (int slot : released)
            live.removeOne(slot);
        QCOMPARE(liveSlots(), live);
        // A refused auction delete is the one case here that shows a message. The other refused
        // deletes are expected to leave none.
        const bool auctionKept = tab == 0 && !failing.isEmpty();
        QCOMPARE(
            messages.messages,
            auctionKept
                ? QStringList{"Error - The auction could not be deleted; its snipe was stopped all the same."}
                : QStringList());

        // The lists show what is left.
        if (shown.list && !removed.isEmpty())
            QCOMPARE(rowOf(shown.list, selected), -1);
        // Counted from the tables, not from the list: deleting an auction or a group also takes
        // pending snipes away, and the list on the Snipes tab must follow.
        const int pendingRows = int(std::count_if(before.cbegin(), before.cend(), [&](const QString &row) {
            return row.startsWith("pendingSnipes: ") && !removed.contains(row);
        }));
        // Tried again for a while, as the list may be refreshed after the command has returned.
        QTRY_COMPARE(window->pendingSnipesBox->ListCount(), pendingRows);
        // No row may stay selected, or the next delete could hit a snipe that the user did not
        // choose.
        QCOMPARE(window->pendingSnipesBox->ListIndex(), -1);
    }

    // A list fill drops a record that is no item number, and its snipe with it: the pending row,
    // the open group entry and the live snipe go, whichever view's fill met the record.
    void listFillDropsAnAuctionWithItsSnipe_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<bool>("listed"); // the view meets the record
        QTest::newRow("Tracking") << 0 << true;
        QTest::newRow("Active Items") << 1 << true;
        QTest::newRow("Active snipes") << 2 << true;
        // The record stays in the tables because this view does not come across it; the rows are
        // not cleared by the click itself.
        QTest::newRow("Completed items: not met, nothing goes") << 4 << false;
    }

    void listFillDropsAnAuctionWithItsSnipe()
    {
        QFETCH(int, view);
        QFETCH(bool, listed);
        const QString one = QStringLiteral("1");
        // "1" is no item number. It gets all that hangs on an auction: a pending snipe, an open
        // entry in group 7 and a live snipe.
        auctionFixture::addAuction(
            db(), {one, "one", "Monday", TestClock::momentIn(86400 + 1800), "5.00", "", "5.50", "", ""});
        auctionFixture::addPendingSnipe(db(), one, "9.00");
        db().SqlExecute("insert into BidGroupItems (bidGroupID, auctionID, auctionStatus, endingTime) values "
                        "('7', ?, 'O', ?)",
                        {one, TestClock::momentIn(9500)});
        auto live = makeRef<biddingClass>();
        live->currentSnipeID = one;
        live->currentSnipeGroup = "0";
        // Slots 3 to 5 are taken by arm(), so this snipe gets 6.
        application.myBiddingClass[6] = live;
        // The window was opened before these rows were added, so the pending list has to be loaded
        // again.
        window->loadSnipes();
        // Without this check, the later test that the row is gone could pass although it was never
        // listed.
        QVERIFY(rowOf(window->pendingSnipesBox, one) >= 0);
        const QStringList before = snapshot();

        // Choosing a view fills the auctions list, and that fill is what drops the record.
        QVERIFY(WindowDriver::clickRow(window->choicesBox, view));

        QStringList expected = before;
        // Group 7 stays with its other two entries; just the entry of the dropped auction goes.
        if (listed) {
            for (const QString &row :
                 {"auctions: " + one, "pendingSnipes: " + one + "/", "BidGroupItems: 7/" + one})
                QVERIFY2(expected.removeOne(row), qPrintable(row));
        }
        QCOMPARE(snapshot(), expected);
        QCOMPARE(liveSlots(), listed ? QList<int>({3, 4, 5}) : QList<int>({3, 4, 5, 6}));
        // Compares two truth values: the snipe is still listed exactly when the view did not meet
        // the record.
        QCOMPARE(rowOf(window->pendingSnipesBox, one) >= 0, !listed);
        QCOMPARE(rowOf(window->auctionsBox, one), -1);
        QVERIFY(messages.messages.isEmpty());
    }

    void completedSnipesList_data()
    {
        QTest::addColumn<QString>("siteID");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("bid");
        QTest::addColumn<QStringList>("cells"); // Price, Minimum Bid, Your Bid

        // An auction without a currency of its own is shown with "US $" on this site.
        QTest::newRow("no currency") << "1"
                                     << ""
                                     << "25" << QStringList{"US $5.00", "US $5.50", "US $25.00"};
        // The currency text brings its own space at the end, as it is put directly before the
        // amount.
        QTest::newRow("own currency") << "1"
                                      << "EUR "
                                      << "7.5" << QStringList{"EUR 5.00", "EUR 5.50", "EUR 7.50"};
        // An amount below one has no zero before the point, and the decimals are filled up to two.
        QTest::newRow("below one") << "1"
                                   << ""
                                   << "0.5" << QStringList{"US $5.00", "US $5.50", "US $.50"};
        QTest::newRow("empty bid") << "1"
                                   << ""
                                   << "" << QStringList{"US $5.00", "US $5.50", "US $.00"};
        // Just the bid is formatted for the site: 12.5 becomes "12,50", while the stored price
        // texts 5.00 and 5.50 keep their point.
        QTest::newRow("German site") << "3"
                                     << "EUR "
                                     << "12.5" << QStringList{"EUR 5.00", "EUR 5.50", "EUR 12,50"};
        QTest::newRow("typed with a decimal comma")
            << "3"
            << "EUR "
            << "12,5" << QStringList{"EUR 5.00", "EUR 5.50", "EUR 12,50"};
        // On site 1 the comma separates thousands and is dropped, while on site 3 above it is the
        // decimal sign.
        QTest::newRow("thousands and decimals")
            << "1"
            << ""
            << "1,234.56" << QStringList{"US $5.00", "US $5.50", "US $1234.56"};
    }

    void completedSnipesList()
    {
        QFETCH(QString, siteID);
        QFETCH(QString, currency);
        QFETCH(QString, bid);
        QFETCH(QStringList, cells);

        application.siteID = siteID;
        db().SqlExecute("update auctions set myCurrency = ? where ID = ?", {currency, lamp});
        // Removes the completed snipes from fill(), so that the rows added below are rows 0 to 2
        // of the list.
        db().SqlExecute("delete from completedSnipes");
        auctionFixture::addCompletedSnipe(db(), lamp, bid);
        auctionFixture::addCompletedSnipe(db(), lamp, "1");
        // No auction has the number 999, which gives the row of an item that is no longer tracked.
        auctionFixture::addCompletedSnipe(db(), "999", "3");
        // Widths that differ from the expected ones, so the check below shows that loading the
        // list sets them.
        window->completedSnipesBox->setColumnWidths("50,50");
        window->loadCompletedSnipes();

        ListBox *list = window->completedSnipesBox;
        QCOMPARE(list->ColumnWidths(), QString("100,300,100,100,100,150,200,0,0"));
        QCOMPARE(list->Heading(4), QString("Your Bid"));
        QCOMPARE(list->ListCount(), 3);
        QCOMPARE((QStringList{list->Cell(0, 0), list->Cell(0, 1), list->Cell(0, 5), list->Cell(0, 6)}),
                 (QStringList{lamp, "Item " + lamp, "Monday", "1 Days 0 Hours "}));
        QCOMPARE((QStringList{list->Cell(0, 2), list->Cell(0, 3), list->Cell(0, 4)}), cells);
        // The same auction again, in table order; an auction no longer tracked shows empty.
        QCOMPARE(list->Cell(1, 0), lamp);
        // The price is the bare "US $", since there is no auction to take a currency or an amount
        // from, and the remaining time reads "Closed".
        QCOMPARE((QStringList{list->Cell(2, 0), list->Cell(2, 1), list->Cell(2, 2), list->Cell(2, 6)}),
                 (QStringList{"999", "", "US $", "Closed"}));
    }

    void completedSnipesWithoutADatabase()
    {
        // A second reference keeps the database alive while the application has none.
        const Ref<auctionDatabase> kept = application.auctionDB;
        application.auctionDB.reset();
        window->loadCompletedSnipes();
        // Put back before the comparisons: a failed one leaves the method at once, and the
        // application would stay without its database.
        application.auctionDB = kept;
        QCOMPARE(messages.messages, QStringList{"(175) Error - The database is missing or corrupted."});
        // fill() added two completed snipes, so an empty list shows that no earlier rows are left
        // standing beside the message.
        QCOMPARE(window->completedSnipesBox->ListCount(), 0);
        // The headings are set even though there is no data to load.
        QCOMPARE(window->completedSnipesBox->Heading(6), QString("Remaining Time"));
        QVERIFY(window->Opened() && !window->Closed());
    }
};

QTEST_MAIN(test_snipeDeletes)
#include "test_snipeDeletes.moc"
