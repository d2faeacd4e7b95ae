#pragma once
#include "platform/HTTPSecureSocket.h"
#include <QString>

// The first step of the account check: reads the sign-in page and posts the sign-in form with
// the stored account through a new testLoginSocket2.
class testLoginSocket1 : public HTTPSecureSocket
{
    Q_OBJECT
  public:
    testLoginSocket1();

    int action = 0;
    QString username;
    QString password;

    void Event_HeadersReceived(const InternetHeaders &headers, int httpStatus) override;
    void Event_Error(int code) override;
    void Event_PageReceived(const QString &url, int httpStatus, const InternetHeaders &headers,
                            const QString &content) override;
    void setParams(const QString &user, const QString &pass, int newAction);
};
