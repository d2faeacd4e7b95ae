// The start of a run: the work list from the saved searches, the run's counters and sockets,
// and the request for the first search's first page.
#include "core/app.h"
#include "platform/ListBox.h"
#include "platform/MessageService.h"
#include "platform/StaticText.h"
#include "platform/Timer.h"
#include "platform/backgroundTaskHook.h"
#include "store/auctionDatabase.h"
#include "ui/searches/performSearchWindow.h"
#include "ui/searches/searchQueryAddress.h"
#include "ui/searches/searchSocket.h"

namespace
{
// Shared by both kinds of run; the single one appends its where clause. Each field that
// fillWorkList reads must be named here.
const QString searchFields = "select ID, keywords, category, startPrice, endPrice, tracker from searches";
}

// Writes one row per search: id in column 0, query address in column 1, tracker flag in column 2.
// start() reads the cells by these numbers. A select that finds no searches still returns true and
// leaves the list empty; only a failed one returns false.
bool performSearchWindow::fillWorkList(const QString &select, const QStringList &values, bool allSearches,
                                       const QString &failure)
{
    app &a = getApp();
    const Ref<VCursor> rows = a.auctionDB->SqlSelect(select, 2, 1, 1, values);
    if (!rows) {
        MsgBox(failure);
        a.Quit();
        return false;
    }
    searchBox->DeleteAllRows();
    searchBox->setColumnCount(3);
    searchURL = searchRoot(a.siteID, allSearches);
    for (bool onRow = rows->FirstRecord(); onRow; onRow = rows->NextRecord()) {
        searchBox->AddRow(QStringList{
            rows->Field("ID")->GetString(),
            searchQueryAddress(a.siteID, allSearches, rows->Field("keywords")->GetString(),
                               rows->Field("category")->GetString(), rows->Field("startPrice")->GetString(),
                               rows->Field("endPrice")->GetString()),
            rows->Field("tracker")->GetString()});
        backgroundTaskHook();
    }
    return true;
}

void performSearchWindow::loadSearches()
{
    // Only a run of all searches resets the status of the stored results, and it does so before
    // any request goes out. A single search leaves them untouched, as results of other searches
    // would be reset with it.
    getApp().auctionDB->SqlExecute("update searchItems set auctionStatus='0'");
    fillWorkList(searchFields, {}, true, "(107) Error: The database is missing or corrupted.");
}

void performSearchWindow::loadSingleSearch()
{
    fillWorkList(searchFields + " where ID = ?", {searchID}, false,
                 "(121) Error: The database is missing or corrupted.");
}

void performSearchWindow::startAllSearches()
{
    // The result of the load is not needed here: a failed select has already asked the application
    // to quit, and start() checks for that.
    loadSearches();
    singleSearchFlag = "F";
    start();
}

void performSearchWindow::startSingleSearch()
{
    loadSingleSearch();
    singleSearchFlag = "T";
    start();
}

void performSearchWindow::start()
{
    // Stops before any socket is made or the open flag is set when loading the work list failed.
    app &a = getApp();
    if (a.Quitting())
        return;
    // Matches sock1, which sends the first request below.
    currentSocket = 1;
    count = 0;
    unfinishedSearches.clear();
    failedSearches = 0;
    // Taken from the work list, so the list must be filled before start() is called.
    totalSearches = searchBox->ListCount();
    a.performSearchWindowOpen = "T";
    sock1 = makeRef<searchSocket>();
    sock2 = makeRef<searchSocket>();
    redirectSocket = makeRef<searchSocket>();
    // Without searches no request is sent, so no reply could end the run; the timer is armed here
    // to close the window.
    if (totalSearches == 0) {
        LblStatus->setText("No current searches.");
        finishTimer->setMode(1);
        return;
    }
    LblStatus->setText("Connecting to auction site.");
    // One encoded address serves the first page and is the base of the later ones.
    const QString address = searchBox->Cell(0, 1);
    // The socket gets the address, tracker flag and id of row 0 before Get, so they are in place
    // when the reply arrives.
    sock1->setParams(address, searchBox->Cell(0, 2), searchBox->Cell(0, 0), 0);
    sock1->Get(address);
}
