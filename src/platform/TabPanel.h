#pragma once
// A tab panel. The controls of a page are added with the panel as their container and the
// page's number (counted from 1); only the controls of the page in front are shown. Value
// counts the pages from 0.
#include "Control.h"

#include <QStringList>

class QTabWidget;

class TabPanel : public Control
{
    Q_OBJECT
  public:
    TabPanel();

    void Append(const QString &caption);
    void setCaptions(const QStringList &captions);
    int PanelCount() const;
    QString Caption(int page) const { return captions.value(page); }

    int Value() const;
    void setValue(int page);

    virtual void Event_Change();
    std::function<void()> onChange;

    int stackingRank() const override { return 0; }

  private:
    QTabWidget *tabs;
    QStringList captions;
};
