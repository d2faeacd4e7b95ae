#pragma once
// Every network default of the program in one place: the access manager the sockets share,
// how each request is set up, and the limits every request runs under.
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <functional>
#include <memory>

class QNetworkAccessManager;

namespace networkDefaults
{

// A request that has not finished after this long fails with errorTimedOut.
constexpr int requestTimeoutMs = 60'000;
// A sign-in step or a snipe's first bid step that has not finished by then has failed: the
// final bid must still find time to go out. The final bid itself may take longer to be
// answered. (Variables, so that tests can shorten them.)
inline int stepTimeoutMs = 15'000;
inline int finalBidTimeoutMs = 60'000;
// A page larger than this fails with errorTooLarge: no page the program reads comes near it.
constexpr qint64 maximumPageBytes = 8 * 1024 * 1024;

// Codes of the Error event: Qt's network error numbers, and these two of our own choosing.
constexpr int errorTimedOut = QNetworkReply::TimeoutError;
constexpr int errorTooLarge = QNetworkReply::UnknownContentError;
// A held request whose last byte would have been written after the last instant it was let go
// with (HTTPSocket::ReleaseHeld): it was not, and the request is cut.
constexpr int errorLastInstantPassed = QNetworkReply::OperationCanceledError;

// The manager every socket without a lane of its own shares (networkLane), created on first
// use in the thread that runs the sockets; it honours the system proxy settings.
QNetworkAccessManager &manager();

// A further manager with the same settings, connections and a network thread of its own.
QNetworkAccessManager *newManager();
// Lets go of a manager made by newManager: it is deleted once none of its requests is left and
// while the program is quiet (setQuietWhen), since deleting one waits for its network thread to
// end. Requests still under way on it go on meanwhile.
void retire(QNetworkAccessManager *manager);
// When retired managers may be deleted: while `quiet` holds (always, until set).
void setQuietWhen(std::function<bool()> quiet);

// The address a request goes to: as written (tolerant parsing keeps "//", "&amp;" and "%2F"),
// over HTTPS when secure, and on the default HTTPS port when an HTTPS address names port 80.
QUrl requestUrl(const QString &written, bool secure);

// A request with the program's settings: no redirects followed, no cookie jar, HTTP/1.1,
// TLS that always verifies the peer.
QNetworkRequest makeRequest(const QUrl &url);

// Every TCP connection of the program sends a small write at once (TCP_NODELAY): see
// socketCallOverrides.cpp.

} // namespace networkDefaults
