#pragma once
// One request as the fake site received it.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <utility>

struct FakeRequest {
    QString method;
    // Absolute address exactly as sent: the request target of a plain proxy request, or
    // "https://" + the tunnel's host (and port when not 443) + the target inside a tunnel.
    QString url;
    // Host (with a port other than the scheme's default) and the target: "host/path?query".
    QString hostPath;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // The decoded fields of a form-encoded body, in order.
    QList<std::pair<QString, QString>> form;
    // When the whole request had arrived: steady clock (std::chrono::steady_clock, in ms) and wall time.
    double steadyMs = 0;
    QDateTime wallTime;

    bool secure() const { return url.startsWith(QLatin1String("https://")); }
    // First value of a header, ignoring letter case; null when absent.
    QByteArray header(const QByteArray &name) const;
    int headerCount(const QByteArray &name) const;
    QString formValue(const QString &name) const;
};
