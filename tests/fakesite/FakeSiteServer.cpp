/*
 * Wraps each accepted descriptor in a connection made with the server as parent; the server's
 * direct children are the only register of connections, and the gate and partial-request calls
 * walk it.
 */
#include "FakeSiteServer.h"

#include "FakeConnection.h"

#include <QSslSocket>

void FakeSiteServer::incomingConnection(qintptr descriptor)
{
    // Without a parent, the socket must be deleted by hand if it rejects the descriptor.
    auto *socket = new QSslSocket;
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    new FakeConnection(site, socket, this);
}

QList<FakeConnection *> FakeSiteServer::connections()
{
    // Builds a new list per call, so callers don't iterate the live child list.
    return findChildren<FakeConnection *>(Qt::FindDirectChildrenOnly);
}

void FakeSiteServer::gateOpened(const QString &gate)
{
    for (FakeConnection *connection : connections())
        connection->gateOpened(gate);
}

int FakeSiteServer::waitingAt(const QString &gate)
{
    int count = 0;
    for (FakeConnection *connection : connections())
        count += connection->waitingAt() == gate ? 1 : 0;
    return count;
}

int FakeSiteServer::partialRequests(const QString &host, bool reset)
{
    int count = 0;
    for (FakeConnection *connection : connections()) {
        if (!connection->holdsPartialRequest(host))
            continue;
        // Counted whether or not it is reset, so both modes return the number of matches.
        ++count;
        if (reset)
            connection->reset();
    }
    return count;
}

void FakeSiteServer::resetWaiting()
{
    for (FakeConnection *connection : connections()) {
        if (!connection->waitingAt().isEmpty())
            connection->reset();
    }
}
