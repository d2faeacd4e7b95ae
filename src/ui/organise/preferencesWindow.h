#pragma once
// Edits the preferences row: the account, the site, the automatic update, the connection
// check, the date format and the main list's column layout. One at a time: app holds it in
// aliasPreferencesWindow while preferencesWindowOpen is "T". All its state is in its controls,
// which are filled from the stored row when it opens and on Reset, and written back on Save.
#include "platform/RadioButton.h"
#include "platform/Window.h"

#include <array>

class CheckBox;
class GroupBox;
class PopupMenu;
class PushButton;
class StaticText;
class TabPanel;
class editFieldClass;

class preferencesWindow : public Window
{
    Q_OBJECT
  public:
    void Layout() override;
    void CreateControls() override;
    void _CreateControls0();
    void _CreateControls1();
    void AddMenuHandlers() override;
    void Event_Open() override;
    void Event_Close() override;
    void Event_EnableMenuItems() override;
    bool _FileClose_Action();

    void resetButton_Action(PushButton *button);
    void saveButton_Action(PushButton *button);
    void closeWindowButton_Action(PushButton *button);
    void setFieldData();

    TabPanel *TabPanel1 = nullptr;
    GroupBox *GroupBox1 = nullptr;
    editFieldClass *usernameField = nullptr;
    editFieldClass *passwordField = nullptr;
    StaticText *LBLUsername1 = nullptr;
    StaticText *LBLpassword1 = nullptr;
    StaticText *LBLemail1 = nullptr;
    editFieldClass *emailField = nullptr;
    StaticText *StaticText1 = nullptr;
    GroupBox *updateBox = nullptr;
    PopupMenu *updateDailyMenuHours = nullptr;
    PopupMenu *updateDailyMenuMinutes = nullptr;
    std::array<RadioButton *, 3> updateButton{};
    PopupMenu *updateHourlyMenu = nullptr;
    CheckBox *searchesBox = nullptr;
    GroupBox *connectionBox = nullptr;
    std::array<RadioButton *, 2> dialUpButton{};
    PopupMenu *dialUpMinutesField = nullptr;
    StaticText *StaticText2 = nullptr;
    StaticText *LBLdateformat = nullptr;
    PopupMenu *dateFormatMenu = nullptr;
    GroupBox *columnGroupBox = nullptr;
    std::array<RadioButton *, 10> columnButton{};
    PopupMenu *siteField = nullptr;
    StaticText *LBLsite = nullptr;
    PushButton *resetButton = nullptr;
    PushButton *saveButton = nullptr;
    PushButton *closeWindowButton = nullptr;

  private:
    // An element of one of the window's radio-button arrays, told apart by its index.
    class arrayElement : public RadioButton
    {
      public:
        explicit arrayElement(int index) { Index = index; }
    };
    RadioButton *addElement(const char *name, int index, GroupBox *box, int top, int width,
                            const char *caption, int left = 60, int textSize = 12);
    void addColumnButton(int index);
    // The element that is on, 0 when none is.
    template <std::size_t N> static int chosen(const std::array<RadioButton *, N> &elements);
};
