#pragma once
#include "ui/main/clearConfirmWindow.h"

class clearAllAuctionsConfirmWindow : public clearConfirmWindow
{
    Q_OBJECT
  public:
    clearAllAuctionsConfirmWindow()
        : clearConfirmWindow(QStringLiteral("Clear Items"), QStringLiteral("Do you want to clear all items?"))
    {
    }

  protected:
    void clear() override;
};
