// The search page reader of the Canadian site.
#include "fuzzReaders.h"
#include "site/parseCanadaSearchClass.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    readSearchPage<parseCanadaSearchClass>({data, size});
    return 0;
}
