#include "ui/watchlist/downloadClass.h"
#include "site/accountCheckFailure.h"

QString watchListSignInFailure(int errorCode)
{
    return QStringLiteral("Error - Unable to sign in to eBay to download your watchlist: ") +
           siteFailureReason(errorCode);
}
