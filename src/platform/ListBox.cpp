/*
 * Wraps a QTreeView and a ListBoxModel as a flat, single-selection list with columns. Row and cell
 * calls go to the model, while selection, column widths and the sort arrow are kept on the view
 * and its header. Edits that add or remove rows or columns, and sorts, run inside quietly, so that
 * selection changes they cause raise no Change event. A heading click passes through
 * headingClicked, where a handler may take over, and otherwise ends in sort. Refills are bracketed
 * by BeginRefill and EndRefill, which nest and must be paired.
 */
#include "ListBox.h"

#include "ListBoxModel.h"
#include "Picture.h"

#include <QEvent>
#include <QHeaderView>
#include <QTreeView>
#include <cmath>

ListBox::ListBox()
    : Control(new QTreeView), tree(static_cast<QTreeView *>(widget())), model(new ListBoxModel(this))
{
    tree->setModel(model);
    tree->setRootIsDecorated(false);
    tree->setItemsExpandable(false);
    tree->setUniformRowHeights(true);
    tree->setAllColumnsShowFocus(true);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view's own sorting stays off because heading clicks go to headingClicked, which lets a
    // handler decide first.
    tree->setSortingEnabled(false);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView *header = tree->header();
    header->setStretchLastSection(false);
    header->setSectionsClickable(true);
    header->setSectionsMovable(false);
    header->setMinimumSectionSize(0);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->hide();
    // Widths given as percentages or shares depend on the viewport's width, so its resizes are
    // watched; they also come when a vertical scroll bar appears or goes.
    tree->viewport()->installEventFilter(this);

    connect(header, &QHeaderView::sectionClicked, this, &ListBox::headingClicked);
    // setModel gives the view a new selection model, so this connection has to come after it.
    connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!quiet && live())
            Event_Change();
    });
    connect(tree, &QTreeView::doubleClicked, this, [this] {
        if (live())
            Event_DoubleClick();
    });
}

// Runs an edit with Change suppressed. The previous flag is restored rather than cleared, so a
// nested call leaves the outer edit still silent.
template <class Edit> void ListBox::quietly(Edit edit)
{
    const bool outer = quiet;
    quiet = true;
    edit();
    quiet = outer;
}

int ListBox::ColumnCount() const
{
    return model->columns();
}

void ListBox::setColumnCount(int count)
{
    quietly([&] { model->setColumns(count); });
    applyWidths();
}

void ListBox::setHasHeading(bool on)
{
    heading = on;
    tree->header()->setVisible(on);
}

QString ListBox::Heading(int column) const
{
    return model->heading(column);
}

void ListBox::setHeading(int column, const QString &text)
{
    model->setHeading(column, text);
}

void ListBox::setColumnWidths(const QString &text)
{
    widths = text;
    applyWidths();
}

void ListBox::setColumnsResizable(bool on)
{
    tree->header()->setSectionResizeMode(on ? QHeaderView::Interactive : QHeaderView::Fixed);
}

int ListBox::ColumnWidth(int column) const
{
    if (column < 0 || column >= ColumnCount() || tree->isColumnHidden(column))
        return 0;
    return tree->header()->sectionSize(column);
}

// Two passes: the first settles pixel and percent entries and adds up the star weights, the second
// divides what is left by weight. For "50, 25%, *, 2*" in 200 pixels, the fixed columns take 50
// and 50; the remaining 100 splits into 33 and 66, and the last shared column gets the odd pixel,
// making 67.
QVector<int> ListBox::widthsFor(const QString &text, int columns, int available)
{
    const QStringList entries = text.trimmed().isEmpty() ? QStringList() : text.split(QLatin1Char(','));
    QVector<int> result(columns, 0);
    QVector<double> shares(columns, 0);
    int fixed = 0;
    double allShares = 0;
    for (int column = 0; column < columns; ++column) {
        // Columns beyond the listed entries count as "*", so empty text shares the width equally.
        const QString entry = column < entries.size() ? entries.at(column).trimmed() : QStringLiteral("*");
        bool number = false;
        if (entry.endsWith(QLatin1Char('%'))) {
            const double percent = entry.chopped(1).trimmed().toDouble(&number);
            result[column] = number ? std::max(0, int(std::lround(percent * available / 100.0))) : 0;
            fixed += result[column];
        } else if (entry.endsWith(QLatin1Char('*'))) {
            const QString weight = entry.chopped(1).trimmed();
            // A bare star weighs 1; a weight that is no number reads as 0, and the column gets no
            // width.
            shares[column] = weight.isEmpty() ? 1.0 : std::max(0.0, weight.toDouble());
            allShares += shares[column];
        } else {
            const double pixels = entry.toDouble(&number);
            if (number) {
                result[column] = std::max(0, int(std::lround(pixels)));
                fixed += result[column];
            } else {
                // An entry that is no number, an empty one between two commas included, shares
                // like a plain star.
                shares[column] = 1.0;
                allShares += 1.0;
            }
        }
    }
    // What the fixed columns leave goes to the shared ones; the last takes the rounding rest.
    const int rest = std::max(0, available - fixed);
    int given = 0;
    int lastShared = -1;
    for (int column = 0; column < columns; ++column) {
        if (shares[column] <= 0)
            continue;
        result[column] = int(std::floor(rest * shares[column] / allShares));
        given += result[column];
        lastShared = column;
    }
    if (lastShared >= 0)
        result[lastShared] += rest - given;
    return result;
}

void ListBox::applyWidths()
{
    const QVector<int> sizes = widthsFor(widths, ColumnCount(), tree->viewport()->width());
    for (int column = 0; column < sizes.size(); ++column) {
        // Set both ways on each pass, so a column hidden while the list was narrow comes back once
        // it has room.
        tree->setColumnHidden(column, sizes[column] == 0);
        if (sizes[column] > 0)
            tree->header()->resizeSection(column, sizes[column]);
    }
}

bool ListBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tree->viewport() && event->type() == QEvent::Resize)
        applyWidths();
    return Control::eventFilter(watched, event);
}

void ListBox::AddRow(const QString &first)
{
    InsertRow(ListCount(), first);
}

void ListBox::AddRow(const QStringList &cells)
{
    quietly([&] { model->appendRow(cells); });
    lastIndex = ListCount() - 1;
}

void ListBox::InsertRow(int row, const QString &first)
{
    // An index outside the list is moved to its nearest end: with 3 rows, 9 becomes 3 and appends,
    // while -1 becomes 0.
    row = std::clamp(row, 0, ListCount());
    quietly([&] { model->insertRow(row, first); });
    lastIndex = row;
}

void ListBox::RemoveRow(int row)
{
    quietly([&] { model->removeRow(row); });
}

void ListBox::DeleteAllRows()
{
    quietly([&] {
        tree->selectionModel()->clear();
        model->removeAll();
    });
    lastIndex = -1;
}

int ListBox::ListCount() const
{
    return model->rowCount();
}

QString ListBox::Cell(int row, int column) const
{
    return model->cell(row, column);
}

void ListBox::setCell(int row, int column, const QString &text)
{
    model->setCell(row, column, text);
}

QVariant ListBox::CellTag(int row, int column) const
{
    return model->hasRow(row) ? model->row(row).tags.value(column) : QVariant();
}

void ListBox::setCellTag(int row, int column, const QVariant &tag)
{
    model->setCellTag(row, column, tag);
}

int ListBox::CellAlignment(int row, int column) const
{
    return model->hasRow(row) ? model->row(row).alignments.value(column) : AlignDefault;
}

void ListBox::setCellAlignment(int row, int column, int align)
{
    model->setCellAlignment(row, column, align);
}

QVariant ListBox::RowTag(int row) const
{
    return model->hasRow(row) ? model->row(row).tag : QVariant();
}

void ListBox::setRowTag(int row, const QVariant &tag)
{
    model->setRowTag(row, tag);
}

void ListBox::setRowPicture(int row, const Picture &picture)
{
    model->setRowPicture(row, picture.pixmap());
}

int ListBox::ListIndex() const
{
    const QModelIndexList selected = tree->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

// Not run quietly: selecting or clearing a row from code raises Change, as a click does, when the
// selection differs and the control is live.
void ListBox::setListIndex(int row)
{
    if (row < 0 || row >= ListCount()) {
        tree->selectionModel()->clearSelection();
        return;
    }
    tree->selectionModel()->setCurrentIndex(model->index(row, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ListBox::BeginRefill()
{
    if (refills++ == 0)
        model->beginRefill();
}

void ListBox::EndRefill()
{
    // With two nested refills the count goes 2, 1, 0, and the work below runs only at 0.
    if (--refills > 0)
        return;
    quietly([&] { model->endRefill(); });
    applyWidths();
    if (headingIndex >= 0) {
        // The sorted column may no longer exist after the refill; the arrow is then hidden.
        tree->header()->setSortIndicatorShown(headingIndex < ColumnCount());
        tree->header()->setSortIndicator(headingIndex, sortOrder);
    }
}

void ListBox::RewriteColumn(int column, const std::function<QString(int row)> &text)
{
    model->rewriteColumn(column, text);
}

void ListBox::setHeadingIndex(int column)
{
    // Tells a headingClicked in progress that its handler chose the sort, so the default one is
    // skipped.
    headingSetByEvent = true;
    if (column < 0) {
        headingIndex = -1;
        tree->header()->setSortIndicatorShown(false);
        return;
    }
    sort(column, Qt::AscendingOrder);
}

void ListBox::setColumnOrder(int column, std::function<int(const QString &, const QString &)> compare)
{
    model->setColumnOrder(column, std::move(compare));
}

void ListBox::headingClicked(int column)
{
    // Cleared before the handler runs, so that only a setHeadingIndex call made during this click
    // counts.
    headingSetByEvent = false;
    if (live() && Event_SortColumn(column))
        return;
    // The handler may have chosen another sort column; that choice stands.
    if (headingSetByEvent)
        return;
    // Clicks on one heading alternate: ascending first, descending on the second, ascending again
    // on the third.
    const bool again = column == headingIndex && sortOrder == Qt::AscendingOrder;
    sort(column, again ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void ListBox::sort(int column, Qt::SortOrder order)
{
    headingIndex = column;
    sortOrder = order;
    quietly([&] { model->sortBy(column, order); });
    tree->header()->setSortIndicatorShown(column < ColumnCount());
    tree->header()->setSortIndicator(column, order);
}

void ListBox::Event_Change()
{
    if (onChange)
        onChange();
}

void ListBox::Event_DoubleClick()
{
    if (onDoubleClick)
        onDoubleClick();
}

bool ListBox::Event_SortColumn(int column)
{
    return onSortColumn && onSortColumn(column);
}
