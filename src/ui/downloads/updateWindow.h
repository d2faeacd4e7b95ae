#pragma once
// "Update Auctions": refreshes every tracked auction from its item page, one page at a time,
// last row first, and closes itself a second after the end.
#include "site/itemPageRead.h"
#include "ui/downloads/itemDownloadWindow.h"

#include <QStringList>

class PushButton;

class updateWindow : public itemDownloadWindow
{
    Q_OBJECT
  public:
    PushButton *cancelButton = nullptr;

    // The run: the auctions it walks, how many, and the one (from 1) whose page is awaited.
    int totalItems = 0;
    int currentItem = 0;
    // The page reader's end moment and end as shown, held for the write of the row.
    QString endingTime;
    QString displayEndDate;
    // Auctions of this run that were not refreshed: a page that failed, was empty or unreadable.
    int notUpdated = 0;

    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;
    void Event_Close() override;
    bool _FileClose_Action() override;
    void finishTimer_Action(Timer *timer) override;

    void cancelButton_Action(PushButton *button);
    void httpSocket1_HeadersReceived(HTTPSecureSocket *socket, const InternetHeaders &headers,
                                     int httpStatus);
    void httpSocket2_HeadersReceived(HTTPSecureSocket *socket, const InternetHeaders &headers,
                                     int httpStatus);
    void httpSocket1_PageReceived(HTTPSecureSocket *socket, const QString &url, int httpStatus,
                                  const InternetHeaders &headers, const QString &content);
    void httpSocket2_PageReceived(HTTPSecureSocket *socket, const QString &url, int httpStatus,
                                  const InternetHeaders &headers, const QString &content);
    void httpSocket3_PageReceived(HTTPSecureSocket *socket, const QString &url, int httpStatus,
                                  const InternetHeaders &headers, const QString &content);
    // A request that failed or timed out: the auction is counted as not updated and the run goes on.
    void httpSocket_Error(HTTPSecureSocket *socket, int code);

    // The item number of the auction whose page is awaited.
    QString awaitedItem() const;

  private:
    void _CreateControls0();
    // Item numbers of the auctions when the run started, last row first: whatever else walks
    // or changes the table meanwhile, each auction is asked for once.
    QStringList items;

    void showProgress();
    // Cancel pressed: a page still being read is dropped.
    bool cancelled = false;

    // Reads a page that came on `socket` and stores it, then goes on with the next auction.
    void takePage(HTTPSecureSocket *socket, const QString &content, itemPageKind kind);
    // Stores what one page gave; false when it wrote no row of the awaited auction.
    bool storePage(const itemPageRead &page, bool motorsPage);
    // The awaited auction has ended (stored or not): the next one, or the end of the run.
    void nextItem(HTTPSecureSocket *from);
    // Requests the page of the auction numbered currentItem on the socket, passing over
    // auctions whose number no address may carry; false when none is left.
    bool requestCurrent(HTTPSecureSocket *socket);
};
