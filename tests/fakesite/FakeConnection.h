#pragma once
// One client connection to the fake site: proxy requests in plain text, or a CONNECT tunnel
// answered with TLS; several requests in turn unless either side asks to close.
#include "FakeReply.h"
#include "FakeRequest.h"

#include <QByteArray>
#include <QObject>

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

  private:
    void readRequests();
    // Takes one whole request off the buffer; false while it has not all arrived.
    bool takeRequest(FakeRequest &request, QByteArray &target, bool &closeAfter);
    void openTunnel(const QByteArray &authority);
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
};
