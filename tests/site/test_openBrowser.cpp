// An item's page opened in the browser, per site; only an item number makes an address.
#include "BrowserRecorder.h"
#include "MessageRecorder.h"
#include "core/app.h"
#include "site/openBrowserClass.h"
#include <QtTest>

// Calls showURL() with recorders in place of the browser and the message display. The site set in
// the app picks the address, and the item text decides whether one is opened at all. A good number
// gives one address and no message; anything else gives one message and no address. The item comes
// back unchanged either way.
class test_openBrowser : public QObject
{
    Q_OBJECT

    app corvane;

  private slots:
    void addressPerSite_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("url");
        // The US address is also the fallback, for an empty site as well as an unknown one.
        const QString us = "http://www.ebay.com/itm/_/123456789012";
        QTest::newRow("United States") << "1"
                                       << "123456789012" << us;
        QTest::newRow("Canada opens the US page") << "2"
                                                  << "123456789012" << us;
        QTest::newRow("no site") << ""
                                 << "123456789012" << us;
        QTest::newRow("unknown site") << "7"
                                      << "123456789012" << us;
        QTest::newRow("Germany: port 80 and the item view path")
            << "3"
            << "123456789012"
            << "http://www.ebay.de:80/itm/ws/eBayISAPI.dll?ViewItem&item=123456789012";
        QTest::newRow("United Kingdom: item view host, no /itm")
            << "4"
            << "123456789012"
            << "http://cgi.ebay.co.uk/ws/eBayISAPI.dll?ViewItem&item=123456789012";
        // 19 digits is the longest number accepted; the 20-digit row further down is refused.
        QTest::newRow("19 digits") << "1"
                                   << "1234567890123456789"
                                   << "http://www.ebay.com/itm/_/1234567890123456789";
    }

    void addressPerSite()
    {
        QFETCH(QString, site);
        QFETCH(QString, item);
        QFETCH(QString, url);
        // Both recorders must exist before showURL() runs. Being local, they start empty for each
        // row.
        BrowserRecorder browser;
        MessageRecorder messages;
        corvane.siteID = site;
        QCOMPARE(openBrowserClass().showURL(item), item);
        QCOMPARE(browser.urls, QStringList{url});
        QCOMPARE(messages.messages, QStringList());
    }

    void notAnItemNumber_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("empty") << "";
        QTest::newRow("20 digits") << "12345678901234567890";
        QTest::newRow("letters") << "12345abc";
        // It begins with a digit, so checking the start alone would let the path into the address.
        QTest::newRow("another path") << "1/../../signin";
        // These are digits in Unicode, so a general digit test would accept them; only 0 to 9 may
        // pass.
        QTest::newRow("non-ASCII digits") << QString::fromUtf8("\u0661\u0662\u0663");
    }

    void notAnItemNumber()
    {
        QFETCH(QString, item);
        BrowserRecorder browser;
        MessageRecorder messages;
        corvane.siteID = "1";
        QCOMPARE(openBrowserClass().showURL(item), item);
        QCOMPARE(browser.urls, QStringList());
        QCOMPARE(messages.messages.size(), 1);
    }
};

QTEST_MAIN(test_openBrowser)
#include "test_openBrowser.moc"
