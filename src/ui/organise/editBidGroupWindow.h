#pragma once
// Changes the description, bid and lead time of one bid group, handed over by loadID. Any
// number may be open, also for one group; nothing outside refers to one.
#include "bidGroupFormWindow.h"

class editBidGroupWindow : public bidGroupFormWindow
{
    Q_OBJECT
  public:
    QString bidGroupID;

    void Layout() override;
    void saveButton_Action(PushButton *button) override;
    void loadID(const QString &id);
    void showItem();
};
