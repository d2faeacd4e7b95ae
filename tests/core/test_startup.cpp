// Start-up and shut-down, the data folder and database file, the preferences loading and the
// application-wide helpers of the application object.
#include "TestClock.h"
#include "programRun.h"

#include "core/flushTimer.h"
#include "core/updateMessageTimer.h"
#include "core/updatingTimer.h"
#include "platform/Date.h"
#include "platform/Numbers.h"
#include "store/auctionDatabase.h"
#include "ui/main/mainWindow.h"
#include "ui/organise/preferencesWindow.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace
{

// The same text comes with two numbers: (112) when the user name is missing, (113) when only the
// password is.
const QString askForAccount =
    QStringLiteral("Please enter your username & password.  Be sure to update the time under the file menu.");

// The stored tables in their order and the preferences rows, read from the file itself.
struct storedFile {
    QStringList tables;
    QList<QStringList> preferences; // username, password, encryptionVersion
};

// Reads through SQLite itself and not through auctionDatabase, so the tests see what is on disk.
// The callers let their programRun end first, so that the program has closed the file.
storedFile readStoredFile()
{
    storedFile stored;
    sqlite3 *db = nullptr;
    const QByteArray path = (dataFolder() + "/auctions.vdb").toUtf8();
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed as
        // well. The empty result then fails the caller's comparison.
        sqlite3_close(db);
        return stored;
    }
    const auto each = [db](const char *sql, const std::function<void(sqlite3_stmt *)> &row) {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        // If the statement cannot be prepared, for example because a table is missing, it stays
        // null: no row is read, and finalizing null does nothing.
        while (statement && sqlite3_step(statement) == SQLITE_ROW) {
            row(statement);
        }
        sqlite3_finalize(statement);
    };
    const auto text = [](sqlite3_stmt *statement, int column) {
        // SQLite's text is valid only until the next step, so it is copied into a QString here. A
        // NULL column becomes a null QString, which compares equal to "".
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)));
    };
    // The row order of sqlite_master is the order in which the tables were created.
    each("select name from sqlite_master where type = 'table' order by rowid",
         [&](sqlite3_stmt *s) { stored.tables.append(text(s, 0)); });
    each("select username, password, encryptionVersion from preferences order by rowid",
         [&](sqlite3_stmt *s) {
             stored.preferences.append({text(s, 0), text(s, 1), text(s, 2)});
         });
    sqlite3_close(db);
    return stored;
}

// Runs the whole program once to leave an account in the file. The run ends with the function,
// which frees the file for the start under test.
void storeAccount(const QString &username, const QString &password)
{
    programRun run;
    app &a = run.open();
    tblPreferences &row = *a.auctionDB->mPreferences;
    // The first start has already made the one preferences row, so it is loaded and updated, not
    // added.
    row.FirstRecord();
    row.username->SetString(username);
    // An empty password is stored as empty text, so that the next start sees it as missing.
    row.password->SetString(password.isEmpty() ? QString() : app::encipher(password));
    row.UpdateRecord();
}

} // namespace

// The tests count on the data folder being absent when they begin: one puts a plain file at its
// path, and others expect the messages of a first start.
class test_startup : public programRunTest
{
    Q_OBJECT

  private slots:

    void firstStartCreatesFolderFileAndAsksForAccount()
    {
        programRun run;
        app &a = *run;
        // The window flags are empty texts until open has run; after that they are "T" or "F". The
        // tests of broken-off starts use this to tell how far a start came.
        QVERIFY(a.mainWindowOpen.isEmpty());
        // 101 entries make index 100 valid, which is read at the end of this test.
        QCOMPARE(a.myBiddingClass.size(), std::size_t(101));
        run.open();

        QVERIFY(QFileInfo(dataFolder() + "/htmlfiles").isDir());
        // In Qt's permission bits 0x0077 covers the group and all others, so this demands that
        // neither has any right to the folder.
        QCOMPARE(QFileInfo(dataFolder()).permissions() & 0x0077, QFileDevice::Permissions());
        QCOMPARE(QFileInfo(dataFolder() + "/auctions.vdb").permissions() & 0x0077,
                 QFileDevice::Permissions());
        // A new file has neither name nor password, yet only one message comes: the user name is
        // asked for first.
        QCOMPARE(run.messages(), QStringList{"(112) " + askForAccount});
        QCOMPARE(a.corvaneVersion, QStringLiteral("3.39"));
        QCOMPARE(a.mainWindowOpen, QStringLiteral("T"));
        QVERIFY(a.aliasMainWindow && a.aliasMainWindow->isVisible());
        QCOMPARE(a.preferencesWindowOpen, QStringLiteral("T"));
        QVERIFY(a.aliasPreferencesWindow && a.aliasPreferencesWindow->isVisible());
        // These windows stay closed at start, so their flags must read "F" and not be left empty.
        for (const QString *flag : {&a.updateWindowOpen, &a.performSearchWindowOpen, &a.aboutWindowOpen,
                                    &a.newSearchWindowOpen, &a.newWindowOpen}) {
            QCOMPARE(*flag, QStringLiteral("F"));
        }
        QCOMPARE(a.myEbayUrl,
                 QStringLiteral(
                     "https://www.ebay.com/myb/WatchList#WatchListContainer?sortId=25&ipp=100&Filter=1"));
        QCOMPARE(a.databaseFlushTimer->Mode(), 2);
        // Periods are in milliseconds: 300,000 is five minutes, and the 86,400,000 of the update
        // message timer is one day.
        QCOMPARE(a.databaseFlushTimer->Period(), 300'000);
        QCOMPARE(a.myUpdateMessageTimer->Mode(), 2);
        QCOMPARE(a.myUpdateMessageTimer->Period(), 86'400'000);
        QCOMPARE(a.updateTimer->Mode(), 0);
        // The version check goes out during the start, but the request arrives only later, so it
        // is waited for.
        QVERIFY(site.waitForRequest([](const FakeRequest &r) { return r.hostPath == versionFileRoute; }));

        // A new database: no settings, one preferences row.
        QVERIFY(a.username.isEmpty() && a.password.isEmpty() && a.siteID.isEmpty() &&
                a.displayFormat.isEmpty());
        // The empty texts of the new row must read as the number 0 here and for the column format.
        QCOMPARE(a.timeDifference, 0);
        QCOMPARE(a.columnFormat, 0);
        QCOMPARE(a.auctionDB->mPreferences->RecordCount(), 1);
        // The last of the 101 places exists but holds no object yet.
        QVERIFY(a.myBiddingClass[100] == nullptr);
    }

    void theFileHoldsSeventeenTablesAndOnePreferencesRowAcrossStarts()
    {
        // The order matters as well as the names, since readStoredFile lists the tables as they
        // were created.
        const QStringList order{"auctions",        "preferences",   "searches",       "searchItems",
                                "completedSnipes", "bidGroups",     "pendingSnipes",  "downloadedAuctions",
                                "users",           "folders",       "folderIDs",      "folderContents",
                                "myEBay",          "BidGroupItems", "logInformation", "snipeLogData",
                                "searchUrls"};
        {
            // The inner block ends the run, and with it the program's hold on the file, before the
            // file is read directly.
            programRun run;
            run.open();
        }
        const storedFile first = readStoredFile();
        QCOMPARE(first.tables, order);
        // One row with empty user name and password; the encryption version is "1" from the start.
        QCOMPARE(first.preferences, (QList<QStringList>{{"", "", "1"}}));

        // "htmlfiles" is made again; the file opens unchanged.
        QVERIFY(QDir(dataFolder() + "/htmlfiles").removeRecursively());
        {
            programRun run;
            run.open();
        }
        QVERIFY(QFileInfo(dataFolder() + "/htmlfiles").isDir());
        // The second start must neither create tables again nor add another preferences row.
        const storedFile second = readStoredFile();
        QCOMPARE(second.tables, order);
        QCOMPARE(second.preferences, first.preferences);
    }

    void startWithAccount_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("messages");
        // A password alone does not help: the missing user name decides, as when both are missing.
        QTest::newRow("no user name, a password") << ""
                                                  << "pw" << QStringList{"(112) " + askForAccount};
        QTest::newRow("user name, no password") << "buyer"
                                                << "" << QStringList{"(113) " + askForAccount};
        // The umlauts must come through enciphering, the file and deciphering unchanged, and a
        // complete account brings no message.
        QTest::newRow("both") << "buyer" << QStringLiteral("päss wört") << QStringList();
    }
    void startWithAccount()
    {
        QFETCH(QString, username);
        QFETCH(QString, password);
        QFETCH(QStringList, messages);
        storeAccount(username, password);

        programRun run;
        app &a = run.open();
        QCOMPARE(run.messages(), messages);
        QCOMPARE(a.username, username);
        // The row holds the enciphered text, but the program object must hold the plain password
        // again.
        QCOMPARE(a.password, password);
        // The preferences window opens exactly when a message was shown.
        QCOMPARE(a.preferencesWindowOpen, messages.isEmpty() ? QStringLiteral("F") : QStringLiteral("T"));
        QCOMPARE(bool(a.aliasPreferencesWindow), !messages.isEmpty());
    }

    void preferencesRowIsCopiedFieldByField()
    {
        {
            programRun run;
            app &a = run.open();
            tblPreferences &row = *a.auctionDB->mPreferences;
            row.FirstRecord();
            // The pointers lead to the fields of the open table, so they are good only while this
            // run lasts. The values mostly differ, so that a mix-up of two columns shows in the
            // comparison below.
            const QList<std::pair<VString *, const char *>> values{
                {row.username, "buyer"},         {row.performSearch, "Y"},
                {row.autoUpdate, "2"},           {row.updateHour, "05"},
                {row.updateMinute, "0"},         {row.timeDifference, "-3600"},
                {row.needCheckDialUp, "N"},      {row.dialUpTimeCheck, "1"},
                {row.dateFormat, "9"},           {row.displayColumn, "10"},
                {row.lastSkippedVersion, "3.4"}, {row.email, "b@example.test"},
                {row.searchStores, "N"},         {row.siteID, "3"},
                {row.siteTimeDifference, "0.5"}, {row.timeShiftHours, "7"},
            };
            for (const auto &[field, value] : values) {
                field->SetString(QString::fromUtf8(value));
            }
            // Setting the fields changes only the loaded record; this call writes it to the table
            // for the next start.
            row.UpdateRecord();
        }
        programRun run;
        app &a = run.open();
        // Some names differ between the table and the program: dateFormat "9" arrives in
        // displayFormat, needCheckDialUp "N" in checkDialUp, dialUpTimeCheck "1" in
        // dialUpCheckTime.
        QCOMPARE((QStringList{a.username, a.performSearch, a.autoUpdate, a.updateHour, a.updateMinute,
                              a.checkDialUp, a.dialUpCheckTime, a.displayFormat, a.lastSkippedVersion,
                              a.email, a.searchStores, a.siteID, a.siteTimeDifference}),
                 (QStringList{"buyer", "Y", "2", "05", "0", "N", "1", "9", "3.4", "b@example.test", "N", "3",
                              "0.5"}));
        // This setting is stored as text but kept as a number, and the minus sign must survive.
        QCOMPARE(a.timeDifference, -3600);
        // This is displayColumn, "10" in the table.
        QCOMPARE(a.columnFormat, 10);
        // Hour "05" and minute "0" give five hours, 18,000,000 milliseconds; the leading zero does
        // not matter.
        QCOMPARE(a.updateTimer->Period(), 5 * 3'600'000);
    }

    void unusableDocumentsFolderQuitsBeforeAnyLaterStep()
    {
        // A file where the data folder belongs: no folder can be made there, whoever runs this.
        QFile blocker(dataFolder());
        // Opening for writing creates the empty file.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        programRun run;
        bool closed = false;
        // The hook is set before open because the program already quits while it starts.
        run->onClose = [&closed] { closed = true; };
        run.open();
        // Removed before the checks, since a failing check leaves the function at once and the
        // file would then block the tests that follow.
        QFile::remove(dataFolder());

        // Making the database fails first and opening it fails as a result, so two messages come,
        // in this order.
        QCOMPARE(run.messages(), (QStringList{"Error, Unable to create database.",
                                              "(111) Error: Unable to open the database."}));
        QVERIFY(run->Quitting());
        QVERIFY(closed);
        QVERIFY(!run->auctionDB);
        QVERIFY(!run->aliasMainWindow);
        // Empty, not "F": the start ended before the flags were set at all.
        QVERIFY(run->mainWindowOpen.isEmpty());
        QVERIFY(!run->aliasPreferencesWindow);
        QVERIFY(run->myEbayUrl.isEmpty());
    }

    void quittingWhileTheAccountMessageIsUpEndsTheRun()
    {
        programRun run;
        // Quit arrives from within the message, while the start is still waiting for it to return.
        // The start has to notice this and do none of its later steps.
        run.whileMessageShown([&run](const QString &) { run->Quit(); });
        run.open();
        QCOMPARE(run.messages(), QStringList{"(112) " + askForAccount});
        // On a normal first start this window opens after the message.
        QVERIFY(!run->aliasPreferencesWindow);
        // The address is set later than the message, so an empty text shows that the start went no
        // further.
        QVERIFY(run->myEbayUrl.isEmpty());
    }

    void aFileOfAnotherKindIsLeftAloneAndQuits()
    {
        // No run has made the folder yet, so the test makes it in order to put its own file there.
        QVERIFY(QDir().mkpath(dataFolder()));
        QFile foreign(dataFolder() + "/auctions.vdb");
        QVERIFY(foreign.open(QIODevice::WriteOnly));
        foreign.write("not a database of ours");
        foreign.close();

        programRun run;
        run.open();
        // The file exists, so nothing is created and only the message about opening comes.
        QCOMPARE(run.messages(), QStringList{"(111) Error: Unable to open the database."});
        QVERIFY(run->Quitting());
        QVERIFY(foreign.open(QIODevice::ReadOnly));
        QCOMPARE(foreign.readAll(), QByteArray("not a database of ours"));
    }

    // A file damaged on disk is found at start, reported like any file that does not open and
    // left exactly as it is.
    void aDamagedFileIsLeftAloneAndQuits()
    {
        {
            programRun run;
            run.open();
        }
        const QString path = dataFolder() + "/auctions.vdb";
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        // 2000 rows with titles of 100 letters bring at least 200,000 bytes, well above the 20
        // pages (81,920 bytes) asked for below. In SQLite's printf the precision repeats the
        // character.
        QCOMPARE(
            sqlite3_exec(db,
                         "with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
                         "insert into auctions (ID, title) select i, printf('%.100c', 'x') from n",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        // Closing the last connection also moves a write-ahead log into the file, so the pages to
        // be damaged are in the file itself.
        sqlite3_close(db);
        QFile file(path);
        // ReadWrite keeps the contents; WriteOnly would empty the file.
        QVERIFY(file.open(QIODevice::ReadWrite));
        const qint64 pageSize = 4096;
        QVERIFY(file.size() > 20 * pageSize);
        // The whole-number divisions come first, so the position is the start of a page near the
        // middle: with 101 pages, 101 / 2 is 50, and 50 * 4096 is 204,800. The first page stays
        // whole, so the file still begins like a database.
        QVERIFY(file.seek(file.size() / pageSize / 2 * pageSize));
        file.write(QByteArray(pageSize, '\xff'));
        file.close();
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Taken after the damage and before the start, to show afterwards that the start changed
        // no byte.
        const QByteArray damaged = file.readAll();
        file.close();

        programRun run;
        run.open();
        QCOMPARE(run.messages(), QStringList{"(111) Error: Unable to open the database."});
        QVERIFY(run->Quitting());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), damaged);
    }

    // A second copy started on the same profile finds the file held by the first: it says so
    // and quits.
    void aSecondCopyIsToldTheFirstHasTheFile()
    {
        {
            programRun run;
            run.open();
        }
        // This object plays the first copy and keeps the file open until the test ends.
        auctionDatabase first;
        QVERIFY(first.Open(dataFolder() + "/auctions.vdb"));
        programRun run;
        run.open();
        // The number is that of any failed opening, but the text names the cause and tells the
        // user what to do.
        QCOMPARE(run.messages(),
                 QStringList{"(111) Error: Unable to open the database. Another copy of Corvane "
                             "is running and has it open: use that one, or quit it first."});
        QVERIFY(run->Quitting());
    }

    // What a first start killed while it made the database left behind blocks no later start.
    void aCutOffFirstStartBlocksNothing()
    {
        QVERIFY(QDir().mkpath(dataFolder()));
        // Only the file under construction exists, no auctions.vdb, so the next start must count
        // as a first one.
        QFile leftover(dataFolder() + "/auctions.vdb-building");
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.write(QByteArray(4096, '\0'));
        leftover.close();

        programRun run;
        app &a = run.open();
        QCOMPARE(run.messages(), QStringList{"(112) " + askForAccount});
        QCOMPARE(a.auctionDB->mPreferences->RecordCount(), 1);
        // The pattern's star also catches files that SQLite may have put beside the leftover; none
        // of them may remain.
        QCOMPARE(QDir(dataFolder()).entryList({"auctions.vdb-building*"}, QDir::Files), QStringList());
    }

    void quittingFlushesAndClosesOnce()
    {
        // Declared outside the block because the hook counts into it while the run is being taken
        // down.
        int closes = 0;
        {
            programRun run;
            app &a = run.open();
            a.onClose = [&closes] { ++closes; };
            a.auctionDB->mAuctions->SetBlank(2);
            a.auctionDB->mAuctions->auctionID->SetString("123");
            // A record added just before quitting gives the program something that must still
            // reach the file.
            a.auctionDB->mAuctions->AddRecord();
            // Closing the main window, the last one, quits the program.
            WindowDriver::closeBox(a.aliasMainWindow);
            // Without an account the preferences window is open too, so it has to be closed as
            // well.
            WindowDriver::closeBox(a.aliasPreferencesWindow);
            QVERIFY(a.Quitting());
            // A second Quit must not call onClose again.
            a.Quit();
        }
        // Counted after the run is gone, so a further close during its destruction would show as
        // well.
        QCOMPARE(closes, 1);
        // Everything reached the file itself, with no log left beside it.
        QVERIFY(!QFileInfo::exists(dataFolder() + "/auctions.vdb-wal") ||
                QFileInfo(dataFolder() + "/auctions.vdb-wal").size() == 0);
    }

    void changeDisplayDatesRewritesEveryRow()
    {
        programRun run;
        app &a = run.open();
        a.changeDIsplayDates(); // an empty table: nothing to do
        tblAuctions &auctions = *a.auctionDB->mAuctions;
        // The first row has a real ending time; the "0" of the second stands for an auction
        // without one and is shown as "Buy it now".
        const QStringList endings{TestClock::plain(Date(2011, 3, 5, 14, 7, 9).TotalSeconds()), "0"};
        for (const QString &ending : endings) {
            auctions.SetBlank(2);
            auctions.endingTime->SetString(ending);
            // Both rows get the same endDate and the same old display text, so the different
            // results come from endingTime alone.
            auctions.endDate->SetString("Mar-05-11");
            auctions.displayEndDate->SetString("old");
            auctions.AddRecord();
        }
        a.displayFormat = "4";
        a.changeDIsplayDates();
        QStringList shown;
        // Reading begins again at the first record, wherever the rewriting left the table.
        for (bool row = auctions.FirstRecord(); row; row = auctions.NextRecord()) {
            shown.append(auctions.displayEndDate->GetString());
        }
        // Format "4" writes day, month and two-digit year with dots, then the time: 5 March 2011
        // becomes 05.03.11. The old text must be gone from both rows.
        QCOMPARE(shown, (QStringList{"05.03.11 14:07:09", "Buy it now"}));
    }
};

QTEST_MAIN(test_startup)
#include "test_startup.moc"
