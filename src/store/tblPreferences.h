/*
 * Gives typed access to the settings columns through one VString pointer per column.
 */
#pragma once
// Table "preferences". The program's settings: one row, made with a new database file.
#include "store/kit/VTable.h"

class tblPreferences : public VTable
{
  public:
    tblPreferences();

    // These pointers have no default value, so a column added here also needs its AddField line in
    // the constructor; without it the pointer is left uninitialized.
    VString *autoUpdate;
    VString *password;
    VString *performSearch;
    VString *timeShiftHours;
    VString *timeShiftMinutes;
    VString *timeShiftSeconds;
    VString *updateHour;
    VString *updateMinute;
    VString *username;
    VString *needCheckDialUp;
    VString *dialUpTimeCheck;
    VString *showSnipes;
    VString *showSeller;
    VString *siteID;
    VString *timeDifference;
    VString *siteTimeDifference;
    VString *displayColumn;
    VString *dateFormat;
    VString *lastSkippedVersion;
    VString *email;
    VString *searchStores;
    VString *encryptionVersion;
};
