// The version check: reading the version file from the update server and the window that
// announces a newer version.
#include "programRun.h"

#include "core/newUpdateWindow.h"
#include "core/updateMessageTimer.h"
#include "core/updateSocket.h"
#include "store/auctionDatabase.h"

#include <QPlainTextEdit>

namespace
{

// The running version is 3.39, so the first block is old news. The second block gives its date
// before its version, so the parts must be found by tag and not by position, and its bold tags
// must stay in the text.
const QByteArray versionFile =
    "<corvane>\n<currentVersion>3.5</currentVersion>\n"
    "<versionInformation><versionID>3.39</versionID><versionDate>May 1</versionDate>"
    "<versionUpdates>Old.</versionUpdates></versionInformation>\n"
    "<versionInformation><versionDate>June 2</versionDate><versionID>3.4</versionID>"
    "<versionUpdates>Faster <b>bids</b>.</versionUpdates></versionInformation>\n"
    "<versionInformation><versionID>3.5</versionID><versionDate>July 3</versionDate>"
    "<versionUpdates>Folders.</versionUpdates></versionInformation>\n</corvane>\n";

} // namespace

class test_versionCheck : public programRunTest
{
    Q_OBJECT

  private slots:
    void cleanup()
    {
        // Routes stay in the fake site from test to test. The running version is put back as the
        // reply so that later starts announce nothing.
        site.route("GET", versionFileRoute, FakeReply::page("<currentVersion>3.39</currentVersion>"));
    }

    void whatsNew_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("skipped");
        QTest::addColumn<QString>("newest");
        QTest::addColumn<QString>("list");
        // 3.39 is left out because it equals the running version; 3.4 counts as newer because
        // versions compare as numbers, .4 against .39. Each entry ends in a carriage return.
        QTest::newRow("every block above the running version")
            << QString(versionFile) << ""
            << "3.5"
            << "WHAT'S NEW?\r3.4 - June 2 - Faster <b>bids</b>.\r3.5 - July 3 - Folders.\r";
        // A block must be above both the running and the skipped version, so 3.4 itself drops out.
        QTest::newRow("above the skipped one too") << QString(versionFile) << "3.4"
                                                   << "3.5"
                                                   << "WHAT'S NEW?\r3.5 - July 3 - Folders.\r";
        // The heading comes even when there is nothing to list.
        QTest::newRow("no blocks") << "<currentVersion>3.6</currentVersion>"
                                   << ""
                                   << "3.6"
                                   << "WHAT'S NEW?\r";
        // A block with no version cannot be compared, so it is left out although it has a date.
        QTest::newRow("a block without a version")
            << "<currentVersion>4</currentVersion><versionInformation><versionDate>x</versionDate>"
               "</versionInformation>\n"
            << ""
            << "4"
            << "WHAT'S NEW?\r";
        // What stands between the tag's name and the closing tag is taken as it is, attribute
        // included. The blank in the closing tag does not keep it from being found.
        QTest::newRow("an attribute in the tag") << "<currentVersion v=\"1\">3.10</currentVersion >"
                                                 << ""
                                                 << "v=\"1\">3.10"
                                                 << "WHAT'S NEW?\r";
        // Without the tag the version is empty text.
        QTest::newRow("an error page") << "<html>Not Found</html>"
                                       << ""
                                       << ""
                                       << "WHAT'S NEW?\r";
    }
    void whatsNew()
    {
        QFETCH(QString, page);
        QFETCH(QString, skipped);
        QFETCH(QString, newest);
        QFETCH(QString, list);
        QCOMPARE(updateSocket::currentVersion(page), newest);
        QCOMPARE(updateSocket::whatsNew(page, "3.39", skipped), list);
    }

    // Replies near the size cap are read in one pass: read the old way, each of these took hours.
    void largeReplies_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("list");
        const QString block = QStringLiteral("<versionInformation><versionID>3.%1</versionID><versionDate>d"
                                             "</versionDate><versionUpdates>u</versionUpdates>"
                                             "</versionInformation>\n");
        QString manyBlocks = QStringLiteral("<currentVersion>3.99</currentVersion>\n");
        QString manyLines = QStringLiteral("WHAT'S NEW?\r");
        // The reply is filled until it has at least eight million characters, and the expected
        // list grows along with it.
        for (int i = 0; manyBlocks.size() < 8'000'000; ++i) {
            // The minor number runs from 40 to 99 and starts over, so each block is above 3.39 and
            // must be listed. Block 0 and block 60 are both 3.40: a version that comes twice is
            // listed twice.
            const int minor = 40 + i % 60;
            manyBlocks += block.arg(minor);
            manyLines += QStringLiteral("3.%1 - d - u\r").arg(minor);
        }
        QTest::newRow("many blocks") << manyBlocks << manyLines;
        // 380,000 closing tags of 22 characters, line end included, make about 8.4 million
        // characters with no opening tag among them. They must be passed over and not be paired
        // with the one block at the end.
        QTest::newRow("closing tags ahead of the only block")
            << QStringLiteral("</versionInformation>\n").repeated(380'000) + block.arg(5)
            << QStringLiteral("WHAT'S NEW?\r3.5 - d - u\r");
    }
    void largeReplies()
    {
        QFETCH(QString, page);
        QFETCH(QString, list);
        QCOMPARE(updateSocket::whatsNew(page, "3.39", ""), list);
    }

    void versionsCompareAsNumbers_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("skipped");
        QTest::addColumn<bool>("newer");
        // As numbers 3.4 is 3.40; comparing the part after the point as a whole number, 4 against
        // 39, would give the opposite.
        QTest::newRow("3.4 is above 3.39") << "3.4"
                                           << "" << true;
        // 3.10 is 3.1 and so lies below.
        QTest::newRow("3.10 is below 3.39") << "3.10"
                                            << "" << false;
        QTest::newRow("the same") << "3.39"
                                  << "" << false;
        // Above the running version, but not above the skipped one: a version has to pass both.
        QTest::newRow("skipped") << "3.5"
                                 << "3.5" << false;
        QTest::newRow("above the skipped one") << "3.6"
                                               << "3.5" << true;
        // Text that is no number never counts as newer.
        QTest::newRow("not a number") << "new"
                                      << "" << false;
    }
    void versionsCompareAsNumbers()
    {
        QFETCH(QString, version);
        QFETCH(QString, skipped);
        QFETCH(bool, newer);
        QCOMPARE(updateSocket::isNewer(version, "3.39", skipped), newer);
    }

    void startAnnouncesANewerVersion()
    {
        // The route must stand before open, because the start itself sends the request.
        site.route("GET", versionFileRoute, FakeReply::page(versionFile));
        programRun run;
        app &a = run.open();
        // The window comes only once the reply has been read, so the event loop runs for up to ten
        // seconds until it appears.
        QVERIFY(QTest::qWaitFor([] { return !WindowDriver::openWindowsOf<newUpdateWindow>().isEmpty(); },
                                10'000));
        newUpdateWindow &window = *WindowDriver::openWindowsOf<newUpdateWindow>().first();
        QCOMPARE(window.newestVersion, QStringLiteral("3.5"));
        // The field shows each carriage return as a line break.
        QCOMPARE(
            window.descriptionField->widget()->findChild<QPlainTextEdit *>()->toPlainText(),
            QStringLiteral("WHAT'S NEW?\n3.4 - June 2 - Faster <b>bids</b>.\n3.5 - July 3 - Folders.\n"));
        QCOMPARE(window.StaticText1->Text(), QStringLiteral("A new update is now available.  Visit "
                                                            "https://www.corvane.com for more information."));
        const FakeRequest request = site.requests().constFirst();
        QCOMPARE(request.url, QStringLiteral("https://www.corvane.com/version.txt"));

        // Visit opens the download page and leaves the window open.
        BrowserRecorder browser;
        QVERIFY(WindowDriver::click(window.PushButton1));
        QCOMPARE(browser.urls, QStringList{"https://www.corvane.com/download.html"});
        QVERIFY(!window.Closed());

        // Skip stores the announced version and holds from now on.
        QVERIFY(WindowDriver::click(window.dismissButton));
        QVERIFY(WindowDriver::openWindowsOf<newUpdateWindow>().isEmpty());
        QCOMPARE(a.lastSkippedVersion, QStringLiteral("3.5"));
        // The row is loaded again, so the check below covers the table and not only the program's
        // own copy.
        a.auctionDB->mPreferences->FirstRecord();
        QCOMPARE(a.auctionDB->mPreferences->lastSkippedVersion->GetString(), QStringLiteral("3.5"));

        // Cleared so that the wait below counts only the new check and not the one from the start.
        site.clearRequests();
        // Calls the daily timer's action directly; its period is a full day.
        a.myUpdateMessageTimer->Event_Action();
        QVERIFY(site.waitForRequests(1));
        // That no window appears cannot be waited for, so the reply gets 200 milliseconds to be
        // handled before the check.
        QTest::qWait(200);
        QVERIFY(WindowDriver::openWindowsOf<newUpdateWindow>().isEmpty());
    }

    void nothingNewerShowsNothing_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("the running version") << QByteArray("<currentVersion>3.39</currentVersion>");
        // 3.1 is below 3.39 as a number.
        QTest::newRow("an older one") << QByteArray("<currentVersion>3.1</currentVersion>");
        QTest::newRow("an error page") << QByteArray("<html>Server Error</html>");
    }
    void nothingNewerShowsNothing()
    {
        QFETCH(QByteArray, reply);
        // The HTML row is sent with status 500, the version files with 200.
        site.route("GET", versionFileRoute, FakeReply::page(reply, reply.startsWith("<html>") ? 500 : 200));
        site.clearRequests();
        programRun run;
        run.open();
        QVERIFY(site.waitForRequests(1));
        QTest::qWait(200);
        QVERIFY(WindowDriver::openWindowsOf<newUpdateWindow>().isEmpty());
        QVERIFY(run.messages().size() == 1); // only the request for the account
    }

    void aFailedCheckShowsNothing()
    {
        // The connection breaks off without any reply.
        site.route("GET", versionFileRoute, FakeReply::reset());
        site.clearRequests();
        programRun run;
        run.open();
        QVERIFY(site.waitForRequests(1));
        QTest::qWait(200);
        QVERIFY(WindowDriver::openWindowsOf<newUpdateWindow>().isEmpty());
        // A failed check must not bother the user with an alert window either. The request for the
        // account is counted under messages, not alerts.
        QCOMPARE(run.alerts(), QStringList());
    }
};

QTEST_MAIN(test_versionCheck)
#include "test_versionCheck.moc"
