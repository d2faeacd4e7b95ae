// The application's menu commands: the windows and requests that belong to no window.
#include "app.h"
#include "core/siteIDs.h"
#include "site/siteUserAgent.h"

#include "core/MenuBar1.h"
#include "core/aboutWindow.h"
#include "platform/MessageService.h"
#include "site/germanyTimeSocket.h"
#include "site/signInPageAddress.h"
#include "site/siteHosts.h"
#include "site/testLoginSocket1.h"
#include "site/timeSocket.h"
#include "ui/downloads/addWindow.h"
#include "ui/downloads/updateWindow.h"
#include "ui/main/mainWindow.h"
#include "ui/organise/newBidGroupWindow.h"
#include "ui/organise/preferencesWindow.h"
#include "ui/searches/newSearchWindow.h"
#include "ui/searches/performSearchWindow.h"
#include "ui/watchlist/downloadClass.h"
#include "ui/watchlist/downloadWatchListItemsWindow.h"

namespace
{

// A single-instance window: the open one comes to the front, else a new one is made and
// remembered. The new window shows itself as it is made.
template <class W> W *openOnce(QString &flag, QPointer<W> &reference)
{
    // Both tests are needed. An empty flag also counts as open, and a flag left at "T" is
    // overruled once the pointer has turned null because its window was destroyed.
    if (flag != QLatin1String("F") && reference) {
        reference->Show();
        // Null tells the caller that no new window was made; _ManageNewSearches_Action relies on
        // this.
        return nullptr;
    }
    reference = newWindow<W>();
    flag = QStringLiteral("T");
    return reference;
}

} // namespace

void app::Event_EnableMenuItems()
{
    // The items are enabled unconditionally. A missing password is met by the command itself, with
    // a message, and not by a disabled item.
    for (MenuItem *item : std::initializer_list<MenuItem *>{
             FilePreferences(), FileUpdateTime(), FileQuit(), EditCopy(), EditCut(), EditUndo(), EditPaste(),
             ManageNewItem(), ManageUpdateAuctions(), ManageNewSearches(), AppleAbout(), ManageAuctions(),
             ManagePerformSearches(), ManageNewBidGroup(), FileCheckUsernamePassword(),
             ManageDownloadWatchlist()}) {
        item->Enabled = true;
    }
    Application::Event_EnableMenuItems();
}

bool app::_AppleAbout_Action()
{
    openOnce(aboutWindowOpen, aliasAboutWindow);
    return false;
}

bool app::_FilePreferences_Action()
{
    openOnce(preferencesWindowOpen, aliasPreferencesWindow);
    return false;
}

bool app::_ManageNewItem_Action()
{
    openOnce(newWindowOpen, aliasNewWindow);
    return false;
}

bool app::_ManageNewSearches_Action()
{
    // A null result with a live pointer means the window was already open, so its table is loaded
    // again. The pointer is tested too because a new window that is gone by the time openOnce
    // returns also gives null.
    if (!openOnce(newSearchWindowOpen, aliasNewSearchWindow) && aliasNewSearchWindow) {
        aliasNewSearchWindow->showTable();
    }
    return false;
}

bool app::_ManageUpdateAuctions_Action()
{
    openOnce(updateWindowOpen, aliasUpdateWindow);
    return false;
}

bool app::_ManageAuctions_Action()
{
    // "T" is set by the main window itself as it opens.
    openOnce(mainWindowOpen, aliasMainWindow);
    return false;
}

bool app::_ManagePerformSearches_Action()
{
    // Same test as in openOnce: a window already open only comes to the front, and its searches
    // are not started a second time from here.
    if (performSearchWindowOpen != QLatin1String("F") && aliasPerformSearchWindow) {
        aliasPerformSearchWindow->Show();
        return false;
    }
    aliasPerformSearchWindow = newWindow<performSearchWindow>();
    aliasPerformSearchWindow->startAllSearches();
    // The pointer is tested again because it turns null if the window is destroyed while
    // startAllSearches runs.
    if (aliasPerformSearchWindow) {
        aliasPerformSearchWindow->Show();
    }
    performSearchWindowOpen = QStringLiteral("T");
    return false;
}

bool app::_ManageNewBidGroup_Action()
{
    newWindow<newBidGroupWindow>();
    return false;
}

bool app::_FileUpdateTime_Action()
{
    // Both sockets are replaced on each command, which drops the application's references to the
    // earlier pair, but only the one for the user's site sends a request. The :: is needed because
    // the member timeSocket hides the class of the same name.
    timeSocket = makeRef<::timeSocket>();
    timeSocket2 = makeRef<germanyTimeSocket>();
    const QString path = QStringLiteral("/ws/eBayISAPI.dll?EbayTime");
    if (siteID == siteIDs::germany) {
        timeSocket2->Get(QStringLiteral("https://") + QLatin1String(siteHosts::germany.officialTime) + path);
    } else {
        timeSocket->Get(QStringLiteral("https://") + QLatin1String(siteHosts::us.officialTime) + path);
    }
    return false;
}

bool app::_FileCheckUsernamePassword_Action()
{
    // The password is also empty when getPreferences has set a stored one aside because it was
    // enciphered under another key.
    if (password.isEmpty()) {
        MsgBox(passwordNeeded());
        return false;
    }
    // Held in a member so that the socket outlives this function. Parameters and header are set
    // before Get starts the request.
    myTestSocket1 = makeRef<testLoginSocket1>();
    myTestSocket1->setParams(username, password, 1);
    myTestSocket1->ConnectionType = 3;
    myTestSocket1->SetRequestHeader(QStringLiteral("User-agent"), siteUserAgent);
    myTestSocket1->Get(usSignInPageAddress());
    return false;
}

bool app::_ManageDownloadWatchlist_Action()
{
    // One import at a time: a second command brings the running one to the front.
    if (aliasDownloadWatchListWindow && !aliasDownloadWatchListWindow->Closed()) {
        aliasDownloadWatchListWindow->Show();
        aliasDownloadWatchListWindow->raise();
        aliasDownloadWatchListWindow->activateWindow();
        return false;
    }
    // Tested after the running import, so that an open import window can be brought to the front
    // even without a password.
    if (password.isEmpty()) {
        MsgBox(passwordNeeded());
        return false;
    }
    downloadClass::start();
    return false;
}
