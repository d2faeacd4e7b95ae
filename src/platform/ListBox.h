#pragma once
// A list of rows of text cells, addressed (row, column) from 0, with an optional heading row.
// - ColumnWidths is one text: pixels ("100"), a share of the list's width ("25%") or of what
//   the others leave ("*", "2*"), separated by commas; columns without an entry share the
//   rest; 0 hides a column.
// - A row may hold cells beyond ColumnCount: they are kept and read back, never shown. A cell
//   longer than any window shows is shown in part (shownText.h) and read back whole.
// - HeadingIndex is the sort column: setting it sorts the rows on that column's texts at
//   once, as a click on its heading does; rows added later are not sorted in.
// - Change comes when the user (or code through ListIndex) changes the selection; refilling
//   the list (adding, removing, sorting rows) raises none.
#include "Control.h"

#include <QHash>
#include <QVariant>
#include <QVector>
#include <functional>

class ListBoxModel;
class Picture;
class QTreeView;

class ListBox : public Control
{
    Q_OBJECT
  public:
    enum { AlignDefault = 0, AlignLeft = 1, AlignCenter = 2, AlignRight = 3 };

    ListBox();

    int ColumnCount() const;
    void setColumnCount(int count);
    bool HasHeading() const { return heading; }
    void setHasHeading(bool on);
    QString Heading(int column) const;
    void setHeading(int column, const QString &text);
    QString ColumnWidths() const { return widths; }
    void setColumnWidths(const QString &text);
    void setColumnsResizable(bool on);
    // The width a column is shown with, 0 when hidden.
    int ColumnWidth(int column) const;
    // The widths that a widths text gives the columns within the available width.
    static QVector<int> widthsFor(const QString &text, int columns, int available);

    void AddRow(const QString &first = QString());
    void AddRow(const QStringList &cells);
    void InsertRow(int row, const QString &first = QString());
    void RemoveRow(int row);
    void DeleteAllRows();
    int ListCount() const;
    // The row added last, -1 after DeleteAllRows.
    int LastIndex() const { return lastIndex; }

    QString Cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    QVariant CellTag(int row, int column) const;
    void setCellTag(int row, int column, const QVariant &tag);
    int CellAlignment(int row, int column) const;
    void setCellAlignment(int row, int column, int align);
    QVariant RowTag(int row) const;
    void setRowTag(int row, const QVariant &tag);
    void setRowPicture(int row, const Picture &picture);

    // The selected row, -1 when none.
    int ListIndex() const;
    void setListIndex(int row);
    int HeadingIndex() const { return headingIndex; }
    // Between BeginRefill and EndRefill the list changes without drawing or raising events;
    // the view takes the new rows at the end. Meant for emptying and refilling the list whole:
    // the selection is lost.
    void BeginRefill();
    void EndRefill();
    class Refill
    {
      public:
        explicit Refill(ListBox *list) : list(list) { list->BeginRefill(); }
        ~Refill() { list->EndRefill(); }
        Refill(const Refill &) = delete;
        Refill &operator=(const Refill &) = delete;

      private:
        ListBox *list;
    };
    // Writes one column of every row from `text`, drawn once.
    void RewriteColumn(int column, const std::function<QString(int row)> &text);
    void setHeadingIndex(int column);
    // Sorting on the column compares its texts with `compare` (below 0, 0, above 0) instead
    // of as text, e.g. numbers by value.
    void setColumnOrder(int column, std::function<int(const QString &, const QString &)> compare);

    virtual void Event_Change();
    virtual void Event_DoubleClick();
    // A heading was clicked; true keeps the list from sorting on it.
    virtual bool Event_SortColumn(int column);
    std::function<void()> onChange;
    std::function<void()> onDoubleClick;
    std::function<bool(int column)> onSortColumn;

    QTreeView *view() const { return tree; }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    template <class Edit> void quietly(Edit edit);
    void applyWidths();
    void headingClicked(int column);
    void sort(int column, Qt::SortOrder order);

    QTreeView *tree;
    ListBoxModel *model;
    QString widths;
    int refills = 0;
    bool heading = false;
    int headingIndex = -1;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
    int lastIndex = -1;
    bool quiet = false;
    bool headingSetByEvent = false;
};
