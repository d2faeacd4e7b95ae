#pragma once
// An item that platforms with an application menu show there instead of in its own menu.
#include "MenuItem.h"

class AppleMenuItem : public MenuItem
{
    Q_OBJECT
  public:
    using MenuItem::MenuItem;

  protected:
    QAction::MenuRole menuRole() const override { return QAction::AboutRole; }
};
