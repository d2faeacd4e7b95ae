// The HTTP sockets against the fake site: what goes out on the wire and which events come back.
#include "FakeSite.h"
#include "FakeSiteStart.h"
#include "platform/HTTPSecureSocket.h"
#include "platform/networkDefaults.h"
#include "platform/offLoop.h"

#include <QNetworkReply>
#include <QTcpServer>
#include <QTest>
#include <memory>

namespace
{

// Sends requests through the plain and the secure socket to a fake site and compares both ends:
// the events a socket raises and the requests the site recorded. An Events object listens to a
// socket, and fetch() runs one GET from start to end and returns what was heard. The site is
// started once and cleared before each test, so routes must be set before a request goes out. Some
// tests hold back answers or worker jobs to look at a moment in between, and cleanup() releases
// both.
const QString host = QStringLiteral("www.shop.test");

// Records a socket's events in order.
struct Events {
    // One word for each event, in the order they came. A complete answer reads connected, headers,
    // page.
    QStringList names;
    // Set by the headers event and again by the page event; it stays 0 if neither comes.
    int status = 0;
    // The address as the page event reports it, which can differ from the one that went out.
    QString url;
    QString content;
    InternetHeaders headers;
    // Stays 0 until an error event comes; names tells for certain whether one did.
    int error = 0;

    // The handlers keep a pointer to this object, so it must stay in place while the socket can
    // raise events. Watching a socket again replaces its earlier handlers.
    void watch(HTTPSocket &socket)
    {
        socket.onConnected = [this] { names << "connected"; };
        socket.onHeadersReceived = [this](const InternetHeaders &received, int httpStatus) {
            names << "headers";
            headers = received;
            status = httpStatus;
        };
        // The headers passed along with the page are ignored, so headers keeps what the headers
        // event brought.
        socket.onPageReceived = [this](const QString &address, int httpStatus, const InternetHeaders &,
                                       const QString &page) {
            names << "page";
            url = address;
            status = httpStatus;
            content = page;
        };
        socket.onError = [this](int code) {
            names << "error";
            error = code;
        };
    }
    // A request ends in a page or an error; connected and headers leave it open.
    bool ended() const { return names.contains("page") || names.contains("error"); }
    // Returns false when time runs out. The default of 10 seconds is longer than the 5-second
    // request limits used below, so the socket's own time-out comes first. A request closed by its
    // caller raises neither ending and can't be waited for this way.
    bool waitForEnd(int timeoutMs = 10'000) const
    {
        return FakeSite::waitUntil([this] { return ended(); }, timeoutMs);
    }
};

// A text that changes every kilobyte: a page taken in pieces comes whole and in order.
QByteArray patterned(qint64 size)
{
    QByteArray body(size, 'a');
    // The division comes before the remainder: bytes 0 to 1023 are a, 1024 to 2047 are b, and at
    // byte 26624 the letters start again with a. Plain ASCII keeps one character to a byte, so the
    // tests can compare the page through fromLatin1().
    for (qint64 at = 0; at < size; ++at)
        body[at] = char('a' + at / 1024 % 26);
    return body;
}

// A loopback port on which nothing listens.
quint16 closedPort()
{
    // Port 0 lets the system pick a free port. The number is read while the server listens, and
    // the server's destruction on return closes the port, so a connection to it is refused.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

} // namespace

class TestNet : public QObject
{
    Q_OBJECT

    FakeSite site;

    // One GET on a fresh secure socket, run to its end.
    Events fetch(const QString &url, int timeoutMs = networkDefaults::requestTimeoutMs)
    {
        // The socket lives for this call only, so no header or handler carries over to the next
        // fetch. The result of the wait is dropped: if no end came, names holds neither page nor
        // error, and the caller's own checks fail.
        HTTPSecureSocket socket;
        socket.requestTimeout = timeoutMs;
        Events events;
        events.watch(socket);
        socket.Get(url);
        events.waitForEnd();
        return events;
    }

  private slots:
    // Runs once before the tests; if the site can't start, Qt Test runs none of them.
    void initTestCase() { QVERIFY(startFakeSite(site)); }

    // Also empties the record of requests, so each data row counts from zero.
    void init() { site.clear(); }

    // Both switches are static and outlast a socket. A check that fails between hold and release
    // leaves its test at once, but Qt Test still calls this, so the next test doesn't wait on held
    // work.
    void cleanup()
    {
        HTTPSocket::holdAnswers(false);
        offLoop::holdWorkers(false);
    }

    void postSendsTheFormInOrder()
    {
        site.route("POST", host + "/ws/eBayISAPI.dll", FakeReply::page("signed in"));
        Dictionary form;
        form.Value("MfcISAPICommand", "SignInWelcome");
        form.Value("pa3", "");
        form.Value("ru", "http://my.shop.test/ws/eBayISAPI.dll?MyEbayBeta&amp;MyEbay=&amp;gbh=1");
        // The percent signs already in the value are escaped once more, %251E becoming %25251E, so
        // that decoding gives back exactly what was set.
        form.Value("kdata", "%251E%251F");
        // The name is set a second time: the body must hold it once, in its first place, which
        // makes five fields out of six calls.
        form.Value("pa3", "");
        // The ö goes out as its two UTF-8 bytes, %C3%B6, the space as %20 and the plus as %2B. A
        // bare plus in a form would be read back as a space.
        form.Value("userid", QString::fromUtf8("Jörg Smith+1"));

        HTTPSecureSocket socket;
        Events events;
        events.watch(socket);
        socket.SetFormData(form);
        socket.Post("https://" + host + "/ws/eBayISAPI.dll?co_partnerId=2&amp;siteid=0&amp;UsingSSL=1");
        QVERIFY(events.waitForEnd());
        QCOMPARE(events.names, QStringList({"connected", "headers", "page"}));
        QCOMPARE(events.content, QString("signed in"));

        const QList<FakeRequest> requests = site.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].method, QString("POST"));
        QCOMPARE(requests[0].body,
                 QByteArray("MfcISAPICommand=SignInWelcome&pa3=&ru=http%3A%2F%2Fmy.shop.test%2Fws%2F"
                            "eBayISAPI.dll%3FMyEbayBeta%26amp%3BMyEbay%3D%26amp%3Bgbh%3D1"
                            "&kdata=%25251E%25251F&userid=J%C3%B6rg%20Smith%2B1"));
        QCOMPARE(requests[0].header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(requests[0].form.size(), 5);
        QCOMPARE(requests[0].formValue("kdata"), QString("%251E%251F"));
        QCOMPARE(requests[0].formValue("userid"), QString::fromUtf8("Jörg Smith+1"));
    }

    void headersComeFirstWithEveryLine()
    {
        // Other headers stand between the three cookies, and the value of Cache-Control contains
        // the words Set-Cookie. A search for that text anywhere in a line would count one cookie
        // too many.
        site.route("GET", host + "/signin",
                   FakeReply::page("<html>sign in</html>")
                       .header("Set-Cookie", "nonsession=AB; path=/; domain=.shop.test")
                       .header("X-Note", "one")
                       .header("Set-Cookie", "cid=77%23; path=/")
                       .header("Cache-Control", "private=Set-Cookie")
                       .header("Set-Cookie", "s=x"));
        HTTPSecureSocket socket;
        Events events;
        events.watch(socket);
        socket.Get("https://" + host + "/signin");
        QVERIFY(events.waitForEnd());
        QCOMPARE(events.names, QStringList({"connected", "headers", "page"}));
        QCOMPARE(events.status, 200);

        QStringList cookies;
        // Goes through the headers by index, because a lookup by name gives a single value and
        // these three lines share one name.
        for (int i = 0; i < events.headers.Count(); ++i) {
            if (events.headers.Name(i).compare("set-cookie", Qt::CaseInsensitive) == 0)
                cookies << events.headers.Value(i);
        }
        QCOMPARE(cookies,
                 QStringList({"nonsession=AB; path=/; domain=.shop.test", "cid=77%23; path=/", "s=x"}));
        const QString source = events.headers.Source();
        // The cookie lines stand together in Source(), in the order they were set, although other
        // headers were set between them.
        QVERIFY(source.contains("Set-Cookie: nonsession=AB; path=/; domain=.shop.test\r\n"
                                "Set-Cookie: cid=77%23; path=/\r\nSet-Cookie: s=x\r\n"));
        QVERIFY(source.contains("Cache-Control: private=Set-Cookie\r\n"));
        // Set as X-Note and asked for as x-note: the lookup ignores case.
        QCOMPARE(events.headers.Value("x-note"), QString("one"));
    }

    // A complete answer is a page whatever its status says; the error event is kept for requests
    // that got no complete answer.
    void errorStatusIsAPage_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("not found") << 404 << QByteArray("<html>gone</html>");
        QTest::newRow("server error") << 500 << QByteArray("<html>oops</html>");
        QTest::newRow("forbidden") << 403 << QByteArray("no");
        QTest::newRow("redirect not followed") << 302 << QByteArray("moved");
        // No body at all must still raise the page event, or a caller would wait for an end that
        // never comes.
        QTest::newRow("empty page") << 200 << QByteArray();
    }
    void errorStatusIsAPage()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        // Each row carries a Location, so the 302 has somewhere to lead, and following it would
        // show as a second request.
        site.route(
            "GET", host + "/page",
            FakeReply::page(body, status).header("Location", "https://" + host.toLatin1() + "/elsewhere"));
        const Events events = fetch("https://" + host + "/page");
        QCOMPARE(events.names, QStringList({"connected", "headers", "page"}));
        QCOMPARE(events.status, status);
        QCOMPARE(events.content, QString::fromUtf8(body));
        QCOMPARE(events.headers.Value("Location"), "https://" + host + "/elsewhere");
        // A redirect followed by mistake could go out after the page event, so the count waits a
        // little.
        QTest::qWait(50);
        QCOMPARE(site.requests().size(), 1);
    }

    // The code is a Qt error number or one from networkDefaults. reachesSite is false where the
    // connection or the TLS handshake fails, as no HTTP request is sent before both are done.
    void transportFailureIsAnError_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("reachesSite");
        // Kept as int because Qt Test wants each value in a row to have exactly the type of its
        // column.
        const int refused = QNetworkReply::ConnectionRefusedError;
        const int closed = QNetworkReply::RemoteHostClosedError;
        const int tls = QNetworkReply::SslHandshakeFailedError;
        // Rows that expect some other error get a limit of 5000 ms to keep the time-out out of the
        // way; the time-out rows get 300 ms.
        QTest::newRow("refused") << QString("http://127.0.0.1:%1/").arg(closedPort()) << 5000 << refused
                                 << false;
        QTest::newRow("reset") << "https://" + host + "/reset" << 5000 << closed << true;
        QTest::newRow("reset plain") << "http://" + host + "/reset" << 5000 << closed << true;
        QTest::newRow("time-out") << "https://" + host + "/hang" << 300 << networkDefaults::errorTimedOut
                                  << true;
        QTest::newRow("slow beyond time-out")
            << "https://" + host + "/slow" << 300 << networkDefaults::errorTimedOut << true;
        // Part of the body has already come when the connection drops. It must not be passed on as
        // a short page.
        QTest::newRow("body cut by a reset") << "https://" + host + "/cut" << 5000 << closed << true;
        // The limit goes on running after the headers, so an answer that stops halfway ends too.
        QTest::newRow("headers then a hang")
            << "https://" + host + "/headers-only" << 300 << networkDefaults::errorTimedOut << true;
        // Read on to the close, the body would pass for a whole page.
        QTest::newRow("length not a number")
            << "https://" + host + "/bad-length" << 5000 << int(QNetworkReply::ProtocolFailure) << true;
        QTest::newRow("untrusted authority") << "https://untrusted.shop.test/" << 5000 << tls << false;
        QTest::newRow("wrong name") << "https://wrongname.shop.test/" << 5000 << tls << false;
    }
    void transportFailureIsAnError()
    {
        QFETCH(QString, url);
        QFETCH(int, timeoutMs);
        QFETCH(int, code);
        QFETCH(bool, reachesSite);
        // The routes are the same for each row, and the url column picks one. An empty method in a
        // route lets it answer the GET.
        site.route("", host + "/reset", FakeReply::reset());
        site.route("", host + "/hang", FakeReply::hang());
        site.route("", host + "/slow", FakeReply::page("late").delay(1000));
        site.route("", host + "/cut", FakeReply::cutByReset(QByteArray(4000, 'c')));
        site.route("", host + "/headers-only", FakeReply::headersThenHang("promised"));
        site.route("", host + "/bad-length", FakeReply::malformedLength("a whole page?", "13 bytes"));
        // These two hosts have a certificate fault but no route, since the handshake must fail
        // before a route is looked up.
        site.setCertificateFault("untrusted.shop.test", FakeSite::CertificateFault::UntrustedAuthority);
        site.setCertificateFault("wrongname.shop.test", FakeSite::CertificateFault::WrongName);
        const Events events = fetch(url, timeoutMs);
        // How many events come before the error depends on how far the request got, so only the
        // last one is fixed.
        QVERIFY(events.names.endsWith("error"));
        QVERIFY(!events.names.contains("page"));
        QCOMPARE(events.error, code);
        // Qt sends a request again, up to three times, when the connection closes before any answer.
        QCOMPARE(!site.requests().isEmpty(), reachesSite);
    }

    void postGoesOutOnceWhenItsConnectionCloses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("secure") << "https://" + host + "/reset";
        QTest::newRow("plain") << "http://" + host + "/reset";
    }
    void postGoesOutOnceWhenItsConnectionCloses()
    {
        // A bid that reached the site and lost its answer must not be placed again.
        QFETCH(QString, url);
        site.route("POST", host + "/reset", FakeReply::reset());
        HTTPSecureSocket socket;
        Events events;
        events.watch(socket);
        Dictionary form;
        form.Value("maxbid", "12.50");
        socket.SetFormData(form);
        socket.Post(url);
        QVERIFY(events.waitForEnd());
        QVERIFY(events.names.endsWith("error"));
        // The condition never holds, so this simply keeps the event loop running for 200 ms, in
        // which a second POST would reach the site.
        FakeSite::waitUntil([] { return false; }, 200);
        QCOMPARE(site.requests().size(), 1);
        QCOMPARE(site.requests()[0].formValue("maxbid"), QString("12.50"));
    }

    void slowPageWithinTimeOut()
    {
        // The delay of 200 ms lies well within the limit of 5000 ms. The opposite case, 1000 ms
        // against 300, is a row of transportFailureIsAnError_data().
        site.route("GET", host + "/slow", FakeReply::page("late").delay(200));
        const Events events = fetch("https://" + host + "/slow", 5000);
        QCOMPARE(events.names, QStringList({"connected", "headers", "page"}));
        QCOMPARE(events.content, QString("late"));
    }

    void endedRequestRaisesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("close") << "close";
        QTest::newRow("destroy") << "destroy";
        QTest::newRow("next request") << "next";
        QTest::newRow("close in headers event") << "close in headers";
    }
    // Each row ends a request in its own way and then waits past the moments when its answer or
    // its time-out was due. Neither may raise an event any more.
    void endedRequestRaisesNothing()
    {
        QFETCH(QString, how);
        site.route("GET", host + "/hang", FakeReply::hang());
        site.route("GET", host + "/slow", FakeReply::page("x").delay(100));
        site.route("GET", host + "/next", FakeReply::page("next page"));
        // Held by pointer so that the destroy row can end the socket in the middle of a request,
        // while events lives on to record what comes.
        auto socket = std::make_unique<HTTPSecureSocket>();
        socket->requestTimeout = 400;
        Events events;
        events.watch(*socket);
        if (how == "close in headers") {
            // Replaces the handler set by watch(). The socket is closed from inside its own event
            // and must cope with that: the page that would follow is dropped.
            socket->onHeadersReceived = [&](const InternetHeaders &, int) {
                events.names << "headers";
                socket->Close();
            };
            socket->Get("https://" + host + "/slow");
            QVERIFY(site.waitForRequests(1));
        } else {
            socket->Get("https://" + host + "/hang");
            // The request must have reached the site first, or there would be nothing under way to
            // end.
            QVERIFY(site.waitForRequests(1));
            if (how == "close")
                socket->Close();
            else if (how == "destroy")
                socket.reset();
            else
                socket->Get("https://" + host + "/next");
        }
        QTest::qWait(700); // beyond the time-out and the delay
        // For the next row one set of events must come, that of the second request; the hanging
        // one may not add even a connected.
        if (how == "next")
            QCOMPARE(events.names, QStringList({"connected", "headers", "page"}));
        else if (how == "close in headers")
            QCOMPARE(events.names, QStringList({"connected", "headers"}));
        else
            QVERIFY(!events.names.contains("error") && !events.names.contains("page"));
    }

    // Here written is the address handed to Get() and sent is the one the site must receive.
    void urlGoesOutAsWritten_data()
    {
        QTest::addColumn<int>("kind"); // 0 plain socket, 1 secure socket with Secure off, 2 with Secure on
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("sent");
        const QString h = "https://" + host;
        // For the rows whose address must leave exactly as written, so one string fills both
        // columns.
        const auto unchanged = [](const char *name, int kind, const QString &url) {
            QTest::newRow(name) << kind << url << url;
        };
        unchanged("double slash", 0, h + "/itm//123");
        unchanged("literal &amp;", 2, h + "/ws/eBayISAPI.dll?co_partnerId=2&amp;siteid=0&amp;UsingSSL=1");
        unchanged("encoded slashes kept", 2, h + "/ws/eBayISAPI.dll?SignIn&ru=https%3A%2F%2F" + host + "%2F");
        unchanged("plain stays plain", 1, "http://" + host + "/itm/_/123");
        unchanged("plain socket keeps https", 0, h + "/itm//5");
        // The plus and the escaped é must pass untouched; decoding or escaping them again would
        // send another query.
        unchanged("search query", 0, "http://" + host + "/sch/i.html?_nkw=red+shoe%C3%A9&_pgn=2");
        QTest::newRow("secure takes http address")
            << 2 << "http://" + host + "/ws/eBayISAPI.dll?EbayTime" << h + "/ws/eBayISAPI.dll?EbayTime";
        // The switch to https also drops port 80, which belongs to plain HTTP. The last row shows
        // the same for an address that is https from the start, with Secure off.
        QTest::newRow("secure on port 80")
            << 2 << "http://" + host + ":80/itm/ws/eBayISAPI.dll?ViewItem&item=12"
            << h + "/itm/ws/eBayISAPI.dll?ViewItem&item=12";
        QTest::newRow("https on port 80") << 1 << h + ":80/x" << h + "/x";
    }
    void urlGoesOutAsWritten()
    {
        QFETCH(int, kind);
        QFETCH(QString, written);
        QFETCH(QString, sent);
        // The fallback answers whatever address arrives, so a wrongly changed one still ends in a
        // page and is caught by the comparison with sent.
        site.setFallback(FakeReply::page("ok"));
        std::unique_ptr<HTTPSocket> socket;
        if (kind == 0) {
            socket = std::make_unique<HTTPSocket>();
        } else {
            auto secure = std::make_unique<HTTPSecureSocket>();
            // Set while the pointer still has the derived type, before it moves into the one for
            // the base class.
            secure->Secure = kind == 2;
            socket = std::move(secure);
        }
        Events events;
        events.watch(*socket);
        socket->Get(written);
        QVERIFY(events.waitForEnd());
        QCOMPARE(events.names.last(), QString("page"));
        // The event repeats the caller's own spelling even when another address went out: an http
        // address sent over https is still reported as http.
        QCOMPARE(events.url, written);
        QCOMPARE(site.requests().value(0).url, sent);
    }

    void oneUserAgent_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("as written") << QStringList({"User-agent"})
                                    << QByteArray("Mozilla/5.0 (Macintosh) set");
        QTest::newRow("upper case") << QStringList({"USER-AGENT"})
                                    << QByteArray("Mozilla/5.0 (Macintosh) set");
        // The two spellings name one header, so the second call must replace the first and not add
        // a line.
        QTest::newRow("set twice") << QStringList({"user-agent", "User-agent"})
                                   << QByteArray("Mozilla/5.0 (Macintosh) set");
        // Without one of ours, Qt sends its own.
        QTest::newRow("none") << QStringList() << QByteArray("Mozilla/5.0");
    }
    void oneUserAgent()
    {
        QFETCH(QStringList, names);
        QFETCH(QByteArray, expected);
        HTTPSecureSocket socket;
        Events events;
        events.watch(socket);
        for (const QString &name : names)
            socket.SetRequestHeader(name, "Mozilla/5.0 (Macintosh) set");
        socket.Get("https://" + host + "/");
        QVERIFY(events.waitForEnd());
        const FakeRequest request = site.requests().value(0);
        // Qt adds its own User-Agent when it finds none set, so the count shows that ours took its
        // place instead of joining it.
        QCOMPARE(request.headerCount("User-Agent"), 1);
        QCOMPARE(request.header("User-Agent"), expected);
    }

    // Two requests share one socket. The cookie set by the first answer must not come back with
    // the second, while the header set by hand goes out both times, byte for byte, stray
    // semicolons included.
    void noCookieJarAndHeadersStay()
    {
        // The two answers are given out in turn, so the content tells which request got which.
        site.routeSequence(
            "GET", host + "/a",
            {FakeReply::page("one").header("Set-Cookie", "sid=secret; path=/"), FakeReply::page("two")});
        HTTPSecureSocket socket;
        socket.SetRequestHeader("cookie", ";cid=1; a=b;;");
        for (const char *expected : {"one", "two"}) {
            // A new recorder for each round: watch() replaces the handlers that still point to the
            // last one, and must do so before Get().
            Events events;
            events.watch(socket);
            socket.Get("https://" + host + "/a");
            QVERIFY(events.waitForEnd());
            QCOMPARE(events.content, QString(expected));
        }
        const QList<FakeRequest> requests = site.requests();
        QCOMPARE(requests.size(), 2);
        for (const FakeRequest &request : requests) {
            QCOMPARE(request.headerCount("Cookie"), 1);
            QCOMPARE(request.header("Cookie"), QByteArray(";cid=1; a=b;;"));
        }
    }

    // Qt leaves out a header whose value is null: an empty value must still go out, once.
    void emptyHeaderGoesOutUntilRemoved_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("null") << QString();
        QTest::newRow("empty") << QString("");
    }
    void emptyHeaderGoesOutUntilRemoved()
    {
        QFETCH(QString, value);
        HTTPSecureSocket socket;
        socket.SetRequestHeader("cookie", value);
        // The first round sends the header and the second goes out after its removal, both on the
        // same socket, so a header left over would show.
        for (bool removed : {false, true}) {
            // Set as cookie and removed as Cookie: the name must match without regard to case.
            if (removed)
                socket.RemoveRequestHeader("Cookie");
            Events events;
            events.watch(socket);
            socket.Get("https://" + host + "/");
            QVERIFY(events.waitForEnd());
        }
        const QList<FakeRequest> requests = site.requests();
        QCOMPARE(requests.size(), 2);
        // This count proves that the header was sent. The value alone can't, as a null QByteArray
        // equals an empty one.
        QCOMPARE(requests[0].headerCount("Cookie"), 1);
        QCOMPARE(requests[0].header("Cookie"), QByteArray(""));
        QCOMPARE(requests[1].headerCount("Cookie"), 0);
    }

    void pageIsDecodedByCharset_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        // The ü is the two bytes C3 BC in UTF-8 and the single byte FC in Latin-1. Both rows must
        // end in the same text.
        QTest::newRow("utf-8") << QByteArray("text/html; charset=utf-8") << QByteArray("M\xC3\xBCnchen")
                               << QString::fromUtf8("München");
        QTest::newRow("latin-1") << QByteArray("text/html; charset=ISO-8859-1") << QByteArray("M\xFCnchen")
                                 << QString::fromUtf8("München");
        // Byte 80 is the euro sign in windows-1252 but a control character in Latin-1, so the two
        // can't stand in for each other. The quotes around the charset's name must be taken off as
        // well.
        QTest::newRow("windows-1252") << QByteArray("text/html;charset=\"windows-1252\"")
                                      << QByteArray("\x80 5") << QString::fromUtf8("€ 5");
        // With no charset, or an unknown one as in the next row, the body is read as UTF-8, where
        // E2 82 AC is the euro sign.
        QTest::newRow("no charset") << QByteArray("text/html") << QByteArray("\xE2\x82\xAC 5")
                                    << QString::fromUtf8("€ 5");
        QTest::newRow("unknown charset") << QByteArray("text/html; charset=x-nothing")
                                         << QByteArray("\xE2\x82\xAC") << QString::fromUtf8("€");
    }
    void pageIsDecodedByCharset()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        site.route("GET", host + "/item", FakeReply::page(body).header("Content-Type", contentType));
        QCOMPARE(fetch("https://" + host + "/item").content, text);
    }

    // The cap itself still fits and one byte more does not. Both sizes are tried without a length
    // too, because such a body can only be measured as it comes in.
    void pageSizeIsCapped_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("withLength");
        QTest::addColumn<bool>("fits");
        QTest::newRow("at the cap") << networkDefaults::maximumPageBytes << true << true;
        QTest::newRow("beyond the cap") << networkDefaults::maximumPageBytes + 1 << true << false;
        QTest::newRow("at the cap, ended by the close") << networkDefaults::maximumPageBytes << false << true;
        QTest::newRow("beyond the cap, ended by the close")
            << networkDefaults::maximumPageBytes + 1 << false << false;
    }
    void pageSizeIsCapped()
    {
        QFETCH(qint64, size);
        QFETCH(bool, withLength);
        QFETCH(bool, fits);
        const QByteArray body = patterned(size);
        site.route("GET", host + "/big", withLength ? FakeReply::page(body) : FakeReply::withoutLength(body));
        const Events events = fetch("https://" + host + "/big");
        // Only the last event is compared, since a page that is too large may have raised others
        // before its error.
        QCOMPARE(events.names.last(), QString(fits ? "page" : "error"));
        if (fits)
            QVERIFY(events.content == QString::fromLatin1(body));
        else
            QCOMPARE(events.error, networkDefaults::errorTooLarge);
    }

    // The largest answer all waiting with Qt before the loop takes any of it: the loop still
    // takes at most a quarter of a megabyte of it per turn.
    void answerIsTakenAQuarterMegabyteATurn()
    {
        const QByteArray body = patterned(networkDefaults::maximumPageBytes);
        site.route("GET", host + "/big", FakeReply::page(body));
        HTTPSecureSocket socket;
        Events events;
        events.watch(socket);
        // The hold is set before the request and lifted once an answer waits whole, so the body
        // has piled up when the loop starts on it.
        HTTPSocket::holdAnswers(true);
        socket.Get("https://" + host + "/big");
        QVERIFY(FakeSite::waitUntil([] { return HTTPSocket::heldAnswers() == 1; }));
        // Cleared before the release, so the figures cover only the taking of this answer.
        HTTPSocket::resetLoopWork();
        HTTPSocket::holdAnswers(false);
        QVERIFY(events.waitForEnd());
        QCOMPARE(events.names.last(), QString("page"));
        QVERIFY(events.content == QString::fromLatin1(body));
        // A zero would mean that nothing was measured, and the limit below would then hold for no
        // reason.
        QVERIFY(HTTPSocket::loopWorkDone().largestTake > 0);
        QVERIFY2(HTTPSocket::loopWorkDone().largestTake <= 256 * 1024,
                 qPrintable(QString::number(HTTPSocket::loopWorkDone().largestTake)));
    }

    // A page of less than half a megabyte is joined and decoded on the loop; a larger one on a
    // worker (held here), and it comes once the worker has done.
    void largePageIsJoinedOffTheLoop_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("offTheLoop");
        // Half a megabyte is 524288 bytes: a page of 524287 is still joined on the loop, and one
        // of 524288 goes to a worker.
        QTest::newRow("just under half a megabyte") << qint64(512 * 1024 - 1) << false;
        QTest::newRow("half a megabyte") << qint64(512 * 1024) << true;
        QTest::newRow("at the cap") << networkDefaults::maximumPageBytes << true;
    }
    void largePageIsJoinedOffTheLoop()
    {
        QFETCH(qint64, size);
        QFETCH(bool, offTheLoop);
        const QByteArray body = patterned(size);
        site.route("GET", host + "/large", FakeReply::page(body));
        HTTPSecureSocket socket;
        Events events;
        events.watch(socket);
        HTTPSocket::resetLoopWork();
        // Held before the request goes out, so that a worker can't finish a large page before the
        // test has looked.
        offLoop::holdWorkers(true);
        socket.Get("https://" + host + "/large");
        // Waits for whichever comes first: the end of the request, or a job standing in the worker
        // queue.
        QVERIFY(FakeSite::waitUntil([&] { return events.ended() || offLoop::heldWork() > 0; }));
        // While the workers are held, only a page joined on the loop can have ended.
        QCOMPARE(events.ended(), !offTheLoop);
        offLoop::holdWorkers(false);
        QVERIFY(events.waitForEnd());
        QCOMPARE(events.names.last(), QString("page"));
        QVERIFY(events.content == QString::fromLatin1(body));
        // Counts joins on the loop alone: the full size for the small page and 0 for those a
        // worker joined.
        QCOMPARE(HTTPSocket::loopWorkDone().largestPageJoined, offTheLoop ? 0 : size);
    }
};

// Starts the tests under a QCoreApplication, which supplies the event loop that sockets and timers
// need without a display.
QTEST_GUILESS_MAIN(TestNet)
#include "tst_net.moc"
