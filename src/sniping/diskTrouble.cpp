/*
 * Turns reports of refused, given-up and failed disk work into alerts, each held back by a flag so
 * that a lasting trouble is told once. Refused writes and failed syncs share one flag, which falls
 * only when both troubles are over; given-up writes and the marks file keep records of their own
 * and leave it alone.
 */
#include "sniping/diskTrouble.h"

#include "core/app.h"
#include "platform/MessageService.h"
#include "sniping/afterFinalBids.h"
#include "sniping/bidMarks.h"
#include "store/auctionDatabase.h"
#include "store/kit/VDiskThread.h"

#include <QSet>

namespace diskTrouble
{

namespace
{

bool refusing = false;
bool failing = false;
bool toldThisEpisode = false;
bool marksTold = false;
QSet<QString> givenUpTold;

// An alert window takes a while to build: it waits, as longer work does, while a bid is near.
void tell(const QString &text, bool &told = toldThisEpisode)
{
    // The flag goes up when the alert is queued, not when it is shown, so failures that follow in
    // between add no second one.
    if (std::exchange(told, true))
        return;
    afterFinalBids::defer([text] { ShowAlert(text); });
}

QString databaseFile()
{
    const Ref<auctionDatabase> &db = getApp().auctionDB;
    return db ? db->FilePath() : QString();
}

void endedIfWell()
{
    // One trouble ending is not enough: if writes are stored again while syncs still fail, the
    // flag stays up and a new refusal is not told.
    if (!refusing && !failing)
        toldThisEpisode = false;
}

// What the user can do about a refused write, said after its reason.
QString storedWhen(VDatabase::Refusal refusal)
{
    switch (refusal) {
    case VDatabase::Refusal::locked:
        return QStringLiteral("as soon as the file is free again: another program holds it locked.");
    case VDatabase::Refusal::memory:
        return QStringLiteral("as soon as there is memory for them: please close some other programs.");
    case VDatabase::Refusal::failing:
        return QStringLiteral("as soon as the disk takes them again.");
    case VDatabase::Refusal::full:
    // Both leave the switch for the advice to free space, which is also what a missing database
    // gets.
    case VDatabase::Refusal::none:
        break;
    }
    return QStringLiteral("as soon as the disk takes them again: please free some space on it.");
}

} // namespace

void writeRefused(const QString &reason)
{
    refusing = true;
    const Ref<auctionDatabase> &db = getApp().auctionDB;
    tell(QStringLiteral("Corvane cannot store what your snipes do in its database %1: %2. Your snipes still "
                        "bid, and their outcomes are stored %3")
             .arg(databaseFile(), reason, storedWhen(db ? db->LastRefusal() : VDatabase::Refusal::full)));
}

void writeGivenUp(const QString &reason)
{
    // Looked up before the insert below, or every reason would seem told already. Starting as
    // true, for a known reason or when there is no database file, makes tell() return without an
    // alert.
    bool told = databaseFile().isEmpty() || givenUpTold.contains(reason);
    givenUpTold.insert(reason);
    tell(QStringLiteral("Corvane cannot store what your snipes do in its database %1: %2. Your snipes still "
                        "bid, each no more than once; what they could not store is taken from their marks "
                        "beside the database at the next start.")
             .arg(databaseFile(), reason),
         told);
}

void atQuit()
{
    givenUpTold.clear();
}

void writesStored()
{
    refusing = false;
    endedIfWell();
}

void told(const VDiskReport &report)
{
    // Only a sync's report speaks for the marks file; a checkpoint's must not count as the marks
    // having been synced.
    if (!report.checkpoint) {
        if (!report.otherFile.isEmpty())
            bidMarks::syncFailed(report.otherFile, report.otherFailure);
        else
            bidMarks::synced();
    }
    // Set from every report, so one success after a failure ends the failing state.
    failing = !report.done;
    if (failing)
        tell(QStringLiteral(
                 "Corvane cannot write its database %1 to the disk: %2. Your snipes still bid, but what "
                 "they store may be lost if the computer stops before the disk works again.")
                 .arg(databaseFile(), report.failure));
    endedIfWell();
}

void marksTrouble(const QString &file, const QString &reason)
{
    tell(QStringLiteral("Corvane cannot keep the marks of its snipes in %1: %2. Your snipes still bid and "
                        "the database stores what they do, but should the program or the computer stop "
                        "just as a bid leaves, the next start may take it for one that was not placed.")
             .arg(file, reason),
         marksTold);
}

void marksWork()
{
    marksTold = false;
}

} // namespace diskTrouble
