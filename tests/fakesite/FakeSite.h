#pragma once
// The fake auction site: an HTTP proxy on the loopback address, in a thread of its own, that
// answers every request itself. Plain requests arrive as absolute addresses; HTTPS arrives
// through CONNECT and is answered with a certificate for the requested host name, signed by
// a test authority made at start. Replies are scripted per route; every request is logged.
//
//     FakeSite site;
//     QVERIFY(site.start());
//     site.routeThisProcess(); // proxy settings of this process (and of children it starts)
//     site.trustTestAuthority();  // this process trusts the test authority, and only it
//     site.route("GET", "www.example.test/path", FakeReply::page("<html>"));
#include "FakeCertificates.h"
#include "FakeReply.h"
#include "FakeRequest.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QThread;
class FakeSiteServer;

class FakeSite
{
  public:
    enum class CertificateFault {
        None,
        UntrustedAuthority, // signed by an authority nobody trusts
        WrongName,          // signed by the test authority, for another host name
    };

    // What a tunnel (CONNECT) to a host can meet instead of being opened.
    enum class TunnelFault {
        Refused,          // the proxy answers 502 and closes the connection
        Stalled,          // the proxy never answers
        StalledHandshake, // the tunnel opens, but the TLS handshake is never answered
    };

    FakeSite();
    ~FakeSite();
    FakeSite(const FakeSite &) = delete;
    FakeSite &operator=(const FakeSite &) = delete;

    bool start();
    quint16 port() const { return listeningPort; }
    QString proxyUrl() const;

    // Sets http_proxy and https_proxy to this site (children started later inherit them) and
    // stops the process unless Qt's system proxy lookup now answers with it: a test must never
    // reach the real site because the routing did not take.
    void routeThisProcess() const;
    // Makes the test authority the only one the process's TLS connections trust.
    void trustTestAuthority() const;
    QSslCertificate authority() const { return certificates.authority(); }
    QString authorityFile() const { return certificates.authorityFile(); }

    // A route is a method ("" for any) and "host/path" (any query) or "host/path?query" (that
    // query only); the query-exact route wins. A sequence answers its replies in turn and then
    // repeats its last. Requests that match no route get the fallback (404 at start).
    void route(const QString &method, const QString &hostPath, const FakeReply &reply);
    void routeSequence(const QString &method, const QString &hostPath, const QList<FakeReply> &replies);
    void setFallback(const FakeReply &reply);
    void setCertificateFault(const QString &host, CertificateFault fault);
    // The next `count` tunnels to `host` meet `fault`; later ones open as usual.
    void setTunnelFault(const QString &host, TunnelFault fault, int count = 1);
    // Connections to `host` holding a request that has not all arrived (a request held back
    // before its last byte), and resetting them: the number reset.
    int partialRequests(const QString &host) const;
    int resetPartialRequests(const QString &host);
    // Gates hold replies (FakeReply::waitFor) and tunnels until the test opens them: a slow
    // step. Tunnels to `host` opened while `gate` is closed stay unanswered until it opens, then
    // open as usual (a tunnel fault comes first).
    void holdTunnels(const QString &host, const QString &gate);
    // The next `count` tunnels to `host` wait at `gate` (while it is closed); later ones open as
    // usual: one snipe's tunnel held while another's opens.
    void holdNextTunnels(const QString &host, const QString &gate, int count = 1);
    void openGate(const QString &gate);
    bool gateOpen(const QString &gate) const;
    // Replies and tunnels waiting at `gate` now.
    int waitingAt(const QString &gate) const;
    // Forgets routes, faults, gates and the log; connections waiting at a gate are reset.
    void clear();

    QList<FakeRequest> requests() const;
    // The absolute address of every request so far, in order.
    QStringList requestedUrls() const;
    // "host/path?query" of an absolute address: the form routes are given in.
    static QString routeOf(const QString &url);
    void clearRequests();
    // Wait while running the caller's events (its sockets keep going).
    bool waitForRequests(int count, int timeoutMs = 10'000) const;
    std::optional<FakeRequest> waitForRequest(const std::function<bool(const FakeRequest &)> &match,
                                              int timeoutMs = 10'000) const;
    // Runs the caller's events until done() holds; false when the time ran out first.
    static bool waitUntil(const std::function<bool()> &done, int timeoutMs = 10'000);

    // Used by the connections, in the site's thread.
    FakeReply replyFor(const FakeRequest &request);
    void log(const FakeRequest &request);
    FakeCertificates::Leaf certificateFor(const QString &host);
    std::optional<TunnelFault> takeTunnelFault(const QString &host);
    // The closed gate a new tunnel to `host` waits for, or empty; takes it from the next ones.
    QString takeTunnelGate(const QString &host);

  private:
    int onPartialRequests(const QString &host, bool reset) const;

    struct Route {
        QList<FakeReply> replies;
        int next = 0;
    };

    FakeCertificates certificates;
    QThread *thread = nullptr;
    FakeSiteServer *server = nullptr;
    quint16 listeningPort = 0;

    mutable QMutex mutex;
    QHash<QString, Route> routes;
    QHash<QString, CertificateFault> faults;
    QHash<QString, QList<TunnelFault>> tunnelFaults;
    QHash<QString, QString> tunnelGates;
    QHash<QString, QStringList> nextTunnelGates;
    QSet<QString> openGates;
    FakeReply fallback;
    QList<FakeRequest> received;
};
