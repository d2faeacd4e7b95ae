/*
 * Puts the question about clearing all snipe bids in a dialog with a close box; "Yes" runs
 * clear().
 */
#pragma once
#include "ui/main/clearConfirmWindow.h"

class clearAllSnipesWindow : public clearConfirmWindow
{
    Q_OBJECT
  public:
    clearAllSnipesWindow()
        : clearConfirmWindow({QStringLiteral("Clear All"),
                              QStringLiteral("Do you wnat to clear all snipe bids?"), 250, 12, true})
    {
    }

  protected:
    void clear() override;
};
