#include "site/collectCookies.h"
#include "platform/Text.h"
#include "platform/backgroundTaskHook.h"

#include <QStringMatcher>

QString cookiePairs(const QString &headers)
{
    static const QStringMatcher marker(QStringLiteral("Set-Cookie:"), Qt::CaseInsensitive);
    const QString text = ReplaceAll(headers, "Cache-Control: private=Set-Cookie", "");
    QString pairs;
    // One pass: each marker is looked for from where the last pair stopped, and nothing is
    // copied but the pairs.
    qsizetype from = 0;
    for (qsizetype found = marker.indexIn(text); found >= 0; found = marker.indexIn(text, from)) {
        const qsizetype start = found + marker.pattern().size();
        qsizetype end = start;
        // Never past the end of the header's own line: that would take in the next header.
        while (end < text.size() && text.at(end) != u';' && text.at(end) != u'\r' && text.at(end) != u'\n')
            ++end;
        pairs += QStringView(text).mid(start, end - start);
        pairs += u';';
        from = end;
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
