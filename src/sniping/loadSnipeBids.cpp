#include "core/app.h"

void app::loadSnipeBids()
{
    currentSnipeCount = 0;
}
