/*
 * Shows a name field with two buttons and, on "Add", stores the typed name as a new folder. The
 * steps depend on each other: the name is compared with the stored ones, a number is drawn only
 * for a free name, the record is added, and then an open main window reloads its folders and this
 * window closes. Nothing is stored before "Add", so closing by button or menu just drops the typed
 * name.
 */
#include "addFolderWindow.h"

#include "core/MenuBar1.h"
#include "core/app.h"
#include "core/editFieldClass.h"
#include "core/windowDesign.h"
#include "platform/MessageService.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/backgroundTaskHook.h"
#include "platform/bindEvent.h"
#include "store/auctionDatabase.h"
#include "ui/main/mainWindow.h"

namespace
{
const char *const unreadableMessage = "Error: The database is missing or corrupted.";
} // namespace

using namespace windowDesign;

void addFolderWindow::Layout()
{
    applySettings(this, QStringLiteral("Add New Folder"), 570, 70, {.resizable = true});
}

void addFolderWindow::CreateControls()
{
    _CreateControls0();
}

void addFolderWindow::_CreateControls0()
{
    folderNameField = place<editFieldClass>(this, "folderNameField", {83, 9, 459, 22, -1, "LB"});
    addButton = button(this, "addButton", {464, 38, 78, 20, -1, "LB"}, "Add");
    addButton->onAction = bindEvent(this, &addFolderWindow::addButton_Action, addButton);
    StaticText2 = label(this, "StaticText2", {7, 10, 72, 20, -1, "LB"}, "Name:");
    closeWindowButton = button(this, "closeWindowButton", {374, 38, 78, 20, -1, "LB"}, "Close");
    closeWindowButton->onAction =
        bindEvent(this, &addFolderWindow::closeWindowButton_Action, closeWindowButton);
}

void addFolderWindow::Event_Open()
{
    setMenuBar(MenuBar1());
    setMenuBarVisible(true);
    Window::Event_Open();
}

void addFolderWindow::AddMenuHandlers()
{
    AddMenuHandler(QStringLiteral("FileClose"), bindEvent(this, &addFolderWindow::_FileClose_Action));
}

void addFolderWindow::Event_EnableMenuItems()
{
    // The menu item enabled here is the one that AddMenuHandlers ties to _FileClose_Action.
    FileClose()->Enabled = true;
    Window::Event_EnableMenuItems();
}

bool addFolderWindow::_FileClose_Action()
{
    Close();
    return false;
}

void addFolderWindow::closeWindowButton_Action(PushButton *)
{
    Close();
}

addFolderWindow::nameTest addFolderWindow::testName(const QString &name)
{
    const Ref<VCursor> names =
        getApp().auctionDB->SqlSelect(QStringLiteral("select folderName from folders"));
    // A failed read is kept apart from a free name; taken as free, it could let a second folder of
    // the same name in.
    if (!names)
        return nameTest::unreadable;
    // The whole text counts, letter case and blanks included.
    for (bool row = names->RecordCount() > 0; row; row = names->NextRecord()) {
        backgroundTaskHook();
        if (names->Field(QStringLiteral("folderName"))->GetString() == name)
            return nameTest::taken;
    }
    return nameTest::free;
}

void addFolderWindow::addButton_Action(PushButton *)
{
    app &a = getApp();
    const QString name = folderNameField->Text();
    // A missing database counts as unreadable, so testName, which uses auctionDB without a test,
    // isn't called then.
    const nameTest test = a.auctionDB ? testName(name) : nameTest::unreadable;
    // An empty number stands for failure from here on: it skips the storing, leaves `stored` false
    // and so leads to the error message.
    const QString number = test == nameTest::free ? a.auctionDB->mFolders->newFolderID() : QString();
    // A taken name stores nothing, but after the message it goes on to the reload and Close below;
    // only a failure returns early.
    if (test == nameTest::taken) {
        MsgBox(QStringLiteral("(186) Error - The selected folder name already exists!"));
    } else {
        bool stored = false;
        if (!number.isEmpty()) {
            tblFolders &folders = *a.auctionDB->mFolders;
            folders.SetBlank();
            // Both fields have to be set between SetBlank and AddRecord, as they belong to the
            // record being added.
            folders.folderName->SetString(name);
            folders.folderID->SetString(number);
            // A result of 0 means that the record wasn't added.
            stored = folders.AddRecord() != 0;
        }
        // The folders could not be read or the new one not stored: the user is told, and the
        // window stays open with the typed name for another try.
        if (!stored) {
            MsgBox(QString::fromLatin1(unreadableMessage));
            return;
        }
    }
    // The main window may be closed by now, in which case there is nothing to reload.
    if (mainWindow *shown = a.mainWindowIfOpen()) {
        shown->loadFolders();
        shown->loadFolderChoices();
    }
    Close();
}
