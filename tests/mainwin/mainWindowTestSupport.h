#pragma once
// What the main window's test programs share: the item numbers a list shows, the windows open
// of one class, and a clean slate after each test.
#include "WindowDriver.h"
#include "core/app.h"
#include "platform/ListBox.h"
#include "platform/Window.h"
#include "sniping/biddingClass.h"

#include <QStringList>

// Column 0 of every row, blanks around it taken off.
inline QStringList items(ListBox *list)
{
    QStringList numbers;
    for (int row = 0; row < list->ListCount(); ++row)
        numbers << list->Cell(row, 0).trimmed();
    return numbers;
}

inline int rowOf(ListBox *list, const QString &item)
{
    return int(items(list).indexOf(item));
}

template <class T> QList<T *> openWindowsOf()
{
    QList<T *> found;
    for (Window *window : Window::openWindows()) {
        if (auto *typed = dynamic_cast<T *>(window))
            found << typed;
    }
    return found;
}

// Closes every window and empties every snipe slot.
inline void closeEverything(app &application)
{
    application.AutoQuit = false;
    for (Window *open : Window::openWindows())
        open->Close();
    WindowDriver::deleteClosedWindows();
    application.myBiddingClass.fill(nullptr);
}
