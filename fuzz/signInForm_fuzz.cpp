// The sign-in form built from a sign-in page: the four hidden values read from their windows
// around each marker. The first byte chooses the bidding or the check form.
#include "fuzzInput.h"
#include "site/signInForm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzInput input{data, size};
    const signInFormKind kind = input.takeByte() & 1 ? signInFormKind::check : signInFormKind::bidding;
    signInForm(input.text(), kind, QStringLiteral("sniper1"), QStringLiteral("secret-pass"));
    return 0;
}
