#pragma once
#include "platform/HTTPSecureSocket.h"
#include "platform/ref.h"

#include <QPointer>

class downloadWatchListItemsWindow;
struct itemPageRead;

// The request of one watch-list item's page: stores the item as a tracked auction and moves the
// download window's run on, or hands an eBay Motors address to the window. The application
// holds it until its answer has been handled, so it outlives a window that closes first; it
// then says that the window has closed and does nothing else.
class downloadWatchListSocket : public HTTPSecureSocket
{
    Q_OBJECT
  public:
    // askedBy: the window whose run the request belongs to.
    explicit downloadWatchListSocket(downloadWatchListItemsWindow *askedBy);

    void Event_PageReceived(const QString &url, int httpStatus, const InternetHeaders &headers,
                            const QString &content) override;
    void Event_HeadersReceived(const InternetHeaders &headers, int httpStatus) override;
    void Event_Error(int code) override;

  private:
    // The download window held by the application object while it is this request's own; none
    // once that window has closed, also when a later import's window stands there: the request
    // must not move another run on.
    downloadWatchListItemsWindow *runWindow() const;
    // The run goes on with the next item, when its window is still there.
    void moveOn() const;
    // The answer, once no final bid is near: an eBay Motors address handed to the window, or the
    // page read off the event loop.
    void takePage(const QString &content);
    // Stores what the item page gave (read off the event loop) and moves the run on.
    void storePage(const itemPageRead &page);
    // Takes the application's hold on this socket, for the event that ends the request.
    Ref<downloadWatchListSocket> letGo();

    // Only to tell its own window from a later one; the window is reached through the application.
    QPointer<downloadWatchListItemsWindow> askedBy;
};
