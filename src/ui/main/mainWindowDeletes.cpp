// Manage > Delete Item and the tabs' delete buttons: a tracked auction, a bid group, a folder or
// a saved search goes together with the rows tied to it, in one transaction.
#include "ui/main/mainWindow.h"

#include "core/app.h"
#include "platform/ListBox.h"
#include "platform/Text.h"
#include "sniping/afterFinalBids.h"
#include "sniping/biddingClass.h"
#include "sniping/removedSnipes.h"
#include "store/auctionDatabase.h"
#include "ui/main/forgetAuctions.h"

namespace
{
// Deletes the rows of `table` whose `field` is `key`; false when the delete failed. "0" marks an
// empty record and a blank key names nothing: neither deletes anything (a blank bid group would
// otherwise take every single snipe with it).
bool deleteRows(const char *table, const char *field, const QString &key)
{
    if (key.isEmpty() || key == QLatin1String("0"))
        return true;
    return getApp().auctionDB->SqlExecute(QStringLiteral("delete from ") + QLatin1String(table) +
                                              QStringLiteral(" where ") + QLatin1String(field) +
                                              QStringLiteral(" = ?"),
                                          {key}) >= 0;
}

QString keyOf(ListBox *list, int row, int column)
{
    return ReplaceAll(list->Cell(row, column), QStringLiteral(" "), QString());
}
} // namespace

void mainWindow::deleteAuctionItem()
{
    i = auctionsBox->ListIndex();
    if (i < 0)
        return;
    const QString item = keyOf(auctionsBox, i, 0);
    app &a = getApp();
    // Its snipe goes at the click, whatever is stored: Corvane never bids on a removed auction.
    const bool hadSnipe =
        a.anyLiveSnipe([&](const Ref<biddingClass> &snipe) { return snipe->currentSnipeID == item; });
    removedSnipes::letGoOfItems({item});
    forgottenRows rows;
    const bool stored = a.auctionDB->Transaction([&] {
        if (!deleteRows("auctions", "ID", item))
            return false;
        rows = forgetAuctionRows({item});
        return rows.stored;
    });
    if (stored) {
        groupsMoveOn(rows);
        if (rows.pendingGone)
            loadSnipes();
    } else {
        tellAuctionNotDeleted(hadSnipe);
    }
    showTable();
}

void mainWindow::deleteABidGroup()
{
    app &a = getApp();
    const int row = bidGroupsBox->ListIndex();
    if (row >= 0) {
        const QString group = keyOf(bidGroupsBox, row, 0);
        const bool stored = a.auctionDB->Transaction([&] {
            return deleteRows("bidGroups", "ID", group) && deleteRows("pendingSnipes", "bidGroupID", group) &&
                   deleteRows("BidGroupItems", "bidGroupID", group);
        });
        // A deleted group bids no more.
        if (stored)
            removedSnipes::letGoOfGroup(group);
        showBidGroups();
    }
    // Scheduling walks whole tables: no bid waits for it.
    afterFinalBids::defer([] { getApp().loadBidGroups(); });
}

void mainWindow::deleteAFolder()
{
    i = foldersChoiceBox->ListIndex();
    if (i < 0)
        return;
    const QString folder = keyOf(foldersChoiceBox, i, 1);
    getApp().auctionDB->Transaction([&] {
        return deleteRows("folders", "ID", folder) && deleteRows("folderContents", "folderID", folder);
    });
    loadFolders();
    loadFolderChoices();
}

void mainWindow::deleteASearch()
{
    app &a = getApp();
    const int row = searchesBox->ListIndex();
    if (row >= 0) {
        const QString search = searchesBox->Cell(row, 4);
        a.auctionDB->Transaction([&] {
            return a.auctionDB->SqlExecute(QStringLiteral("delete from searchItems where searchID = ?"),
                                           {search}) >= 0 &&
                   a.auctionDB->SqlExecute(QStringLiteral("delete from searches where ID = ?"), {search}) >=
                       0;
        });
    }
    loadSearches();
}
