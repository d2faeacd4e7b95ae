/*
 * Takes SQLite's write lock before the work starts, and rolls back when either the work or the
 * commit fails.
 */
#include "ui/main/inOneTransaction.h"

#include "store/auctionDatabase.h"

bool inOneTransaction(auctionDatabase &db, const std::function<bool()> &work)
{
    if (db.SqlExecute(QStringLiteral("begin immediate")) < 0)
        return false;
    if (work() && db.SqlExecute(QStringLiteral("commit")) >= 0)
        return true;
    db.SqlExecute(QStringLiteral("rollback"));
    return false;
}
