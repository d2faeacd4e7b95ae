#pragma once
// Changes the bid, quantity and lead time of a pending snipe.
#include "platform/Window.h"

class editSnipeWindow : public Window
{
    Q_OBJECT
  public:
    void Layout() override
    {
        setTitle(QStringLiteral("Edit Snipe"));
        setSize(400, 200);
    }

    // The item number, the bid as the pending-snipe list shows it and the lead time in seconds.
    void setParams(const QString &itemID, const QString &bid, const QString &leadTime)
    {
        auctionID = itemID;
        bidText = bid;
        difference = leadTime;
    }

    QString auctionID;
    QString bidText;
    QString difference;
};
