#pragma once
// A check box; Action comes whenever its value changes.
#include "Control.h"

class QCheckBox;

class CheckBox : public Control
{
    Q_OBJECT
  public:
    CheckBox();

    QString Caption() const { return caption; }
    void setCaption(const QString &text);
    bool Value() const;
    void setValue(bool checked);

    virtual void Event_Action();
    std::function<void()> onAction;

  private:
    QCheckBox *box;
    QString caption;
};
