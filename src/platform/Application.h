#pragma once
// The application object: one per run, created after the QApplication and before any window.
// Run() raises Event_Open and then runs the event loop. Quit() ends the run for sure, from
// anywhere (inside Event_Open, a handler, a modal message): it closes every window (their
// Event_Close), raises Event_Close exactly once and stops the event loop; after it no timer,
// socket event, menu command or message runs. With AutoQuit on, closing the last window quits.
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

class MenuBar;

class Application : public QObject
{
    Q_OBJECT
  public:
    Application();
    ~Application() override;

    // The application object of the run, or none.
    static Application *current();

    virtual void Event_Open();
    virtual void Event_Close();
    // Raised whenever the menus are brought up to date, before the front window's.
    virtual void Event_EnableMenuItems();
    std::function<void()> onOpen;
    std::function<void()> onClose;
    std::function<void()> onEnableMenuItems;

    bool AutoQuit = false;

    void setMenuBar(MenuBar *bar);
    MenuBar *menuBar() const { return menus; }
    void AddMenuHandler(const QString &itemName, std::function<bool()> handler);
    bool handleMenuCommand(const QString &itemName);

    // Raises Event_Open, then runs the event loop unless the application already quit.
    int Run();
    void Quit();
    bool Quitting() const { return quitting; }

  protected:
    // Once quitting, drops the events that would run code of the program: timers, queued
    // calls, socket activity and input.
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    friend class Window;
    void lastWindowMayHaveClosed();

    MenuBar *menus = nullptr;
    QHash<QString, std::function<bool()>> menuHandlers;
    bool quitting = false;
};
