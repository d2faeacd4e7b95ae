/*
 * Deletes the results at status '0' once the final-bid check lets the job run. The dialog closes
 * without waiting for that, so the job captures nothing of it and looks up the New Items window
 * when it runs.
 */
#include "ui/searches/clearNewSearchWindow.h"
#include "core/app.h"
#include "sniping/awayFromFinalBids.h"
#include "store/auctionDatabase.h"
#include "ui/searches/newSearchWindow.h"

#include <QCoreApplication>

void clearNewSearchWindow::CreateControls()
{
    createControls(20, 19);
}

void clearNewSearchWindow::PushButton2_Action(PushButton *)
{
    // The delete walks every result: it waits while a final bid is near.
    awayFromFinalBids::run(QCoreApplication::instance(), [] {
        app &a = getApp();
        a.auctionDB->SqlExecute(QStringLiteral("delete from searchItems where auctionStatus = '0'"));
        if (a.aliasNewSearchWindow && !a.aliasNewSearchWindow->Closed())
            a.aliasNewSearchWindow->showTable();
    });
    Close();
}
