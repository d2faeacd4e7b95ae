#include "site/openBrowserClass.h"
#include "core/app.h"
#include "core/siteIDs.h"
#include "platform/Browser.h"
#include "platform/MessageService.h"
#include "site/itemNumber.h"
#include "site/siteHosts.h"

QString openBrowserClass::showURL(const QString &itemNumber)
{
    // Only an item number goes into the address, so a list cell can never make it another page.
    if (!isItemNumber(itemNumber)) {
        MsgBox(itemNumberMessage(itemNumber));
        return itemNumber;
    }
    const QString &site = getApp().siteID;
    QString prefix;
    if (site == siteIDs::germany)
        prefix = QString("http://") + siteHosts::germany.web + ":80/itm/ws/eBayISAPI.dll?ViewItem&item=";
    else if (site == siteIDs::uk)
        prefix = QString("http://") + siteHosts::uk.itemView + "/ws/eBayISAPI.dll?ViewItem&item=";
    else
        prefix = QString("http://") + siteHosts::us.web + "/itm/_/";
    ShowURL(prefix + itemNumber);
    return itemNumber;
}
