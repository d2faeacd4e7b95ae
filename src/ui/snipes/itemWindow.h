#pragma once
// The item window: one tracked auction, the one whose row the main window last opened, with the
// user's notes on it.
#include "platform/Window.h"

class EditField;
class StaticText;

class itemWindow : public Window
{
    Q_OBJECT
  public:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;

    StaticText *titleLabel = nullptr;
    EditField *notesField = nullptr;

    // The item number shown, without blanks; empty when the window opened on no auction.
    QString itemID;
};
