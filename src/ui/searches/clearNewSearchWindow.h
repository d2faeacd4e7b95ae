#pragma once
#include "ui/searches/clearSearchResultsWindow.h"

// Deletes every result whose auctionStatus is "0", then refills the New Items window.
class clearNewSearchWindow : public clearSearchResultsWindow
{
    Q_OBJECT
  public:
    void CreateControls() override;
    void PushButton2_Action(PushButton *button) override;
};
