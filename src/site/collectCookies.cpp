#include "site/collectCookies.h"
#include "platform/Text.h"
#include "platform/backgroundTaskHook.h"

QString cookiePairs(const QString &headers)
{
    const QString marker = "Set-Cookie:";
    QString rest = ReplaceAll(headers, "Cache-Control: private=Set-Cookie", "");
    QString pairs;
    for (int found = InStr(rest, marker); found > 0; found = InStr(rest, marker)) {
        rest = Mid(rest, found + marker.length());
        // Never past the end of the header's own line: that would take in the next header.
        int end = rest.length() + 1;
        for (const char *stop : {";", "\r", "\n"}) {
            const int at = InStr(rest, stop);
            if (at > 0 && at < end)
                end = at;
        }
        pairs += Left(rest, end - 1) + ";";
        rest = Mid(rest, end);
        backgroundTaskHook();
    }
    return pairs;
}

QString collectCookies(const QString &headers, const QString &previous)
{
    QString cid;
    const int cidStart = InStr(previous, "cid=");
    if (cidStart > 0) {
        cid = Mid(previous, cidStart);
        const int end = InStr(cid, ";");
        if (end > 0)
            cid = Left(cid, end - 1);
    }
    return cid + ";" + cookiePairs(headers) + ";";
}
