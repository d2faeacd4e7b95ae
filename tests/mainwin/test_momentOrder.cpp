// The auction list orders its rows by the stored end moment's value: rows stored in an earlier
// version's plain form sort among the readers' eleven-digit ones.
#include "MessageRecorder.h"
#include "TestClock.h"
#include "WindowDriver.h"
#include "auctionFixture.h"
#include "core/app.h"
#include "platform/ListBox.h"
#include "ui/main/mainWindow.h"

#include <QTemporaryDir>
#include <QtTest>

class test_momentOrder : public QObject
{
    Q_OBJECT

    app application;
    MessageRecorder messages;
    QTemporaryDir dir;

  private slots:
    void trackingListSortsMomentsByValue()
    {
        TestClock::freeze();
        application.auctionDB = auctionFixture::create(dir.filePath("auctions.vdb"));
        QVERIFY(application.auctionDB);
        const qint64 now = Date().TotalSeconds();
        const auto add = [&](const QString &id, const QString &end) {
            auctionFixture::addAuction(*application.auctionDB,
                                       {id, "Item " + id, "", end, "1", "", "", "", ""});
        };
        add("300000000003", Format(double(now + 7200), "00000000000.0"));
        add("100000000001", Format(double(now + 3600), "###########.0"));
        add("200000000002", Format(double(now + 5400), "00000000000.0"));

        QPointer<mainWindow> window = newWindow<mainWindow>();
        application.aliasMainWindow = window;
        QVERIFY(WindowDriver::activate(window));
        window->showTable();
        const QStringList byEnd = {"100000000001", "200000000002", "300000000003"};
        const auto shown = [&] {
            QStringList items;
            for (int row = 0; row < window->auctionsBox->ListCount(); ++row)
                items << window->auctionsBox->Cell(row, 0).trimmed();
            return items;
        };
        QCOMPARE(shown(), byEnd);
        // Sorting on another column and back on the closing time orders by value again.
        QVERIFY(WindowDriver::clickHeading(window->auctionsBox, 1));
        QVERIFY(WindowDriver::clickHeading(window->auctionsBox, 2));
        QCOMPARE(shown(), byEnd);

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
