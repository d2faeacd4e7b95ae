/*
 * Carries the preferences between the first row of the preferences table and the window's
 * controls. setFieldData fills the controls, and saveButton_Action writes them back, then has the
 * application reload its preferences and redraw what depends on them. Popups and radio buttons are
 * stored as codes derived from their position, so the order of rows and elements made in the
 * layout code is part of the stored format. Both directions must be changed together.
 */
#include "preferencesWindow.h"

#include "core/MenuBar1.h"
#include "core/app.h"
#include "core/editFieldClass.h"
#include "core/siteIDs.h"
#include "core/windowDesign.h"
#include "platform/CheckBox.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/PopupMenu.h"
#include "platform/backgroundTaskHook.h"
#include "platform/bindEvent.h"
#include "store/auctionDatabase.h"
#include "ui/main/mainWindow.h"

using windowDesign::selectRowIfPresent;

namespace
{
// Site codes by the site menu's rows.
const QStringList siteCodes = {siteIDs::us, siteIDs::germany, siteIDs::uk};

// The row a stored code "1" to "<rows>" names, or -1 for any other text ("01" included).
int codeRow(const QString &code, int rows)
{
    // The text must match exactly: with 9 rows, "3" gives row 2, while "0", "10" and an empty text
    // give -1, which the callers turn into row 0.
    for (int row = 0; row < rows; ++row) {
        if (code == QString::number(row + 1))
            return row;
    }
    return -1;
}

qint64 number(const QString &text)
{
    return ToWhole(Val(text));
}
} // namespace

void preferencesWindow::AddMenuHandlers()
{
    AddMenuHandler(QStringLiteral("FileClose"), bindEvent(this, &preferencesWindow::_FileClose_Action));
}

void preferencesWindow::Event_EnableMenuItems()
{
    FileClose()->Enabled = true;
    Window::Event_EnableMenuItems();
}

bool preferencesWindow::_FileClose_Action()
{
    Close();
    return false;
}

void preferencesWindow::closeWindowButton_Action(PushButton *)
{
    Close();
}

void preferencesWindow::resetButton_Action(PushButton *)
{
    setFieldData();
}

void preferencesWindow::Event_Open()
{
    setFieldData();
    Window::Event_Open();
}

// Closing by button, by menu or after a save ends here, so the flag is cleared in one place; left
// at "T", it would still mark the window as open.
void preferencesWindow::Event_Close()
{
    getApp().preferencesWindowOpen = QStringLiteral("F");
    Window::Event_Close();
}

// Takes the first element that is on. Nothing in this class switches the other buttons off, so it
// relies on the radio buttons of one box excluding each other.
template <std::size_t N> int preferencesWindow::chosen(const std::array<RadioButton *, N> &elements)
{
    for (std::size_t index = 0; index < N; ++index) {
        if (elements[index]->Value())
            return int(index);
    }
    return 0;
}

void preferencesWindow::setFieldData()
{
    app &a = getApp();
    if (!a.auctionDB) {
        MsgBox(QStringLiteral("(109) Error: Unable to open database."));
        a.Quit();
        return;
    }
    tblPreferences &row = *a.auctionDB->mPreferences;
    if (row.FirstRecord()) {
        usernameField->setText(row.username->GetString());
        const QString stored = row.password->GetString();
        // One stored under a key that is gone would show (and be saved again) as garbage.
        if (!stored.isEmpty() && a.storedPasswordReadable(row))
            passwordField->setText(app::decipher(stored));
        emailField->setText(row.email->GetString());
        backgroundTaskHook();
    }

    // An unknown site code gives indexOf -1, which becomes row 0, the United States. siteCodes and
    // the rows of siteField must stay in the same order.
    siteField->setListIndex(std::max(0, int(siteCodes.indexOf(row.siteID->GetString()))));

    const QString update = row.autoUpdate->GetString();
    // The code decides what updateHour means: with "1" it is an hour of the day, with "2" an
    // interval in hours. Any other code selects "Never".
    if (update == QLatin1String("1")) {
        updateButton[1]->setValue(true);
        // These menus start at 00, so the number is the row: "07" selects row 7. A number without
        // a row leaves the present choice alone.
        selectRowIfPresent(updateDailyMenuHours, number(row.updateHour->GetString()));
        selectRowIfPresent(updateDailyMenuMinutes, number(row.updateMinute->GetString()));
    } else if (update == QLatin1String("2")) {
        updateButton[2]->setValue(true);
        const qint64 hours = number(row.updateHour->GetString());
        // The interval menu starts at 01, so 6 hours is row 5. Anything outside 1 to 24 falls back
        // to row 23, which is 24 hours.
        updateHourlyMenu->setListIndex(hours >= 1 && hours <= 24 ? int(hours - 1) : 23);
    } else {
        updateButton[0]->setValue(true);
    }

    searchesBox->setValue(row.performSearch->GetString() == QLatin1String("Y"));

    const QString dialUp = row.needCheckDialUp->GetString();
    // Any other text leaves both the buttons and the minutes as they are.
    if (dialUp == QLatin1String("Y") || dialUp == QLatin1String("N")) {
        dialUpButton[dialUp == QLatin1String("Y") ? 1 : 0]->setValue(true);
        // The minutes start at 01, hence the 1 taken off: "5" selects row 4, and "0" becomes -1
        // and is ignored.
        selectRowIfPresent(dialUpMinutesField, number(row.dialUpTimeCheck->GetString()) - 1);
    }

    columnButton[std::max(0, codeRow(row.displayColumn->GetString(), 10))]->setValue(true);
    dateFormatMenu->setListIndex(std::max(0, codeRow(row.dateFormat->GetString(), 9)));
}

void preferencesWindow::saveButton_Action(PushButton *)
{
    app &a = getApp();
    if (!a.auctionDB)
        return;
    tblPreferences &row = *a.auctionDB->mPreferences;
    // The settings are never lost for want of a row to hold them.
    const bool stored = row.FirstRecord();
    if (!stored)
        row.SetBlank();
    row.username->SetString(usernameField->Text());
    app::storePassword(row, passwordField->Text());
    row.email->SetString(emailField->Text());
    // The index of the chosen button is also the code stored in autoUpdate, which setFieldData
    // compares as text.
    switch (chosen(updateButton)) {
    case 1:
        row.autoUpdate->SetString(QStringLiteral("1"));
        row.updateHour->SetString(updateDailyMenuHours->Text());
        row.updateMinute->SetString(updateDailyMenuMinutes->Text());
        break;
    case 2:
        row.autoUpdate->SetString(QStringLiteral("2"));
        row.updateHour->SetString(updateHourlyMenu->Text());
        // An interval has no minute, so a fixed "0" replaces whatever the daily setting had
        // stored.
        row.updateMinute->SetString(QStringLiteral("0"));
        break;
    default:
        row.autoUpdate->SetString(QStringLiteral("0"));
        row.updateHour->SetString(QStringLiteral("0"));
        row.updateMinute->SetString(QStringLiteral("0"));
    }
    row.siteID->SetString(siteCodes.value(siteField->ListIndex(), siteCodes[0]));
    row.performSearch->SetString(searchesBox->Value() ? QStringLiteral("Y") : QStringLiteral("N"));
    if (dialUpButton[0]->Value()) {
        row.needCheckDialUp->SetString(QStringLiteral("N"));
        // The minutes picked are not kept with "No": "1" is stored, which selects the first row
        // the next time the window is filled.
        row.dialUpTimeCheck->SetString(QStringLiteral("1"));
    } else {
        row.needCheckDialUp->SetString(QStringLiteral("Y"));
        row.dialUpTimeCheck->SetString(dialUpMinutesField->Text());
    }
    // Rows count from 0 and codes from 1, so row 2 is stored as "3", which codeRow turns back into
    // row 2.
    row.dateFormat->SetString(QString::number(dateFormatMenu->ListIndex() + 1));
    row.displayColumn->SetString(QString::number(chosen(columnButton) + 1));
    // Settings that were not stored are never taken as saved: said, and the window keeps them.
    if (stored ? !row.UpdateRecord() : row.AddRecord() == 0) {
        MsgBox(QStringLiteral("(109) Error: Unable to open database."));
        return;
    }

    // The application reloads the stored row first, so the dates and the table below are redone
    // after the new settings are in. The application may be quitting after this call, and then
    // nothing further is touched.
    a.getPreferences();
    if (a.Quitting())
        return;
    a.changeDIsplayDates();
    a.flushDatabase();
    if (mainWindow *shown = a.mainWindowIfOpen())
        shown->showTable();
    Close();
}
