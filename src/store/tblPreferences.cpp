/*
 * Builds the settings table: the base class gets the table name first, then each AddField call
 * registers a text column and returns the pointer kept in the member of the same name. Settings
 * that are numbers or flags are text too, so code that uses them has to convert.
 */
#include "store/tblPreferences.h"

tblPreferences::tblPreferences() : VTable("preferences")
{
    autoUpdate = AddField(new VString("autoUpdate", 2, 0, ""));
    password = AddField(new VString("password", 100, 0, ""));
    performSearch = AddField(new VString("performSearch", 2, 0, ""));
    // The shift is split over three text columns, so hours, minutes and seconds are each read and
    // written separately.
    timeShiftHours = AddField(new VString("timeShiftHours", 2, 0, ""));
    timeShiftMinutes = AddField(new VString("timeShiftMinutes", 2, 0, ""));
    timeShiftSeconds = AddField(new VString("timeShiftSeconds", 2, 0, ""));
    // Hour and minute are likewise two columns, not one time value.
    updateHour = AddField(new VString("updateHour", 2, 0, ""));
    updateMinute = AddField(new VString("updateMinute", 2, 0, ""));
    username = AddField(new VString("username", 60, 0, ""));
    needCheckDialUp = AddField(new VString("needCheckDialUp", 1, 0, ""));
    dialUpTimeCheck = AddField(new VString("dialUpTimeCheck", 2, 0, ""));
    showSnipes = AddField(new VString("showSnipes", 1, 0, ""));
    showSeller = AddField(new VString("showSeller", 1, 0, ""));
    siteID = AddField(new VString("siteID", 2, 0, ""));
    timeDifference = AddField(new VString("timeDifference", 10, 0, ""));
    siteTimeDifference = AddField(new VString("siteTimeDifference", 10, 0, ""));
    displayColumn = AddField(new VString("displayColumn", 2, 0, ""));
    dateFormat = AddField(new VString("dateFormat", 2, 0, ""));
    lastSkippedVersion = AddField(new VString("lastSkippedVersion", 10, 0, ""));
    email = AddField(new VString("email", 60, 0, ""));
    searchStores = AddField(new VString("searchStores", 60, 0, ""));
    encryptionVersion = AddField(new VString("encryptionVersion", 60, 0, ""));
}
