// A lost or damaged password cipher key: the stored password is not used, the user is told and
// asked for it again, and an existing key file is never replaced.
#include "coreFixture.h"

#include "core/cipherKeySetting.h"
#include "store/auctionDatabase.h"
#include "ui/organise/preferencesWindow.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace
{

const QString askForPassword = QStringLiteral(
    "(113) Please enter your username & password.  Be sure to update the time under the file menu.");

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void storePassword(app &a, const QString &password)
{
    tblPreferences &row = *a.auctionDB->mPreferences;
    row.FirstRecord();
    row.password->SetString(app::encipher(password));
    row.UpdateRecord();
}

// A first start with no key file that stores an account.
void firstStartStoring(const QString &password)
{
    QFile::remove(cipherKeySetting::filePath());
    QDir(cipherKeySetting::filePath()).removeRecursively();
    removeDataFolder();
    programRun run;
    app &a = run.open();
    a.auctionDB->mPreferences->FirstRecord();
    a.auctionDB->mPreferences->username->SetString("buyer");
    a.auctionDB->mPreferences->UpdateRecord();
    storePassword(a, password);
}

} // namespace

class test_cipherKey : public QObject
{
    Q_OBJECT
    FakeSite site;

  private slots:
    void initTestCase() { QVERIFY(startFakeSite(site)); }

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

    void lostKey()
    {
        QFETCH(QString, damage);
        QFETCH(QString, problem);
        firstStartStoring("secret");
        const QString keyFile = cipherKeySetting::filePath();
        const QByteArray goodKey = contentOf(keyFile);
        QVERIFY(cipherKeySetting::isWellFormed(QString::fromLatin1(goodKey)));

        QVERIFY(QFile::remove(keyFile));
        if (damage == "unreadable") {
            QVERIFY(QDir().mkpath(keyFile));
        } else if (damage != "missing") {
            QFile file(keyFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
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

        if (damage == "missing") {
            QVERIFY(cipherKeySetting::isWellFormed(QString::fromLatin1(contentOf(keyFile))));
            QVERIFY(contentOf(keyFile) != goodKey);
        } else {
            QCOMPARE(QFileInfo(keyFile).isDir(), damage == "unreadable");
            QCOMPARE(contentOf(keyFile), damagedKey);
        }

        // The password given again is read back at once.
        storePassword(a, "fresh");
        a.getPreferences();
        QCOMPARE(a.password, QStringLiteral("fresh"));
    }

    // With a new key in place, the password given again serves the next start without a word.
    void newKeyServesTheNextStart()
    {
        firstStartStoring("fresh");
        programRun run;
        app &a = run.open();
        QCOMPARE(run.messages(), QStringList());
        QCOMPARE(a.password, QStringLiteral("fresh"));
    }
};

int main(int argc, char **argv)
{
    // Own folders before anything opens a path: a run by hand never reaches the user's key or data.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/.config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + "/.local/share"));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QDir().mkpath(home.path() + "/Documents");
    QApplication application(argc, argv);
    test_cipherKey test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_cipherKey.moc"
