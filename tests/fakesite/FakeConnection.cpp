/*
 * Collects what the socket delivers, cuts it into HTTP requests and answers them in order, in
 * plain text or inside TLS after a CONNECT. Data goes from readRequests() through takeRequest() to
 * the site's log and reply lookup, then through answer() to write(). While the waiting flag is
 * set, no request is taken from the buffer, which keeps replies in order behind a delay or a gate.
 * Once a held reply is written, readRequests() runs again for what arrived meanwhile.
 */
#include "FakeConnection.h"

#include "FakeSite.h"

#include <QSslSocket>
#include <QTimer>
#include <chrono>
#include <utility>

namespace
{

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

bool hasHeader(const QList<std::pair<QByteArray, QByteArray>> &headers, const QByteArray &name)
{
    for (const auto &entry : headers) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QList<std::pair<QString, QString>> decodeForm(const QByteArray &body)
{
    QList<std::pair<QString, QString>> fields;
    for (const QByteArray &pair : body.split('&')) {
        if (pair.isEmpty())
            continue;
        // "a=1+2&b" gives the fields ("a", "1 2") and ("b", ""): a part without an equals sign is
        // a name with an empty value.
        const qsizetype equals = pair.indexOf('=');
        auto decode = [](QByteArray text) {
            // Plus signs become spaces before percent decoding; the other way round, an encoded
            // plus (%2B) would end up as a space too.
            return QString::fromUtf8(QByteArray::fromPercentEncoding(text.replace('+', ' ')));
        };
        fields.append({decode(pair.left(equals < 0 ? pair.size() : equals)),
                       equals < 0 ? QString() : decode(pair.mid(equals + 1))});
    }
    return fields;
}

} // namespace

FakeConnection::FakeConnection(FakeSite &site, QSslSocket *socket, QObject *parent)
    : QObject(parent), site(site), socket(socket)
{
    // Makes the connection the socket's owner, so deleting the connection deletes the socket with
    // it.
    socket->setParent(this);
    connect(socket, &QSslSocket::readyRead, this, &FakeConnection::readRequests);
    connect(socket, &QSslSocket::disconnected, this, &QObject::deleteLater);
    // Aborting can also emit disconnected and ask for deletion a second time; repeated
    // deleteLater() calls still delete the object once.
    connect(socket, &QSslSocket::errorOccurred, this, [this] {
        this->socket->abort();
        deleteLater();
    });
}

bool FakeConnection::takeRequest(FakeRequest &request, QByteArray &target, bool &closeAfter)
{
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return false;
    QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    const QList<QByteArray> requestLine = lines.takeFirst().split(' ');
    for (const QByteArray &line : lines) {
        const qsizetype colon = line.indexOf(':');
        // A line without a colon, or with nothing before it, is dropped rather than failing the
        // request.
        if (colon > 0)
            request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    // A missing or unreadable length converts to 0, so such a request ends at its blank line.
    const qsizetype length = request.header("Content-Length").toLongLong();
    // With the head ending at byte 40 and a length of 10, 54 bytes are needed: 4 are the blank
    // line's separator. Until then the buffer stays untouched and parsing starts afresh with the
    // next data.
    if (buffer.size() < headEnd + 4 + length)
        return false;
    request.body = buffer.mid(headEnd + 4, length);
    // Removes this request alone; the start of a following one stays in the buffer for the
    // caller's next round.
    buffer.remove(0, headEnd + 4 + length);

    request.method = QString::fromLatin1(requestLine.value(0));
    target = requestLine.value(1);
    closeAfter = request.header("Connection").toLower().contains("close") ||
                 request.header("Proxy-Connection").toLower().contains("close") ||
                 requestLine.value(2) == "HTTP/1.0";
    if (request.header("Content-Type").toLower().startsWith("application/x-www-form-urlencoded"))
        request.form = decodeForm(request.body);
    request.steadyMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    request.wallTime = QDateTime::currentDateTime();
    return true;
}

void FakeConnection::readRequests()
{
    buffer += socket->readAll();
    while (!waiting) {
        FakeRequest request;
        QByteArray target;
        bool closeAfter = false;
        if (!takeRequest(request, target, closeAfter))
            return;
        // Only a connection without a tunnel can open one; a CONNECT inside a tunnel is logged and
        // answered like any other request.
        if (request.method == QLatin1String("CONNECT") && tunnelHost.isEmpty()) {
            openTunnel(target);
            continue;
        }
        if (tunnelHost.isEmpty()) {
            request.url = QString::fromUtf8(target);
            const qsizetype schemeEnd = request.url.indexOf(QLatin1String("://"));
            request.hostPath = schemeEnd < 0 ? request.url : request.url.mid(schemeEnd + 3);
        } else {
            request.hostPath = tunnelHost + QString::fromUtf8(target);
            request.url = QLatin1String("https://") + request.hostPath;
        }
        // Logged before it is answered, so a client that has its reply can count on the request
        // being in the log.
        site.log(request);
        answer(site.replyFor(request), closeAfter);
    }
}

bool FakeConnection::holdsPartialRequest(const QString &host) const
{
    const QString connectionHost = tunnelHost.section(u':', 0, 0);
    // Whole requests queued behind a held reply are in the buffer too, so a waiting connection is
    // not counted.
    return connectionHost == host && !buffer.isEmpty() && !waiting;
}

void FakeConnection::reset()
{
    // Deletion happens only back in the event loop; until then the flag keeps readRequests() from
    // taking another request.
    waiting = true;
    socket->abort();
    deleteLater();
}

bool FakeConnection::tunnelFault(const QString &host)
{
    // Taking the fault uses it up, so it hits this tunnel and not the next.
    const std::optional<FakeSite::TunnelFault> fault = site.takeTunnelFault(host);
    if (!fault)
        return false;
    // Nothing more is read from this connection.
    waiting = true;
    switch (*fault) {
    case FakeSite::TunnelFault::Refused:
        socket->write("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        break;
    case FakeSite::TunnelFault::Stalled:
        break;
    case FakeSite::TunnelFault::StalledHandshake:
        // The client is told to begin TLS, but encryption is never started here, so its handshake
        // gets no answer.
        socket->write("HTTP/1.1 200 Connection established\r\n\r\n");
        break;
    }
    return true;
}

void FakeConnection::openTunnel(const QByteArray &authority)
{
    const QString hostPort = QString::fromUtf8(authority);
    const qsizetype colon = hostPort.lastIndexOf(u':');
    const QString host = colon < 0 ? hostPort : hostPort.left(colon);
    // "a.test:443" is kept as "a.test", while "a.test:8443" keeps its port and so shows it in the
    // logged address. Faults and gates are looked up by the host alone in both cases.
    tunnelHost = hostPort.endsWith(QLatin1String(":443")) ? host : hostPort;
    // Faults come before gates, so a tunnel that fails does not use up a gate meant for a later
    // one.
    if (tunnelFault(host))
        return;
    gate = site.takeTunnelGate(host);
    if (!gate.isEmpty()) {
        waiting = true;
        return;
    }
    encryptTunnel();
}

void FakeConnection::encryptTunnel()
{
    const QString host = tunnelHost.section(u':', 0, 0);
    const FakeCertificates::Leaf leaf = site.certificateFor(host);
    // Checked before the 200 is sent, so a client never sees a tunnel accepted that has no
    // certificate to offer.
    if (leaf.certificate.isNull()) {
        waiting = true;
        socket->abort();
        deleteLater();
        return;
    }
    // Has to be written before encryption starts, because the client expects this answer in plain
    // text.
    socket->write("HTTP/1.1 200 Connection established\r\n\r\n");
    socket->setLocalCertificate(leaf.certificate);
    socket->setPrivateKey(leaf.key);
    socket->setPeerVerifyMode(QSslSocket::VerifyNone);
    socket->startServerEncryption();
}

void FakeConnection::gateOpened(const QString &name)
{
    if (gate.isEmpty() || gate != name)
        return;
    gate.clear();
    waiting = false;
    // Tells the two waits apart: answer() stores the reply together with its gate, while a tunnel
    // held by openTunnel() leaves the stored reply at its default.
    if (gatedReply.gate.isEmpty()) {
        encryptTunnel();
        return;
    }
    FakeReply reply = std::exchange(gatedReply, FakeReply());
    // Without its gate the reply passes straight through answer(), where its delay, if it has one,
    // starts only now.
    reply.gate.clear();
    answer(reply, gatedClose);
    readRequests();
}

void FakeConnection::answer(const FakeReply &reply, bool closeAfter)
{
    if (!reply.gate.isEmpty() && !site.gateOpen(reply.gate)) {
        waiting = true;
        gate = reply.gate;
        gatedReply = reply;
        gatedClose = closeAfter;
        return;
    }
    switch (reply.kind) {
    case FakeReply::Kind::Reset:
        waiting = true;
        socket->abort();
        deleteLater();
        return;
    case FakeReply::Kind::Hang:
        waiting = true;
        return;
    case FakeReply::Kind::Page:
    case FakeReply::Kind::CutByReset:
    case FakeReply::Kind::HeadersThenHang:
        break;
    }
    if (reply.delayMs <= 0) {
        write(reply, closeAfter);
        return;
    }
    waiting = true;
    // The timer is bound to this object, so it does not fire once the connection is gone. The
    // reply is captured by value because the caller's reference ends before then.
    QTimer::singleShot(reply.delayMs, Qt::PreciseTimer, this, [this, reply, closeAfter] {
        // Cleared before writing, since write() may set it again for a reply that closes or hangs.
        waiting = false;
        write(reply, closeAfter);
        readRequests();
    });
}

void FakeConnection::write(const FakeReply &reply, bool closeAfter)
{
    const bool closing = closeAfter || reply.closeConnection;
    QByteArray out =
        "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    for (const auto &[name, value] : reply.headers)
        out += name + ": " + value + "\r\n";
    if (!hasHeader(reply.headers, "Content-Type"))
        out += "Content-Type: text/html; charset=UTF-8\r\n";
    // A length given by the script wins. Otherwise the full body size is announced even for a
    // reply cut short: of 101 bytes promised, 50 are sent.
    if (reply.sendLength && !hasHeader(reply.headers, "Content-Length"))
        out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    if (closing)
        out += "Connection: close\r\n";
    out += "\r\n";
    switch (reply.kind) {
    case FakeReply::Kind::HeadersThenHang:
        socket->write(out);
        waiting = true;
        return;
    case FakeReply::Kind::CutByReset:
        socket->write(out + reply.body.left(reply.body.size() / 2));
        waiting = true;
        resetWhenSent();
        return;
    default:
        break;
    }
    socket->write(out + reply.body);
    if (closing) {
        waiting = true;
        // Unlike abort(), this sends the pending bytes before closing, so the body arrives whole.
        socket->disconnectFromHost();
    }
}

void FakeConnection::resetWhenSent()
{
    // Inside TLS, bytes wait first as plain data and then as encrypted data. abort() discards
    // both, so this polls every 5 ms until the two counts are zero.
    if (socket->bytesToWrite() == 0 && socket->encryptedBytesToWrite() == 0) {
        socket->abort();
        deleteLater();
        return;
    }
    QTimer::singleShot(5, this, &FakeConnection::resetWhenSent);
}
