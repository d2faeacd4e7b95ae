#include "site/itemLoginSocket2.h"
#include "core/app.h"
#include "platform/Text.h"
#include "site/collectCookies.h"

void itemLoginSocket2::Event_HeadersReceived(const InternetHeaders &headers, int)
{
    const QString previous = cookies;
    const int cid = InStr(previous, "cid=");
    getApp().cookies = cid > 0 ? Mid(previous, cid) : QString();

    // This chain lays its string out in a way of its own: the previous string's first pair,
    // the previous string, then the new pairs and one more ";".
    cookies += cookiePairs(headers.Source());
    cookies += ";";
    cookies = Left(previous, InStr(previous, ";") - 1) + ";" + cookies;
}

void itemLoginSocket2::Event_PageReceived(const QString &, int, const InternetHeaders &, const QString &) {}
