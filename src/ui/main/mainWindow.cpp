#include "mainWindow.h"

#include "core/MenuBar1.h"
#include "core/app.h"
#include "platform/bindEvent.h"
#include "store/auctionDatabase.h"

void mainWindow::Layout()
{
    setTitle(QStringLiteral("Corvane"));
    setSize(800, 500);
}

void mainWindow::AddMenuHandlers()
{
    AddMenuHandler(QStringLiteral("FileClose"), bindEvent(this, &mainWindow::_FileClose_Action));
}

void mainWindow::Event_Open()
{
    app &a = getApp();
    a.mainWindowOpen = QStringLiteral("T");
    setMenuBar(MenuBar1());
    a.AutoQuit = true;
    Window::Event_Open();
}

void mainWindow::Event_Close()
{
    app &a = getApp();
    if (a.auctionDB) {
        a.auctionDB->Flush();
    }
    a.mainWindowOpen = QStringLiteral("F");
    Window::Event_Close();
}

void mainWindow::Event_EnableMenuItems()
{
    for (MenuItem *item :
         {ManageBid(), ManageOpenItem(), ManageDeleteItem(), ManageDeleteAll(), FileClose()}) {
        item->Enabled = true;
    }
    Window::Event_EnableMenuItems();
}

bool mainWindow::_FileClose_Action()
{
    getApp().mainWindowOpen = QStringLiteral("F");
    Close();
    return true;
}
