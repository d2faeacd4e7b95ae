#pragma once
// A radio button. The radio buttons of one container (a group box, a tab page, the window)
// form one choice: turning one on turns the others off. Elements of a control array share a
// Name and differ by Index.
#include "Control.h"

class QRadioButton;

class RadioButton : public Control
{
    Q_OBJECT
  public:
    RadioButton();

    QString Caption() const { return caption; }
    void setCaption(const QString &text);
    bool Value() const;
    void setValue(bool on);

    // Raised when the button is turned on.
    virtual void Event_Action();
    std::function<void()> onAction;

  protected:
    void attached() override;

  private:
    QRadioButton *button;
    QString caption;
};
