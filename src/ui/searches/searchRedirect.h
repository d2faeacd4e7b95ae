#pragma once
// Where a search answer's "location" header may send the run.
#include <QString>

namespace searchRedirect
{
// Redirects one page request may go through before its search is given up.
constexpr int limit = 5;

// The address to follow: the header's address, resolved against the requested one when it is
// relative; empty when it is not an http or https address on one of the auction site's hosts.
QString target(const QString &requested, const QString &location);
} // namespace searchRedirect
