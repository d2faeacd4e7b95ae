#pragma once
// A top-level window. It is created only through newWindow<T>(), which applies its settings
// (Layout), builds its controls (CreateControls), binds its menu commands (AddMenuHandlers),
// shows it unless it is to stay hidden and then runs Event_Open, all before newWindow returns.
// Every close (close box, a menu command, a timer, the application quitting) runs Event_Close
// exactly once; a close asked for while the window is closing changes nothing. The window
// deletes itself after it has closed: hold it in a QPointer.
//
// Sizes and positions are those of the content area; a menu bar stands above it, outside it.
#include "Control.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <utility>

class MenuBar;
class Picture;
class QButtonGroup;
class QMenuBar;

class Window : public QWidget
{
    Q_OBJECT
  public:
    Window();
    ~Window() override;

    // Building steps, in the order newWindow runs them.
    virtual void Layout() {}
    virtual void CreateControls() {}
    virtual void AddMenuHandlers() {}

    virtual void Event_Open();
    virtual void Event_Close();
    // The content area changed its size (after the window opened); the locks are applied first.
    virtual void Event_Resized();
    // Raised while this window is in front, when the menus are brought up to date.
    virtual void Event_EnableMenuItems();
    std::function<void()> onOpen;
    std::function<void()> onClose;
    std::function<void()> onResized;
    std::function<void()> onEnableMenuItems;

    QString Title() const;
    void setTitle(const QString &title);
    int Width() const;
    int Height() const;
    void setSize(int width, int height);
    void setWidth(int width) { setSize(width, Height()); }
    void setHeight(int height) { setSize(Width(), height); }
    void setMinSize(int width, int height);
    void setMaxSize(int width, int height);
    void setResizable(bool resizable);
    // 0 a document window; 1 and 2 modal dialogs, which block the other windows without
    // blocking the caller; 3 a floating window.
    void setFrame(int frame);
    void setCloseButton(bool on);
    void setMinimizeButton(bool on);
    void setMaximizeButton(bool on);
    void setBackColor(const QColor &colour);
    void setBackdrop(const Picture &picture);
    // Whether newWindow shows the window (default true).
    void setVisibleOnCreation(bool visible) { showOnCreation = visible; }

    void Show();
    void Close();
    bool Opened() const { return opened; }
    // True from the moment a close starts.
    bool Closed() const { return closing; }

    void setMenuBar(MenuBar *bar);
    MenuBar *menuBar() const { return menus; }
    void setMenuBarVisible(bool visible);
    void AddMenuHandler(const QString &itemName, std::function<bool()> handler);
    bool handleMenuCommand(const QString &itemName);

    // Adds a control under its name (an element of a control array: its Index set first) to
    // the window, a group box or a page (counted from 1) of a tab panel.
    template <class T>
    T *add(T *control, const QString &name, Control *parent = nullptr, int tabPanelIndex = 0)
    {
        addControl(control, name, parent, tabPanelIndex);
        return control;
    }
    template <class T> T *add(const QString &name, Control *parent = nullptr, int tabPanelIndex = 0)
    {
        return add(new T(), name, parent, tabPanelIndex);
    }
    Control *control(const QString &name, int index = -1) const;
    template <class T> T *find(const QString &name, int index = -1) const
    {
        return dynamic_cast<T *>(control(name, index));
    }
    const QList<Control *> &controls() const { return children; }
    Control *focusedControl() const;
    QWidget *content() const { return area; }

    // The window in front: the active one, else the one that was active last.
    static Window *frontWindow();
    // Windows created and not yet closed, in order of creation.
    static QList<Window *> openWindows();
    // The main screen's width in pixels; 1024 when there is no screen.
    static int screenWidth();

    template <class T, class... Args> friend QPointer<T> newWindow(Args &&...args);

  protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

  private:
    friend class Control;
    friend class TabPanel;
    friend class RadioButton;
    void open();
    void addControl(Control *control, const QString &name, Control *parent, int tabPanelIndex);
    void layoutContent();
    void applySizeConstraints();
    int menuBarHeight() const;
    void refreshVisibility();
    void applyTabOrder();
    QButtonGroup *radioGroup(Control *container, int tabPanelIndex);

    QWidget *area;
    QMenuBar *bar = nullptr;
    MenuBar *menus = nullptr;
    bool barVisible = true;
    QList<Control *> children;
    QHash<QWidget *, Control *> byWidget;
    QHash<QString, std::function<bool()>> menuHandlers;
    QHash<std::pair<Control *, int>, QButtonGroup *> radioGroups;
    QSize contentSize{300, 200};
    QSize minimumContent{64, 64};
    QSize maximumContent{32000, 32000};
    bool resizable = true;
    bool showOnCreation = true;
    bool opened = false;
    bool closing = false;
    bool registered = true;
};

template <class T, class... Args> QPointer<T> newWindow(Args &&...args)
{
    static_assert(std::is_base_of_v<Window, T>, "newWindow makes windows");
    T *window = new T(std::forward<Args>(args)...);
    QPointer<T> guard(window);
    static_cast<Window *>(window)->open();
    return guard;
}
