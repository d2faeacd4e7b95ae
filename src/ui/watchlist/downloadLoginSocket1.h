#pragma once
#include "platform/HTTPSecureSocket.h"
#include "platform/ref.h"
#include <QString>

class downloadClass;

// The first step of the watch-list sign-in: reads the sign-in page and posts the sign-in form
// with the stored account through a new downloadLoginSocket2. What it does with an answer waits
// while a final bid is near.
class downloadLoginSocket1 : public HTTPSecureSocket
{
    Q_OBJECT
  public:
    downloadLoginSocket1();

    QString cookies2;
    Ref<downloadClass> aliasMyDownloadClass;

    void Event_HeadersReceived(const InternetHeaders &headers, int httpStatus) override;
    void Event_PageReceived(const QString &url, int httpStatus, const InternetHeaders &headers,
                            const QString &content) override;
    void Event_Error(int code) override;

  private:
    void postSignInForm(const QString &signInPage);
};
