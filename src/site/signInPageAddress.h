#pragma once
#include <QString>

// The sign-in page of the United States site, which returns to its home page after the sign-in.
QString usSignInPageAddress();
// The sign-in page a chain starts from: the German sign-in endpoint for the German site
// (siteIDs::germany), else the United States page.
QString signInPageAddress(const QString &siteID);
