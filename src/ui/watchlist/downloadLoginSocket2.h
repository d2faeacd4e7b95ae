#pragma once
#include "platform/HTTPSecureSocket.h"
#include "platform/ref.h"
#include <QString>

class downloadClass;

// The second step of the watch-list sign-in: keeps the session's cookie string and hands over
// to the watch-list import, whatever the site answered to the sign-in form, once no final bid is
// near.
class downloadLoginSocket2 : public HTTPSecureSocket
{
    Q_OBJECT
  public:
    downloadLoginSocket2();

    QString cookies2;
    Ref<downloadClass> aliasMyDownloadClass;

    void Event_PageReceived(const QString &url, int httpStatus, const InternetHeaders &headers,
                            const QString &content) override;
    void Event_HeadersReceived(const InternetHeaders &headers, int httpStatus) override;
    void Event_Error(int code) override;

  private:
    void handOver(const QString &signInAnswer);
};
