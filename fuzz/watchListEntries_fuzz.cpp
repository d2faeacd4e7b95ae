// The item numbers of a watch-list page.
#include "fuzzInput.h"
#include "platform/Numbers.h"
#include "site/watchListEntries.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzzInput input{data, size};
    const QString page = input.text();
    const QStringList entries = watchListEntries(page);
    // Every entry is a number's text that stood before a comma within 44 characters.
    for (const QString &entry : entries) {
        if (Val(entry) <= 0 || entry.contains(QLatin1Char(',')) || entry.size() >= 44 || !page.contains(entry))
            std::abort();
    }
    return 0;
}
