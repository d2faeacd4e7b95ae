// Where a search answer's "location" header sends the run: the first line is the requested
// address, the rest the header's value.
#include "fuzzInput.h"
#include "site/findEbayMotorsUrl.h"
#include "ui/searches/searchRedirect.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzzInput{data, size}.text();
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    const QString requested = end < 0 ? text : text.left(end);
    const QString location = end < 0 ? QString() : text.mid(end + 1);
    const QString address = searchRedirect::target(requested, location);
    // A redirect is followed only within the site.
    if (!address.isEmpty() && !isSiteAddress(address))
        std::abort();
    return 0;
}
