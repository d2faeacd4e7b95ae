/*
 * Flushes the database first, then passes the event to the base timer.
 */
#include "flushTimer.h"

#include "core/app.h"

void flushTimer::Event_Action()
{
    getApp().flushDatabase();
    Timer::Event_Action();
}
