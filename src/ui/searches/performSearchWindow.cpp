#include "performSearchWindow.h"

#include "core/app.h"
#include "store/auctionDatabase.h"

void performSearchWindow::Layout()
{
    setTitle(QStringLiteral("Perform Searches"));
    setSize(400, 120);
    setVisibleOnCreation(false);
}

void performSearchWindow::Event_Close()
{
    app &a = getApp();
    if (a.auctionDB) {
        a.auctionDB->Flush();
    }
    a.performSearchWindowOpen = QStringLiteral("F");
    Window::Event_Close();
}

void performSearchWindow::startAllSearches()
{
    getApp().performSearchWindowOpen = QStringLiteral("T");
}

void performSearchWindow::startSingleSearch()
{
    getApp().performSearchWindowOpen = QStringLiteral("T");
}
