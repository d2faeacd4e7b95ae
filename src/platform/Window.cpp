/*
 * A top-level window made of an optional menu bar and a content area below it, with sizes given
 * for the content alone. open() builds the controls, shows the window and then raises Event_Open;
 * addControl() records each control in creation order, which layout and destruction rely on. Size
 * changes meet in layoutContent(), page and visibility changes in refreshVisibility(). Closing
 * sets a flag that stops further events and commands, and a list of existing windows serves the
 * search for the front one.
 */
#include "Window.h"

#include "Application.h"
#include "MenuBar.h"
#include "Picture.h"
#include "TabPanel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>
#include <climits>

namespace
{
// Windows that exist, in order of creation; a window leaves it as its destruction begins.
QList<Window *> &registry()
{
    static QList<Window *> windows;
    return windows;
}
// Becomes null by itself when the window is destroyed.
QPointer<Window> lastActive;

bool current(Window *window)
{
    // The list is asked before Closed() is called: a window being destroyed has already left it,
    // though pointers to it may still be set.
    return window && registry().contains(window) && !window->Closed();
}
} // namespace

Window::Window() : area(new QWidget(this))
{
    // Qt deletes the window after an accepted close, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    registry().append(this);
    setSize(contentSize.width(), contentSize.height());
}

Window::~Window()
{
    registry().removeAll(this);
    // Contained controls go before their containers, while the window is still whole.
    for (qsizetype i = children.size() - 1; i >= 0; --i)
        delete children[i];
    children.clear();
    byWidget.clear();
}

void Window::open()
{
    Layout();
    CreateControls();
    // Needs the controls that CreateControls() has just added.
    applyTabOrder();
    AddMenuHandlers();
    // The shortcuts of the application's menus reach every window, menu bar or not.
    if (Application *app = Application::current(); app && app->menuBar()) {
        for (MenuItem *item : app->menuBar()->commands())
            addAction(item->action());
    }
    if (showOnCreation)
        Show();
    // Set after Show(), so that the sizing done while the window is built and shown raises no
    // Event_Resized.
    opened = true;
    Event_Open();
}

void Window::Event_Open()
{
    if (onOpen)
        onOpen();
}

void Window::Event_Close()
{
    if (onClose)
        onClose();
}

void Window::Event_Resized()
{
    if (onResized)
        onResized();
}

void Window::Event_EnableMenuItems()
{
    if (onEnableMenuItems)
        onEnableMenuItems();
}

QString Window::Title() const
{
    return windowTitle();
}

void Window::setTitle(const QString &title)
{
    setWindowTitle(title);
}

int Window::Width() const
{
    return contentSize.width();
}

int Window::Height() const
{
    return contentSize.height();
}

void Window::setSize(int width, int height)
{
    contentSize = QSize(std::max(0, width), std::max(0, height));
    // The limits come first: a fixed size left from before would hold resize() to the old size.
    applySizeConstraints();
    // Content of 400 by 300 under a bar 22 high makes a window of 400 by 322.
    resize(contentSize + QSize(0, menuBarHeight()));
    // A hidden window gets its resize event only when shown, so the layout is done here as well.
    // If the event has already done it, the area is unchanged and this call ends early.
    layoutContent();
}

void Window::setMinSize(int width, int height)
{
    minimumContent = QSize(width, height);
    applySizeConstraints();
}

void Window::setMaxSize(int width, int height)
{
    maximumContent = QSize(width, height);
    applySizeConstraints();
}

void Window::setResizable(bool on)
{
    resizable = on;
    applySizeConstraints();
}

void Window::applySizeConstraints()
{
    // The limits are stored for the content and the bar is added here, so they must be applied
    // again whenever the bar's height changes.
    const QSize bar(0, menuBarHeight());
    if (!resizable) {
        setFixedSize(contentSize + bar);
        return;
    }
    QWidget::setMinimumSize(minimumContent + bar);
    // Cut before the bar is added, so that the sum stays within the largest size Qt accepts.
    QWidget::setMaximumSize(maximumContent.boundedTo(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX - bar.height())) +
                            bar);
}

void Window::setFrame(int frame)
{
    Qt::WindowFlags type = Qt::Window;
    if (frame == 1 || frame == 2)
        type = Qt::Dialog;
    else if (frame == 3)
        type = Qt::Tool;
    // Replaces only the type bits and keeps the button hints. Qt hides a visible window when its
    // flags change, so it has to be shown again afterwards.
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | type);
    // Frames 1 and 2 block the application's other windows; the tool window of frame 3 does not.
    setWindowModality(type == Qt::Dialog ? Qt::ApplicationModal : Qt::NonModal);
}

static void setHint(QWidget *widget, Qt::WindowType hint, bool on)
{
    // With CustomizeWindowHint Qt takes the hints as they stand instead of adding its default set.
    // The title hint then has to be asked for, or the title bar could go.
    widget->setWindowFlags(widget->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    widget->setWindowFlag(hint, on);
}

void Window::setCloseButton(bool on)
{
    setHint(this, Qt::WindowCloseButtonHint, on);
}

void Window::setMinimizeButton(bool on)
{
    setHint(this, Qt::WindowMinimizeButtonHint, on);
}

void Window::setMaximizeButton(bool on)
{
    setHint(this, Qt::WindowMaximizeButtonHint, on);
}

void Window::setBackColor(const QColor &colour)
{
    QPalette palette = area->palette();
    palette.setColor(QPalette::Window, colour);
    area->setPalette(palette);
    // A child widget does not paint its own palette background unless told to.
    area->setAutoFillBackground(true);
}

void Window::setBackdrop(const Picture &picture)
{
    if (picture.isNull())
        return;
    QPalette palette = area->palette();
    // A pixmap brush tiles when the area is larger than the picture. It takes the same palette
    // role as the back colour, so the later of the two calls wins.
    palette.setBrush(QPalette::Window, QBrush(picture.pixmap()));
    area->setPalette(palette);
    area->setAutoFillBackground(true);
}

void Window::Show()
{
    // A closing window is about to be deleted and must not come back.
    if (closing)
        return;
    show();
    raise();
    activateWindow();
}

void Window::Close()
{
    if (closing)
        return;
    close();
}

void Window::closeEvent(QCloseEvent *event)
{
    // Accepted before the handler runs, so Event_Close cannot refuse the close.
    event->accept();
    if (closing)
        return;
    // Set before the event: a handler that calls Close() returns at once, and openWindows() no
    // longer lists this window when the application is told below.
    closing = true;
    Event_Close();
    if (Application *app = Application::current())
        app->lastWindowMayHaveClosed();
}

void Window::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

bool Window::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && !closing)
        lastActive = this;
    return QWidget::event(event);
}

int Window::menuBarHeight() const
{
    // The size hint is used because the bar may not have been given its geometry yet.
    return bar && barVisible ? bar->sizeHint().height() : 0;
}

void Window::layoutContent()
{
    const int barHeight = menuBarHeight();
    if (bar) {
        bar->setGeometry(0, 0, width(), barHeight);
        bar->setVisible(barVisible);
    }
    const QSize before = area->size();
    area->setGeometry(0, barHeight, width(), std::max(0, height() - barHeight));
    // Only a new area size counts. Showing or hiding the bar through setSize() normally just moves
    // the area, so no locks are applied and no event is raised.
    if (area->size() == before)
        return;
    // Takes over sizes that came from the user or were held by the limits.
    contentSize = area->size();
    // Creation order puts every container before what it contains.
    for (Control *control : std::as_const(children))
        control->applyLocks();
    if (opened && !closing)
        Event_Resized();
}

void Window::setMenuBar(MenuBar *menuBar)
{
    menus = menuBar;
    if (!bar)
        bar = new QMenuBar(this);
    bar->clear();
    if (menuBar) {
        menuBar->fill(bar);
        // The window owns the shortcuts too, so they work while the bar is hidden.
        for (MenuItem *item : menuBar->commands())
            addAction(item->action());
    }
    // Keeps the content size and lets the window grow or shrink by the bar.
    setSize(contentSize.width(), contentSize.height());
}

void Window::setMenuBarVisible(bool visible)
{
    barVisible = visible;
    setSize(contentSize.width(), contentSize.height());
}

void Window::AddMenuHandler(const QString &itemName, std::function<bool()> handler)
{
    menuHandlers.insert(itemName, std::move(handler));
}

bool Window::handleMenuCommand(const QString &itemName)
{
    // An unknown name gives an empty function and so false, meaning not handled. The handler is a
    // copy, so it may replace its own entry while it runs.
    const auto handler = menuHandlers.value(itemName);
    return handler && !closing && handler();
}

void Window::addControl(Control *control, const QString &name, Control *parent, int tabPanelIndex)
{
    control->Name = name;
    // A container must be added before its contents: layout runs forward through this list and
    // destruction backward.
    children.append(control);
    byWidget.insert(control->widget(), control);
    control->attach(this, parent, tabPanelIndex);
    // Comes after attach() because overrides use the window, container and page; a radio button
    // looks up its group with them.
    control->attached();
    refreshVisibility();
}

Control *Window::control(const QString &name, int index) const
{
    for (Control *control : children) {
        if (control->Name == name && control->Index == index)
            return control;
    }
    return nullptr;
}

Control *Window::focusedControl() const
{
    // The focus may lie in an inner widget of a control, so the search climbs the parents until
    // one is registered or the window is reached.
    for (QWidget *widget = focusWidget(); widget && widget != this; widget = widget->parentWidget()) {
        if (Control *control = byWidget.value(widget))
            return control;
    }
    return nullptr;
}

static bool shownOnPage(const Control *control)
{
    if (!control->Visible())
        return false;
    const auto *panel = dynamic_cast<const TabPanel *>(control->container());
    if (!panel)
        return true;
    // Pages are numbered from 1 but Value() from 0: Value() 0 shows the controls of page 1. Index
    // 0 belongs to every page.
    const bool onFront = control->tabPanelIndex() == 0 || control->tabPanelIndex() == panel->Value() + 1;
    // A panel may itself lie on a page of another panel, so it must be shown too.
    return onFront && shownOnPage(panel);
}

void Window::refreshVisibility()
{
    for (Control *control : std::as_const(children))
        control->widget()->setVisible(shownOnPage(control));
}

void Window::applyTabOrder()
{
    const bool ordered =
        std::any_of(children.begin(), children.end(), [](const Control *c) { return c->TabIndex >= 0; });
    // Without any TabIndex the order Qt already has is left alone.
    if (!ordered)
        return;
    QList<QWidget *> chain;
    const std::function<void(Control *)> visit = [&](Control *container) {
        QList<Control *> inside;
        for (Control *control : std::as_const(children)) {
            if (control->container() == container)
                inside.append(control);
        }
        const auto key = [](const Control *c) {
            // Sorts by page, then TabIndex, with negative ones last: 2, -1, 0 becomes 0, 2, -1.
            // The stable sort keeps creation order among equals.
            return std::pair(c->tabPanelIndex(), c->TabIndex < 0 ? INT_MAX : c->TabIndex);
        };
        std::stable_sort(inside.begin(), inside.end(),
                         [&](const Control *a, const Control *b) { return key(a) < key(b); });
        for (Control *control : std::as_const(inside)) {
            // The widget that really takes the focus: chaining a proxy's owner would leave the
            // proxy where it was.
            QWidget *widget =
                control->widget()->focusProxy() ? control->widget()->focusProxy() : control->widget();
            if (widget->focusPolicy() != Qt::NoFocus)
                chain.append(widget);
            // Puts a container's contents right behind it, before its next sibling.
            visit(control);
        }
    };
    visit(nullptr);
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

QButtonGroup *Window::radioGroup(Control *container, int tabPanelIndex)
{
    // A reference into the map, so the group made below is stored there. Each pair of container
    // and page has its own group; a null container stands for the window itself.
    QButtonGroup *&group = radioGroups[std::pair(container, tabPanelIndex)];
    if (!group)
        group = new QButtonGroup(this);
    return group;
}

Window *Window::frontWindow()
{
    auto *active = qobject_cast<Window *>(QApplication::activeWindow());
    if (current(active))
        return active;
    // No window of this class may be active, as when another program is in front; the last one
    // activated then serves, if it is still open.
    return current(lastActive) ? lastActive.data() : nullptr;
}

QList<Window *> Window::openWindows()
{
    // A separate list, so a caller may close windows while going through it.
    QList<Window *> open;
    for (Window *window : std::as_const(registry())) {
        if (!window->closing)
            open.append(window);
    }
    return open;
}

int Window::screenWidth()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen a width of 1024 is assumed.
    return screen ? screen->geometry().width() : 1024;
}
