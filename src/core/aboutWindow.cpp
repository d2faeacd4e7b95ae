/*
 * Builds the about box, a window with a product text and a version line over a logo backdrop. The
 * controls must exist before the open event, which replaces the placeholder in versionfield with
 * the version held by the application object. Closing resets the application's flag for this
 * window, which the About command reads when it decides between showing the present window and
 * making a new one.
 */
#include "aboutWindow.h"

#include "core/MenuBar1.h"
#include "core/app.h"
#include "core/resourcePictures.h"
#include "core/windowDesign.h"
#include "platform/bindEvent.h"

namespace
{

// Both texts share the left edge 90 and the width 223, so they centre on the same axis.
StaticText *boldCentred(aboutWindow &window, const char *name, int top, int height, int tabIndex)
{
    auto *text = windowDesign::place<StaticText>(&window, name, {90, top, 223, height, tabIndex});
    text->setTextAlign(2);
    text->setBold(true);
    text->setTextColor(Qt::black);
    text->setMultiline(true);
    return text;
}

} // namespace

void aboutWindow::Layout()
{
    windowDesign::applySettings(this, QStringLiteral("About Corvane"), 391, 212,
                                {.minimizeButton = false, .maximizeButton = false});
    setBackColor(Qt::white);
    setBackdrop(corvanelogo1());
}

void aboutWindow::CreateControls()
{
    StaticText1 = boldCentred(*this, "StaticText1", 67, 125, 0);
    StaticText1->setText(QStringLiteral("Corvane\nsnipes your eBay auctions\nin their last seconds.\n\n"
                                        "Made by the Corvane developers."));
    versionfield = boldCentred(*this, "versionfield", 170, 29, 1);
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
    // openOnce takes any value but "F" as open while the window object still exists, so without
    // this reset the command could show the closed window again.
    getApp().aboutWindowOpen = QStringLiteral("F");
    Window::Event_Close();
}

bool aboutWindow::_FileClose_Action()
{
    Close();
    return true;
}
