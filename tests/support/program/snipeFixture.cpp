/*
 * Runs snipes against the fake site on a clock the tests move, then reads the outcome from the
 * database, the log and the site's requests. The usual order is reset(), routeRoad() for the
 * replies, addPendingSnipe(), loading the snipes, and runSnipe(), which moves the clock from timer
 * to timer. The site stamps requests with the real time, so clock changes made through the fixture
 * are kept in clockSettings, and clockAt() and bootAt() work out from them what the program's
 * clocks showed when a bid arrived. A clock changed by other means is missing there.
 */
#include "snipeFixture.h"

#include "FakeSiteStart.h"
#include "TestClock.h"
#include "programTest.h"

#include "core/app.h"
#include "core/siteIDs.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/ListBox.h"
#include "platform/Window.h"
#include "platform/networkDefaults.h"
#include "site/siteHosts.h"
#include "sniping/afterFinalBids.h"
#include "sniping/bidMarks.h"
#include "sniping/biddingClass.h"
#include "sniping/completedSnipeRow.h"
#include "sniping/deletePendingSnipeClass.h"
#include "sniping/keptWrites.h"
#include "sniping/lastStepSnipingTimerClass.h"
#include "sniping/snipeMoment.h"
#include "sniping/snipingTimerClass.h"
#include "store/auctionDatabase.h"
#include "ui/main/mainWindow.h"

#include <QTest>
#include <optional>

namespace
{

const QByteArray signInPageText = "<form><input type=\"hidden\" id=\"mid\" value=\"M-1\">"
                                  "<input type=\"hidden\" id=\"srt\" value=\"SRT-1\">"
                                  "<input type=\"hidden\" id=\"usid\" value=\"U-1\">"
                                  "<input type=\"hidden\" id=\"rqid\" value=\"R-1\"></form>";

QByteArray confirmationPage()
{
    const QByteArray gap(250, '.');
    return "<form><input type=\"hidden\" name=\"uiid\" value=\"UI-7\">" + gap +
           "<input type=\"hidden\" name=\"stok\" value=\"ST-7\">" + gap +
           "<input type=\"hidden\" value=\"SR-7\" name=\"srt\">" + gap +
           "<input type=\"hidden\" name=\"key\" value=\"K-7\"><input type=\"submit\"></form>";
}

// The test clock's settings, each with the real moment (ms since the epoch) it was made at: an
// offset to the real clock, or the instant the clock was stopped at; and the boot clock then.
struct clockSetting {
    qint64 fromRealMs;
    qint64 offsetMs;
    std::optional<qint64> stoppedAtMs;
    qint64 bootMs = 0;
};
// Oldest first, as the two functions below need: they let the last setting that fits win. reset()
// empties it.
QList<clockSetting> clockSettings;

// Notes a setting made just now, with the boot clock as it left it.
void noteSetting(qint64 fromRealMs, qint64 offsetMs, std::optional<qint64> stoppedAtMs)
{
    // The boot clock is read here, so this has to be called after the clock was changed, while
    // fromRealMs is taken before the change.
    clockSettings.append({fromRealMs, offsetMs, stoppedAtMs, Clock::bootMs()});
}

// The boot clock at a real moment, from the settings made since the last reset.
qint64 bootAt(qint64 realMs)
{
    // A setting made at real time 1000 with the boot clock at 50000 gives 50400 for real time 1400
    // if the clock runs, and 50000 if it is stopped. A moment before the first setting gives 0.
    qint64 at = 0;
    for (const clockSetting &setting : std::as_const(clockSettings)) {
        if (setting.fromRealMs <= realMs)
            at = setting.stoppedAtMs ? setting.bootMs : setting.bootMs + realMs - setting.fromRealMs;
    }
    return at;
}

// The program's clock at a real moment.
qint64 clockAt(qint64 realMs)
{
    // Without a setting the program's clock is the real one. With an offset of 60000, real time
    // 1000 reads as 61000; with the clock stopped at 5000 it reads as 5000, whatever the real
    // time.
    qint64 at = realMs;
    for (const clockSetting &setting : std::as_const(clockSettings)) {
        if (setting.fromRealMs <= realMs)
            at = setting.stoppedAtMs.value_or(realMs + setting.offsetMs);
    }
    return at;
}

} // namespace

snipeFixture::snipeFixture()
{
    if (!startFakeSite(site))
        qFatal("the fake site did not start");
    application = std::make_unique<app>();
    application->openFiles();
    application->username = QStringLiteral("sniper1");
    application->password = QStringLiteral("secret-pass");
    application->siteID = QStringLiteral("1");
    recorder = std::make_unique<MessageRecorder>();
}

snipeFixture::~snipeFixture()
{
    // Both calls need the application, which still exists here, since members are destroyed after
    // this body.
    closeMainWindow();
    reset();
}

FakeReply snipeFixture::confirmationReply()
{
    return FakeReply::page(confirmationPage()).header("Set-Cookie", "ebay=E1; path=/");
}

void snipeFixture::reset()
{
    // The offset and its record go together: a setting left over would make clockAt() misread this
    // test's arrivals.
    Clock::clearTestOffset();
    clockSettings.clear();
    auctionDatabase &db = *application->auctionDB;
    const auto empty = [&](std::initializer_list<const char *> tables) {
        for (const char *table : tables)
            db.SqlExecute(QStringLiteral("delete from ") + QLatin1String(table));
    };
    // Nothing is scheduled again; what the released snipes and the last test left waiting is
    // written now, before its tables are emptied, and never into the next test's.
    empty({"pendingSnipes", "bidGroups", "BidGroupItems"});
    releaseAllSnipes();
    afterFinalBids::runNow();
    // Writes a full disk kept back are stored now, or never: not into the next test's tables.
    keptWrites::storeAtQuit();
    completedSnipeRow::forgetHeldMoves();
    empty({"completedSnipes", "snipeLogData"});
    // Marks of the last test's snipes would read as this one's: the same items at the same moments.
    bidMarks::forget(db.FilePath(), bidMarks::left(db.FilePath()));
    // finalBidTiming() pairs bids with completed rows by position, so the old requests have to go
    // along with the old rows.
    site.clear();
    recorder->alerts.clear();
    recorder->messages.clear();
    if (mainWindow *shown = application->mainWindowIfOpen())
        shown->logField->DeleteAllRows();
    application->siteID = QStringLiteral("1");
}

void snipeFixture::openMainWindow()
{
    if (!application->mainWindowIsOpen())
        application->aliasMainWindow = newWindow<mainWindow>();
}

void snipeFixture::closeMainWindow()
{
    if (mainWindow *shown = application->mainWindowIfOpen()) {
        // Closing the last window would end the run.
        application->AutoQuit = false;
        shown->Close();
    }
    // Deletes at once the objects waiting for deleteLater(), without a return to the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString snipeFixture::momentIn(int seconds)
{
    return TestClock::plain(Date().TotalSeconds() + seconds);
}

void snipeFixture::addPendingSnipe(const QString &item, const QString &moment, const QString &price,
                                   const QString &bidGroupID, const QString &difference,
                                   const QString &quantity)
{
    // Only stores the row: the snipe becomes live when loadSnipeBids() reads it. The table object
    // is shared, so it is blanked before the fields are set.
    tblPendingSnipes &row = *application->auctionDB->mPendingSnipes;
    row.SetBlank();
    row.auctionID->SetString(item);
    row.price->SetString(price);
    row.quantity->SetString(quantity);
    row.endingTime->SetString(moment);
    row.difference->SetString(difference);
    row.bidGroupID->SetString(bidGroupID);
    row.AddRecord();
}

QString snipeFixture::routeKey(step which, const QString &item) const
{
    // The site is that of the last routeRoad(). Only the first bid's key holds the item, so a
    // reply set for another step serves every item. The sign-in form and the first bid go to the
    // .com hosts for Germany too.
    const bool germany = siteID == siteIDs::germany;
    switch (which) {
    case signInPage:
        return germany ? QStringLiteral("signin.ebay.de/ws/eBayISAPI.dll")
                       : QStringLiteral("www.ebay.com/ws/eBayISAPI.dll");
    case signInForm:
        return QStringLiteral("signin.ebay.com/ws/eBayISAPI.dll");
    case firstBid:
        return QStringLiteral("offer.ebay.com/ws/eBayISAPI.dll?MakeBid&fromPage=2047675&item=") + item +
               QStringLiteral("&fb=2");
    case finalBid:
        return germany ? QStringLiteral("offer.ebay.de/ws/eBayISAPI.dll")
                       : QStringLiteral("offer.ebay.com/ws/eBayISAPI.dll");
    }
    return QString();
}

void snipeFixture::routeRoad(const QString &item, const QString &site_, const QByteArray &finalPage)
{
    // routeKey() reads siteID, so it is set before the first route.
    siteID = site_;
    application->siteID = site_;
    site.route("GET", routeKey(signInPage, item),
               FakeReply::page(signInPageText)
                   .header("Set-Cookie", "cid=C1; path=/; domain=.ebay.com")
                   .header("Set-Cookie", "s=S1; path=/"));
    site.route("POST", routeKey(signInForm, item),
               FakeReply::page("<html>Welcome</html>").header("Set-Cookie", "nonsession=N1; path=/"));
    site.route("POST", routeKey(firstBid, item), confirmationReply());
    site.route("POST", routeKey(finalBid, item),
               FakeReply::page(finalPage).header("Set-Cookie", "dp1=D1; path=/"));
}

void snipeFixture::setReply(step which, const QString &item, const FakeReply &reply)
{
    site.route(which == signInPage ? "GET" : "POST", routeKey(which, item), reply);
}

void snipeFixture::closeAfterFirstBid(const QString &item)
{
    // Call this after routeRoad(), which sets the plain reply on the same route.
    FakeReply reply = confirmationReply();
    reply.closeConnection = true;
    setReply(firstBid, item, reply);
}

QList<QStringList> snipeFixture::rows(const QString &select, const QStringList &values) const
{
    return selectRows(*application->auctionDB, select, values);
}

QString snipeFixture::result(const QString &item) const
{
    // An empty text means that no row is stored yet, which ended() relies on. Of several rows for
    // the item, the last one read counts.
    const auto found = rows(QStringLiteral("select result from completedSnipes where auctionID = ?"), {item});
    return found.isEmpty() ? QString() : found.last().first();
}

QStringList snipeFixture::loggedSteps() const
{
    QStringList steps;
    for (const QStringList &row : rows(QStringLiteral("select description from snipeLogData")))
        steps << row.first();
    return steps;
}

QStringList snipeFixture::stepsOf(const QString &item) const
{
    QStringList steps;
    for (const QStringList &row :
         rows(QStringLiteral("select description from snipeLogData where currentSnipeID = ?"), {item}))
        steps << row.first();
    return steps;
}

QStringList snipeFixture::listedSteps() const
{
    QStringList steps;
    if (!application->mainWindowIsOpen())
        return steps;
    ListBox &list = *application->aliasMainWindow->logField;
    for (int row = 0; row < list.ListCount(); ++row)
        steps << list.Cell(row, 2);
    return steps;
}

int snipeFixture::liveSnipes() const
{
    return application->liveSnipeCount();
}

QString snipeFixture::waitForOutcome(const QString &item, int timeoutMs) const
{
    // A wait that runs out is not reported: the caller gets whatever is stored then, which may be
    // empty or the code 5.
    FakeSite::waitUntil([&] { return ended(item); }, timeoutMs);
    return result(item);
}

bool snipeFixture::ended(const QString &item) const
{
    // Code 5 does not count as an outcome, and another code counts only once the snipe has left
    // its slot, so no test goes on while the snipe is still live.
    const QString code = result(item);
    return !code.isEmpty() && code != QLatin1String("5") &&
           !application->anyLiveSnipe(
               [&](const Ref<biddingClass> &live) { return live->currentSnipeID == item; });
}

QString snipeFixture::runSnipe(const QString &item, int timeoutMs) const
{
    // Each poll looks at which timer the snipe waits on and moves the clock to the moment that
    // timer is for. With a sign-in lead of 60000 ms and a bid moment of 1000000, the clock goes to
    // 940000 first and to 1000000 once the final timer waits. Polling again does no harm, as
    // moveClockTo() ignores a moment already reached. The clock is shared, so other items' snipes
    // may come due as well.
    FakeSite::waitUntil(
        [&] {
            if (ended(item))
                return true;
            application->forEachLiveSnipe([&](const Ref<biddingClass> &snipe) {
                if (snipe->currentSnipeID != item)
                    return;
                const qint64 bidMoment = snipeMoment::instantMs(snipe->currentSnipeTime);
                // The sign-in timer is looked at first, so the clock does not pass to the bid
                // moment while sign-in is still to come.
                if (snipe->snipeTimer && snipe->snipeTimer->Mode() == 1)
                    moveClockTo(bidMoment - snipeMoment::signInLeadMs);
                else if (snipe->aliasFinalTimer && snipe->aliasFinalTimer->Mode() == 1)
                    moveClockTo(bidMoment);
            });
            // The outcome is judged at the next poll, after the moved clock has had its effect.
            return false;
        },
        timeoutMs);
    return result(item);
}

Ref<biddingClass> snipeFixture::snipeUpToFinalTimer(const QString &item, const QString &moment)
{
    // Moves the clock only as far as sign-in, so the final bid waits until the test moves it on.
    // Null means that the snipe was not loaded or did not reach the final step in time.
    addPendingSnipe(item, moment);
    application->loadSnipeBids();
    const Ref<biddingClass> snipe = application->findLiveSnipe(
        [&](const Ref<biddingClass> &live) { return live->currentSnipeID == item; });
    if (!snipe)
        return nullptr;
    moveClockTo(snipeMoment::instantMs(moment) - snipeMoment::signInLeadMs);
    return FakeSite::waitUntil([&] { return snipe->action == bidStep::finalReply; }) ? snipe : nullptr;
}

void snipeFixture::moveClockTo(qint64 instantMs)
{
    // Only moves forward: from 10000 to 70000 passes 60000 ms, while an earlier or equal instant
    // changes nothing and is not noted.
    const qint64 ahead = instantMs - Clock::nowMs();
    if (ahead <= 0)
        return;
    // Taken before the change, so a request that arrives during it is counted under the new
    // setting.
    const qint64 real = QDateTime::currentMSecsSinceEpoch();
    // Time passes: the boot clock moves on with the wall clock.
    Clock::passTime(ahead);
    // A stopped clock stays stopped at the new instant, so that instant is noted; a running one is
    // noted by its offset.
    if (Clock::frozen())
        noteSetting(real, 0, instantMs);
    else
        noteSetting(real, Clock::testOffset(), std::nullopt);
}

void snipeFixture::stopClockAt(qint64 instantMs)
{
    // Unlike moveClockTo(), this takes an earlier instant too.
    const qint64 real = QDateTime::currentMSecsSinceEpoch();
    Clock::freezeAt(QDateTime::fromMSecsSinceEpoch(instantMs));
    noteSetting(real, 0, instantMs);
}

void snipeFixture::setComputerClock(qint64 instantMs)
{
    // The wall clock may go back here. Whatever this does to the boot clock, noteSetting() reads
    // it afterwards.
    const qint64 real = QDateTime::currentMSecsSinceEpoch();
    Clock::setTestNow(QDateTime::fromMSecsSinceEpoch(instantMs));
    if (Clock::frozen())
        noteSetting(real, 0, instantMs);
    else
        noteSetting(real, Clock::testOffset(), std::nullopt);
}

QList<qint64> snipeFixture::finalBidsOnBootClock(const QString &item) const
{
    // An arrival before the first noted setting comes out as 0, so the clock must have been set
    // through the fixture since reset().
    QList<qint64> arrivals;
    for (const FakeRequest &bid : finalBids(item))
        arrivals << bootAt(bid.wallTime.toMSecsSinceEpoch());
    return arrivals;
}

QList<FakeRequest> snipeFixture::finalBids(const QString &item) const
{
    QList<FakeRequest> bids;
    for (const FakeRequest &request : site.requests()) {
        // The first bid goes to the same kind of host but has a query after the path, so the test
        // on the URL's end leaves it out.
        const bool final = request.method == QLatin1String("POST") &&
                           request.url.endsWith(QLatin1String("/ws/eBayISAPI.dll")) &&
                           request.url.startsWith(QLatin1String("https://offer."));
        if (final && request.form.contains({QStringLiteral("item"), item}))
            bids << request;
    }
    return bids;
}

QString snipeFixture::finalBidTiming(const QString &item) const
{
    // The result is empty when no bid is at fault. Fewer bids than snipes is not a fault here, so
    // a test that expects a bid has to count them itself.
    const auto snipes = rows(
        QStringLiteral("select endingTime, difference from completedSnipes where auctionID = ?"), {item});
    const QList<FakeRequest> bids = finalBids(item);
    QStringList faults;
    // The nth bid is held against the nth row, so with several snipes of one item both have to
    // come in the same order.
    for (int n = 0; n < bids.size() && n < snipes.size(); ++n) {
        // Arrival on the program's clock: the site notes the real time.
        const qint64 arrival = clockAt(bids[n].wallTime.toMSecsSinceEpoch());
        const qint64 bidMoment = snipeMoment::instantMs(snipes[n][0]);
        // The stored endingTime serves as the bid moment, and difference is the seconds from there
        // to the auction's end. For a moment of 1000000 and a difference of "10" the end is
        // 1010000: arriving at 1000000 is in time, at 1010000 too late.
        const qint64 end = bidMoment + qint64(snipes[n][1].toDouble() * 1000);
        if (arrival < bidMoment || arrival >= end)
            faults << QStringLiteral("bid %1 arrived %2 ms after its moment, the auction ends %3 ms after it")
                          .arg(n)
                          .arg(arrival - bidMoment)
                          .arg(end - bidMoment);
    }
    if (bids.size() > snipes.size())
        faults << QStringLiteral("%1 final bids for %2 snipes").arg(bids.size()).arg(snipes.size());
    return faults.join(QStringLiteral("; "));
}

void snipeFixture::runFor(int milliseconds)
{
    // The condition never holds, so the wait uses its whole time.
    FakeSite::waitUntil([] { return false; }, milliseconds);
}

requestTimeouts::requestTimeouts(int stepMs, int finalMs)
    : step(std::exchange(networkDefaults::stepTimeoutMs, stepMs)),
      final(std::exchange(networkDefaults::finalBidTimeoutMs, finalMs))
{
}

requestTimeouts::~requestTimeouts()
{
    networkDefaults::stepTimeoutMs = step;
    networkDefaults::finalBidTimeoutMs = final;
}

void snipeTest::init()
{
    // The window stays open from test to test: reset() empties its log, and a new one is made only
    // if none is open.
    corvane->reset();
    corvane->openMainWindow();
}

void snipeTest::initOnStoppedClock()
{
    // The clock is stopped after init(), because reset() clears the test clock and the noted
    // settings.
    init();
    snipeFixture::stopClockAt(TestClock::fixedMoment().toMSecsSinceEpoch());
}
