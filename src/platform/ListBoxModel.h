#pragma once
// The rows of a list box. A row keeps every cell written to it, also beyond the shown columns,
// whole; everything is shown as plain text, a cell longer than any window shows in part
// (shownText.h).
#include <QAbstractTableModel>
#include <QHash>
#include <QPixmap>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

class ListBoxModel : public QAbstractTableModel
{
    Q_OBJECT
  public:
    struct Row {
        QStringList cells;
        QVector<QVariant> tags;
        QVector<int> alignments;
        QVariant tag;
        QPixmap picture;
    };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void setColumns(int count);
    int columns() const { return shownColumns; }
    void setHeading(int column, const QString &text);
    QString heading(int column) const { return headings.value(column); }

    // While refilling, the model changes without telling its views, which take the whole new
    // content once the refill ends.
    void beginRefill();
    void endRefill();

    void insertRow(int row, const QString &first);
    void appendRow(const QStringList &cells);
    void removeRow(int row);
    void removeAll();
    bool hasRow(int row) const { return row >= 0 && row < rows.size(); }
    const Row &row(int row) const { return rows.at(row); }
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    // Writes one column of every row, told to the views once.
    void rewriteColumn(int column, const std::function<QString(int row)> &text);
    void setCellTag(int row, int column, const QVariant &tag);
    void setCellAlignment(int row, int column, int align);
    void setRowTag(int row, const QVariant &tag);
    void setRowPicture(int row, const QPixmap &picture);
    // Orders the rows by the texts of one column (stable); selections follow their rows.
    void sortBy(int column, Qt::SortOrder order);
    // How a column's texts compare (below 0, 0, above 0); without one, as text in any case.
    using Comparison = std::function<int(const QString &, const QString &)>;
    void setColumnOrder(int column, Comparison compare) { orders.insert(column, std::move(compare)); }

  private:
    void changed(int row, int column, int role);

    QVector<Row> rows;
    QStringList headings;
    int shownColumns = 1;
    QHash<int, Comparison> orders;
    bool refilling = false;
};
