#pragma once
// The state of one watch-list import while it signs in.
#include "platform/ref.h"
#include "site/downloadLoginSocket1.h"

#include <QString>

class downloadClass
{
  public:
    Ref<downloadLoginSocket1> myLoginSocket1;
    QString cookies;
};
