// Quitting on a slow disk: the windows that flush as they close, the records still waiting and a
// sync under way all end in one copy of the log into the file, made on the kit's thread, and the
// next start finds everything.
#include "diskSyncs.h"
#include "programRun.h"
#include "programTest.h"

#include "sniping/afterFinalBids.h"
#include "sniping/keptWrites.h"
#include "store/auctionDatabase.h"
#include "ui/organise/preferencesWindow.h"

#include <QFileInfo>

namespace
{

qsizetype syncsOf(const QList<diskSyncs::Sync> &syncs, const QString &file)
{
    return std::count_if(syncs.begin(), syncs.end(), [&](const diskSyncs::Sync &sync) { return sync.file == file; });
}

bool logged(app &a, const QString &description)
{
    return a.auctionDB->SqlExecute("insert into snipeLogData (currentSnipeID, description) values ('1', ?)",
                                   {description}) == 1;
}

} // namespace

class test_quitOnASlowDisk : public programRunTest
{
    Q_OBJECT

  private slots:
    void quitCopiesTheLogOnce()
    {
        QString file;
        {
            programRun run;
            app &a = run.open();
            // The start opened the main window and the preferences window: each flushes as it closes.
            QVERIFY(a.mainWindowIsOpen() && a.aliasPreferencesWindow);
            file = QFileInfo(a.auctionDB->FilePath()).canonicalFilePath();
            const QString log = file + "-wal";
            QVERIFY(logged(a, "committed"));
            afterFinalBids::record([&a] { keptWrites::store([&a] { return logged(a, "record"); }); });
            a.flushDatabase();
            diskSyncs::taken();

            // Every sync of the log takes 300 ms, and one is under way as the program quits.
            diskSyncs::hold slow(log, 300);
            a.auctionDB->Sync();
            QVERIFY(diskSyncs::waitForHeld());
            run->Quit();
            const QList<diskSyncs::Sync> syncs = diskSyncs::taken();
            QCOMPARE(syncsOf(syncs, file), 1);
            QVERIFY2(syncsOf(syncs, log) <= 2, qPrintable(QString::number(syncsOf(syncs, log))));
            for (const diskSyncs::Sync &sync : syncs)
                QVERIFY2(!sync.mainThread, qPrintable(sync.file));
            QVERIFY(!QFileInfo::exists(log));
        }
        programRun run;
        app &a = run.open();
        QCOMPARE(selectRows(*a.auctionDB, "select description from snipeLogData order by rowid"),
                 (QList<QStringList>{{"committed"}, {"record"}}));
    }
};

QTEST_MAIN(test_quitOnASlowDisk)
#include "test_quitOnASlowDisk.moc"
