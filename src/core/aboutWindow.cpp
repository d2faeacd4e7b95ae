#include "aboutWindow.h"

#include "core/MenuBar1.h"
#include "core/app.h"
#include "core/resourcePictures.h"
#include "platform/bindEvent.h"

namespace
{

StaticText *boldCentred(aboutWindow &window, const QString &name, int top, int height, int tabIndex)
{
    auto *text = window.add<StaticText>(name);
    text->setBounds(90, top, 223, height);
    text->setTextAlign(2);
    text->setBold(true);
    text->setTextSize(12);
    text->setTextColor(Qt::black);
    text->setMultiline(true);
    text->TabIndex = tabIndex;
    return text;
}

} // namespace

void aboutWindow::Layout()
{
    setTitle(QStringLiteral("About Corvane"));
    setSize(391, 212);
    setMinSize(64, 64);
    setMaxSize(32000, 32000);
    setFrame(0);
    setCloseButton(true);
    setMinimizeButton(false);
    setMaximizeButton(false);
    setResizable(false);
    setBackColor(Qt::white);
    setBackdrop(corvanelogo1());
}

void aboutWindow::CreateControls()
{
    StaticText1 = boldCentred(*this, QStringLiteral("StaticText1"), 67, 125, 0);
    StaticText1->setText(QStringLiteral("Corvane\nsnipes your eBay auctions\nin their last seconds.\n\n"
                                        "Made by the Corvane developers."));
    versionfield = boldCentred(*this, QStringLiteral("versionfield"), 170, 29, 1);
    versionfield->setText(QStringLiteral("\n"));
}

void aboutWindow::AddMenuHandlers()
{
    AddMenuHandler(QStringLiteral("FileClose"), bindEvent(this, &aboutWindow::_FileClose_Action));
}

void aboutWindow::Event_EnableMenuItems()
{
    FileClose()->Enabled = true;
    Window::Event_EnableMenuItems();
}

void aboutWindow::Event_Open()
{
    versionfield->setText(QStringLiteral("Version ") + getApp().corvaneVersion);
    Window::Event_Open();
}

void aboutWindow::Event_Close()
{
    getApp().aboutWindowOpen = QStringLiteral("F");
    Window::Event_Close();
}

bool aboutWindow::_FileClose_Action()
{
    Close();
    return true;
}
