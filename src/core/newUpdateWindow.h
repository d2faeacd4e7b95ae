#pragma once
// Announces a newer version: what is new, a link to the download page, and Skip.
#include "platform/EditField.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/Window.h"

class newUpdateWindow : public Window
{
    Q_OBJECT
  public:
    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;
    void Event_EnableMenuItems() override;

    // The currentVersion text of the version file this window announces.
    QString newestVersion;

    StaticText *StaticText1 = nullptr;
    EditField *descriptionField = nullptr;
    PushButton *closeWindowButton = nullptr;
    PushButton *dismissButton = nullptr;
    PushButton *PushButton1 = nullptr;

    void closeWindowButton_Action();
    void PushButton1_Action();
    void dismissButton_Action();
    bool _FileClose_Action();
};
