#pragma once
// Builds the windows from their designs, the one way every window does it: the window's
// settings in one call, and each control created under its name in its container (a group box,
// or a page of a tab panel counted from 1), given its text size first (before the other design
// values, as the designs apply them), then its position and size in window coordinates, the
// edges it keeps when its container resizes and its place in the keyboard order.
#include "platform/Window.h"

#include <QString>

class HTTPSecureSocket;
class ListBox;
class PopupMenu;
class PushButton;
class StaticText;
class editFieldClass;

namespace windowDesign
{
// A window's settings beyond its title and content size; those not given are the framework's
// own (a document window of fixed size with close, minimise and maximise buttons).
struct windowOptions {
    // 0 a document window, 1 and 2 modal dialogs, 3 a floating window.
    int frame = 0;
    bool resizable = false;
    bool closeButton = true, minimizeButton = true, maximizeButton = true;
    // The application's menus, shown above the content.
    bool menuBar = false;
    int minWidth = 64, minHeight = 64;
    // Hidden windows are shown by whoever opens them.
    bool visibleOnCreation = true;
};
void applySettings(Window *window, const QString &title, int width, int height,
                   const windowOptions &options = {});

// Where a control goes: position and size in window coordinates, its place in the keyboard
// order of its container (-1 keeps the order of creation) and the edges it keeps at their
// distance when the container resizes, any of "LTRB".
struct design {
    int left, top, width, height;
    int tabIndex = -1;
    const char *locks = "";
};

// Text sizes are in the design's points; 0 keeps the platform's size.
void arrange(Control *control, const design &d, int textSize = 12);

template <class T>
T *place(Window *window, const QString &name, const design &d, int textSize = 12,
         Control *container = nullptr, int page = 0)
{
    T *control = window->add<T>(name, container, page);
    arrange(control, d, textSize);
    return control;
}

StaticText *label(Window *window, const QString &name, const design &d, const QString &text,
                  int textSize = 12, Control *container = nullptr, int page = 0);

// A control that shows a caption: a button, a check box, a group box.
template <class T>
T *captioned(Window *window, const QString &name, const design &d, const QString &caption, int textSize = 12,
             Control *container = nullptr, int page = 0)
{
    T *control = place<T>(window, name, d, textSize, container, page);
    control->setCaption(caption);
    return control;
}

PushButton *button(Window *window, const QString &name, const design &d, const QString &caption,
                   int textSize = 12, Control *container = nullptr, int page = 0);

// A list with its columns: how many, their widths as text ("100,*", "20%, 80%"; empty: even),
// whether it shows a heading and whether the user may drag the columns wider.
ListBox *list(Window *window, const QString &name, const design &d, int columns,
              const QString &widths = QString(), bool hasHeading = false, bool resizable = false,
              int textSize = 12, Control *container = nullptr, int page = 0);

enum align { left = 0, centred = 2, right = 3 };

// A one-line label in black.
StaticText *blackLabel(Window *window, const QString &name, const design &d, const QString &text, align how);
// A bold black heading at 15 points.
StaticText *heading(Window *window, const QString &name, const design &d, const QString &text, align how);
editFieldClass *entry(Window *window, const QString &name, const design &d, bool readOnly);

// Rows "  0" up to the last number, two blanks before each, with one of them selected.
PopupMenu *numbers(Window *window, const QString &name, const design &d, int last, int selected);
// Rows for the numbers first to last, each written as prefix + the number, padded with
// leading zeros to `digits` places.
void addNumberRows(PopupMenu *menu, int first, int last, const QString &prefix, int digits = 1);
// Selects the row only when the menu has it: a stored value outside the rows keeps the choice.
void selectRowIfPresent(PopupMenu *menu, qint64 row);

// A socket as the windows design it: connection type 2, secure mode as given.
HTTPSecureSocket *designedSocket(Window *window, const QString &name, bool secure = false);
} // namespace windowDesign
