#pragma once
// The small modal dialog that asks before the main window clears every record of one kind: "No"
// closes it, "Yes" clears and then closes it. It opens at once and blocks the other windows
// without blocking its opener.
#include "platform/Window.h"

class PushButton;
class StaticText;

class clearConfirmWindow : public Window
{
    Q_OBJECT
  public:
    void Layout() override;
    void CreateControls() override;
    void _CreateControls0();

    PushButton *PushButton1 = nullptr;
    StaticText *StaticText1 = nullptr;
    PushButton *PushButton2 = nullptr;

    void PushButton1_Action(PushButton *button);
    void PushButton2_Action(PushButton *button);

  protected:
    struct look {
        QString title;
        QString question;
        int width;
        int questionLeft;
        bool closeBox;
    };
    explicit clearConfirmWindow(look design);
    // The clearing that "Yes" does.
    virtual void clear() = 0;

  private:
    look design;
};
