#include "core/app.h"

void app::loadBidGroups()
{
    loadSnipeBids();
}
