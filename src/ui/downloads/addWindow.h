#pragma once
// Adds one auction by its item number or a pasted item address: fetches the item page (or the
// eBay Motors page its answer names), stores the item as a tracked auction and closes itself a
// second later. Manage > New Item keeps one open; the main window's button opens more.
#include "site/itemPageRead.h"
#include "ui/downloads/itemDownloadWindow.h"

class PushButton;
class editFieldClass;
struct itemRecord;

class addWindow : public itemDownloadWindow
{
    Q_OBJECT
  public:
    void Layout() override;
    void CreateControls() override;
    void _CreateControls0();
    void Event_Open() override;
    void Event_Close() override;

    editFieldClass *txtURL = nullptr;
    StaticText *StaticText2 = nullptr;
    PushButton *addButton = nullptr;
    QString urlString;

    void addButton_Action(PushButton *button);
    void httpSocket_Connected();
    void httpSocket1_HeadersReceived(HTTPSocket *socket, const InternetHeaders &headers, int httpStatus);
    void httpSocket1_PageReceived(HTTPSocket *socket, const QString &url, int httpStatus,
                                  const InternetHeaders &headers, const QString &content);
    void httpSocket2_PageReceived(HTTPSocket *socket, const QString &url, int httpStatus,
                                  const InternetHeaders &headers, const QString &content);
    void httpSocket3_PageReceived(HTTPSocket *socket, const QString &url, int httpStatus,
                                  const InternetHeaders &headers, const QString &content);
    void httpSocket_Error(HTTPSocket *socket, int code);

    // The item-page address for what the user typed or pasted; empty when it names no item
    // on the site (the message says why).
    static QString itemAddress(const QString &entry, QString &message);

    // Retries of one Add: a page without an item number is asked for again at most this often.
    static constexpr int retryLimit = 2;

  private:
    // The messages of one page handler; invalidItem is the number that opens its message.
    struct handlerTexts {
        const char *invalidItem;
        const char *idZero;
        const char *badID;
        const char *noDatabase;
    };
    // The steps of a page handler after the Motors test, with its reader; retry is the socket
    // that asks again for a page without an item number.
    void readItemPage(HTTPSocket *socket, const QString &content, itemPageKind kind, const handlerTexts &texts,
                      HTTPSecureSocket *retry);
    // The steps after the page was read.
    void storeItemPage(const itemPageRead &page, const handlerTexts &texts, HTTPSecureSocket *retry);

    int retries = 0;
};
