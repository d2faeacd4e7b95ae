#pragma once
// The application object: all global state of the program, its start-up and shut-down, and the
// commands that belong to no window. Every class reaches it through getApp().
#include "platform/Application.h"
#include "platform/Date.h"
#include "platform/ref.h"

#include <QPointer>
#include <QString>
#include <array>
#include <type_traits>
#include <vector>

class aboutWindow;
class addWindow;
class auctionDatabase;
class biddingClass;
class downloadWatchListItemsWindow;
class downloadWatchListSocket;
class flushTimer;
class germanyTimeSocket;
class mainWindow;
class newSearchWindow;
class performSearchWindow;
class preferencesWindow;
class tblPreferences;
class testLoginSocket1;
class testLoginSocket2;
class timeSocket;
class updateMessageTimer;
class updateWindow;
class updatingTimer;
class watchlistSocket;

// The main window's lists that work below the windows changes (snipes as they run and end, a
// clock synchronisation), for app::listsChanged.
namespace mainLists
{
enum list { pendingSnipes = 1, completedSnipes = 2, bidGroups = 4, auctions = 8 };
}

class app : public Application
{
    Q_OBJECT
  public:
    app();
    ~app() override;

    // Settings, copied from the preferences row by getPreferences.
    QString username;
    QString password;
    QString siteID;            // one of siteIDs
    qint64 timeDifference = 0; // local clock minus the site clock, whole seconds
    QString displayFormat;
    int columnFormat = 0;
    QString autoUpdate;
    QString updateHour;
    QString updateMinute;
    QString performSearch;
    QString lastSkippedVersion;
    QString checkDialUp;
    QString dialUpCheckTime;
    QString email;
    QString searchStores;
    QString siteTimeDifference;

    // Run-time state.
    Ref<auctionDatabase> auctionDB;
    Date today;
    int currentSnipeCount = 0;
    QString snipeMaximumReached;
    // At most snipeSlots snipes are live at once, each in its own slot 0 to snipeSlots - 1. The
    // array has one entry more than there are slots: it stays empty for the whole run, and no
    // walk over the slots reaches it. The walks are below; releaseSnipesWhere releases by a test.
    static constexpr int snipeSlots = 100;
    static constexpr std::size_t snipeSlotEntries = snipeSlots + 1;
    std::array<Ref<biddingClass>, snipeSlotEntries> myBiddingClass;
    QString cookies;
    QString myEbayUrl;
    QString corvaneVersion;
    // What is wrong with the password cipher key of this run (empty when nothing).
    QString cipherKeyProblem;
    // Why the database file did not open, when the user can do something about it (empty
    // otherwise).
    QString databaseProblem;
    // The new key of this run while it is not in its file: it goes there once the preferences
    // row holds no password that could be taken for one of its own.
    QString unstoredCipherKey;
    // The stored password was enciphered with a key that is not this run's: it is never
    // deciphered, and nothing signs in until the user enters the password again.
    bool passwordSetAside = false;

    Ref<flushTimer> databaseFlushTimer;
    Ref<updatingTimer> updateTimer;
    Ref<updateMessageTimer> myUpdateMessageTimer;
    Ref<::timeSocket> timeSocket;
    Ref<germanyTimeSocket> timeSocket2;
    Ref<testLoginSocket1> myTestSocket1;
    Ref<testLoginSocket2> myTestSocket2;
    Ref<watchlistSocket> myWatchlistSocket;
    // The watch-list item requests under way, each held until its answer has been handled, so
    // that it outlives a download window that closes meanwhile.
    std::vector<Ref<downloadWatchListSocket>> myWatchlistItemSockets;

    // Single-instance windows: "T" while open, "F" once closed.
    QString preferencesWindowOpen;
    QPointer<preferencesWindow> aliasPreferencesWindow;
    QString updateWindowOpen;
    QPointer<updateWindow> aliasUpdateWindow;
    QString performSearchWindowOpen;
    QPointer<performSearchWindow> aliasPerformSearchWindow;
    QString aboutWindowOpen;
    QPointer<aboutWindow> aliasAboutWindow;
    QString newSearchWindowOpen;
    QPointer<newSearchWindow> aliasNewSearchWindow;
    QString mainWindowOpen;
    QPointer<mainWindow> aliasMainWindow;
    // Whether the main window is open: it opened and has not closed since.
    bool mainWindowIsOpen() const { return mainWindowOpen == QLatin1String("T"); }
    // The main window while it is open and still there; null otherwise.
    mainWindow *mainWindowIfOpen() const;
    QString newWindowOpen;
    QPointer<addWindow> aliasNewWindow;
    QPointer<downloadWatchListItemsWindow> aliasDownloadWatchListWindow;

    void Event_Close() override;
    // Quitting, with every snipe released: what the disk refused is tried once more, the
    // database is closed (its log copied into the file once), and what could not be stored is
    // said, with the snipes whose outcomes it lost.
    void closeDatabaseAtQuit();
    void Event_Open() override;
    void Event_EnableMenuItems() override;

    bool _AppleAbout_Action();
    bool _FileUpdateTime_Action();
    bool _FilePreferences_Action();
    bool _ManageNewItem_Action();
    bool _ManageNewSearches_Action();
    bool _ManageUpdateAuctions_Action();
    bool _ManageAuctions_Action();
    bool _ManagePerformSearches_Action();
    bool _ManageNewBidGroup_Action();
    bool _FileCheckUsernamePassword_Action();
    bool _ManageDownloadWatchlist_Action();

    void openFiles();
    void getPreferences();
    void loadSnipeBids();
    // Releases every live snipe that has not started yet (the clock changed): loadSnipeBids
    // schedules them again.
    void releaseWaitingSnipes();
    // Asks the database's own thread to copy its log into its file, once no final bid is near.
    void flushDatabase();
    void loadBidGroups();
    void enableApplication();
    void changeDIsplayDates();
    static QString encipher(const QString &plain);
    static QString decipher(const QString &stored);
    // The preferences row keeps, beside the enciphered password, which key enciphered it.
    static void storePassword(tblPreferences &row, const QString &plain);
    // Stores the new key of a missing key file once `row` (read) allows it.
    void storeNewCipherKeyWhenSafe(tblPreferences &row);
    // False when the row's password was stored under another key than this run's.
    bool storedPasswordReadable(tblPreferences &row) const;
    // What a sign-in that has no password to send says instead.
    static QString passwordNeeded();

    // How sniping and site code, which know no window, tell the main window what they changed.
    // While it is open it refills `lists` (a combination of mainLists::list: the auctions, then
    // the pending snipes, the completed snipes and the bid groups), and adds a snipe step to its
    // log list; while it is closed nothing happens.
    void listsChanged(int lists);
    void snipeLogged(const QString &itemID, const QString &time, const QString &message);

    // Walks over the live snipes, always in slot order, reading each slot as they come to it: a
    // visit may release any snipe. `snipe` is the slot itself, empty once its snipe is released.
    //
    // Calls visit(snipe), or visit(slot, snipe), for every taken slot.
    template <class Visit> void forEachLiveSnipe(Visit &&visit) const;
    // Whether some live snipe passes test(snipe); the walk stops at the first.
    template <class Test> bool anyLiveSnipe(Test &&test) const { return firstLiveSlot(test) >= 0; }
    // The first live snipe that passes test(snipe), or null.
    template <class Test> Ref<biddingClass> findLiveSnipe(Test &&test) const
    {
        const int slot = firstLiveSlot(test);
        return slot < 0 ? nullptr : myBiddingClass[slot];
    }
    int liveSnipeCount() const
    {
        int taken = 0;
        forEachLiveSnipe([&](const Ref<biddingClass> &) { ++taken; });
        return taken;
    }

  private:
    template <class Test> int firstLiveSlot(Test &test) const
    {
        for (int slot = 0; slot < snipeSlots; ++slot) {
            const Ref<biddingClass> &snipe = myBiddingClass[slot];
            if (snipe && test(snipe))
                return slot;
        }
        return -1;
    }
};

template <class Visit> void app::forEachLiveSnipe(Visit &&visit) const
{
    for (int slot = 0; slot < snipeSlots; ++slot) {
        const Ref<biddingClass> &snipe = myBiddingClass[slot];
        if (!snipe)
            continue;
        if constexpr (std::is_invocable_v<Visit &, int, const Ref<biddingClass> &>)
            visit(slot, snipe);
        else
            visit(snipe);
    }
}

// The application object of the run.
app &getApp();

// Shuts the database kit down at quit.
void shutDownDatabaseEngine();
