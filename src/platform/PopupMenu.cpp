/*
 * Wraps a combo box as a list of text rows. Each edit of the rows runs through quietly(), which
 * sets a flag that the index signal checks, so that Event_Change is raised by a choice and not by
 * an edit.
 */
#include "PopupMenu.h"

#include "shownText.h"

#include <QComboBox>
#include <algorithm>

namespace
{
// Where a row cut for showing keeps its whole text (RowTag is Qt::UserRole).
constexpr int wholeTextRole = Qt::UserRole + 1;
} // namespace

PopupMenu::PopupMenu() : Control(new QComboBox), box(static_cast<QComboBox *>(widget()))
{
    connect(box, &QComboBox::currentIndexChanged, this, [this] {
        if (!quiet && live())
            Event_Change();
    });
}

template <class Edit> void PopupMenu::quietly(Edit edit)
{
    // Taken before the edit: -1 here means nothing was selected, and that state is put back while
    // the signal is still muted.
    const int selected = box->currentIndex();
    quiet = true;
    edit();
    // A combo box selects the first row that comes into an empty list; a popup menu does not.
    if (selected < 0)
        box->setCurrentIndex(-1);
    quiet = false;
}

void PopupMenu::AddRow(const QString &text)
{
    InsertRow(box->count(), text);
}

void PopupMenu::InsertRow(int row, const QString &text)
{
    quietly([&] {
        const QString shown = shownText::oneLine(text);
        box->insertItem(row, shown);
        // A shorter result means the row was cut, so the whole text is kept beside it for List().
        // The row is clamped as the combo box does it: row 9 put into 3 rows lands at 3, the last
        // of 4.
        if (shown.size() < text.size())
            box->setItemData(std::clamp(row, 0, box->count() - 1), text, wholeTextRole);
    });
}

void PopupMenu::RemoveRow(int row)
{
    quietly([&] { box->removeItem(row); });
}

void PopupMenu::DeleteAllRows()
{
    quietly([&] { box->clear(); });
}

int PopupMenu::ListCount() const
{
    return box->count();
}

QString PopupMenu::List(int row) const
{
    const QVariant whole = box->itemData(row, wholeTextRole);
    return whole.isValid() ? whole.toString() : box->itemText(row);
}

QVariant PopupMenu::RowTag(int row) const
{
    return box->itemData(row);
}

void PopupMenu::setRowTag(int row, const QVariant &tag)
{
    box->setItemData(row, tag);
}

int PopupMenu::ListIndex() const
{
    return box->currentIndex();
}

void PopupMenu::setListIndex(int row)
{
    // A row outside the list clears the selection.
    box->setCurrentIndex(row >= 0 && row < box->count() ? row : -1);
}

QString PopupMenu::Text() const
{
    return box->currentIndex() < 0 ? QString() : List(box->currentIndex());
}

void PopupMenu::Event_Change()
{
    if (onChange)
        onChange();
}
