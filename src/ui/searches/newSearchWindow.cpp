#include "newSearchWindow.h"

#include "core/MenuBar1.h"
#include "core/app.h"
#include "platform/bindEvent.h"

void newSearchWindow::Layout()
{
    setTitle(QStringLiteral("New Search Results"));
    setSize(600, 400);
}

void newSearchWindow::AddMenuHandlers()
{
    AddMenuHandler(QStringLiteral("FileClose"), bindEvent(this, &newSearchWindow::_FileClose_Action));
}

void newSearchWindow::Event_Open()
{
    showTable();
    Window::Event_Open();
}

void newSearchWindow::Event_Close()
{
    getApp().newSearchWindowOpen = QStringLiteral("F");
    Window::Event_Close();
}

void newSearchWindow::Event_EnableMenuItems()
{
    FileClose()->Enabled = true;
    ManageDeleteAll()->Enabled = true;
    Window::Event_EnableMenuItems();
}

void newSearchWindow::showTable() {}

bool newSearchWindow::_FileClose_Action()
{
    Close();
    return true;
}
