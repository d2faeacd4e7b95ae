#pragma once
// The connections of one live snipe: an access manager through which no other snipe's request
// goes. Qt queues a manager's requests to a host and hands the oldest to whichever of its
// connections comes free or opens first, so requests of two snipes on one manager could ride
// each other's connections: one stalled on its way (a tunnel that never opens) would take the
// connection another opened and leave that one waiting for its own. Its manager is made on the
// first request and goes when the lane goes, once its requests have ended.
#include <QPointer>
#include <QtGlobal>

class QNetworkAccessManager;

class networkLane
{
  public:
    networkLane() = default;
    ~networkLane();
    networkLane(const networkLane &) = delete;
    networkLane &operator=(const networkLane &) = delete;

    QNetworkAccessManager &manager();
    // A request through `used` was given up before its connection ever carried it (a proxy
    // tunnel or a TLS handshake that never answers): Qt would queue the lane's later requests
    // behind that connection, so they go through a fresh manager; `used` goes once its
    // requests have ended.
    void givenUpBeforeItsConnection(const QNetworkAccessManager *used);

    // A request of this lane was answered `microseconds` after its last byte reached its
    // connection.
    void answeredAfter(qint64 microseconds);
    // The shortest such time so far, in milliseconds rounded up: the round trip to the site
    // on this lane's connections, the site's own time to answer included; -1 before any answer.
    qint64 roundTripMs() const;

  private:
    QPointer<QNetworkAccessManager> current;
    qint64 shortestAnswerUs = -1;
};
