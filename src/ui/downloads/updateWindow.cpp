#include "updateWindow.h"

#include "core/app.h"
#include "store/auctionDatabase.h"

void updateWindow::Layout()
{
    setTitle(QStringLiteral("Update Auctions"));
    setSize(400, 120);
}

void updateWindow::Event_Open()
{
    getApp().updateWindowOpen = QStringLiteral("T");
    Window::Event_Open();
}

void updateWindow::Event_Close()
{
    app &a = getApp();
    if (a.auctionDB) {
        a.auctionDB->Flush();
    }
    a.updateWindowOpen = QStringLiteral("F");
    Window::Event_Close();
}
