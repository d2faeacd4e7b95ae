#pragma once
// Puts a control of these windows in place: created under its name in its container, text
// size first (0 keeps the platform's size), then position and size in window coordinates.
#include "core/MenuBar1.h"
#include "platform/Numbers.h"
#include "platform/PopupMenu.h"
#include "platform/Window.h"

struct controlPlace {
    int left, top, width, height;
};

template <class T>
T *placeControl(Window *window, const char *name, const controlPlace &at, int textSize = 12,
                Control *container = nullptr, int page = 0)
{
    T *control = window->add<T>(QString::fromLatin1(name), container, page);
    control->setTextSize(textSize);
    control->setTextUnit(0);
    control->setBounds(at.left, at.top, at.width, at.height);
    return control;
}

// Rows for the numbers first to last, each written as prefix + the number, padded with
// leading zeros to `digits` places.
inline void addNumberRows(PopupMenu *menu, int first, int last, const QString &prefix, int digits = 1)
{
    for (int n = first; n <= last; ++n)
        menu->AddRow(prefix + QString::number(n).rightJustified(digits, QLatin1Char('0')));
}

// Selects the row only when the menu has it: a stored value outside the rows keeps the choice.
inline void selectRowIfPresent(PopupMenu *menu, qint64 row)
{
    if (row >= 0 && row < menu->ListCount())
        menu->setListIndex(int(row));
}

// An ordinary document window of a fixed size with the application's menus: close, minimise
// and maximise buttons, the framework's size limits.
inline void fixedDocumentWindow(Window *window, const QString &title, int width, int height)
{
    window->setTitle(title);
    window->setSize(width, height);
    window->setMinSize(64, 64);
    window->setMaxSize(32000, 32000);
    window->setFrame(0);
    window->setResizable(false);
    window->setCloseButton(true);
    window->setMinimizeButton(true);
    window->setMaximizeButton(true);
    window->setMenuBar(MenuBar1());
    window->setMenuBarVisible(true);
}
