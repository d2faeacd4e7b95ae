/*
 * Asks whether to clear all searches, in a dialog with a close box; "Yes" leads to clear().
 */
#pragma once
#include "ui/main/clearConfirmWindow.h"

class clearSearchWindow : public clearConfirmWindow
{
    Q_OBJECT
  public:
    clearSearchWindow()
        : clearConfirmWindow({QStringLiteral("Clear All"),
                              QStringLiteral("Do you want to clear all searches?"), 250, 20, true})
    {
    }

  protected:
    void clear() override;
};
