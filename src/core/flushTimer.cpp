#include "flushTimer.h"

#include "core/app.h"
#include "store/auctionDatabase.h"

void flushTimer::Event_Action()
{
    if (getApp().auctionDB) {
        getApp().auctionDB->Flush();
    }
    Timer::Event_Action();
}
