#pragma once
// Creates a bid group under the next free group number. Any number may be open; nothing
// outside refers to one.
#include "bidGroupFormWindow.h"

class newBidGroupWindow : public bidGroupFormWindow
{
    Q_OBJECT
  public:
    void Layout() override;
    void saveButton_Action(PushButton *button) override;

    // One more than the greatest group number in use, compared as numbers; numbers that
    // auctions or snipes of a deleted group still carry count as in use. Empty when the
    // database cannot answer.
    static QString newGroupNumber();
};
