#include "MenuItem.h"

#include "MenuBar.h"

#include <QKeySequence>

MenuItem::MenuItem(const QString &name, const QString &text, const QString &keyboardShortcut, bool autoEnable)
    : Name(name), Text(text), KeyboardShortcut(keyboardShortcut), AutoEnable(autoEnable)
{
}

MenuItem::~MenuItem()
{
    delete act;
}

void MenuItem::Append(MenuItem *item)
{
    item->setParent(this);
    item->parentItem = this;
    items.append(item);
}

MenuItem *MenuItem::Child(const QString &name) const
{
    for (MenuItem *item : items) {
        if (item->Name == name)
            return item;
    }
    return nullptr;
}

MenuItem *MenuItem::FindItem(const QString &name)
{
    if (Name == name)
        return this;
    for (MenuItem *item : std::as_const(items)) {
        if (MenuItem *found = item->FindItem(name))
            return found;
    }
    return nullptr;
}

QAction *MenuItem::action()
{
    if (!act) {
        act = new QAction;
        act->setMenuRole(menuRole());
        // Shortcuts reach the window in front through the actions it carries.
        act->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(act, &QAction::triggered, this, [this] { MenuBar::runCommand(this); });
        sync();
    }
    return act;
}

static QKeySequence shortcutOf(QString text)
{
    // "Cmd" names the platform's command key, which Qt calls Ctrl (Command on a Mac).
    return QKeySequence(text.replace(QLatin1String("Cmd+"), QLatin1String("Ctrl+"), Qt::CaseInsensitive));
}

void MenuItem::sync()
{
    if (!act)
        return;
    QString caption = Text;
    // A separator's caption only marks it as one: the style would draw it beside the line.
    act->setText(isSeparator() ? QString() : caption.replace(QLatin1Char('&'), QLatin1String("&&")));
    act->setSeparator(isSeparator());
    act->setShortcut(shortcutOf(KeyboardShortcut));
    act->setVisible(Visible);
    act->setEnabled(Enabled);
}
