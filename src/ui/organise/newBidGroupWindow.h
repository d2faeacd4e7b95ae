#pragma once
// Creates a bid group.
#include "platform/Window.h"

class newBidGroupWindow : public Window
{
    Q_OBJECT
  public:
    void Layout() override
    {
        setTitle(QStringLiteral("New Bid Group"));
        setSize(400, 200);
    }
};
