/*
 * Changes the process-wide TZ variable, calling tzset after each change so that the C library
 * rereads it.
 */
#include "LocalZone.h"

#include <QtGlobal>
#include <ctime>

LocalZone::LocalZone(const QByteArray &zone) : saved(qgetenv("TZ")), wasSet(qEnvironmentVariableIsSet("TZ"))
{
    qputenv("TZ", zone);
    tzset();
}

LocalZone::~LocalZone()
{
    // An unset TZ differs from an empty one, so it is removed again.
    if (wasSet)
        qputenv("TZ", saved);
    else
        qunsetenv("TZ");
    tzset();
}
