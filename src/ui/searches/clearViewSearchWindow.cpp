/*
 * Deletes the results of the search given to setParams, which must therefore be called before
 * "Yes" is pressed. The target pointer turns null if its window is destroyed, and Closed() covers
 * one that still exists.
 */
#include "ui/searches/clearViewSearchWindow.h"
#include "core/app.h"
#include "store/auctionDatabase.h"
#include "ui/searches/viewSearchWindow.h"

void clearViewSearchWindow::CreateControls()
{
    createControls(12, 18);
}

void clearViewSearchWindow::setParams(const QString &search, viewSearchWindow *window)
{
    searchID = search;
    target = window;
}

void clearViewSearchWindow::PushButton2_Action(PushButton *)
{
    getApp().auctionDB->SqlExecute(QStringLiteral("delete from searchItems where searchID = ?"), {searchID});
    if (target && !target->Closed())
        target->showTable();
    Close();
}
