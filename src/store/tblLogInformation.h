#pragma once
// Table "logInformation". Part of every database file; nothing reads or writes it.
#include "store/kit/VTable.h"

class tblLogInformation : public VTable
{
  public:
    tblLogInformation();

    VString *logData;
};
