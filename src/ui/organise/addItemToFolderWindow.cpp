/*
 * Files one auction in a folder picked from a list. On opening, the item number is copied from the
 * main window's selected row into ID; selecting a folder works from that copy, so a later change
 * of selection there has no effect. A selection is checked against folderContents and then stored,
 * and the window closes once the row is in. A refused or failed store leaves it open, while a
 * check that can't be read quits the program.
 */
#include "addItemToFolderWindow.h"

#include "core/MenuBar1.h"
#include "core/app.h"
#include "core/resourcePictures.h"
#include "core/windowDesign.h"
#include "platform/BevelButton.h"
#include "platform/ListBox.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/backgroundTaskHook.h"
#include "platform/bindEvent.h"
#include "store/auctionDatabase.h"
#include "ui/main/mainWindow.h"

void addItemToFolderWindow::Layout()
{
    windowDesign::applySettings(this, QStringLiteral("Add Item To Folder"), 300, 300,
                                {.maximizeButton = false});
}

void addItemToFolderWindow::CreateControls()
{
    _CreateControls0();
}

void addItemToFolderWindow::_CreateControls0()
{
    using namespace windowDesign;
    // The second column has width 0: it carries the folder's number, which selectButton_Action
    // reads back from cell 1 of the chosen row.
    choicesBox = list(this, "choicesBox", {20, 18, 260, 220}, 2, "260,0", false, false, 0);
    selectButton = captioned<BevelButton>(this, "selectButton", {190, 250, 90, 30}, "Select", 0);
    selectButton->onAction = bindEvent(this, &addItemToFolderWindow::selectButton_Action, selectButton);
    myCloseButton = captioned<BevelButton>(this, "myCloseButton", {88, 250, 90, 30}, "Close", 0);
    myCloseButton->onAction = bindEvent(this, &addItemToFolderWindow::myCloseButton_Action, myCloseButton);
}

void addItemToFolderWindow::AddMenuHandlers()
{
    AddMenuHandler(QStringLiteral("FileClose"), bindEvent(this, &addItemToFolderWindow::_FileClose_Action));
}

void addItemToFolderWindow::Event_EnableMenuItems()
{
    FileClose()->Enabled = true;
    Window::Event_EnableMenuItems();
}

bool addItemToFolderWindow::_FileClose_Action()
{
    Close();
    return false;
}

void addItemToFolderWindow::myCloseButton_Action(BevelButton *)
{
    Close();
}

void addItemToFolderWindow::Event_Open()
{
    // The main window opened this window, so it is there.
    if (mainWindow *main = getApp().aliasMainWindow) {
        const int row = main->auctionsBox->ListIndex();
        // With no row selected ID isn't set here, and while it is empty selectButton_Action does
        // nothing.
        if (row >= 0)
            ID = ReplaceAll(main->auctionsBox->Cell(row, 0), QStringLiteral(" "), QString());
    }
    // Has to follow the copying of ID, which the title shows.
    setTitle(QStringLiteral("Add item #") + ID + QStringLiteral(" to folder"));
    showFolders();
    Window::Event_Open();
}

void addItemToFolderWindow::showFolders()
{
    // Emptied first, so that showing the folders again doesn't list them twice.
    choicesBox->DeleteAllRows();
    app &a = getApp();
    if (!a.auctionDB)
        return;
    tblFolders &folders = *a.auctionDB->mFolders;
    // With no folder to choose the window has no use: it tells the user and closes itself while
    // still opening.
    if (folders.RecordCount() <= 0) {
        MsgBox(QStringLiteral("(190) Error - No folders are available for selection."));
        Close();
        return;
    }
    for (bool row = folders.FirstRecord(); row; row = folders.NextRecord()) {
        // The order of the cells matters: the name goes to the visible column, the number to the
        // hidden one.
        choicesBox->AddRow(QStringList{folders.folderName->GetString(), folders.folderID->GetString()});
        // LastIndex is the row just added, so the picture has to be set before another row
        // follows.
        choicesBox->setRowPicture(choicesBox->LastIndex(), FileFolder());
        backgroundTaskHook();
    }
}

void addItemToFolderWindow::selectButton_Action(BevelButton *)
{
    const int row = choicesBox->ListIndex();
    // Without an item there is nothing to file.
    if (row < 0 || ID.isEmpty())
        return;
    const QString folder = choicesBox->Cell(row, 1);
    // Folder numbers must be above 0. Text that is no number reads as 0 and ends here too, without
    // a message.
    if (Val(folder) <= 0)
        return;
    app &a = getApp();
    const QString databaseMessage = QStringLiteral("(187) Error: The database is missing or corrupted.");
    // The pair is looked up, not the item alone: an item may lie in several folders, but only once
    // in each.
    const Ref<VCursor> filed = a.auctionDB->SqlSelect(
        QStringLiteral("select ID from folderContents where ID = ? and folderID = ?"), {ID, folder});
    // A null cursor means the check itself failed, which is not the same as finding no row;
    // storing now could file the item twice.
    if (!filed) {
        MsgBox(databaseMessage);
        a.Quit();
        return;
    }
    if (filed->RecordCount() > 0) {
        MsgBox(QStringLiteral("(188) Error - The  item has already been add to the selected folder."));
        return;
    }
    tblFolderContents &contents = *a.auctionDB->mFolderContents;
    contents.SetBlank();
    // ID and folder are the same pair that was looked up above, so the check holds for the row
    // being added.
    contents.auctionID->SetString(ID);
    contents.folderID->SetString(folder);
    // Success is said only for a row that was stored; the window stays for another try.
    if (contents.AddRecord() == 0) {
        MsgBox(databaseMessage);
        return;
    }
    MsgBox(QStringLiteral("(189) The item has been added to the selected folder."));
    Close();
}
