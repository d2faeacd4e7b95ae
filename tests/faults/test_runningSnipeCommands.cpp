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
#include "platform/ListBox.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/TabPanel.h"
#include "programTest.h"
#include "sniping/afterFinalBids.h"
#include "sniping/bidMarks.h"
#include "sniping/bidSocket.h"
#include "sniping/biddingClass.h"
#include "sniping/deletePendingSnipeClass.h"
#include "sniping/loginSocket1.h"
#include "sniping/snipeMoment.h"
#include "sniping/winnerTimer.h"
#include "store/auctionDatabase.h"
#include "ui/main/clearAllAuctionsConfirmWindow.h"
#include "ui/main/mainWindow.h"
#include "ui/organise/viewPendingSnipesWindow.h"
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

// Where the snipe is on its road when the user removes it.
enum class stage { armed, signingIn, bidHeld, bidLetGo, bidOut };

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
        if (command == "its auction deleted by the Delete button" ||
            command == "its auction deleted by Manage > Delete Item") {
            shown.TabPanel1->setValue(0);
            shown.showTable();
            if (!choose(shown.auctionsBox, item))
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
        const auto rows = [](const QStringList &commands, stage when, const char *stageName) {
            for (const QString &command : commands)
                QTest::addRow("%s %s", qPrintable(command), stageName) << command << when;
        };
        rows({"its pending snipe deleted", groupDeleted, takenOut}, stage::armed, "before it starts");
        // Clear All with another bid near: the snipes go at once though its deletes wait.
        rows({clearAll, completedRow, takenOut}, stage::signingIn, "while it signs in");
        const QStringList all = {clearAll, byButton, byMenu, completedRow, groupDeleted, takenOut};
        rows(all, stage::bidHeld, "42 ms before its moment");
        rows(all, stage::bidLetGo, "once its last byte is let go");
        rows({completedRow, byButton, takenOut}, stage::bidOut, "once its bid is out");
    }

    void removedSnipeSendsNothingMore()
    {
        QFETCH(QString, command);
        QFETCH(stage, when);
        const requestTimeouts timeouts(patient, patient);
        app &a = program();
        auctionDatabase &db = *a.auctionDB;
        const QString moment = snipeFixture::momentIn(60);
        const qint64 bidMoment = snipeMoment::instantMs(moment);
        track(item, 70);
        track(next, 600);
        if (ofGroup(command)) {
            addGroup("12.50");
            db.SqlExecute(
                "insert into BidGroupItems (bidGroupID, auctionID, auctionStatus, endingTime) values "
                "(?, ?, 'O', ?), (?, ?, 'O', ?)",
                {group, item, snipeFixture::momentIn(70), group, next, snipeFixture::momentIn(600)});
            a.loadBidGroups();
        } else {
            corvane->addPendingSnipe(item, moment);
            a.loadSnipeBids();
        }
        if (when == stage::signingIn)
            corvane->setReply(snipeFixture::signInForm, item,
                              FakeReply::page("<html>Welcome</html>").waitFor("signing in"));
        else if (when == stage::bidOut)
            corvane->setReply(snipeFixture::finalBid, item,
                              FakeReply::page("you're the high bidder").waitFor("answer"));
        const Ref<biddingClass> snipe = liveSnipeOf(a, item);
        QVERIFY(snipe);
        if (when != stage::armed) {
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
        switch (when) {
        case stage::armed:
        case stage::signingIn:
            if (when == stage::signingIn) {
                near = bidNearElsewhere();
                QVERIFY(near);
            }
            QVERIFY(remove());
            removed = true;
            break;
        case stage::bidHeld:
            snipeFixture::moveClockTo(bidMoment - 42);
            QVERIFY(FakeSite::waitUntil(
                [&] { return snipe->secondSocket && snipe->secondSocket->HeldOnConnection(); }));
            QVERIFY(remove());
            removed = true;
            break;
        case stage::bidLetGo:
            // Right after the release, before the network thread can tell that it wrote the byte:
            // posted before the release, so it runs before anything the release leads to.
            bidMarks::watch([&](const QString &marked, char state) {
                if (marked != item || state != 'R')
                    return;
                QMetaObject::invokeMethod(
                    qApp,
                    [&] {
                        releasedUnwritten = snipe->finalBidReleased && !snipe->finalBidSent;
                        removed = remove();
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
            QVERIFY(remove());
            removed = true;
            break;
        }
        const bool bidStays = when == stage::bidLetGo || when == stage::bidOut;
        // At the click, whatever of the removal waits for a bid.
        QCOMPARE(liveSnipeOf(a, item) != nullptr, bidStays);
        if (near) {
            near->ended = true;
            releaseSlotOf(near);
        }

        corvane->site.openGate("signing in");
        corvane->site.openGate("answer");
        snipeFixture::moveClockTo(bidMoment + 1000);
        QVERIFY(FakeSite::waitUntil([&] {
            return !liveSnipeOf(a, item) && corvane->result(item) != "5" &&
                   (command != "Clear All of the auctions" ||
                    corvane->rows("select ID from auctions").isEmpty());
        }));
        snipeFixture::runFor(300);

        const bool rowGone = command == "its completed row deleted" || command.contains("Delete button");
        const QString code = bidStays ? "2" : when == stage::armed || rowGone ? "" : "9";
        QCOMPARE(corvane->result(item), code);
        QCOMPARE(corvane->finalBids(item).size(), bidStays ? 1 : 0);
        const QStringList steps = corvane->stepsOf(item);
        const qsizetype timer = steps.indexOf(lastStepTimer);
        const QStringList lastSteps = bidStays ? QStringList{lastStepTimer, lastStep, completed}
                                      : when == stage::bidHeld && !code.isEmpty()
                                          ? QStringList{lastStepTimer, notSent}
                                          : QStringList();
        QCOMPARE(timer < 0 ? QStringList() : steps.mid(timer), lastSteps);
        if (code.isEmpty() && when != stage::armed)
            QCOMPARE(steps, QStringList());
        // A bid that stays is said, once, with its item.
        QCOMPARE(corvane->messages().alerts.size(), bidStays ? 1 : 0);
        if (bidStays)
            QVERIFY2(corvane->messages().alerts.first().contains(item),
                     qPrintable(corvane->messages().alerts.first()));
        QVERIFY(corvane->messages().messages.isEmpty());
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
                       QList<QStringList>{{"Y", item}};
            }));
            QVERIFY(corvane->rows("select auctionID from pendingSnipes").isEmpty());
        }
    }
    // A snipe due at its moment for 12.50; New Snipe on its auction for 17.50, Bid Later or Add to a
    // bid group, while it runs: refused as an edit of it is, nothing stored, one final bid.
    void newSnipeForItsAuctionIsRefused_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("beforeMs");
        QTest::newRow("Bid Later 5 s before its moment") << "Bid Later" << 5000;
        QTest::newRow("Bid Later 30 ms before its moment") << "Bid Later" << 30;
        QTest::newRow("Add to a bid group 5 s before its moment") << "Add" << 5000;
    }

    void newSnipeForItsAuctionIsRefused()
    {
        QFETCH(QString, button);
        QFETCH(int, beforeMs);
        const requestTimeouts timeouts(patient, patient);
        const QString moment = snipeFixture::momentIn(60);
        const qint64 bidMoment = snipeMoment::instantMs(moment);
        track(item, 70);
        addGroup("17.50");
        const Ref<biddingClass> snipe = corvane->snipeUpToFinalTimer(item, moment);
        QVERIFY(snipe);
        const QPointer<newBidWindow> window = newWindow<newBidWindow>();
        QVERIFY(window);
        window->showItem(item);
        WindowDriver::type(window->bidField, "17.50");
        chooseLeadTime(window, 5);
        window->bidGroupsMenu->setListIndex(1);
        snipeFixture::moveClockTo(bidMoment - beforeMs);

        QVERIFY(WindowDriver::click(button == "Add" ? window->addButton : window->snipeButton));
        QCOMPARE(window->messageField->Text(),
                 QString("Error: This snipe has already started and can no longer be changed."));
        QVERIFY(corvane->rows("select auctionID from pendingSnipes").isEmpty());
        QVERIFY(corvane->rows("select auctionID from BidGroupItems").isEmpty());

        QCOMPARE(corvane->runSnipe(item), QString("2"));
        snipeFixture::moveClockTo(bidMoment + 6000);
        snipeFixture::runFor(500);
        const QList<FakeRequest> bids = corvane->finalBids(item);
        QCOMPARE(bids.size(), 1);
        QCOMPARE(bids.first().formValue("maxbid"), QString("12.50"));
        QCOMPARE(corvane->rows("select result from completedSnipes"), (QList<QStringList>{{"2"}}));
    }
};

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    test_runningSnipeCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_runningSnipeCommands.moc"
