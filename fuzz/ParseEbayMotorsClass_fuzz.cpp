// The eBay Motors item-page reader.
#include "fuzzReaders.h"
#include "site/ParseEbayMotorsClass.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    readItemPage<ParseEbayMotorsClass>({data, size});
    return 0;
}
