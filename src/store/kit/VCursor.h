#pragma once
// The rows that one select found, read at once and kept, standing on the first of them.
//
// A select that reads one table (each column a plain field of it: no join, no aggregate)
// gives an updatable cursor. The kit puts the rowid in front of the select list, so every row
// remembers where it is stored, and writes go to those rows by rowid. Such a select without
// an "order by" is ordered by rowid: its first row is the earliest added. Any other select
// gives a read-only cursor, whose writes change nothing and report failure.
//
// Field(name) matches the selected columns without regard to case; an unselected name, or
// any name while the cursor stands on no row, reads "". A value set through a field is stored
// by UpdateRecord or UpdateAllRecords (an unselected field too, when the table has it);
// moving to another row drops what was set and not stored. After DeleteRecord the cursor
// stands on no row and NextRecord goes on with the row that followed; a move that finds no
// row leaves the cursor where it was.
#include "platform/ref.h"
#include "store/kit/VField.h"

#include <QStringList>
#include <memory>
#include <vector>

class VConnection;

class VCursor
{
  public:
    // nullptr when the statement cannot run or is not a select.
    static Ref<VCursor> select(const Ref<VConnection> &connection, const QString &statement,
                               const QStringList &values);

    VField *Field(const QString &name);
    bool FirstRecord();
    bool NextRecord();
    bool UpdateRecord();
    bool DeleteRecord();
    // Store the fields set through the cursor in every row it holds; the number of rows written.
    qint64 UpdateAllRecords();
    // Delete every row the cursor holds; the number of rows deleted.
    qint64 DeleteAllRecords();
    qint64 RecordCount() const { return qint64(rows.size()); }

    bool IsReadOnly() const { return table.isEmpty(); }

  private:
    struct Row {
        qint64 rowid = 0;
        QStringList values;
    };

    explicit VCursor(const Ref<VConnection> &connection);
    bool read(const QString &statement, const QStringList &values, bool withRowid);
    int columnOf(const QString &name) const;
    void showRow(int row);
    int writeRow(Row &row);
    void dropChanges();

    Ref<VConnection> connection;
    QString table;       // the one table the rows come from; empty for a read-only cursor
    QStringList columns; // names as selected
    QStringList origins; // the stored field behind each column
    std::vector<Row> rows;
    std::vector<std::unique_ptr<VField>> fields;
    // The selected column of each field (-1 for none), looked up once per field.
    std::vector<int> fieldColumns;
    int index = -1; // the current row, -1 for none
    int resume = 0; // where NextRecord goes on while there is no current row
};
