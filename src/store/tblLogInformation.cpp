/*
 * Registers the single text column that makes up this table.
 */
#include "store/tblLogInformation.h"

tblLogInformation::tblLogInformation() : VTable("logInformation")
{
    logData = AddField(new VString("logData", 40, 0, ""));
}
