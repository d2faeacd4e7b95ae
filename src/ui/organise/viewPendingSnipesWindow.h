#pragma once
// Lists the auctions of one bid group.
#include "platform/Window.h"

class viewPendingSnipesWindow : public Window
{
    Q_OBJECT
  public:
    void Layout() override
    {
        setTitle(QStringLiteral("Bid Group Auctions"));
        setSize(400, 200);
    }

    void loadID(const QString &groupID) { bidGroupID = groupID; }
    void showItem() {}

    QString bidGroupID;
};
