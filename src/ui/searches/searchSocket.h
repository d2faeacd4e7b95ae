#pragma once
// The socket of a saved-search run. It reads every results page it receives into search
// results, asks for the search's next page on a new socket, follows a redirect of the search
// host on another, and ends the search when no page is left or its request failed. It reaches
// its run only through the application's run window.
#include "platform/HTTPSecureSocket.h"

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

    void Event_Connected() override;
    void Event_HeadersReceived(const InternetHeaders &headers, int httpStatus) override;
    void Event_PageReceived(const QString &url, int httpStatus, const InternetHeaders &headers,
                            const QString &content) override;
    // A request that failed or timed out ends its search; the run goes on with the next one.
    void Event_Error(int code) override;

    void setParams(const QString &base, const QString &tracker, const QString &id, int count);
    void returnMessage();
    void deleteSearches();
    void addToTracker();

    // The total a page announces and the reader's count after it, by the reader of the site.
    static QString readPage(const QString &siteID, const QString &page, const QString &total,
                            const QString &tracker, const QString &id, int &count);

  private:
    // Set when this socket's answer redirects somewhere that is not followed.
    bool redirectRefused = false;
};
