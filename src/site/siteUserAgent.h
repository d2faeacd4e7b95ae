#pragma once
#include <QString>

// The desktop browser that the sign-in chains, the bid steps and the account's item
// requests say they come from (the "User-agent" request header).
inline const QString siteUserAgent =
    QStringLiteral("Mozilla/5.0 (Macintosh; Intel Mac OS X 10.11 rv:46.0 Gecko/20100101 Firefox/46.0");
