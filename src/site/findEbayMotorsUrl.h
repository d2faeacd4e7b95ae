#pragma once
// The eBay Motors page that an item-page response names in one of its header values.
#include <QString>

class InternetHeaders;

// The first header value, in the order received, that contains "ebaymotors"; empty when there
// is none, or when that value is not an http or https address on one of the auction site's
// hosts: an address read from a reply must never send the program anywhere else.
QString findEbayMotorsUrl(const InternetHeaders &headers);

// Whether an address read from a reply may be followed: http or https, on a host of the site.
bool isSiteAddress(const QString &address);
