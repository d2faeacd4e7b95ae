#include "sniping/bidMarks.h"

#include "core/app.h"
#include "sniping/biddingClass.h"
#include "store/auctionDatabase.h"

#include <QDebug>
#include <QFile>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bidMarks
{

namespace
{

// Fixed places, written whole once: a mark overwrites bytes the file has, so it needs no room on
// the disk. A mark's place is freed once the database holds the snipe's outcome; a snipe that
// finds every place taken (a disk that refused a thousand outcomes) runs unmarked.
constexpr int places = 1024;
constexpr int placeBytes = 128;
constexpr off_t fileBytes = off_t(places) * placeBytes;

// The layout of one place: a tag, the state, then the fields, each a NUL-padded text.
constexpr char tag[4] = {'C', 'V', 'M', '1'};
constexpr int stateAt = 4;
struct field {
    int at;
    int size;
};
constexpr field itemField{8, 24};
constexpr field endingField{32, 24};
constexpr field startField{56, 40};

struct liveFile {
    int fd = -1;
    QString path;
    std::array<bool, places> taken{};
    int next = 0; // where the search for a free place starts
};
liveFile live;
std::function<void(const QString &, char)> watcher;

bool isState(char state)
{
    return state == 'S' || state == 'R' || (state >= '1' && state <= '9');
}

bool put(std::array<char, placeBytes> &place, field where, const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    if (bytes.size() >= where.size)
        return false;
    std::memcpy(place.data() + where.at, bytes.constData(), size_t(bytes.size()));
    return true;
}

QString take(const std::array<char, placeBytes> &place, field where)
{
    const char *start = place.data() + where.at;
    const void *end = std::memchr(start, 0, size_t(where.size));
    return end ? QString::fromLatin1(start, static_cast<const char *>(end) - start) : QString();
}

// The file with all its places, made whole when it is new or short; -1 when there is no room.
int openWhole(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    struct stat info {
    };
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        return -1;
    }
    if (info.st_size < fileBytes) {
        // Zeros written, not only a length set: a file with holes would need room for each mark.
        const std::array<char, placeBytes> zeros{};
        for (off_t at = info.st_size - info.st_size % placeBytes; at < fileBytes; at += placeBytes) {
            if (::pwrite(fd, zeros.data(), zeros.size(), at) != placeBytes) {
                ::close(fd);
                return -1;
            }
        }
    }
    return fd;
}

QList<std::array<char, placeBytes>> readAll(int fd)
{
    QList<std::array<char, placeBytes>> all(places);
    for (int n = 0; n < places; ++n) {
        if (::pread(fd, all[n].data(), placeBytes, off_t(n) * placeBytes) != placeBytes)
            all[n].fill(0);
    }
    return all;
}

bool holdsMark(const std::array<char, placeBytes> &place)
{
    return std::memcmp(place.data(), tag, sizeof tag) == 0 && isState(place[stateAt]);
}

// The file beside the open database, opened on the first mark of a run: places that hold a mark
// then belong to earlier runs whose marks the database does not hold yet, and are kept.
bool ready()
{
    const Ref<auctionDatabase> &db = getApp().auctionDB;
    if (!db || db->FilePath().isEmpty())
        return false;
    const QString path = fileOf(db->FilePath());
    if (live.fd >= 0 && live.path == path)
        return true;
    close();
    live.fd = openWhole(path);
    if (live.fd < 0) {
        qWarning().noquote() << "snipes: cannot keep marks in" << path << ":" << strerror(errno);
        return false;
    }
    live.path = path;
    const auto all = readAll(live.fd);
    for (int n = 0; n < places; ++n)
        live.taken[n] = holdsMark(all[n]);
    // The kit's thread makes them last through a power cut with the log.
    db->SyncWithLog(path);
    return true;
}

void setState(const biddingClass &snipe, char state)
{
    if (snipe.markSlot < 0 || live.fd < 0)
        return;
    ::pwrite(live.fd, &state, 1, off_t(snipe.markSlot) * placeBytes + stateAt);
    if (watcher)
        watcher(snipe.currentSnipeID, state);
}

int freePlace()
{
    for (int n = 0; n < places; ++n) {
        const int place = (live.next + n) % places;
        if (!live.taken[place])
            return place;
    }
    return -1;
}

bool clearPlace(int fd, int place)
{
    const std::array<char, placeBytes> zeros{};
    return ::pwrite(fd, zeros.data(), zeros.size(), off_t(place) * placeBytes) == placeBytes;
}

} // namespace

void open()
{
    ready();
}

QString fileOf(const QString &databaseFile)
{
    return databaseFile + QStringLiteral("-marks");
}

void started(biddingClass &snipe, const QString &startOfBidTime)
{
    snipe.markSlot = -1;
    const int slot = ready() ? freePlace() : -1;
    if (slot < 0)
        return;
    std::array<char, placeBytes> place{};
    std::memcpy(place.data(), tag, sizeof tag);
    place[stateAt] = 'S';
    if (!put(place, itemField, snipe.currentSnipeID) || !put(place, endingField, snipe.currentSnipeTime) ||
        !put(place, startField, startOfBidTime))
        return;
    if (::pwrite(live.fd, place.data(), place.size(), off_t(slot) * placeBytes) != placeBytes)
        return;
    live.taken[slot] = true;
    live.next = (slot + 1) % places;
    snipe.markSlot = slot;
    if (watcher)
        watcher(snipe.currentSnipeID, 'S');
}

void bidLetGo(const biddingClass &snipe)
{
    setState(snipe, 'R');
}

void bidHeldBack(const biddingClass &snipe)
{
    setState(snipe, 'S');
}

void outcome(const biddingClass &snipe, const QString &code)
{
    if (code.size() == 1 && isState(code.front().toLatin1()))
        setState(snipe, code.front().toLatin1());
}

void outcomeStored(biddingClass &snipe)
{
    if (snipe.markSlot < 0 || live.fd < 0)
        return;
    if (clearPlace(live.fd, snipe.markSlot))
        live.taken[snipe.markSlot] = false;
    snipe.markSlot = -1;
}

void watch(std::function<void(const QString &item, char state)> newWatcher)
{
    watcher = std::move(newWatcher);
}

void close()
{
    if (live.fd >= 0)
        ::close(live.fd);
    live = {};
}

QList<mark> left(const QString &databaseFile)
{
    QList<mark> found;
    const int fd = ::open(QFile::encodeName(fileOf(databaseFile)).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return found;
    const auto all = readAll(fd);
    ::close(fd);
    for (int n = 0; n < places; ++n) {
        if (!holdsMark(all[n]))
            continue;
        mark each{take(all[n], itemField), take(all[n], endingField), take(all[n], startField),
                  all[n][stateAt], n};
        if (!each.item.isEmpty())
            found << each;
    }
    return found;
}

void forget(const QString &databaseFile, const QList<mark> &marks)
{
    const int fd = ::open(QFile::encodeName(fileOf(databaseFile)).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    const bool ours = live.fd >= 0 && live.path == fileOf(databaseFile);
    for (const mark &each : marks) {
        if (clearPlace(fd, each.slot) && ours)
            live.taken[each.slot] = false;
    }
    ::close(fd);
}

} // namespace bidMarks
