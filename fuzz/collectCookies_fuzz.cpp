// The session cookies taken from a reply's raw header block. The first byte chooses whether a
// previous cookie string of the chain goes in too.
#include "fuzzInput.h"
#include "site/collectCookies.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzInput input{data, size};
    const bool chained = input.takeByte() & 1;
    const QString headers = input.text();
    collectCookies(headers, chained ? QStringLiteral("cid=C0;s=S0;;") : QString());
    // A cookie pair ends with its own header line: header text never runs into the next line.
    if (cookiePairs(headers).contains(QLatin1Char('\n')))
        std::abort();
    return 0;
}
