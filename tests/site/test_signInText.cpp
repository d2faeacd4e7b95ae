// The texts of a sign-in chain: the session cookie string and the sign-in page's hidden values.
#include "site/collectCookies.h"
#include "site/readHiddenValue.h"
#include <QtTest>

// Checks two text functions against tables of cases: collectCookies turns an answer's header text
// and the previous cookie string into the next string, and readHiddenValue cuts a named value out
// of a page within two length limits. Each _data method declares columns and fills rows, and Qt
// Test runs the method of the same name once per row. The columns are fetched by name and type, so
// both methods of a pair must change together. Neither function needs a window or a network, so
// the program runs without a GUI application.
class test_signInText : public QObject
{
    Q_OBJECT

  private slots:
    void cookies_data();
    void cookies();
    void hiddenValue_data();
    void hiddenValue();
};

void test_signInText::cookies_data()
{
    QTest::addColumn<QString>("headers");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("cookies");
    // An unrelated header stands between the two cookies, so taking just the first match, or the
    // text up to the last one, would fail the rows that use this.
    const QString two = "HTTP/1.1 200 OK\r\nSet-Cookie: nonsession=AQ1; path=/; domain=.ebay.com\r\n"
                        "Content-Type: text/html\r\nSet-Cookie: dp1=bu1p; expires=Sat, 01-Jan-2030\r\n";

    // With nothing to carry and nothing new, the string is still the closing ";;" and not empty.
    QTest::newRow("first step, no cookies") << "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n"
                                            << ""
                                            << ";;";
    // From the previous string just cid is carried: s=1 is dropped, and cid stands first without
    // the "; " that new cookies get.
    QTest::newRow("later step, no cookies") << "HTTP/1.1 200 OK\r\n"
                                            << "; cid=K7x; s=1;;"
                                            << "cid=K7x;;";
    QTest::newRow("first step, two cookies, attributes dropped") << two << ""
                                                                 << "; nonsession=AQ1; dp1=bu1p;;";
    QTest::newRow("later step without cid in the previous string") << two << "; s=1;;"
                                                                   << "; nonsession=AQ1; dp1=bu1p;;";
    QTest::newRow("later step keeps the previous cid first") << two << "; s=1; cid=K7x; t=2;;"
                                                             << "cid=K7x; nonsession=AQ1; dp1=bu1p;;";
    // A new cid does not replace the carried one. Both go out, the old one in front.
    QTest::newRow("new cid beside the old one") << "Set-Cookie: cid=NEW; path=/\r\n"
                                                << "; cid=OLD;;"
                                                << "cid=OLD; cid=NEW;;";
    // The text "cid=" is met inside "ebaycid=X1" before the separate cid=X2, so X1 is carried.
    QTest::newRow("cid at the end of a longer name, first one wins") << "Set-Cookie: a=1\r\n"
                                                                     << "; ebaycid=X1; cid=X2;;"
                                                                     << "cid=X1; a=1;;";
    // The first "Set-Cookie" ends a value and has no colon after it, so it must not start a pair.
    QTest::newRow("cache control naming Set-Cookie is no cookie")
        << "Cache-Control: private=Set-Cookie\r\nSet-Cookie: a=1; path=/\r\n"
        << ""
        << "; a=1;;";
    QTest::newRow("same name twice, in order") << "Set-Cookie: a=1; path=/\r\nSet-Cookie: a=2; path=/x\r\n"
                                               << ""
                                               << "; a=1; a=2;;";
    QTest::newRow("a cookie without attributes ends with its line")
        << "Set-Cookie: a=1\r\nSet-Cookie: b=2; path=/\r\nServer: x\r\n"
        << ""
        << "; a=1; b=2;;";
    // The three semicolons at the end are one for the empty pair and two for the closing mark.
    QTest::newRow("a bare line feed ends a pair, a marker at the very end gives an empty one")
        << "Set-Cookie: a=1\nSet-Cookie:"
        << ""
        << "; a=1;;;";
    QTest::newRow("a value keeps its = signs") << "Set-Cookie: k=YQ==; path=/\r\n"
                                               << ""
                                               << "; k=YQ==;;";
    QTest::newRow("header names in small letters") << "set-cookie: a=1; path=/\r\n"
                                                   << ""
                                                   << "; a=1;;";
}

void test_signInText::cookies()
{
    QFETCH(QString, headers);
    QFETCH(QString, previous);
    QFETCH(QString, cookies);
    QCOMPARE(collectCookies(headers, previous), cookies);
}

void test_signInText::hiddenValue_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pageWindow");
    QTest::addColumn<int>("valueWindow");
    QTest::addColumn<QString>("value");
    const QString page = "<form>\n<input type=\"hidden\" id=\"mid\" name=\"mid\" value=\"m-1\">\n"
                         "<input type=\"hidden\" id=\"srt\" name=\"srt\" value=\"01000a\">\n"
                         "<input type=\"hidden\" id=\"usid\" name=\"usid\" value=\"u2\">\n"
                         "<input type=\"hidden\" id=\"rqid\" name=\"rqid\" value=\"r3\">\n</form>";
    // The value starts more than 110 characters after the id, past the page window of 100 used
    // below.
    const QString far = "<input id=\"usid\" " + QString(110, ' ') + "value=\"u2\">";
    // With 130 characters the closing quote lies outside a value window of 125. The result is then
    // empty, not a cut-off value.
    const QString longValue = "<input id=\"mid\" value=\"" + QString(130, 'v') + "\">";

    QTest::newRow("mid") << page << "mid" << 125 << 125 << "m-1";
    QTest::newRow("srt") << page << "srt" << 200 << 200 << "01000a";
    QTest::newRow("usid") << page << "usid" << 200 << 125 << "u2";
    QTest::newRow("rqid") << page << "rqid" << 125 << 125 << "r3";
    QTest::newRow("value beyond the page window") << far << "usid" << 100 << 125 << "";
    QTest::newRow("value longer than its window") << longValue << "mid" << 200 << 125 << "";
    // A missing marker is not reported: "<input " is seven characters long, so reading from the
    // eighth starts right at the value attribute of another field.
    QTest::newRow("no marker: read from the page's eighth character") << "<input value=\"first\">"
                                                                      << "mid" << 125 << 125 << "first";
    QTest::newRow("empty page") << ""
                                << "rqid" << 125 << 125 << "";
}

void test_signInText::hiddenValue()
{
    QFETCH(QString, page);
    QFETCH(QString, name);
    QFETCH(int, pageWindow);
    QFETCH(int, valueWindow);
    QFETCH(QString, value);
    QCOMPARE(readHiddenValue(page, name, pageWindow, valueWindow), value);
}

QTEST_GUILESS_MAIN(test_signInText)
#include "test_signInText.moc"
