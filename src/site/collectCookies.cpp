#include "site/collectCookies.h"
#include "platform/Text.h"

QString collectCookies(const QString &headers, const QString &previous)
{
    const QString marker = "Set-Cookie:";
    QString rest = ReplaceAll(headers, "Cache-Control: private=Set-Cookie", "");
    QString pairs;
    for (int found = InStr(rest, marker); found > 0; found = InStr(rest, marker)) {
        rest = Mid(rest, found + marker.length());
        // A pair ends at its first ";" or with its own header line, never in the next header.
        int end = rest.length() + 1;
        for (const char *stop : {";", "\r", "\n"}) {
            const int at = InStr(rest, stop);
            if (at > 0 && at < end)
                end = at;
        }
        pairs += Left(rest, end - 1) + ";";
        rest = Mid(rest, end);
    }

    QString cid;
    const int cidStart = InStr(previous, "cid=");
    if (cidStart > 0) {
        cid = Mid(previous, cidStart);
        const int end = InStr(cid, ";");
        if (end > 0)
            cid = Left(cid, end - 1);
    }
    return cid + ";" + pairs + ";";
}
