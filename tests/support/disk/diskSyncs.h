#pragma once
// Every fsync and fdatasync of the test program, noted as it returns: which file, and whether
// the main thread made it. The program defines both and exports them (AddressSanitizer
// intercepts neither), so SQLite's calls and the kit's come here first. A test can also hold the
// syncs of one file until it lets them go, or make those of one file fail as a failing or full
// disk would, or keep the files of a folder as the disk holds them, as a power cut would leave
// them.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

namespace diskSyncs
{

struct Sync {
    QString file; // as the kernel names it: links resolved
    bool mainThread = false;
    bool operator==(const Sync &) const = default;
};

// The syncs since the last call, in the order they returned.
QList<Sync> taken();

// While one lives, syncs of `file` wait, each for `longestMs` at most; waitForHeld() is true
// once one waits (within `timeoutMs`). They go on when it goes, on every way out of a test, so
// that a thread that should not have waited fails a test and does not hang it.
class hold
{
  public:
    explicit hold(const QString &file, int longestMs = 5000);
    ~hold();
    hold(const hold &) = delete;
    hold &operator=(const hold &) = delete;
    // Lets the syncs held so far and later ones go on now.
    void release();
};
bool waitForHeld(int timeoutMs = 10000);

// While one lives, syncs of files whose name ends with `suffix` fail with `error` and sync
// nothing.
class failing
{
  public:
    failing(const QString &suffix, int error);
    ~failing();
    failing(const failing &) = delete;
    failing &operator=(const failing &) = delete;
};

// While one lives, the files of `folder` are kept as the disk holds them: each as it stood when
// the last sync of it that returned well began (what was written after that may be lost), or,
// before any such sync, as it stood when this was made (taken to be on the disk then).
class diskImage
{
  public:
    explicit diskImage(const QString &folder);
    ~diskImage();
    diskImage(const diskImage &) = delete;
    diskImage &operator=(const diskImage &) = delete;
    // The files as the disk holds them now, by their names in the folder.
    QHash<QString, QByteArray> files() const;
};

} // namespace diskSyncs
