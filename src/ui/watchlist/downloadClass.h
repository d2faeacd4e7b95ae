#pragma once
#include "platform/ref.h"
#include "site/downloadLoginSocket1.h"
#include "site/downloadLoginSocket2.h"
#include <QString>

// One watch-list sign-in: its two sockets and the first step's cookie string. Only its sockets
// hold it, and they hold it only until the chain has handed over or failed.
class downloadClass
{
  public:
    Ref<downloadLoginSocket1> myLoginSocket1;
    Ref<downloadLoginSocket2> myLoginSocket2;
    QString cookies;
};
