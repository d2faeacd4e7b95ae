#pragma once
// A menu bar: a tree of menus and items that any number of windows show (each in its own bar
// widget, over the same actions). It also runs the two menu services:
// - updateMenuItems(): every item that is not AutoEnable goes off, then the application, the
//   front window and its focused control switch on what they serve (their
//   Event_EnableMenuItems). It runs before a menu opens and when the focus or the active window
//   changes, so that shortcuts follow the same state.
// - runCommand(): a chosen item goes to the focused control's handler, then the front window's,
//   then the application's, and stops at the first that reports it handled; unhandled, the
//   quit item quits and the standard editing items act on the focused text field.
#include "MenuItem.h"

#include <QList>

class QMenu;
class QMenuBar;
class QWidget;

class MenuBar : public MenuItem
{
    Q_OBJECT
  public:
    explicit MenuBar(const QString &name = QString());
    ~MenuBar() override;

    // Builds this bar's menus into a window's bar widget.
    void fill(QMenuBar *widget);
    // Every item that is a command, in menu order.
    QList<MenuItem *> commands();

    static void updateMenuItems();
    static void runCommand(MenuItem *item);
    static const QList<MenuBar *> &all();

  private:
    void fillMenu(QMenu *menu, MenuItem *source);
};

// The item of that name in the application's menu bar (else in any menu bar). A name that no
// bar holds gives a detached item, so that an enabling handler never brings the program down.
MenuItem *findMenuItem(const QString &name);
