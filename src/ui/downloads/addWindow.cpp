#include "addWindow.h"

#include "core/MenuBar1.h"
#include "core/app.h"

void addWindow::Layout()
{
    setTitle(QStringLiteral("Add Auction"));
    setSize(400, 120);
}

void addWindow::Event_Open()
{
    setMenuBar(MenuBar1());
    setMenuBarVisible(true);
    Window::Event_Open();
}

void addWindow::Event_Close()
{
    getApp().newWindowOpen = QStringLiteral("F");
    Window::Event_Close();
}
