#pragma once
// The outcome of a completed snipe, for the item the main window last opened.
#include "platform/Window.h"

class viewItemSnipeWindow : public Window
{
    Q_OBJECT
  public:
    void Layout() override
    {
        setTitle(QStringLiteral("Bid Information"));
        setSize(400, 200);
    }
};
