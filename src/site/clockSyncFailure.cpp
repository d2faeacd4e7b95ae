/*
 * Reports a failed clock synchronisation with one fixed message and changes no state.
 */
#include "site/clockSyncFailure.h"

#include "platform/MessageService.h"

void clockSyncFailed()
{
    MsgBox("(130) Error - Unable to synchronize the time with the eBay servers.");
}
