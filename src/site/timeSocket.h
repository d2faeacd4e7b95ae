#pragma once
// Reads the United States official-time page to set the clock offset.
#include "platform/HTTPSecureSocket.h"

class timeSocket : public HTTPSecureSocket
{
    Q_OBJECT
};
