#pragma once
// The maker's update server, a setting of the installation: it serves the version file and the
// download page, over HTTPS (the version text is shown to the user).
#include <QString>

struct updateServer {
    static constexpr const char *host = "www.corvane.com";

    static QString address() { return QStringLiteral("https://") + QLatin1String(host); }
    static QString versionFileUrl() { return address() + QStringLiteral("/version.txt"); }
    static QString downloadPageUrl() { return address() + QStringLiteral("/download.html"); }
};
