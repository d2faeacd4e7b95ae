/*
 * Gives the window its title and a size of 400 by 200.
 */
#pragma once
// Creates a saved search.
#include "platform/Window.h"

class createNewSearchWindow : public Window
{
    Q_OBJECT
  public:
    void Layout() override
    {
        setTitle(QStringLiteral("New Search"));
        setSize(400, 200);
    }
};
