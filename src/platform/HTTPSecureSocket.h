#pragma once
// The secure-capable socket: with Secure on (the default) every request goes over HTTPS on the
// default port, whatever scheme the address is written with. ConnectionType is kept for the
// callers that set it; every value means TLS with Qt's secure defaults, peer always verified.
#include "HTTPSocket.h"

class HTTPSecureSocket : public HTTPSocket
{
    Q_OBJECT
  public:
    using HTTPSocket::HTTPSocket;

    bool Secure = true;
    int ConnectionType = 2;

  protected:
    bool secureMode() const override { return Secure; }
};
