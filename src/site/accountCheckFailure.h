#pragma once
#include <QString>

// What the account check tells the user when the site's answer cannot say whether the account
// works: the request failed or timed out (an error code of the socket), or the sign-in form
// was answered with a status other than success.
QString accountCheckFailure(int errorCode);
// Why a request got no answer, as a sentence: timed out, or could not be reached.
QString siteFailureReason(int errorCode);
QString accountCheckStatusFailure(int httpStatus);
