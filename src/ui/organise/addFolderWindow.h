#pragma once
// Creates a folder.
#include "platform/Window.h"

class addFolderWindow : public Window
{
    Q_OBJECT
  public:
    void Layout() override
    {
        setTitle(QStringLiteral("Add New Folder"));
        setSize(400, 200);
    }
};
