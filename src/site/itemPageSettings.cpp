/*
 * Copies both settings, so a later change in the application does not reach a reading under way.
 */
#include "site/itemPageSettings.h"
#include "core/app.h"

itemPageSettings itemPageSettings::fromApp()
{
    const app &a = getApp();
    return {a.displayFormat, a.timeDifference};
}
