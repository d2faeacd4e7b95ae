/*
 * Builds the progress window of a search run and takes the run down again. Cancel and the end of a
 * run do not close the window directly but arm finishTimer, which leaves the last status readable
 * for a second. Event_Close flushes the database, closes the sockets and clears the open flag,
 * whichever way the window was closed.
 */
#include "ui/searches/performSearchWindow.h"
#include "core/MenuBar1.h"
#include "core/app.h"
#include "core/windowDesign.h"
#include "platform/ListBox.h"
#include "platform/ProgressBar.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/Timer.h"
#include "platform/bindEvent.h"
#include "ui/searches/searchSocket.h"

// Defined here, where searchSocket is a complete type: the header only forward-declares it but
// holds Ref members to it.
performSearchWindow::performSearchWindow() = default;
performSearchWindow::~performSearchWindow() = default;

void performSearchWindow::Layout()
{
    windowDesign::applySettings(
        this, "Performing Searches", 594, 64,
        {.minimizeButton = false, .maximizeButton = false, .visibleOnCreation = false});
}

void performSearchWindow::CreateControls()
{
    using namespace windowDesign;
    // Its text size comes after its columns: set before them, it would leave the hidden list
    // other column widths.
    searchBox = list(this, "searchBox", {131, 166, 496, 100}, 3, "20%, 70%, 10%", true, false, 0);
    searchBox->setTextSize(12);
    searchBox->setVisible(false);

    ProgressBar1 = place<ProgressBar>(this, "ProgressBar1", {305, 23, 103, 12}, 0);
    ProgressBar1->setMaximum(100);
    ProgressBar1->setValue(0);

    LblStatus = label(this, "LblStatus", {67, 19, 219, 16}, "Not Connected", 10);

    StaticText1 = place<StaticText>(this, "StaticText1", {20, 19, 44, 16}, 10);
    StaticText1->setBold(true);
    StaticText1->setText("Status:");

    cancelButton = button(this, "cancelButton", {434, 20, 78, 20}, "Cancel");
    cancelButton->onAction = bindEvent(this, &performSearchWindow::cancelButton_Action);

    finishTimer = new Timer(this);
    // Mode 0 keeps the timer idle; setting mode 1 later starts the one-second wait.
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
    // A maximum of 1 with a value of 1 shows a full bar, however far the run had come.
    ProgressBar1->setMaximum(1);
    ProgressBar1->setValue(1);
    finishTimer->setMode(1);
}

void performSearchWindow::finishTimer_Action()
{
    // Close leads to Event_Close, which closes the sockets once more, so closing them twice has to
    // stay harmless.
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
    // The sockets are null until start() makes them, for instance when the window closes before a
    // run began.
    for (const Ref<searchSocket> &socket : {sock1, sock2, redirectSocket}) {
        if (socket)
            socket->Close();
    }
}

void performSearchWindow::Event_Close()
{
    app &a = getApp();
    a.flushDatabase();
    closeSockets();
    a.performSearchWindowOpen = "F";
    Window::Event_Close();
}
