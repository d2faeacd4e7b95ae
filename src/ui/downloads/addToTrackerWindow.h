#pragma once
// Adds one search result to the tracked auctions: downloads its item page, stores the item's
// row of "auctions" and closes itself a second later. Any number may be open at once; nothing
// outside refers to one.
//
// The item page goes out on httpSocket1; an eBay Motors item is read from its Motors page on
// httpSocket3; a page without an item number is asked for again, once, on httpSocket2.
#include "ui/downloads/itemDownloadWindow.h"
#include <QString>

struct itemRecord;

class addToTrackerWindow : public itemDownloadWindow
{
    Q_OBJECT
  public:
    void Layout() override;
    void CreateControls() override;
    void _CreateControls0();

    QString ID;
    QString urlString;

    void httpSocket1_HeadersReceived(HTTPSocket *socket, const InternetHeaders &headers, int httpStatus);
    void httpSocket1_PageReceived(HTTPSocket *socket, const QString &url, int httpStatus,
                                  const InternetHeaders &headers, const QString &content);
    void httpSocket2_PageReceived(HTTPSocket *socket, const QString &url, int httpStatus,
                                  const InternetHeaders &headers, const QString &content);
    void httpSocket3_PageReceived(HTTPSocket *socket, const QString &url, int httpStatus,
                                  const InternetHeaders &headers, const QString &content);
    void socket_Error(HTTPSocket *socket, int code);
    void setParam(const QString &itemID);

  private:
    // The messages of one socket's page handler.
    struct pageMessages {
        const char *invalidItem;
        const char *noDatabase;
    };
    void readItemPage(HTTPSocket *socket, const QString &url, const QString &content,
                      const pageMessages &messages);
    void storeRecord(const itemRecord &reader, bool motorsPage, const char *noDatabase);
    void askAgain(const QString &url);
    bool message(const QString &text);

    // Item-page requests made so far; the page is asked for at most twice.
    int attempts = 0;
};
