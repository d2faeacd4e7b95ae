#pragma once
// The progress window of one watch-list import and the owner of its work list: it asks for the
// item page of one watch-list item after another, each on an item socket of its own, until the
// list is empty, and then closes itself a second later. The import's sockets reach it only
// through app.aliasDownloadWatchListWindow.
#include "platform/Window.h"
#include "platform/ref.h"
#include <QString>
#include <vector>

class HTTPSocket;
class InternetHeaders;
class ListBox;
class ProgressBar;
class StaticText;
class Timer;
class downloadWatchListSocket;

class downloadWatchListItemsWindow : public Window
{
    Q_OBJECT
  public:
    // At most this many item requests per import.
    static constexpr int maximumItems = 200;

    void Layout() override;
    void CreateControls() override;
    void _CreateControls0();
    void AddMenuHandlers() override;
    void Event_EnableMenuItems() override;
    void Event_Close() override;

    QString ID;
    QString urlString;
    bool ebayMotors = false;
    QString ebayMotorsUrl;
    QString minimumBid;
    QString myCurrency;
    std::vector<Ref<downloadWatchListSocket>> mySocket;
    int socketCounter = 0;
    int totalItems = 0;

    ProgressBar *ProgressBar1 = nullptr;
    StaticText *LblStatus = nullptr;
    StaticText *StaticText1 = nullptr;
    ListBox *auctionsBox = nullptr;
    Timer *finishTimer = nullptr;
    HTTPSocket *httpSocket2 = nullptr;
    HTTPSocket *httpSocket3 = nullptr;

    void finishTimer_Action(Timer *timer);
    void httpSocket2_PageReceived(HTTPSocket *socket, const QString &url, int httpStatus,
                                  const InternetHeaders &headers, const QString &content);
    void httpSocket3_PageReceived(HTTPSocket *socket, const QString &url, int httpStatus,
                                  const InternetHeaders &headers, const QString &content);
    void motorsSocket_Error(HTTPSocket *socket, int code);
    bool _FileClose_Action();
    void setParam();
    void callEbayMotors();
    void finishedDownloading();
    void nextRecord();
    // Ends the run with a final status: bar full, the window closes a second later.
    void finishRun(const QString &status);

  private:
    void readMotorsPage(HTTPSocket *socket, const QString &content, const char *invalidItem,
                        const char *noDatabase);
    // Sends the request of the next item of the work list that is an item number; false when
    // the list holds none.
    bool requestNextItem();
    // The Motors page of the current item is asked for again at most once.
    bool motorsRetried = false;
};
