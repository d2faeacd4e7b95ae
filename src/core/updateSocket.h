#pragma once
// One version check: fetches the version file and, when it names a version newer than the
// running one and than the one the user skipped, opens a window that lists what is new.
#include "platform/HTTPSecureSocket.h"

#include <QString>

class updateSocket : public HTTPSecureSocket
{
    Q_OBJECT
  public:
    using HTTPSecureSocket::HTTPSecureSocket;

    // Sends one request; the socket keeps itself until its reply or error has come.
    static void startCheck();

    void Event_PageReceived(const QString &url, int httpStatus, const InternetHeaders &headers,
                            const QString &content) override;
    void Event_Error(int code) override;

    // The version file's currentVersion text; empty when the file has none.
    static QString currentVersion(const QString &page);
    // "WHAT'S NEW?" and one line per block whose version is above both `running` and `skipped`,
    // each line ending in a carriage return.
    static QString whatsNew(const QString &page, const QString &running, const QString &skipped);
    // Whether `version` is above both, compared as numbers.
    static bool isNewer(const QString &version, const QString &running, const QString &skipped);
};
