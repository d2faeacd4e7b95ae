#pragma once
// Puts the auction selected in the main window into a folder.
#include "platform/Window.h"

class addItemToFolderWindow : public Window
{
    Q_OBJECT
  public:
    void Layout() override
    {
        setTitle(QStringLiteral("Add item to folder"));
        setSize(400, 200);
    }
};
