#pragma once
// The edit snipe window: changes the bid, the quantity and the lead time of one pending snipe,
// handed over by setParams, rewrites its row and has the scheduling arm it again. Any number may
// be open, several for one snipe too; nothing outside refers to one.
//
// Controls are public members named after the controls and registered with the window under
// the same names; the timer belongs to the window.
#include "platform/Window.h"

#include <QString>

class EditField;
class PopupMenu;
class PushButton;
class Separator;
class StaticText;
class Timer;
class editFieldClass;

class editSnipeWindow : public Window
{
    Q_OBJECT
  public:
    void Layout() override;
    void CreateControls() override;
    void _CreateControls0();
    void _CreateControls1();
    void AddMenuHandlers() override;
    void Event_EnableMenuItems() override;

    // Controls, in the order of creation.
    PushButton *cancelButton = nullptr;
    PushButton *saveButton = nullptr;
    StaticText *StaticText1 = nullptr;
    StaticText *StaticText2 = nullptr;
    StaticText *StaticText3 = nullptr;
    StaticText *StaticText6 = nullptr;
    StaticText *StaticText7 = nullptr;
    StaticText *StaticText8 = nullptr;
    StaticText *StaticText9 = nullptr;
    StaticText *StaticText10 = nullptr;
    StaticText *StaticText11 = nullptr;
    StaticText *StaticText12 = nullptr;
    StaticText *auctionIDField = nullptr;
    StaticText *endTimeField = nullptr;
    StaticText *timeLeftField = nullptr;
    editFieldClass *bidField = nullptr;
    editFieldClass *quantityField = nullptr;
    PopupMenu *daysMenu = nullptr;
    PopupMenu *hoursMenu = nullptr;
    PopupMenu *minutesMenu = nullptr;
    PopupMenu *secondsMenu = nullptr;
    StaticText *StaticText17 = nullptr;
    StaticText *StaticText18 = nullptr;
    StaticText *buyPriceField = nullptr;
    Separator *Separator2 = nullptr;
    Separator *Separator1 = nullptr;
    Separator *Separator3 = nullptr;
    StaticText *auctionTitleField = nullptr;
    EditField *messageField = nullptr;
    Timer *finishTimer = nullptr;
    StaticText *StaticText4 = nullptr;
    StaticText *priceField = nullptr;
    StaticText *StaticText14 = nullptr;
    StaticText *minBidField = nullptr;

    // The snipe being edited and what saving needs of its auction.
    QString ID;
    QString quantity;
    QString price;
    QString itemQuantity;
    QString endTime;
    int timeDifference = 0;
    // The auction's minimum bid as stored, the number the bid must reach.
    QString minimumBid;

    void cancelButton_Action(PushButton *button);
    void saveButton_Action(PushButton *button);
    void finishTimer_Action(Timer *timer);
    bool _FileClose_Action();

    // Loads the pending snipe of item `itemID`: its bid as the main window lists it ("Your
    // Bid", currency included) and its lead time in seconds.
    void setParams(const QString &itemID, const QString &bidText, const QString &leadTime);
    static QString timeLeft(const QString &endingTime);
    // Releases every live snipe of the window's item.
    void deleteASnipe();
};
