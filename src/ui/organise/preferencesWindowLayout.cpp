// The preferences window's controls, in the order of creation (which is the keyboard order).
#include "core/editFieldClass.h"
#include "core/windowDesign.h"
#include "platform/CheckBox.h"
#include "platform/GroupBox.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/TabPanel.h"
#include "platform/bindEvent.h"
#include "preferencesWindow.h"

namespace
{
// Page numbers for controls placed directly on TabPanel1, in the order of its captions. Controls
// inside a group box pass only the box, whose own page number places them.
constexpr int general = 1;
constexpr int display = 2;
} // namespace

using namespace windowDesign;

void preferencesWindow::Layout()
{
    applySettings(this, QStringLiteral("Preferences"), 505, 583, {.menuBar = true});
}

// The order matters: the second part puts controls into TabPanel1 and columnGroupBox, which the
// first part creates.
void preferencesWindow::CreateControls()
{
    _CreateControls0();
    _CreateControls1();
}

// Makes one button of a radio-button array. The buttons of an array share one name and differ by
// index, which has to be given to the constructor, so the object is created here and then added
// and arranged. The caller must store the result under the same index, since reading and saving go
// by array position.
RadioButton *preferencesWindow::addElement(const char *name, int index, GroupBox *container, int top,
                                           int width, const char *caption, int left, int textSize)
{
    RadioButton *element = add(new arrayElement(index), QString::fromLatin1(name), container);
    arrange(element, {left, top, width, 20}, textSize);
    element->setCaption(QString::fromLatin1(caption));
    return element;
}

void preferencesWindow::_CreateControls0()
{
    // Hours and minutes in two digits, the first row chosen.
    const auto twoDigitMenu = [this](const char *name, const design &d, GroupBox *box, int first, int last) {
        // With first 0 the row equals the number shown; with first 1 it is one less, so "05" is
        // row 5 in the hours menu but row 4 in dialUpMinutesField. setFieldData depends on these
        // offsets.
        auto *menu = place<PopupMenu>(this, name, d, 12, box);
        addNumberRows(menu, first, last, QString(), 2);
        // A row is chosen from the start because filling the window may leave a menu untouched,
        // and saving stores the text of the chosen row.
        menu->setListIndex(0);
        return menu;
    };
    TabPanel1 = place<TabPanel>(this, "TabPanel1", {20, 14, 465, 503});
    TabPanel1->setCaptions({QStringLiteral("General"), QStringLiteral("Display")});
    TabPanel1->setValue(0);
    GroupBox1 =
        captioned<GroupBox>(this, "GroupBox1", {46, 72, 399, 125}, "Preferences", 12, TabPanel1, general);
    usernameField = place<editFieldClass>(this, "usernameField", {182, 105, 262, 22}, 12, GroupBox1);
    passwordField = place<editFieldClass>(this, "passwordField", {182, 135, 262, 22}, 12, GroupBox1);
    passwordField->setPassword(true);
    LBLUsername1 = label(this, "LBLUsername1", {60, 105, 100, 20}, "Username:", 12, GroupBox1);
    LBLpassword1 = label(this, "LBLpassword1", {60, 135, 100, 20}, "Password:", 12, GroupBox1);
    LBLemail1 = label(this, "LBLemail1", {60, 165, 100, 20}, "Email:", 12, GroupBox1);
    emailField = place<editFieldClass>(this, "emailField", {182, 165, 262, 22}, 12, GroupBox1);
    emailField->setPassword(true);
    // The colon between the daily hour and minute: the hours menu ends at 191 + 65 = 256 and the
    // minutes menu begins at 281, so 268 falls in the gap. It sits on the tab panel itself, not in
    // updateBox.
    StaticText1 = label(this, "StaticText1", {268, 310, 9, 20}, ":", 12, TabPanel1, general);
    StaticText1->setBold(true);

    updateBox =
        captioned<GroupBox>(this, "updateBox", {46, 242, 399, 158}, "Auto update", 12, TabPanel1, general);
    updateDailyMenuHours = twoDigitMenu("updateDailyMenuHours", {191, 311, 65, 20}, updateBox, 0, 23);
    updateDailyMenuMinutes = twoDigitMenu("updateDailyMenuMinutes", {281, 311, 65, 20}, updateBox, 0, 59);
    // The indexes follow the stored codes, 0 never, 1 daily and 2 every x hours, and not the order
    // of creation or the position on screen. Renumbering them would change the meaning of saved
    // preferences.
    updateButton[1] = addElement("updateButton", 1, updateBox, 311, 100, "Every Day @");
    updateButton[0] = addElement("updateButton", 0, updateBox, 279, 80, "Never");
    updateButton[2] = addElement("updateButton", 2, updateBox, 343, 100, "Every x hours");
    updateButton[0]->setValue(true);
    // Starts at 1 because an interval of 0 hours makes no sense; row 0 is therefore "01" and row
    // 23 is "24".
    updateHourlyMenu = twoDigitMenu("updateHourlyMenu", {191, 342, 65, 20}, updateBox, 1, 24);
    searchesBox = captioned<CheckBox>(this, "searchesBox", {60, 374, 307, 20}, "Perform searches with update",
                                      12, updateBox);

    connectionBox = captioned<GroupBox>(this, "connectionBox", {46, 411, 399, 90}, "Check for connection", 12,
                                        TabPanel1, general);
    dialUpButton[0] = addElement("dialUpButton", 0, connectionBox, 440, 80, "No");
    dialUpButton[1] = addElement("dialUpButton", 1, connectionBox, 470, 80, "Yes");
    // "No" stays on when the stored setting is neither "Y" nor "N", because setFieldData then
    // leaves these buttons alone.
    dialUpButton[0]->setValue(true);
    dialUpMinutesField = twoDigitMenu("dialUpMinutesField", {172, 469, 65, 20}, connectionBox, 1, 15);
    StaticText2 =
        label(this, "StaticText2", {259, 470, 158, 20}, "minutes prior to activity.", 12, connectionBox);

    LBLdateformat = label(this, "LBLdateformat", {49, 71, 111, 20}, "Date format:", 12, TabPanel1, display);
    LBLdateformat->setBold(true);
    // The position of a format is its stored code less one: "DD.MM.YY TIME AM/PM Clock" is row 2
    // and is saved as "3". A new format belongs at the end, and the row count of 9 in setFieldData
    // has to grow with it.
    dateFormatMenu = place<PopupMenu>(this, "dateFormatMenu", {143, 69, 303, 20}, 0, TabPanel1, display);
    for (const char *format :
         {"MM-DD-YY TIME AM/PM Clock", "MM-DD-YY Time 24 hour clock", "DD.MM.YY TIME AM/PM Clock",
          "DD.MM.YY TIME 24 hour clock", "DD/MM/YY TIME AM/PM Clock", "DD/MM/YY TIME 24 Hour Clock",
          "MM.DD.YY Time AM/PM Clock", "MM.DD.YY Time 24 Hour Clock", "eBay Time (Pacific Time)"})
        dateFormatMenu->AddRow(QString::fromLatin1(format));
    dateFormatMenu->setListIndex(0);
    columnGroupBox = captioned<GroupBox>(this, "columnGroupBox", {49, 109, 388, 356}, "Column Format", 0,
                                         TabPanel1, display);
    // Only elements 1 to 5 exist after this loop; the others, element 0 included, are still null
    // until _CreateControls1 has run.
    for (int index = 1; index <= 5; ++index)
        addColumnButton(index);
}

void preferencesWindow::_CreateControls1()
{
    // Element 0 is created last, so it comes last in the keyboard order although it is drawn at
    // the top of the box.
    for (int index : {6, 7, 8, 9, 0})
        addColumnButton(index);
    // Has to follow the loop, which creates this element.
    columnButton[0]->setValue(true);
    siteField = place<PopupMenu>(this, "siteField", {182, 209, 262, 20}, 12, TabPanel1, general);
    // The rows must match siteCodes in preferencesWindow.cpp one for one, as the row number picks
    // the code that is saved.
    for (const char *site : {"United States", "Germany", "United Kingdom"})
        siteField->AddRow(QString::fromLatin1(site));
    siteField->setListIndex(0);
    LBLsite = label(this, "LBLsite", {59, 210, 100, 20}, "Site:", 12, TabPanel1, general);
    // The three buttons have no container and lie below the tab panel, which ends at 14 + 503 =
    // 517, so they belong to the window and serve both tabs.
    resetButton = button(this, "resetButton", {46, 529, 100, 34}, "Reset");
    resetButton->onAction = bindEvent(this, &preferencesWindow::resetButton_Action, resetButton);
    saveButton = button(this, "saveButton", {196, 529, 100, 34}, "Save");
    saveButton->onAction = bindEvent(this, &preferencesWindow::saveButton_Action, saveButton);
    closeWindowButton = button(this, "closeWindowButton", {346, 529, 100, 34}, "Close");
    closeWindowButton->onAction =
        bindEvent(this, &preferencesWindow::closeWindowButton_Action, closeWindowButton);
}

// Element i names the columns of the main list's layout i + 1.
void preferencesWindow::addColumnButton(int index)
{
    // There is one caption for each of the ten elements of columnButton, so index must be 0 to 9.
    // The texts are only shown; what is saved is the index plus one, so reordering them would put
    // wrong descriptions on the stored layouts.
    static const char *const layouts[] = {"ID, Title, Closing time, Price, Highbidder",
                                          "ID, Title, Closing time, Price, Seller",
                                          "Title, Closing time, Price, Highbidder, Seller",
                                          "ID, Title, Closing time, Time remaining, Price",
                                          "ID, Title, Time remaining, Price, Highbidder",
                                          "Title Closing time, Price, Minimum bid, Highbidder",
                                          "Title, Closing time, Price, Snipe bid, Highbidder",
                                          "ID, Title, Closing time, Price, Minimum bid",
                                          "ID, Title, Closing time, Price, Snipe bid",
                                          "Title, Closing time, Price, Minimum bid, Snipe bid"};
    // Buttons are 30 apart by index, whatever the order of creation: element 0 is at 140 and
    // element 9 at 410, ending at 430, inside the box that reaches down to 109 + 356 = 465.
    columnButton[index] = addElement("columnButton", index, columnGroupBox, 140 + 30 * index,
                                     index == 1 ? 366 : 367, layouts[index], 60, 0);
}
