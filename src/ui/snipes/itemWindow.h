#pragma once
// The item window: one tracked auction, the one whose row the main window last opened, with the
// user's notes on it and its remaining time counting down. "Update" refreshes it from its item
// page (or the eBay Motors page that page points to), "Save" stores the notes, "Open Browser"
// and "Bid" lead on. Any number may be open; nothing outside refers to one.
//
// Controls are public members named after the controls and registered with the window under
// the same names. The timer and sockets belong to the window: a tick or a reply after it has
// closed reaches no handler.
#include "platform/Window.h"
#include "platform/ref.h"

#include <QString>

class EditField;
class GroupBox;
class HTTPSecureSocket;
class InternetHeaders;
class PushButton;
class Separator;
class StaticText;
class Timer;
class VCursor;
struct itemPageRead;
struct itemRecord;

class itemWindow : public Window
{
    Q_OBJECT
  public:
    void Layout() override;
    void CreateControls() override;
    void _CreateControls0();
    void AddMenuHandlers() override;
    void Event_EnableMenuItems() override;
    void Event_Open() override;

    // Controls, in the order of creation.
    GroupBox *GroupBox1 = nullptr;
    StaticText *titleLabel = nullptr;
    StaticText *highbidderLabel = nullptr;
    StaticText *bidLabel = nullptr;
    StaticText *timeLabel = nullptr;
    StaticText *itemLabel = nullptr;
    Separator *Separator1 = nullptr;
    StaticText *timeleftLabel = nullptr;
    StaticText *itemField = nullptr;
    StaticText *highbidderField = nullptr;
    StaticText *priceField = nullptr;
    StaticText *titleField = nullptr;
    StaticText *timeField = nullptr;
    StaticText *timeLeftField = nullptr;
    StaticText *buyLabel = nullptr;
    StaticText *buyItNowField = nullptr;
    StaticText *minLabel = nullptr;
    StaticText *minBidField = nullptr;
    StaticText *sellerText = nullptr;
    StaticText *sellerField = nullptr;
    Timer *Timer1 = nullptr;
    PushButton *browserButton = nullptr;
    PushButton *updateButton = nullptr;
    PushButton *bidButton = nullptr;
    HTTPSecureSocket *httpSocket1 = nullptr;
    HTTPSecureSocket *httpSocket3 = nullptr;
    EditField *notesField = nullptr;
    PushButton *saveButton = nullptr;

    // The shown auction.
    bool ebayMotors = false;
    QString endingTime;
    // The item number of the shown row as stored; empty when the window opened on no auction.
    QString ID;
    int auctionClosed = 0;
    QString myCurrency;

    void Timer1_Action(Timer *timer);
    void browserButton_Action(PushButton *button);
    void updateButton_Action(PushButton *button);
    void bidButton_Action(PushButton *button);
    void httpSocket1_HeadersReceived(HTTPSecureSocket *socket, const InternetHeaders &headers,
                                     int httpStatus);
    void httpSocket1_PageReceived(HTTPSecureSocket *socket, const QString &url, int httpStatus,
                                  const InternetHeaders &headers, const QString &content);
    void httpSocket3_PageReceived(HTTPSecureSocket *socket, const QString &url, int httpStatus,
                                  const InternetHeaders &headers, const QString &content);
    void saveButton_Action(PushButton *button);
    bool _FileClose_Action();
    bool _ManageBid_Action();
    void timeLeft();
    void getSnipeBid();
    void callEbayMotors();

  protected:
    QString ebayMotorsUrl;

  private:
    // Selects the window's auction: a cursor standing on its row (or on none), or nullptr.
    Ref<VCursor> selectAuction() const;
    // Shows the auction of the cursor's row in every field.
    void showStoredAuction(const Ref<VCursor> &auction);
    // What the item page or the eBay Motors page gave (read off the event loop), stored and shown.
    void storeItemPage(const itemPageRead &page);
    void storeMotorsPage(const itemPageRead &page);
    // Shows the page of the eBay Motors reader, its row stored.
    void showMotorsPage(const itemRecord &page, const QString &currency);
    // The notes as last shown from the row or saved to it: text that differs was typed and not
    // saved, and a refresh leaves it in the field.
    QString shownNotes;
};
