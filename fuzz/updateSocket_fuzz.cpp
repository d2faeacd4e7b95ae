// The version file from the update server: its newest version and the list of newer ones.
// The first byte chooses the version the user skipped.
#include "core/updateSocket.h"
#include "fuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzInput input{data, size};
    const QString skipped = QStringLiteral("3.%1").arg(input.takeByte());
    const QString page = input.text();
    updateSocket::isNewer(updateSocket::currentVersion(page), QStringLiteral("3.39"), skipped);
    updateSocket::whatsNew(page, QStringLiteral("3.39"), skipped);
    return 0;
}
