// The main window's lists of snipes, bid groups, searches and folders, the deletes that act on
// their selected rows, and the handlers of the window's buttons and faceless controls.
#include "ui/main/mainWindow.h"

#include "core/app.h"
#include "core/resourcePictures.h"
#include "platform/BevelButton.h"
#include "platform/Date.h"
#include "platform/EditField.h"
#include "platform/HTTPSecureSocket.h"
#include "platform/ListBox.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/PushButton.h"
#include "platform/Text.h"
#include "platform/Timer.h"
#include "platform/backgroundTaskHook.h"
#include "site/openBrowserClass.h"
#include "sniping/deletePendingSnipeClass.h"
#include "store/auctionDatabase.h"
#include "ui/downloads/addWindow.h"
#include "ui/main/finalBidNear.h"
#include "ui/main/forgetAuctions.h"
#include "ui/main/snipeRow.h"
#include "ui/main/withoutBlanks.h"
#include "ui/organise/newBidGroupWindow.h"
#include "ui/snipes/newBidWindow.h"

namespace
{
// The fields of the tracked auctions that the snipe lists show, by item number; the first row
// of an item counts, as a select of that item would give it.
QHash<QString, auctionRecord> auctionsByItem(const QString &snipeTable)
{
    QHash<QString, auctionRecord> byItem;
    // Only the auctions that have a snipe in the table: the list never looks at the others.
    const Ref<VCursor> rows = getApp().auctionDB->SqlSelect(
        QStringLiteral(
            "select ID, title, displayEndDate, endingTime, price, minimumBid, myCurrency from auctions "
            "where ID in (select auctionID from ") +
        snipeTable + QStringLiteral(")"));
    if (!rows)
        return byItem;
    VField *id = rows->Field(QStringLiteral("ID"));
    VField *title = rows->Field(QStringLiteral("title"));
    VField *displayEndDate = rows->Field(QStringLiteral("displayEndDate"));
    VField *endingTime = rows->Field(QStringLiteral("endingTime"));
    VField *price = rows->Field(QStringLiteral("price"));
    VField *minimumBid = rows->Field(QStringLiteral("minimumBid"));
    VField *myCurrency = rows->Field(QStringLiteral("myCurrency"));
    for (bool more = rows->RecordCount() > 0; more; more = rows->NextRecord()) {
        const QString item = id->GetString();
        if (byItem.contains(item))
            continue;
        auctionRecord record;
        record.ID = item;
        record.title = title->GetString();
        record.displayEndDate = displayEndDate->GetString();
        record.endingTime = endingTime->GetString();
        record.price = price->GetString();
        record.minimumBid = minimumBid->GetString();
        record.myCurrency = myCurrency->GetString();
        byItem.insert(item, record);
    }
    return byItem;
}

// Refills a snipe list from one of the two snipe tables.
void fillSnipes(ListBox *list, const QString &table)
{
    const QHash<QString, auctionRecord> auctions = auctionsByItem(table);
    const qint64 now = Date().TotalSeconds();
    const QString siteID = getApp().siteID;
    const Ref<VCursor> snipes = getApp().auctionDB->SqlSelect(
        QStringLiteral("select auctionID, price, endingTime, difference from ") + table);
    if (!snipes)
        return;
    VField *item = snipes->Field(QStringLiteral("auctionID"));
    VField *bid = snipes->Field(QStringLiteral("price"));
    VField *bidMoment = snipes->Field(QStringLiteral("endingTime"));
    VField *leadTime = snipes->Field(QStringLiteral("difference"));
    for (bool more = snipes->RecordCount() > 0; more; more = snipes->NextRecord()) {
        const auctionRecord auction = auctions.value(item->GetString());
        list->AddRow(snipeRow::cells(item->GetString(), auction, bid->GetString(), bidMoment->GetString(),
                                     leadTime->GetString(), siteID,
                                     mainWindow::timeLeft(auction.endingTime, now)));
        backgroundTaskHook();
    }
}

void prepareSnipeList(ListBox *list)
{
    list->DeleteAllRows();
    list->setColumnCount(7);
    const QStringList headings = {QStringLiteral("ID"),
                                  QStringLiteral("Title"),
                                  QStringLiteral("Price"),
                                  QStringLiteral("Minimum Bid"),
                                  QStringLiteral("Your Bid"),
                                  QStringLiteral("Ending Time"),
                                  QStringLiteral("Remaining Time")};
    for (int column = 0; column < headings.size(); ++column)
        list->setHeading(column, headings[column]);
    list->setColumnWidths(QStringLiteral("100,300,100,100,100,150,200,0,0"));
}

// Rewrites the remaining-time cell of every row from the moment that the row's fill counted to.
void refreshTimes(ListBox *list, int timeColumn, const std::function<QString(int row)> &moment)
{
    const qint64 now = Date().TotalSeconds();
    list->RewriteColumn(timeColumn, [&](int row) {
        backgroundTaskHook();
        return mainWindow::timeLeft(moment(row), now);
    });
}

// A snipe row counts to its auction's end: its bid moment plus its lead time.
void refreshSnipeTimes(ListBox *list)
{
    refreshTimes(list, 6, [list](int row) {
        return Format(snipeRow::auctionEnd(list->Cell(row, 7), list->Cell(row, 8)),
                      QStringLiteral("###############.0"));
    });
}
} // namespace

void mainWindow::loadSnipes()
{
    if (refillLater(pendingSnipesBox, [this] { loadSnipes(); }))
        return;
    const ListBox::Refill refill(pendingSnipesBox);
    prepareSnipeList(pendingSnipesBox);
    if (!getApp().auctionDB) {
        MsgBox(QStringLiteral("(173) Error - The database is missing or corrupted."));
        return;
    }
    fillSnipes(pendingSnipesBox, QStringLiteral("pendingSnipes"));
}

void mainWindow::loadCompletedSnipes()
{
    if (refillLater(completedSnipesBox, [this] { loadCompletedSnipes(); }))
        return;
    const ListBox::Refill refill(completedSnipesBox);
    prepareSnipeList(completedSnipesBox);
    if (!getApp().auctionDB) {
        MsgBox(QStringLiteral("(175) Error - The database is missing or corrupted."));
        return;
    }
    fillSnipes(completedSnipesBox, QStringLiteral("completedSnipes"));
}

void mainWindow::loadSearches()
{
    searchesBox->DeleteAllRows();
    searchesBox->setColumnCount(5);
    const QStringList headings = {QStringLiteral("Keywords"), QStringLiteral("Price Range"),
                                  QStringLiteral("Category"), QStringLiteral("Tracker")};
    for (int column = 0; column < headings.size(); ++column)
        searchesBox->setHeading(column, headings[column]);
    // The search number's column stays hidden at every width.
    searchesBox->setColumnWidths(QStringLiteral("425, 250, 225, 125, 0"));
    app &a = getApp();
    if (!a.auctionDB) {
        MsgBox(QStringLiteral("(174) Error - The database is missing or corrupted."));
        a.Quit();
        return;
    }
    const Ref<VCursor> searches = a.auctionDB->SqlSelect(
        QStringLiteral("select ID, keywords, startPrice, endPrice, category, tracker from searches"));
    for (bool more = searches && searches->RecordCount() > 0; more; more = searches->NextRecord()) {
        const auto field = [&](const char *name) {
            return searches->Field(QString::fromLatin1(name))->GetString();
        };
        searchesBox->AddRow(
            QStringList{ReplaceAll(field("keywords"), QStringLiteral("+"), QStringLiteral(" ")),
                        field("startPrice") + QStringLiteral(" - ") + field("endPrice"), field("category"),
                        field("tracker"), field("ID")});
        backgroundTaskHook();
    }
}

void mainWindow::showBidGroups()
{
    app &a = getApp();
    if (!a.auctionDB)
        return;
    bidGroupsBox->DeleteAllRows();
    const Ref<VCursor> groups = a.auctionDB->SqlSelect(
        QStringLiteral("select ID, description, price, winner, hasWinner from bidGroups"));
    for (bool more = groups && groups->RecordCount() > 0; more; more = groups->NextRecord()) {
        const auto field = [&](const char *name) {
            return groups->Field(QString::fromLatin1(name))->GetString();
        };
        bidGroupsBox->AddRow(QStringList{field("ID"), field("description"), field("price"), field("winner"),
                                         field("hasWinner")});
        backgroundTaskHook();
    }
}

void mainWindow::loadFolderChoices()
{
    foldersChoiceBox->DeleteAllRows();
    app &a = getApp();
    if (!a.auctionDB)
        return;
    const Ref<VCursor> folders = a.auctionDB->SqlSelect(QStringLiteral("select ID, folderName from folders"));
    for (bool more = folders && folders->RecordCount() > 0; more; more = folders->NextRecord()) {
        foldersChoiceBox->AddRow(QStringList{folders->Field(QStringLiteral("folderName"))->GetString(),
                                             folders->Field(QStringLiteral("ID"))->GetString()});
        foldersChoiceBox->setRowPicture(foldersChoiceBox->LastIndex(), FileFolder());
        backgroundTaskHook();
    }
}

void mainWindow::deleteAuctionItem()
{
    i = auctionsBox->ListIndex();
    if (i < 0)
        return;
    const QString item = withoutBlanks(auctionsBox->Cell(i, 0));
    getApp().auctionDB->SqlExecute(QStringLiteral("delete from auctions where ID = ?"), {item});
    if (forgetAuctions({item}))
        loadSnipes();
    showTable();
}

void mainWindow::deleteASnipe()
{
    app &a = getApp();
    const int row = pendingSnipesBox->ListIndex();
    if (row >= 0) {
        const QString item = withoutBlanks(pendingSnipesBox->Cell(row, 0));
        a.auctionDB->SqlExecute(QStringLiteral("delete from pendingSnipes where auctionID = ?"), {item});
        a.auctionDB->SqlExecute(QStringLiteral("delete from snipeLogData where currentSnipeID = ?"), {item});
        releaseSnipesOf(item);
    }
    loadSnipes();
    showTable();
}

void mainWindow::deleteABidGroup()
{
    app &a = getApp();
    const int row = bidGroupsBox->ListIndex();
    if (row >= 0) {
        const QString group = withoutBlanks(bidGroupsBox->Cell(row, 0));
        // A deleted group bids no more: its live snipe goes with its rows.
        const Ref<VCursor> pending = a.auctionDB->SqlSelect(
            QStringLiteral("select auctionID from pendingSnipes where bidGroupID = ?"), {group});
        for (bool more = pending && pending->RecordCount() > 0; more; more = pending->NextRecord())
            releaseSnipesOf(pending->Field(QStringLiteral("auctionID"))->GetString());
        a.auctionDB->SqlExecute(QStringLiteral("delete from bidGroups where ID = ?"), {group});
        a.auctionDB->SqlExecute(QStringLiteral("delete from pendingSnipes where bidGroupID = ?"), {group});
        a.auctionDB->SqlExecute(QStringLiteral("delete from BidGroupItems where bidGroupID = ?"), {group});
        showBidGroups();
    }
    a.loadBidGroups();
}

void mainWindow::deleteAFolder()
{
    i = foldersChoiceBox->ListIndex();
    if (i < 0)
        return;
    app &a = getApp();
    const QString folder = withoutBlanks(foldersChoiceBox->Cell(i, 1));
    a.auctionDB->SqlExecute(QStringLiteral("delete from folders where ID = ?"), {folder});
    a.auctionDB->SqlExecute(QStringLiteral("delete from folderContents where folderID = ?"), {folder});
    loadFolders();
    loadFolderChoices();
}

void mainWindow::deleteASearch()
{
    app &a = getApp();
    const int row = searchesBox->ListIndex();
    if (row >= 0) {
        const QString search = searchesBox->Cell(row, 4);
        a.auctionDB->SqlExecute(QStringLiteral("delete from searchItems where searchID = ?"), {search});
        a.auctionDB->SqlExecute(QStringLiteral("delete from searches where ID = ?"), {search});
    }
    loadSearches();
}

void mainWindow::deleteSearchButton_Action(PushButton *button)
{
    deleteASearch();
}

void mainWindow::foldersChoiceBox_Change(ListBox *list)
{
    const int row = foldersChoiceBox->ListIndex();
    if (row >= 0)
        folderNameField->setText(foldersChoiceBox->Cell(row, 0));
}

void mainWindow::deleteFolderButton_Action(PushButton *button)
{
    deleteAFolder();
}

void mainWindow::bidGroupsDeleteButton_Action(BevelButton *button)
{
    deleteABidGroup();
}

void mainWindow::deleteSnipesButton_Action(PushButton *button)
{
    deleteASnipe();
}

void mainWindow::closingTimeRefreshTimer_Action(Timer *timer)
{
    // The refresh comes again; one that falls on a final bid is left out.
    if (finalBidNear())
        return;
    refreshTimes(auctionsBox, 3, [this](int row) { return auctionsBox->Cell(row, 9); });
    refreshSnipeTimes(completedSnipesBox);
    refreshSnipeTimes(pendingSnipesBox);
}

// The item page of the row selected in a list, in the browser; nothing without a selection.
void mainWindow::openItemPage(ListBox *list)
{
    const int row = list->ListIndex();
    if (row >= 0)
        openBrowserClass().showURL(withoutBlanks(list->Cell(row, 0)));
}

void mainWindow::openBrowserButton_Action(PushButton *button)
{
    openItemPage(auctionsBox);
}

void mainWindow::openSnipesBrowserButton_Action(PushButton *button)
{
    openItemPage(pendingSnipesBox);
}

void mainWindow::openClosedSnipesButton_Action(PushButton *button)
{
    openItemPage(completedSnipesBox);
}

// The refresh of every auction and the new search results are the application's commands.
void mainWindow::updateListButton_Action(PushButton *button)
{
    getApp()._ManageUpdateAuctions_Action();
}

void mainWindow::newSearchButton_Action(PushButton *button)
{
    getApp()._ManageNewSearches_Action();
}

// A new window on every press, apart from any opened by the menu.
void mainWindow::newItemButton_Action(PushButton *button)
{
    newWindow<addWindow>();
}

void mainWindow::bidGroupsAddButton_Action(BevelButton *button)
{
    newWindow<newBidGroupWindow>();
}
