#pragma once
// The bid group form shared by the new and edit bid group windows: a description, one bid for
// every auction of the group and a lead time picked in days, hours, minutes and seconds.
#include "platform/Window.h"

#include <QString>

class PopupMenu;
class PushButton;
class Separator;
class StaticText;
class editFieldClass;

class bidGroupFormWindow : public Window
{
    Q_OBJECT
  public:
    // The longest lead time the popups can show: 14 days, 23:59:59.
    static constexpr qint64 longestLeadTime = 14 * 86400 + 23 * 3600 + 59 * 60 + 59;

    void CreateControls() override;
    void _CreateControls0();
    void AddMenuHandlers() override;
    void Event_EnableMenuItems() override;
    bool _FileClose_Action();

    virtual void saveButton_Action(PushButton *button) = 0;
    void closeWindow_Action(PushButton *button);

    // The lead time the popups show, in whole seconds.
    qint64 leadTime() const;
    // Shows a stored lead time (seconds as text, empty reads as 0) in the four popups; a value
    // beyond what they can show is shown at the nearest end.
    void showLeadTime(const QString &difference);

    StaticText *StaticText4 = nullptr;
    StaticText *bidText = nullptr;
    StaticText *StaticText9 = nullptr;
    StaticText *StaticText10 = nullptr;
    StaticText *StaticText11 = nullptr;
    StaticText *StaticText12 = nullptr;
    editFieldClass *descriptionField = nullptr;
    editFieldClass *bidField = nullptr;
    PopupMenu *daysMenu = nullptr;
    PopupMenu *hoursMenu = nullptr;
    PopupMenu *minutesMenu = nullptr;
    PopupMenu *secondsMenu = nullptr;
    PushButton *saveButton = nullptr;
    Separator *Separator1 = nullptr;
    StaticText *StaticText17 = nullptr;
    Separator *Separator2 = nullptr;
    PushButton *closeWindow = nullptr;

  protected:
    // The window settings both forms share, under their own title.
    void layoutForm(const QString &title);
    // Redraws the main window's bid-group list while it is open.
    static void redrawBidGroups();
};
