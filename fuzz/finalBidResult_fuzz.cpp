// The outcome read from the reply to a final bid.
#include "fuzzInput.h"
#include "sniping/finalBidResult.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    finalBidResult(fuzzInput{data, size}.text());
    return 0;
}
