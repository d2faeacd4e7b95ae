// Snipes cut off by a kill, a crash or a power cut: the next start gives each the result its own
// records show, and none stays "in progress".
#include "programRun.h"
#include "programTest.h"

#include "platform/ListBox.h"
#include "store/auctionDatabase.h"
#include "ui/main/mainWindow.h"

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
};

QTEST_MAIN(test_interruptedSnipes)
#include "test_interruptedSnipes.moc"
