#pragma once
#include "platform/HTTPSecureSocket.h"
#include <QString>

// The second step of the account check: tells the user whether the site accepted the account.
class testLoginSocket2 : public HTTPSecureSocket
{
    Q_OBJECT
  public:
    testLoginSocket2();

    QString password;
    QString username;
    int action = 0;

    void Event_PageReceived(const QString &url, int httpStatus, const InternetHeaders &headers,
                            const QString &content) override;
    void Event_HeadersReceived(const InternetHeaders &headers, int httpStatus) override;
    void Event_Error(int code) override;
    void setParams(const QString &user, const QString &pass, int newAction);
};
