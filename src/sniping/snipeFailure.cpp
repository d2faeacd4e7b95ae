#include "sniping/snipeFailure.h"

#include "sniping/biddingClass.h"
#include "sniping/completedSnipeRow.h"
#include "sniping/deletePendingSnipeClass.h"
#include "sniping/logSnipeStep.h"

void snipeUnableToBid(const Ref<biddingClass> &snipe)
{
    logSnipeStep(*snipe, QStringLiteral("Error - Unable to place the snipe bid."), logWhen::always);
    completedSnipeRow::setResult(*snipe, QStringLiteral("9"));
    releaseEndedSnipe(snipe);
}
