// A lost or damaged password cipher key: the stored password is not used, the user is told and
// asked for it again, and an existing key file is never replaced.
#include "TestClock.h"
#include "programRun.h"
#include "refusedWrites.h"

#include "core/cipherKeySetting.h"
#include "core/editFieldClass.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/PushButton.h"
#include "store/auctionDatabase.h"
#include "ui/organise/preferencesWindow.h"

#include <QFile>
#include <QFileInfo>

namespace
{

const QString askForPassword = QStringLiteral(
    "(113) Please enter your username & password.  Be sure to update the time under the file menu.");

// Gives an empty array for whatever cannot be opened, so a missing file and a folder at that path
// look alike here.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lets app::storePassword fill in the row, as the fields it sets depend on the current key, and
// then writes the row.
void storePassword(app &a, const QString &password)
{
    tblPreferences &row = *a.auctionDB->mPreferences;
    row.FirstRecord();
    app::storePassword(row, password);
    row.UpdateRecord();
}

// A first start with no key file that stores an account.
void firstStartStoring(const QString &password)
{
    // Either kind of leftover may stand at the key path, because lostKey puts a folder there in
    // one case: remove deletes a file and the next line a folder.
    QFile::remove(cipherKeySetting::filePath());
    QDir(cipherKeySetting::filePath()).removeRecursively();
    removeDataFolder();
    programRun run;
    app &a = run.open();
    a.auctionDB->mPreferences->FirstRecord();
    a.auctionDB->mPreferences->username->SetString("buyer");
    a.auctionDB->mPreferences->UpdateRecord();
    // The run ends with this function, so callers can change the key file or the database before
    // they start the next one.
    storePassword(a, password);
}

// Changes the database file between two starts.
void changeFile(const std::function<bool(VDatabase &)> &change)
{
    VDatabase file;
    QVERIFY(file.Open(dataFolder() + "/auctions.vdb"));
    QVERIFY(change(file));
}

// Takes the column name from the second word of the statement: "select password from preferences"
// reads the field password. The statement must therefore name a single column first. A failed
// query, no rows and an empty value all give an empty string.
QString firstValue(app &a, const QString &select)
{
    const Ref<VCursor> rows = a.auctionDB->SqlSelect(select);
    return rows && rows->RecordCount() > 0 ? rows->Field(select.section(' ', 1, 1))->GetString() : QString();
}

} // namespace

// The tests play a series of program starts on one data folder. Each programRun is one start, and
// its scope has to end before the next begins or the files are changed from outside.
class test_cipherKey : public programRunTest
{
    Q_OBJECT

  private slots:
    void cleanup() { Clock::clearTestOffset(); }

    // damage picks what lostKey does to the key file, and problem is the part of the message that
    // must follow the file's path.
    void lostKey_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("problem");
        QTest::newRow("file missing") << "missing"
                                      << "was missing; a new one has been made.";
        QTest::newRow("file unreadable") << "unreadable"
                                         << "could not be read.";
        QTest::newRow("not a key") << "not a key"
                                   << "does not hold a key of 112 hexadecimal characters.";
        QTest::newRow("a digit short") << "short"
                                       << "does not hold a key of 112 hexadecimal characters.";
    }

    // Stores a password under a good key, damages the key file and starts again. The start has to
    // say what is wrong, ask for the password and accept a new one in the same run.
    void lostKey()
    {
        QFETCH(QString, damage);
        QFETCH(QString, problem);
        firstStartStoring("secret");
        const QString keyFile = cipherKeySetting::filePath();
        const QByteArray goodKey = contentOf(keyFile);
        // Makes sure the key was sound to begin with, so that the damage below is the only cause
        // of the messages.
        QVERIFY(cipherKeySetting::isWellFormed(QString::fromLatin1(goodKey)));

        QVERIFY(QFile::remove(keyFile));
        if (damage == "unreadable") {
            // A folder in the place of the key file exists but cannot be opened for reading as a
            // file, which gives the unreadable case.
            QVERIFY(QDir().mkpath(keyFile));
        } else if (damage != "missing") {
            QFile file(keyFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // 111 of the 112 characters are written for the short case, so the length alone makes
            // the key invalid.
            file.write(damage == "short" ? goodKey.left(111) + "\n" : QByteArray("not a key\n"));
        }
        const QByteArray damagedKey = contentOf(keyFile);

        programRun run;
        app &a = run.open();
        QCOMPARE(run.messages().size(), 2);
        QVERIFY2(run.messages()[0].startsWith("The password key file " + keyFile + " " + problem),
                 qPrintable(run.messages()[0]));
        QVERIFY(run.messages()[0].endsWith("Please enter your password again."));
        QCOMPARE(run.messages()[1], askForPassword);
        QVERIFY(a.aliasPreferencesWindow && a.aliasPreferencesWindow->isVisible());
        // Nothing garbled is taken for the password.
        QCOMPARE(a.password, QString());

        // Only a missing file may be replaced, and by a different key. A damaged one has to stay
        // as it is, since it may still be needed to recover the old key.
        if (damage == "missing") {
            QVERIFY(cipherKeySetting::isWellFormed(QString::fromLatin1(contentOf(keyFile))));
            QVERIFY(contentOf(keyFile) != goodKey);
        } else {
            // For the folder both contents read as empty, so this check is the one that shows it
            // is still there.
            QCOMPARE(QFileInfo(keyFile).isDir(), damage == "unreadable");
            QCOMPARE(contentOf(keyFile), damagedKey);
        }

        // The password given again is read back at once.
        storePassword(a, "fresh");
        // Reads the preferences again, which shows that the password can be deciphered with the
        // key this run holds.
        a.getPreferences();
        QCOMPARE(a.password, QStringLiteral("fresh"));
    }

    // After the key was lost, every later start sets the stored password aside, also once the
    // new key file is sound, until the user enters the password again: nothing deciphers it
    // with the new key, nothing signs in with it or without it.
    void setAsideUntilEnteredAgain_data()
    {
        QTest::addColumn<bool>("keyRecorded");
        QTest::newRow("stored with its key's fingerprint") << true;
        QTest::newRow("stored before keys were told apart") << false;
    }

    // Goes through five starts: one stores the password, one prepares the row and a pending bid,
    // one finds the key missing, and the two in the loop meet the new key. A last start follows
    // once the password has been entered.
    void setAsideUntilEnteredAgain()
    {
        QFETCH(bool, keyRecorded);
        Clock::freezeAt(QDateTime::currentDateTime());
        firstStartStoring("secret");
        const QString item = QStringLiteral("140000000001");
        // The bid's auction ends 60 seconds after the frozen moment, so it is still pending in the
        // starts before the loop.
        const qint64 bidMoment = Date().TotalSeconds() + 60;
        QString storedText;
        {
            programRun run;
            app &a = run.open();
            tblPreferences &row = *a.auctionDB->mPreferences;
            row.FirstRecord();
            storedText = row.password->GetString();
            QCOMPARE(row.encryptionVersion->GetString().startsWith("1:"), true);
            if (!keyRecorded) {
                // Cuts the value from "1:" and what follows down to a bare "1", the form of a
                // password stored without its key's fingerprint.
                row.encryptionVersion->SetString("1");
                row.UpdateRecord();
            }
            a.auctionDB->SqlExecute(
                "insert into pendingSnipes (auctionID, price, quantity, endingTime, difference) "
                "values (?, '12.50', '1', ?, '10')",
                {item, TestClock::plain(bidMoment)});
        }

        // The start that finds the key missing says so; the prompt is left without typing.
        QVERIFY(QFile::remove(cipherKeySetting::filePath()));
        {
            programRun run;
            app &a = run.open();
            QVERIFY(run.messages().value(0).contains("was missing; a new one has been made."));
            QCOMPARE(a.password, QString());
        }

        const QString setAside =
            "Your stored eBay password was stored under a password key that is gone, so it "
            "will not be used. Please enter your password again.";
        // The order matters: the first pass lets the bid come due with no password, and the second
        // enters one, which ends the state under test.
        for (const bool snipeDue : {true, false}) {
            programRun run;
            app &a = run.open();
            QCOMPARE(run.messages(), (QStringList{setAside, askForPassword}));
            QCOMPARE(a.password, QString());
            QCOMPARE(a.aliasPreferencesWindow->passwordField->Text(), QString());
            // Setting aside does not erase: the stored text is still the one written under the old
            // key.
            QCOMPARE(firstValue(a, "select password from preferences"), storedText);
            if (snipeDue) {
                // Drops the requests made so far, so that the check below judges only those made
                // once the bid comes due.
                site.clearRequests();
                // Moves the clock 30 seconds nearer to the auction's end, which was set 60 seconds
                // ahead.
                Clock::freezeAt(Clock::now().addSecs(30));
                QVERIFY(FakeSite::waitUntil(
                    [&] { return firstValue(a, "select result from completedSnipes") == "9"; }));
                QCOMPARE(
                    firstValue(a, "select description from snipeLogData where description like '%password%'"),
                    "Error - " + app::passwordNeeded());
                // The condition is never met, so this is a plain wait of 300 ms in which a late
                // sign-in or bid request would still arrive.
                FakeSite::waitUntil([] { return false; }, 300);
                for (const FakeRequest &request : site.requests())
                    QVERIFY2(!request.url.contains("eBayISAPI"), qPrintable(request.url));
                // Skips the typing below, so that the next pass starts with the password still set
                // aside.
                continue;
            }
            // Entered again: read back at once, and in the next start without a word.
            WindowDriver::type(a.aliasPreferencesWindow->passwordField, "fresh");
            QVERIFY(WindowDriver::click(a.aliasPreferencesWindow->saveButton));
            QCOMPARE(a.password, QStringLiteral("fresh"));
        }
        // No message may appear in this start: the password was stored again under the new key and
        // is no longer set aside.
        programRun run;
        app &a = run.open();
        QCOMPARE(run.messages(), QStringList());
        QCOMPARE(a.password, QStringLiteral("fresh"));
    }

    // Whatever keeps the start that finds the key file missing from marking a password stored
    // before keys were told apart, that start sets the password aside and no later start
    // deciphers it with the new key. Given again in that start, once the database takes it,
    // it serves the next start.
    void lostKeyUnmarked_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("enteredAgain");
        QTest::newRow("the mark's write refused") << "refused" << false;
        QTest::newRow("the mark's write refused, the password given again") << "refused" << true;
        QTest::newRow("the database not opened") << "not opened" << false;
    }

    // The start that finds the key missing cannot record it in the database, either because the
    // write is refused or because the table is gone. Later starts must still reach the set-aside
    // state by themselves.
    void lostKeyUnmarked()
    {
        QFETCH(QString, failure);
        QFETCH(bool, enteredAgain);
        const bool refused = failure == "refused";
        firstStartStoring("secret");
        changeFile([&](VDatabase &file) {
            // The update has to come first, as it needs the table under its own name and still
            // writable. The result of 1 confirms that the one preferences row was changed.
            return file.SqlExecute("update preferences set encryptionVersion = '1'") == 1 &&
                   (refused ? refuseWritesFromNextStart(file, "update on preferences")
                            : file.SqlExecute("alter table preferences rename to preferencesAside") >= 0);
        });
        const QString keyFile = cipherKeySetting::filePath();
        QVERIFY(QFile::remove(keyFile));
        const QString cannotBeRead = " Your stored eBay password cannot be read without its key, so it will "
                                     "not be used. Please enter your password again.";
        {
            programRun run;
            app &a = run.open();
            QCOMPARE(a.password, QString());
            if (!refused) {
                // With no preferences to read, the start stops at the database error and does not
                // ask for a password.
                QCOMPARE(run.messages(), QStringList{"(111) Error: Unable to open the database."});
            } else {
                QCOMPARE(run.messages(),
                         (QStringList{"The password key file " + keyFile +
                                          " was missing and a new one could not be stored." + cannotBeRead,
                                      askForPassword}));
                // Lifts the refusal within the same run, after the start has already failed to
                // write its mark, so that a password entered now can be stored.
                allowWrites(*a.auctionDB);
                if (enteredAgain) {
                    WindowDriver::type(a.aliasPreferencesWindow->passwordField, "fresh");
                    QVERIFY(WindowDriver::click(a.aliasPreferencesWindow->saveButton));
                    QCOMPARE(a.password, QStringLiteral("fresh"));
                }
            }
        }
        if (!refused)
            changeFile([](VDatabase &file) {
                // Gives the table its name back, so the next start finds the old password with
                // nothing recorded about the lost key.
                return file.SqlExecute("alter table preferencesAside rename to preferences") >= 0;
            });

        if (enteredAgain) {
            programRun run;
            app &a = run.open();
            QCOMPARE(a.password, QStringLiteral("fresh"));
            QCOMPARE(run.messages(), QStringList());
            return;
        }
        // What the next two starts say. The failed start left no key file, so the first of them
        // makes the new key and marks the password; the second finds a sound key and knows the
        // password only by that mark.
        const QStringList said = {
            "The password key file " + keyFile + " was missing; a new one has been made." + cannotBeRead,
            "Your stored eBay password was stored under a password key that is gone, so it "
            "will not be used. Please enter your password again."};
        for (const QString &first : said) {
            programRun run;
            app &a = run.open();
            QCOMPARE(a.password, QString());
            QCOMPARE(run.messages(), (QStringList{first, askForPassword}));
        }
    }

    // With a new key in place, the password given again serves the next start without a word.
    void newKeyServesTheNextStart()
    {
        // Removes any key file and data folder first, so the key in use was made by that very
        // start and has to be read back from its file here.
        firstStartStoring("fresh");
        programRun run;
        app &a = run.open();
        QCOMPARE(run.messages(), QStringList());
        QCOMPARE(a.password, QStringLiteral("fresh"));
    }
};

QTEST_MAIN(test_cipherKey)
#include "test_cipherKey.moc"
