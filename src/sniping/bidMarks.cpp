#include "sniping/bidMarks.h"

#include "core/app.h"
#include "platform/Numbers.h"
#include "sniping/biddingClass.h"
#include "sniping/diskTrouble.h"
#include "sniping/snipeMoment.h"
#include "store/auctionDatabase.h"

#include <QDebug>
#include <QFile>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace bidMarks
{

namespace
{

// Fixed places, written whole once: a mark overwrites bytes the file has, so it needs no room on
// the disk. A mark stays once the database holds the snipe's outcome, so that an older copy of
// the database put back later still learns it, for a week after its bid moment; a new mark takes
// a free place, else the oldest of those whose outcome the database holds. A snipe that finds
// every place taken by an outcome the database lacks (a disk that refused a thousand) runs
// unmarked.
constexpr int places = 1024;
constexpr int placeBytes = 128;
constexpr off_t fileBytes = off_t(places) * placeBytes;
constexpr qint64 keptMs = 7LL * 24 * 3600 * 1000;

// The layout of one place: a tag, the state, two flags, then the fields, each a NUL-padded text,
// and the boot's id as 16 bytes. A file written before the flags, the group and the amount were
// kept holds zeros there: its marks read as outcomes not stored yet, of no group, with no amount.
// The amount took the end of the start's field, which no start's text ever reached.
constexpr char tag[4] = {'C', 'V', 'M', '1'};
constexpr int stateAt = 4;
constexpr int storedAt = 5;
constexpr char storedFlag = 'D';
constexpr int groupWonAt = 6;
constexpr char groupWonFlag = 'W';
struct field {
    int at;
    int size;
};
constexpr field itemField{8, 24};
constexpr field endingField{32, 24};
constexpr field startField{56, 20};
constexpr field priceField{76, 20};
constexpr field bootField{96, 16};
constexpr field groupField{112, 16};

// A bid is marked about to leave twice the longest recent sync ahead of its moment (a sync may be
// under way when it is asked for) and some room for a busy machine, within these bounds: a power
// cut after the mark reads the bid as one that may stand, so no earlier than that.
constexpr qint64 aheadRoomMs = 100;
constexpr qint64 shortestAheadMs = 250;
constexpr qint64 longestAheadMs = 3000;

using place = std::array<char, placeBytes>;

struct liveFile {
    int fd = -1;
    QString path;
    std::array<bool, places> taken{};
    std::array<char, places> state{};
    std::array<char, places> beforeLetGo{};
    // The database holds the outcome: the place may be taken again, the oldest bid moment first.
    std::array<bool, places> settled{};
    std::array<qint64, places> momentMs{};
    std::array<QString, places> item{};
    int next = 0; // where the search for a free place starts
};
liveFile live;
std::function<void(const QString &, char)> watcher;
QByteArray pretendedBoot;

QString systemText(int error)
{
    return QString::fromLocal8Bit(strerror(error));
}

QByteArray rawBoot(QByteArray text)
{
    const QByteArray raw = QByteArray::fromHex(text.trimmed().replace('-', QByteArray()));
    return raw.size() == bootField.size ? raw : QByteArray();
}

// The id of the computer's boot: a mark written under another was written before the computer
// stopped. Empty when the system does not tell.
QByteArray bootNow()
{
    if (!pretendedBoot.isEmpty())
        return pretendedBoot;
    static const QByteArray id = [] {
        QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
        return file.open(QIODevice::ReadOnly) ? rawBoot(file.readAll()) : QByteArray();
    }();
    return id;
}

bool isState(char state)
{
    return state == 'S' || state == 'P' || state == 'R' || (state >= '1' && state <= '9');
}

bool put(place &into, field where, const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    if (bytes.size() >= where.size)
        return false;
    std::memcpy(into.data() + where.at, bytes.constData(), size_t(bytes.size()));
    return true;
}

QString take(const place &from, field where)
{
    const char *start = from.data() + where.at;
    const void *end = std::memchr(start, 0, size_t(where.size));
    return end ? QString::fromLatin1(start, static_cast<const char *>(end) - start) : QString();
}

// The mark a place holds; none for a free place, or one without an item (damaged or cut short).
std::optional<mark> markIn(const place &held, int slot)
{
    if (std::memcmp(held.data(), tag, sizeof tag) != 0 || !isState(held[stateAt]))
        return std::nullopt;
    const QByteArray boot = bootNow();
    mark found{take(held, itemField),
               take(held, endingField),
               take(held, startField),
               held[stateAt],
               slot,
               !boot.isEmpty() &&
                   std::memcmp(held.data() + bootField.at, boot.constData(), bootField.size) == 0,
               held[storedAt] == storedFlag,
               take(held, groupField),
               held[groupWonAt] == groupWonFlag,
               take(held, priceField)};
    if (found.item.isEmpty())
        return std::nullopt;
    return found;
}

// Every place as the file holds it; a place the file holds only in part keeps that part.
QList<place> readPlaces(int fd)
{
    QByteArray bytes(fileBytes, '\0');
    for (off_t got = 0; got < fileBytes;) {
        const ssize_t read = ::pread(fd, bytes.data() + got, size_t(fileBytes - got), got);
        if (read <= 0)
            break;
        got += read;
    }
    QList<place> all(places);
    for (int n = 0; n < places; ++n)
        std::memcpy(all[n].data(), bytes.constData() + qsizetype(n) * placeBytes, placeBytes);
    return all;
}

// A short file made whole from its end: no byte it holds is written over. Zeros written, not only
// a length set: a file with holes would need room for each mark.
bool makeWhole(int fd, QString &failure)
{
    struct stat info {
    };
    if (::fstat(fd, &info) != 0) {
        failure = systemText(errno);
        return false;
    }
    const place zeros{};
    for (off_t at = info.st_size; at < fileBytes;) {
        const size_t size = size_t(placeBytes - at % placeBytes);
        if (::pwrite(fd, zeros.data(), size, at) != ssize_t(size)) {
            failure = errno ? systemText(errno) : QStringLiteral("short write");
            return false;
        }
        at += off_t(size);
    }
    return true;
}

void trouble(const QString &path, const QString &reason)
{
    qWarning().noquote() << "snipes: cannot keep marks in" << path << ":" << reason;
    diskTrouble::marksTrouble(path, reason);
}

void closeFile(int &fd)
{
    if (fd >= 0)
        ::close(std::exchange(fd, -1));
}

// The file under its name is the one this run writes to.
bool intact()
{
    struct stat opened {
    };
    struct stat named {
    };
    return ::fstat(live.fd, &opened) == 0 && opened.st_nlink > 0 &&
           ::stat(QFile::encodeName(live.path).constData(), &named) == 0 && named.st_dev == opened.st_dev &&
           named.st_ino == opened.st_ino;
}

// Removed or replaced while this run had it open: made again under its name with every place this
// run's file holds, and synced with the log from then on.
bool remake()
{
    const QString building = live.path + QStringLiteral("-new");
    const QByteArray buildingName = QFile::encodeName(building);
    const QList<place> all = readPlaces(live.fd);
    QByteArray bytes;
    for (const place &each : all)
        bytes.append(each.data(), placeBytes);
    int fd = ::open(buildingName.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const bool made = fd >= 0 && ::pwrite(fd, bytes.constData(), size_t(bytes.size()), 0) == bytes.size() &&
                      ::rename(buildingName.constData(), QFile::encodeName(live.path).constData()) == 0;
    if (!made) {
        const QString reason = systemText(errno);
        closeFile(fd);
        ::unlink(buildingName.constData());
        trouble(live.path, reason);
        return false;
    }
    closeFile(live.fd);
    live.fd = fd;
    qWarning().noquote() << "snipes: the marks file" << live.path << "was removed; made again";
    if (const Ref<auctionDatabase> &db = getApp().auctionDB) {
        db->SyncWithLog(live.path);
        db->SyncAhead();
    }
    return true;
}

// The file beside the open database, opened with it: places that hold a mark then belong to
// earlier runs, and are kept; only those whose outcome the database held may be taken again. Its
// marks are read before anything is written to it.
bool ready()
{
    const Ref<auctionDatabase> &db = getApp().auctionDB;
    if (!db || db->FilePath().isEmpty())
        return false;
    const QString path = fileOf(db->FilePath());
    if (live.fd >= 0 && live.path == path)
        return intact() || remake();
    close();
    int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        trouble(path, systemText(errno));
        return false;
    }
    const QList<place> all = readPlaces(fd);
    QString failure;
    if (!makeWhole(fd, failure)) {
        closeFile(fd);
        trouble(path, failure);
        return false;
    }
    live.fd = fd;
    live.path = path;
    for (int n = 0; n < places; ++n) {
        const std::optional<mark> held = markIn(all[n], n);
        live.taken[n] = held.has_value();
        live.state[n] = held ? held->state : 0;
        live.momentMs[n] = held ? snipeMoment::instantMs(held->endingTime) : 0;
        live.item[n] = held ? held->item : QString();
        live.settled[n] = held && held->stored;
    }
    // The kit's thread makes them last through a power cut with the log.
    db->SyncWithLog(path);
    diskTrouble::marksWork();
    return true;
}

void setState(const biddingClass &snipe, char state)
{
    if (snipe.markSlot < 0 || live.fd < 0)
        return;
    if (::pwrite(live.fd, &state, 1, off_t(snipe.markSlot) * placeBytes + stateAt) != 1) {
        trouble(live.path, systemText(errno));
        return;
    }
    live.state[snipe.markSlot] = state;
    if (watcher)
        watcher(snipe.currentSnipeID, state);
}

int freePlace()
{
    int oldest = -1;
    for (int n = 0; n < places; ++n) {
        const int place = (live.next + n) % places;
        if (!live.taken[place])
            return place;
        if (live.settled[place] && (oldest < 0 || live.momentMs[place] < live.momentMs[oldest]))
            oldest = place;
    }
    return oldest;
}

bool writeFlag(int fd, int at, int offset, char flag)
{
    return ::pwrite(fd, &flag, 1, off_t(at) * placeBytes + offset) == 1;
}

// The place still holds the snipe's mark: once its outcome is stored, a full file may give the
// place to another.
bool stillMarks(const biddingClass &snipe)
{
    if (snipe.markSlot < 0 || live.fd < 0)
        return false;
    place held{};
    if (::pread(live.fd, held.data(), held.size(), off_t(snipe.markSlot) * placeBytes) != placeBytes)
        return false;
    const std::optional<mark> found = markIn(held, snipe.markSlot);
    return found && found->item == snipe.currentSnipeID && found->startOfBidTime == snipe.startOfBidTime;
}

bool clearPlace(int fd, int at)
{
    const place zeros{};
    return ::pwrite(fd, zeros.data(), zeros.size(), off_t(at) * placeBytes) == placeBytes;
}

// The place emptied in the file open at `fd`, and in this run's view of it when that is this
// run's file.
void emptyPlace(int fd, int at, bool ours)
{
    if (clearPlace(fd, at) && ours) {
        live.taken[at] = false;
        live.state[at] = 0;
    }
}

} // namespace

void open()
{
    ready();
}

QString groupOf(const QString &group)
{
    // Only a group's snipe can win its group.
    return Val(group) >= 1 ? group : QString();
}

QString fileOf(const QString &databaseFile)
{
    return databaseFile + QStringLiteral("-marks");
}

void started(biddingClass &snipe, const QString &startOfBidTime)
{
    snipe.markSlot = -1;
    if (!ready())
        return;
    const int slot = freePlace();
    if (slot < 0) {
        trouble(live.path,
                QStringLiteral("every place in it holds a snipe whose outcome the database lacks"));
        return;
    }
    place marked{};
    std::memcpy(marked.data(), tag, sizeof tag);
    marked[stateAt] = 'S';
    const QByteArray boot = bootNow();
    std::memcpy(marked.data() + bootField.at, boot.constData(), size_t(boot.size()));
    if (!put(marked, itemField, snipe.currentSnipeID) || !put(marked, endingField, snipe.currentSnipeTime) ||
        !put(marked, startField, startOfBidTime))
        return;
    // A group id or an amount too long to keep is left out: the mark holds none.
    put(marked, groupField, groupOf(snipe.currentSnipeGroup));
    put(marked, priceField, snipe.currentSnipePrice);
    if (::pwrite(live.fd, marked.data(), marked.size(), off_t(slot) * placeBytes) != placeBytes) {
        trouble(live.path, systemText(errno));
        return;
    }
    live.taken[slot] = true;
    live.state[slot] = 'S';
    live.settled[slot] = false;
    live.momentMs[slot] = snipe.bidInstantMs();
    live.item[slot] = snipe.currentSnipeID;
    live.next = (slot + 1) % places;
    snipe.markSlot = slot;
    if (watcher)
        watcher(snipe.currentSnipeID, 'S');
}

qint64 aboutToLeaveAheadMs()
{
    const Ref<auctionDatabase> &db = getApp().auctionDB;
    const qint64 syncMs = db ? db->RecentSyncMs() : 0;
    return std::clamp(2 * syncMs + aheadRoomMs, shortestAheadMs, longestAheadMs);
}

void aboutToLeave(const biddingClass &snipe)
{
    if (snipe.markSlot < 0 || !ready())
        return;
    setState(snipe, 'P');
    // With the log, which holds the snipe's move out of pendingSnipes: the first snipe of a run
    // has had nothing synced since it started.
    getApp().auctionDB->SyncAhead();
}

void bidLetGo(const biddingClass &snipe)
{
    if (snipe.markSlot >= 0)
        live.beforeLetGo[snipe.markSlot] = live.state[snipe.markSlot];
    setState(snipe, 'R');
}

void bidHeldBack(const biddingClass &snipe)
{
    if (snipe.markSlot >= 0)
        setState(snipe, live.beforeLetGo[snipe.markSlot]);
}

void outcome(const biddingClass &snipe, const QString &code)
{
    if (code.size() == 1 && isState(code.front().toLatin1()))
        setState(snipe, code.front().toLatin1());
}

void outcomeStored(const biddingClass &snipe)
{
    if (!stillMarks(snipe))
        return;
    // Kept: an older copy of the database put back may lack the outcome. Said so in the file, so
    // that a start tells such a copy from a run cut off.
    if (writeFlag(live.fd, snipe.markSlot, storedAt, storedFlag))
        live.settled[snipe.markSlot] = true;
}

void groupWon(const biddingClass &snipe)
{
    if (stillMarks(snipe) && !writeFlag(live.fd, snipe.markSlot, groupWonAt, groupWonFlag))
        trouble(live.path, systemText(errno));
}

void forgetItem(const QString &item)
{
    if (live.fd < 0)
        return;
    for (int n = 0; n < places; ++n) {
        if (live.taken[n] && live.item[n] == item)
            emptyPlace(live.fd, n, true);
    }
}

void watch(std::function<void(const QString &item, char state)> newWatcher)
{
    watcher = std::move(newWatcher);
}

void close()
{
    closeFile(live.fd);
    live = {};
}

void syncFailed(const QString &file, const QString &reason)
{
    // Removed while the program runs: made again, and synced with the next sync, which it asks for.
    if (live.fd >= 0 && file == live.path && !intact()) {
        remake();
        return;
    }
    trouble(file, reason);
}

void synced()
{
    if (live.fd >= 0)
        diskTrouble::marksWork();
}

QList<mark> left(const QString &databaseFile)
{
    QList<mark> found;
    int fd = ::open(QFile::encodeName(fileOf(databaseFile)).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return found;
    const QList<place> all = readPlaces(fd);
    closeFile(fd);
    for (int n = 0; n < places; ++n) {
        if (const std::optional<mark> held = markIn(all[n], n))
            found << *held;
    }
    return found;
}

void settle(const QString &databaseFile, const QList<mark> &marks)
{
    int fd = ::open(QFile::encodeName(fileOf(databaseFile)).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    const bool ours = live.fd >= 0 && live.path == fileOf(databaseFile);
    const qint64 now = snipeMoment::nowMs();
    for (const mark &each : marks) {
        if (now - snipeMoment::instantMs(each.endingTime) > keptMs) {
            emptyPlace(fd, each.slot, ours);
            continue;
        }
        const char flags[2] = {each.state, storedFlag};
        if (::pwrite(fd, flags, sizeof flags, off_t(each.slot) * placeBytes + stateAt) == sizeof flags &&
            ours) {
            live.state[each.slot] = each.state;
            live.settled[each.slot] = true;
        }
    }
    closeFile(fd);
}

void forget(const QString &databaseFile, const QList<mark> &marks)
{
    int fd = ::open(QFile::encodeName(fileOf(databaseFile)).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    const bool ours = live.fd >= 0 && live.path == fileOf(databaseFile);
    for (const mark &each : marks)
        emptyPlace(fd, each.slot, ours);
    closeFile(fd);
}

void pretendBoot(const QByteArray &id)
{
    pretendedBoot = rawBoot(id);
}

} // namespace bidMarks
