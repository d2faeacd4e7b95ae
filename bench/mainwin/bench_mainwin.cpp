// The main window on a long-used database: 10,000 tracked auctions, 1,000 pending snipes and
// 5,000 completed snipes. Measures opening the window (every list filled) and refilling its
// lists, in milliseconds.
#include "auctionFixture.h"
#include "benchStats.h"
#include "core/app.h"
#include "platform/ListBox.h"
#include "platform/Timer.h"
#include "ui/main/mainWindow.h"

#include <QApplication>
#include <QTemporaryDir>

namespace
{
constexpr int auctions = 10000;
constexpr int pending = 1000;
constexpr int completed = 5000;
constexpr int runs = 10;

QString item(int n)
{
    return QString::number(110000000000LL + n);
}

void fill(auctionDatabase &db)
{
    const QStringList currencies = {"", "", "$", "AU", "EUR", "US $"};
    db.SqlExecute("begin");
    for (int n = 0; n < auctions; ++n) {
        // A third have ended; one in fifty has no end.
        const QString end =
            n % 50 == 0 ? QStringLiteral("0") : auctionFixture::momentIn((n % 3 - 1) * 86400 + n);
        auctionFixture::addAuction(
            db, {item(n), QStringLiteral("Item number %1 with a title of usual length").arg(n),
                 QStringLiteral("03/%1/24 10:%2:00").arg(n % 28 + 1).arg(n % 60), end,
                 QString::number(n % 20000) + ".50", currencies[n % currencies.size()],
                 QString::number(n % 20000 + 1) + ".00", QStringLiteral("bidder%1").arg(n % 97),
                 QStringLiteral("seller%1").arg(n % 89)});
    }
    for (int n = 0; n < pending; ++n)
        auctionFixture::addPendingSnipe(db, item(n * 7 % auctions), QString::number(n) + ".00");
    for (int n = 0; n < completed; ++n)
        auctionFixture::addCompletedSnipe(db, item(n * 2 % auctions), QString::number(n) + ".00");
    db.SqlExecute("commit");
}

} // namespace

int main(int argc, char **argv)
{
    offscreenUnlessSet();
    QApplication qt(argc, argv);
    app application;
    QTemporaryDir dir;
    application.auctionDB = auctionFixture::create(dir.filePath("auctions.vdb"));
    if (!application.auctionDB)
        return 1;
    application.username = QStringLiteral("bidder3");
    fill(*application.auctionDB);

    measure(QStringLiteral("open the main window"), runs, [&] {
        QPointer<mainWindow> window = newWindow<mainWindow>();
        application.aliasMainWindow = window;
        application.AutoQuit = false;
        window->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });

    QPointer<mainWindow> window = newWindow<mainWindow>();
    application.aliasMainWindow = window;
    application.AutoQuit = false;
    QTextStream(stdout) << "rows: " << window->auctionsBox->ListCount() << " auctions, "
                        << window->pendingSnipesBox->ListCount() << " pending, "
                        << window->completedSnipesBox->ListCount() << " completed" << Qt::endl;
    measure(QStringLiteral("refill every list"), runs, [&] {
        window->loadFolders();
        window->loadFolderChoices();
        window->loadSnipes();
        window->showBidGroups();
        window->showTable();
        window->loadSearches();
        window->loadCompletedSnipes();
    });
    measure(QStringLiteral("Tracking view (showTable)"), runs, [&] { window->showTable(); });
    measure(QStringLiteral("pending snipes (loadSnipes)"), runs, [&] { window->loadSnipes(); });
    measure(QStringLiteral("completed snipes (loadCompletedSnipes)"), runs,
            [&] { window->loadCompletedSnipes(); });
    measure(QStringLiteral("remaining-time refresh"), runs,
            [&] { window->closingTimeRefreshTimer->Event_Action(); });
    window->Close();
    return 0;
}
