#pragma once
// The listening side of the fake site; lives in the site's thread and owns its connections.
#include <QTcpServer>

class FakeSite;

class FakeSiteServer : public QTcpServer
{
    Q_OBJECT
  public:
    explicit FakeSiteServer(FakeSite &site) : site(site) {}
    // Connections to `host` holding a request that has not all arrived; reset when `reset`.
    int partialRequests(const QString &host, bool reset);
    // What waits at `gate` goes on; how many wait there.
    void gateOpened(const QString &gate);
    int waitingAt(const QString &gate);
    // Resets every connection whose reply or tunnel waits at a gate.
    void resetWaiting();

  protected:
    void incomingConnection(qintptr descriptor) override;

  private:
    QList<class FakeConnection *> connections();
    FakeSite &site;
};
