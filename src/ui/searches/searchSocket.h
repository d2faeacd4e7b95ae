#pragma once
// The socket of a saved-search run. It reads every results page it receives into search
// results, asks for the search's next page on a new socket, follows a redirect of the search
// host on another, and ends the search when no page is left, when it has read its page limit or
// when its request failed. It reaches its run only through the application's run window.
#include "platform/HTTPSecureSocket.h"

#include <memory>

class searchPageReader;

// How a search of a run ended: only one that read its last page may lose the results it did
// not find again.
enum class searchEnd { lastPage, pageLimit, failure };

class searchSocket : public HTTPSecureSocket
{
    Q_OBJECT
  public:
    searchSocket();

    int i = 0;
    QString items;
    QString sqlString;
    QString addTracker;
    QString searchID;
    QString nextUrl;
    bool dontGoNext = false;
    // Redirects followed to reach this socket's request; a chain of more than five ends the search.
    int redirects = 0;
    // Result pages of this socket's search read before its request, redirects included.
    int pagesRead = 0;

    // Result pages one search reads in one run at most, whatever total its first page announces:
    // a page that announces millions of listings must not keep a run going for ever.
    static constexpr int pageLimit = 100;

    void Event_Connected() override;
    void Event_HeadersReceived(const InternetHeaders &headers, int httpStatus) override;
    void Event_PageReceived(const QString &url, int httpStatus, const InternetHeaders &headers,
                            const QString &content) override;
    // A request that failed or timed out ends its search as failed; the run goes on with the next one.
    void Event_Error(int code) override;

    // Also starts the count of pages read again.
    void setParams(const QString &base, const QString &tracker, const QString &id, int count);
    void returnMessage(searchEnd end = searchEnd::lastPage);
    void deleteSearches();
    void addToTracker();

    // The reader of the site's results pages.
    static std::shared_ptr<searchPageReader> readerFor(const QString &siteID);

  private:
    // A results page as its reader read it, off the event loop.
    struct readPage {
        std::shared_ptr<searchPageReader> reader;
        QString announced;
    };
    // Stores the page read and takes the search on: its next page, or its end.
    void storePage(const readPage &page);

    // Set when this socket's answer redirects somewhere that is not followed.
    bool redirectRefused = false;
};
