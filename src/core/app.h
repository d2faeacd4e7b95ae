#pragma once
// The application object: all global state of the program, its start-up and shut-down, and the
// commands that belong to no window. Every class reaches it through getApp().
#include "platform/Application.h"
#include "platform/Date.h"
#include "platform/ref.h"

#include <QPointer>
#include <QString>
#include <array>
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
    // Slots 0 to 99 hold the live snipes; entry 100 is never used.
    std::array<Ref<biddingClass>, 101> myBiddingClass;
    QString cookies;
    QString myEbayUrl;
    QString corvaneVersion;
    // What is wrong with the password cipher key of this run (empty when nothing).
    QString cipherKeyProblem;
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
    void parseCookies();
    void loadBidGroups();
    void enableApplication();
    void changeDIsplayDates();
    static QString encipher(const QString &plain);
    static QString decipher(const QString &stored);
    // The preferences row keeps, beside the enciphered password, which key enciphered it.
    static void storePassword(tblPreferences &row, const QString &plain);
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
};

// The application object of the run.
app &getApp();

// Shuts the database kit down at quit.
void shutDownDatabaseEngine();
