// The bid group and folder windows on a small database, driven from the main window and the
// menus: group numbers and lead times, refusals, edits that re-schedule the group, a group's
// auctions, folder numbers and names, and filing an auction.
#include "auctionFixture.h"
#include "organiseRun.h"
#include "refusedWrites.h"

#include "BrowserRecorder.h"
#include "TestClock.h"
#include "core/editFieldClass.h"
#include "leadTimeMenus.h"
#include "listCells.h"
#include "platform/BevelButton.h"
#include "platform/EditField.h"
#include "platform/ListBox.h"
#include "platform/Numbers.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/TabPanel.h"
#include "sniping/biddingClass.h"
#include "store/storedMoment.h"
#include "ui/organise/addFolderWindow.h"
#include "ui/organise/addItemToFolderWindow.h"
#include "ui/organise/editBidGroupWindow.h"
#include "ui/organise/newBidGroupWindow.h"
#include "ui/organise/viewPendingSnipesWindow.h"

namespace
{
// Item numbers are kept as text, as in the ID columns, so the tests can also store one with a
// blank inside it.
const QString camera = QStringLiteral("123456789012");
const QString lamp = QStringLiteral("200000000001");

} // namespace

// init() gives every test function a new run with two auctions and an open main window, and
// cleanup() takes it down, so nothing carries over between data rows. The helpers put rows in with
// SQL, then reach a window through the same button or menu a user would press. They return null
// when the window did not open, which is why callers check the pointer before using it.
class test_bidGroupsAndFolders : public QObject
{
    Q_OBJECT

    std::unique_ptr<organiseRun> run;
    // The window is destroyed with the run. A guarded pointer then turns null by itself instead of
    // pointing at freed memory until the next init().
    QPointer<mainWindow> main;

    void sql(const QString &statement, const QStringList &values = {})
    {
        // A negative result means that the statement failed; zero rows changed still passes.
        // QVERIFY returns from this helper only, so after a failure the test is marked as failed
        // but its remaining steps still run.
        QVERIFY(run->db().SqlExecute(statement, values) >= 0);
    }

    // Writes the row directly, past the checks of the form, so a test can store values the form
    // would never produce. The lead time is text holding seconds: "30" is half a minute.
    void addGroup(const QString &id, const QString &description, const QString &price, const QString &lead)
    {
        sql("insert into bidGroups (ID, description, price, difference) values (?, ?, ?, ?)",
            {id, description, price, lead});
    }

    // Goes through the menu command. value(0) gives a null pointer when no such window is open, so
    // a command that opened nothing looks the same to the caller as one that could not be chosen.
    newBidGroupWindow *newGroupWindow()
    {
        if (!WindowDriver::chooseMenu("ManageNewBidGroup"))
            return nullptr;
        return WindowDriver::openWindowsOf<newBidGroupWindow>().value(0);
    }

    // Opens a window on a bid group with the main window's button, the group's row selected.
    template <class W> W *onGroup(BevelButton *button, const QString &group)
    {
        // The list is filled again first, because the groups were inserted with SQL after the main
        // window had opened; otherwise the row looked up below might not be there yet.
        main->showBidGroups();
        main->TabPanel1->setValue(2);
        main->bidGroupsBox->setListIndex(rowOf(main->bidGroupsBox, group));
        // An unknown group leaves no row selected. Stopping here keeps the button from being
        // clicked without a selection, which would open nothing and hide the real cause.
        if (main->bidGroupsBox->ListIndex() < 0 || !WindowDriver::click(button))
            return nullptr;

        return WindowDriver::openWindowsOf<W>().value(0);
    }

    // Works on the base form window. lead must hold four entries in the order days, hours,
    // minutes, seconds, because the loop reads indexes 0 to 3 without checking the size.
    void fillForm(bidGroupFormWindow *w, const QString &description, const QString &bid,
                  const QList<int> &lead)
    {
        WindowDriver::type(w->descriptionField, description);
        WindowDriver::type(w->bidField, bid);
        // The menu index is the value itself, since each menu starts at 0: {1, 0, 0, 30} picks one
        // day and 30 seconds, stored as 86400 + 30 = 86430.
        for (int part = 0; part < 4; ++part)
            (QList<PopupMenu *>{w->daysMenu, w->hoursMenu, w->minutesMenu, w->secondsMenu})[part]
                ->setListIndex(lead[part]);
    }

    void addFolder(const QString &id, const QString &name)
    {
        sql("insert into folders (ID, folderName) values (?, ?)", {id, name});
    }

    // Null is also the result when the window opens and closes itself during the click, as it does
    // when there are no folders. filingRefusedOrFailing relies on that.
    addItemToFolderWindow *fileWindowFor(const QString &item)
    {
        // Fills the auction list again before the row is looked up, so that an item number changed
        // with SQL since the window opened can be found.
        main->showTable();
        main->TabPanel1->setValue(0);
        if (!WindowDriver::clickRow(main->auctionsBox, rowOf(main->auctionsBox, item)) ||
            !WindowDriver::click(main->addToFolderButton))
            return nullptr;
        return WindowDriver::openWindowsOf<addItemToFolderWindow>().value(0);
    }

  private slots:
    void init()
    {
        // Frozen before anything computes a moment. Tests call momentIn() again later and expect
        // the very same text that was stored here, which a running clock would break.
        TestClock::freeze();
        run = std::make_unique<organiseRun>();
        run->a().username = "me";
        // The ending moment and the date texts are independent: the two auctions end 24 hours
        // apart by moment but 25 by text. Scheduling is checked against the moment and the auction
        // list of a group against the text.
        QVERIFY(addAuction(run->db(), {.id = camera,
                                       .title = "Camera",
                                       .endingTime = TestClock::momentIn(2 * 86400),
                                       .endDate = "03/05/27 10:00:00",
                                       .displayEndDate = "03/05/27 10:00:00"}));
        QVERIFY(addAuction(run->db(), {.id = lamp,
                                       .title = "Lamp",
                                       .endingTime = TestClock::momentIn(3 * 86400),
                                       .endDate = "03/06/27 11:00:00",
                                       .displayEndDate = "03/06/27 11:00:00"}));
        // Opened after the auctions are stored, so they are already in the database when the main
        // window first reads it.
        main = run->openMain();
        QVERIFY(main);
        QVERIFY(WindowDriver::activate(main));
    }

    // Destroying the run quits the program object and deletes the closed windows. Qt Test calls
    // this after a failed test too, so a failure does not leave windows behind for the next one.
    void cleanup() { run.reset(); }

    void newGroupNumbers_data()
    {
        // The expected number is one above the highest in use, taken over three places: the
        // groups, the auctions still filed under a group, and the snipes in progress. With group 1
        // and a leftover entry for group 7 the result is 8.
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QString>("leftOver");
        QTest::addColumn<QString>("running");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first group") << QStringList{} << ""
                                     << ""
                                     << "1";
        // Numbers are stored as text, and as text "9" sorts after "10". A textual maximum would
        // give 10 again, which is taken; only a numeric comparison gives 11.
        QTest::newRow("10 is above 9") << QStringList{"9", "10"} << ""
                                       << ""
                                       << "11";
        // A deleted group that left neither auctions nor a snipe behind has no influence: with
        // groups 1 and 2 stored the next is 3, even if a group 3 once existed.
        QTest::newRow("the top number freed is given again") << QStringList{"1", "2"} << ""
                                                             << ""
                                                             << "3";
        QTest::newRow("never a number a deleted group's auctions still carry") << QStringList{"1"} << "7"
                                                                               << ""
                                                                               << "8";
        QTest::newRow("nor one a started snipe of a deleted group runs for") << QStringList{"1"} << ""
                                                                             << "5"
                                                                             << "6";
    }

    void newGroupNumbers()
    {
        QFETCH(QStringList, groups);
        QFETCH(QString, leftOver);
        QFETCH(QString, running);
        QFETCH(QString, expected);
        for (const QString &id : groups)
            addGroup(id, "g" + id, "1", "30");
        // An entry whose group number has no row in bidGroups is what a deleted group leaves
        // behind. Reusing the number would hand these auctions to the new group.
        if (!leftOver.isEmpty())
            sql("insert into BidGroupItems (bidGroupID, auctionID, auctionStatus, endingTime) values (?, ?, "
                "'O', ?)",
                {leftOver, lamp, TestClock::momentIn(3 * 86400)});
        // Only the group number of the snipe is set, since that is all this case needs; the slot
        // itself is arbitrary. The run empties all slots before it quits the program.
        if (!running.isEmpty()) {
            run->a().myBiddingClass[3] = makeRef<biddingClass>();
            run->a().myBiddingClass[3]->currentSnipeGroup = running;
        }
        newBidGroupWindow *w = newGroupWindow();
        QVERIFY(w);
        fillForm(w, "Lenses", "25.00", {0, 0, 0, 30});
        QVERIFY(WindowDriver::click(w->saveButton));
        QVERIFY(w->Closed());
        // The stored groups are called "g" plus their number, so this description picks out the
        // new row alone, and a second insert would show up as a second value.
        QCOMPARE(run->values("select ID as v from bidGroups where description = 'Lenses'"),
                 QStringList({expected}));
        // The main window lists the new group.
        QVERIFY(rowOf(main->bidGroupsBox, "Lenses", 1) >= 0);
        QVERIFY(run->messages().isEmpty());
    }

    // The lead time picked in the new window is stored in seconds and shown again by the edit window.
    void leadTimeBothWays_data()
    {
        // The stored value is days * 86400 + hours * 3600 + minutes * 60 + seconds. One of each
        // gives 86400 + 3600 + 60 + 1 = 90061, and the longest gives 1209600 + 82800 + 3540 + 59 =
        // 1295999.
        QTest::addColumn<QList<int>>("lead");
        QTest::addColumn<QString>("seconds");
        QTest::newRow("as the window opens") << QList<int>{0, 0, 0, 30} << "30";
        QTest::newRow("zero") << QList<int>{0, 0, 0, 0} << "0";
        QTest::newRow("3599") << QList<int>{0, 0, 59, 59} << "3599";
        QTest::newRow("half a day") << QList<int>{0, 12, 0, 0} << "43200";
        QTest::newRow("a day and 30 s") << QList<int>{1, 0, 0, 30} << "86430";
        QTest::newRow("one of each") << QList<int>{1, 1, 1, 1} << "90061";
        QTest::newRow("the longest") << QList<int>{14, 23, 59, 59} << "1295999";
    }

    void leadTimeBothWays()
    {
        QFETCH(QList<int>, lead);
        QFETCH(QString, seconds);
        newBidGroupWindow *w = newGroupWindow();
        QVERIFY(w);
        // Three blanks and "abc" are not empty, and emptiness is the only thing the form refuses,
        // so this group must be saved.
        fillForm(w, "   ", "abc", lead);
        // The query below joins the columns with ||, which yields NULL as soon as one part is
        // NULL. The expected text therefore also proves that winner and hasWinner are written as
        // empty strings.
        QVERIFY(WindowDriver::click(w->saveButton));
        // Blanks and a bid that is no number are stored as typed.
        QCOMPARE(
            run->values("select description || '|' || price || '|' || difference || '|' || winner || '|' || "
                        "hasWinner as v from bidGroups"),
            QStringList({"   |abc|" + seconds + "||"}));

        // The table was empty before, so the group just saved carries number 1.
        editBidGroupWindow *edit = onGroup<editBidGroupWindow>(main->bidGroupsEditButton, "1");
        QVERIFY(edit);
        QCOMPARE(edit->Title(), QString("Edit Bid Group"));
        QCOMPARE(leadTimeShown(edit), lead);
        QCOMPARE(edit->descriptionField->Text(), QString("   "));
        QCOMPARE(edit->bidField->Text(), QString("abc"));
        // Saved unchanged, the same values are written again.
        QVERIFY(WindowDriver::click(edit->saveButton));
        // A rounding or unit slip in either direction would show here, since the number has gone
        // from seconds to the four menus and back again.
        QCOMPARE(run->values("select difference as v from bidGroups"), QStringList({seconds}));
    }

    void storedLeadTimesOutsideTheForm_data()
    {
        // Values that cannot be shown are brought to the nearest end of the range: empty and
        // negative become zero, and 9999999 seconds, about 115 days, becomes 14 days 23:59:59.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("empty") << "" << QList<int>{0, 0, 0, 0};
        QTest::newRow("45 s") << "45" << QList<int>{0, 0, 0, 45};
        QTest::newRow("negative") << "-5" << QList<int>{0, 0, 0, 0};
        QTest::newRow("beyond 15 days") << "9999999" << QList<int>{14, 23, 59, 59};
    }

    void storedLeadTimesOutsideTheForm()
    {
        QFETCH(QString, stored);
        QFETCH(QList<int>, shown);
        // Stored with SQL because the menus offer neither a negative lead time nor one this long.
        addGroup("4", "Lenses", "25", stored);
        editBidGroupWindow *edit = onGroup<editBidGroupWindow>(main->bidGroupsEditButton, "4");
        QVERIFY(edit);
        QCOMPARE(leadTimeShown(edit), shown);
    }

    void newGroupRefusals_data()
    {
        // One empty field is enough for a refusal, so each row leaves out a different one and
        // fills in the other.
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("bid");
        QTest::newRow("no description") << ""
                                        << "25";
        QTest::newRow("no bid") << "Lenses"
                                << "";
    }

    void newGroupRefusals()
    {
        QFETCH(QString, description);
        QFETCH(QString, bid);
        newBidGroupWindow *w = newGroupWindow();
        QVERIFY(w);
        fillForm(w, description, bid, {0, 0, 1, 0});
        QVERIFY(WindowDriver::click(w->saveButton));
        QCOMPARE(
            run->messages(),
            QStringList({"(184) Error - You must provide a description and bid price for the bid group."}));
        // The refused form stays open with its text, so that only the empty field has to be filled
        // in.
        QVERIFY(!w->Closed());
        QCOMPARE(w->descriptionField->Text(), description);
        QCOMPARE(run->values("select ID as v from bidGroups"), QStringList());
    }

    void formWindowsCloseWithoutStoring()
    {
        addGroup("1", "Lenses", "25", "30");
        // Closed windows go away once events run: held weakly.
        QPointer<newBidGroupWindow> fresh = newGroupWindow();
        QVERIFY(fresh);
        fillForm(fresh, "Other", "5", {0, 0, 0, 5});
        QVERIFY(WindowDriver::click(fresh->closeWindow));
        QPointer<editBidGroupWindow> edit = onGroup<editBidGroupWindow>(main->bidGroupsEditButton, "1");
        QVERIFY(edit);
        WindowDriver::type(edit->bidField, "9");
        // The close command acts on the active window, so the edit window is brought to the front
        // first.
        QVERIFY(WindowDriver::activate(edit));
        QVERIFY(WindowDriver::chooseMenu("FileClose"));
        // Closed windows may already be deleted by now, depending on whether events have run, so a
        // null pointer counts as closed.
        QVERIFY(!fresh || fresh->Closed());
        QVERIFY(!edit || edit->Closed());
        // A single row with the old values shows both things at once: the new group was not
        // inserted and the typed bid did not reach the stored one.
        QCOMPARE(run->values("select ID || description || price as v from bidGroups"),
                 QStringList({"1Lenses25"}));
    }

    void editRefusalsAndAGroupDeletedMeanwhile()
    {
        addGroup("1", "Lenses", "25", "30");
        // No condition is needed, as this is the only group in the table.
        sql("update bidGroups set winner = ?, hasWinner = 'Y'", {camera});
        editBidGroupWindow *edit = onGroup<editBidGroupWindow>(main->bidGroupsEditButton, "1");
        QVERIFY(edit);
        // An empty bid: nothing written, nothing said, the window stays.
        edit->bidField->setText(QString());
        // Unlike the window for a new group, which reports an empty field with message 184, this
        // one refuses silently. The missing message is checked below so that the difference stays
        // deliberate.
        QVERIFY(WindowDriver::click(edit->saveButton));
        QVERIFY(!edit->Closed());
        QVERIFY(run->messages().isEmpty());
        // A group with a winner saves like any other and keeps its winner.
        WindowDriver::type(edit->bidField, "30");
        QVERIFY(WindowDriver::click(edit->saveButton));
        QCOMPARE(run->values("select price || '|' || winner || '|' || hasWinner as v from bidGroups"),
                 QStringList({"30|" + camera + "|Y"}));

        // Deleted from the main window while the window is open: Save writes nothing at all.
        edit = onGroup<editBidGroupWindow>(main->bidGroupsEditButton, "1");
        QVERIFY(edit);
        // Opening the window left the group's row selected in the main list, so the delete button
        // acts on the very group being edited.
        QVERIFY(WindowDriver::click(main->bidGroupsDeleteButton));
        WindowDriver::type(edit->bidField, "5");
        QVERIFY(WindowDriver::click(edit->saveButton));
        QVERIFY(edit->Closed());
        // The save must not bring the group back: an update that fell back to an insert would
        // leave a row here.
        QCOMPARE(run->values("select ID as v from bidGroups"), QStringList());
        QVERIFY(run->messages().isEmpty());
    }

    void editedGroupIsScheduledAgain()
    {
        app &a = run->a();
        const QString end = TestClock::momentIn(2 * 86400);
        // The auction and its entry in the group get the same ending moment, so whichever of the
        // two the scheduler reads, the expected time below holds.
        sql("update auctions set endingTime = ? where ID = ?", {end, camera});
        addGroup("1", "Lenses", "25", "30");
        sql("insert into BidGroupItems (bidGroupID, auctionID, auctionStatus, endingTime) values ('1', ?, "
            "'O', ?)",
            {camera, end});
        // Scheduling happens here, not at the insert: this call makes the pending snipe from the
        // group's open auction, with the bid and lead time of the group.
        a.loadBidGroups();
        QCOMPARE(run->values("select price || '|' || difference as v from pendingSnipes"),
                 QStringList({"25|30"}));

        editBidGroupWindow *edit = onGroup<editBidGroupWindow>(main->bidGroupsEditButton, "1");
        QVERIFY(edit);
        // Emptied first, so that the bid is exactly "40" whether typing inserts into the field or
        // replaces its text.
        edit->bidField->setText(QString());
        WindowDriver::type(edit->bidField, "40");
        // Two minutes and zero seconds make 120. The seconds have to be reset because the form
        // opened with the stored 30, which would otherwise give 150.
        edit->minutesMenu->setListIndex(2);
        edit->secondsMenu->setListIndex(0);
        QVERIFY(WindowDriver::click(edit->saveButton));

        // The pending snipe and its live snipe now carry the new bid and lead time.
        QCOMPARE(
            run->values("select price || '|' || difference || '|' || bidGroupID as v from pendingSnipes"),
            QStringList({"40|120|1"}));
        // The pending snipe holds the moment to bid, not the end of the auction: the end minus the
        // lead time, here 120 seconds earlier.
        QCOMPARE(run->values("select endingTime as v from pendingSnipes").value(0),
                 storedMoment::text(ToWhole(Val(end)) - 120));
        // Counted because the comparisons sit inside the callback: with no live snipe they would
        // not run at all and the test would pass without checking anything.
        int live = 0;
        a.forEachLiveSnipe([&](const Ref<biddingClass> &snipe) {
            ++live;
            QCOMPARE(snipe->currentSnipePrice, QString("40"));
            QCOMPARE(snipe->currentSnipeDifference, QString("120"));
        });
        QCOMPARE(live, 1);
        QCOMPARE(main->bidGroupsBox->Cell(rowOf(main->bidGroupsBox, "1"), 2), QString("40"));
    }

    void editWithoutACursorQuits()
    {
        addGroup("1", "Lenses", "25", "30");
        editBidGroupWindow *edit = onGroup<editBidGroupWindow>(main->bidGroupsEditButton, "1");
        QVERIFY(edit);
        // Armed only once the window is open, so the select that fails belongs to Save and not to
        // filling the form.
        run->db().failNextSelect();
        QVERIFY(WindowDriver::click(edit->saveButton));
        QCOMPARE(run->messages(), QStringList({"(122) Error: The database is missing or corrupted."}));
        QVERIFY(run->a().Quitting());
    }

    void groupButtonsNeedASelectedGroup()
    {
        addGroup("1", "Lenses", "25", "30");
        main->showBidGroups();
        main->TabPanel1->setValue(2);
        // Edit and the auction list need a selected group and open nothing without one. Add needs
        // none, so its window is the only one that appears.
        QVERIFY(WindowDriver::click(main->bidGroupsEditButton));
        QVERIFY(WindowDriver::click(main->showBidGroupAuctionsButton));
        QVERIFY(WindowDriver::click(main->bidGroupsAddButton));
        QVERIFY(WindowDriver::openWindowsOf<editBidGroupWindow>().isEmpty());
        QVERIFY(WindowDriver::openWindowsOf<viewPendingSnipesWindow>().isEmpty());
        QCOMPARE(WindowDriver::openWindowsOf<newBidGroupWindow>().size(), 1);
    }

    void groupAuctionsListedViewedAndTakenOut()
    {
        // Has to exist before the View button is clicked, as it collects the addresses the program
        // asks the browser to open.
        BrowserRecorder browser;
        app &a = run->a();
        addGroup("1", "Lenses", "25", "30");
        const auto item = [&](const QString &id, const QString &status, const QString &end) {
            sql("insert into BidGroupItems (bidGroupID, auctionID, auctionStatus, endingTime) values ('1', "
                "?, ?, ?)",
                {id, status, end});
        };
        // The entries cover one case each: open, closed, an item that is not among the auctions, a
        // second entry for the camera, and a number with a blank inside.
        item(camera, "O", TestClock::momentIn(2 * 86400));
        item(lamp, "C", TestClock::momentIn(3 * 86400));
        item("999", "X", "0");
        item(camera, "O", TestClock::momentIn(2 * 86400));
        item("12 34", "", "0");
        // The same lamp filed under another group. It must not show up in the list of group 1, and
        // it accounts for one of the rows counted at the end.
        sql("insert into BidGroupItems (bidGroupID, auctionID, auctionStatus) values ('2', ?, 'O')", {lamp});
        a.loadBidGroups();

        viewPendingSnipesWindow *w = onGroup<viewPendingSnipesWindow>(main->showBidGroupAuctionsButton, "1");
        QVERIFY(w);
        QCOMPARE(w->bidgroupID, QString("1"));
        QCOMPARE(w->Title(), QString("Pending Snipes"));
        const auto rows = [w] {
            QStringList all;
            for (int row = 0; row < w->auctionsBox->ListCount(); ++row)
                all << QStringList{w->auctionsBox->Cell(row, 0), w->auctionsBox->Cell(row, 1),
                                   w->auctionsBox->Cell(row, 2), w->auctionsBox->Cell(row, 3)}
                           .join('|');
            return all;
        };
        // The stored end date as read from the item page, whatever the display format.
        QCOMPARE(rows(), QStringList({camera + "|Camera|03/05/27 10:00:00|Open",
                                      lamp + "|Lamp|03/06/27 11:00:00|Closed", "999|||Open",
                                      camera + "|Camera|03/05/27 10:00:00|Open", "12 34|||Open"}));

        // View and Delete without a row do nothing.
        QVERIFY(WindowDriver::click(w->viewButton));
        QVERIFY(WindowDriver::click(w->deleteButton));
        QCOMPARE(rows().size(), 5);
        QVERIFY(browser.urls.isEmpty());

        QVERIFY(WindowDriver::clickRow(w->auctionsBox, 1));
        QVERIFY(WindowDriver::click(w->viewButton));
        QCOMPARE(browser.urls, QStringList({"http://www.ebay.com/itm/_/" + lamp}));

        // The group's pending snipe is on the camera; taking the camera out once leaves its second
        // entry, taking it out again moves the snipe to the next open auction.
        QCOMPARE(run->values("select auctionID as v from pendingSnipes"), QStringList({camera}));
        QVERIFY(WindowDriver::clickRow(w->auctionsBox, 0));
        QVERIFY(WindowDriver::click(w->deleteButton));
        // Deleting row 0 moved the others up by one, so the camera's second entry, once row 3, is
        // now row 2. A delete by item number alone would have removed both.
        QCOMPARE(rows().value(2), camera + "|Camera|03/05/27 10:00:00|Open");
        // The selection is dropped after a delete, so a second click on the button cannot take out
        // the row that moved up.
        QCOMPARE(w->auctionsBox->ListIndex(), -1);
        QCOMPARE(run->values("select auctionID as v from pendingSnipes"), QStringList({camera}));
        QVERIFY(WindowDriver::clickRow(w->auctionsBox, 2));
        QVERIFY(WindowDriver::click(w->deleteButton));
        QCOMPARE(rows(),
                 QStringList({lamp + "|Lamp|03/06/27 11:00:00|Closed", "999|||Open", "12 34|||Open"}));
        // None of the entries left in the group has status "O": the lamp is "C", 999 is "X" and
        // the last is empty. With no auction to move to, the pending snipe goes away.
        QCOMPARE(run->values("select auctionID as v from pendingSnipes"), QStringList());

        // An item number stored with blanks is matched without them: nothing goes.
        QVERIFY(WindowDriver::clickRow(w->auctionsBox, 2));
        QVERIFY(WindowDriver::click(w->deleteButton));
        QCOMPARE(rows().size(), 3);
        // Six entries were stored and two deleted: three remain in group 1 and one in group 2.
        QCOMPARE(run->values("select count(*) as v from BidGroupItems"), QStringList({"4"}));
        QVERIFY(run->messages().isEmpty());
    }

    void groupAuctionsWithoutACursorQuit()
    {
        addGroup("1", "Lenses", "25", "30");
        main->showBidGroups();
        main->bidGroupsBox->setListIndex(0);
        // Armed after the list is filled and its row selected, so that the failure is not used up
        // by loading the groups. It has to reach the window that lists the auctions.
        run->db().failNextSelect();
        main->TabPanel1->setValue(2);
        QVERIFY(WindowDriver::click(main->showBidGroupAuctionsButton));
        QCOMPARE(run->messages(), QStringList({"(211) Error: The database is missing or corrupted."}));
        QVERIFY(run->a().Quitting());
    }

    void newFolderNumbers_data()
    {
        // Folders get the lowest free number from 11 upwards, whereas bid groups go above the
        // highest: folders 11 and 13 give 12, not 14.
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("expected");
        QStringList upTo99, upTo100;
        // Splits 11 to 100 into 11 to 99 and the single 100, which are joined again below. The
        // step to three digits matters because as text "100" sorts before "11".
        for (int n = 11; n <= 100; ++n)
            (n <= 99 ? upTo99 : upTo100) << QString::number(n);
        upTo100 = upTo99 + upTo100;
        QTest::newRow("first folder") << QStringList{} << "11";
        QTest::newRow("after 11 to 13") << QStringList{"11", "12", "13"} << "14";
        QTest::newRow("a gap") << QStringList{"11", "13"} << "12";
        QTest::newRow("11 free") << QStringList{"12"} << "11";
        QTest::newRow("11 to 99") << upTo99 << "100";
        QTest::newRow("11 to 100, 99 before 100") << upTo100 << "101";
    }

    void newFolderNumbers()
    {
        QFETCH(QStringList, folders);
        QFETCH(QString, expected);
        // Stored from the highest down, so that table order is not number order.
        for (qsizetype i = folders.size() - 1; i >= 0; --i)
            addFolder(folders[i], "f" + folders[i]);
        main->TabPanel1->setValue(4);
        QVERIFY(WindowDriver::click(main->newFolderButton1));
        addFolderWindow *w = WindowDriver::openWindowsOf<addFolderWindow>().value(0);
        QVERIFY(w);
        WindowDriver::type(w->folderNameField, "Cameras");
        QVERIFY(WindowDriver::click(w->addButton));
        QVERIFY(w->Closed());
        QCOMPARE(run->values("select ID as v from folders where folderName = 'Cameras'"),
                 QStringList({expected}));
        // A new folder must appear in both lists of the main window, the one for managing folders
        // and the one for choosing which to show.
        QVERIFY(rowOf(main->foldersChoiceBox, "Cameras") >= 0);
        QVERIFY(rowOf(main->choicesBox, "Cameras") >= 0);
    }

    void folderNames_data()
    {
        // Names are compared exactly, with neither trimming nor case folding. An empty name is a
        // name like any other: accepted once, refused the second time.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("taken");
        QTest::newRow("the same name") << "Cameras" << true;
        QTest::newRow("a trailing blank makes another name") << "Cameras " << false;
        QTest::newRow("other letter case is another name") << "cameras" << false;
        QTest::newRow("an empty name, none yet") << "" << false;
    }

    void folderNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, taken);
        addFolder("11", "Cameras");
        // The window closes whether the name was added or refused, so the same steps serve both
        // outcomes. A failed check inside returns from the lambda only.
        const auto add = [&] {
            main->TabPanel1->setValue(0);
            QVERIFY(WindowDriver::click(main->newFolderButton));
            addFolderWindow *w = WindowDriver::openWindowsOf<addFolderWindow>().value(0);
            QVERIFY(w);
            WindowDriver::type(w->folderNameField, name);
            QVERIFY(WindowDriver::click(w->addButton));
            QVERIFY(w->Closed());
        };
        add();
        const QStringList refused = {"(186) Error - The selected folder name already exists!"};
        QCOMPARE(run->messages(), taken ? refused : QStringList());
        // One row either way: a refused name leaves just the folder stored at the start, an
        // accepted one has been added exactly once.
        QCOMPARE(run->values("select count(*) as v from folders where folderName = ?", {name}),
                 QStringList({"1"}));
        // The second time the name is always taken.
        run->messages().clear();
        add();
        QCOMPARE(run->messages(), refused);
        // The second attempt adds nothing, so the total stays at one if the name was taken from
        // the start and at two if the first attempt added it.
        QCOMPARE(run->values("select count(*) as v from folders"), QStringList({taken ? "1" : "2"}));
    }

    void newFolderClosedWithoutAdding()
    {
        QVERIFY(WindowDriver::click(main->newFolderButton));
        addFolderWindow *w = WindowDriver::openWindowsOf<addFolderWindow>().value(0);
        QVERIFY(w);
        WindowDriver::type(w->folderNameField, "Later");
        // Without this the close command could go to the main window behind instead of the new
        // one.
        QVERIFY(WindowDriver::activate(w));
        QVERIFY(WindowDriver::chooseMenu("FileClose"));
        QVERIFY(w->Closed());
        QCOMPARE(run->values("select count(*) as v from folders"), QStringList({"0"}));
    }

    void filingAnAuction()
    {
        // Folder 12 is stored before 11, so a list sorted by number or by name would put Cameras
        // first and fail the check on row 0.
        addFolder("12", "Later");
        addFolder("11", "Cameras");
        // Opened with a blank inside the item number: every blank goes.
        sql("update auctions set ID = '1234 56789012' where ID = ?", {camera});
        addItemToFolderWindow *w = fileWindowFor("1234 56789012");
        QVERIFY(w);
        // The window takes its item number once, when it opens, and keeps it without blanks; what
        // it files is this number, not the one in the auctions table.
        QCOMPARE(w->ID, camera);
        QCOMPARE(w->Title(), "Add item #" + camera + " to folder");
        // Folders in the table's order.
        QCOMPARE(w->choicesBox->Cell(0, 0), QString("Later"));
        QCOMPARE(w->choicesBox->Cell(1, 1), QString("11"));

        // A later selection in the main list does not change the item.
        main->auctionsBox->setListIndex(rowOf(main->auctionsBox, lamp));
        QVERIFY(WindowDriver::click(w->selectButton)); // no folder chosen
        QVERIFY(run->messages().isEmpty());
        QVERIFY(WindowDriver::clickRow(w->choicesBox, 1));
        QVERIFY(WindowDriver::click(w->selectButton));
        QCOMPARE(run->messages(), QStringList({"(189) The item has been added to the selected folder."}));
        QVERIFY(w->Closed());

        // Again for the same folder: refused, the window stays for another choice.
        run->messages().clear();
        // The stored number gets its plain form back. The folder entry was written without the
        // blank, so this second filing meets the same item.
        sql("update auctions set ID = ? where ID = '1234 56789012'", {camera});
        w = fileWindowFor(camera);
        QVERIFY(w);
        QVERIFY(WindowDriver::clickRow(w->choicesBox, 1));
        QVERIFY(WindowDriver::click(w->selectButton));
        QCOMPARE(run->messages(),
                 QStringList({"(188) Error - The  item has already been add to the selected folder."}));
        QVERIFY(!w->Closed());
        QVERIFY(WindowDriver::clickRow(w->choicesBox, 0));
        QVERIFY(WindowDriver::click(w->selectButton));
        QVERIFY(w->Closed());
        // Two rows, in the order they were filed: the refused second attempt for folder 11 left no
        // duplicate.
        QCOMPARE(run->values("select folderID || ':' || ID as v from folderContents"),
                 QStringList({"11:" + camera, "12:" + camera}));
    }

    void filingRefusedOrFailing()
    {
        // No folders: said, and the window closes at once.
        QCOMPARE(fileWindowFor(camera), nullptr);
        QCOMPARE(run->messages(), QStringList({"(190) Error - No folders are available for selection."}));
        QVERIFY(WindowDriver::openWindowsOf<addItemToFolderWindow>().isEmpty());

        // No auction selected in the main list: the button opens nothing; a window opened
        // without an item files nothing.
        addFolder("11", "Cameras");
        run->messages().clear();
        main->auctionsBox->setListIndex(-1);
        QVERIFY(WindowDriver::click(main->addToFolderButton));
        QVERIFY(WindowDriver::openWindowsOf<addItemToFolderWindow>().isEmpty());
        // Created directly, without the button, since the button refuses to open it when no
        // auction is selected. Its item number therefore stays empty.
        QPointer<addItemToFolderWindow> bare = newWindow<addItemToFolderWindow>();
        QVERIFY(bare && bare->ID.isEmpty());
        // With a folder chosen, the missing item is the only reason left for Select to do nothing.
        QVERIFY(WindowDriver::clickRow(bare->choicesBox, 0));
        QVERIFY(WindowDriver::click(bare->selectButton));
        QVERIFY(run->messages().isEmpty() && !bare->Closed());
        bare->Close();
    }

    // A write that fails is said with the window's own message and never shown as done: the
    // window stays with what was typed, the program goes on, and the group's snipe keeps its bid.
    void failedWritesAreSaid_data()
    {
        // The first column picks the branch in the test below, so its text has to match the
        // comparisons there; any other text ends in the rename case.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("refused"); // the statement a trigger refuses
        QTest::addColumn<QString>("message");
        const QString missing = "Error: The database is missing or corrupted.";
        QTest::newRow("new bid group") << "new group"
                                       << "insert on bidGroups"
                                       << "(183) " + missing;
        QTest::newRow("edit bid group") << "edit group"
                                        << "update on bidGroups"
                                        << "(122) " + missing;
        QTest::newRow("new folder") << "new folder"
                                    << "insert on folders" << missing;
        QTest::newRow("add to folder") << "add to folder"
                                       << "insert on folderContents"
                                       << "(187) " + missing;
        QTest::newRow("rename folder") << "rename folder"
                                       << "update on folders"
                                       << "Error - The folder could not be renamed; it keeps its name.";
    }

    void failedWritesAreSaid()
    {
        QFETCH(QString, window);
        QFETCH(QString, refused);
        QFETCH(QString, message);
        app &a = run->a();
        addGroup("1", "Lenses", "25", "30");
        sql("insert into BidGroupItems (bidGroupID, auctionID, auctionStatus, endingTime) values ('1', ?, "
            "'O', ?)",
            {camera, TestClock::momentIn(2 * 86400)});
        // Schedules the camera's snipe at a bid of 25, so that there is a live snipe whose bid a
        // failed save could wrongly change.
        a.loadBidGroups();
        addFolder("11", "Cameras");
        // The folder was inserted with SQL, so both lists must be loaded before its row can be
        // clicked or looked up.
        main->loadFolders();
        main->loadFolderChoices();
        // A snapshot of the groups, folders, filed items and pending snipes. Comparing it as a
        // whole also catches side effects in a table other than the one whose write was refused.
        const auto stored = [&] {
            return run->values("select group_concat(ID || '|' || description || '|' || price || '|' || "
                               "difference) as v from bidGroups") +
                   run->values("select group_concat(ID || '|' || folderName) as v from folders") +
                   run->values("select count(*) as v from folderContents") +
                   run->values("select price || '|' || difference as v from pendingSnipes");
        };
        const QStringList before = stored();
        // Installed after the setup and the snapshot, because the trigger would refuse the test's
        // own inserts as well.
        QVERIFY(refuseWrites(run->db(), refused));

        // Each window as the user fills it; what it holds after the failed write.
        QPointer<Window> open;
        // The branches all bring what the window still holds to the same text, "Wide 40", so that
        // one comparison after them covers the five cases.
        QString kept;
        if (window == "new group") {
            newBidGroupWindow *w = newGroupWindow();
            QVERIFY(w);
            fillForm(w, "Wide", "40", {0, 0, 2, 0});
            QVERIFY(WindowDriver::click(w->saveButton));
            open = w;
            kept = w->descriptionField->Text() + " " + w->bidField->Text();
        } else if (window == "edit group") {
            editBidGroupWindow *w = onGroup<editBidGroupWindow>(main->bidGroupsEditButton, "1");
            QVERIFY(w);
            // Set instead of typed, because these fields already hold the stored description and
            // bid.
            w->descriptionField->setText("Wide");
            w->bidField->setText("40");
            QVERIFY(WindowDriver::click(w->saveButton));
            open = w;
            kept = w->descriptionField->Text() + " " + w->bidField->Text();
        } else if (window == "new folder") {
            QVERIFY(WindowDriver::click(main->newFolderButton));
            addFolderWindow *w = WindowDriver::openWindowsOf<addFolderWindow>().value(0);
            QVERIFY(w);
            WindowDriver::type(w->folderNameField, "Wide 40");
            QVERIFY(WindowDriver::click(w->addButton));
            open = w;
            kept = w->folderNameField->Text();
        } else if (window == "add to folder") {
            addItemToFolderWindow *w = fileWindowFor(camera);
            QVERIFY(w);
            QVERIFY(WindowDriver::clickRow(w->choicesBox, 0));
            QVERIFY(WindowDriver::click(w->selectButton));
            open = w;
            // The folder chosen stays chosen.
            kept = w->choicesBox->ListIndex() == 0 ? "Wide 40" : QString();
        } else {
            // Renaming has no window of its own; it happens on the folder tab, so the window that
            // must stay open is the main one.
            main->TabPanel1->setValue(4);
            QVERIFY(WindowDriver::clickRow(main->foldersChoiceBox, rowOf(main->foldersChoiceBox, "Cameras")));
            main->folderNameField->setText("Wide 40");
            QVERIFY(WindowDriver::click(main->updateFolderButton));
            open = main.data();
            kept = main->folderNameField->Text();
        }

        QCOMPARE(run->messages(), QStringList({message}));
        // A refused write is not fatal, unlike a failed select in these windows, which ends the
        // program.
        QVERIFY(!a.Quitting());
        QVERIFY(open && !open->Closed());
        QCOMPARE(kept, QString("Wide 40"));
        QCOMPARE(stored(), before);
        int live = 0;
        a.forEachLiveSnipe([&](const Ref<biddingClass> &snipe) {
            ++live;
            QCOMPARE(snipe->currentSnipePrice, QString("25"));
        });
        // Still one snipe: the failed save neither dropped it nor started a second one next to it.
        QCOMPARE(live, 1);
        // Matters most for the rename: the list must keep showing the old name, which is still the
        // stored one.
        QVERIFY(rowOf(main->foldersChoiceBox, "Cameras") >= 0);
    }
};

// Supplies main() and runs the private slots. The include below is needed because the Q_OBJECT
// class is declared in a source file, so its generated code has to be compiled in here.
QTEST_MAIN(test_bidGroupsAndFolders)
#include "test_bidGroupsAndFolders.moc"
