#pragma once
// Marks of the snipes that ran, in a small file beside the database (its name and "-marks"),
// telling the next start what a kill, a crash, a power cut or a full disk kept out of the
// database. A mark holds the snipe's auction, bid group and amount, and says how far it got:
// started; its final bid about to leave (written a fraction of a second before the moment and
// synced at once on the kit's thread, with the log that holds the snipe's move out of
// pendingSnipes); its final bid let go (written just before the bid's last byte is let go); or
// its outcome. Once the database holds the outcome the mark says so and stays for a week after
// its bid moment: a start on an older copy of the database put back (one that holds the snipe as
// still pending, whatever moment its row holds now, or not at all) stores the bid from it, and
// closes the snipe's bid group again when the mark says the group was won. A mark is a plain
// write of a few bytes into room the file already has: it costs a final bid nothing, and a full
// disk never refuses it. The database stays the record: a mark only fills in what it lacks
// (resolveInterruptedSnipes), and the kit's thread syncs the file with each sync of the log.
//
// What a start makes of a mark: "let go" reads "3" (may stand); "about to leave" reads "3" only
// after the computer itself stopped (a new boot, told by the boot's id kept in the mark), since a
// power cut may have kept the later marks from the disk; after the program alone stopped every
// later mark is in the file, and the start reads the snipe exactly.
//
// The file is kept like the database: a short or damaged file loses no readable mark; a file
// that cannot be opened, written or synced is told to the user once (diskTrouble); one removed
// while the program runs is made again with every mark it held.
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

class biddingClass;

namespace bidMarks
{

// What a mark holds. `state` is 'S' (started), 'P' (its final bid about to leave), 'R' (its final
// bid let go: it may stand) or the outcome code stored for it.
struct mark {
    QString item;
    QString endingTime; // of its pending row
    QString startOfBidTime;
    char state = 0;
    int slot = -1;
    // Written since the computer last started: a kill of the program alone, not a power cut.
    bool sameBoot = false;
    // The database held its outcome (state) when the mark was last written.
    bool stored = false;
    // Its bid group, empty for none, and whether the group's winner check found it won.
    QString group;
    bool groupWon = false;
    // The amount it bids; empty in a mark written before amounts were kept.
    QString price;
};

// The group a mark keeps for a snipe of bid group `group`: empty for none.
QString groupOf(const QString &group);

QString fileOf(const QString &databaseFile);

// This run's marks, in the file beside the open database, opened (and made whole when new or
// short) with the database: before the disk can fill. A snipe that cannot be marked runs all
// the same, and the user is told.
void open();
void started(biddingClass &snipe, const QString &startOfBidTime);
// How long before its moment a final bid ready to leave is marked as about to leave: time for
// the kit's thread to sync it, judged by its recent syncs, and no more.
qint64 aboutToLeaveAheadMs();
void aboutToLeave(const biddingClass &snipe);
void bidLetGo(const biddingClass &snipe);
// Its final bid was not let go after all.
void bidHeldBack(const biddingClass &snipe);
void outcome(const biddingClass &snipe, const QString &code);
// The database holds its outcome now: its mark says so, and stays.
void outcomeStored(const biddingClass &snipe);
// Its bid group's winner check found the auction won: the group is closed.
void groupWon(const biddingClass &snipe);
// The user deleted the item's completed snipes: their marks go with them, so that no start
// takes the database for an older copy that lacks them.
void forgetItem(const QString &item);
// The file is closed (the database closes); the next mark opens it again.
void close();

// What the kit's thread told of its last sync of the file: failed (`file` and why), or done.
void syncFailed(const QString &file, const QString &reason);
void synced();

// Calls watcher(item, state) right after each mark is written, until set again (an empty function
// stops it): benchmarks time the marks by it, tests look at the request then.
void watch(std::function<void(const QString &item, char state)> watcher);

// At start, before any snipe is live: the marks left in the file beside `databaseFile`, and once
// the database holds what they say, each marked as stored with the outcome stored for its snipe
// (their `state`), or gone when its bid moment is over a week old.
QList<mark> left(const QString &databaseFile);
void settle(const QString &databaseFile, const QList<mark> &marks);
// The places of `marks` emptied: tests start each from no marks.
void forget(const QString &databaseFile, const QList<mark> &marks);

// Tests: the id this run takes the computer's boot to have (the form of
// /proc/sys/kernel/random/boot_id); empty for the real one.
void pretendBoot(const QByteArray &id);

} // namespace bidMarks
