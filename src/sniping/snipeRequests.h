#pragma once
// Settings shared by the requests of a snipe's chain.
#include <QString>

namespace snipeRequests
{

inline const QString userAgent =
    QStringLiteral("Mozilla/5.0 (Macintosh; Intel Mac OS X 10.11 rv:46.0 Gecko/20100101 Firefox/46.0");

// A sign-in or first bid step that has not finished by then has failed: the final bid must
// still find time to go out. The final bid itself may take longer to be answered.
// (Variables, so that tests can shorten them.)
inline int stepTimeoutMs = 15000;
inline int finalTimeoutMs = 60000;

} // namespace snipeRequests
