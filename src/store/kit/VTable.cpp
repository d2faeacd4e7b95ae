/*
 * Walks and edits a stored table one row at a time, through SQL built once in bind and run on the
 * shared connection. Three numbers tie moves, reads and writes together: current names the row the
 * fields show, place remembers where a walk resumes when there is none, and loadedAt tells whether
 * the row was read before the latest write. Fields must be added before bind, since its statements
 * list their columns in that order. Until then moves and writes fail.
 */
#include "store/kit/VTable.h"

#include "store/kit/VConnection.h"
#include "store/kit/VCursor.h"

#include <QDebug>
#include <sqlite3.h>

VTable::VTable(const QString &name) : name(name), unknownField(std::make_unique<VField>(QString(), 0)) {}

VTable::~VTable() = default;

VString *VTable::AddField(VString *field)
{
    // The table owns the field from here on; the back pointer lets the field's reads reach
    // refreshRow.
    field->table = this;
    fields.emplace_back(field);
    return field;
}

VField *VTable::Field(const QString &fieldName) const
{
    for (const auto &field : fields) {
        if (field->name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return field.get();
    }
    qWarning().noquote() << "database: no field" << fieldName << "in" << name;
    // One spare field serves every unknown name, so text an earlier caller set in it is cleared
    // first.
    unknownField->load(QString());
    return unknownField.get();
}

void VTable::bind(const Ref<VConnection> &newConnection)
{
    connection = newConnection;
    current = 0;
    place = 0;
    loadedAt = -1;
    QStringList names, marks;
    for (const auto &field : fields) {
        names << VConnection::quoted(field->name);
        marks << "?";
    }
    const QString columns = names.join(", ");
    const QString table = VConnection::quoted(name);
    // Column 0 is the rowid, so field i is read from column i + 1.
    const QString walk = "select rowid, " + columns + " from " + table;
    sql.first = walk + " order by rowid limit 1";
    sql.last = walk + " order by rowid desc limit 1";
    sql.next = walk + " where rowid > ? order by rowid limit 1";
    sql.previous = walk + " where rowid < ? order by rowid desc limit 1";
    sql.row = walk + " where rowid = ?";
    sql.insert = "insert into " + table + " (" + columns + ") values (" + marks.join(", ") + ")";
    sql.remove = "delete from " + table + " where rowid = ?";
    sql.count = "select count(*) from " + table;
    // Only the start: UpdateRecord appends the changed columns and the where clause.
    sql.update = "update " + table + " set ";
}

void VTable::SetBlank(int accessMode)
{
    Q_UNUSED(accessMode)
    for (const auto &field : fields)
        field->load(QString());
    // A second call in a row finds current at 0 and must not wipe the place kept by the first.
    if (current)
        place = current;
    current = 0;
}

qint64 VTable::AddRecord()
{
    if (!connection)
        return 0;
    QStringList values;
    for (const auto &field : fields)
        values << field->value;
    if (connection->execute(sql.insert, values) != 1)
        return 0;
    current = connection->lastRowid();
    for (const auto &field : fields)
        field->changed = false;
    // Counts the table's own write as seen, so the next read does not fetch the row again.
    loadedAt = connection->changeCount();
    return current;
}

bool VTable::UpdateRecord()
{
    refreshRow(); // a row deleted meanwhile is not written
    if (!connection || !current)
        return false;
    QStringList sets, values;
    for (const auto &field : fields) {
        if (field->changed) {
            sets << VConnection::quoted(field->name) + " = ?";
            values << field->value;
        }
    }
    if (sets.isEmpty())
        return true;
    if (connection->execute(sql.update + sets.join(", ") + " where rowid = ?", values, current) != 1)
        return false;
    // A failed write returns before this and leaves the marks, so a repeated call sends the same
    // fields.
    for (const auto &field : fields)
        field->changed = false;
    loadedAt = connection->changeCount();
    return true;
}

bool VTable::DeleteRecord()
{
    if (!connection || !current)
        return false;
    if (connection->execute(sql.remove, {}, current) != 1)
        return false;
    // With rows 1, 2 and 5, deleting 2 leaves place at 2; NextRecord then asks for rowid > 2 and
    // lands on 5.
    place = current;
    current = 0;
    for (const auto &field : fields)
        field->load(QString());
    return true;
}

bool VTable::FirstRecord()
{
    return moveTo(sql.first, std::nullopt);
}

bool VTable::LastRecord()
{
    return moveTo(sql.last, std::nullopt);
}

bool VTable::NextRecord()
{
    const qint64 from = current ? current : place;
    return from ? moveTo(sql.next, from) : FirstRecord();
}

bool VTable::PrevRecord()
{
    const qint64 from = current ? current : place;
    return from ? moveTo(sql.previous, from) : LastRecord();
}

bool VTable::moveTo(const QString &statementText, std::optional<qint64> from)
{
    if (!connection)
        return false;
    sqlite3_stmt *statement = connection->prepare(statementText, {}, from);
    if (!statement)
        return false;
    const bool found = connection->step(statement) == SQLITE_ROW;
    // Loading drops values set but not stored; without a row, the fields and the position stay
    // untouched.
    if (found) {
        current = sqlite3_column_int64(statement, 0);
        for (size_t i = 0; i < fields.size(); ++i)
            fields[i]->load(VConnection::columnText(statement, int(i) + 1));
        loadedAt = connection->changeCount();
    }
    VConnection::finish(statement);
    return found;
}

void VTable::refreshRow()
{
    if (!connection || !current || loadedAt == connection->changeCount())
        return;
    sqlite3_stmt *statement = connection->prepare(sql.row, {}, current);
    if (!statement)
        return;
    const bool found = connection->step(statement) == SQLITE_ROW;
    for (size_t i = 0; i < fields.size(); ++i) {
        // Values set but not stored survive, even when the row is gone.
        if (!fields[i]->changed)
            fields[i]->load(found ? VConnection::columnText(statement, int(i) + 1) : QString());
    }
    VConnection::finish(statement);
    if (!found) {
        place = current;
        current = 0;
    }
    loadedAt = connection->changeCount();
}

qint64 VTable::RecordCount() const
{
    if (!connection)
        return 0;
    sqlite3_stmt *statement = connection->prepare(sql.count);
    if (!statement)
        return 0;
    const qint64 count = connection->step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
    VConnection::finish(statement);
    return count;
}

Ref<VCursor> VTable::Select(const QString &statement, const QStringList &values) const
{
    return connection ? VCursor::select(connection, statement, values) : nullptr;
}

QString VTable::NextNumber(const QString &fieldName) const
{
    // Texts 3, 10 and abc cast to 3, 10 and 0, giving 11. An empty table yields null, which
    // coalesce turns into 0, so the result is 1; the outer max does the same for negative numbers.
    const Ref<VCursor> next = Select("select max(0, coalesce(max(cast(" + VConnection::quoted(fieldName) +
                                     " as integer)), 0)) + 1 as next from " + VConnection::quoted(name));
    return next ? next->Field("next")->GetString() : QString();
}
