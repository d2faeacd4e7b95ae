#pragma once
// The first step of the watch-list sign-in: the sign-in page.
#include "platform/HTTPSecureSocket.h"
#include "platform/ref.h"

class downloadClass;

class downloadLoginSocket1 : public HTTPSecureSocket
{
    Q_OBJECT
  public:
    Ref<downloadClass> aliasMyDownloadClass;

    // The download and this socket hold each other: the chain lets go when its step ends.
    void Event_PageReceived(const QString &url, int httpStatus, const InternetHeaders &headers,
                            const QString &content) override
    {
        aliasMyDownloadClass.reset();
    }
    void Event_Error(int code) override { aliasMyDownloadClass.reset(); }
};
