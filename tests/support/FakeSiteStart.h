#pragma once
// The fake site as every test program starts it. Header only: the programs that use it link
// the fake site themselves.
#include "FakeSite.h"

// Starts the site and sends every request of this process to it, trusting only its test
// authority, so that no test reaches the real site. Once per program, before any request.
inline bool startFakeSite(FakeSite &site)
{
    if (!site.start())
        return false;
    site.routeThisProcess();
    site.trustTestAuthority();
    return true;
}
