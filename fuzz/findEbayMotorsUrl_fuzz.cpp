// The eBay Motors detour: the address an item-page reply names in its headers, one
// "Name: value" line each.
#include "fuzzInput.h"
#include "platform/InternetHeaders.h"
#include "site/findEbayMotorsUrl.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString address = findEbayMotorsUrl(fuzzInput{data, size}.headers());
    // An address read from a reply never leads off the site.
    if (!address.isEmpty() && !isSiteAddress(address))
        std::abort();
    return 0;
}
