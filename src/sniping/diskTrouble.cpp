#include "sniping/diskTrouble.h"

#include "core/app.h"
#include "platform/MessageService.h"
#include "sniping/afterFinalBids.h"
#include "store/auctionDatabase.h"
#include "store/kit/VDiskThread.h"

namespace diskTrouble
{

namespace
{

bool refusing = false;
bool failing = false;
bool toldThisEpisode = false;

// An alert window takes a while to build: it waits, as longer work does, while a bid is near.
void tell(const QString &text)
{
    if (std::exchange(toldThisEpisode, true))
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
    if (!refusing && !failing)
        toldThisEpisode = false;
}

} // namespace

void writeRefused(const QString &reason)
{
    refusing = true;
    tell(
        QStringLiteral("Corvane cannot store what your snipes do in its database %1: %2. Your snipes still "
                       "bid, and their outcomes are stored as soon as the disk takes them again: please free "
                       "some space on it.")
            .arg(databaseFile(), reason));
}

void writesStored()
{
    refusing = false;
    endedIfWell();
}

void told(const VDiskReport &report)
{
    failing = !report.done;
    if (failing)
        tell(QStringLiteral(
                 "Corvane cannot write its database %1 to the disk: %2. Your snipes still bid, but what "
                 "they store may be lost if the computer stops before the disk works again.")
                 .arg(databaseFile(), report.failure));
    endedIfWell();
}

} // namespace diskTrouble
