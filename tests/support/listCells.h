#pragma once
// What a list shows, read as the user reads it.
#include "platform/ListBox.h"

#include <QStringList>

// The texts of one column, blanks around them taken off; by default the item numbers.
inline QStringList items(ListBox *list, int column = 0)
{
    QStringList texts;
    for (int row = 0; row < list->ListCount(); ++row)
        texts << list->Cell(row, column).trimmed();
    return texts;
}

// The first row whose column shows `text`, or -1.
inline int rowOf(ListBox *list, const QString &text, int column = 0)
{
    return int(items(list, column).indexOf(text));
}
