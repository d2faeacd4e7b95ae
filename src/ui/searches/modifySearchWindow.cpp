#include "ui/searches/modifySearchWindow.h"
#include "core/MenuBar1.h"
#include "core/app.h"
#include "core/editFieldClass.h"
#include "core/windowDesign.h"
#include "platform/CheckBox.h"
#include "platform/ListBox.h"
#include "platform/MessageService.h"
#include "platform/PushButton.h"
#include "platform/Text.h"
#include "platform/bindEvent.h"
#include "store/auctionDatabase.h"
#include "ui/downloads/addWindow.h"
#include "ui/main/mainWindow.h"
#include "ui/searches/newSearchWindow.h"

namespace
{

// The stored search with this id; nullptr after the message, with the application quitting.
Ref<VCursor> savedSearch(const QString &id, const QString &failure)
{
    app &a = getApp();
    const Ref<VCursor> row = a.auctionDB->SqlSelect(
        "select category, endPrice, ID, keywords, startPrice, tracker from searches where ID = ?", 2, 1, 1,
        {id});
    if (!row) {
        MsgBox(failure);
        a.Quit();
        return nullptr;
    }
    row->FirstRecord();
    return row;
}

} // namespace

void modifySearchWindow::Layout()
{
    windowDesign::applySettings(this, "Modify Search", 358, 201);
}

void modifySearchWindow::CreateControls()
{
    form.create(this,
                {"Modify Search", 171, 41, "beginPriceFIeld", 207, "changeButton", "Change", 233, 92, 32});
    form.button->onAction = bindEvent(this, &modifySearchWindow::changeButton_Action);
}

void modifySearchWindow::AddMenuHandlers()
{
    AddMenuHandler("FileClose", bindEvent(this, &modifySearchWindow::_FileClose_Action));
    AddMenuHandler("FilePreferences", bindEvent(this, &modifySearchWindow::_FilePreferences_Action));
    AddMenuHandler("ManageNewItem", bindEvent(this, &modifySearchWindow::_ManageNewItem_Action));
    AddMenuHandler("ManageUpdateAuctions",
                   bindEvent(this, &modifySearchWindow::_ManageUpdateAuctions_Action));
    AddMenuHandler("ManageNewSearches", bindEvent(this, &modifySearchWindow::_ManageNewSearches_Action));
}

void modifySearchWindow::Event_EnableMenuItems()
{
    FileClose()->Enabled = true;
    Window::Event_EnableMenuItems();
}

void modifySearchWindow::Event_Open()
{
    setMenuBar(MenuBar1());
    setMenuBarVisible(true);
    app &a = getApp();
    ListBox *list = a.aliasMainWindow ? a.aliasMainWindow->searchesBox : nullptr;
    const QString selected = list && list->ListIndex() >= 0 ? list->Cell(list->ListIndex(), 4) : QString();
    if (const Ref<VCursor> row =
            savedSearch(selected, "(105) Error: The database is missing or corrupted.")) {
        form.keyWordField->setText(ReplaceAll(row->Field("keywords")->GetString(), "+", " "));
        form.beginPriceField->setText(row->Field("startPrice")->GetString());
        form.endPriceField->setText(row->Field("endPrice")->GetString());
        form.categoryField->setText(row->Field("category")->GetString());
        tracker = row->Field("tracker")->GetString();
        ID = row->Field("ID")->GetString();
        form.trackerCheckBox->setValue(tracker == "Y");
    }
    Window::Event_Open();
}

void modifySearchWindow::changeButton_Action()
{
    // The search this window loaded, not whatever the main list selects by now.
    const Ref<VCursor> row = savedSearch(ID, "(104) Error: The database is missing or corrupted.");
    if (!row)
        return;
    row->Field("keywords")->SetString(form.storedKeywords());
    row->Field("startPrice")->SetString(form.beginPriceField->Text());
    row->Field("endPrice")->SetString(form.endPriceField->Text());
    row->Field("category")->SetString(form.categoryField->Text());
    row->Field("tracker")->SetString(form.trackerFlag());
    // Not stored: said, and the window stays open with what was typed. A search deleted
    // meanwhile has no row to write.
    if (row->RecordCount() > 0 && !row->UpdateRecord()) {
        MsgBox("(104) Error: The database is missing or corrupted.");
        return;
    }
    app &a = getApp();
    if (mainWindow *shown = a.mainWindowIfOpen())
        shown->loadSearches();
    Close();
}

bool modifySearchWindow::_FileClose_Action()
{
    Close();
    return true;
}

// The commands below are claimed here, so that one command opens one window: passed on, the
// application's own handler would open a second add auction window beside this one's.
bool modifySearchWindow::_FilePreferences_Action()
{
    getApp()._FilePreferences_Action();
    return true;
}

bool modifySearchWindow::_ManageNewItem_Action()
{
    newWindow<addWindow>();
    return true;
}

bool modifySearchWindow::_ManageUpdateAuctions_Action()
{
    getApp()._ManageUpdateAuctions_Action();
    return true;
}

// Unlike the application's command, an open new-items window only comes to the front.
bool modifySearchWindow::_ManageNewSearches_Action()
{
    app &a = getApp();
    if (a.newSearchWindowOpen != "F" && a.aliasNewSearchWindow) {
        a.aliasNewSearchWindow->Show();
        return true;
    }
    a.aliasNewSearchWindow = newWindow<newSearchWindow>();
    a.newSearchWindowOpen = "T";
    return true;
}
