#include "ui/watchlist/downloadWatchListItemsWindow.h"
#include "core/app.h"
#include "platform/StaticText.h"

void downloadWatchListItemsWindow::Layout()
{
    setTitle("Download Watchlist");
    setSize(420, 64);
    setFrame(0);
    setResizable(false);
    setCloseButton(true);
    setMinimizeButton(true);
    setMaximizeButton(true);
    // Whoever opens it shows it.
    setVisibleOnCreation(false);
}

void downloadWatchListItemsWindow::CreateControls()
{
    LblStatus = add<StaticText>("LblStatus");
    LblStatus->setBounds(67, 19, 145, 16);
    LblStatus->setText("Not Connected");
    StaticText1 = add<StaticText>("StaticText1");
    StaticText1->setBounds(20, 19, 44, 16);
    StaticText1->setText("Status:");
    StaticText1->setBold(true);
}

void downloadWatchListItemsWindow::Event_Close()
{
    getApp().aliasDownloadWatchListWindow = nullptr;
    Window::Event_Close();
}
