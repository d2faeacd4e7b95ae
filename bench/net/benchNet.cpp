// Round trips of an HTTPS request through the fake site, from Get to the page event:
// on a new connection each time (proxy CONNECT and TLS handshake included), and one after
// the other on a kept connection. Usage: bench_net [round trips per series]
#include "FakeSite.h"
#include "benchStats.h"
#include "platform/HTTPSecureSocket.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

namespace
{

const QString host = QStringLiteral("bench.shop.test");

// One GET, timed in milliseconds; a negative figure when it failed.
double roundTrip(HTTPSecureSocket &socket, const QString &url)
{
    QEventLoop loop;
    bool paged = false;
    socket.onPageReceived = [&](const QString &, int, const InternetHeaders &, const QString &) {
        paged = true;
        loop.quit();
    };
    socket.onError = [&](int) { loop.quit(); };
    QElapsedTimer clock;
    clock.start();
    socket.Get(url);
    loop.exec();
    return paged ? double(clock.nsecsElapsed()) / 1e6 : -1;
}

bool series(const QString &name, const QString &path, int count)
{
    HTTPSecureSocket socket;
    roundTrip(socket, "https://" + host + path); // warm up: the host's certificate is made once
    BenchStats stats;
    for (int i = 0; i < count; ++i) {
        const double ms = roundTrip(socket, "https://" + host + path);
        if (ms < 0) {
            QTextStream(stderr) << name << ": request failed" << Qt::endl;
            return false;
        }
        stats.add(ms);
    }
    stats.print(name, "ms");
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const int count = argc > 1 ? std::max(1, QString(argv[1]).toInt()) : 200;

    FakeSite site;
    if (!site.start()) {
        QTextStream(stderr) << "the fake site did not start" << Qt::endl;
        return 1;
    }
    site.routeThisProcess();
    site.trustTestAuthority();
    FakeReply closing = FakeReply::page(QByteArray(2000, 'x'));
    closing.closeConnection = true;
    site.route("GET", host + "/new", closing);
    site.route("GET", host + "/kept", FakeReply::page(QByteArray(2000, 'x')));

    const bool ok = series("https round trip, new connection", "/new", count) &&
                    series("https round trip, kept connection", "/kept", count);
    return ok ? 0 : 1;
}
