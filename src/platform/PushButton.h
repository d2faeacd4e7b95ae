#pragma once
// A push button. It is never a default button (Return does not press it) unless set so.
#include "Control.h"

class QPushButton;

class PushButton : public Control
{
    Q_OBJECT
  public:
    PushButton();

    QString Caption() const { return caption; }
    void setCaption(const QString &text);
    void setDefault(bool on);

    virtual void Event_Action();
    std::function<void()> onAction;

  private:
    QPushButton *button;
    QString caption;
};
