#pragma once
// A write the database refuses: a trigger aborts every statement of one kind on one table
// ("insert on auctions", "update on preferences"). The statement fails as a constraint: a write
// the snipes' record queue (keptWrites) gives up on and tells, never one it keeps for a retry as
// it does a full, failing, busy or locked file (those are made for real: a full filesystem, a
// failing sync, another connection's lock). Header only: the test programs that use it link the
// store themselves.
#include "store/kit/VDatabase.h"

#include <QTest>

namespace refusedWritesDetail
{
inline bool refuse(VDatabase &db, const QString &create, const QString &statement)
{
    return db.SqlExecute(create + QStringLiteral(" refuse before ") + statement +
                         QStringLiteral(" begin select raise(abort, 'full'); end")) >= 0;
}
} // namespace refusedWritesDetail

inline bool refuseWrites(VDatabase &db, const QString &statement)
{
    return refusedWritesDetail::refuse(db, QStringLiteral("create temp trigger"), statement);
}

// The refusal kept in the database file: it holds in the program's next start from its first
// write on, until allowWrites.
inline bool refuseWritesFromNextStart(VDatabase &db, const QString &statement)
{
    return refusedWritesDetail::refuse(db, QStringLiteral("create trigger"), statement);
}

// Every test starts with the writes allowed again, also after one that failed half-way.
inline void allowWrites(VDatabase &db)
{
    db.SqlExecute(QStringLiteral("drop trigger if exists refuse"));
}

// The two ways a window's write of an auction row can be refused, as the data table of a test
// with a "tracked" column: a new row, or the row of an item tracked already.
inline void refusedAuctionRowCases()
{
    QTest::addColumn<bool>("tracked");
    QTest::newRow("a new row") << false;
    QTest::newRow("a tracked row rewritten") << true;
}

// Refuses the auctions row of `item`: its insert, or with `tracked` its rewrite, the item
// tracked already with the title "old".
inline bool refuseAuctionRow(VDatabase &db, const QString &item, bool tracked)
{
    if (tracked &&
        db.SqlExecute(QStringLiteral("insert into auctions (ID, title) values (?, 'old')"), {item}) != 1)
        return false;
    return refuseWrites(db, tracked ? QStringLiteral("update on auctions")
                                    : QStringLiteral("insert on auctions"));
}
