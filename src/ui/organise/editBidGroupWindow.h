#pragma once
// Changes a bid group.
#include "platform/Window.h"

class editBidGroupWindow : public Window
{
    Q_OBJECT
  public:
    void Layout() override
    {
        setTitle(QStringLiteral("Edit Bid Group"));
        setSize(400, 200);
    }

    void loadID(const QString &groupID) { bidGroupID = groupID; }
    void showItem() {}

    QString bidGroupID;
};
