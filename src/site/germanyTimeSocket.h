#pragma once
// Reads the German official-time page to set the clock offset.
#include "platform/HTTPSecureSocket.h"

class germanyTimeSocket : public HTTPSecureSocket
{
    Q_OBJECT
};
