#include "HTTPSocket.h"

#include "networkDefaults.h"
#include "networkLane.h"
#include "offLoop.h"
#include "sendOnceBody.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStringDecoder>
#include <QThread>
#include <algorithm>

namespace
{

// Qt joins repeated header lines into one value, standing where the last of them stood:
// Set-Cookie values with "\n", others with ", ". Set-Cookie lines are split back, in their
// order (a value never holds a newline); the others cannot be told apart from a value that
// holds ", " and stay one entry.
InternetHeaders headersOf(const QNetworkReply &reply)
{
    InternetHeaders headers;
    for (const auto &[rawName, rawValue] : reply.rawHeaderPairs()) {
        const QString name = QString::fromUtf8(rawName);
        if (rawName.compare("set-cookie", Qt::CaseInsensitive) == 0) {
            for (const QByteArray &line : rawValue.split('\n'))
                headers.AppendHeader(name, QString::fromUtf8(line));
        } else {
            headers.AppendHeader(name, QString::fromUtf8(rawValue));
        }
    }
    return headers;
}

// The charset parameter of a Content-Type value, empty when it names none.
QByteArray charsetOf(const QByteArray &contentType)
{
    for (const QByteArray &part : contentType.split(';')) {
        const QByteArray parameter = part.trimmed();
        if (parameter.left(8).compare("charset=", Qt::CaseInsensitive) == 0) {
            QByteArray name = parameter.mid(8).trimmed();
            if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"'))
                name = name.mid(1, name.size() - 2);
            return name;
        }
    }
    return {};
}

// What tests read of the loop's share of the answers (HTTPSocket::loopWorkDone), and the
// sockets whose answers they hold with Qt. Touched on the event loop only.
struct answerSeams {
    HTTPSocket::loopWork done;
    bool held = false;
    QList<QPointer<HTTPSocket>> waiting;
};

answerSeams &seams()
{
    static answerSeams all;
    return all;
}

bool onTheLoop()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

// The answer's pieces as one text.
QString decodePage(const QList<QByteArray> &pieces, qsizetype bytes, const QByteArray &contentType)
{
    if (onTheLoop())
        seams().done.largestPageJoined = std::max<qint64>(seams().done.largestPageJoined, bytes);
    QByteArray page;
    if (pieces.size() == 1) {
        page = pieces.first();
    } else {
        page.reserve(bytes);
        for (const QByteArray &piece : pieces)
            page += piece;
    }
    const QByteArray charset = charsetOf(contentType);
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoder.decode(page);
    }
    return QString::fromUtf8(page);
}

// A Content-Length must be a number of bytes: with any other text the client would read on to
// the connection's close, and a page cut short there would pass for a whole one.
bool isByteCount(const QByteArray &length)
{
    const QByteArray digits = length.trimmed();
    return !digits.isEmpty() &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Pages up to this size are joined and decoded on the event loop, within a millisecond.
constexpr qsizetype decodeHereBytes = 512 * 1024;
// The most of an answer taken from Qt in one turn of the event loop: its copy takes a fraction of
// a millisecond.
constexpr qint64 takenPerTurnBytes = 256 * 1024;

bool isTransportFailure(QNetworkReply::NetworkError error)
{
    // Content errors (2xx codes of Qt's list) and server errors (4xx) come with a whole HTTP reply.
    const bool httpReply =
        (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
        (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
    return error != QNetworkReply::NoError && !httpReply;
}

// Whether the guard says a write of the released byte returned past its last instant.
bool guardSaysLate(const lastByteGuard *guard)
{
    if (!guard || guard->result() != lastByteGuard::verdict::written)
        return false;
    return guard->leftAtBootMs() >= guard->lastInstantBootMs();
}

} // namespace

HTTPSocket::HTTPSocket(QObject *parent) : QObject(parent), requestTimeout(networkDefaults::requestTimeoutMs)
{
    timeoutTimer.setSingleShot(true);
    timeoutTimer.setTimerType(Qt::PreciseTimer);
    connect(&timeoutTimer, &QTimer::timeout, this, &HTTPSocket::timedOut);
}

HTTPSocket::~HTTPSocket()
{
    letGo();
}

void HTTPSocket::SetRequestHeader(const QString &name, const QString &value)
{
    for (auto &[existing, existingValue] : requestHeaders) {
        if (existing.compare(name, Qt::CaseInsensitive) == 0) {
            existingValue = value;
            return;
        }
    }
    requestHeaders.append({name, value});
}

void HTTPSocket::RemoveRequestHeader(const QString &name)
{
    requestHeaders.removeIf(
        [&](const auto &header) { return header.first.compare(name, Qt::CaseInsensitive) == 0; });
}

void HTTPSocket::SetFormData(const Dictionary &form)
{
    formData = form;
}

void HTTPSocket::Get(const QString &url)
{
    send("GET", url);
}

void HTTPSocket::Post(const QString &url)
{
    send("POST", url);
}

void HTTPSocket::PostHeld(const QString &url)
{
    send("POST", url, true);
}

bool HTTPSocket::ReleaseHeld(qint64 lastInstantBootMs)
{
    if (!reply || !holding || !heldBody)
        return false;
    holding = false;
    const quint64 current = generation;
    // Told on the network thread (or in Qt's read of the body): acted on here, on the loop.
    lastByte->arm(lastInstantBootMs, [this, current] {
        QMetaObject::invokeMethod(
            this,
            [this, current] {
                if (generation == current)
                    lastByteTold();
            },
            Qt::QueuedConnection);
    });
    heldBody->release();
    return true;
}

bool HTTPSocket::Held() const
{
    return holding;
}

bool HTTPSocket::HeldOnConnection() const
{
    return holding && heldOnConnection;
}

bool HTTPSocket::Sending() const
{
    return reply && bodyBytes > 0 && !bodySent;
}

void HTTPSocket::Close()
{
    detach();
}

void HTTPSocket::send(const QByteArray &verb, const QString &url, bool hold)
{
    detach();
    QNetworkRequest request = networkDefaults::makeRequest(networkDefaults::requestUrl(url, secureMode()));
    for (const auto &[name, value] : requestHeaders) {
        // Qt drops a header whose value is a null byte array; an empty value must still go out.
        QByteArray bytes = value.toUtf8();
        if (bytes.isNull())
            bytes = QByteArray("", 0);
        request.setRawHeader(name.toUtf8(), bytes);
    }
    QByteArray body;
    if (verb == "POST") {
        body = formData.formEncoded();
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/x-www-form-urlencoded"));
    }
    requestedUrl = url;
    QNetworkAccessManager &through = connectionLane ? connectionLane->manager() : networkDefaults::manager();
    if (verb == "POST") {
        request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
        // Read as the request goes out, so that Qt cannot keep a copy to send again.
        request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        // Sent tells whether a server can have the request at all: its progress is never
        // thinned out, whatever Qt takes the body's size to be.
        request.setAttribute(QNetworkRequest::EmitAllUploadProgressSignalsAttribute, true);
        lastByte = hold ? std::make_shared<lastByteGuard>() : nullptr;
        auto *once = new sendOnceBody(body, hold, lastByte, this);
        heldBody = once;
        holding = once->holding();
        reply = through.sendCustomRequest(request, verb, once);
        once->setParent(reply);
        bodyBytes = body.size();
        connect(reply, &QNetworkReply::uploadProgress, this, &HTTPSocket::replyUploaded);
    } else {
        lastByte = nullptr;
        reply = through.sendCustomRequest(request, verb, body);
    }
    reachedConnection = false;
    connect(reply, &QNetworkReply::requestSent, this, [this] {
        reachedConnection = true;
        // A request without a body is all sent with its headers.
        if (bodyBytes == 0)
            allSent();
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, &HTTPSocket::replyHeaders);
    connect(reply, &QNetworkReply::readyRead, this, &HTTPSocket::replyData);
    connect(reply, &QNetworkReply::finished, this, &HTTPSocket::replyFinished);
    timeoutTimer.start(requestTimeout);
}

void HTTPSocket::letGo()
{
    ++generation;
    timeoutTimer.stop();
    heldBody = nullptr;
    awaitingLastWrite = false;
    // What it told stays readable until the next request.
    if (lastByte)
        lastByte->stop();
    receivedPieces.clear();
    receivedBytes = 0;
    replyComplete = false;
    takeScheduled = false;
    if (!reply)
        return;
    QNetworkReply *current = std::exchange(reply, nullptr);
    current->disconnect(this);
    // Given up while its connection never carried it: that connection may never answer.
    if (!current->isFinished() && !reachedConnection && connectionLane)
        connectionLane->givenUpBeforeItsConnection(current->manager());
    current->abort();
    current->deleteLater();
}

// Lets go of the current reply and forgets the request.
void HTTPSocket::detach()
{
    letGo();
    holding = false;
    bodyBytes = 0;
    bodySent = false;
    heldOnConnection = false;
    leftLate = false;
    sentFor.invalidate();
    receivedHeaders = InternetHeaders();
    receivedStatus = 0;
    connectedDelivered = false;
    headersDelivered = false;
}

// Each deliver function runs one event and tells whether the same request is still current.
bool HTTPSocket::deliverConnected()
{
    if (connectedDelivered)
        return true;
    connectedDelivered = true;
    const QPointer<HTTPSocket> self(this);
    const quint64 current = generation;
    Event_Connected();
    return self && generation == current;
}

bool HTTPSocket::deliverHeaders()
{
    if (headersDelivered)
        return true;
    if (reply->hasRawHeader("Content-Length") && !isByteCount(reply->rawHeader("Content-Length"))) {
        fail(QNetworkReply::ProtocolFailure);
        return false;
    }
    if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() >
        networkDefaults::maximumPageBytes) {
        fail(networkDefaults::errorTooLarge);
        return false;
    }
    if (!deliverConnected())
        return false;
    headersDelivered = true;
    receivedStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    receivedHeaders = headersOf(*reply);
    const QPointer<HTTPSocket> self(this);
    const quint64 current = generation;
    Event_HeadersReceived(receivedHeaders, receivedStatus);
    return self && generation == current;
}

void HTTPSocket::replyHeaders()
{
    reachedConnection = true;
    if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return;
    if (sentFor.isValid() && !headersDelivered && connectionLane)
        connectionLane->answeredAfter(sentFor.nsecsElapsed() / 1000);
    deliverHeaders();
}

void HTTPSocket::allSent()
{
    if (!sentFor.isValid())
        sentFor.start();
}

// Reported once the network thread has taken the bytes over; the total Qt gives is not always
// the body's size (a body read as it goes out has none), so the body's own size counts.
void HTTPSocket::replyUploaded(qint64 bytesSent)
{
    reachedConnection = reachedConnection || bytesSent > 0;
    if (holding && !heldOnConnection && bytesSent >= bodyBytes - 1) {
        heldOnConnection = true;
        const QPointer<HTTPSocket> self(this);
        const quint64 current = generation;
        Event_HeldOnConnection();
        if (!self || generation != current)
            return;
    }
    if (bodySent || bytesSent < bodyBytes)
        return;
    // Qt reports the body taken by its connection before the network thread writes the last of
    // it: where that thread checks the byte, its write decides.
    if (lastByte && lastByte->writerWatched() && !lastByte->writtenOrAwaited()) {
        awaitingLastWrite = true;
        return;
    }
    bodyOut();
}

void HTTPSocket::bodyOut()
{
    awaitingLastWrite = false;
    bodySent = true;
    leftLate = guardSaysLate(lastByte.get());
    allSent();
    Event_Sent();
}

void HTTPSocket::lastByteTold()
{
    if (!reply)
        return;
    if (lastByte->result() == lastByteGuard::verdict::cut)
        fail(networkDefaults::errorLastInstantPassed);
    else if (awaitingLastWrite)
        bodyOut();
    else if (bodySent && !leftLate && guardSaysLate(lastByte.get())) {
        leftLate = true;
        Event_LastByteLeftLate();
    }
}

// What has come of the answer is taken from Qt a piece at a time, one piece per turn of the
// event loop, and kept as it came: copying a page of megabytes that came at once, or that a loop
// fallen behind finds waiting in many pieces, or joining it as it grows, would hold the loop,
// which releases the final bids. A finished answer becomes its page once all of it is taken.
void HTTPSocket::replyData()
{
    reachedConnection = true;
    takeOnNextTurn();
}

void HTTPSocket::takeReceived()
{
    answerSeams &tests = seams();
    if (tests.held) {
        if (!tests.waiting.contains(this))
            tests.waiting.append(this);
        return;
    }
    QByteArray piece = reply->read(std::min(reply->bytesAvailable(), takenPerTurnBytes));
    tests.done.largestTake = std::max<qint64>(tests.done.largestTake, piece.size());
    if (!piece.isEmpty()) {
        receivedBytes += piece.size();
        receivedPieces.append(std::move(piece));
        if (receivedBytes > networkDefaults::maximumPageBytes) {
            fail(networkDefaults::errorTooLarge);
            return;
        }
    }
    if (reply->bytesAvailable() > 0) {
        takeOnNextTurn();
        return;
    }
    if (replyComplete)
        pageComplete();
}

void HTTPSocket::takeOnNextTurn()
{
    if (takeScheduled)
        return;
    takeScheduled = true;
    const quint64 current = generation;
    QTimer::singleShot(0, this, [this, current] {
        if (generation != current)
            return;
        takeScheduled = false;
        takeReceived();
    });
}

void HTTPSocket::replyFinished()
{
    const QNetworkReply::NetworkError error = reply->error();
    const bool isPage =
        !isTransportFailure(error) && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (!isPage) {
        fail(error == QNetworkReply::NoError ? QNetworkReply::UnknownNetworkError : error);
        return;
    }
    // All of it is in: what is left to take is taken over the next turns, the time-out over.
    replyComplete = true;
    timeoutTimer.stop();
    takeReceived();
}

void HTTPSocket::pageComplete()
{
    if (!deliverHeaders())
        return;
    QList<QByteArray> pieces = std::exchange(receivedPieces, {});
    const qsizetype bytes = std::exchange(receivedBytes, 0);
    const QByteArray contentType = reply->rawHeader("Content-Type");
    const QString url = requestedUrl;
    const InternetHeaders pageHeaders = receivedHeaders;
    const int status = receivedStatus;
    letGo();
    if (bytes < decodeHereBytes) {
        Event_PageReceived(url, status, pageHeaders, decodePage(pieces, bytes, contentType));
        return;
    }
    // Joining and decoding a page of megabytes takes milliseconds: off the event loop, which
    // releases the final bids; the pieces are let go of there too. A new request or Close
    // meanwhile drops it, as it would any event.
    const quint64 current = generation;
    offLoop::run<QString>(
        this,
        [pieces = std::move(pieces), bytes, contentType] { return decodePage(pieces, bytes, contentType); },
        [this, current, url, status, pageHeaders](const QString &content) {
            if (generation == current)
                Event_PageReceived(url, status, pageHeaders, content);
        });
}

HTTPSocket::loopWork HTTPSocket::loopWorkDone()
{
    return seams().done;
}

void HTTPSocket::resetLoopWork()
{
    seams().done = {};
}

void HTTPSocket::holdAnswers(bool held)
{
    answerSeams &tests = seams();
    tests.held = held;
    if (held)
        return;
    for (const QPointer<HTTPSocket> &socket : std::exchange(tests.waiting, {})) {
        if (socket && socket->reply)
            socket->takeOnNextTurn();
    }
}

int HTTPSocket::heldAnswers()
{
    const answerSeams &tests = seams();
    return int(
        std::count_if(tests.waiting.begin(), tests.waiting.end(), [](const QPointer<HTTPSocket> &socket) {
            return socket && socket->reply && socket->replyComplete;
        }));
}

void HTTPSocket::timedOut()
{
    fail(networkDefaults::errorTimedOut);
}

void HTTPSocket::fail(int code)
{
    // Qt's own word for a connection whose write was refused is a closed connection.
    if (lastByte && lastByte->result() == lastByteGuard::verdict::cut)
        code = networkDefaults::errorLastInstantPassed;
    letGo();
    Event_Error(code);
}

void HTTPSocket::Event_Connected()
{
    if (onConnected)
        onConnected();
}

void HTTPSocket::Event_HeadersReceived(const InternetHeaders &headers, int httpStatus)
{
    if (onHeadersReceived)
        onHeadersReceived(headers, httpStatus);
}

void HTTPSocket::Event_PageReceived(const QString &url, int httpStatus, const InternetHeaders &headers,
                                    const QString &content)
{
    if (onPageReceived)
        onPageReceived(url, httpStatus, headers, content);
}

void HTTPSocket::Event_Error(int code)
{
    if (onError)
        onError(code);
}

void HTTPSocket::Event_Sent()
{
    if (onSent)
        onSent();
}

void HTTPSocket::Event_HeldOnConnection()
{
    if (onHeldOnConnection)
        onHeldOnConnection();
}

void HTTPSocket::Event_LastByteLeftLate()
{
    if (onLastByteLeftLate)
        onLastByteLeftLate();
}
