// Snipes cut off by a kill, a crash or a power cut: the next start gives each the result its own
// records show, and none stays "in progress".
#include "programRun.h"
#include "programTest.h"

#include "platform/ListBox.h"
#include "sniping/bidMarks.h"
#include "sniping/biddingClass.h"
#include "store/auctionDatabase.h"
#include "ui/main/mainWindow.h"

#include <QFile>

namespace
{

const QString interrupted = "Bidding process interrupted: Corvane stopped before its outcome was stored.";
const QString bidMoment = "3900000030.0";
const QString started = "3900000000.0";

// A snipe's completed row and its log rows as the run that was cut off left them.
void leftBehind(app &a, const QString &item, const QString &result, const QString &endOfBidTime,
                const QStringList &steps, const QString &startOfBidTime = started)
{
    a.auctionDB->SqlExecute(
        "insert into completedSnipes (auctionID, bidGroupID, endingTime, username, quantity, "
        "price, difference, startOfBidTime, endOfBidTime, result) "
        "values (?, '0', ?, 'buyer', '1', '12.50', '10', ?, ?, ?)",
        {item, bidMoment, startOfBidTime, endOfBidTime, result});
    for (const QString &step : steps) {
        // The first login step is logged before the snipe knows its start.
        const QString start = step == "Starting first login step." ? QString() : startOfBidTime;
        a.auctionDB->SqlExecute("insert into snipeLogData (currentTime, description, currentSnipeID, "
                                "startOfBidTime, endOfBidTime) values ('Monday', ?, ?, ?, ?)",
                                {step, item, start, endOfBidTime});
    }
}

// The mark a run that was cut off left for a snipe of `item`: started, then on to `state` ('P'
// about to leave, 'R' let go, or an outcome code).
void markLeft(const QString &item, char state)
{
    biddingClass snipe;
    snipe.currentSnipeID = item;
    snipe.currentSnipeTime = bidMoment;
    bidMarks::started(snipe, started);
    if (state == 'P')
        bidMarks::aboutToLeave(snipe);
    else if (state == 'R')
        bidMarks::bidLetGo(snipe);
    else if (state != 'S')
        bidMarks::outcome(snipe, QString(QLatin1Char(state)));
}

QString marksFile()
{
    return bidMarks::fileOf(dataFolder() + "/auctions.vdb");
}

QList<QStringList> results(app &a)
{
    return selectRows(*a.auctionDB, "select auctionID, result from completedSnipes order by auctionID");
}

} // namespace

class test_interruptedSnipes : public programRunTest
{
    Q_OBJECT

  private slots:

    void resolvedAtStartFromTheirOwnRecords()
    {
        const QStringList upToTheTimer{"Starting first login step.", "Starting second login step.",
                                       "Starting first bidding step.", "Setting last step timer."};
        {
            programRun run;
            app &a = run.open();
            // The final bid went out, and the main window logged it.
            leftBehind(a, "150000000001", "5", bidMoment,
                       upToTheTimer + QStringList{"Starting last bidding step."});
            // Killed while waiting for the bid moment.
            leftBehind(a, "150000000002", "5", "3900000004.0", upToTheTimer);
            // The main window was closed: no log rows, only the row's end of bidding.
            leftBehind(a, "150000000003", "5", "3900000031.0", {});
            leftBehind(a, "150000000004", "5", "3900000004.0", {});
            // Killed during the sign-in.
            leftBehind(a, "150000000005", "5", "", {"Starting first login step."});
            // An earlier snipe of the same item bid; the interrupted one had not yet.
            leftBehind(a, "150000000006", "1", "3899990030.0",
                       upToTheTimer + QStringList{"Starting last bidding step."}, "3899990000.0");
            leftBehind(a, "150000000006", "5", "",
                       {"Starting first login step.", "Starting second login step."});
        }

        {
            programRun run;
            app &a = run.open();
            QCOMPARE(selectRows(*a.auctionDB, "select auctionID, result from completedSnipes"),
                     (QList<QStringList>{{"150000000001", "3"},
                                         {"150000000002", "9"},
                                         {"150000000003", "3"},
                                         {"150000000004", "9"},
                                         {"150000000005", "9"},
                                         {"150000000006", "1"},
                                         {"150000000006", "9"}}));
            // Each says so in the log, with the snipe's own start.
            QCOMPARE(
                selectRows(*a.auctionDB,
                           "select currentSnipeID, startOfBidTime from snipeLogData where description = ?",
                           {interrupted}),
                (QList<QStringList>{{"150000000001", started},
                                    {"150000000002", started},
                                    {"150000000003", started},
                                    {"150000000004", started},
                                    {"150000000005", started},
                                    {"150000000006", started}}));
            QCOMPARE(a.aliasMainWindow->logField->ListCount(), 6);
        }

        // The next start finds nothing more to resolve.
        programRun again;
        again.open();
        QCOMPARE(selectRows(*again->auctionDB,
                            "select currentSnipeID from snipeLogData where description = ?", {interrupted})
                     .size(),
                 6);
    }

    // The marks file cut short (a disk that failed, a copy cut off): a place held in part keeps
    // the mark it can be read from, and the start reads the bid as one that may stand.
    void shortMarksFileKeepsItsReadableMark_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::newRow("100 bytes") << 100;
        QTest::newRow("127 bytes") << 127;
        QTest::newRow("one place") << 128;
    }

    void shortMarksFileKeepsItsReadableMark()
    {
        QFETCH(int, bytes);
        {
            programRun run;
            app &a = run.open();
            leftBehind(a, "150000000001", "5", "", {"Starting first login step."});
            markLeft("150000000001", 'R');
        }
        QVERIFY(QFile::resize(marksFile(), bytes));
        programRun run;
        QCOMPARE(results(run.open()), (QList<QStringList>{{"150000000001", "3"}}));
    }

    // The database put back from a copy made before a snipe was scheduled, after a run that was
    // cut off: its mark is not dropped. The start stores what the mark says as the snipe's
    // completed row, says so in its log, and the next start finds nothing more to store.
    void markOfASnipeTheDatabaseDoesNotKnowIsStored_data()
    {
        QTest::addColumn<char>("state");
        QTest::addColumn<bool>("newBoot");
        QTest::addColumn<QString>("result");
        QTest::newRow("bid let go") << 'R' << false << "3";
        QTest::newRow("outcome") << '2' << false << "2";
        QTest::newRow("started only") << 'S' << false << "9";
        QTest::newRow("about to leave, the program killed") << 'P' << false << "9";
        QTest::newRow("about to leave, the computer stopped") << 'P' << true << "3";
    }

    void markOfASnipeTheDatabaseDoesNotKnowIsStored()
    {
        QFETCH(char, state);
        QFETCH(bool, newBoot);
        QFETCH(QString, result);
        {
            programRun run;
            run.open();
            markLeft("150000000007", state);
        }
        bidMarks::pretendBoot(newBoot ? "6c1e5d1a-0b7e-4f59-9c1d-000000000001" : QByteArray());
        const auto realBoot = qScopeGuard([] { bidMarks::pretendBoot({}); });
        {
            programRun run;
            app &a = run.open();
            QCOMPARE(results(a), (QList<QStringList>{{"150000000007", result}}));
            const QList<QStringList> said = selectRows(
                *a.auctionDB,
                "select description from snipeLogData where currentSnipeID = ? and startOfBidTime = ?",
                {"150000000007", started});
            QVERIFY(!said.isEmpty() && said.first().first().contains("no record of this snipe"));
        }
        programRun again;
        QCOMPARE(results(again.open()), (QList<QStringList>{{"150000000007", result}}));
    }
};

QTEST_MAIN(test_interruptedSnipes)
#include "test_interruptedSnipes.moc"
