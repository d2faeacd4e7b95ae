// The hidden values read from the reply to the first bid step (the bid-confirmation page).
#include "fuzzInput.h"
#include "sniping/bidConfirmationValues.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    bidConfirmationValues::read(fuzzInput{data, size}.text());
    return 0;
}
