#include "ui/searches/performSearchWindow.h"
#include "core/MenuBar1.h"
#include "core/app.h"
#include "platform/ListBox.h"
#include "platform/ProgressBar.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/Timer.h"
#include "platform/bindEvent.h"
#include "store/auctionDatabase.h"
#include "ui/searches/searchSocket.h"

performSearchWindow::performSearchWindow() = default;
performSearchWindow::~performSearchWindow() = default;

void performSearchWindow::Layout()
{
    setTitle("Performing Searches");
    setSize(594, 64);
    setFrame(0);
    setResizable(false);
    setCloseButton(true);
    setMinimizeButton(false);
    setMaximizeButton(false);
    setVisibleOnCreation(false);
}

void performSearchWindow::CreateControls()
{
    searchBox = add<ListBox>("searchBox");
    searchBox->setBounds(131, 166, 496, 100);
    searchBox->setColumnCount(3);
    searchBox->setColumnWidths("20%, 70%, 10%");
    searchBox->setHasHeading(true);
    searchBox->setTextSize(12);
    searchBox->setVisible(false);

    ProgressBar1 = add<ProgressBar>("ProgressBar1");
    ProgressBar1->setBounds(305, 23, 103, 12);
    ProgressBar1->setMaximum(100);
    ProgressBar1->setValue(0);

    LblStatus = add<StaticText>("LblStatus");
    LblStatus->setBounds(67, 19, 219, 16);
    LblStatus->setTextSize(10);
    LblStatus->setText("Not Connected");

    StaticText1 = add<StaticText>("StaticText1");
    StaticText1->setBounds(20, 19, 44, 16);
    StaticText1->setTextSize(10);
    StaticText1->setBold(true);
    StaticText1->setText("Status:");

    cancelButton = add<PushButton>("cancelButton");
    cancelButton->setBounds(434, 20, 78, 20);
    cancelButton->setTextSize(12);
    cancelButton->setCaption("Cancel");
    cancelButton->onAction = bindEvent(this, &performSearchWindow::cancelButton_Action);

    finishTimer = new Timer(this);
    finishTimer->setMode(0);
    finishTimer->setPeriod(1000);
    finishTimer->onAction = bindEvent(this, &performSearchWindow::finishTimer_Action);
}

void performSearchWindow::AddMenuHandlers()
{
    AddMenuHandler("FileClose", bindEvent(this, &performSearchWindow::_FileClose_Action));
}

void performSearchWindow::Event_EnableMenuItems()
{
    FileClose()->Enabled = true;
    Window::Event_EnableMenuItems();
}

void performSearchWindow::cancelButton_Action()
{
    LblStatus->setText("Cancelled");
    ProgressBar1->setMaximum(1);
    ProgressBar1->setValue(1);
    finishTimer->setMode(1);
}

void performSearchWindow::finishTimer_Action()
{
    closeSockets();
    Close();
}

bool performSearchWindow::_FileClose_Action()
{
    Close();
    return true;
}

void performSearchWindow::closeSockets()
{
    for (const Ref<searchSocket> &socket : {sock1, sock2, redirectSocket}) {
        if (socket)
            socket->Close();
    }
}

void performSearchWindow::Event_Close()
{
    app &a = getApp();
    if (a.auctionDB)
        a.auctionDB->Flush();
    closeSockets();
    a.performSearchWindowOpen = "F";
    Window::Event_Close();
}
