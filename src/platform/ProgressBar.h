#pragma once
// A progress bar from 0 to Maximum; Maximum 0 shows work of unknown length.
#include "Control.h"

class QProgressBar;

class ProgressBar : public Control
{
    Q_OBJECT
  public:
    ProgressBar();

    int Maximum() const { return maximum; }
    void setMaximum(int value);
    int Value() const { return value; }
    void setValue(int value);

  private:
    void apply();

    QProgressBar *bar;
    int maximum = 100;
    int value = 0;
};
