#pragma once
// The first step of the account check: the sign-in page.
#include "platform/HTTPSecureSocket.h"

class testLoginSocket1 : public HTTPSecureSocket
{
    Q_OBJECT
  public:
    void setParams(const QString &user, const QString &pass, int act)
    {
        username = user;
        password = pass;
        action = act;
    }

    QString username;
    QString password;
    int action = 0;
};
