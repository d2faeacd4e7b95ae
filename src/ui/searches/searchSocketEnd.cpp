// The end of one search of a run, and of the run: the next search, or the deletion of the
// results not found again by the searches that read all of their pages, and the hand-off of
// the results marked for tracking.
#include "core/app.h"
#include "platform/ListBox.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/ProgressBar.h"
#include "platform/StaticText.h"
#include "platform/Timer.h"
#include "platform/backgroundTaskHook.h"
#include "site/itemNumber.h"
#include "store/auctionDatabase.h"
#include "ui/downloads/addToTrackerWindow.h"
#include "ui/searches/performSearchWindow.h"
#include "ui/searches/searchSocket.h"

namespace
{
// The run's last status, which says how many searches failed when any did.
QString finishedText(int failed)
{
    if (failed == 0)
        return "Finished searching auction site.";
    return "Finished, " + Str(failed) + (failed == 1 ? " search failed." : " searches failed.");
}
} // namespace

void searchSocket::returnMessage(searchEnd end)
{
    app &a = getApp();
    performSearchWindow *w = a.aliasPerformSearchWindow;
    if (a.performSearchWindowOpen != "T" || !w)
        return;
    if (end != searchEnd::lastPage)
        w->unfinishedSearches << searchID;
    if (end == searchEnd::failure)
        w->failedSearches += 1;
    w->count += 1;
    w->ProgressBar1->setValue(w->totalSearches > 0 ? int(double(w->count) / w->totalSearches * 100) : 100);
    if (w->searchBox->ListCount() > 0)
        w->searchBox->RemoveRow(0);
    if (w->searchBox->ListCount() == 0) {
        w->LblStatus->setText(finishedText(w->failedSearches));
        w->ProgressBar1->setMaximum(1);
        w->ProgressBar1->setValue(1);
        deleteSearches();
        return;
    }
    const bool useSecond = w->currentSocket == 1;
    const Ref<searchSocket> next = useSecond ? w->sock2 : w->sock1;
    const QString address = w->searchBox->Cell(0, 1);
    next->setParams(address, w->searchBox->Cell(0, 2), w->searchBox->Cell(0, 0), 0);
    next->Get(address);
    w->currentSocket = useSecond ? 2 : 1;
    if (next.get() != this)
        Close();
}

void searchSocket::deleteSearches()
{
    app &a = getApp();
    performSearchWindow *w = a.aliasPerformSearchWindow;
    QString statement = "delete from searchItems where auctionStatus = '0'";
    QStringList values;
    if (w->singleSearchFlag != "F") {
        statement += " and searchID = ?";
        values << w->searchID;
    }
    // A search that did not read all of its pages cannot tell a result that is gone from one on
    // a page it never read, so it loses none.
    if (!w->unfinishedSearches.isEmpty()) {
        QStringList marks;
        marks.fill("?", w->unfinishedSearches.size());
        statement += " and searchID not in (" + marks.join(", ") + ")";
        values << w->unfinishedSearches;
    }
    a.auctionDB->SqlExecute(statement, values);
    a.auctionDB->SqlExecute("update searchItems set auctionStatus = '0'");
    addToTracker();
}

void searchSocket::addToTracker()
{
    app &a = getApp();
    const Ref<VCursor> rows = a.auctionDB->SqlSelect(
        "select ID, auctionAction from searchItems where auctionAction = 'Y'", 2, 1, 1);
    if (!rows) {
        MsgBox("(132) Error: Unable to open database.");
        a.Quit();
        return;
    }
    for (bool onRow = rows->FirstRecord(); onRow; onRow = rows->NextRecord()) {
        const QString itemNumber = rows->Field("ID")->GetString();
        // Only a real item number may become an address; any other row is marked all the same,
        // so that it is not offered again at every run.
        if (isItemNumber(itemNumber)) {
            if (const QPointer<addToTrackerWindow> tracker = newWindow<addToTrackerWindow>())
                tracker->setParam(itemNumber);
        }
        rows->Field("auctionAction")->SetString("S");
        rows->UpdateRecord();
        backgroundTaskHook();
    }
    if (performSearchWindow *w = a.aliasPerformSearchWindow)
        w->finishTimer->setMode(1);
}
