/*
 * Readies the fake site and its version file before any test.
 */
#include "programRun.h"

#include "FakeSiteStart.h"

void programRunTest::initTestCase()
{
    QVERIFY(startFakeSite(site));
    site.route("GET", versionFileRoute, FakeReply::page("<currentVersion>3.39</currentVersion>"));
}
