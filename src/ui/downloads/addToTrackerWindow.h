#pragma once
// Adds one search result to the tracked auctions. Least form: it keeps the item number it is
// given; the download and the store come with the window itself.
#include "platform/Window.h"
#include <QString>

class addToTrackerWindow : public Window
{
    Q_OBJECT
  public:
    void Layout() override;

    QString ID;
    QString urlString;

    void setParam(const QString &itemID);
};
