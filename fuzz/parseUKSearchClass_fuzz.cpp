// The search page reader of the UK site.
#include "fuzzReaders.h"
#include "site/parseUKSearchClass.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    readSearchPage<parseUKSearchClass>({data, size});
    return 0;
}
