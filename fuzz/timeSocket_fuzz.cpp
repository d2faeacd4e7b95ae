// The United States official time page.
#include "fuzzReaders.h"
#include "site/timeSocket.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    readClockPage<timeSocket>({data, size}, QStringLiteral("https://viv.ebay.com/ws/eBayISAPI.dll?EbayTime"));
    return 0;
}
