// The German official time page (the site's time and the time in Germany).
#include "fuzzReaders.h"
#include "site/germanyTimeSocket.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    readClockPage<germanyTimeSocket>({data, size},
                                     QStringLiteral("https://viv.ebay.de/ws/eBayISAPI.dll?EbayTime"));
    return 0;
}
