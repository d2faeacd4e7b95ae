#pragma once
// Every fsync and fdatasync of the test program, noted as it returns: which file, and whether
// the main thread made it. The program defines both and exports them (AddressSanitizer
// intercepts neither), so SQLite's calls and the kit's come here first.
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

// Syncs of `file` wait from now on until release(); waitForHeld() returns true once one waits.
void hold(const QString &file);
bool waitForHeld();
void release();

} // namespace diskSyncs
