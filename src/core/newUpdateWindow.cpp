#include "newUpdateWindow.h"

#include "core/MenuBar1.h"
#include "core/app.h"
#include "core/updateServer.h"
#include "platform/Browser.h"
#include "platform/bindEvent.h"
#include "store/auctionDatabase.h"

void newUpdateWindow::Layout()
{
    setTitle(QStringLiteral("New Update Available"));
    setSize(575, 255);
    setMinSize(64, 64);
    setResizable(true);
    setCloseButton(true);
    setMinimizeButton(true);
    setMaximizeButton(true);
}

void newUpdateWindow::CreateControls()
{
    StaticText1 = add<StaticText>(QStringLiteral("StaticText1"));
    StaticText1->setBounds(20, 14, 555, 20);
    StaticText1->setTextSize(12);
    StaticText1->setText(QStringLiteral("A new update is now available.  Visit ") + updateServer::address() +
                         QStringLiteral(" for more information."));

    descriptionField = add<EditField>(QStringLiteral("descriptionField"));
    descriptionField->setBounds(17, 43, 530, 148);
    descriptionField->setMultiline(true);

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
        spec.button = add<PushButton>(QString::fromLatin1(spec.name));
        spec.button->setBounds(spec.left, 210, 69, 20);
        spec.button->setCaption(QString::fromLatin1(spec.caption));
        spec.button->setTextSize(12);
        spec.button->TabIndex = spec.tabIndex;
        spec.button->onAction = bindEvent(this, spec.handler);
    }
    descriptionField->TabIndex = 3;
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
    if (a.auctionDB) {
        tblPreferences &preferences = *a.auctionDB->mPreferences;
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
