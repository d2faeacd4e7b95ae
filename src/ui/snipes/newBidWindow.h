#pragma once
// The new snipe window: shows one tracked auction, handed over by showItem.
#include "platform/Window.h"

class StaticText;

class newBidWindow : public Window
{
    Q_OBJECT
  public:
    void Layout() override;
    void CreateControls() override;

    // Shows the stored details of the auction with that item number (blanks are removed).
    void showItem(const QString &itemNumber);

    StaticText *itemLabel = nullptr;

    // The item number shown, without blanks.
    QString itemID;
};
