/*
 * Builds the account check's messages by putting one shared opening before a reason, which
 * siteFailureReason also gives on its own.
 */
#include "site/accountCheckFailure.h"
#include "platform/networkDefaults.h"

namespace
{

const QString unableToCheck = "Error: Unable to check your username & password: ";

} // namespace

QString siteFailureReason(int errorCode)
{
    // Only a timeout has its own wording; any other code is shown by its number.
    if (errorCode == networkDefaults::errorTimedOut)
        return "the auction site did not answer in time.";
    return "the auction site could not be reached (error " + QString::number(errorCode) + ").";
}

QString accountCheckFailure(int errorCode)
{
    return unableToCheck + siteFailureReason(errorCode);
}

QString accountCheckStatusFailure(int httpStatus)
{
    return unableToCheck + "the auction site answered with status " + QString::number(httpStatus) + ".";
}
