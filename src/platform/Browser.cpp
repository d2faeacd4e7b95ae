/*
 * Hands a web address that passes one shared check to the installed opener or, without one, to the
 * desktop.
 */
#include "Browser.h"

#include <QDesktopServices>
#include <QUrl>

namespace
{
Browser::Open &opener()
{
    static Browser::Open open;
    return open;
}
} // namespace

void Browser::setOpener(Open open)
{
    opener() = std::move(open);
}

bool Browser::acceptable(const QString &url)
{
    // Strict parsing refuses malformed addresses that the tolerant parse in ShowURL would repair.
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !parsed.host().isEmpty();
}

bool ShowURL(const QString &url)
{
    if (!Browser::acceptable(url))
        return false;
    if (opener()) {
        opener()(url);
        return true;
    }
    return QDesktopServices::openUrl(QUrl(url, QUrl::TolerantMode));
}
