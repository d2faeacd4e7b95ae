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
#include "sniping/afterFinalBids.h"
#include "sniping/bidMarks.h"
#include "sniping/biddingClass.h"
#include "sniping/removedSnipes.h"
#include "store/auctionDatabase.h"
#include "ui/downloads/addWindow.h"
#include "ui/main/snipeListRows.h"
#include "ui/main/snipeLogRows.h"
#include "ui/main/withoutBlanks.h"
#include "ui/organise/newBidGroupWindow.h"
#include "ui/snipes/newBidWindow.h"
#include "ui/snipes/viewItemSnipeWindow.h"

namespace
{
// Rewrites the remaining-time cell of every row from the moment that the row's fill counted to.
void refreshTimes(ListBox *list, int timeColumn, const std::function<double(int row)> &moment)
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
    refreshTimes(list, 6, [list](int row) { return Val(list->Cell(row, 7)) + Val(list->Cell(row, 8)); });
}

// The completed snipes of the item and their log go together; a pending snipe of the item keeps
// its own. A snipe of the item under way goes with its row and sends nothing more, as a deleted
// pending snipe does; but one whose final bid may already have reached the site stays on record:
// the item's rows stay, and the snipe stores its outcome there.
void deleteCompletedSnipesOf(const QString &item)
{
    app &a = getApp();
    // Let go of first: what it stores on its way out goes with the rest.
    const QStringList stays = removedSnipes::letGo([&](const biddingClass &snipe) {
        return snipe.currentSnipeID == item && snipe.hasStarted() && !snipe.ended;
    });
    if (!stays.isEmpty())
        return;
    if (a.auctionDB->Transaction([&] {
            return a.auctionDB->SqlExecute(QStringLiteral("delete from completedSnipes where auctionID = ?"),
                                           {item}) >= 0 &&
                   snipeLogRows::deleteCompletedLog(item);
        }))
        bidMarks::forgetItem(item);
}
} // namespace

void mainWindow::loadSnipes()
{
    if (refillLater(pendingSnipesBox, [this] { loadSnipes(); }))
        return;
    const ListBox::Refill refill(pendingSnipesBox);
    snipeListRows::prepare(pendingSnipesBox);
    if (!getApp().auctionDB) {
        MsgBox(QStringLiteral("(173) Error - The database is missing or corrupted."));
        return;
    }
    snipeListRows::fill(pendingSnipesBox, QStringLiteral("pendingSnipes"));
}

void mainWindow::loadSearches()
{
    if (refillLater(searchesBox, [this] { loadSearches(); }))
        return;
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
    if (!a.auctionDB || refillLater(bidGroupsBox, [this] { showBidGroups(); }))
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
    if (refillLater(foldersChoiceBox, [this] { loadFolderChoices(); }))
        return;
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

void mainWindow::deleteClosedSnipesButton_Action(PushButton *button)
{
    const int row = completedSnipesBox->ListIndex();
    if (row >= 0)
        deleteCompletedSnipesOf(withoutBlanks(completedSnipesBox->Cell(row, 0)));
    loadCompletedSnipes();
}

void mainWindow::closingTimeRefreshTimer_Action(Timer *timer)
{
    // The refresh comes again; one that falls on a final bid is left out.
    if (afterFinalBids::finalBidNear())
        return;
    refreshTimes(auctionsBox, 3, [this](int row) { return Val(auctionsBox->Cell(row, 9)); });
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

void mainWindow::completedSnipesBox_DoubleClick(ListBox *list)
{
    viewItemSnipeWindow::openFromList(this, completedSnipesBox);
}

void mainWindow::viewSnipesButton_Action(PushButton *button)
{
    viewItemSnipeWindow::openFromList(this, completedSnipesBox);
}
