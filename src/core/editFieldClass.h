#pragma once
// The entry field of the program's entry windows: adds Edit > Select All.
#include "platform/EditField.h"

class editFieldClass : public EditField
{
    Q_OBJECT
  public:
    editFieldClass();

    void Event_EnableMenuItems() override;
    bool _EditSelectAll_Action();
};
