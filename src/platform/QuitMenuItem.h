#pragma once
// The quit command: unless a handler takes it, choosing it quits the application.
#include "MenuItem.h"

class QuitMenuItem : public MenuItem
{
    Q_OBJECT
  public:
    using MenuItem::MenuItem;

  protected:
    QAction::MenuRole menuRole() const override { return QAction::QuitRole; }
};
