#pragma once
// The new snipe window: shows one tracked auction, handed over by showItem, and turns it into a
// pending snipe ("Bid Later"), adds it to a bid group ("Add") or refreshes it from its item page
// ("Update"). Any number of them may be open; nothing outside refers to one.
//
// Controls are public members named after the controls and registered with the window under
// the same names. The timers and sockets belong to the window: a tick or a reply after it has
// closed reaches no handler.
#include "platform/Window.h"

#include <QString>

class HTTPSecureSocket;
class InternetHeaders;
class PopupMenu;
class PushButton;
class Separator;
class StaticText;
class Timer;
class editFieldClass;
struct itemRecord;

class newBidWindow : public Window
{
    Q_OBJECT
  public:
    void Layout() override;
    void CreateControls() override;
    void _CreateControls0();
    void _CreateControls1();
    void AddMenuHandlers() override;

    // Controls, in the order of creation.
    StaticText *StaticText1 = nullptr;
    StaticText *StaticText2 = nullptr;
    StaticText *StaticText3 = nullptr;
    StaticText *StaticText4 = nullptr;
    StaticText *StaticText5 = nullptr;
    StaticText *StaticText6 = nullptr;
    StaticText *StaticText7 = nullptr;
    StaticText *StaticText8 = nullptr;
    StaticText *StaticText9 = nullptr;
    StaticText *StaticText10 = nullptr;
    StaticText *StaticText11 = nullptr;
    StaticText *StaticText12 = nullptr;
    StaticText *auctionIDField = nullptr;
    StaticText *auctionTitleField = nullptr;
    StaticText *endTimeField = nullptr;
    StaticText *timeLeftField = nullptr;
    editFieldClass *usernameField = nullptr;
    editFieldClass *passwordField = nullptr;
    editFieldClass *bidField = nullptr;
    editFieldClass *quantityField = nullptr;
    PopupMenu *daysMenu = nullptr;
    PopupMenu *hoursMenu = nullptr;
    PopupMenu *minutesMenu = nullptr;
    PopupMenu *secondsMenu = nullptr;
    PushButton *snipeButton = nullptr;
    Separator *Separator1 = nullptr;
    Separator *Separator2 = nullptr;
    Separator *Separator3 = nullptr;
    Separator *Separator4 = nullptr;
    StaticText *StaticText17 = nullptr;
    StaticText *StaticText18 = nullptr;
    StaticText *buyPriceField = nullptr;
    editFieldClass *messageField = nullptr;
    StaticText *StaticText13 = nullptr;
    StaticText *priceField = nullptr;
    StaticText *StaticText14 = nullptr;
    StaticText *minBidField = nullptr;
    PushButton *updateButton = nullptr;
    StaticText *StaticText15 = nullptr;
    Separator *Separator5 = nullptr;
    PopupMenu *bidGroupsMenu = nullptr;
    PushButton *addButton = nullptr;
    Timer *finishTimer = nullptr;
    Timer *Timer1 = nullptr;
    HTTPSecureSocket *myupdateSocket = nullptr;
    HTTPSecureSocket *ebayMotorsSocket = nullptr;

    // The shown auction.
    QString itemquantity;
    QString endingSeconds;
    QString ebayMotorsUrl;
    bool ebayMotors = false;
    QString endingTime;
    QString minimumBid;
    QString myCurrency;
    QString displayEndDate;

    void showItem(const QString &itemID);
    void getSnipeBid();
    void loadBidGroups();
    void timeLeft();
    void callEbayMotors();

    void snipeButton_Action(PushButton *button);
    void updateButton_Action(PushButton *button);
    void addButton_Action(PushButton *button);
    void finishTimer_Action(Timer *timer);
    void Timer1_Action(Timer *timer);
    void myupdateSocket_HeadersReceived(HTTPSecureSocket *socket, const InternetHeaders &headers, int code);
    void myupdateSocket_PageReceived(HTTPSecureSocket *socket, const QString &text, int code,
                                     const InternetHeaders &headers, const QString &page);
    void ebayMotorsSocket_HeadersReceived(HTTPSecureSocket *socket, const InternetHeaders &headers, int code);
    void ebayMotorsSocket_PageReceived(HTTPSecureSocket *socket, const QString &text, int code,
                                       const InternetHeaders &headers, const QString &page);
    void myupdateSocket_Error(HTTPSecureSocket *socket, int code);
    void ebayMotorsSocket_Error(HTTPSecureSocket *socket, int code);

    void Event_Open() override;
    void Event_EnableMenuItems() override;
    bool _FileClose_Action();

  private:
    // Which reader a refreshed page came through: the Motors page differs in what it stores
    // and shows.
    enum class pageKind { item, motors };
    void takeRefreshedPage(const itemRecord &reader, const QString &currency, pageKind kind);
    // Tells the user that the auction could not be updated; nothing has changed.
    void updateFailed(pageKind kind);
    // The auction's snipe has started: a new snipe or group entry for it is refused, and said.
    bool refusedWhileItsSnipeRuns();
    // Says `why` a snipe or group entry is refused; false when it is empty.
    bool refused(const QString &why);
};
