/*
 * Creates and configures windows and controls from compact design values, so that a window class
 * can describe a control in one call. The builders obtain a control from place() or captioned(),
 * set what is particular to its kind and return it for further changes. arrange() carries the
 * bounds, locks and tab index of a design into a control.
 */
#include "core/windowDesign.h"

#include "core/MenuBar1.h"
#include "core/editFieldClass.h"
#include "platform/HTTPSecureSocket.h"
#include "platform/ListBox.h"
#include "platform/Numbers.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"

#include <QColor>
#include <cstring>

namespace windowDesign
{
void applySettings(Window *window, const QString &title, int width, int height, const windowOptions &options)
{
    window->setTitle(title);
    window->setSize(width, height);
    window->setMinSize(options.minWidth, options.minHeight);
    window->setMaxSize(32000, 32000);
    window->setFrame(options.frame);
    window->setResizable(options.resizable);
    window->setCloseButton(options.closeButton);
    window->setMinimizeButton(options.minimizeButton);
    window->setMaximizeButton(options.maximizeButton);
    // Without this option neither call is made, and the window keeps the menu bar state it has.
    if (options.menuBar) {
        window->setMenuBar(MenuBar1());
        window->setMenuBarVisible(true);
    }
    window->setVisibleOnCreation(options.visibleOnCreation);
}

void arrange(Control *control, const design &d, int textSize)
{
    // A size of 0 leaves both the text size and its unit as the control has them.
    if (textSize > 0) {
        control->setTextSize(textSize);
        control->setTextUnit(0);
    }
    control->setBounds(d.left, d.top, d.width, d.height);
    // strchr returns null when the letter is absent, which turns the lock off: "LTR" locks left,
    // top and right but not the bottom. d.locks must point to a string, if only an empty one,
    // because strchr does not accept null.
    control->LockLeft = std::strchr(d.locks, 'L');
    control->LockTop = std::strchr(d.locks, 'T');
    control->LockRight = std::strchr(d.locks, 'R');
    control->LockBottom = std::strchr(d.locks, 'B');
    control->TabIndex = d.tabIndex;
}

StaticText *label(Window *window, const QString &name, const design &d, const QString &text, int textSize,
                  Control *container, int page)
{
    auto *control = place<StaticText>(window, name, d, textSize, container, page);
    control->setText(text);
    return control;
}

PushButton *button(Window *window, const QString &name, const design &d, const QString &caption, int textSize,
                   Control *container, int page)
{
    return captioned<PushButton>(window, name, d, caption, textSize, container, page);
}

ListBox *list(Window *window, const QString &name, const design &d, int columns, const QString &widths,
              bool hasHeading, bool resizable, int textSize, Control *container, int page)
{
    auto *control = place<ListBox>(window, name, d, textSize, container, page);
    control->setColumnCount(columns);
    control->setColumnWidths(widths);
    control->setHasHeading(hasHeading);
    control->setColumnsResizable(resizable);
    return control;
}

StaticText *blackLabel(Window *window, const QString &name, const design &d, const QString &text, align how)
{
    auto *control = label(window, name, d, text);
    control->setTextAlign(how);
    control->setTextColor(Qt::black);
    return control;
}

StaticText *heading(Window *window, const QString &name, const design &d, const QString &text, align how)
{
    // Goes to place() directly rather than through blackLabel(), which offers no text size.
    auto *control = place<StaticText>(window, name, d, 15);
    control->setBold(true);
    control->setText(text);
    control->setTextAlign(how);
    control->setTextColor(Qt::black);
    return control;
}

editFieldClass *entry(Window *window, const QString &name, const design &d, bool readOnly)
{
    auto *control = place<editFieldClass>(window, name, d);
    control->setReadOnly(readOnly);
    return control;
}

PopupMenu *numbers(Window *window, const QString &name, const design &d, int last, int selected)
{
    auto *control = place<PopupMenu>(window, name, d);
    // The rows start at 0, so a row's index equals its number and `selected` can be given as
    // either.
    addNumberRows(control, 0, last, QStringLiteral("  "));
    control->setListIndex(selected);
    return control;
}

void addNumberRows(PopupMenu *menu, int first, int last, const QString &prefix, int digits)
{
    // Both ends are included, and first above last adds nothing. `digits` is a least width: with
    // 2, the number 7 becomes "07" while 123 keeps its three digits.
    for (int n = first; n <= last; ++n)
        menu->AddRow(prefix + QString::number(n).rightJustified(digits, QLatin1Char('0')));
}

void selectRowIfPresent(PopupMenu *menu, qint64 row)
{
    // A row outside the list leaves the selection unchanged. The range is checked on the 64-bit
    // value, before the conversion to int, so a huge number cannot turn into a valid row.
    if (row >= 0 && row < menu->ListCount())
        menu->setListIndex(int(row));
}

HTTPSecureSocket *designedSocket(Window *window, const QString &name, bool secure)
{
    // The window is the socket's parent and deletes it, so a kept pointer must not be used after
    // the window is gone.
    auto *made = new HTTPSecureSocket(window);
    made->setObjectName(name);
    made->Secure = secure;
    made->ConnectionType = 2;
    return made;
}
} // namespace windowDesign
