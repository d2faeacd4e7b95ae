#pragma once
// The program's main window: tracked auctions, pending and completed snipes, bid groups, saved
// searches, folders and the snipe log on six tabs. The application object creates it at start
// and again from Manage > Auctions once it has closed. Other windows reach it through
// app.aliasMainWindow; snipes and the clock synchronisation, which know no window, through
// app.listsChanged and app.snipeLogged.
//
// Controls are public members named after the controls and registered with the window under
// the same names; they live as long as the window. Their events reach the handlers below
// through bindings that never keep the window alive and stop once it has closed.
#include "platform/Window.h"
#include "ui/main/auctionRow.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class BevelButton;
class EditField;
class GroupBox;
class HTTPSecureSocket;
class HTTPSocket;
class InternetHeaders;
class ListBox;
class PushButton;
class StaticText;
class TabPanel;
class Timer;
class VCursor;

class mainWindow : public Window
{
    Q_OBJECT
  public:
    mainWindow();

    // Construction.
    void Layout() override;
    void CreateControls() override;
    void _CreateControls0();
    void _CreateControls1();

    // Controls, in the order of creation.
    TabPanel *TabPanel1 = nullptr;
    GroupBox *GroupBox3 = nullptr;
    PushButton *deleteButton = nullptr;
    PushButton *updateListButton = nullptr;
    PushButton *addToFolderButton = nullptr;
    GroupBox *GroupBox2 = nullptr;
    PushButton *openItemButton = nullptr;
    PushButton *updateItemButton = nullptr;
    PushButton *openBrowserButton = nullptr;
    GroupBox *GroupBox1 = nullptr;
    PushButton *newItemButton = nullptr;
    PushButton *newSnipeButton = nullptr;
    PushButton *newFolderButton = nullptr;
    ListBox *choicesBox = nullptr;
    ListBox *auctionsBox = nullptr;
    ListBox *searchesBox = nullptr;
    PushButton *addSearchButton = nullptr;
    PushButton *deleteSearchButton = nullptr;
    PushButton *modifyButton = nullptr;
    PushButton *viewSearchButton = nullptr;
    PushButton *searchButton = nullptr;
    PushButton *newSearchButton = nullptr;
    GroupBox *GroupBox4 = nullptr;
    ListBox *foldersChoiceBox = nullptr;
    PushButton *deleteFolderButton = nullptr;
    PushButton *updateFolderButton = nullptr;
    PushButton *newFolderButton1 = nullptr;
    EditField *folderNameField = nullptr;
    StaticText *folderNameLabel = nullptr;
    ListBox *bidGroupsBox = nullptr;
    BevelButton *showWinnerButton = nullptr;
    BevelButton *showBidGroupAuctionsButton = nullptr;
    BevelButton *bidGroupsDeleteButton = nullptr;
    BevelButton *bidGroupsEditButton = nullptr;
    BevelButton *bidGroupsAddButton = nullptr;
    ListBox *pendingSnipesBox = nullptr;
    StaticText *pendingSnipesLabel = nullptr;
    PushButton *deleteSnipesButton = nullptr;
    PushButton *editSnipesButton = nullptr;
    PushButton *updateItemSnipesButton = nullptr;
    PushButton *openSnipesBrowserButton = nullptr;
    ListBox *completedSnipesBox = nullptr;
    StaticText *closedSnipesLabel = nullptr;
    PushButton *deleteClosedSnipesButton = nullptr;
    PushButton *viewSnipesButton = nullptr;
    PushButton *updateClosedSnipesButton = nullptr;
    PushButton *openClosedSnipesButton = nullptr;
    ListBox *logField = nullptr;
    PushButton *exportLogButton = nullptr;
    HTTPSecureSocket *myUpdateSocket = nullptr;
    HTTPSocket *ebayMotorsUpdateSocket = nullptr;
    Timer *closingTimeRefreshTimer = nullptr;

    // Control event handlers.
    void deleteButton_Action(PushButton *button);
    void updateListButton_Action(PushButton *button);
    void addToFolderButton_Action(PushButton *button);
    void openItemButton_Action(PushButton *button);
    void updateItemButton_Action(PushButton *button);
    void openBrowserButton_Action(PushButton *button);
    void newItemButton_Action(PushButton *button);
    void newSnipeButton_Action(PushButton *button);
    void newFolderButton_Action(PushButton *button);
    void choicesBox_Change(ListBox *list);
    bool auctionsBox_SortColumn(ListBox *list, int column);
    void searchesBox_DoubleClick(ListBox *list);
    void addSearchButton_Action(PushButton *button);
    void deleteSearchButton_Action(PushButton *button);
    void modifyButton_Action(PushButton *button);
    void viewSearchButton_Action(PushButton *button);
    void searchButton_Action(PushButton *button);
    void newSearchButton_Action(PushButton *button);
    void foldersChoiceBox_Change(ListBox *list);
    void deleteFolderButton_Action(PushButton *button);
    void updateFolderButton_Action(PushButton *button);
    void newFolderButton1_Action(PushButton *button);
    void showWinnerButton_Action(BevelButton *button);
    void showBidGroupAuctionsButton_Action(BevelButton *button);
    void bidGroupsDeleteButton_Action(BevelButton *button);
    void bidGroupsEditButton_Action(BevelButton *button);
    void bidGroupsAddButton_Action(BevelButton *button);
    void pendingSnipesBox_DoubleClick(ListBox *list);
    void deleteSnipesButton_Action(PushButton *button);
    void editSnipesButton_Action(PushButton *button);
    void updateItemSnipesButton_Action(PushButton *button);
    void openSnipesBrowserButton_Action(PushButton *button);
    void completedSnipesBox_DoubleClick(ListBox *list);
    void deleteClosedSnipesButton_Action(PushButton *button);
    void viewSnipesButton_Action(PushButton *button);
    void updateClosedSnipesButton_Action(PushButton *button);
    void openClosedSnipesButton_Action(PushButton *button);
    void exportLogButton_Action(PushButton *button);
    void myUpdateSocket_PageReceived(HTTPSecureSocket *socket, const QString &url, int httpStatus,
                                     const InternetHeaders &headers, const QString &content);
    void myUpdateSocket_HeadersReceived(HTTPSecureSocket *socket, const InternetHeaders &headers,
                                        int httpStatus);
    void ebayMotorsUpdateSocket_PageReceived(HTTPSocket *socket, const QString &url, int httpStatus,
                                             const InternetHeaders &headers, const QString &content);
    void myUpdateSocket_Error(HTTPSecureSocket *socket, int code);
    void ebayMotorsUpdateSocket_Error(HTTPSocket *socket, int code);
    void closingTimeRefreshTimer_Action(Timer *timer);

    // Window events.
    void AddMenuHandlers() override;
    void Event_EnableMenuItems() override;
    void Event_Close() override;
    void Event_Open() override;
    void Event_Resized() override;

    // Menu handlers.
    bool _FileClose_Action();
    bool _ManageBid_Action();
    bool _ManageDeleteAll_Action();
    bool _ManageDeleteItem_Action();
    bool _ManageOpenItem_Action();

    // Lists and the records behind them.
    void showTable();
    // The same list for work that may ask for it after every item it stores: the auctions are
    // read and their rows made a slice at a time, each slice waiting while a final bid is near,
    // and the list takes them all at the end. Asked for again meanwhile, it runs once more after;
    // a fill of the list asked for later takes its place.
    void showTableInSlices();
    void loadFolders();
    void showFolderID(const QString &folderID);
    static QString timeLeft(const QString &endingTime);
    // The same from a given now (whole seconds on the scale of stored moments): a list fill
    // reads the clock once, not once per row.
    static QString timeLeft(const QString &endingTime, qint64 now);
    static QString timeLeft(double endingTime, qint64 now);
    QString getSnipeBid(const QString &auctionID);
    void showOpenItems();
    void showClosedItems();
    void loadFolderChoices();
    void showBidGroups();
    void loadSnipes();
    void loadSearches();
    void showActiveSnipes();
    void loadCompletedSnipes();
    // A snipe step at the end of the log list.
    void addLogRow(const QString &itemID, const QString &time, const QString &message);
    void showWatchlistItems();
    void showCompletedSnipes();
    void showItemsWon();
    void showColumnHeaders();
    void deleteAuctionItem();
    void deleteASnipe();
    void deleteABidGroup();
    void deleteAFolder();
    void deleteASearch();

    // State kept between events; a command's scratch values live in the method that uses them.
    int i = 0;
    int deleteButtonFunction = 0;
    // How often the auction list was read and made whole at once, not in slices (tests count
    // them where a list in slices belongs).
    int auctionListsReadAtOnce = 0;
    QString presentSelectedID;
    bool ebayMotors = false;

  private:
    // Which records a walk of the auctions table lists.
    enum class walkFilter { every, openOnly, closedOnly, withPendingSnipe, withCompletedSnipe, won };
    void fillAuctions(auctionRow::Form form, walkFilter filter);
    void addAuctionRow(auctionRow::Form form, const auctionRecord &record, qint64 now);
    void putAuctionRow(auctionRow::Form form, const QStringList &cells);
    // What a walk of the auctions table gives the list: the cells of the rows it shows and the
    // records it drops (no item number).
    struct auctionRows {
        std::vector<QStringList> rows;
        QSet<QString> dropped;
    };
    // Walks the records from the cursor's current row to its last, where the cursor stays.
    void gatherAuctionRows(VCursor &auctions, auctionRow::Form form, walkFilter filter, qint64 now,
                           const QSet<QString> &completed, auctionRows &gathered);
    // Puts the rows into the list, lets the dropped records go and sorts by the ending time.
    void putAuctionRows(auctionRow::Form form, const auctionRows &gathered, bool sortByEnd);
    void openItemPage(ListBox *list);
    void removeFromFolder(const QString &item);
    void deleteAuction(const QString &item);
    void requestItemPage(ListBox *list, bool usSite);
    void takeItemPage(const QString &page, bool motors);

    // Near a live snipe's final bid a list's refill waits until the bid is out; the last refill
    // asked for each list then runs. True when the refill was put off.
    bool refillLater(ListBox *list, const std::function<void()> &refill);

    // The pending snipes' bids by item number, gathered once for a whole fill of the auction
    // list instead of walking the pending snipes once per row.
    std::optional<QHash<QString, QString>> snipeBids;

    // The fill of the tracking list in slices under way: the moment and the snipe bids its rows
    // are made with, the rowid of the last auction read and the rows so far.
    struct tableInSlices {
        // Declared, so that std::optional sees it default-constructible while mainWindow is
        // still being defined (clang).
        tableInSlices() {}
        bool begun = false;
        qint64 now = 0;
        QHash<QString, QString> bids;
        QString after = QStringLiteral("0");
        auctionRows gathered;
    };
    std::optional<tableInSlices> slicedTable;
    // Counts the fills in slices begun or dropped: a slice of one that is gone does nothing.
    quint64 slicedTableRun = 0;
    bool slicedTableAgain = false;
    void readTableSlice(quint64 run);
    void putTableSlices(quint64 run);
    void dropTableSlices();
};
