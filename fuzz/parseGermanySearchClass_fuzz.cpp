// The search page reader of the German site.
#include "fuzzReaders.h"
#include "site/parseGermanySearchClass.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    readSearchPage<parseGermanySearchClass>({data, size});
    return 0;
}
