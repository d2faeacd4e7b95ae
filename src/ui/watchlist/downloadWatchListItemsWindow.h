#pragma once
// The progress window of one watch-list import and the owner of its work list: it asks for the
// item page of one watch-list item after another, each on an item socket of its own, until the
// list is empty, and then closes itself a second later. The import's sockets reach it only
// through app.aliasDownloadWatchListWindow.
#include "platform/ref.h"
#include "site/trackedItemStore.h"
#include "ui/downloads/itemDownloadWindow.h"
#include <QString>
#include <vector>

class ListBox;
struct itemPageRead;
class downloadWatchListSocket;

class downloadWatchListItemsWindow : public itemDownloadWindow
{
    Q_OBJECT
  public:
    // At most this many item requests per import.
    static constexpr int maximumItems = 200;

    void Layout() override;
    void CreateControls() override;
    void _CreateControls0();
    void Event_Close() override;

    QString ID;
    QString urlString;
    std::vector<Ref<downloadWatchListSocket>> mySocket;
    int socketCounter = 0;
    int totalItems = 0;

    // The work list: one row per item number still to ask for. No httpSocket1: each item
    // goes out on a socket of its own.
    ListBox *auctionsBox = nullptr;

    void httpSocket2_PageReceived(HTTPSocket *socket, const QString &url, int httpStatus,
                                  const InternetHeaders &headers, const QString &content);
    void httpSocket3_PageReceived(HTTPSocket *socket, const QString &url, int httpStatus,
                                  const InternetHeaders &headers, const QString &content);
    void motorsSocket_Error(HTTPSocket *socket, int code);
    void setParam();
    void nextRecord();
    // Stores an imported item as a tracked auction; a failed write is said and the item counts as
    // not added. False when the database is gone: the program quits.
    static bool storeItem(const itemRecord &record, const QString &minimumBid, const QString &currency,
                          trackedItemFields fields, const QString &noDatabase);

  private:
    void readMotorsPage(HTTPSocket *socket, const QString &content, const char *invalidItem,
                        const char *noDatabase);
    void storeMotorsPage(const itemPageRead &page, const char *invalidItem, const char *noDatabase);
    // Sends the request of the next item of the work list that is an item number; false when
    // the list holds none.
    bool requestNextItem();
    // The Motors page of the current item is asked for again at most once.
    bool motorsRetried = false;
};
