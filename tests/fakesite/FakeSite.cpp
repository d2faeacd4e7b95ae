/*
 * Runs a proxy server in its own thread while a test scripts its answers from another. Routes,
 * faults, gates and the request log are shared under one mutex; whatever touches the connections
 * runs in the server's thread through a blocking queued call. Those calls need start() first and
 * must not come from the server's own thread, where they would deadlock. The mutex is not held
 * across them, because the connections take it themselves when they ask for replies and gates.
 */
#include "FakeSite.h"

#include <QStringList>

#include "FakeSiteServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QNetworkProxyFactory>
#include <QSslConfiguration>
#include <QThread>

namespace
{

QString routeKey(const QString &method, const QString &hostPath)
{
    // "get" and "a.test/x" give "GET a.test/x"; an empty method gives "* a.test/x", which stands
    // for every method.
    return (method.isEmpty() ? QStringLiteral("*") : method.toUpper()) + u' ' + hostPath;
}

FakeReply notFound()
{
    return FakeReply::page("<html><body>No page here.</body></html>", 404);
}

} // namespace

FakeSite::FakeSite() : fallback(notFound()) {}

FakeSite::~FakeSite()
{
    if (!thread)
        return;
    // The server belongs to the thread, so it is deleted there as the thread finishes. Waiting for
    // that end ensures that nothing still uses this object's maps and certificates when they are
    // destroyed.
    QObject::connect(thread, &QThread::finished, server, &QObject::deleteLater);
    thread->quit();
    thread->wait();
    delete thread;
}

bool FakeSite::start()
{
    // Comes before the thread starts, so no connection can ask for a certificate before the
    // authority and the leaf key exist.
    if (!certificates.create())
        return false;
    thread = new QThread;
    thread->setObjectName(QStringLiteral("fake site"));
    server = new FakeSiteServer(*this);
    server->moveToThread(thread);
    thread->start();
    bool listening = false;
    QMetaObject::invokeMethod(
        server,
        [&] {
            // Listening has to begin in the thread that will serve the socket. Port 0 lets the
            // system pick a free port, which is then read back for proxyUrl(). The captured locals
            // stay valid because the call blocks.
            listening = server->listen(QHostAddress::LocalHost, 0);
            listeningPort = server->serverPort();
        },
        Qt::BlockingQueuedConnection);
    return listening;
}

QString FakeSite::proxyUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(listeningPort);
}

void FakeSite::routeThisProcess() const
{
    // Needs start() to have run, since the address contains the port chosen there.
    const QByteArray proxy = proxyUrl().toLatin1();
    for (const char *name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY"})
        qputenv(name, proxy);
    // An inherited exemption list could let some hosts bypass the proxy set above.
    for (const char *name : {"no_proxy", "NO_PROXY", "all_proxy", "ALL_PROXY"})
        qunsetenv(name);
    // Asks Qt which proxy it would choose, for both schemes, without sending a request. A mismatch
    // ends the process, so a test cannot go on and reach the real network.
    for (const char *address : {"http://routing-check.invalid/", "https://routing-check.invalid/"}) {
        const QList<QNetworkProxy> proxies =
            QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(QUrl(QString::fromLatin1(address))));
        if (proxies.isEmpty() || proxies.first().type() != QNetworkProxy::HttpProxy ||
            proxies.first().port() != listeningPort)
            qFatal("fake site: requests to %s would not go through the fake site", address);
    }
}

void FakeSite::trustTestAuthority() const
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Replaces the list of authorities instead of adding to it, so connections using the default
    // configuration accept the test authority alone.
    configuration.setCaCertificates({certificates.authority()});
    QSslConfiguration::setDefaultConfiguration(configuration);
}

void FakeSite::route(const QString &method, const QString &hostPath, const FakeReply &reply)
{
    routeSequence(method, hostPath, {reply});
}

void FakeSite::routeSequence(const QString &method, const QString &hostPath, const QList<FakeReply> &replies)
{
    const QMutexLocker lock(&mutex);
    // Setting a route again replaces its replies and starts over at the first one.
    routes.insert(routeKey(method, hostPath), Route{replies, 0});
}

void FakeSite::setFallback(const FakeReply &reply)
{
    const QMutexLocker lock(&mutex);
    fallback = reply;
}

void FakeSite::setCertificateFault(const QString &host, CertificateFault fault)
{
    const QMutexLocker lock(&mutex);
    faults.insert(host, fault);
}

void FakeSite::setTunnelFault(const QString &host, TunnelFault fault, int count)
{
    const QMutexLocker lock(&mutex);
    QList<TunnelFault> &waiting = tunnelFaults[host];
    // Adds to the faults already queued: with a count of 2 on an empty queue, the next two tunnels
    // fail and the third goes through.
    for (int n = 0; n < count; ++n)
        waiting.append(fault);
}

std::optional<FakeSite::TunnelFault> FakeSite::takeTunnelFault(const QString &host)
{
    const QMutexLocker lock(&mutex);
    const auto found = tunnelFaults.find(host);
    if (found == tunnelFaults.end() || found->isEmpty())
        return std::nullopt;
    return found->takeFirst();
}

int FakeSite::onPartialRequests(const QString &host, bool reset) const
{
    int count = 0;
    // The connections live in the site's thread: they are looked at there.
    QMetaObject::invokeMethod(
        server, [&] { count = server->partialRequests(host, reset); }, Qt::BlockingQueuedConnection);
    return count;
}

int FakeSite::partialRequests(const QString &host) const
{
    return onPartialRequests(host, false);
}

int FakeSite::resetPartialRequests(const QString &host)
{
    return onPartialRequests(host, true);
}

void FakeSite::holdTunnels(const QString &host, const QString &gate)
{
    const QMutexLocker lock(&mutex);
    tunnelGates.insert(host, gate);
}

void FakeSite::openGate(const QString &gate)
{
    {
        const QMutexLocker lock(&mutex);
        // Recorded before the server is told, so a reply arriving in between finds the gate open
        // instead of starting to wait after the wake-up has passed. The lock ends with this block
        // because the woken connections may call gateOpen(), which takes it.
        openGates.insert(gate);
    }
    // What waits at the gate waits in the site's thread: it goes on there.
    QMetaObject::invokeMethod(server, [&] { server->gateOpened(gate); }, Qt::BlockingQueuedConnection);
}

bool FakeSite::gateOpen(const QString &gate) const
{
    const QMutexLocker lock(&mutex);
    return openGates.contains(gate);
}

int FakeSite::waitingAt(const QString &gate) const
{
    int count = 0;
    QMetaObject::invokeMethod(server, [&] { count = server->waitingAt(gate); }, Qt::BlockingQueuedConnection);
    return count;
}

void FakeSite::holdNextTunnels(const QString &host, const QString &gate, int count)
{
    const QMutexLocker lock(&mutex);
    for (int n = 0; n < count; ++n)
        nextTunnelGates[host].append(gate);
}

QString FakeSite::takeTunnelGate(const QString &host)
{
    const QMutexLocker lock(&mutex);
    QStringList &next = nextTunnelGates[host];
    // Gates queued for single tunnels go first; the host's standing gate applies once that queue
    // is empty.
    const QString gate = next.isEmpty() ? tunnelGates.value(host) : next.takeFirst();
    // A gate already open holds nothing, but its place in the queue has been used up all the same.
    return openGates.contains(gate) ? QString() : gate;
}

void FakeSite::clear()
{
    // A reply or tunnel still waiting at a gate would wait for ever once gates are forgotten,
    // and be counted as waiting by the next test: its connection goes.
    QMetaObject::invokeMethod(server, [&] { server->resetWaiting(); }, Qt::BlockingQueuedConnection);
    // Taken only after the blocking call, since a connection in the server's thread may need the
    // mutex before that call can run.
    const QMutexLocker lock(&mutex);
    routes.clear();
    faults.clear();
    tunnelFaults.clear();
    tunnelGates.clear();
    nextTunnelGates.clear();
    openGates.clear();
    received.clear();
    fallback = notFound();
}

FakeReply FakeSite::replyFor(const FakeRequest &request)
{
    const QMutexLocker lock(&mutex);
    const QString withoutQuery = request.hostPath.section(u'?', 0, 0);
    // From the most specific key to the least. GET a.test/x?q=1 tries "GET a.test/x?q=1", "*
    // a.test/x?q=1", "GET a.test/x" and "* a.test/x", so an exact query for any method beats a
    // bare path for this method.
    for (const QString &key : {routeKey(request.method, request.hostPath), routeKey({}, request.hostPath),
                               routeKey(request.method, withoutQuery), routeKey({}, withoutQuery)}) {
        const auto found = routes.find(key);
        if (found == routes.end() || found->replies.isEmpty())
            continue;
        // The last reply repeats once the sequence is used up: with three replies the index runs
        // 0, 1, 2 and then stays at 2.
        const int index = std::min(found->next, int(found->replies.size()) - 1);
        found->next = index + 1;
        return found->replies[index];
    }
    return fallback;
}

void FakeSite::log(const FakeRequest &request)
{
    const QMutexLocker lock(&mutex);
    received.append(request);
}

FakeCertificates::Leaf FakeSite::certificateFor(const QString &host)
{
    CertificateFault fault;
    {
        // Held for the lookup alone: making a certificate can run openssl for seconds, and the
        // test's thread would be blocked meanwhile.
        const QMutexLocker lock(&mutex);
        fault = faults.value(host, CertificateFault::None);
    }
    switch (fault) {
    case CertificateFault::UntrustedAuthority:
        return certificates.leafFor(host, FakeCertificates::Signer::UntrustedAuthority);
    case CertificateFault::WrongName:
        // Signed by the test authority, so the name is the only thing a client can object to.
        return certificates.leafFor(QStringLiteral("another-name.invalid"),
                                    FakeCertificates::Signer::TestAuthority);
    case CertificateFault::None:
        break;
    }
    return certificates.leafFor(host, FakeCertificates::Signer::TestAuthority);
}

QList<FakeRequest> FakeSite::requests() const
{
    const QMutexLocker lock(&mutex);
    // Returns a copy, so callers can go through it without the lock while new requests arrive.
    return received;
}

QStringList FakeSite::requestedUrls() const
{
    QStringList urls;
    for (const FakeRequest &request : requests())
        urls << request.url;
    return urls;
}

QString FakeSite::routeOf(const QString &url)
{
    return url.mid(url.indexOf(QLatin1String("://")) + 3);
}

void FakeSite::clearRequests()
{
    const QMutexLocker lock(&mutex);
    received.clear();
}

bool FakeSite::waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs, Qt::PreciseTimer);
    // The condition is tested before the deadline, so even a timeout of 0 gives it one chance.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // Keeps this thread's event loop turning, since a client living in the test's thread could
        // not send or receive otherwise.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

bool FakeSite::waitForRequests(int count, int timeoutMs) const
{
    // Counts everything in the log since it was last cleared, not just requests that arrive during
    // the wait.
    return waitUntil([&] { return requests().size() >= count; }, timeoutMs);
}

std::optional<FakeRequest> FakeSite::waitForRequest(const std::function<bool(const FakeRequest &)> &match,
                                                    int timeoutMs) const
{
    std::optional<FakeRequest> found;
    // The result can be ignored: on a timeout nothing was found and the optional stays empty. A
    // matching request already in the log returns at once.
    waitUntil(
        [&] {
            for (const FakeRequest &request : requests()) {
                if (match(request)) {
                    found = request;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}
