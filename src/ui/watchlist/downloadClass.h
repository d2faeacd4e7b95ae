#pragma once
#include "platform/ref.h"
#include "ui/watchlist/downloadLoginSocket1.h"
#include "ui/watchlist/downloadLoginSocket2.h"
#include <QString>

// One watch-list sign-in: its two sockets and the first step's cookie string. Only its sockets
// hold it, and they hold it only until the chain has handed over or failed.
class downloadClass
{
  public:
    Ref<downloadLoginSocket1> myLoginSocket1;
    Ref<downloadLoginSocket2> myLoginSocket2;
    QString cookies;

    // Starts an import as the command asks for it: its first request goes out once no final bid
    // is near. A command while one waits to start adds none.
    static void start();
};

// What the user is told when the watch-list sign-in fails: refused by the site, or the site
// could not be reached (an error code of the socket).
inline const QString watchListSignInRefused =
    QStringLiteral("Error - Unable to sign in to eBay to download your watchlist: your username & password "
                   "are incorrect.");
QString watchListSignInFailure(int errorCode);
