#pragma once
// The non-modal message window: code that runs while snipes may be live shows its messages
// here, so that nothing waits for the user.
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/Window.h"

class alertWindow : public Window
{
    Q_OBJECT
  public:
    // One new window per message; the caller goes on at once.
    static void showMessage(const QString &text);

    void Layout() override;
    void CreateControls() override;

    StaticText *alertField = nullptr;
    PushButton *myCloseButton = nullptr;

    void myCloseButton_Action();
};
