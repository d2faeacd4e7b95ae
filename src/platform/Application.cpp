#include "Application.h"

#include "InterfaceFont.h"
#include "MenuBar.h"
#include "Window.h"

#include <QApplication>
#include <QPointer>

namespace
{
Application *theApplication = nullptr;
}

Application::Application()
{
    theApplication = this;
    // Whether closing a window ends the run is AutoQuit's decision, not Qt's.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // Message boxes and menus in the windows' font too.
    QApplication::setFont(InterfaceFont::font());
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { Quit(); });
}

Application::~Application()
{
    if (theApplication == this)
        theApplication = nullptr;
}

Application *Application::current()
{
    return theApplication;
}

void Application::Event_Open()
{
    if (onOpen)
        onOpen();
}

void Application::Event_Close()
{
    if (onClose)
        onClose();
}

void Application::Event_EnableMenuItems()
{
    if (onEnableMenuItems)
        onEnableMenuItems();
}

void Application::setMenuBar(MenuBar *bar)
{
    menus = bar;
}

void Application::AddMenuHandler(const QString &itemName, std::function<bool()> handler)
{
    menuHandlers.insert(itemName, std::move(handler));
}

bool Application::handleMenuCommand(const QString &itemName)
{
    const auto handler = menuHandlers.value(itemName);
    return handler && !quitting && handler();
}

int Application::Run()
{
    Event_Open();
    // Quitting before the loop runs must not be lost: Qt drops an exit asked for then.
    if (quitting)
        return 0;
    const int code = QApplication::exec();
    Quit();
    return code;
}

void Application::Quit()
{
    if (quitting)
        return;
    quitting = true;
    // A window's close may close or delete another: hold them weakly.
    QList<QPointer<Window>> open;
    for (Window *window : Window::openWindows())
        open.append(window);
    for (qsizetype i = open.size() - 1; i >= 0; --i) {
        if (open[i])
            open[i]->Close();
    }
    Event_Close();
    // Ends every running event loop, nested ones (a modal message) included. Events already
    // due in this turn of the loop would still run: they are dropped from now on.
    qApp->installEventFilter(this);
    QCoreApplication::exit(0);
}

bool Application::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Timer:
    case QEvent::MetaCall:
    case QEvent::SockAct:
    case QEvent::SockClose:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

void Application::lastWindowMayHaveClosed()
{
    if (AutoQuit && !quitting && Window::openWindows().isEmpty())
        Quit();
}
