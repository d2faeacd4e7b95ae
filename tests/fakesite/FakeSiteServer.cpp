#include "FakeSiteServer.h"

#include "FakeConnection.h"

#include <QSslSocket>

void FakeSiteServer::incomingConnection(qintptr descriptor)
{
    auto *socket = new QSslSocket;
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    new FakeConnection(site, socket, this);
}
