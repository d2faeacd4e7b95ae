#pragma once
// A flat button that does not take the keyboard focus unless asked to.
#include "Control.h"

class QToolButton;

class BevelButton : public Control
{
    Q_OBJECT
  public:
    BevelButton();

    QString Caption() const { return caption; }
    void setCaption(const QString &text);
    void setAcceptFocus(bool on);

    virtual void Event_Action();
    std::function<void()> onAction;

  private:
    QToolButton *button;
    QString caption;
};
