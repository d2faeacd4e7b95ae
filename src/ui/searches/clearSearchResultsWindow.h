#pragma once
// The confirmations of Manage > "Delete All" in the search results windows: "Yes" deletes the
// results and refills the window that asked, "No" (or the close box) changes nothing. This is
// the frame and question both share.
#include "platform/Window.h"

class PushButton;
class StaticText;

class clearSearchResultsWindow : public Window
{
    Q_OBJECT
  public:
    PushButton *PushButton1 = nullptr;
    StaticText *StaticText1 = nullptr;
    PushButton *PushButton2 = nullptr;

    void Layout() override;
    void PushButton1_Action(PushButton *button);
    virtual void PushButton2_Action(PushButton *button) = 0;

  protected:
    // The controls, placed from the question's top left.
    void createControls(int left, int top);
};
