#pragma once
// A label. Its text is always shown as it is: page or stored text never turns into markup. A
// text longer than any window shows is shown in part (shownText.h) and read back whole.
#include "Control.h"

class QLabel;

class StaticText : public Control
{
    Q_OBJECT
  public:
    StaticText();

    QString Text() const;
    void setText(const QString &text);
    // 0 or 1 left, 2 centred, 3 right.
    void setTextAlign(int align);
    // Several lines: long text wraps and starts at the top.
    void setMultiline(bool on);
    void setTextColor(const QColor &colour);

  private:
    void applyAlignment();
    void showText();

    QLabel *label;
    QString whole;
    int align = 0;
    bool multiline = false;
};
