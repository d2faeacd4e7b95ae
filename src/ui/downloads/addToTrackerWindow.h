#pragma once
// Adds one search result to the tracked auctions: downloads its item page, stores the item's
// row of "auctions" and closes itself a second later. Any number may be open at once; nothing
// outside refers to one.
//
// The item page goes out on httpSocket1; an eBay Motors item is read from its Motors page on
// httpSocket3; a page without an item number is asked for again, once, on httpSocket2.
#include "platform/Window.h"
#include <QString>

class HTTPSocket;
class InternetHeaders;
class ProgressBar;
class StaticText;
class Timer;
struct itemRecord;

class addToTrackerWindow : public Window
{
    Q_OBJECT
  public:
    void Layout() override;
    void CreateControls() override;
    void _CreateControls0();
    void AddMenuHandlers() override;
    void Event_EnableMenuItems() override;

    QString ID;
    QString urlString;
    bool ebayMotors = false;
    QString ebayMotorsUrl;
    QString minimumBid;
    QString myCurrency;

    ProgressBar *ProgressBar1 = nullptr;
    StaticText *LblStatus = nullptr;
    StaticText *StaticText1 = nullptr;
    Timer *finishTimer = nullptr;
    HTTPSocket *httpSocket1 = nullptr;
    HTTPSocket *httpSocket2 = nullptr;
    HTTPSocket *httpSocket3 = nullptr;

    void finishTimer_Action(Timer *timer);
    void httpSocket1_HeadersReceived(HTTPSocket *socket, const InternetHeaders &headers, int httpStatus);
    void httpSocket1_PageReceived(HTTPSocket *socket, const QString &url, int httpStatus,
                                  const InternetHeaders &headers, const QString &content);
    void httpSocket2_PageReceived(HTTPSocket *socket, const QString &url, int httpStatus,
                                  const InternetHeaders &headers, const QString &content);
    void httpSocket3_PageReceived(HTTPSocket *socket, const QString &url, int httpStatus,
                                  const InternetHeaders &headers, const QString &content);
    void socket_Error(HTTPSocket *socket, int code);
    bool _FileClose_Action();
    void setParam(const QString &itemID);
    void callEbayMotors();

  private:
    // The messages of one socket's page handler.
    struct pageMessages {
        const char *invalidItem;
        const char *noDatabase;
    };
    void readItemPage(HTTPSocket *socket, const QString &url, const QString &content,
                      const pageMessages &messages);
    bool storeRecord(const itemRecord &reader, bool motorsPage, const char *noDatabase);
    void askAgain(const QString &url);
    bool message(const QString &text);
    void finish(const QString &status);

    // Item-page requests made so far; the page is asked for at most twice.
    int attempts = 0;
};
