// The menu bar: its items, which of them are switched on, and where each command goes.
#include "programRun.h"

#include "core/MenuBar1.h"
#include "core/aboutWindow.h"
#include "platform/AppleMenuItem.h"
#include "platform/PushButton.h"
#include "platform/QuitMenuItem.h"
#include "ui/downloads/addWindow.h"
#include "ui/downloads/updateWindow.h"
#include "ui/main/mainWindow.h"
#include "ui/organise/newBidGroupWindow.h"
#include "ui/organise/preferencesWindow.h"
#include "ui/searches/newSearchWindow.h"
#include "ui/searches/performSearchWindow.h"

namespace
{

// Runs updateMenuItems first, so that the Enabled flags match the window now in front and not an
// earlier one. Separators are left out, and the names are sorted so that the result doesn't depend
// on the order of commands().
QStringList enabledItems()
{
    MenuBar::updateMenuItems();
    QStringList names;
    for (MenuItem *item : MenuBar1()->commands()) {
        if (item->Enabled && !item->isSeparator()) {
            names.append(item->Name);
        }
    }
    names.sort();
    return names;
}

// The items expected to be on whichever of the tested windows is in front. Each check adds the
// items its own window serves, so an item that depends on the window doesn't belong here.
const QStringList applicationItems{"AppleAbout",
                                   "EditCopy",
                                   "EditCut",
                                   "EditPaste",
                                   "EditUndo",
                                   "FileCheckUsernamePassword",
                                   "FilePreferences",
                                   "FileQuit",
                                   "FileUpdateTime",
                                   "ManageAuctions",
                                   "ManageDownloadWatchlist",
                                   "ManageNewBidGroup",
                                   "ManageNewItem",
                                   "ManageNewSearches",
                                   "ManagePerformSearches",
                                   "ManageUpdateAuctions"};

// Puts an expected list in the same order as enabledItems() returns. It is needed because joining
// lists appends: FileClose would otherwise come after ManageUpdateAuctions and the comparison
// would fail.
QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

} // namespace

// Each test starts the whole program through programRun, drives it through its menus and windows,
// and reads the requests it sends from the fake site. Only the check of the menu tree does without
// a run.
class test_menuCommands : public programRunTest
{
    Q_OBJECT

  private slots:
    // Qt Test calls this before each test function and before each of its data rows, so every case
    // starts with no stored data and an empty request list.
    void init()
    {
        removeDataFolder();
        site.clearRequests();
    }

    // Flattens the menu bar to text, one line per menu and an indented one per item, with name,
    // text and shortcut between bars. An item without a shortcut leaves that place empty, so New
    // Bid Group ends in "||auto": no shortcut, then the AutoEnable mark.
    void theTreeInDisplayOrder()
    {
        QStringList tree;
        MenuBar *bar = MenuBar1();
        for (int m = 0; m < bar->Count(); ++m) {
            MenuItem *menu = bar->Item(m);
            tree.append(menu->Name + "|" + menu->Text);
            for (int i = 0; i < menu->Count(); ++i) {
                MenuItem *item = menu->Item(i);
                tree.append("  " + item->Name + "|" + item->Text + "|" + item->KeyboardShortcut +
                            (item->AutoEnable ? "|auto" : ""));
                QVERIFY(item->Visible);
            }
        }
        const QStringList expected{
            "UntitledMenu6|File",
            "  FileClose|Close|Cmd+W",
            "  FilePreferences|Preferences|",
            "  FileCheckUsernamePassword|Check Username/Password||auto",
            "  FileUpdateTime|Update Time |Cmd+T",
            "  UntitledMenu7|-|",
            "  FileQuit|Quit|Cmd+Q|auto",
            "UntitledMenu4|Edit",
            "  EditUndo|Undo|Cmd+Z",
            "  UntitledMenu5|-|",
            "  EditCut|Cut|Cmd+X",
            "  EditCopy|Copy|Cmd+C",
            "  EditPaste|Paste|Cmd+V",
            "  EditSelectAll|Select All|Cmd+A",
            "UntitledMenu0|Manage",
            "  ManageNewItem|New Item|Cmd+N",
            "  ManageOpenItem|Open Item|Cmd+O",
            "  ManageDeleteItem|Delete Item|Cmd+D",
            "  ManageBid|Bid|Cmd+B",
            "  UntitledMenu3|-|",
            "  ManageNewBidGroup|New Bid Group||auto",
            "  UntitledMenu2|-||auto",
            "  ManageDeleteAll|Delete All|",
            "  ManageNewSearches|New Searches|",
            "  UntitledMenu1|-|",
            "  ManageAuctions|Auctions|Cmd+M",
            "  ManageDownloadWatchlist|Download Watchlist||auto",
            "  ManagePerformSearches|Perform Searches|",
            "  ManageUpdateAuctions|Update Auctions  |Cmd+U",
            "  AppleAbout|About|",
        };
        // Comparing the whole list at once pins the order, the separators and the spaces at the
        // end of texts such as "Update Time ", as well as the names.
        QCOMPARE(tree, expected);
        // qobject_cast gives null for an object of another class, so these two lines check that
        // Quit and About are made as their special item types and not as plain menu items.
        QVERIFY(qobject_cast<QuitMenuItem *>(FileQuit()));
        QVERIFY(qobject_cast<AppleMenuItem *>(AppleAbout()));
        // Each call must return the same bar, since the windows share it and the tests reach its
        // items through this function.
        QCOMPARE(MenuBar1(), MenuBar1());
        QCOMPARE(FileUpdateTime()->Text, QStringLiteral("Update Time "));
    }

    void enablingFollowsTheFrontWindow()
    {
        programRun run;
        app &a = run.open();
        QVERIFY(WindowDriver::activate(a.aliasMainWindow));
        QCOMPARE(enabledItems(),
                 sorted(applicationItems + QStringList{"FileClose", "ManageBid", "ManageDeleteAll",
                                                       "ManageDeleteItem", "ManageOpenItem"}));

        // A window that serves only Close: the main window's items and Select All go off.
        a._AppleAbout_Action();
        QVERIFY(WindowDriver::activate(a.aliasAboutWindow));
        QCOMPARE(enabledItems(), sorted(applicationItems + QStringList{"FileClose"}));

        // The preferences window serves Close; its focused entry field, Select All.
        QVERIFY(WindowDriver::activate(a.aliasPreferencesWindow));
        // Moves the focus from the entry field to a button. With the field focused, EditSelectAll
        // would be on as well and the list below would not match.
        a.aliasPreferencesWindow->closeWindowButton->SetFocus();
        QCOMPARE(enabledItems(), sorted(applicationItems + QStringList{"FileClose"}));
    }

    // Commands that open at most one window each: choosing one again while its window is open must
    // not make a second.
    void singleInstanceCommands_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("About") << "AppleAbout";
        QTest::newRow("Preferences") << "FilePreferences";
        QTest::newRow("New Item") << "ManageNewItem";
        QTest::newRow("New Searches") << "ManageNewSearches";
        QTest::newRow("Update Auctions") << "ManageUpdateAuctions";
        QTest::newRow("Perform Searches") << "ManagePerformSearches";
        QTest::newRow("Auctions") << "ManageAuctions";
    }
    void singleInstanceCommands()
    {
        QFETCH(QString, item);
        programRun run;
        app &a = run.open();
        // Without this the Preferences row would find its window already open, and its first
        // command would add none where one is expected.
        WindowDriver::closeBox(a.aliasPreferencesWindow); // opened by the start for the missing account
        WindowDriver::deleteClosedWindows();

        const int before = Window::openWindows().size();
        QVERIFY(WindowDriver::chooseMenu(item));
        // The number of windows the first command added. The second command must leave the total
        // where it was, so a row with one new window still has one after both.
        const int made = Window::openWindows().size() - before;
        QCOMPARE(made, item == "ManageAuctions" ? 0 : 1); // the main window is already open
        QVERIFY(WindowDriver::chooseMenu(item));
        QCOMPARE(Window::openWindows().size() - before, made);

        // Filled only after the commands have run, because it copies each window pointer as it
        // stands at this moment. The flags are held by address, so later changes by the program
        // show through them.
        const QHash<QString, std::pair<QString *, QObject *>> pairs{
            {"AppleAbout", {&a.aboutWindowOpen, a.aliasAboutWindow}},
            {"FilePreferences", {&a.preferencesWindowOpen, a.aliasPreferencesWindow}},
            {"ManageNewItem", {&a.newWindowOpen, a.aliasNewWindow}},
            {"ManageNewSearches", {&a.newSearchWindowOpen, a.aliasNewSearchWindow}},
            {"ManageUpdateAuctions", {&a.updateWindowOpen, a.aliasUpdateWindow}},
            {"ManagePerformSearches", {&a.performSearchWindowOpen, a.aliasPerformSearchWindow}},
            {"ManageAuctions", {&a.mainWindowOpen, a.aliasMainWindow}},
        };
        // Each item in the data rows needs an entry in the table above, since value() returns a
        // pair of null pointers for an unknown key and the flag is read through its pointer on the
        // next line.
        const auto [flag, window] = pairs.value(item);
        QCOMPARE(*flag, QStringLiteral("T"));
        QVERIFY(window && qobject_cast<QWidget *>(window)->isVisible());

        // Closed, the next command makes a new one.
        WindowDriver::closeBox(qobject_cast<Window *>(window));
        // Closing must set the flag back to "F", as that is what lets the command open a window
        // again. From here on only the flag is read, because the window pointer belongs to the
        // closed window. The main window is left out of this part.
        if (item != "ManageAuctions") {
            QCOMPARE(*flag, QStringLiteral("F"));
            QVERIFY(WindowDriver::chooseMenu(item));
            QCOMPARE(*flag, QStringLiteral("T"));
        }
    }

    // Unlike the commands above, this one has no single-instance rule: two choices must leave two
    // windows open.
    void newBidGroupOpensOneMoreEachTime()
    {
        programRun run;
        run.open();
        QVERIFY(WindowDriver::chooseMenu("ManageNewBidGroup"));
        QVERIFY(WindowDriver::chooseMenu("ManageNewBidGroup"));
        QCOMPARE(WindowDriver::openWindowsOf<newBidGroupWindow>().size(), 2);
    }

    // Both windows must hold the very same menu bar object, not equal copies, so a change to an
    // item's state reaches both.
    void newItemWindowShowsTheMenuBar()
    {
        programRun run;
        app &a = run.open();
        QVERIFY(WindowDriver::chooseMenu("ManageNewItem"));
        QCOMPARE(a.aliasNewWindow->menuBar(), static_cast<MenuBar *>(MenuBar1()));
        QCOMPARE(a.aliasMainWindow->menuBar(), static_cast<MenuBar *>(MenuBar1()));
    }

    void requestsGoToTheSiteOfTheCommand_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("siteID");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("browserAgent");
        // The return address inside the query stays percent-encoded, because the test compares
        // request URLs as exact text.
        const QString usSignIn =
            QStringLiteral("https://www.ebay.com/ws/eBayISAPI.dll?SignIn&ru=https%3A%2F%2Fwww.ebay.com%2F");
        QTest::newRow("time, US") << "FileUpdateTime"
                                  << "1"
                                  << "https://viv.ebay.com/ws/eBayISAPI.dll?EbayTime" << false;
        // A site ID with no host of its own falls back to the US address, the same one as for site
        // 1.
        QTest::newRow("time, unknown site") << "FileUpdateTime"
                                            << "7"
                                            << "https://viv.ebay.com/ws/eBayISAPI.dll?EbayTime" << false;
        QTest::newRow("time, Germany") << "FileUpdateTime"
                                       << "3"
                                       << "https://viv.ebay.de/ws/eBayISAPI.dll?EbayTime" << false;
        // Site 3 is set here, yet the US sign-in page is expected, so this row would fail if the
        // account check followed the chosen site.
        QTest::newRow("account check, always US") << "FileCheckUsernamePassword"
                                                  << "3" << usSignIn << true;
        QTest::newRow("watch list, UK") << "ManageDownloadWatchlist"
                                        << "4" << usSignIn << true;
        QTest::newRow("watch list, Germany") << "ManageDownloadWatchlist"
                                             << "3"
                                             << "https://signin.ebay.de/ws/eBayISAPI.dll?SignIn" << true;
    }
    void requestsGoToTheSiteOfTheCommand()
    {
        QFETCH(QString, item);
        QFETCH(QString, siteID);
        QFETCH(QString, url);
        QFETCH(bool, browserAgent);
        programRun run;
        app &a = run.open();
        // Waiting before the clear matters: a request still on its way would otherwise land in the
        // emptied list and mix with those of the command.
        QVERIFY(site.waitForRequests(1)); // the version check of the start
        site.clearRequests();
        // The account is set on the running program, since init() removed any stored one. Without
        // a password the sign-in commands would stop at a message and send nothing.
        a.siteID = siteID;
        a.username = "buyer";
        a.password = "secret";

        QVERIFY(WindowDriver::chooseMenu(item));
        // The command's first request; sign-in chains go on from there on their own.
        QVERIFY(
            site.waitForRequest([&](const FakeRequest &request) { return request.url == url; }).has_value());
        QList<FakeRequest> requests = site.requests();
        // Keeps only the requests for the expected address, as a sign-in chain may already have
        // sent more. The wait above has seen at least one match, so requests[0] exists.
        requests.removeIf([&](const FakeRequest &request) { return request.url != url; });
        QCOMPARE(requests[0].method, QStringLiteral("GET"));
        if (browserAgent) {
            // Exactly one header: a default User-Agent sent next to the browser's would make it
            // two.
            QCOMPARE(requests[0].headerCount("User-Agent"), 1);
        }
        // Compares two truth values, so it tests both ways: sign-in rows must send exactly this
        // text, and the time rows must not.
        QCOMPARE(requests[0].header("User-Agent") ==
                     "Mozilla/5.0 (Macintosh; Intel Mac OS X 10.11 rv:46.0 Gecko/20100101 Firefox/46.0",
                 browserAgent);
    }

    // Without the password (none stored, or one set aside for its lost key) the account check
    // and the watch-list import say so and never sign in.
    void noSignInWithoutThePassword_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("account check") << "FileCheckUsernamePassword";
        QTest::newRow("watch list") << "ManageDownloadWatchlist";
    }
    void noSignInWithoutThePassword()
    {
        QFETCH(QString, item);
        programRun run;
        app &a = run.open();
        // The version check of the start, and what chains of earlier cases still send.
        for (qsizetype seen = -1; seen != site.requests().size();) {
            // Repeats until 500 ms pass with no new request. Starting from -1 makes the loop run
            // at least once. If the count goes from 0 to 1 during a wait, another round follows;
            // if it stays at 1, the loop ends. The condition that is always false turns waitUntil
            // into a plain wait.
            seen = site.requests().size();
            FakeSite::waitUntil([] { return false; }, 500);
        }
        site.clearRequests();
        // Drops what the start itself reported, so the comparison below sees just the message of
        // the command.
        run.messages().clear();
        // Only the user name is set, so the missing password alone must be what stops the command.
        a.username = "buyer";
        QVERIFY(WindowDriver::chooseMenu(item));
        QCOMPARE(run.messages(), QStringList{app::passwordNeeded()});
        // Gives a wrongly sent request time to arrive. Checked at once, the count could be 0
        // merely because the request had not gone out yet.
        FakeSite::waitUntil([] { return false; }, 300);
        QCOMPARE(site.requests().size(), 0);
    }
};

QTEST_MAIN(test_menuCommands)
#include "test_menuCommands.moc"
