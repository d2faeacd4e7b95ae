#pragma once
// A captioned frame. Controls added with the box as their container move with it; their
// locks are measured against the box.
#include "Control.h"

class QGroupBox;

class GroupBox : public Control
{
    Q_OBJECT
  public:
    GroupBox();

    QString Caption() const { return caption; }
    void setCaption(const QString &text);

    int stackingRank() const override { return 1; }
    QWidget *childHost() const override { return widget(); }

  private:
    QGroupBox *box;
    QString caption;
};
