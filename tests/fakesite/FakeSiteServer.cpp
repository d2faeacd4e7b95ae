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

int FakeSiteServer::partialRequests(const QString &host, bool reset)
{
    int count = 0;
    for (FakeConnection *connection : findChildren<FakeConnection *>(Qt::FindDirectChildrenOnly)) {
        if (!connection->holdsPartialRequest(host))
            continue;
        ++count;
        if (reset)
            connection->reset();
    }
    return count;
}
