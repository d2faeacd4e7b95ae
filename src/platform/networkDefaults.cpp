#include "networkDefaults.h"

#include <QCoreApplication>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QSslConfiguration>
#include <QTimer>
#include <utility>

namespace networkDefaults
{

namespace
{
QNetworkAccessManager *managers[laneCount + 1] = {};
// Managers replaced by renewLane whose requests have not all ended yet.
QList<QNetworkAccessManager *> retired;

// Deleted before the application object goes, while Qt's TLS support is still there for the
// connections they close.
void deleteManagers()
{
    for (QNetworkAccessManager *&lane : managers)
        delete std::exchange(lane, nullptr);
    qDeleteAll(std::exchange(retired, {}));
}

int laneIndex(int lane)
{
    return lane > 0 && lane <= laneCount ? lane : 0;
}

// A retired manager goes once it has no reply left (its replies are its children).
void retire(QNetworkAccessManager *old)
{
    retired.append(old);
    auto *check = new QTimer(old);
    QObject::connect(check, &QTimer::timeout, old, [old] {
        if (!old->findChildren<QNetworkReply *>().isEmpty())
            return;
        retired.removeOne(old);
        old->deleteLater();
    });
    check->start(1000);
}
} // namespace

QNetworkAccessManager &manager()
{
    return manager(0);
}

QNetworkAccessManager &manager(int lane)
{
    QNetworkAccessManager *&chosen = managers[laneIndex(lane)];
    if (!chosen) {
        // Desktop programs go through the proxy the user configured (http_proxy, https_proxy).
        QNetworkProxyFactory::setUseSystemConfiguration(true);
        chosen = new QNetworkAccessManager;
        chosen->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        chosen->setStrictTransportSecurityEnabled(false);
        static const bool registered = (qAddPostRoutine(deleteManagers), true);
        Q_UNUSED(registered)
    }
    return *chosen;
}

void renewLane(int lane, const QNetworkAccessManager *used)
{
    QNetworkAccessManager *&current = managers[laneIndex(lane)];
    if (used && current != used)
        return;
    if (QNetworkAccessManager *old = std::exchange(current, nullptr))
        retire(old);
}

QUrl requestUrl(const QString &written, bool secure)
{
    QUrl url(written, QUrl::TolerantMode);
    if (secure)
        url.setScheme(QStringLiteral("https"));
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 && url.port() == 80)
        url.setPort(-1);
    return url;
}

QNetworkRequest makeRequest(const QUrl &url)
{
    QNetworkRequest request(url);
    // Redirect replies are pages the callers read themselves.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Cookies are built and sent only through the callers' own "cookie" header.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // HTTP/1.1 keeps header lines as the server wrote them, the same with the real site and the test site.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    QSslConfiguration tls = request.sslConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(tls);
    return request;
}

} // namespace networkDefaults
