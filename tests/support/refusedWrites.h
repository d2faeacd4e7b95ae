#pragma once
// A write the database refuses, as a full disk or a damaged file would: a trigger aborts every
// statement of one kind on one table ("insert on auctions", "update on preferences"). Header
// only: the test programs that use it link the store themselves.
#include "store/kit/VDatabase.h"

inline bool refuseWrites(VDatabase &db, const QString &statement)
{
    return db.SqlExecute(QStringLiteral("create temp trigger refuse before ") + statement +
                         QStringLiteral(" begin select raise(abort, 'full'); end")) >= 0;
}

// Every test starts with the writes allowed again, also after one that failed half-way.
inline void allowWrites(VDatabase &db)
{
    db.SqlExecute(QStringLiteral("drop trigger if exists refuse"));
}
