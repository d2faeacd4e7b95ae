// The general item-page reader (United States and United Kingdom pages, both layouts).
#include "fuzzReaders.h"
#include "site/ParseItemClass.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    readItemPage<ParseItemClass>({data, size});
    return 0;
}
