#pragma once
// "View Bid Information": one tracked auction as stored, with the outcome of the completed snipe
// the user chose in the main window's list of completed snipes. It only shows; it writes nothing.
#include "platform/Window.h"

#include <QString>

class GroupBox;
class ListBox;
class Separator;
class StaticText;
class mainWindow;

class viewItemSnipeWindow : public Window
{
    Q_OBJECT
  public:
    // The chosen snipe's bid moment as stored with it: an item can have several completed snipes.
    explicit viewItemSnipeWindow(const QString &chosenBidMoment = QString());

    // Opens a window on the row selected in the main window's completed snipes; nothing
    // without a selection.
    static void openFromList(mainWindow *main, ListBox *completedSnipes);

    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;
    void Event_EnableMenuItems() override;
    void Event_Open() override;
    bool _FileClose_Action();
    bool _ManageBid_Action();
    void getSnipeBid();

    GroupBox *GroupBox1 = nullptr;
    StaticText *titleLabel = nullptr;
    StaticText *highbidderLabel = nullptr;
    StaticText *bidLabel = nullptr;
    StaticText *timeLabel = nullptr;
    StaticText *itemLabel = nullptr;
    Separator *Separator1 = nullptr;
    StaticText *startBidTimeText = nullptr;
    StaticText *itemField = nullptr;
    StaticText *highbidderField = nullptr;
    StaticText *priceField = nullptr;
    StaticText *titleField = nullptr;
    StaticText *timeField = nullptr;
    StaticText *minLabel = nullptr;
    StaticText *minBidField = nullptr;
    StaticText *sellerText = nullptr;
    StaticText *sellerField = nullptr;
    StaticText *endBidTimeText1 = nullptr;
    StaticText *bidResultText = nullptr;
    StaticText *resultField = nullptr;
    StaticText *startBidTimeField = nullptr;
    StaticText *bidScheduledField = nullptr;
    StaticText *bidScheduledText = nullptr;
    StaticText *endBidTimeField = nullptr;

    // The sentence shown for a stored result code.
    static QString resultText(const QString &code);

  private:
    void _CreateControls0();
    const QString chosenBidMoment;
};
