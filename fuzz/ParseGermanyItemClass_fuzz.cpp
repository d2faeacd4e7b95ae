// The German item-page reader (both layouts).
#include "fuzzReaders.h"
#include "site/ParseGermanyItemClass.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    readItemPage<ParseGermanyItemClass>({data, size});
    return 0;
}
