/*
 * Turns user actions into Qt test events and calls on the widgets behind the program's own
 * controls. The click functions first check that the target can be reached and return false
 * without sending anything if it cannot. Activating and resizing wait for the window system and
 * return false if the result does not arrive in time.
 */
#include "WindowDriver.h"

#include "platform/EditField.h"
#include "platform/ListBox.h"
#include "platform/MenuBar.h"
#include "platform/Window.h"

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QTest>
#include <QTreeView>
#include <QWindow>

namespace
{
// Qt counts a widget as hidden or disabled when a parent is, so a control on a page not in front
// fails here too.
bool reachable(QWidget *widget)
{
    return widget->isVisible() && widget->isEnabled();
}
} // namespace

bool WindowDriver::activate(Window *window)
{
    window->Show();
    return QTest::qWaitForWindowActive(window);
}

bool WindowDriver::click(Control *control)
{
    if (!reachable(control->widget()))
        return false;
    QTest::mouseClick(control->widget(), Qt::LeftButton);
    return true;
}

void WindowDriver::type(EditField *field, const QString &text)
{
    field->SetFocus();
    // The keys go to the focus proxy, the inner widget that takes the typing for the field.
    QTest::keyClicks(field->widget()->focusProxy(), text);
}

bool WindowDriver::chooseMenu(const QString &itemName)
{
    // Must come first: the enabled and visible states tested below are only current after this
    // update.
    MenuBar::updateMenuItems();
    MenuItem *item = findMenuItem(itemName);
    if (!item->parentMenu())
        return false;
    QAction *action = item->action();
    if (!action->isEnabled() || !action->isVisible())
        return false;
    action->trigger();
    return true;
}

void WindowDriver::pressKeys(Window *window, const QKeySequence &keys)
{
    // Keys go to the focused widget, as real ones do, or to the window itself when nothing in it
    // has the focus.
    QWidget *target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keySequence(target, keys);
}

void WindowDriver::closeBox(Window *window)
{
    // Closing the native window takes the route of a real close box. A window never shown may have
    // no handle yet and is closed directly.
    if (QWindow *handle = window->windowHandle())
        handle->close();
    else
        window->close();
}

bool WindowDriver::resizeContent(Window *window, int width, int height)
{
    // Height() is the content alone and height() the whole widget, so the difference is what the
    // menu bar takes. With 430 and 400 it is 30, and a content height of 500 needs a widget of
    // 530.
    const int bar = window->height() - window->Height();
    window->resize(width, height + bar);
    return QTest::qWaitFor([&] { return window->Width() == width && window->Height() == height; });
}

// The centre of the row's first cell that shows: a hidden first column has no place to click.
static QPoint rowCentre(ListBox *list, int row)
{
    QTreeView *view = list->view();
    for (int column = 0; column < view->model()->columnCount(); ++column) {
        // A hidden column gives an empty rectangle and is passed over.
        const QRect cell = view->visualRect(view->model()->index(row, column));
        if (cell.width() > 0)
            return cell.center();
    }
    return view->visualRect(view->model()->index(row, 0)).center();
}

bool WindowDriver::clickRow(ListBox *list, int row)
{
    if (!reachable(list->widget()) || row < 0 || row >= list->ListCount())
        return false;
    QTest::mouseClick(list->view()->viewport(), Qt::LeftButton, {}, rowCentre(list, row));
    return true;
}

bool WindowDriver::doubleClickRow(ListBox *list, int row)
{
    // The single click comes first, as with a real mouse, and its checks on reach and row range
    // serve both.
    if (!clickRow(list, row))
        return false;
    QTest::mouseDClick(list->view()->viewport(), Qt::LeftButton, {}, rowCentre(list, row));
    return true;
}

bool WindowDriver::clickHeading(ListBox *list, int column)
{
    QHeaderView *header = list->view()->header();
    if (!reachable(header) || header->isSectionHidden(column) || column >= header->count())
        return false;
    // The section position already allows for sideways scrolling, so the point fits the header's
    // viewport.
    const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
    return true;
}

void WindowDriver::deleteClosedWindows()
{
    // Deferred deletions normally wait for the event loop; this delivers them at once, for all
    // objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
