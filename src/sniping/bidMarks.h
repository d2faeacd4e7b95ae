#pragma once
// Marks of the snipes that ran, in a small file beside the database (its name and "-marks"),
// telling the next start what a kill, a crash, a power cut or a full disk kept out of the
// database. A mark says how far a snipe got: started, its final bid let go (written just before
// the bid's last byte is let go, so that from the instant the bid may reach the site the next start
// reads it as "may stand"), or its outcome. A mark is a plain write of a few bytes into room the
// file already has: it costs a final bid nothing, and a full disk never refuses it. The database
// stays the record: a mark only fills in what it lacks (resolveInterruptedSnipes), and the
// kit's thread syncs the file with each sync of the log.
#include <QList>
#include <QString>
#include <functional>

class biddingClass;

namespace bidMarks
{

// What a mark holds. `state` is 'S' (started), 'R' (its final bid let go: it may stand) or the
// outcome code stored for it.
struct mark {
    QString item;
    QString endingTime; // of its pending row
    QString startOfBidTime;
    char state = 0;
    int slot = -1;
};

QString fileOf(const QString &databaseFile);

// This run's marks, in the file beside the open database, opened (and made whole when new) with
// the database: before the disk can fill. A snipe that cannot be marked runs all the same.
void open();
void started(biddingClass &snipe, const QString &startOfBidTime);
void bidLetGo(const biddingClass &snipe);
// Its final bid was not let go after all.
void bidHeldBack(const biddingClass &snipe);
void outcome(const biddingClass &snipe, const QString &code);
// The database holds its outcome now: its mark goes.
void outcomeStored(biddingClass &snipe);
// The file is closed (the database closes); the next mark opens it again.
void close();

// Calls watcher(item, state) right after each mark is written, until set again (an empty function
// stops it): benchmarks time the marks by it.
void watch(std::function<void(const QString &item, char state)> watcher);

// At start, before any snipe is live: the marks left in the file beside `databaseFile`, and once
// the database holds what they say, the file emptied of them.
QList<mark> left(const QString &databaseFile);
void forget(const QString &databaseFile, const QList<mark> &marks);

} // namespace bidMarks
