#pragma once
// What the windows that download item pages share: the status row ("Status:", the status text,
// the progress bar), the finish timer that closes the window a second after its work ends,
// page sockets, the eBay Motors detour and File > Close. A window builds the members it has
// from its CreateControls and binds its sockets' events to its own handlers.
#include "platform/Window.h"

#include <QString>

class HTTPSecureSocket;
class HTTPSocket;
class InternetHeaders;
class ProgressBar;
class StaticText;
class Timer;

class itemDownloadWindow : public Window
{
    Q_OBJECT
  public:
    ProgressBar *ProgressBar1 = nullptr;
    StaticText *LblStatus = nullptr;
    StaticText *StaticText1 = nullptr;
    Timer *finishTimer = nullptr;
    HTTPSecureSocket *httpSocket1 = nullptr;
    HTTPSecureSocket *httpSocket2 = nullptr;
    HTTPSecureSocket *httpSocket3 = nullptr;

    // The eBay Motors detour: set by the headers step of a response, read by its page handler.
    bool ebayMotors = false;
    QString ebayMotorsUrl;
    // The page reader's values on their way into the stored row.
    QString minimumBid;
    QString myCurrency;

    void AddMenuHandlers() override;
    void Event_EnableMenuItems() override;
    virtual bool _FileClose_Action();
    // Requests the Motors page on httpSocket3, from the address the headers named.
    virtual void callEbayMotors();
    virtual void finishTimer_Action(Timer *timer);

    // The end of the window's work: a full bar, the final text, the main window's auction and
    // snipe lists refilled when asked (and the main window is open), and the window closes a
    // second later.
    void finishDownload(const QString &finalText, bool refreshMainList);

  protected:
    // The three status controls, with the row's left edge and top.
    void createStatusRow(int left, int top);
    void createFinishTimer();
    // A page socket owned by the window; secure ones go over HTTPS (peer verified).
    HTTPSecureSocket *createPageSocket(const QString &name, bool secure);

    // The headers step: ebayMotors false, then the first header value that names an eBay
    // Motors page on the site becomes ebayMotorsUrl and sets ebayMotors.
    void findEbayMotorsUrl(const InternetHeaders &headers);
    // The motors test of a page handler: when the headers named a Motors page, requests it,
    // closes the socket that brought this page and answers true (the page is dropped).
    bool takeMotorsDetour(HTTPSocket *socket);

    // Requests an address on a socket exactly as written: HTTPS for https, plain for http.
    static void requestAsWritten(HTTPSecureSocket *socket, const QString &address);
};
