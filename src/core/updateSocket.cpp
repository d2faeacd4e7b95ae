#include "updateSocket.h"

#include "core/app.h"
#include "core/newUpdateWindow.h"
#include "core/updateServer.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace
{

const QString blockOpen = QStringLiteral("<versionInformation>");
const QString blockClose = QStringLiteral("</versionInformation>");

// The text between the first `open` and the first `close`; empty when either is missing.
QString between(const QString &text, const QString &open, int skip, const QString &close)
{
    const int start = InStr(text, open);
    const int end = InStr(text, close);
    if (start == 0 || end == 0) {
        return QString();
    }
    const int from = start + Len(open) + skip;
    return end > from ? Mid(text, from, end - from) : QString();
}

} // namespace

void updateSocket::startCheck()
{
    // Owned by the application object, so that no reply outlives the run.
    auto *socket = new updateSocket(&getApp());
    socket->Get(updateServer::versionFileUrl());
}

QString updateSocket::currentVersion(const QString &page)
{
    // The character after "<currentVersion" closes the tag.
    return between(page, QStringLiteral("<currentVersion"), 1, QStringLiteral("</currentVersion"));
}

bool updateSocket::isNewer(const QString &version, const QString &running, const QString &skipped)
{
    const double value = Val(version);
    return Val(running) < value && Val(skipped) < value;
}

QString updateSocket::whatsNew(const QString &page, const QString &running, const QString &skipped)
{
    QString list = QStringLiteral("WHAT'S NEW?\r");
    // One pass over the page: `from` is where the rest of the page begins. A tag found earlier
    // at or after `from` is still the first one there, so no stretch of the page is searched
    // twice and nothing is copied but the blocks (a reply of megabytes must not stall the loop).
    int from = 1;
    int open = InStr(from, page, blockOpen);
    int close = InStr(from, page, blockClose);
    while (open > 0 && close > 0) {
        // A closing tag ahead of the opening one ends an empty block: it has no version to list.
        if (close > open) {
            const QString block = Mid(page, open, close - open);
            const QString versionID =
                between(block, QStringLiteral("<versionID>"), 0, QStringLiteral("</versionID>"));
            if (isNewer(versionID, running, skipped)) {
                list += versionID + " - " +
                        between(block, QStringLiteral("<versionDate>"), 0, QStringLiteral("</versionDate>")) +
                        " - " +
                        between(block, QStringLiteral("<versionUpdates>"), 0,
                                QStringLiteral("</versionUpdates>")) +
                        "\r";
            }
        }
        // A closing tag is followed by one separating character, which is dropped with it.
        from = close + Len(blockClose) + 1;
        if (open < from) {
            open = InStr(from, page, blockOpen);
        }
        close = InStr(from, page, blockClose);
    }
    return list;
}

void updateSocket::Event_PageReceived(const QString &url, int httpStatus, const InternetHeaders &headers,
                                      const QString &content)
{
    deleteLater();
    const app &a = getApp();
    const QString newest = currentVersion(content);
    if (!isNewer(newest, a.corvaneVersion, a.lastSkippedVersion)) {
        return;
    }
    QPointer<newUpdateWindow> window = newWindow<newUpdateWindow>();
    window->descriptionField->setText(whatsNew(content, a.corvaneVersion, a.lastSkippedVersion));
    window->newestVersion = newest;
}

void updateSocket::Event_Error(int code)
{
    // A failed check shows nothing; the next daily check tries again.
    deleteLater();
}
