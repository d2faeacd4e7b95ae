#pragma once
// Table "users". Part of every database file; nothing reads or writes it.
#include "store/kit/VTable.h"

class tblUsers : public VTable
{
  public:
    tblUsers();

    VString *username;
    VString *password;
};
