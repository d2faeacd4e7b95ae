#pragma once
// Lists the unread results of the saved search chosen in the main window.
#include "platform/Window.h"

class viewSearchWindow : public Window
{
    Q_OBJECT
  public:
    void Layout() override
    {
        setTitle(QStringLiteral("View Items"));
        setSize(400, 200);
    }
};
