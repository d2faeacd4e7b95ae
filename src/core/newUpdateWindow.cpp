/*
 * Builds a window with a message, a multiline text field and three buttons, which close it, open
 * the download page or record the announced version as skipped. The window does not fetch anything
 * itself: whoever creates it fills descriptionField and sets newestVersion. The skip handler
 * stores newestVersion as it stands, so it has to be set before the user can press that button.
 */
#include "newUpdateWindow.h"

#include "core/MenuBar1.h"
#include "core/app.h"
#include "core/updateServer.h"
#include "core/windowDesign.h"
#include "platform/Browser.h"
#include "platform/bindEvent.h"
#include "store/auctionDatabase.h"

void newUpdateWindow::Layout()
{
    windowDesign::applySettings(this, QStringLiteral("New Update Available"), 575, 255, {.resizable = true});
}

void newUpdateWindow::CreateControls()
{
    using namespace windowDesign;
    StaticText1 = label(this, "StaticText1", {20, 14, 555, 20},
                        QStringLiteral("A new update is now available.  Visit ") + updateServer::address() +
                            QStringLiteral(" for more information."));

    descriptionField = place<EditField>(this, "descriptionField", {17, 43, 530, 148, 3}, 0);
    descriptionField->setMultiline(true);

    // Each row refers to the member pointer itself, so the loop below can store the new button in
    // it. The tab order is Close, Visit, Skip, which differs from the order on screen.
    const struct {
        PushButton *&button;
        const char *name;
        const char *caption;
        int left;
        int tabIndex;
        void (newUpdateWindow::*handler)();
    } buttons[] = {
        {closeWindowButton, "closeWindowButton", "Close", 325, 0, &newUpdateWindow::closeWindowButton_Action},
        {dismissButton, "dismissButton", "Skip", 400, 2, &newUpdateWindow::dismissButton_Action},
        {PushButton1, "PushButton1", "Visit", 475, 1, &newUpdateWindow::PushButton1_Action},
    };
    for (const auto &spec : buttons) {
        spec.button = button(this, spec.name, {spec.left, 210, 69, 20, spec.tabIndex}, spec.caption);
        spec.button->onAction = bindEvent(this, spec.handler);
    }
}

void newUpdateWindow::AddMenuHandlers()
{
    AddMenuHandler(QStringLiteral("FileClose"), bindEvent(this, &newUpdateWindow::_FileClose_Action));
}

void newUpdateWindow::Event_EnableMenuItems()
{
    FileClose()->Enabled = true;
    Window::Event_EnableMenuItems();
}

void newUpdateWindow::closeWindowButton_Action()
{
    Close();
}

void newUpdateWindow::PushButton1_Action()
{
    ShowURL(updateServer::downloadPageUrl());
}

void newUpdateWindow::dismissButton_Action()
{
    app &a = getApp();
    // Without an open database the skip is kept in memory only and ends with the run.
    if (a.auctionDB) {
        tblPreferences &preferences = *a.auctionDB->mPreferences;
        // The value goes into the current record, so the first one is selected before the field is
        // set, and UpdateRecord comes last.
        preferences.FirstRecord();
        preferences.lastSkippedVersion->SetString(newestVersion);
        preferences.UpdateRecord();
    }
    // The skip holds from now on, not only after the next start.
    a.lastSkippedVersion = newestVersion;
    Close();
}

bool newUpdateWindow::_FileClose_Action()
{
    Close();
    return true;
}
