#pragma once
#include <QString>

// The session cookie string of a sign-in chain, built from one reply's raw header block:
// the "cid" cookie of the chain's previous string (empty in a chain's first step), ";",
// then the first name=value of every Set-Cookie header, each followed by ";", then ";".
// The next request of the chain sends it back as its "cookie" header.
QString collectCookies(const QString &headers, const QString &previous);

// The first name=value of every Set-Cookie header of a raw header block, each followed by
// ";". A pair ends at its first ";" or with its own header line.
QString cookiePairs(const QString &headers);
