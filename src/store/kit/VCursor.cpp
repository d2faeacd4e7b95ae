/*
 * Runs a select once, copies its whole result into memory and lets a caller walk, update and
 * delete the stored rows through that copy. select() builds the cursor with read(), and the fields
 * handed out by Field() then show the current row, refilled by showRow() at each move. Changes
 * wait as flags on those fields until writeRow() turns them into an update by rowid. The kept rows
 * are altered only along with the table, so the two stay in step.
 */
#include "store/kit/VCursor.h"

#include "store/kit/VConnection.h"

#include <QDebug>
#include <QRegularExpression>
#include <sqlite3.h>

VCursor::VCursor(const Ref<VConnection> &connection) : connection(connection) {}

Ref<VCursor> VCursor::select(const Ref<VConnection> &connection, const QString &statement,
                             const QStringList &values)
{
    static const QRegularExpression selectWord("^\\s*select\\s", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression orderBy("\\border\\s+by\\b", QRegularExpression::CaseInsensitiveOption);
    Ref<VCursor> cursor(new VCursor(connection));
    const QRegularExpressionMatch start = selectWord.match(statement);
    if (start.hasMatch()) {
        // "SELECT name from t" matches up to position 7 and becomes "select rowid, name from t
        // order by rowid".
        QString withRowid = "select rowid, " + statement.mid(start.capturedEnd());
        if (!orderBy.match(statement).hasMatch())
            withRowid += " order by rowid";
        // A failed attempt leaves table, columns, origins and rows empty, so the plain read below
        // can fill the same cursor. "select distinct name from t" is no longer valid with rowid in
        // front and so ends up read-only.
        if (cursor->read(withRowid, values, true))
            return cursor;
    }
    return cursor->read(statement, values, false) ? cursor : nullptr;
}

bool VCursor::read(const QString &statement, const QStringList &values, bool withRowid)
{
    sqlite3_stmt *query = connection->prepare(statement, values, std::nullopt, withRowid);
    if (!query)
        return false;
    // Preparing a statement does not run it, so an update or delete is turned away here before a
    // step could change the file.
    if (!sqlite3_stmt_readonly(query)) {
        qWarning().noquote() << "database: not a select:" << statement;
        VConnection::finish(query);
        return false;
    }
    // The added rowid is kept out of columns and values: selected column 1 of the query is index 0
    // in both.
    const int first = withRowid ? 1 : 0;
    const int count = sqlite3_column_count(query);
    if (withRowid) {
        // Writable only when every column is a plain field of one and the same table.
        const char *rowidTable = sqlite3_column_table_name(query, 0);
        table = rowidTable ? QString::fromUtf8(rowidTable) : QString();
        for (int column = first; column < count && !table.isEmpty(); ++column) {
            const char *source = sqlite3_column_table_name(query, column);
            if (!source || table.compare(QString::fromUtf8(source), Qt::CaseInsensitive) != 0)
                table.clear();
        }
        if (table.isEmpty()) {
            VConnection::finish(query);
            return false;
        }
    }
    for (int column = first; column < count; ++column) {
        columns << QString::fromUtf8(sqlite3_column_name(query, column));
        // For "select name as title" the column is "title" and the origin "name", which is what an
        // update must set. An expression has no origin.
        const char *origin = sqlite3_column_origin_name(query, column);
        origins << (origin ? QString::fromUtf8(origin) : columns.last());
    }
    int result;
    while ((result = connection->step(query)) == SQLITE_ROW) {
        Row row;
        row.rowid = withRowid ? sqlite3_column_int64(query, 0) : 0;
        for (int column = first; column < count; ++column)
            row.values << VConnection::columnText(query, column);
        rows.push_back(std::move(row));
    }
    VConnection::finish(query);
    // Rows read before an error are dropped, so a partial result never passes for a complete one.
    if (result != SQLITE_DONE) {
        qWarning().noquote() << "database:" << connection->errorText() << "in" << statement;
        table.clear();
        columns.clear();
        origins.clear();
        rows.clear();
        return false;
    }
    index = rows.empty() ? -1 : 0;
    return true;
}

int VCursor::columnOf(const QString &name) const
{
    for (int column = 0; column < columns.size(); ++column) {
        if (columns[column].compare(name, Qt::CaseInsensitive) == 0)
            return column;
    }
    return -1;
}

// Creates the field on first use and returns the same object afterwards. The cursor owns it, and
// the pointer stays valid while the vector grows because each field has its own allocation. fields
// and fieldColumns must grow together, since showRow() pairs them by position.
VField *VCursor::Field(const QString &name)
{
    for (const auto &field : fields) {
        if (field->name.compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    }
    fields.push_back(std::make_unique<VField>(name, 0));
    const int column = columnOf(name);
    fieldColumns.push_back(column);
    fields.back()->load(index >= 0 && column >= 0 ? rows[size_t(index)].values[column] : QString());
    return fields.back().get();
}

void VCursor::showRow(int row)
{
    index = row;
    for (size_t f = 0; f < fields.size(); ++f) {
        const int column = fieldColumns[f];
        fields[f]->load(index >= 0 && column >= 0 ? rows[size_t(index)].values[column] : QString());
    }
}

bool VCursor::FirstRecord()
{
    if (rows.empty())
        return false;
    showRow(0);
    return true;
}

bool VCursor::NextRecord()
{
    // With rows A, B, C and B deleted, resume is 1 and rows are A, C, so the next record is C.
    const size_t next = index < 0 ? size_t(resume) : size_t(index) + 1;
    if (next >= rows.size())
        return false;
    showRow(int(next));
    return true;
}

// 1 when the row was written, 0 when it is gone, -1 on an error.
int VCursor::writeRow(Row &row)
{
    QStringList sets, values;
    for (const auto &field : fields) {
        if (field->changed) {
            const int column = columnOf(field->name);
            sets << VConnection::quoted(column >= 0 ? origins[column] : field->name) + " = ?";
            values << field->value;
        }
    }
    // With nothing changed no statement is run, yet the row counts as written.
    if (sets.isEmpty())
        return 1;
    const qint64 changed = connection->execute("update " + VConnection::quoted(table) + " set " +
                                                   sets.join(", ") + " where rowid = ?",
                                               values, row.rowid);
    if (changed != 1)
        return int(changed);
    // Done only after the update succeeded, so coming back to this row shows the stored value. An
    // unselected field has no slot here.
    for (const auto &field : fields) {
        const int column = columnOf(field->name);
        if (field->changed && column >= 0)
            row.values[column] = field->value;
    }
    return 1;
}

void VCursor::dropChanges()
{
    for (const auto &field : fields)
        field->changed = false;
}

bool VCursor::UpdateRecord()
{
    if (IsReadOnly() || index < 0)
        return false;
    const bool written = writeRow(rows[size_t(index)]) == 1;
    if (written)
        dropChanges();
    return written;
}

qint64 VCursor::UpdateAllRecords()
{
    if (IsReadOnly())
        return 0;
    // writeRow() alters the kept rows as it goes. If the third row fails, the transaction undoes
    // the first two in the table and this copy undoes them in memory.
    const std::vector<Row> before = rows;
    qint64 written = 0;
    const bool stored = connection->transaction([&] {
        for (Row &row : rows) {
            const int result = writeRow(row);
            if (result < 0)
                return false;
            // A row that is gone adds 0 and does not stop the others. The change flags stay set
            // throughout, because every row needs the same fields written.
            written += result;
        }
        return true;
    });
    if (!stored) {
        rows = before;
        return 0;
    }
    dropChanges();
    return written;
}

bool VCursor::DeleteRecord()
{
    if (IsReadOnly() || index < 0)
        return false;
    const qint64 deleted = connection->execute(
        "delete from " + VConnection::quoted(table) + " where rowid = ?", {}, rows[size_t(index)].rowid);
    if (deleted < 0)
        return false;
    // The row leaves the cursor even when the table no longer had it; the result is then false
    // although the cursor has moved.
    rows.erase(rows.begin() + index);
    // Must be saved before showRow(-1) overwrites index.
    resume = index;
    showRow(-1);
    return deleted == 1;
}

qint64 VCursor::DeleteAllRecords()
{
    if (IsReadOnly())
        return 0;
    qint64 deleted = 0;
    const bool done = connection->transaction([&] {
        for (const Row &row : rows) {
            const qint64 count = connection->execute(
                "delete from " + VConnection::quoted(table) + " where rowid = ?", {}, row.rowid);
            if (count < 0)
                return false;
            deleted += count;
        }
        return true;
    });
    if (!done)
        return 0;
    // The rows are kept until the transaction has succeeded, so a failure leaves the cursor as it
    // was.
    rows.clear();
    resume = 0;
    showRow(-1);
    return deleted;
}
