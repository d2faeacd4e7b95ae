#pragma once
// Tells the user when the database cannot store what the snipes do: writes are refused (the disk
// full or failing, the file locked by another program, too little memory) or given up, or a sync
// or copy of its log to the disk failed; and when the file of marks beside it cannot be kept. Once per
// episode: from the first such failure until every kept write is stored and the disk takes the log
// again. The message names the database file, the reason and what the user can do about it, and
// is shown away from any final bid.
#include <QString>

struct VDiskReport;

namespace diskTrouble
{

// The database's last write was refused (VDatabase::LastRefusal says for what).
void writeRefused(const QString &reason);
// Every write kept for the disk is stored.
void writesStored();
// The database gave up on a write (an aborted statement, a read-only, moved or damaged file): told
// once for each reason until the database closes (atQuit).
void writeGivenUp(const QString &reason);
// The database closes: nothing more is written to it in this run.
void atQuit();
// A sync or checkpoint of the kit's thread ended.
void told(const VDiskReport &report);

// The file of marks beside the database (bidMarks) cannot be opened, written or synced: told
// once per episode of its own, with that file and the reason, never as the database's trouble.
void marksTrouble(const QString &file, const QString &reason);
// It works again.
void marksWork();

} // namespace diskTrouble
