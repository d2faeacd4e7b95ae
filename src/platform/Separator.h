#pragma once
// A line across the window: horizontal, or vertical when it is higher than wide.
#include "Control.h"

class Separator : public Control
{
    Q_OBJECT
  public:
    Separator();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
