/*
 * Asks "Do you want to clear all items?" in a dialog of fixed size with no close box.
 */
#pragma once
#include "ui/main/clearConfirmWindow.h"

class clearAllAuctionsConfirmWindow : public clearConfirmWindow
{
    Q_OBJECT
  public:
    clearAllAuctionsConfirmWindow()
        : clearConfirmWindow({QStringLiteral("Clear Items"),
                              QStringLiteral("Do you want to clear all items?"), 249, 20, false})
    {
    }

  protected:
    void clear() override;
};
