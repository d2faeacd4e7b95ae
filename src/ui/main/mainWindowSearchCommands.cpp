// The buttons of the Searches and Folders tabs.
#include "core/app.h"
#include "platform/EditField.h"
#include "platform/ListBox.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/PushButton.h"
#include "platform/backgroundTaskHook.h"
#include "store/auctionDatabase.h"
#include "ui/main/mainWindow.h"
#include "ui/searches/createNewSearchWindow.h"
#include "ui/searches/modifySearchWindow.h"
#include "ui/searches/performSearchWindow.h"
#include "ui/searches/viewSearchWindow.h"

// The results windows read the chosen search from the list themselves, so they open only on one.
void mainWindow::searchesBox_DoubleClick(ListBox *list)
{
    if (searchesBox->ListIndex() >= 0)
        newWindow<viewSearchWindow>();
}

void mainWindow::viewSearchButton_Action(PushButton *button)
{
    searchesBox_DoubleClick(searchesBox);
}

void mainWindow::modifyButton_Action(PushButton *button)
{
    if (searchesBox->ListIndex() >= 0)
        newWindow<modifySearchWindow>();
}

void mainWindow::addSearchButton_Action(PushButton *button)
{
    newWindow<createNewSearchWindow>();
}

// The checks run before anything is opened: a row must be selected and no other search may be
// running. The steps after newWindow depend on their order, since startSingleSearch takes no
// argument and gets its search through the window's searchID.
void mainWindow::searchButton_Action(PushButton *button)
{
    const int row = searchesBox->ListIndex();
    if (row < 0) {
        MsgBox(QStringLiteral("(165) Please select a search to perform, or select Searches from the Manage "
                              "menu to perform all saved searches at once."));
        return;
    }
    app &a = getApp();
    // The flag is a text, and "T" means that a search is running. It is tested before
    // aliasPerformSearchWindow is assigned, so a refused click leaves the alias on the window
    // already at work.
    if (a.performSearchWindowOpen == QLatin1String("T")) {
        MsgBox(QStringLiteral("(225) Error - Corvane is currently performing a search.  Please try again "
                              "once the other search is completed."));
        return;
    }
    a.aliasPerformSearchWindow = newWindow<performSearchWindow>();
    if (!a.aliasPerformSearchWindow)
        return;
    a.aliasPerformSearchWindow->Show();
    // Column 4 of the row holds the text that names the search, and it must be in place before the
    // search is started.
    a.aliasPerformSearchWindow->searchID = searchesBox->Cell(row, 4);
    a.aliasPerformSearchWindow->startSingleSearch();
}

// Gives the chosen folder the typed name, unless a folder has that name already.
void mainWindow::updateFolderButton_Action(PushButton *button)
{
    const int row = foldersChoiceBox->ListIndex();
    // With no selection the number becomes 0, so the bound below turns away both that case and the
    // numbers up to 10. choicesBox_Change applies the same bound before it shows a folder.
    const qint64 folder = row >= 0 ? ToWhole(Val(foldersChoiceBox->Cell(row, 1))) : 0;
    if (folder <= 10)
        return;
    app &a = getApp();
    const QString name = folderNameField->Text();
    const Ref<VCursor> names = a.auctionDB->SqlSelect(QStringLiteral("select folderName from folders"));
    if (!names) {
        MsgBox(QStringLiteral("Error - The folder names could not be read; no folder was renamed."));
        return;
    }
    for (bool more = names->RecordCount() > 0; more; more = names->NextRecord()) {
        backgroundTaskHook();
        // The comparison is exact, so "Books" and "books" count as two names. The chosen folder's
        // own name is among those read, so pressing the button with the name unchanged also ends
        // here.
        if (names->Field(QStringLiteral("folderName"))->GetString() == name) {
            MsgBox(QStringLiteral("(167) Error - The selected folder name already exists!"));
            return;
        }
    }
    tblFolders &folders = *a.auctionDB->mFolders;
    for (bool onRow = folders.FirstRecord(); onRow; onRow = folders.NextRecord()) {
        backgroundTaskHook();
        const QString id = folders.folderID->GetString();
        // An empty record is passed over, not the end of the table.
        if (id == QLatin1String("0"))
            continue;
        // Both sides are compared as whole numbers, not as texts. The walk stops at the first
        // match, whether or not the update succeeded.
        if (ToWhole(Val(id)) == folder) {
            folders.folderName->SetString(name);
            if (!folders.UpdateRecord())
                MsgBox(QStringLiteral("Error - The folder could not be renamed; it keeps its name."));
            break;
        }
    }
    // Both folder lists are read again even after a failed update, so they show what the table
    // holds and not what was typed.
    if (a.aliasMainWindow) {
        a.aliasMainWindow->loadFolders();
        a.aliasMainWindow->loadFolderChoices();
    }
}
