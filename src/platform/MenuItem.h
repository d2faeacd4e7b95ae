#pragma once
// One item of a menu bar: a name by which code finds it and binds its command, a caption ("-"
// makes a separator), a keyboard shortcut written "Cmd+" and a key (the command key of the
// platform: Ctrl here), and the flags AutoEnable, Visible and Enabled. An item with items of its
// own is a menu. All windows show the same action of an item, so its state is one state.
#include <QAction>
#include <QList>
#include <QObject>
#include <QString>

class MenuItem : public QObject
{
    Q_OBJECT
  public:
    explicit MenuItem(const QString &name = QString(), const QString &text = QString(),
                      const QString &keyboardShortcut = QString(), bool autoEnable = false);
    ~MenuItem() override;

    QString Name;
    QString Text;
    QString KeyboardShortcut;
    // When on, the item is enabled without any enabling handler switching it on.
    bool AutoEnable = false;
    bool Visible = true;
    bool Enabled = true;

    // Takes the item over as the last item of this menu.
    void Append(MenuItem *item);
    int Count() const { return items.size(); }
    MenuItem *Item(int index) const { return items.value(index); }
    MenuItem *Child(const QString &name) const;
    // This item or any item below it with that name.
    MenuItem *FindItem(const QString &name);
    MenuItem *parentMenu() const { return parentItem; }
    bool isMenu() const { return !items.isEmpty(); }
    bool isSeparator() const { return Text == QLatin1String("-"); }

    // The one action that every window's menu bar shows for this item.
    QAction *action();
    // Carries the item's properties over to its action.
    void sync();

  protected:
    virtual QAction::MenuRole menuRole() const { return QAction::NoRole; }

  private:
    QList<MenuItem *> items;
    MenuItem *parentItem = nullptr;
    QAction *act = nullptr;
};
