// Every test program runs in a temporary home of its own, whatever home it was started with.
#include "core/cipherKeySetting.h"
#include "platform/SpecialFolder.h"
#include "testHome.h"

#include <QDir>
#include <QStandardPaths>
#include <QtTest>
#include <pwd.h>
#include <unistd.h>

class test_testHome : public QObject
{
    Q_OBJECT

  private slots:
    // The expected home is taken from testHome() and its place under the temp directory checked
    // first, so the later checks compare each path with a known prefix.
    void everyFolderIsInTheTestHome()
    {
        const QString home = testHome();
        QVERIFY(home.startsWith(QDir::tempPath() + QStringLiteral("/corvane-test-")));
        const passwd *account = getpwuid(getuid());
        QVERIFY(account);
        // getpwuid reads the account record rather than the environment, so it still names the
        // real home after HOME has been redirected.
        QVERIFY(QDir(home) != QDir(QString::fromLocal8Bit(account->pw_dir)));

        const QStringList paths = {
            QDir::homePath(),
            SpecialFolder::Documents().NativePath(),
            cipherKeySetting::filePath(),
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
            QStandardPaths::writableLocation(QStandardPaths::CacheLocation),
        };
        // The slash keeps a sibling from passing: with home /tmp/corvane-test-a, the path
        // /tmp/corvane-test-ab/x fails.
        for (const QString &path : paths)
            QVERIFY2(path == home || path.startsWith(home + QLatin1Char('/')), qPrintable(path));
        QVERIFY(QFileInfo(SpecialFolder::Documents().NativePath()).isDir());
        QVERIFY(QDir(SpecialFolder::Documents().NativePath()).isEmpty());
    }
};

QTEST_MAIN(test_testHome)
#include "test_testHome.moc"
