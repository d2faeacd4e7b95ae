// The United Kingdom search page reader, storing what it reads into a running program's
// results. The first byte chooses the running count the page is read with.
#include "core/app.h"
#include "fuzzInput.h"
#include "fuzzProgram.h"
#include "site/parseUKSearchClass.h"
#include "store/auctionDatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Each input starts from no stored results, so the table stays small.
    fuzzProgram().auctionDB->SqlExecute("delete from searchItems");
    fuzzInput input{data, size};
    const int count = input.takeByte() % 4 * 50;
    parseUKSearchClass reader;
    reader.parseSearch(input.text(), QString(), "Y", "1", count);
    return 0;
}
