// The search page reader of the US site (and of every site without a reader of its own).
#include "fuzzReaders.h"
#include "site/parseUSSearchClass.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    readSearchPage<parseUSSearchClass>({data, size});
    return 0;
}
