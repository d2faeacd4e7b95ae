// The preferences window's controls, in the order of creation (which is the keyboard order).
#include "controlPlace.h"
#include "core/editFieldClass.h"
#include "platform/CheckBox.h"
#include "platform/GroupBox.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/TabPanel.h"
#include "platform/bindEvent.h"
#include "preferencesWindow.h"

namespace
{
constexpr int general = 1;
constexpr int display = 2;

StaticText *label(Window *window, const char *name, const controlPlace &at, const char *text,
                  Control *container, int page = 0)
{
    auto *control = placeControl<StaticText>(window, name, at, 12, container, page);
    control->setText(QString::fromLatin1(text));
    return control;
}

GroupBox *box(Window *window, const char *name, const controlPlace &at, const char *caption, TabPanel *tabs,
              int page, int textSize = 12)
{
    auto *control = placeControl<GroupBox>(window, name, at, textSize, tabs, page);
    control->setCaption(QString::fromLatin1(caption));
    return control;
}

editFieldClass *entry(Window *window, const char *name, const controlPlace &at, GroupBox *container,
                      bool masked)
{
    auto *control = placeControl<editFieldClass>(window, name, at, 12, container);
    control->setPassword(masked);
    return control;
}

PopupMenu *menu(Window *window, const char *name, const controlPlace &at, Control *container, int page = 0,
                int textSize = 12)
{
    return placeControl<PopupMenu>(window, name, at, textSize, container, page);
}

PushButton *button(Window *window, const char *name, const controlPlace &at, const char *caption)
{
    auto *control = placeControl<PushButton>(window, name, at);
    control->setCaption(QString::fromLatin1(caption));
    return control;
}
} // namespace

void preferencesWindow::Layout()
{
    fixedDocumentWindow(this, QStringLiteral("Preferences"), 505, 583);
}

void preferencesWindow::CreateControls()
{
    _CreateControls0();
    _CreateControls1();
}

RadioButton *preferencesWindow::addElement(const char *name, int index, GroupBox *container, int top,
                                           int width, const char *caption, int left, int textSize)
{
    RadioButton *element = add(new arrayElement(index), QString::fromLatin1(name), container);
    element->setTextSize(textSize);
    element->setTextUnit(0);
    element->setBounds(left, top, width, 20);
    element->setCaption(QString::fromLatin1(caption));
    return element;
}

void preferencesWindow::_CreateControls0()
{
    TabPanel1 = placeControl<TabPanel>(this, "TabPanel1", {20, 14, 465, 503});
    TabPanel1->setCaptions({QStringLiteral("General"), QStringLiteral("Display")});
    TabPanel1->setValue(0);
    GroupBox1 = box(this, "GroupBox1", {46, 72, 399, 125}, "Preferences", TabPanel1, general);
    usernameField = entry(this, "usernameField", {182, 105, 262, 22}, GroupBox1, false);
    passwordField = entry(this, "passwordField", {182, 135, 262, 22}, GroupBox1, true);
    LBLUsername1 = label(this, "LBLUsername1", {60, 105, 100, 20}, "Username:", GroupBox1);
    LBLpassword1 = label(this, "LBLpassword1", {60, 135, 100, 20}, "Password:", GroupBox1);
    LBLemail1 = label(this, "LBLemail1", {60, 165, 100, 20}, "Email:", GroupBox1);
    emailField = entry(this, "emailField", {182, 165, 262, 22}, GroupBox1, true);
    StaticText1 = label(this, "StaticText1", {268, 310, 9, 20}, ":", TabPanel1, general);
    StaticText1->setBold(true);

    updateBox = box(this, "updateBox", {46, 242, 399, 158}, "Auto update", TabPanel1, general);
    updateDailyMenuHours = menu(this, "updateDailyMenuHours", {191, 311, 65, 20}, updateBox);
    addNumberRows(updateDailyMenuHours, 0, 23, QString(), 2);
    updateDailyMenuHours->setListIndex(0);
    updateDailyMenuMinutes = menu(this, "updateDailyMenuMinutes", {281, 311, 65, 20}, updateBox);
    addNumberRows(updateDailyMenuMinutes, 0, 59, QString(), 2);
    updateDailyMenuMinutes->setListIndex(0);
    updateButton[1] = addElement("updateButton", 1, updateBox, 311, 100, "Every Day @");
    updateButton[0] = addElement("updateButton", 0, updateBox, 279, 80, "Never");
    updateButton[2] = addElement("updateButton", 2, updateBox, 343, 100, "Every x hours");
    updateButton[0]->setValue(true);
    updateHourlyMenu = menu(this, "updateHourlyMenu", {191, 342, 65, 20}, updateBox);
    addNumberRows(updateHourlyMenu, 1, 24, QString(), 2);
    updateHourlyMenu->setListIndex(0);
    searchesBox = placeControl<CheckBox>(this, "searchesBox", {60, 374, 307, 20}, 12, updateBox);
    searchesBox->setCaption(QStringLiteral("Perform searches with update"));

    connectionBox =
        box(this, "connectionBox", {46, 411, 399, 90}, "Check for connection", TabPanel1, general);
    dialUpButton[0] = addElement("dialUpButton", 0, connectionBox, 440, 80, "No");
    dialUpButton[1] = addElement("dialUpButton", 1, connectionBox, 470, 80, "Yes");
    dialUpButton[0]->setValue(true);
    dialUpMinutesField = menu(this, "dialUpMinutesField", {172, 469, 65, 20}, connectionBox);
    addNumberRows(dialUpMinutesField, 1, 15, QString(), 2);
    dialUpMinutesField->setListIndex(0);
    StaticText2 =
        label(this, "StaticText2", {259, 470, 158, 20}, "minutes prior to activity.", connectionBox);

    LBLdateformat = label(this, "LBLdateformat", {49, 71, 111, 20}, "Date format:", TabPanel1, display);
    LBLdateformat->setBold(true);
    dateFormatMenu = menu(this, "dateFormatMenu", {143, 69, 303, 20}, TabPanel1, display, 0);
    for (const char *format :
         {"MM-DD-YY TIME AM/PM Clock", "MM-DD-YY Time 24 hour clock", "DD.MM.YY TIME AM/PM Clock",
          "DD.MM.YY TIME 24 hour clock", "DD/MM/YY TIME AM/PM Clock", "DD/MM/YY TIME 24 Hour Clock",
          "MM.DD.YY Time AM/PM Clock", "MM.DD.YY Time 24 Hour Clock", "eBay Time (Pacific Time)"})
        dateFormatMenu->AddRow(QString::fromLatin1(format));
    dateFormatMenu->setListIndex(0);
    columnGroupBox = box(this, "columnGroupBox", {49, 109, 388, 356}, "Column Format", TabPanel1, display, 0);
    for (int index = 1; index <= 5; ++index)
        addColumnButton(index);
}

void preferencesWindow::_CreateControls1()
{
    for (int index : {6, 7, 8, 9, 0})
        addColumnButton(index);
    columnButton[0]->setValue(true);
    siteField = menu(this, "siteField", {182, 209, 262, 20}, TabPanel1, general);
    for (const char *site : {"United States", "Germany", "United Kingdom"})
        siteField->AddRow(QString::fromLatin1(site));
    siteField->setListIndex(0);
    LBLsite = label(this, "LBLsite", {59, 210, 100, 20}, "Site:", TabPanel1, general);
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
    columnButton[index] = addElement("columnButton", index, columnGroupBox, 140 + 30 * index,
                                     index == 1 ? 366 : 367, layouts[index], 60, 0);
}
