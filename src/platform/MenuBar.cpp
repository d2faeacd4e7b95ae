/*
 * Keeps a registry of the living menu bars and runs their shared services. Filling a window's bar
 * widget turns the item tree into Qt menus over the items' own actions, so several windows can
 * show one bar. Focus changes and opening menus recompute which items are enabled, and a triggered
 * action comes back through runCommand, which offers it by name to one handler after another. Both
 * services do nothing once the application is quitting.
 */
#include "MenuBar.h"

#include "Application.h"
#include "QuitMenuItem.h"
#include "Window.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QWindow>
#include <functional>

namespace
{
QList<MenuBar *> &bars()
{
    static QList<MenuBar *> list;
    return list;
}

bool stopped()
{
    const Application *app = Application::current();
    return QCoreApplication::closingDown() || (app && app->Quitting());
}

// Depth first, a menu before its own items; the starting item itself is not visited.
void forEachItem(MenuItem *item, const std::function<void(MenuItem *)> &visit)
{
    for (int i = 0; i < item->Count(); ++i) {
        visit(item->Item(i));
        forEachItem(item->Item(i), visit);
    }
}

// The platform's own editing commands, for a text field whose window took no handler for them.
void standardEdit(const QString &name, QWidget *focus)
{
    // These are Qt slot names, invoked by name because the two text field classes share no base
    // class that offers them. Other command names give a null slot and do nothing.
    static const QHash<QString, const char *> editSlots{
        {QStringLiteral("EditUndo"), "undo"},           {QStringLiteral("EditCut"), "cut"},
        {QStringLiteral("EditCopy"), "copy"},           {QStringLiteral("EditPaste"), "paste"},
        {QStringLiteral("EditSelectAll"), "selectAll"},
    };
    const char *slot = editSlots.value(name);
    if (slot && (qobject_cast<QLineEdit *>(focus) || qobject_cast<QPlainTextEdit *>(focus)))
        QMetaObject::invokeMethod(focus, slot);
}
} // namespace

MenuBar::MenuBar(const QString &name) : MenuItem(name)
{
    bars().append(this);
    // One pair of connections serves all bars. A bar made before the application object exists
    // leaves the flag off, so that a later bar can connect.
    static bool watching = false;
    if (!watching && qApp) {
        watching = true;
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [] { updateMenuItems(); });
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [] { updateMenuItems(); });
    }
}

MenuBar::~MenuBar()
{
    bars().removeAll(this);
}

const QList<MenuBar *> &MenuBar::all()
{
    return bars();
}

QList<MenuItem *> MenuBar::commands()
{
    QList<MenuItem *> list;
    forEachItem(this, [&](MenuItem *item) {
        if (!item->isMenu())
            list.append(item);
    });
    return list;
}

void MenuBar::fill(QMenuBar *widget)
{
    for (int i = 0; i < Count(); ++i) {
        MenuItem *item = Item(i);
        // Qt reads a single "&" as a shortcut mark, so it is doubled: "Cut & Paste" is passed as
        // "Cut && Paste".
        if (item->isMenu())
            fillMenu(widget->addMenu(QString(item->Text).replace(QLatin1Char('&'), QLatin1String("&&"))),
                     item);
        else
            widget->addAction(item->action());
    }
}

void MenuBar::fillMenu(QMenu *menu, MenuItem *source)
{
    QObject::connect(menu, &QMenu::aboutToShow, menu, [] { updateMenuItems(); });
    for (int i = 0; i < source->Count(); ++i) {
        MenuItem *item = source->Item(i);
        if (item->isMenu())
            fillMenu(menu->addMenu(QString(item->Text).replace(QLatin1Char('&'), QLatin1String("&&"))), item);
        else
            menu->addAction(item->action());
    }
}

void MenuBar::updateMenuItems()
{
    // An enabling handler may itself move the focus, which would lead back here; the flag stops
    // that recursion.
    static bool running = false;
    if (running || stopped())
        return;
    running = true;
    // The order matters: everything is reset first, then the handlers run from the general to the
    // specific, so the focused control has the last word. Menus stay enabled, or their items could
    // not be reached.
    for (MenuBar *bar : std::as_const(bars()))
        forEachItem(bar, [](MenuItem *item) { item->Enabled = item->AutoEnable || item->isMenu(); });
    if (Application *app = Application::current())
        app->Event_EnableMenuItems();
    if (Window *front = Window::frontWindow()) {
        front->Event_EnableMenuItems();
        if (Control *focused = front->focusedControl())
            focused->Event_EnableMenuItems();
    }
    // Actions are updated only after all handlers have run, so they take the final state and not
    // the interim "off".
    for (MenuBar *bar : std::as_const(bars()))
        forEachItem(bar, [](MenuItem *item) { item->sync(); });
    running = false;
}

void MenuBar::runCommand(MenuItem *item)
{
    if (stopped())
        return;
    const QString name = item->Name;
    // A handler may close the window even when it declines the command; the QPointer then turns
    // null, which is why it is tested again before each later use.
    QPointer<Window> front = Window::frontWindow();
    if (front) {
        if (Control *focused = front->focusedControl(); focused && focused->handleMenuCommand(name))
            return;
        if (front && front->handleMenuCommand(name))
            return;
    }
    Application *app = Application::current();
    if (app && app->handleMenuCommand(name))
        return;
    if (dynamic_cast<QuitMenuItem *>(item)) {
        if (app)
            app->Quit();
        else
            QCoreApplication::quit();
        return;
    }
    if (front)
        standardEdit(name, front->focusWidget());
}

MenuItem *findMenuItem(const QString &name)
{
    if (const Application *app = Application::current(); app && app->menuBar()) {
        if (MenuItem *item = app->menuBar()->FindItem(name))
            return item;
    }
    for (MenuBar *bar : std::as_const(bars())) {
        if (MenuItem *item = bar->FindItem(name))
            return item;
    }
    // A single item serves every unknown name and is renamed at each miss, so its pointer should
    // not be kept as standing for one name. It is in no bar, so switching it changes no menu.
    static MenuItem detached;
    detached.Name = name;
    return &detached;
}
