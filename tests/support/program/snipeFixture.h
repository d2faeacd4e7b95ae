#pragma once
// A running Corvane for snipe tests: the application object on a fresh database, the main
// window, recorded messages, and the fake site scripted with the road of one snipe.
#include "FakeSite.h"
#include "MessageRecorder.h"

#include "platform/ref.h"

#include <QObject>
#include <QStringList>
#include <memory>

class app;
class biddingClass;

// The log texts of a snipe's last steps: its final bid armed, sent and answered, or not sent.
namespace finalBidLog
{
inline const QString lastStepTimer = QStringLiteral("Setting last step timer.");
inline const QString lastStep = QStringLiteral("Starting last bidding step.");
inline const QString completed = QStringLiteral("Completed bidding process.");
inline const QString notSent = QStringLiteral("Error - The final bid could not be sent.");
inline const QString unable = QStringLiteral("Error - Unable to place the snipe bid.");
// Why a bid was given up: the row after the not-sent one.
inline const QString connectionDidNotTakeIt = QStringLiteral(
    "Error - The final bid was given up: its connection did not take the bid while it could still "
    "reach the site before the auction's end.");
inline QString stoppedFor(int seconds)
{
    return QStringLiteral(
               "Error - The final bid was given up: Corvane was stopped or the machine asleep for %1 s, "
               "until too near the auction's end.")
        .arg(seconds);
}
} // namespace finalBidLog

class snipeFixture
{
  public:
    // The steps of a snipe's road, in order, each answered by one route of the fake site.
    enum step { signInPage, signInForm, firstBid, finalBid };

    snipeFixture();
    ~snipeFixture();

    // Empties the tables the engine writes, every slot, the work the engine left waiting, and the
    // site's routes and log.
    void reset();
    void openMainWindow();
    void closeMainWindow();

    // A stored moment `seconds` from now (whole seconds, as the program writes them). The snipe
    // road may run on a running clock: the test moves it on to each of the snipe's moments.
    static QString momentIn(int seconds);
    void addPendingSnipe(const QString &item, const QString &moment, const QString &price = "12.50",
                         const QString &bidGroupID = QString(), const QString &difference = "10",
                         const QString &quantity = "1");
    // Scripts the road of a snipe on `item` for site `siteID`, every step answered well and the
    // final bid with `finalPage`; `fault` replaces the reply of one step.
    void routeRoad(const QString &item, const QString &siteID, const QByteArray &finalPage);
    void setReply(step which, const QString &item, const FakeReply &reply);
    // The first bid step's reply closes its connection: the final bid opens a tunnel of its own.
    void closeAfterFirstBid(const QString &item);
    // The first bid step's reply as routeRoad scripts it: the bid-confirmation page.
    static FakeReply confirmationReply();

    // Rows of a select, each the listed fields' texts.
    QList<QStringList> rows(const QString &select, const QStringList &values = {}) const;
    QString result(const QString &item) const;
    // The snipe log table's descriptions, in the order written.
    QStringList loggedSteps() const;
    // The snipe log table's descriptions for one item, in the order written.
    QStringList stepsOf(const QString &item) const;
    // The main window log list's messages (column 2), in order.
    QStringList listedSteps() const;
    int liveSnipes() const;
    // Waits until the snipe of `item` has left "5" and its slot is free (other snipes may still
    // hold theirs); its result.
    QString waitForOutcome(const QString &item, int timeoutMs = 15000) const;
    // The same, moving the test clock on to the snipe's start and then to its bid moment as
    // soon as it waits for them, so no step of its road races the clock.
    QString runSnipe(const QString &item, int timeoutMs = 15000) const;
    // Adds a pending snipe of `item` at `moment`, starts it and waits until its confirmation
    // page is in and its final timer armed; the live snipe, or nullptr.
    Ref<biddingClass> snipeUpToFinalTimer(const QString &item, const QString &moment);
    // Moves the test clock on to `instantMs` (ms since the epoch); never back: time passes, on
    // the boot clock too. A stopped clock stays stopped there.
    static void moveClockTo(qint64 instantMs);
    // Stops the test clock at `instantMs`, and the boot clock where it stands: a snipe's timers
    // wait there until the clock is moved, however long the machine takes meanwhile.
    static void stopClockAt(qint64 instantMs);
    // The computer's clock is set to read `instantMs`; the boot clock, as the site's, runs on
    // (or stays stopped) as it did.
    static void setComputerClock(qint64 instantMs);
    // When each final bid for `item` reached the site, on the boot clock.
    QList<qint64> finalBidsOnBootClock(const QString &item) const;
    // Empty when every final bid sent for `item` reached the site at or after its bid moment
    // and before its auction's end (the bid moment plus the lead time); otherwise what was not.
    QString finalBidTiming(const QString &item) const;
    // The final bids for `item` that reached the site whole, in order.
    QList<FakeRequest> finalBids(const QString &item) const;
    // Lets events run for a while.
    static void runFor(int milliseconds);

    FakeSite site;
    std::unique_ptr<app> application;
    // Made after the application object, which installs its own alert window.
    std::unique_ptr<MessageRecorder> recorder;
    MessageRecorder &messages() { return *recorder; }

  private:
    QString routeKey(step which, const QString &item) const;
    // The snipe of `item` has an outcome and no slot: other snipes may still run.
    bool ended(const QString &item) const;
    QString siteID = "1";
};

// The request time-outs of one test, put back when it ends: short only where a test waits for a
// hang to fail.
struct requestTimeouts {
    int step;
    int final;
    requestTimeouts(int stepMs, int finalMs);
    ~requestTimeouts();
};
inline constexpr int patient = 60000;
inline constexpr int hurried = 1500;

// The test object of snipe tests: one running program for the whole test program, and each
// test from empty snipe tables with the main window open, which logs a snipe's steps.
class snipeTest : public QObject
{
    Q_OBJECT

  protected:
    std::unique_ptr<snipeFixture> corvane;

    // init, then the clock stopped at the fixed moment, from before the first moment is written:
    // each snipe moves on only when the test moves the clock, however long the machine takes.
    void initOnStoppedClock();

  protected slots:
    void initTestCase() { corvane = std::make_unique<snipeFixture>(); }
    void cleanupTestCase() { corvane.reset(); }
    void init();
};
