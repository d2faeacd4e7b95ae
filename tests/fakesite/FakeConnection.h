#pragma once
// One client connection to the fake site: proxy requests in plain text, or a CONNECT tunnel
// answered with TLS; several requests in turn unless either side asks to close.
#include "FakeReply.h"
#include "FakeRequest.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class QSslSocket;
class FakeSite;

class FakeConnection : public QObject
{
    Q_OBJECT
  public:
    FakeConnection(FakeSite &site, QSslSocket *socket, QObject *parent);

    // Part of a request to `host` has arrived, and not all of it.
    bool holdsPartialRequest(const QString &host) const;
    // Closes the connection at once, as a reset on the way would.
    void reset();
    // The gate its reply or tunnel waits at, or empty; goes on when that gate opens.
    QString waitingAt() const { return gate; }
    void gateOpened(const QString &name);

  private:
    void readRequests();
    // Takes one whole request off the buffer; false while it has not all arrived.
    bool takeRequest(FakeRequest &request, QByteArray &target, bool &closeAfter);
    void openTunnel(const QByteArray &authority);
    // Answers the tunnel's CONNECT and starts its TLS.
    void encryptTunnel();
    // Answers a tunnel with its fault instead; false when it has none.
    bool tunnelFault(const QString &host);
    void answer(const FakeReply &reply, bool closeAfter);
    void write(const FakeReply &reply, bool closeAfter);
    // Resets the connection once what was written has gone out.
    void resetWhenSent();

    FakeSite &site;
    QSslSocket *socket;
    QByteArray buffer;
    QString tunnelHost;   // "host" or "host:port" inside a CONNECT tunnel
    bool waiting = false; // a delayed or hanging reply holds the connection
    // A reply or a tunnel waiting at a closed gate.
    QString gate;
    FakeReply gatedReply;
    bool gatedClose = false;
};
