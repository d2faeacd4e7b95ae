/*
 * Stores a new search from the shared form. The add button puts the prices in order, takes the
 * next free id, writes the record and reloads the main window's list if that window is open. A
 * failed id query quits the application, while a failed write only shows a message and keeps the
 * form.
 */
#include "ui/searches/createNewSearchWindow.h"
#include "core/MenuBar1.h"
#include "core/app.h"
#include "core/editFieldClass.h"
#include "core/windowDesign.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/PushButton.h"
#include "platform/backgroundTaskHook.h"
#include "platform/bindEvent.h"
#include "store/auctionDatabase.h"
#include "ui/main/mainWindow.h"

void createNewSearchWindow::Layout()
{
    windowDesign::applySettings(this, "New Search", 359, 190);
}

void createNewSearchWindow::CreateControls()
{
    form.create(this, {"New Search", 159, 43, "beginPriceField", 202, "addButton", "Add", 234, 91, 25});
    form.button->onAction = bindEvent(this, &createNewSearchWindow::addButton_Action);
}

void createNewSearchWindow::AddMenuHandlers()
{
    AddMenuHandler("FileClose", bindEvent(this, &createNewSearchWindow::_FileClose_Action));
}

void createNewSearchWindow::Event_EnableMenuItems()
{
    FileClose()->Enabled = true;
    Window::Event_EnableMenuItems();
}

bool createNewSearchWindow::_FileClose_Action()
{
    Close();
    return true;
}

// Returns one more than the highest stored id: "9" and "10" give "11", and an empty table gives
// "1". An empty string means that the select failed, which the caller must check before using it
// as an id.
QString createNewSearchWindow::nextSearchID()
{
    app &a = getApp();
    const Ref<VCursor> ids = a.auctionDB->SqlSelect("select ID from searches order by ID desc", 2, 1, 1);
    if (!ids)
        return QString();
    // Numbers, not texts: "10" is above "9", and a stray "0" or empty id changes nothing.
    qint64 highest = 0;
    for (bool onRow = ids->FirstRecord(); onRow; onRow = ids->NextRecord()) {
        highest = qMax(highest, ToWhole(Val(ids->Field("ID")->GetString())));
        backgroundTaskHook();
    }
    return Str(highest + 1);
}

void createNewSearchWindow::addButton_Action()
{
    const QString begin = form.beginPriceField->Text();
    if (!begin.isEmpty()) {
        const QString end = form.endPriceField->Text();
        // Compared as numbers, so a range typed as 100 to 20 is stored as 20 to 100. With either
        // price empty there is nothing to swap and the range stays open on that side.
        if (!end.isEmpty() && Val(end) < Val(begin)) {
            form.beginPriceField->setText(end);
            form.endPriceField->setText(begin);
        }
    }
    const QString tracker = form.trackerFlag();
    app &a = getApp();
    const QString id = nextSearchID();
    if (id.isEmpty()) {
        MsgBox("(101) Error: The database is missing or corrupted.");
        a.Quit();
        return;
    }
    tblSearches &searches = *a.auctionDB->mSearches;
    searches.SetBlank(2);
    searches.auctionID->SetString(id);
    searches.keywords->SetString(form.storedKeywords());
    // Read from the fields again, because the swap above may have exchanged them.
    searches.startPrice->SetString(form.beginPriceField->Text());
    searches.endPrice->SetString(form.endPriceField->Text());
    searches.category->SetString(form.categoryField->Text());
    searches.tracker->SetString(tracker);
    // Not stored: said, and the window stays open with what was typed.
    if (searches.AddRecord() == 0) {
        MsgBox("(101) Error: The database is missing or corrupted.");
        return;
    }
    if (mainWindow *shown = a.mainWindowIfOpen())
        shown->loadSearches();
    Close();
}
