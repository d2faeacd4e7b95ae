/*
 * Reads database rows back as text and returns the application to a state without windows or live
 * snipes. A main window test calls startFresh(), fills the database and then calls
 * openMainWindow(); cleanup() follows it. Site tests open the program's files once and call
 * startClean() before each test.
 */
#include "programTest.h"

#include "FakeSiteStart.h"
#include "TestClock.h"
#include "WindowDriver.h"
#include "auctionFixture.h"
#include "platform/Window.h"
#include "refusedWrites.h"
#include "sniping/afterFinalBids.h"
#include "sniping/biddingClass.h"
#include "store/auctionDatabase.h"

#include <QTest>

QList<QStringList> selectRows(VDatabase &db, const QString &select, const QStringList &values)
{
    QList<QStringList> found;
    const Ref<VCursor> cursor = db.SqlSelect(select, values);
    if (!cursor)
        return found;
    // Seven is the length of "select ": "select price, result from t" gives "price" and "result".
    // Keywords must be lower case and names separated by a comma and a space.
    const QStringList names =
        select.section(QStringLiteral(" from "), 0, 0).mid(7).split(QStringLiteral(", "));
    // The cursor already stands on the first row, so NextRecord() comes at the end of each pass.
    for (bool row = cursor->RecordCount() > 0; row; row = cursor->NextRecord()) {
        QStringList texts;
        for (const QString &name : names)
            texts << cursor->Field(name.trimmed())->GetString();
        found << texts;
    }
    return found;
}

void closeEverything(app &application)
{
    // Otherwise closing the last window could quit the program in the middle of the run.
    application.AutoQuit = false;
    for (Window *open : Window::openWindows())
        open->Close();
    WindowDriver::deleteClosedWindows();
    application.myBiddingClass.fill(nullptr);
}

Ref<biddingClass> liveSnipeOf(const app &application, const QString &item)
{
    return application.findLiveSnipe(
        [&](const Ref<biddingClass> &snipe) { return snipe->currentSnipeID == item; });
}

bool mainWindowTest::startFresh()
{
    TestClock::freeze();
    messages.messages.clear();
    application.auctionDB = auctionFixture::create();
    application.mainWindowOpen.clear();
    return bool(application.auctionDB);
}

bool mainWindowTest::openMainWindow()
{
    window = newWindow<mainWindow>();
    application.aliasMainWindow = window;
    return WindowDriver::activate(window);
}

void mainWindowTest::cleanup()
{
    Clock::clearTestOffset();
    closeEverything(application);
    // Work a command left waiting (bid group scheduling) runs on this test's database, never on
    // the next one's.
    afterFinalBids::runNow();
}

void siteProgramTest::startClean(std::initializer_list<const char *> tables)
{
    allowWrites(db());
    for (const char *table : tables)
        db().SqlExecute(QStringLiteral("delete from ") + QLatin1String(table));
    application.siteID = QStringLiteral("1");
    recorder->messages.clear();
    site.clear();
}

void siteProgramTest::initTestCase()
{
    QVERIFY(startFakeSite(site));
    application.openFiles();
    // db() dereferences this pointer, so no test may start without it.
    QVERIFY(application.auctionDB);
    recorder = std::make_unique<MessageRecorder>();
}
