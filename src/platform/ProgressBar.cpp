#include "ProgressBar.h"

#include <QProgressBar>
#include <algorithm>

ProgressBar::ProgressBar() : Control(new QProgressBar), bar(static_cast<QProgressBar *>(widget()))
{
    bar->setTextVisible(false);
    apply();
}

void ProgressBar::setMaximum(int newMaximum)
{
    maximum = std::max(0, newMaximum);
    apply();
}

void ProgressBar::setValue(int newValue)
{
    value = newValue;
    apply();
}

void ProgressBar::apply()
{
    // Qt drops a value outside the range; the bar shows it held to the range instead.
    bar->setRange(0, maximum);
    bar->setValue(std::clamp(value, 0, maximum));
}
