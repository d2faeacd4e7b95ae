// The user acts on a snipe under way. Removing what it was armed from, by every command that can,
// at each stage of its road (its auction by Clear All, the Delete button or Manage > Delete Item,
// its completed row, its bid group, its auction taken out of its group, its pending snipe): the
// snipe goes at the click and sends nothing more, and its row says how far it got. Only a final
// bid whose last byte was already let go is never cut: the site gets it whole, its record stays
// with the site's answer, and the user is told. A new snipe or group entry for its auction is
// refused: the auction gets one final bid.
#include "snipeFixture.h"

#include "WindowDriver.h"
#include "core/app.h"
#include "core/editFieldClass.h"
#include "leadTimeMenus.h"
#include "listCells.h"
#include "platform/BevelButton.h"
#include "platform/Clock.h"
#include "platform/ListBox.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/TabPanel.h"
#include "programTest.h"
#include "refusedWrites.h"
#include "sniping/afterFinalBids.h"
#include "sniping/bidMarks.h"
#include "sniping/bidSocket.h"
#include "sniping/biddingClass.h"
#include "sniping/completedSnipeRow.h"
#include "sniping/deletePendingSnipeClass.h"
#include "sniping/interruptedSnipes.h"
#include "sniping/loginSocket1.h"
#include "sniping/snipeMoment.h"
#include "sniping/winnerTimer.h"
#include "store/auctionDatabase.h"
#include "ui/main/clearAllAuctionsConfirmWindow.h"
#include "ui/main/mainWindow.h"
#include "ui/organise/editBidGroupWindow.h"
#include "ui/organise/viewPendingSnipesWindow.h"
#include "ui/snipes/editSnipeWindow.h"
#include "ui/snipes/newBidWindow.h"

#include <QApplication>
#include <QtTest>

namespace
{

const QString item = QStringLiteral("170000000001");
// The group's next auction, and an untracked snipe whose bid is near.
const QString next = QStringLiteral("170000000002");
const QString other = QStringLiteral("170000000009");

using namespace finalBidLog;

// Where the snipe is on its road when the user removes it; armed, with another snipe's bid near.
enum class stage { armed, armedBidNear, signingIn, bidHeld, bidLetGo, bidOut };

} // namespace

Q_DECLARE_METATYPE(stage)

class test_runningSnipeCommands : public snipeTest
{
    Q_OBJECT

    // A group of its own in each row: a row that fails leaves nothing of its group (a winner check
    // under way, say) to the next.
    int groups = 0;
    QString group;

    app &program() { return *corvane->application; }
    mainWindow &main() { return *program().aliasMainWindow; }

    // A tracked auction ending `endsIn` seconds from now.
    void track(const QString &number, int endsIn)
    {
        program().auctionDB->SqlExecute(
            "insert into auctions (ID, title, endingTime) values (?, 'tracked', ?)",
            {number, snipeFixture::momentIn(endsIn)});
    }

    // The row's bid group, bidding `price` 10 s before each end.
    void addGroup(const QString &price)
    {
        program().auctionDB->SqlExecute(
            "insert into bidGroups (ID, description, price, difference, hasWinner) "
            "values (?, 'Lenses', ?, '10', '')",
            {group, price});
    }

    // A snipe of `auction` (ending 70 s from now) bidding 12.50 at `moment`: its own, or the row's
    // bid group's, with `next` (ending in 600 s) as the group's next auction.
    void arm(const QString &auction, bool ofGroup, const QString &moment)
    {
        app &a = program();
        track(auction, 70);
        track(next, 600);
        if (ofGroup) {
            addGroup("12.50");
            a.auctionDB->SqlExecute(
                "insert into BidGroupItems (bidGroupID, auctionID, auctionStatus, endingTime) values "
                "(?, ?, 'O', ?), (?, ?, 'O', ?)",
                {group, auction, snipeFixture::momentIn(70), group, next, snipeFixture::momentIn(600)});
            a.loadBidGroups();
        } else {
            corvane->addPendingSnipe(auction, moment);
            a.loadSnipeBids();
        }
    }

    static bool ofGroup(const QString &command) { return command.contains("group"); }

    // A started snipe of `other`, ready to bid and due in a second, with neither timer nor
    // request: a final bid is near for as long as it stands.
    Ref<biddingClass> bidNearElsewhere()
    {
        app &a = program();
        const auto slot = std::find(a.myBiddingClass.begin(), a.myBiddingClass.end(), nullptr);
        if (slot == a.myBiddingClass.end())
            return nullptr;
        const Ref<biddingClass> snipe = makeRef<biddingClass>();
        snipe->currentSnipeID = other;
        snipe->currentSnipeTime = snipeMoment::textAt(snipeMoment::nowMs() + 1000);
        snipe->fixOnBootClock(snipeMoment::nowMs(), Clock::bootMs());
        snipe->myLoginSocket1 = makeRef<loginSocket1>();
        snipe->action = bidStep::finalReply;
        *slot = snipe;
        return snipe;
    }

    // The row of `key` in `list` chosen, as the user clicks it.
    static bool choose(ListBox *list, const QString &key)
    {
        const int row = rowOf(list, key);
        return row >= 0 && WindowDriver::clickRow(list, row);
    }

    // Everything the command needs chosen beforehand, while no bid is near and the lists fill at
    // once; the click that removes, to run at the stage.
    std::function<bool()> prepare(const QString &command)
    {
        mainWindow &shown = main();
        if (command == "Clear All of the auctions") {
            const QPointer<clearAllAuctionsConfirmWindow> asked = newWindow<clearAllAuctionsConfirmWindow>();
            return [asked] { return asked && WindowDriver::click(asked->PushButton2); };
        }
        if (command.contains("list fill")) {
            shown.TabPanel1->setValue(0);
            return [&shown] {
                shown.showTable();
                return true;
            };
        }
        if (command.startsWith("its auction deleted by the Delete button") ||
            command.startsWith("its auction deleted by Manage > Delete Item")) {
            shown.TabPanel1->setValue(0);
            shown.showTable();
            if (!choose(shown.auctionsBox, item))
                return {};
            if (command.contains("not stored") && !refuseWrites(*program().auctionDB, "delete on auctions"))
                return {};
            if (command.contains("Delete button"))
                return [&shown] { return WindowDriver::click(shown.deleteButton); };
            return [&shown] {
                return WindowDriver::activate(&shown) && WindowDriver::chooseMenu("ManageDeleteItem");
            };
        }
        if (command == "its completed row deleted") {
            shown.TabPanel1->setValue(1);
            shown.loadCompletedSnipes();
            if (!choose(shown.completedSnipesBox, item))
                return {};
            return [&shown] { return WindowDriver::click(shown.deleteClosedSnipesButton); };
        }
        if (command == "its pending snipe deleted") {
            shown.TabPanel1->setValue(1);
            shown.loadSnipes();
            if (!choose(shown.pendingSnipesBox, item))
                return {};
            return [&shown] { return WindowDriver::click(shown.deleteSnipesButton); };
        }
        shown.TabPanel1->setValue(2);
        shown.showBidGroups();
        if (!choose(shown.bidGroupsBox, group))
            return {};
        if (command == "its bid group deleted")
            return [&shown] { return WindowDriver::click(shown.bidGroupsDeleteButton); };
        // Its auction taken out of its group, in the group's Pending Snipes window.
        if (!WindowDriver::click(shown.showBidGroupAuctionsButton))
            return {};
        const QPointer<viewPendingSnipesWindow> auctions =
            WindowDriver::openWindowsOf<viewPendingSnipesWindow>().value(0);
        if (!auctions || !choose(auctions->auctionsBox, item))
            return {};
        return [auctions] { return auctions && WindowDriver::click(auctions->deleteButton); };
    }

    // The window of `command` open on the auction or its group, its change typed: a bid of 17.50,
    // a quantity of 2 and a lead of 5 s where it has them. The click, to run while the snipe runs:
    // what the window said.
    std::function<QString()> prepareChange(const QString &command)
    {
        const auto retype = [](EditField *field, const QString &text) {
            field->setText(QString());
            WindowDriver::type(field, text);
        };
        if (command.startsWith("Edit Bid Group")) {
            const QPointer<editBidGroupWindow> window = newWindow<editBidGroupWindow>();
            if (!window)
                return {};
            window->loadID(group);
            window->showItem();
            if (command.endsWith("its bid"))
                retype(window->bidField, "17.50");
            else
                chooseLeadTime(window, 5);
            return [this, window] {
                return window && WindowDriver::click(window->saveButton)
                           ? corvane->messages().messages.join('\n')
                           : QString();
            };
        }
        if (command.startsWith("Edit Snipe")) {
            const QPointer<editSnipeWindow> window = newWindow<editSnipeWindow>();
            if (!window)
                return {};
            window->setParams(item, "12.50", "10");
            retype(window->bidField, "17.50");
            retype(window->quantityField, "2");
            chooseLeadTime(window, 5);
            return [window] {
                return window && WindowDriver::click(window->saveButton) ? window->messageField->Text()
                                                                         : QString();
            };
        }
        const QPointer<newBidWindow> window = newWindow<newBidWindow>();
        if (!window)
            return {};
        window->showItem(item);
        WindowDriver::type(window->bidField, "17.50");
        chooseLeadTime(window, 5);
        window->bidGroupsMenu->setListIndex(1);
        PushButton *button = command.contains("Add") ? window->addButton : window->snipeButton;
        return [window, button] {
            return window && WindowDriver::click(button) ? window->messageField->Text() : QString();
        };
    }

  private slots:
    void init()
    {
        group = QString::number(++groups);
        initOnStoppedClock();
        corvane->routeRoad(item, "1", "you're the high bidder");
        corvane->routeRoad(next, "1", "you're the high bidder");
    }

    void cleanup()
    {
        bidMarks::watch({});
        // Work a failed row put off while a bid was near runs now, not amid the next row's setup.
        if (QTest::currentTestFailed()) {
            corvane->reset();
            snipeFixture::runFor(2 * afterFinalBids::retryMs);
        }
        for (Window *open : Window::openWindows()) {
            if (open != program().aliasMainWindow)
                open->Close();
        }
        WindowDriver::deleteClosedWindows();
        allowWrites(*program().auctionDB);
        program().auctionDB->SqlExecute("delete from auctions");
    }

    void removedSnipeSendsNothingMore_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<stage>("when");
        const QString clearAll = "Clear All of the auctions";
        const QString byButton = "its auction deleted by the Delete button";
        const QString byMenu = "its auction deleted by Manage > Delete Item";
        const QString completedRow = "its completed row deleted";
        const QString groupDeleted = "its bid group deleted";
        const QString takenOut = "its auction taken out of its bid group";
        const QString notStored = ", not stored";
        const auto rows = [](const QStringList &commands, stage when, const char *stageName) {
            for (const QString &command : commands)
                QTest::addRow("%s %s", qPrintable(command), stageName) << command << when;
        };
        rows({"its pending snipe deleted", groupDeleted, takenOut, "its auction dropped by a list fill"},
             stage::armed, "before it starts");
        // The group's next snipe is made once no bid is near, its removed one let go at once.
        rows({takenOut}, stage::armedBidNear, "before it starts, another bid near");
        // Clear All with another bid near: the snipes go at once though its deletes wait.
        rows({clearAll, completedRow, takenOut}, stage::signingIn, "while it signs in");
        const QStringList all = {clearAll, byButton, byMenu, completedRow, groupDeleted, takenOut};
        rows(all, stage::bidHeld, "42 ms before its moment");
        rows({byButton + notStored, byMenu + notStored}, stage::bidHeld, "42 ms before its moment");
        rows(all, stage::bidLetGo, "once its last byte is let go");
        rows({completedRow, byButton, takenOut}, stage::bidOut, "once its bid is out");
    }

    void removedSnipeSendsNothingMore()
    {
        QFETCH(QString, command);
        QFETCH(stage, when);
        // A list fill drops an auction whose number is not one of an item.
        const QString auction = command.contains("list fill") ? QStringLiteral("1") : item;
        corvane->routeRoad(auction, "1", "you're the high bidder");
        const requestTimeouts timeouts(patient, patient);
        app &a = program();
        const QString moment = snipeFixture::momentIn(60);
        const qint64 bidMoment = snipeMoment::instantMs(moment);
        arm(auction, ofGroup(command), moment);
        if (when == stage::signingIn)
            corvane->setReply(snipeFixture::signInForm, auction,
                              FakeReply::page("<html>Welcome</html>").waitFor("signing in"));
        else if (when == stage::bidOut)
            corvane->setReply(snipeFixture::finalBid, auction,
                              FakeReply::page("you're the high bidder").waitFor("answer"));
        const Ref<biddingClass> snipe = liveSnipeOf(a, auction);
        QVERIFY(snipe);
        const bool beforeStart = when == stage::armed || when == stage::armedBidNear;
        if (!beforeStart) {
            snipeFixture::moveClockTo(bidMoment - snipeMoment::signInLeadMs);
            QVERIFY(FakeSite::waitUntil([&] {
                return when == stage::signingIn ? corvane->site.waitingAt("signing in") == 1
                                                : snipe->action == bidStep::finalReply;
            }));
        }
        const std::function<bool()> remove = prepare(command);
        QVERIFY(remove);

        Ref<biddingClass> near;
        bool releasedUnwritten = false;
        bool removed = false;
        // Whether the snipe is live right after the click: a bid that stays may end on the next
        // turn of the loop.
        bool liveAtClick = false;
        const auto click = [&] {
            removed = remove();
            liveAtClick = liveSnipeOf(a, auction) != nullptr;
            return removed;
        };
        switch (when) {
        case stage::armed:
        case stage::armedBidNear:
        case stage::signingIn:
            if (when != stage::armed) {
                near = bidNearElsewhere();
                QVERIFY(near);
            }
            QVERIFY(click());
            break;
        case stage::bidHeld:
            snipeFixture::moveClockTo(bidMoment - 42);
            QVERIFY(FakeSite::waitUntil(
                [&] { return snipe->secondSocket && snipe->secondSocket->HeldOnConnection(); }));
            QVERIFY(click());
            break;
        case stage::bidLetGo:
            // Right after the release, before the network thread can tell that it wrote the byte:
            // posted before the release, so it runs before anything the release leads to.
            bidMarks::watch([&](const QString &marked, char state) {
                if (marked != auction || state != 'R')
                    return;
                QMetaObject::invokeMethod(
                    qApp,
                    [&] {
                        releasedUnwritten = snipe->finalBidReleased && !snipe->finalBidSent;
                        click();
                    },
                    Qt::QueuedConnection);
            });
            snipeFixture::moveClockTo(bidMoment);
            QVERIFY(FakeSite::waitUntil([&] { return removed; }));
            QVERIFY(releasedUnwritten);
            break;
        case stage::bidOut:
            snipeFixture::moveClockTo(bidMoment);
            QVERIFY(FakeSite::waitUntil([&] { return snipe->finalBidSent; }));
            QVERIFY(click());
            break;
        }
        const bool bidStays = when == stage::bidLetGo || when == stage::bidOut;
        // At the click, whatever of the removal waits for a bid.
        QCOMPARE(liveAtClick, bidStays);
        if (near && ofGroup(command))
            QVERIFY(
                corvane->rows("select auctionID from pendingSnipes where auctionID = ?", {next}).isEmpty());
        if (near) {
            near->ended = true;
            releaseSlotOf(near);
        }

        corvane->site.openGate("signing in");
        corvane->site.openGate("answer");
        snipeFixture::moveClockTo(bidMoment + 1000);
        // The alert of a bid that stays waits until no bid is near: waited for, too.
        QVERIFY(FakeSite::waitUntil([&] {
            return !liveSnipeOf(a, auction) && corvane->result(auction) != "5" &&
                   (command != "Clear All of the auctions" ||
                    corvane->rows("select ID from auctions").isEmpty()) &&
                   (!bidStays || !corvane->messages().alerts.isEmpty());
        }));
        snipeFixture::runFor(300);

        const bool stored = !command.contains("not stored");
        const bool rowGone =
            command == "its completed row deleted" || (command.contains("Delete button") && stored);
        const QString code = bidStays ? "2" : beforeStart || rowGone ? "" : "9";
        QCOMPARE(corvane->result(auction), code);
        QCOMPARE(corvane->finalBids(auction).size(), bidStays ? 1 : 0);
        const QStringList steps = corvane->stepsOf(auction);
        const qsizetype timer = steps.indexOf(lastStepTimer);
        const QStringList lastSteps = bidStays ? QStringList{lastStepTimer, lastStep, completed}
                                      : when == stage::bidHeld && !code.isEmpty()
                                          ? QStringList{lastStepTimer, notSent}
                                          : QStringList();
        QCOMPARE(timer < 0 ? QStringList() : steps.mid(timer), lastSteps);
        if (code.isEmpty() && !beforeStart)
            QCOMPARE(steps, QStringList());
        // A bid that stays is said, once, with its item.
        QCOMPARE(corvane->messages().alerts.size(), bidStays ? 1 : 0);
        if (bidStays)
            QVERIFY2(corvane->messages().alerts.first().contains(auction),
                     qPrintable(corvane->messages().alerts.first()));
        // A delete the database refused is said, the snipe stopped all the same.
        QCOMPARE(corvane->messages().messages,
                 stored
                     ? QStringList()
                     : QStringList{
                           "Error - The auction could not be deleted; its snipe was stopped all the same."});
        // A group that lost its auction moves on to its next one; a deleted group bids no more. A
        // bid that stayed and won closes its group, though its auction was taken out of it.
        if (ofGroup(command) && !bidStays) {
            const QString moved = command.contains("taken out") ? next : QString();
            QVERIFY(FakeSite::waitUntil([&] {
                return corvane->rows("select auctionID from pendingSnipes").value(0).value(0) == moved;
            }));
        } else if (command.contains("taken out")) {
            // Its winner check, due 20 s after the end, now.
            QVERIFY(snipe->checkForWinnerTimer);
            snipe->checkForWinnerTimer->Event_Action();
            QVERIFY(FakeSite::waitUntil([&] {
                return corvane->rows("select hasWinner, winner from bidGroups") ==
                       QList<QStringList>{{"Y", auction}};
            }));
            QVERIFY(corvane->rows("select auctionID from pendingSnipes").isEmpty());
        }
    }
    // A snipe due at its moment for 12.50, its own or its bid group's (the group's next auction
    // behind it), and every command that can change what it bids, given while it runs: refused as
    // Edit Snipe refuses, nothing stored, one final bid of 12.50, and the group's next auction
    // gets 12.50 too.
    void changeOfARunningSnipeIsRefused_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<stage>("when");
        QTest::addColumn<int>("beforeMs");
        const auto rows = [](const QStringList &commands, stage when, int beforeMs, const char *at) {
            for (const QString &command : commands)
                QTest::addRow("%s %s", qPrintable(command), at) << command << when << beforeMs;
        };
        const QString bidLater = "New Snipe, Bid Later";
        const QString editSnipe = "Edit Snipe, Save";
        const QString groupBid = "Edit Bid Group, its bid";
        const QStringList all = {bidLater,  "New Snipe, Add to a bid group",
                                 editSnipe, "New Snipe on its group's auction, Bid Later",
                                 groupBid,  "Edit Bid Group, its lead"};
        rows(all, stage::signingIn, 5000, "while it signs in");
        rows(all, stage::bidHeld, 5000, "5 s before its moment");
        rows({bidLater, editSnipe, groupBid}, stage::bidHeld, 30, "30 ms before its moment");
    }

    void changeOfARunningSnipeIsRefused()
    {
        QFETCH(QString, command);
        QFETCH(stage, when);
        QFETCH(int, beforeMs);
        const requestTimeouts timeouts(patient, patient);
        app &a = program();
        const QString moment = snipeFixture::momentIn(60);
        const qint64 bidMoment = snipeMoment::instantMs(moment);
        const bool groupSnipe = command.contains("group's auction") || command.startsWith("Edit Bid Group");
        // Lost: the group moves on to its next auction.
        if (groupSnipe)
            corvane->setReply(snipeFixture::finalBid, item, FakeReply::page("You've just been outbid."));
        else
            addGroup("12.50");
        arm(item, groupSnipe, moment);
        const Ref<biddingClass> snipe = liveSnipeOf(a, item);
        QVERIFY(snipe);
        // The window as the user left it open before the snipe started.
        const std::function<QString()> change = prepareChange(command);
        QVERIFY(change);
        if (when == stage::signingIn)
            corvane->setReply(snipeFixture::signInForm, item,
                              FakeReply::page("<html>Welcome</html>").waitFor("signing in"));
        snipeFixture::moveClockTo(bidMoment - snipeMoment::signInLeadMs);
        QVERIFY(FakeSite::waitUntil([&] {
            return when == stage::signingIn ? corvane->site.waitingAt("signing in") == 1
                                            : snipe->action == bidStep::finalReply;
        }));
        snipeFixture::moveClockTo(bidMoment - beforeMs);

        QCOMPARE(change(), QString("Error: This snipe has already started and can no longer be changed."));
        QVERIFY(corvane->rows("select auctionID from pendingSnipes").isEmpty());
        const QList<QStringList> groupItems =
            groupSnipe ? QList<QStringList>{{item, "C"}, {next, "O"}} : QList<QStringList>{};
        QCOMPARE(corvane->rows("select auctionID, auctionStatus from BidGroupItems order by auctionID"),
                 groupItems);
        QCOMPARE(corvane->rows("select price, difference from bidGroups"),
                 (QList<QStringList>{{"12.50", "10"}}));

        corvane->site.openGate("signing in");
        QCOMPARE(corvane->runSnipe(item), QString(groupSnipe ? "1" : "2"));
        snipeFixture::moveClockTo(bidMoment + 6000);
        snipeFixture::runFor(500);
        const QList<FakeRequest> bids = corvane->finalBids(item);
        QCOMPARE(bids.size(), 1);
        QCOMPARE(bids.first().formValue("maxbid"), QString("12.50"));
        QCOMPARE(corvane->rows("select price, quantity, difference, result from completedSnipes"),
                 (QList<QStringList>{{"12.50", "1", "10", groupSnipe ? "1" : "2"}}));
        if (!groupSnipe)
            return;
        // Its winner check, due 20 s after the end, now: the group's next snipe bids as before.
        QVERIFY(snipe->checkForWinnerTimer);
        snipe->checkForWinnerTimer->Event_Action();
        QVERIFY(FakeSite::waitUntil(
            [&] { return !corvane->rows("select auctionID from pendingSnipes").isEmpty(); }));
        QCOMPARE(corvane->rows("select auctionID, price, difference from pendingSnipes"),
                 (QList<QStringList>{{next, "12.50", "10"}}));
    }

    // One auction, one snipe. The row's bid group (12.50, 10 s before each end) holds `item`, which
    // ends first, and `next`; New Snipe on `next` for 20.00, 5 s before its end, then the group's
    // Pending Snipes window takes `item` out, and the group moves on. However the second snipe of
    // `next` is asked for, or found in the database at a start, `next` gets one final bid, its
    // snipe a completed row, and the snipe that is not set is said, with a log row when it was
    // stored before.
    void oneSnipePerAuction_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("told");
        const QString inGroup = "Error: This auction is in bid group %1, which snipes it.";
        QTest::newRow("Bid Later on an auction of a bid group") << "Bid Later"
                                                                << "12.50" << inGroup;
        QTest::newRow("Bid Later on an auction of a bid group, then a new start") << "Bid Later, new start"
                                                                                  << "12.50" << inGroup;
        QTest::newRow("Add to a bid group an auction with a snipe of its own")
            << "Add, own snipe"
            << "20.00"
            << "(301) Error: Duplicate snipe bid found.";
        QTest::newRow("Add to a bid group an auction it holds")
            << "Add, its group"
            << "12.50"
            << "Error: This auction is in bid group %1 already.";
        // Scheduled for the other group: its pending snipe is the auction's snipe.
        QTest::newRow("Add to a bid group an auction of another bid group")
            << "Add, another group"
            << "12.50"
            << "(301) Error: Duplicate snipe bid found.";
        const QString notSet = "was not set, since the auction has its own snipe for 20.00";
        QTest::newRow("both written into the database") << "stored"
                                                        << "20.00" << notSet;
        QTest::newRow("both written into the database, then a new start") << "stored, new start"
                                                                          << "20.00" << notSet;
    }

    void oneSnipePerAuction()
    {
        QFETCH(QString, how);
        QFETCH(QString, amount);
        QFETCH(QString, told);
        const requestTimeouts timeouts(patient, patient);
        app &a = program();
        auctionDatabase &db = *a.auctionDB;
        track(item, 70);
        track(next, 130);
        addGroup("12.50");
        const auto entry = [&](const QString &ofGroup, const QString &auction, int endsIn) {
            db.SqlExecute("insert into BidGroupItems (bidGroupID, auctionID, auctionStatus, endingTime) "
                          "values (?, ?, 'O', ?)",
                          {ofGroup, auction, snipeFixture::momentIn(endsIn)});
        };
        const auto newStart = [&] {
            releaseAllAtQuit();
            a.closeDatabaseAtQuit();
            a.openFiles();
            resolveInterruptedSnipes();
            a.loadBidGroups();
        };
        QString said;
        if (how.startsWith("stored")) {
            entry(group, next, 130);
            corvane->addPendingSnipe(next, snipeFixture::momentIn(120), "12.50", group, "10");
            corvane->addPendingSnipe(next, snipeFixture::momentIn(125), "20.00", QString(), "5");
            // Without a start, as New Snipe or Edit Snipe on another auction schedules the snipes.
            if (how.contains("new start"))
                newStart();
            else
                a.loadSnipeBids();
            snipeFixture::runFor(100);
            said = corvane->messages().alerts.join('\n');
            // The group never comes back to it.
            QCOMPARE(corvane->rows("select auctionID, auctionStatus from BidGroupItems"),
                     (QList<QStringList>{{next, "C"}}));
            QVERIFY2(corvane->stepsOf(next).join('\n').contains(told),
                     qPrintable(corvane->stepsOf(next).join('\n')));
        } else {
            entry(group, item, 70);
            QString otherGroup = group;
            if (how.contains("own snipe")) {
                corvane->addPendingSnipe(next, snipeFixture::momentIn(125), "20.00", QString(), "5");
            } else if (how.contains("another group")) {
                otherGroup = QString::number(++groups);
                db.SqlExecute("insert into bidGroups (ID, description, price, difference, hasWinner) "
                              "values (?, 'Bodies', '12.50', '10', '')",
                              {otherGroup});
            }
            if (!how.contains("own snipe"))
                entry(otherGroup, next, 130);
            a.loadBidGroups();
            if (told.contains("%1"))
                told = told.arg(otherGroup);

            const QPointer<newBidWindow> window = newWindow<newBidWindow>();
            QVERIFY(window);
            window->showItem(next);
            WindowDriver::type(window->bidField, "20.00");
            chooseLeadTime(window, 5);
            for (int row = 0; row < window->bidGroupsMenu->ListCount(); ++row) {
                if (window->bidGroupsMenu->List(row).startsWith(group + " - "))
                    window->bidGroupsMenu->setListIndex(row);
            }
            QVERIFY(WindowDriver::click(how.startsWith("Add") ? window->addButton : window->snipeButton));
            said = window->messageField->Text() + corvane->messages().messages.join('\n');
            // Nothing stored.
            const QList<QStringList> entries = how.contains("own snipe")
                                                   ? QList<QStringList>{{group, item}}
                                                   : QList<QStringList>{{group, item}, {otherGroup, next}};
            QCOMPARE(corvane->rows(
                         "select bidGroupID, auctionID from BidGroupItems order by bidGroupID, auctionID"),
                     entries);
            QCOMPARE(corvane
                         ->rows("select auctionID from pendingSnipes where auctionID = ? and "
                                "cast(ifnull(bidGroupID, '') as integer) < 1",
                                {next})
                         .size(),
                     how.contains("own snipe") ? 1 : 0);

            // The group's Pending Snipes window takes `item` out: the group moves on.
            main().TabPanel1->setValue(2);
            main().showBidGroups();
            QVERIFY(choose(main().bidGroupsBox, group));
            QVERIFY(WindowDriver::click(main().showBidGroupAuctionsButton));
            const QPointer<viewPendingSnipesWindow> auctions =
                WindowDriver::openWindowsOf<viewPendingSnipesWindow>().value(0);
            QVERIFY(auctions && choose(auctions->auctionsBox, item));
            QVERIFY(WindowDriver::click(auctions->deleteButton));
            snipeFixture::runFor(100);
            if (how.contains("new start"))
                newStart();
        }
        QVERIFY2(said.contains(told), qPrintable(said));

        QCOMPARE(corvane->rows("select auctionID, price from pendingSnipes"),
                 (QList<QStringList>{{next, amount}}));
        QCOMPARE(corvane->runSnipe(next), QString("2"));
        // Past the auction's end: no second bid comes.
        snipeFixture::moveClockTo(Clock::nowMs() + 20000);
        snipeFixture::runFor(500);
        const QList<FakeRequest> bids = corvane->finalBids(next);
        QCOMPARE(bids.size(), 1);
        QCOMPARE(bids.first().formValue("maxbid"), amount);
        QCOMPARE(corvane->rows("select auctionID, price, result from completedSnipes"),
                 (QList<QStringList>{{next, amount, "2"}}));
        QVERIFY(corvane->rows("select auctionID from pendingSnipes").isEmpty());
    }

    // Two pending rows of one auction, its own and its group's, as an older database may hold: a
    // snipe's move out of pendingSnipes takes its own row only, the row it was armed from or, for
    // one made from its mark at a start, its auction's row of its bid moment.
    void moveTakesItsOwnRowOnly_data()
    {
        QTest::addColumn<bool>("fromMark");
        QTest::newRow("armed from its row") << false;
        QTest::newRow("made from its mark") << true;
    }

    void moveTakesItsOwnRowOnly()
    {
        QFETCH(bool, fromMark);
        const QString groupMoment = snipeFixture::momentIn(110);
        corvane->addPendingSnipe(next, snipeFixture::momentIn(120), "20.00", QString(), "10");
        corvane->addPendingSnipe(next, groupMoment, "12.50", group, "20");
        const Ref<biddingClass> snipe = makeRef<biddingClass>();
        snipe->currentSnipeID = next;
        snipe->currentSnipeGroup = group;
        snipe->currentSnipePrice = "12.50";
        snipe->currentSnipeTime = groupMoment;
        if (!fromMark)
            snipe->pendingRow = corvane->rows("select rowid from pendingSnipes where bidGroupID = ?", {group})
                                    .value(0)
                                    .value(0)
                                    .toLongLong();
        completedSnipeRow::moveFromPending(snipe, snipeFixture::momentIn(80), "5");
        QCOMPARE(corvane->rows("select price from pendingSnipes"), (QList<QStringList>{{"20.00"}}));
        QCOMPARE(corvane->rows("select auctionID, price, result from completedSnipes"),
                 (QList<QStringList>{{next, "12.50", "5"}}));
    }

    // A bid group's pending snipe deleted on the Snipes tab takes its auction out of the group, as
    // the group's own window does: its snipe goes at the click, its entry is closed, and the group
    // moves on to its next auction; the deleted one never bids, without a restart or after one.
    void groupsSnipeDeletedOnTheSnipesTab_data()
    {
        QTest::addColumn<bool>("restart");
        QTest::newRow("without a restart") << false;
        QTest::newRow("after a restart") << true;
    }

    void groupsSnipeDeletedOnTheSnipesTab()
    {
        QFETCH(bool, restart);
        const requestTimeouts timeouts(patient, patient);
        app &a = program();
        const QString moment = snipeFixture::momentIn(60);
        arm(item, true, moment);
        QVERIFY(liveSnipeOf(a, item));
        const std::function<bool()> remove = prepare("its pending snipe deleted");
        QVERIFY(remove && remove());
        QVERIFY(!liveSnipeOf(a, item));
        QCOMPARE(
            corvane->rows("select auctionStatus from BidGroupItems where bidGroupID = ? and auctionID = ?",
                          {group, item}),
            QList<QStringList>{{"C"}});
        if (restart) {
            releaseAllAtQuit();
            a.closeDatabaseAtQuit();
            a.openFiles();
            resolveInterruptedSnipes();
            a.loadBidGroups();
        }
        QVERIFY(FakeSite::waitUntil([&] { return liveSnipeOf(a, next) != nullptr; }));
        QCOMPARE(corvane->rows("select auctionID from pendingSnipes"), QList<QStringList>{{next}});
        snipeFixture::moveClockTo(snipeMoment::instantMs(moment) + 1000);
        snipeFixture::runFor(300);
        QCOMPARE(corvane->finalBids(item).size(), 0);
        QCOMPARE(corvane->result(item), QString());
    }
};

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    test_runningSnipeCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_runningSnipeCommands.moc"
