// A live snipe's sign-in against the fake site: the sign-in page, the sign-in form and the
// first bid step, with the exact requests and the session cookie string at each step.
#include "FakeSite.h"
#include "FakeSiteStart.h"
#include "MessageRecorder.h"
#include "core/app.h"
#include "sniping/bidSocket.h"
#include "sniping/biddingClass.h"
#include "sniping/loginSocket1.h"
#include "sniping/loginSocket2.h"
#include "store/auctionDatabase.h"
#include <QTemporaryDir>
#include <QtTest>

namespace
{

const QByteArray userAgent =
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 10.11 rv:46.0 Gecko/20100101 Firefox/46.0";
const QString signInPageUrl = "https://www.ebay.com/ws/eBayISAPI.dll?SignIn&ru=https%3A%2F%2Fwww.ebay.com%2F";
const QString signInFormUrl =
    "https://signin.ebay.com/ws/eBayISAPI.dll?co_partnerId=2&amp;siteid=0&amp;UsingSSL=1";
// The item number is the currentSnipeID that init sets, so the two must change together.
const QString bidUrl =
    "https://offer.ebay.com/ws/eBayISAPI.dll?MakeBid&fromPage=2047675&item=123456789012&fb=2";

// The four values differ from one another, so a value posted under the wrong field name shows up
// in the comparison.
const QByteArray signInPage = "<form name=\"SignInForm\">\n"
                              "<input type=\"hidden\" id=\"mid\" name=\"mid\" value=\"M-1\">\n"
                              "<input type=\"hidden\" id=\"srt\" name=\"srt\" value=\"01000a7\">\n"
                              "<input type=\"hidden\" id=\"usid\" name=\"usid\" value=\"U-2\">\n"
                              "<input type=\"hidden\" id=\"rqid\" name=\"rqid\" value=\"R-3\">\n</form>";

// Compared as a whole list with the names in the posted form, so a field that is added, missing or
// moved fails the test.
const QStringList formFields = {"MfcISAPICommand",
                                "UsingSSL",
                                "inputversion",
                                "mid",
                                "usid",
                                "rgid",
                                "srt",
                                "lse",
                                "lsv",
                                "kgver",
                                "kgupg",
                                "kgstate",
                                "omid",
                                "bhid",
                                "hmid",
                                "rhr",
                                "siteid",
                                "co_partnerId",
                                "ru",
                                "pp",
                                "pa1",
                                "pa2",
                                "pa3",
                                "kgct",
                                "rtmData",
                                "i1",
                                "pageType",
                                "afbpmName",
                                "kdata",
                                "userid",
                                "pass"};

} // namespace

// Runs the chain from one request to the next: start() asks for the sign-in page, its answer leads
// to the posted form, and the form's answer leads to the bid request. FakeSite answers by route
// and records what arrived, and the tests wait for a number of requests before they compare. The
// application, the fake site and the database serve all tests, while init gives each test its own
// snipe and routes.
class test_snipeSignIn : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    // Members are destroyed in reverse order, so the application lets go of its database before
    // the folder with the file is removed.
    app corvane;
    FakeSite site;
    MessageRecorder messages;
    Ref<biddingClass> snipe;

    // The snipe's start, as its start timer sends it: the sign-in page request.
    void start()
    {
        snipe->myLoginSocket1 = makeRef<loginSocket1>();
        loginSocket1 &socket = *snipe->myLoginSocket1;
        // The socket reaches its snipe through this link, so it is set before the request goes
        // out. Clearing it cuts the chain, as releasedSnipeGoesNoFurther shows.
        socket.aliasMyBiddingClass = snipe;
        socket.ConnectionType = 3;
        socket.SetRequestHeader("User-agent", QString::fromLatin1(userAgent));
        socket.Get(signInPageUrl);
    }

    QList<FakeRequest> posts() const
    {
        // Leaves out the page request and keeps the order of arrival, so index 0 is the sign-in
        // form and index 1 the bid.
        QList<FakeRequest> out;
        for (const FakeRequest &request : site.requests()) {
            if (request.method == "POST")
                out << request;
        }
        return out;
    }

  private slots:
    void initTestCase()
    {
        // Started once for the whole run; init just clears it between tests.
        QVERIFY(startFakeSite(site));
        corvane.auctionDB = makeRef<auctionDatabase>(0);
        QVERIFY(corvane.auctionDB->Create(folder.filePath("auctions.vdb"), 1, 32768, 0));
    }

    void init()
    {
        // The tests wait for totals such as three requests, so the record of the test before has
        // to go first.
        site.clear();
        // A default sign-in page. A test that needs another answer routes the same address again
        // before it calls start().
        site.route("GET", "www.ebay.com/ws/eBayISAPI.dll",
                   FakeReply::page(signInPage)
                       .header("Set-Cookie", "nonsession=A1; path=/; domain=.ebay.com")
                       .header("Set-Cookie", "dp1=bu1p; expires=Sat, 01-Jan-2030 00:00:00 GMT"));
        // The bid request is never answered, so the snipe stops there and its cookies and action
        // can be compared at rest.
        site.route("POST", "offer.ebay.com/ws/eBayISAPI.dll", FakeReply::hang());
        snipe = makeRef<biddingClass>();
        snipe->currentSnipeID = "123456789012";
        snipe->currentSnipePrice = "12.5";
        snipe->currentSnipeQuantity = "1";
        // The "&" here and the "@" and space in the password have a meaning or an escape in form
        // data, so the test shows that they arrive unchanged.
        snipe->username = "buyer&one";
        snipe->password = "p@ss word";
        corvane.mainWindowOpen = "F";
    }

    void cleanup()
    {
        // Requests still waiting on the fake site must not answer into the next test.
        const auto stop = [](const auto &socket) {
            // A test may end before the chain has made all its sockets: a released snipe, for one,
            // has no myLoginSocket2.
            if (socket) {
                // The link goes before the close, so nothing that the closing sets off can reach
                // the snipe.
                socket->aliasMyBiddingClass.reset();
                socket->Close();
            }
        };
        stop(snipe->myLoginSocket1);
        stop(snipe->myLoginSocket2);
        stop(snipe->firstSocket);
        snipe.reset();
    }

    // Whatever the site answered to the sign-in form, on every site, the first bid step goes
    // out to the United States bidding host with the chain's cookie string.
    void signInToFirstBidStep_data()
    {
        QTest::addColumn<QString>("siteID");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("United States") << "1" << 200 << QByteArray("<html>My eBay</html>");
        QTest::newRow("Germany posts to the same addresses")
            << "3" << 200 << QByteArray("<html>Mein eBay</html>");
        // The body and the status do not decide whether the chain goes on: these two rows expect
        // the same bid request as a normal answer.
        QTest::newRow("empty answer") << "1" << 200 << QByteArray();
        QTest::newRow("error status") << "1" << 500 << QByteArray("<html>Server error</html>");
    }

    void signInToFirstBidStep()
    {
        QFETCH(QString, siteID);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        corvane.siteID = siteID;
        site.route("POST", "signin.ebay.com/ws/eBayISAPI.dll",
                   FakeReply::page(answer, status)
                       .header("Set-Cookie", "cid=C77; path=/")
                       .header("Set-Cookie", "s=S1"));
        start();
        // Three requests are the page, the form and the first bid step; posts() then leaves two of
        // them.
        QVERIFY(site.waitForRequests(3));

        const QList<FakeRequest> sent = posts();
        QCOMPARE(sent.size(), 2);
        const FakeRequest &form = sent[0];
        QCOMPARE(form.url, signInFormUrl);
        // start() writes the name as "User-agent". A count of one shows that no second header was
        // sent beside it.
        QCOMPARE(form.headerCount("User-Agent"), 1);
        QCOMPARE(form.header("User-Agent"), userAgent);
        QCOMPARE(form.header("cookie"), QByteArray("; nonsession=A1; dp1=bu1p;;"));
        QStringList names;
        for (const auto &[name, value] : form.form)
            names << name;
        QCOMPARE(names, formFields);
        // The page's rqid value is posted under the name rgid.
        QCOMPARE(form.formValue("rgid"), "R-3");
        QCOMPARE(form.formValue("mid"), "M-1");
        QCOMPARE(form.formValue("usid"), "U-2");
        QCOMPARE(form.formValue("srt"), "01000a7");
        QCOMPARE(form.formValue("kdata"), "%251E%251F");
        QCOMPARE(form.formValue("ru"),
                 "http://my.ebay.com/ws/eBayISAPI.dll?MyEbayBeta&amp;MyEbay=&amp;gbh=1&amp;guest=");
        QCOMPARE(form.formValue("userid"), "buyer&one");
        QCOMPARE(form.formValue("pass"), "p@ss word");

        const FakeRequest &bid = sent[1];
        QCOMPARE(bid.url, bidUrl);
        QCOMPARE(bid.form, (QList<std::pair<QString, QString>>{{"maxbid", "12.5"}}));
        QCOMPARE(bid.headerCount("User-Agent"), 1);
        // The form's answer sets a new cid, and the string before it held none. So nonsession and
        // dp1 are gone and the new cookies stand alone, in header order.
        QCOMPARE(bid.header("cookie"), QByteArray("; cid=C77; s=S1;;"));

        QCOMPARE(snipe->cookies, "; cid=C77; s=S1;;");
        // The action is already the confirmation page while the bid request is still unanswered:
        // it names the answer that is awaited.
        QCOMPARE(snipe->action, bidStep::confirmationPage);
        QVERIFY(snipe->firstSocket);
        QCOMPARE(snipe->firstSocket->aliasMyBiddingClass, snipe);
    }

    // A later step carries the chain's "cid" cookie in front of what the new answer set.
    void cidCarriedToTheBidStep()
    {
        corvane.siteID = "1";
        site.route("GET", "www.ebay.com/ws/eBayISAPI.dll",
                   FakeReply::page(signInPage).header("Set-Cookie", "cid=FIRST; path=/"));
        site.route("POST", "signin.ebay.com/ws/eBayISAPI.dll",
                   FakeReply::page("ok").header("Set-Cookie", "s=S2"));
        start();
        QVERIFY(site.waitForRequests(3));
        // In the first string cid is a new cookie and follows "; ". In the second it is carried,
        // so it stands first without a separator, and s=S2 comes after it.
        QCOMPARE(posts()[0].header("cookie"), QByteArray("; cid=FIRST;;"));
        QCOMPARE(posts()[1].header("cookie"), QByteArray("cid=FIRST; s=S2;;"));
    }

    // A snipe released while its sign-in page is on the way posts nothing.
    void releasedSnipeGoesNoFurther()
    {
        corvane.siteID = "1";
        // The delay of 100 ms leaves time to clear the link before the answer comes in.
        site.route("GET", "www.ebay.com/ws/eBayISAPI.dll", FakeReply::page(signInPage).delay(100));
        start();
        snipe->myLoginSocket1->aliasMyBiddingClass.reset();
        QVERIFY(site.waitForRequests(1));
        // Proving that nothing is posted takes the full wait, so 700 ms is chosen well above the
        // delay of 100.
        QVERIFY(!FakeSite::waitUntil([&] { return !posts().isEmpty(); }, 700));
        QVERIFY(!snipe->myLoginSocket2);
    }

    // A sign-in that cannot be reached ends the snipe as unable to bid, instead of leaving it
    // in progress for ever.
    void unreachableSignInEndsTheSnipe()
    {
        corvane.siteID = "1";
        site.route("GET", "www.ebay.com/ws/eBayISAPI.dll", FakeReply::reset());
        tblCompletedSnipes &completed = *corvane.auctionDB->mCompletedSnipes;
        completed.SetBlank();
        completed.auctionID->SetString(snipe->currentSnipeID);
        completed.result->SetString("5");
        // The snipe keeps its row in completedRow, which must be set before start() so that the
        // failure can be written to that row.
        snipe->completedRow = completed.AddRecord();
        start();
        QVERIFY(FakeSite::waitUntil([&] {
            // Goes to the last record, the one added above, on each poll, so that the result is
            // read from the right row as it stands now.
            completed.LastRecord();
            return completed.result->GetString() == "9";
        }));
        QVERIFY(posts().isEmpty());
    }
};

QTEST_MAIN(test_snipeSignIn)
#include "test_snipeSignIn.moc"
