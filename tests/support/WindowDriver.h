#pragma once
// Drives windows the way a user does: through the widgets, the menus and the close box. A
// control that the user cannot reach (hidden, disabled, on a page not in front) is not
// clicked, and the call says so.
#include "platform/Window.h"

#include <QKeySequence>
#include <QString>

class Control;
class EditField;
class ListBox;

class WindowDriver
{
  public:
    // Shows the window and makes it the active one.
    static bool activate(Window *window);
    static bool click(Control *control);
    // Puts the focus into the field and types the text.
    static void type(EditField *field, const QString &text);
    // Brings the menus up to date as opening a menu does, then chooses the item; false when
    // the item is missing, disabled or hidden (nothing runs then).
    static bool chooseMenu(const QString &itemName);
    static void pressKeys(Window *window, const QKeySequence &keys);
    // Closes the window as its close box does.
    static void closeBox(Window *window);
    // Resizes the window as the user does, to that content size, and waits until it has.
    static bool resizeContent(Window *window, int width, int height);
    static bool clickRow(ListBox *list, int row);
    static bool doubleClickRow(ListBox *list, int row);
    static bool clickHeading(ListBox *list, int column);
    // Lets windows that have closed go.
    static void deleteClosedWindows();
    // The open windows of one class, in order of creation.
    template <class T> static QList<T *> openWindowsOf()
    {
        QList<T *> found;
        for (Window *window : Window::openWindows()) {
            if (auto *typed = dynamic_cast<T *>(window))
                found << typed;
        }
        return found;
    }
};
