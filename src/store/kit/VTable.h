#pragma once
// A stored table with one current row, shared by every walk over it.
//
// Rows are taken in rowid order, which is the order in which they were added; a walk steps
// by "rowid > ?" / "rowid < ?" from the current row, so rows added or deleted meanwhile never
// make it skip or repeat one. After DeleteRecord the table stands on no row (fields read "")
// but keeps its place: NextRecord goes on with the row that followed the deleted one and
// PrevRecord with the row before it. A move that finds no row leaves the table where it was.
//
// The fields hold the current row. A field read refreshes the row when anything was written
// through the database since it was read, so a table walked beside SQL on the same rows never
// shows old values; fields set and not yet stored keep the set value.
#include "platform/ref.h"
#include "store/kit/VString.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class VConnection;
class VCursor;

class VTable
{
  public:
    explicit VTable(const QString &name);
    virtual ~VTable();
    VTable(const VTable &) = delete;
    VTable &operator=(const VTable &) = delete;

    QString Name() const { return name; }
    const std::vector<std::unique_ptr<VField>> &Fields() const { return fields; }
    // The field lists the database keeps an index on; they change no result, only speed.
    const std::vector<QStringList> &Indexes() const { return indexes; }
    // The field of that name, matched without regard to case. An unknown name gives a field
    // that reads "" and stores nothing.
    VField *Field(const QString &fieldName) const;

    // Empties the record buffer for a new row; the table then stands on no row.
    void SetBlank(int accessMode = 2);
    // Stores the record buffer as a new row, which becomes current; its record number, 0 on failure.
    qint64 AddRecord();
    // Stores the fields set since the current row was read.
    bool UpdateRecord();
    bool DeleteRecord();
    bool FirstRecord();
    bool LastRecord();
    bool NextRecord();
    bool PrevRecord();
    qint64 RecordCount() const;

    // Binds the table to an open database; done by the database on Create and Open.
    void bind(const Ref<VConnection> &connection);

  protected:
    // Takes the field into the table, after those added before it.
    VString *AddField(VString *field);
    // Asks for an index on these fields, in this order.
    void AddIndex(const QStringList &fieldNames) { indexes.push_back(fieldNames); }
    // A select over the database the table belongs to; nullptr while not bound.
    Ref<VCursor> Select(const QString &statement, const QStringList &values = {}) const;
    // One more than the greatest whole number that the field holds in any row, read as
    // numbers (so 10 is above 9) and at least 1; empty while not bound.
    QString NextNumber(const QString &fieldName) const;

  private:
    friend class VField;
    bool moveTo(const QString &sql, std::optional<qint64> from);
    void refreshRow();

    // The table's own statements, made once when it is bound.
    struct Statements {
        QString first, last, next, previous, row, insert, remove, count, update;
    };

    QString name;
    std::vector<std::unique_ptr<VField>> fields;
    std::vector<QStringList> indexes;
    std::unique_ptr<VField> unknownField;
    Ref<VConnection> connection;
    Statements sql;
    qint64 current = 0;   // rowid of the current row, 0 for none
    qint64 place = 0;     // where a walk goes on from when there is no current row
    qint64 loadedAt = -1; // the connection's change count when the row was read
};
