/*
 * Starts the check first, then passes the event to the base timer.
 */
#include "updateMessageTimer.h"

#include "core/updateSocket.h"

void updateMessageTimer::Event_Action()
{
    updateSocket::startCheck();
    Timer::Event_Action();
}
