// The auction list orders its rows by the stored end moment's value: rows stored in an earlier
// version's plain form sort among the readers' eleven-digit ones.
#include "MessageRecorder.h"
#include "TestClock.h"
#include "WindowDriver.h"
#include "auctionFixture.h"
#include "core/app.h"
#include "listCells.h"
#include "platform/ListBox.h"
#include "programTest.h"
#include "ui/main/mainWindow.h"

#include <QtTest>

class test_momentOrder : public mainWindowTest
{
    Q_OBJECT

  private slots:
    void trackingListSortsMomentsByValue()
    {
        QVERIFY(startFresh());
        const auto add = [&](const QString &id, const QString &end) {
            auctionFixture::addAuction(*application.auctionDB,
                                       {id, "Item " + id, "", end, "1", "", "", "", ""});
        };
        add("300000000003", TestClock::momentIn(7200));
        add("100000000001", TestClock::plainMomentIn(3600));
        add("200000000002", TestClock::momentIn(5400));

        QVERIFY(openMainWindow());
        window->showTable();
        const QStringList byEnd = {"100000000001", "200000000002", "300000000003"};
        QCOMPARE(items(window->auctionsBox), byEnd);
        // Sorting on another column and back on the closing time orders by value again.
        QVERIFY(WindowDriver::clickHeading(window->auctionsBox, 1));
        QVERIFY(WindowDriver::clickHeading(window->auctionsBox, 2));
        QCOMPARE(items(window->auctionsBox), byEnd);

        // A select that fails (a damaged file) is said and ends the program; it is not shown
        // as an empty list.
        application.auctionDB->failNextSelect();
        window->showTable();
        QCOMPARE(messages.messages, QStringList{"(172) Error - The database is corrupted."});
        QVERIFY(application.Quitting());
    }
};

QTEST_MAIN(test_momentOrder)
#include "test_momentOrder.moc"
