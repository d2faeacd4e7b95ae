#pragma once
#include "platform/HTTPSecureSocket.h"

#include <QStringList>

// Receives the user's watch-list page once the watch-list sign-in has handed over: keeps the
// session's cookies, queues every item number of the page in the download window, stores each
// in "myEBay" and starts the window's downloads.
class watchlistSocket : public HTTPSecureSocket
{
    Q_OBJECT
  public:
    void Event_HeadersReceived(const InternetHeaders &headers, int httpStatus) override;
    void Event_PageReceived(const QString &url, int httpStatus, const InternetHeaders &headers,
                            const QString &content) override;
    void Event_Error(int code) override;

  private:
    // Queues and stores the items from `from` on, a slice now and the rest on later turns; then
    // starts the window's downloads.
    void addItems(const QStringList &items, qsizetype from);
    // Each item looks for its row, which takes longer the more items earlier imports left, and
    // may write one: a slice ends once it has taken this long.
    static constexpr qint64 sliceMs = 2;
};
