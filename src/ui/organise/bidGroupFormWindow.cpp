/*
 * Lays out the bid group form and turns its four time popups into a single number of seconds and
 * back. A derived window passes its title to layoutForm and supplies saveButton_Action, which
 * reads leadTime() and calls redrawBidGroups before closing. Both directions rest on a popup's row
 * index being equal to the number it shows.
 */
#include "bidGroupFormWindow.h"

#include "core/MenuBar1.h"
#include "core/app.h"
#include "core/editFieldClass.h"
#include "core/windowDesign.h"
#include "platform/Numbers.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/Separator.h"
#include "platform/StaticText.h"
#include "platform/bindEvent.h"
#include "ui/main/mainWindow.h"

#include <algorithm>

using namespace windowDesign;

void bidGroupFormWindow::layoutForm(const QString &title)
{
    applySettings(this, title, 435, 290, {.menuBar = true});
}

void bidGroupFormWindow::CreateControls()
{
    _CreateControls0();
}

void bidGroupFormWindow::_CreateControls0()
{
    StaticText4 = label(this, "StaticText4", {20, 14, 100, 20}, "Description:");
    bidText = label(this, "bidText", {20, 46, 100, 20}, "Your Bid:");
    StaticText9 = label(this, "StaticText9", {46, 115, 100, 20}, "Days:");
    StaticText10 = label(this, "StaticText10", {46, 143, 100, 20}, "Hours:");
    StaticText11 = label(this, "StaticText11", {46, 171, 100, 20}, "Minutes:");
    StaticText12 = label(this, "StaticText12", {46, 200, 100, 20}, "Seconds:");
    descriptionField = place<editFieldClass>(this, "descriptionField", {187, 14, 219, 22});
    bidField = place<editFieldClass>(this, "bidField", {187, 45, 147, 22});
    daysMenu = numbers(this, "daysMenu", {163, 115, 147, 20}, 14, 0);
    hoursMenu = numbers(this, "hoursMenu", {163, 143, 147, 20}, 23, 0);
    minutesMenu = numbers(this, "minutesMenu", {163, 170, 147, 20}, 59, 0);
    secondsMenu = numbers(this, "secondsMenu", {163, 201, 147, 20}, 59, 30);
    saveButton = button(this, "saveButton", {296, 246, 100, 30}, "Save");
    // saveButton_Action is pure virtual here, so a click runs the version of the window that was
    // opened, while Close and the menu item behave alike for every form.
    saveButton->onAction = bindEvent(this, &bidGroupFormWindow::saveButton_Action, saveButton);
    Separator1 = place<Separator>(this, "Separator1", {6, 78, 400, 4});
    StaticText17 = place<StaticText>(this, "StaticText17", {97, 87, 246, 20}, 15);
    StaticText17->setBold(true);
    StaticText17->setText(QStringLiteral("Place Bid Before Ending Time"));
    Separator2 = place<Separator>(this, "Separator2", {6, 232, 400, 4});
    closeWindow = button(this, "closeWindow", {179, 246, 100, 30}, "Close");
    closeWindow->onAction = bindEvent(this, &bidGroupFormWindow::closeWindow_Action, closeWindow);
}

void bidGroupFormWindow::AddMenuHandlers()
{
    AddMenuHandler(QStringLiteral("FileClose"), bindEvent(this, &bidGroupFormWindow::_FileClose_Action));
}

void bidGroupFormWindow::Event_EnableMenuItems()
{
    FileClose()->Enabled = true;
    Window::Event_EnableMenuItems();
}

bool bidGroupFormWindow::_FileClose_Action()
{
    Close();
    return false;
}

void bidGroupFormWindow::closeWindow_Action(PushButton *)
{
    Close();
}

// Adds up the texts of the chosen rows, so 1 day, 2 hours, 3 minutes and 30 seconds give 86400 +
// 7200 + 180 + 30 = 93810.
qint64 bidGroupFormWindow::leadTime() const
{
    return ToWhole(Val(secondsMenu->Text()) + Val(minutesMenu->Text()) * 60 + Val(hoursMenu->Text()) * 3600 +
                   Val(daysMenu->Text()) * 86400);
}

void bidGroupFormWindow::showLeadTime(const QString &difference)
{
    // Clamping keeps the day row within 0 to 14: a stored 1296000 (15 days) becomes 1295999 and
    // shows as 14 days, 23:59:59, and a negative value shows as all zeros.
    const qint64 seconds = std::clamp<qint64>(ToWhole(Val(difference)), 0, longestLeadTime);
    // Each remainder drops the larger units before dividing: 93810 gives day 1, then 7410 / 3600 =
    // hour 2, 210 / 60 = minute 3 and second 30, the reverse of leadTime().
    daysMenu->setListIndex(int(seconds / 86400));
    hoursMenu->setListIndex(int(seconds % 86400 / 3600));
    minutesMenu->setListIndex(int(seconds % 3600 / 60));
    secondsMenu->setListIndex(int(seconds % 60));
}

// The form can outlive the main window, so the list is redrawn only when there is one to draw.
void bidGroupFormWindow::redrawBidGroups()
{
    app &a = getApp();
    if (mainWindow *shown = a.mainWindowIfOpen())
        shown->showBidGroups();
}
