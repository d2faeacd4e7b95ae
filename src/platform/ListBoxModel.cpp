/*
 * Stores the list's rows as loosely filled records and presents them to views through Qt's table
 * model interface. Writes grow a row's own lists on demand and reads past their end give empty
 * values, so what a row holds is independent of how many columns are shown. Changes that a view
 * would draw are announced with the matching Qt notification, except during a refill, when one
 * model reset encloses them. Sorting rearranges the stored rows and moves Qt's persistent indexes
 * along with them.
 */
#include "ListBoxModel.h"

#include "shownText.h"

#include <algorithm>
#include <numeric>

namespace
{
// Rows grow as far as the cells written to them.
template <class List, class Value> void putAt(List &list, int index, const Value &value)
{
    // The gap is filled with default values: writing index 3 of a list with one entry first
    // appends three empty ones. The index must not be negative, so callers reject that beforehand.
    while (list.size() <= index)
        list.append(typename List::value_type());
    list[index] = value;
}
} // namespace

int ListBoxModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell of the table, and cells have no children; answering 0 keeps the
    // model flat.
    return parent.isValid() ? 0 : int(rows.size());
}

int ListBoxModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : shownColumns;
}

QVariant ListBoxModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !hasRow(index.row()))
        return {};
    const Row &r = rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return shownText::oneLine(r.cells.value(index.column()));
    case Qt::DecorationRole:
        return index.column() == 0 && !r.picture.isNull() ? QVariant(r.picture) : QVariant();
    case Qt::TextAlignmentRole: {
        // A cell never given an alignment reads as 0, which falls through to left just as 1 does.
        const int align = r.alignments.value(index.column());
        const Qt::Alignment horizontal = align == 2   ? Qt::AlignHCenter
                                         : align >= 3 ? Qt::AlignRight
                                                      : Qt::AlignLeft;
        return QVariant::fromValue(horizontal | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant ListBoxModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return headings.value(section);
    return {};
}

void ListBoxModel::beginRefill()
{
    // The reset opens before the first silent change and closes after the last, so views drop
    // their old indexes instead of using them on changed rows. The two calls must come in pairs.
    beginResetModel();
    refilling = true;
}

void ListBoxModel::endRefill()
{
    refilling = false;
    endResetModel();
}

void ListBoxModel::setColumns(int count)
{
    // The reset of the refill is already open here, so no second one is nested in it. At least one
    // column remains: a count of 0 gives 1.
    if (refilling) {
        shownColumns = std::max(1, count);
        return;
    }
    beginResetModel();
    shownColumns = std::max(1, count);
    endResetModel();
}

void ListBoxModel::setHeading(int column, const QString &text)
{
    if (column < 0)
        return;
    putAt(headings, column, text);
    if (!refilling)
        emit headerDataChanged(Qt::Horizontal, column, column);
}

void ListBoxModel::insertRow(int row, const QString &first)
{
    // Out-of-range positions are pulled to the nearest end: with three rows, -1 inserts at the
    // front and 9 appends at position 3.
    row = std::clamp(row, 0, int(rows.size()));
    Row r;
    r.cells.append(first);
    if (refilling) {
        rows.insert(row, std::move(r));
        return;
    }
    beginInsertRows({}, row, row);
    rows.insert(row, std::move(r));
    endInsertRows();
}

void ListBoxModel::appendRow(const QStringList &cells)
{
    Row r;
    // An empty list still adds a row, with one empty cell.
    r.cells = cells.isEmpty() ? QStringList{QString()} : cells;
    const int row = int(rows.size());
    if (refilling) {
        rows.append(std::move(r));
        return;
    }
    beginInsertRows({}, row, row);
    rows.append(std::move(r));
    endInsertRows();
}

void ListBoxModel::removeRow(int row)
{
    if (!hasRow(row))
        return;
    if (refilling) {
        rows.remove(row);
        return;
    }
    beginRemoveRows({}, row, row);
    rows.remove(row);
    endRemoveRows();
}

void ListBoxModel::removeAll()
{
    if (rows.isEmpty())
        return;
    if (refilling) {
        rows.clear();
        return;
    }
    beginRemoveRows({}, 0, int(rows.size()) - 1);
    rows.clear();
    endRemoveRows();
}

QString ListBoxModel::cell(int row, int column) const
{
    return hasRow(row) ? rows.at(row).cells.value(column) : QString();
}

void ListBoxModel::setCell(int row, int column, const QString &text)
{
    if (!hasRow(row) || column < 0)
        return;
    putAt(rows[row].cells, column, text);
    changed(row, column, Qt::DisplayRole);
}

void ListBoxModel::rewriteColumn(int column, const std::function<QString(int row)> &text)
{
    if (column < 0)
        return;
    // Cells are stored for hidden columns too; only the notification below depends on the column
    // being shown.
    for (int row = 0; row < rows.size(); ++row)
        putAt(rows[row].cells, column, text(row));
    if (!rows.isEmpty() && !refilling && column < shownColumns)
        emit dataChanged(index(0, column), index(int(rows.size()) - 1, column), {Qt::DisplayRole});
}

void ListBoxModel::setCellTag(int row, int column, const QVariant &tag)
{
    if (!hasRow(row) || column < 0)
        return;
    // Nothing is announced, because data() hands out no tags.
    putAt(rows[row].tags, column, tag);
}

void ListBoxModel::setCellAlignment(int row, int column, int align)
{
    if (!hasRow(row) || column < 0)
        return;
    putAt(rows[row].alignments, column, align);
    changed(row, column, Qt::TextAlignmentRole);
}

void ListBoxModel::setRowTag(int row, const QVariant &tag)
{
    if (hasRow(row))
        rows[row].tag = tag;
}

void ListBoxModel::setRowPicture(int row, const QPixmap &picture)
{
    if (!hasRow(row))
        return;
    rows[row].picture = picture;
    changed(row, 0, Qt::DecorationRole);
}

void ListBoxModel::changed(int row, int column, int role)
{
    // index() gives an invalid index for a column beyond the shown ones, so such a change stays
    // silent.
    if (!refilling && column < shownColumns)
        emit dataChanged(index(row, column), index(row, column), {role});
}

void ListBoxModel::sortBy(int column, Qt::SortOrder order)
{
    QVector<int> sequence(rows.size());
    // Row numbers are sorted instead of the rows, so that the old position of each row is still
    // known when the indexes are moved.
    std::iota(sequence.begin(), sequence.end(), 0);
    const auto key = [&](int row) { return rows.at(row).cells.value(column); };
    const Comparison compare = orders.value(column, [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive);
    });
    // Descending order tests for c > 0 instead of reversing an ascending result, so rows with
    // equal texts keep their order both ways.
    std::stable_sort(sequence.begin(), sequence.end(), [&](int a, int b) {
        const int c = compare(key(a), key(b));
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    if (!refilling)
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QVector<int> newPlace(rows.size());
    QVector<Row> sorted;
    sorted.reserve(rows.size());
    for (int place = 0; place < sequence.size(); ++place) {
        // For the texts "b", "c", "a" the ascending sequence is 2, 0, 1, and newPlace becomes 1,
        // 2, 0: old row 0 now stands at 1. Rows are moved out only now, since the comparison above
        // still reads them.
        newPlace[sequence[place]] = place;
        sorted.append(std::move(rows[sequence[place]]));
    }
    rows = std::move(sorted);
    if (refilling)
        return;
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    // Qt's stored indexes, the selection's among them, are pointed at the new places before
    // layoutChanged lets the views use them again.
    for (const QModelIndex &old : before)
        after.append(index(newPlace.value(old.row()), old.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
