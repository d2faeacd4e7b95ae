// A snipe step whose reply breaks off on the wire: cut by a reset, headers and then nothing,
// a body past the size cap with no length ahead of it, a length that is not a number. Before
// the final bid each ends the snipe as not bid ("9"); after the final bid was sent its outcome
// is unknown ("3").
#include "snipeFixture.h"

#include "core/app.h"
#include "platform/networkDefaults.h"

#include <QScopeGuard>
#include <QtTest>
#include <utility>

namespace
{
const QString item = QStringLiteral("120000000001");
// Taken for a page at any step, it would carry the road on to a won bid ("2").
const QByteArray page = "<html><body>you're the high bidder</body></html>";
} // namespace

class test_snipeFaults : public snipeTest
{
    Q_OBJECT

  private slots:
    void brokenReply_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("lastStep");
        const QString unable = "Error - Unable to place the snipe bid.";
        const QString completed = "Completed bidding process.";
        const QByteArray pastCap(networkDefaults::maximumPageBytes + 1, 'x');
        const std::pair<const char *, FakeReply> faults[] = {
            {"cut by a reset", FakeReply::cutByReset(page)},
            {"headers then a hang", FakeReply::headersThenHang(page)},
            {"past the size cap without a length", FakeReply::withoutLength(pastCap)},
            {"length not a number", FakeReply::malformedLength(page, "45 bytes")},
            {"negative length", FakeReply::malformedLength(page, "-1")},
        };
        const std::pair<const char *, int> steps[] = {{"sign-in page", snipeFixture::signInPage},
                                                      {"first bid", snipeFixture::firstBid},
                                                      {"final bid", snipeFixture::finalBid}};
        for (const auto &[stepName, step] : steps) {
            const bool final = step == snipeFixture::finalBid;
            for (const auto &[faultName, reply] : faults)
                QTest::addRow("%s, %s", stepName, faultName)
                    << step << reply << (final ? "3" : "9") << (final ? completed : unable);
        }
    }

    void brokenReply()
    {
        QFETCH(int, step);
        QFETCH(FakeReply, reply);
        QFETCH(QString, code);
        QFETCH(QString, lastStep);
        // Only the broken step has a short time-out (a hang ends by it): no other step may lose
        // to a slow machine.
        const bool final = step == snipeFixture::finalBid;
        const int stepTimeout = std::exchange(networkDefaults::stepTimeoutMs, final ? 60'000 : 1500);
        const int finalTimeout = std::exchange(networkDefaults::finalBidTimeoutMs, final ? 1500 : 60'000);
        const auto restore = qScopeGuard([=] {
            networkDefaults::stepTimeoutMs = stepTimeout;
            networkDefaults::finalBidTimeoutMs = finalTimeout;
        });
        corvane->routeRoad(item, "1", "you're the high bidder");
        corvane->setReply(snipeFixture::step(step), item, reply);
        corvane->addPendingSnipe(item, snipeFixture::momentIn(60));
        getApp().loadSnipeBids();
        QCOMPARE(corvane->runSnipe(item), code);
        QCOMPARE(corvane->finalBidTiming(item), QString());
        QCOMPARE(corvane->loggedSteps().last(), lastStep);
        QCOMPARE(corvane->liveSnipes(), 0);
    }
};

QTEST_MAIN(test_snipeFaults)
#include "test_snipeFaults.moc"
