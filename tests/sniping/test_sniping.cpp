// A snipe's whole road against the fake site: sign-in, first bid step, final bid at its
// moment, the outcome, the log, failures at every step, releases and bid groups.
#include "snipeFixture.h"

#include "core/app.h"
#include "core/flushTimer.h"
#include "platform/Date.h"
#include "platform/FolderItem.h"
#include "platform/SpecialFolder.h"
#include "platform/networkDefaults.h"
#include "sniping/afterFinalBids.h"
#include "sniping/bidSocket.h"
#include "sniping/biddingClass.h"
#include "sniping/deletePendingSnipeClass.h"
#include "sniping/lastStepSnipingTimerClass.h"
#include "sniping/snipeMoment.h"
#include "sniping/winnerTimer.h"
#include "store/auctionDatabase.h"
#include "store/storedMoment.h"

#include <QApplication>
#include <QFile>
#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

namespace
{

const QString item = QStringLiteral("110000000001");
const QString second = QStringLiteral("110000000002");
const QString userAgent =
    QStringLiteral("Mozilla/5.0 (Macintosh; Intel Mac OS X 10.11 rv:46.0 Gecko/20100101 Firefox/46.0");

// The database file's bytes as they stand on the disk, not counting its write-ahead log.
QByteArray databaseFile()
{
    const FolderItem file =
        SpecialFolder::Documents().Child(QStringLiteral("Corvane")).Child(QStringLiteral("auctions.vdb"));
    QFile bytes(file.NativePath());
    return bytes.open(QIODevice::ReadOnly) ? bytes.readAll() : QByteArray();
}

// A snipe of `item` up to its final timer, its road answered well but its final bid never.

Ref<biddingClass> snipeWithSilentFinalBid(snipeFixture &corvane, const QString &moment)
{
    corvane.routeRoad(item, "1", "you're the high bidder");
    corvane.setReply(snipeFixture::finalBid, item, FakeReply::hang());
    return corvane.snipeUpToFinalTimer(item, moment);
}

// The requests of one item's road, in the order they came: those that name the item (in the
// address or the form) and the sign-in steps, which name no item at all.
QList<FakeRequest> requestsOf(const FakeSite &site, const QString &itemNumber)
{
    QList<FakeRequest> road;
    for (const FakeRequest &request : site.requests()) {
        QString named = QUrlQuery(QUrl(request.url)).queryItemValue(QStringLiteral("item"));
        if (named.isEmpty())
            named = request.formValue(QStringLiteral("item"));
        if (named.isEmpty() || named == itemNumber)
            road << request;
    }
    return road;
}

} // namespace

class test_sniping : public snipeTest
{
    Q_OBJECT

    void addGroup(QString &firstEnd, QString &laterEnd);

  private slots:
    void wholeRoad_data();
    void wholeRoad();
    void finalBidHeldBackUntilItsMoment();
    void finalBidLeavesBeforeItsRecords();
    void lateStartSendsTheWholeForm();
    void finalReplies_data();
    void finalReplies();
    void failingStep_data();
    void failingStep();
    void releasedBeforeStart();
    void releasedOnItsWay_data();
    void releasedOnItsWay();
    void quitStoresEveryOutcome();
    void failedStartMoveKeepsThePendingSnipe();
    void wokenAfterTheBidMoment();
    void twoSnipesOfOneItem_data();
    void twoSnipesOfOneItem();
    void bidGroup_data();
    void bidGroup();
    void bidGroupAfterFailedBid();
    void logWithMainWindowClosed_data();
    void logWithMainWindowClosed();
};

void test_sniping::wholeRoad_data()
{
    QTest::addColumn<QString>("siteID");
    QTest::addColumn<QStringList>("addresses");
    QTest::newRow("United States")
        << "1"
        << QStringList{"https://www.ebay.com/ws/eBayISAPI.dll?SignIn&ru=https%3A%2F%2Fwww.ebay.com%2F",
                       "https://signin.ebay.com/ws/eBayISAPI.dll?co_partnerId=2&amp;siteid=0&amp;UsingSSL=1",
                       "https://offer.ebay.com/ws/eBayISAPI.dll?MakeBid&fromPage=2047675&item=" + item +
                           "&fb=2",
                       "https://offer.ebay.com/ws/eBayISAPI.dll"};
    QTest::newRow("Germany")
        << "3"
        << QStringList{"https://signin.ebay.de/ws/eBayISAPI.dll?SignIn",
                       "https://signin.ebay.com/ws/eBayISAPI.dll?co_partnerId=2&amp;siteid=0&amp;UsingSSL=1",
                       "https://offer.ebay.com/ws/eBayISAPI.dll?MakeBid&fromPage=2047675&item=" + item +
                           "&fb=2",
                       "https://offer.ebay.de/ws/eBayISAPI.dll"};
}

void test_sniping::wholeRoad()
{
    QFETCH(QString, siteID);
    QFETCH(QStringList, addresses);
    corvane->routeRoad(item, siteID, "<p>you're the high bidder</p>");
    const QString moment = snipeFixture::momentIn(60);
    corvane->addPendingSnipe(item, moment, "12.50", QString(), "10", "3");
    getApp().loadSnipeBids();
    QCOMPARE(corvane->liveSnipes(), 1);

    QCOMPARE(corvane->runSnipe(item), QString("2"));
    // Never early, and in time: at or after the bid moment, before the auction's end.
    QCOMPARE(corvane->finalBidTiming(item), QString());
    const QList<FakeRequest> sent = requestsOf(corvane->site, item);
    QCOMPARE(sent.size(), 4);
    QStringList methods, urls;
    for (const FakeRequest &request : sent) {
        methods << request.method;
        urls << request.url;
        QCOMPARE(request.headerCount("User-Agent"), 1);
        QCOMPARE(QString(request.header("User-Agent")), userAgent);
    }
    QCOMPARE(methods, (QStringList{"GET", "POST", "POST", "POST"}));
    QCOMPARE(urls, addresses);

    // The cookie string of each step: the chain's cid cookie first, then what the last reply set.
    QVERIFY(sent[0].header("cookie").isNull());
    QCOMPARE(QString(sent[1].header("cookie")), QString("; cid=C1; s=S1;;"));
    QCOMPARE(QString(sent[2].header("cookie")), QString("cid=C1; nonsession=N1;;"));
    QCOMPARE(QString(sent[3].header("cookie")), QString("cid=C1; ebay=E1;;"));
    QCOMPARE(sent[2].form, (QList<std::pair<QString, QString>>{{"maxbid", "12.50"}}));

    // The final form: twelve fields, the values of the confirmation page, always quantity 1.
    const QList<std::pair<QString, QString>> finalForm{{"MfcISAPICommand", "MakeBid"},
                                                       {"item", item},
                                                       {"maxbid", "12.50"},
                                                       {"quant", "1"},
                                                       {"mode", "1"},
                                                       {"co_partnerid", "2"},
                                                       {"fb", "2"},
                                                       {"uiid", "UI-7"},
                                                       {"srt", "SR-7"},
                                                       {"stok", "ST-7"},
                                                       {"user", "sniper1"},
                                                       {"key", "K-7"}};
    QCOMPARE(sent[3].form, finalForm);

    const auto completed = corvane->rows("select auctionID, bidGroupID, endingTime, username, quantity, "
                                         "price, difference, result from completedSnipes");
    QCOMPARE(completed.size(), 1);
    QCOMPARE(completed[0], (QStringList{item, "0", moment, "sniper1", "3", "12.50", "10", "2"}));
    QVERIFY(corvane->rows("select auctionID from pendingSnipes").isEmpty());

    const QStringList road{"Starting first login step.",   "Starting second login step.",
                           "Starting first bidding step.", "Setting last step timer.",
                           "Starting last bidding step.",  "Completed bidding process."};
    QCOMPARE(corvane->loggedSteps().mid(2), road);
    QCOMPARE(corvane->listedSteps().mid(1), road);
    // Nothing secret reaches the log table.
    for (const QStringList &row : corvane->rows("select cookies, keyString, uiid, action from snipeLogData"))
        QCOMPARE(row, (QStringList{"", "", "", ""}));
}

void test_sniping::finalBidHeldBackUntilItsMoment()
{
    // Seconds ahead the final bid is on its way but for its last byte: the site has no whole
    // request before the moment. The clock stands there while the site is watched.
    snipeFixture::stopClockAt(snipeMoment::nowMs());
    corvane->routeRoad(item, "1", "you're the high bidder");
    const QString moment = snipeFixture::momentIn(60);
    const Ref<biddingClass> snipe = corvane->snipeUpToFinalTimer(item, moment);
    QVERIFY(snipe);
    snipeFixture::moveClockTo(snipeMoment::instantMs(moment) - 2000);
    QVERIFY(FakeSite::waitUntil([&] { return snipe->secondSocket && snipe->secondSocket->Held(); }));
    snipeFixture::runFor(500);
    QCOMPARE(corvane->site.requests().size(), 3);
    QCOMPARE(corvane->runSnipe(item), QString("2"));
    QCOMPARE(corvane->site.requests().size(), 4);
    QCOMPARE(corvane->finalBidTiming(item), QString());
}

void test_sniping::finalBidLeavesBeforeItsRecords()
{
    // At its moment only the final bid's last byte is left, but that byte still passes through
    // the event loop on its way to the network thread: the step's records and list reloads
    // wait until it has reached the connection, not merely until it was let go, however long
    // the site then takes to answer.
    const requestTimeouts timeouts(patient, patient);
    // The clock stands two seconds ahead while the held bid is awaited: the moment comes only
    // when the test moves it on.
    snipeFixture::stopClockAt(snipeMoment::nowMs());
    const QString moment = snipeFixture::momentIn(60);
    const Ref<biddingClass> snipe = snipeWithSilentFinalBid(*corvane, moment);
    QVERIFY(snipe);
    snipeFixture::moveClockTo(snipeMoment::instantMs(moment) - 2000);
    QVERIFY(FakeSite::waitUntil([&] { return snipe->secondSocket && snipe->secondSocket->Held(); }));
    snipeFixture::moveClockTo(snipeMoment::instantMs(moment));
    // The moment's action, with no turn of the event loop after it yet.
    snipe->aliasFinalTimer->Stop();
    snipe->aliasFinalTimer->Event_Action();
    QVERIFY(snipe->finalBidOut);
    QVERIFY(afterFinalBids::finalBidNear());
    // The five-minute flush falling due now writes the file only after the bid has gone.
    const QByteArray fileBefore = databaseFile();
    flushTimer().Event_Action();
    QCOMPARE(databaseFile(), fileBefore);
    QVERIFY(FakeSite::waitUntil([] { return !afterFinalBids::finalBidNear(); }));
    QVERIFY(FakeSite::waitUntil([&] { return databaseFile() != fileBefore; }));
    QVERIFY(corvane->site.waitForRequests(4));
    QVERIFY(FakeSite::waitUntil(
        [&] { return corvane->loggedSteps().contains(QStringLiteral("Starting last bidding step.")); }));
    QCOMPARE(corvane->finalBidTiming(item), QString());
}

void test_sniping::lateStartSendsTheWholeForm()
{
    // Started two seconds ahead of its moment (the machine woke late): the final bid goes out
    // as soon as the confirmation page is read, with that page's values.
    corvane->routeRoad(item, "1", "you're the high bidder");
    const QString moment = snipeFixture::momentIn(60);
    corvane->addPendingSnipe(item, moment);
    getApp().loadSnipeBids();
    snipeFixture::moveClockTo(snipeMoment::instantMs(moment) - 2000);
    QCOMPARE(corvane->runSnipe(item), QString("2"));
    QCOMPARE(corvane->finalBidTiming(item), QString());
    const FakeRequest bid = corvane->site.requests().last();
    QCOMPARE((QStringList{bid.formValue("uiid"), bid.formValue("srt"), bid.formValue("stok"),
                          bid.formValue("key")}),
             (QStringList{"UI-7", "SR-7", "ST-7", "K-7"}));
}

void test_sniping::finalReplies_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("lastStep");
    QTest::newRow("outbid") << QByteArray("You've just been outbid.") << "1"
                            << "Completed bidding process.";
    QTest::newRow("ended") << QByteArray("Bidding has ended for this item") << "8"
                           << "Completed bidding process.";
    QTest::newRow("unknown page") << QByteArray("<html>Please sign in</html>") << "3"
                                  << "Completed bidding process.";
    QTest::newRow("empty reply") << QByteArray() << "9"
                                 << "Error - Unable to place the snipe bid.";
}

void test_sniping::finalReplies()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, code);
    QFETCH(QString, lastStep);
    corvane->routeRoad(item, "1", page);
    corvane->addPendingSnipe(item, snipeFixture::momentIn(60));
    getApp().loadSnipeBids();
    QCOMPARE(corvane->runSnipe(item), code);
    QCOMPARE(corvane->finalBidTiming(item), QString());
    QCOMPARE(corvane->loggedSteps().last(), lastStep);
}

void test_sniping::failingStep_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("lastStep");
    const QString unable = "Error - Unable to place the snipe bid.";
    const QString completed = "Completed bidding process.";
    enum { hang, reset, empty };
    const std::pair<const char *, int> steps[] = {{"sign-in page", snipeFixture::signInPage},
                                                  {"sign-in form", snipeFixture::signInForm},
                                                  {"first bid", snipeFixture::firstBid},
                                                  {"final bid", snipeFixture::finalBid}};
    for (const auto &[name, step] : steps) {
        const bool final = step == snipeFixture::finalBid;
        // Before the final bid a failure means no bid; after it the outcome is unknown.
        QTest::addRow("%s hangs", name)
            << step << int(hang) << (final ? "3" : "9") << (final ? completed : unable);
        QTest::addRow("%s reset", name)
            << step << int(reset) << (final ? "3" : "9") << (final ? completed : unable);
    }
    // An empty sign-in reply is not examined: the road goes on and the final reply decides.
    QTest::newRow("sign-in page empty") << int(snipeFixture::signInPage) << int(empty) << "2" << completed;
    QTest::newRow("sign-in form empty") << int(snipeFixture::signInForm) << int(empty) << "2" << completed;
    QTest::newRow("first bid empty") << int(snipeFixture::firstBid) << int(empty) << "9" << unable;
    QTest::newRow("final bid empty") << int(snipeFixture::finalBid) << int(empty) << "9" << unable;
}

void test_sniping::failingStep()
{
    QFETCH(int, step);
    QFETCH(int, fault);
    QFETCH(QString, code);
    QFETCH(QString, lastStep);
    corvane->routeRoad(item, "1", "you're the high bidder");
    const FakeReply faults[] = {FakeReply::hang(), FakeReply::reset(), FakeReply::page(QByteArray())};
    // Only the hanging step has a short time-out: no other step may lose to a slow machine.
    const bool hangs = fault == 0;
    const requestTimeouts timeouts(hangs && step != snipeFixture::finalBid ? hurried : patient,
                                   hangs && step == snipeFixture::finalBid ? hurried : patient);
    corvane->setReply(snipeFixture::step(step), item, faults[fault]);
    corvane->addPendingSnipe(item, snipeFixture::momentIn(60));
    getApp().loadSnipeBids();
    QCOMPARE(corvane->runSnipe(item), code);
    QCOMPARE(corvane->finalBidTiming(item), QString());
    QCOMPARE(corvane->loggedSteps().last(), lastStep);
    QCOMPARE(corvane->liveSnipes(), 0);
}

void test_sniping::releasedBeforeStart()
{
    // Let what earlier cases left on the wire arrive first.
    snipeFixture::runFor(1000);
    corvane->site.clearRequests();
    corvane->routeRoad(item, "1", "you're the high bidder");
    const QString moment = snipeFixture::momentIn(60);
    corvane->addPendingSnipe(item, moment);
    getApp().loadSnipeBids();
    releaseSnipesOf(item);
    snipeFixture::moveClockTo(snipeMoment::instantMs(moment));
    snipeFixture::runFor(500);
    QVERIFY(corvane->site.requests().isEmpty());
    QVERIFY(corvane->rows("select auctionID from completedSnipes").isEmpty());
    QCOMPARE(corvane->liveSnipes(), 0);
}

void test_sniping::releasedOnItsWay_data()
{
    QTest::addColumn<bool>("finalBidOut");
    QTest::addColumn<QString>("code");
    QTest::newRow("before the final bid") << false << "9";
    QTest::newRow("final bid out, no reply") << true << "3";
}

void test_sniping::releasedOnItsWay()
{
    QFETCH(bool, finalBidOut);
    QFETCH(QString, code);
    const requestTimeouts timeouts(patient, patient);
    const QString moment = snipeFixture::momentIn(60);
    const Ref<biddingClass> snipe = snipeWithSilentFinalBid(*corvane, moment);
    QVERIFY(snipe);
    if (finalBidOut) {
        snipeFixture::moveClockTo(snipeMoment::instantMs(moment));
        QVERIFY(corvane->site.waitForRequests(4));
        QVERIFY(FakeSite::waitUntil([&] { return snipe->finalBidSent; }));
    }
    // The auction is deleted: the snipe goes, and its row says how far it got.
    releaseSnipesOf(item);
    QCOMPARE(corvane->result(item), code);
    snipeFixture::moveClockTo(snipeMoment::instantMs(moment) + 1000);
    snipeFixture::runFor(300);
    QCOMPARE(corvane->site.requests().size(), finalBidOut ? 4 : 3);
    QCOMPARE(corvane->result(item), code);
}

void test_sniping::quitStoresEveryOutcome()
{
    // One snipe waits for its confirmation page, one for the reply to its final bid, and a
    // third one's outcome waits in the queue behind a final bid due now.
    const requestTimeouts timeouts(patient, patient);
    corvane->routeRoad(item, "1", "you're the high bidder");
    corvane->setReply(snipeFixture::firstBid, item, FakeReply::hang());
    corvane->routeRoad(second, "1", "you're the high bidder");
    corvane->setReply(snipeFixture::finalBid, second, FakeReply::hang());
    const QString moment = snipeFixture::momentIn(60);
    corvane->addPendingSnipe(item, moment);
    corvane->addPendingSnipe(second, moment);
    getApp().loadSnipeBids();
    snipeFixture::moveClockTo(snipeMoment::instantMs(moment) - 30000);
    QVERIFY(FakeSite::waitUntil([&] { return getApp().myBiddingClass[1]->action == bidStep::finalReply; }));
    snipeFixture::moveClockTo(snipeMoment::instantMs(moment));
    QVERIFY(FakeSite::waitUntil([&] { return getApp().myBiddingClass[1]->finalBidSent; }));
    bool deferredRan = false;
    afterFinalBids::defer([&] { deferredRan = true; });

    releaseAllAtQuit();
    QVERIFY(deferredRan);
    QCOMPARE(corvane->result(item), QString("9"));
    QCOMPARE(corvane->result(second), QString("3"));
    QCOMPARE(corvane->liveSnipes(), 0);
}

void test_sniping::failedStartMoveKeepsThePendingSnipe()
{
    // A write that fails half-way (a full disk) must not lose the snipe from both tables.
    auto &db = *getApp().auctionDB;
    QVERIFY(db.SqlExecute("create temp trigger fullDisk before insert on completedSnipes "
                          "begin select raise(abort, 'disk full'); end") >= 0);
    corvane->routeRoad(item, "1", "you're the high bidder");
    const QString moment = snipeFixture::momentIn(60);
    corvane->addPendingSnipe(item, moment);
    getApp().loadSnipeBids();
    snipeFixture::moveClockTo(snipeMoment::instantMs(moment) - 30000);
    QVERIFY(FakeSite::waitUntil([&] { return getApp().myBiddingClass[0]->hasStarted(); }));
    db.SqlExecute("drop trigger fullDisk");
    QCOMPARE(corvane->rows("select auctionID from pendingSnipes"), (QList<QStringList>{{item}}));
    QVERIFY(corvane->rows("select auctionID from completedSnipes").isEmpty());
    // It still bids: its road goes on (and leaves nothing on the wire for the next case).
    QVERIFY(FakeSite::waitUntil([&] { return getApp().myBiddingClass[0]->action == bidStep::finalReply; }));
}

void test_sniping::wokenAfterTheBidMoment()
{
    // Group 7 with a 5-second lead: the machine sleeps through `item`'s bid moment.
    QString firstEnd, laterEnd;
    addGroup(firstEnd, laterEnd);
    corvane->routeRoad(item, "1", "you're the high bidder");
    getApp().loadBidGroups();
    QCOMPARE(corvane->liveSnipes(), 1);
    snipeFixture::moveClockTo(snipeMoment::instantMs(firstEnd) - 2000);
    QVERIFY(FakeSite::waitUntil([&] { return corvane->result(item) == "8"; }));
    QVERIFY(corvane->site.requests().isEmpty());
    QCOMPARE(corvane->messages().alerts,
             QStringList{"(115) Error - The selected time has already passed for auction " + item + "."});
    // The group goes on with its next auction.
    QVERIFY(FakeSite::waitUntil([&] { return corvane->liveSnipes() == 1; }));
    QCOMPARE(corvane->rows("select auctionID from pendingSnipes"), (QList<QStringList>{{second}}));
}

void test_sniping::twoSnipesOfOneItem_data()
{
    QTest::addColumn<bool>("foundTogether");
    QTest::newRow("the second added after the first ran") << false;
    // As an older database may hold them: New Snipe never makes two.
    QTest::newRow("both pending in the database") << true;
}

void test_sniping::twoSnipesOfOneItem()
{
    QFETCH(bool, foundTogether);
    corvane->routeRoad(item, "1", QByteArray());
    corvane->site.routeSequence(
        "POST", "offer.ebay.com/ws/eBayISAPI.dll",
        {FakeReply::page("you're the high bidder"), FakeReply::page("You've just been outbid.")});
    corvane->addPendingSnipe(item, snipeFixture::momentIn(60), "10.00");
    if (foundTogether)
        corvane->addPendingSnipe(item, snipeFixture::momentIn(120), "15.00");
    getApp().loadSnipeBids();
    QCOMPARE(corvane->liveSnipes(), 1);
    const QList<QStringList> bothEnded{{"10.00", "2"}, {"15.00", "1"}};
    if (foundTogether) {
        // The second is scheduled once the first gave up its slot: each runs to its end.
        QVERIFY(FakeSite::waitUntil([&] {
            corvane->runSnipe(item, 1000);
            return corvane->rows("select price, result from completedSnipes") == bothEnded;
        }));
    } else {
        QCOMPARE(corvane->runSnipe(item), QString("2"));
        QCOMPARE(corvane->finalBidTiming(item), QString());
        // The second snipe of the item is scheduled (the first gave up its slot) and keeps its own row.
        corvane->addPendingSnipe(item, snipeFixture::momentIn(60), "15.00");
        getApp().loadSnipeBids();
        QCOMPARE(corvane->liveSnipes(), 1);
        QCOMPARE(corvane->runSnipe(item), QString("1"));
    }
    QCOMPARE(corvane->finalBidTiming(item), QString());
    QCOMPARE(corvane->rows("select price, result from completedSnipes"), bothEnded);
    // Both final bids reached the site.
    QStringList bids;
    for (const FakeRequest &bid : corvane->finalBids(item))
        bids << bid.formValue("maxbid");
    QCOMPARE(bids, (QStringList{"10.00", "15.00"}));
}

void test_sniping::bidGroup_data()
{
    QTest::addColumn<QByteArray>("finalPage");
    QTest::addColumn<bool>("won");
    // The item pages of these sites name no high bidder: the snipe's own outcome decides.
    // With the main window closed only the win is logged.
    QTest::newRow("won, main window closed") << QByteArray("you're the high bidder") << true;
    QTest::newRow("lost") << QByteArray("You've just been outbid.") << false;
}

// Group 7, lead time 5 seconds: `item` bids in a minute, `second` ends in an hour.
void test_sniping::addGroup(QString &firstEnd, QString &laterEnd)
{
    auto &db = *getApp().auctionDB;
    db.mBidGroups->SetBlank();
    db.mBidGroups->groupID->SetString("7");
    db.mBidGroups->price->SetString("20.00");
    db.mBidGroups->difference->SetString("5");
    db.mBidGroups->AddRecord();
    // The later auction is added first: the group's order is by the end's number.
    laterEnd = snipeFixture::momentIn(3600);
    firstEnd = snipeFixture::momentIn(65);
    for (const auto &[auction, end] : {std::pair{second, laterEnd}, std::pair{item, firstEnd}}) {
        db.mBidGroupItems->SetBlank();
        db.mBidGroupItems->auctionID->SetString(auction);
        db.mBidGroupItems->bidGroupID->SetString("7");
        db.mBidGroupItems->endingTime->SetString(end);
        db.mBidGroupItems->auctionStatus->SetString("O");
        db.mBidGroupItems->AddRecord();
    }
}

void test_sniping::bidGroup()
{
    QFETCH(QByteArray, finalPage);
    QFETCH(bool, won);
    QString firstEnd, laterEnd;
    addGroup(firstEnd, laterEnd);
    if (won)
        corvane->closeMainWindow();
    corvane->routeRoad(item, "1", finalPage);
    corvane->site.route("GET", "www.ebay.com/itm//" + item, FakeReply::page("<html>item page</html>"));

    getApp().loadBidGroups();
    QCOMPARE(corvane->rows(
                 "select auctionID, endingTime, price, quantity, difference, bidGroupID from pendingSnipes"),
             (QList<QStringList>{
                 {item, storedMoment::text(qint64(firstEnd.toDouble()) - 5), "20.00", "1", "5", "7"}}));
    const Ref<biddingClass> snipe = getApp().myBiddingClass[0];
    QVERIFY(snipe);
    corvane->runSnipe(item);
    QCOMPARE(corvane->finalBidTiming(item), QString());
    QCOMPARE(corvane->rows("select auctionID, auctionStatus from BidGroupItems where auctionID = ?", {item}),
             (QList<QStringList>{{item, "C"}}));

    // The winner check is armed for the lead time plus 20 seconds; run it now.
    const Ref<winnerTimer> check = snipe->checkForWinnerTimer;
    QVERIFY(check);
    QCOMPARE(check->Mode(), 1);
    QCOMPARE(check->Period(), qint64(25000));
    check->Stop();
    check->Event_Action();
    QVERIFY(FakeSite::waitUntil([&] { return corvane->site.requests().size() == 5; }));
    const FakeRequest itemPage = corvane->site.requests().last();
    QCOMPARE(itemPage.url, "https://www.ebay.com/itm//" + item);
    QCOMPARE(QString(itemPage.header("cookie")), QString("cid=C1; dp1=D1;;"));
    snipeFixture::runFor(300);

    const auto group = corvane->rows("select hasWinner, winner from bidGroups");
    if (won) {
        QCOMPARE(group, (QList<QStringList>{{"Y", item}}));
        QCOMPARE(corvane->loggedSteps(),
                 QStringList{"Congratulations, you won auction # " + item + ".  Now closing bid group # 7."});
        QVERIFY(corvane->rows("select auctionID from pendingSnipes").isEmpty());
    } else {
        QCOMPARE(group, (QList<QStringList>{{"", ""}}));
        // The group moves on to its next auction.
        QCOMPARE(corvane->rows("select auctionID, endingTime from pendingSnipes"),
                 (QList<QStringList>{{second, storedMoment::text(qint64(laterEnd.toDouble()) - 5)}}));
        QCOMPARE(corvane->liveSnipes(), 1);
    }
}

void test_sniping::bidGroupAfterFailedBid()
{
    QString firstEnd, laterEnd;
    addGroup(firstEnd, laterEnd);
    corvane->routeRoad(item, "1", "you're the high bidder");
    corvane->setReply(snipeFixture::firstBid, item, FakeReply::reset());
    getApp().loadBidGroups();
    QCOMPARE(corvane->runSnipe(item), QString("9"));
    // No winner check comes: the group goes on with its next auction at once.
    QVERIFY(FakeSite::waitUntil([&] { return corvane->liveSnipes() == 1; }));
    QCOMPARE(corvane->rows("select auctionID from pendingSnipes"), (QList<QStringList>{{second}}));
}

void test_sniping::logWithMainWindowClosed_data()
{
    QTest::addColumn<QByteArray>("finalPage");
    QTest::addColumn<QStringList>("logged");
    // Only the empty reply and a won group are recorded while the main window is closed.
    QTest::newRow("bid placed") << QByteArray("you're the high bidder") << QStringList();
    QTest::newRow("empty reply") << QByteArray() << QStringList{"Error - Unable to place the snipe bid."};
}

void test_sniping::logWithMainWindowClosed()
{
    QFETCH(QByteArray, finalPage);
    QFETCH(QStringList, logged);
    corvane->closeMainWindow();
    corvane->routeRoad(item, "1", finalPage);
    corvane->addPendingSnipe(item, snipeFixture::momentIn(60));
    getApp().loadSnipeBids();
    corvane->runSnipe(item);
    QCOMPARE(corvane->finalBidTiming(item), QString());
    QCOMPARE(corvane->loggedSteps(), logged);
}

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    test_sniping test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_sniping.moc"
