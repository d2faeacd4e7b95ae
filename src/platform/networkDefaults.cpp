#include "networkDefaults.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QPointer>
#include <QSslConfiguration>
#include <QTimer>
#include <utility>

namespace networkDefaults
{

namespace
{
QNetworkAccessManager *shared = nullptr;
// Every manager made by newManager that is still there, and those of them let go of.
QList<QPointer<QNetworkAccessManager>> made;
QList<QPointer<QNetworkAccessManager>> retired;
std::function<bool()> quietNow;

// Deleted before the application object goes, while Qt's TLS support is still there for the
// connections they close.
void deleteManagers()
{
    delete std::exchange(shared, nullptr);
    for (const QPointer<QNetworkAccessManager> &manager : std::exchange(made, {}))
        delete manager.data();
    retired.clear();
}

void registerCleanUp()
{
    static const bool registered = (qAddPostRoutine(deleteManagers), true);
    Q_UNUSED(registered)
}

QNetworkAccessManager *configured()
{
    // Desktop programs go through the proxy the user configured (http_proxy, https_proxy).
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    auto *manager = new QNetworkAccessManager;
    manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    manager->setStrictTransportSecurityEnabled(false);
    registerCleanUp();
    return manager;
}

// Looks at the retired managers now and then; one whose replies (its children) are all gone
// is deleted while the program is quiet. A deletion takes about a millisecond (it waits for the
// manager's thread to end): a few milliseconds' worth at a time, however many snipes ended.
QTimer &retirements()
{
    static QTimer *timer = [] {
        auto *check = new QTimer;
        check->setInterval(250);
        QObject::connect(check, &QTimer::timeout, [check] {
            if (quietNow && !quietNow())
                return;
            constexpr qint64 turnNs = 5'000'000;
            QElapsedTimer turn;
            turn.start();
            for (qsizetype n = retired.size() - 1; n >= 0 && turn.nsecsElapsed() < turnNs; --n) {
                QNetworkAccessManager *manager = retired[n];
                if (manager && !manager->findChildren<QNetworkReply *>().isEmpty())
                    continue;
                retired.removeAt(n);
                made.removeAll(manager);
                delete manager;
            }
            if (retired.isEmpty())
                check->stop();
        });
        return check;
    }();
    return *timer;
}
} // namespace

QNetworkAccessManager &manager()
{
    if (!shared)
        shared = configured();
    return *shared;
}

QNetworkAccessManager *newManager()
{
    QNetworkAccessManager *manager = configured();
    made.append(manager);
    return manager;
}

void retire(QNetworkAccessManager *manager)
{
    if (!manager || retired.contains(manager))
        return;
    retired.append(manager);
    if (!retirements().isActive())
        retirements().start();
}

void setQuietWhen(std::function<bool()> quiet)
{
    quietNow = std::move(quiet);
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
