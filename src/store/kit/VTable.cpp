#include "store/kit/VTable.h"

#include "store/kit/VConnection.h"
#include "store/kit/VCursor.h"

#include <QDebug>
#include <sqlite3.h>

VTable::VTable(const QString &name) : name(name), unknownField(std::make_unique<VField>(QString(), 0)) {}

VTable::~VTable() = default;

VString *VTable::AddField(VString *field)
{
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
    unknownField->load(QString());
    return unknownField.get();
}

void VTable::bind(const Ref<VConnection> &newConnection)
{
    connection = newConnection;
    current = 0;
    place = 0;
    loadedAt = -1;
}

QString VTable::columnList() const
{
    QStringList names;
    for (const auto &field : fields)
        names << VConnection::quoted(field->name);
    return names.join(", ");
}

void VTable::SetBlank(int accessMode)
{
    Q_UNUSED(accessMode)
    for (const auto &field : fields)
        field->load(QString());
    if (current)
        place = current;
    current = 0;
}

qint64 VTable::AddRecord()
{
    if (!connection)
        return 0;
    QStringList marks, values;
    for (const auto &field : fields) {
        marks << "?";
        values << field->value;
    }
    const QString sql = "insert into " + VConnection::quoted(name) + " (" + columnList() + ") values (" +
                        marks.join(", ") + ")";
    if (connection->execute(sql, values) != 1)
        return 0;
    current = connection->lastRowid();
    for (const auto &field : fields)
        field->changed = false;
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
    const QString sql =
        "update " + VConnection::quoted(name) + " set " + sets.join(", ") + " where rowid = ?";
    if (connection->execute(sql, values, current) != 1)
        return false;
    for (const auto &field : fields)
        field->changed = false;
    loadedAt = connection->changeCount();
    return true;
}

bool VTable::DeleteRecord()
{
    if (!connection || !current)
        return false;
    if (connection->execute("delete from " + VConnection::quoted(name) + " where rowid = ?", {}, current) !=
        1)
        return false;
    place = current;
    current = 0;
    for (const auto &field : fields)
        field->load(QString());
    return true;
}

bool VTable::FirstRecord()
{
    return moveTo(QString(), "asc", 0);
}

bool VTable::LastRecord()
{
    return moveTo(QString(), "desc", 0);
}

bool VTable::NextRecord()
{
    const qint64 from = current ? current : place;
    return from ? moveTo(" where rowid > ?", "asc", from) : FirstRecord();
}

bool VTable::PrevRecord()
{
    const qint64 from = current ? current : place;
    return from ? moveTo(" where rowid < ?", "desc", from) : LastRecord();
}

bool VTable::moveTo(const QString &condition, const QString &order, qint64 from)
{
    if (!connection)
        return false;
    const QString sql = "select rowid, " + columnList() + " from " + VConnection::quoted(name) + condition +
                        " order by rowid " + order + " limit 1";
    sqlite3_stmt *statement =
        connection->prepare(sql, {}, condition.isEmpty() ? std::nullopt : std::optional<qint64>(from));
    if (!statement)
        return false;
    const bool found = sqlite3_step(statement) == SQLITE_ROW;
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
    sqlite3_stmt *statement = connection->prepare(
        "select " + columnList() + " from " + VConnection::quoted(name) + " where rowid = ?", {}, current);
    if (!statement)
        return;
    const bool found = sqlite3_step(statement) == SQLITE_ROW;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (!fields[i]->changed)
            fields[i]->load(found ? VConnection::columnText(statement, int(i)) : QString());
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
    sqlite3_stmt *statement = connection->prepare("select count(*) from " + VConnection::quoted(name));
    if (!statement)
        return 0;
    const qint64 count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
    VConnection::finish(statement);
    return count;
}

Ref<VCursor> VTable::Select(const QString &statement, const QStringList &values) const
{
    return connection ? VCursor::select(connection, statement, values) : nullptr;
}
