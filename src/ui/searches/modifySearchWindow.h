#pragma once
// Changes the saved search chosen in the main window.
#include "platform/Window.h"

class modifySearchWindow : public Window
{
    Q_OBJECT
  public:
    void Layout() override
    {
        setTitle(QStringLiteral("Modify Search"));
        setSize(400, 200);
    }
};
