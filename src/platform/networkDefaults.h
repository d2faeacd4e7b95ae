#pragma once
// Every network default of the program in one place: the one access manager all sockets
// share, how each request is set up, and the limits every request runs under.
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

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

// Created on first use in the thread that runs the sockets; it honours the system proxy settings.
QNetworkAccessManager &manager();

// Lanes: further access managers with the same settings, each with connections (and a network
// thread) of its own. One manager opens at most six connections to a host and queues the rest,
// so requests that must all leave at one moment (many snipes bidding together) spread over
// lanes. Lane 0 is the shared manager.
constexpr int laneCount = 20;
QNetworkAccessManager &manager(int lane);
// Gives a lane a new access manager. A request given up before its connection ever carried it
// (a proxy tunnel or TLS handshake that never answers) leaves that connection behind, and Qt
// queues the lane's later requests to the host behind it; the new manager starts afresh.
// Requests still under way on the old one go on, and it goes once they have ended. Given the
// manager a request used, the lane is renewed only while that is still its manager.
void renewLane(int lane, const QNetworkAccessManager *used = nullptr);

// The address a request goes to: as written (tolerant parsing keeps "//", "&amp;" and "%2F"),
// over HTTPS when secure, and on the default HTTPS port when an HTTPS address names port 80.
QUrl requestUrl(const QString &written, bool secure);

// A request with the program's settings: no redirects followed, no cookie jar, HTTP/1.1,
// TLS that always verifies the peer.
QNetworkRequest makeRequest(const QUrl &url);

} // namespace networkDefaults
