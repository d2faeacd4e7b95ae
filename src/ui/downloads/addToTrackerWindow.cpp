#include "ui/downloads/addToTrackerWindow.h"
#include "core/MenuBar1.h"
#include "core/app.h"
#include "platform/HTTPSocket.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/ProgressBar.h"
#include "platform/StaticText.h"
#include "platform/Text.h"
#include "platform/Timer.h"
#include "platform/bindEvent.h"
#include "site/ParseEbayMotorsClass.h"
#include "site/itemNumber.h"
#include "site/itemPageUrl.h"
#include "site/readSiteItemPage.h"
#include "ui/downloads/trackedItemStore.h"
#include "ui/main/mainWindow.h"
#include "ui/snipes/findEbayMotorsUrl.h"

void addToTrackerWindow::Layout()
{
    setTitle(QStringLiteral("Add Item To Tracker"));
    setSize(420, 64);
    setFrame(0);
    setResizable(false);
    setCloseButton(true);
    setMinimizeButton(true);
    setMaximizeButton(true);
    setMenuBar(MenuBar1());
    setMenuBarVisible(true);
}

void addToTrackerWindow::CreateControls()
{
    _CreateControls0();
}

void addToTrackerWindow::_CreateControls0()
{
    ProgressBar1 = add<ProgressBar>(QStringLiteral("ProgressBar1"));
    ProgressBar1->setBounds(224, 19, 85, 12);
    ProgressBar1->setMaximum(100);
    ProgressBar1->setValue(0);
    LblStatus = add<StaticText>(QStringLiteral("LblStatus"));
    LblStatus->setBounds(67, 19, 145, 16);
    LblStatus->setTextSize(10);
    LblStatus->setText(QStringLiteral("Not Connected"));
    StaticText1 = add<StaticText>(QStringLiteral("StaticText1"));
    StaticText1->setBounds(20, 19, 44, 16);
    StaticText1->setTextSize(10);
    StaticText1->setBold(true);
    StaticText1->setText(QStringLiteral("Status:"));

    finishTimer = new Timer(this);
    finishTimer->setObjectName(QStringLiteral("finishTimer"));
    finishTimer->setMode(0);
    finishTimer->setPeriod(1000);
    finishTimer->onAction = bindEvent(this, &addToTrackerWindow::finishTimer_Action, finishTimer);

    const auto socket = [this](const char *name) {
        auto *made = new HTTPSocket(this);
        made->setObjectName(QString::fromLatin1(name));
        made->onError = bindEvent(this, &addToTrackerWindow::socket_Error, made);
        return made;
    };
    httpSocket1 = socket("httpSocket1");
    httpSocket1->onHeadersReceived =
        bindEvent(this, &addToTrackerWindow::httpSocket1_HeadersReceived, httpSocket1);
    httpSocket1->onPageReceived = bindEvent(this, &addToTrackerWindow::httpSocket1_PageReceived, httpSocket1);
    httpSocket2 = socket("httpSocket2");
    // A page asked for again may point to eBay Motors as well.
    httpSocket2->onHeadersReceived =
        bindEvent(this, &addToTrackerWindow::httpSocket1_HeadersReceived, httpSocket2);
    httpSocket2->onPageReceived = bindEvent(this, &addToTrackerWindow::httpSocket2_PageReceived, httpSocket2);
    httpSocket3 = socket("httpSocket3");
    httpSocket3->onPageReceived = bindEvent(this, &addToTrackerWindow::httpSocket3_PageReceived, httpSocket3);
}

void addToTrackerWindow::AddMenuHandlers()
{
    AddMenuHandler(QStringLiteral("FileClose"), bindEvent(this, &addToTrackerWindow::_FileClose_Action));
}

void addToTrackerWindow::Event_EnableMenuItems()
{
    FileClose()->Enabled = true;
    Window::Event_EnableMenuItems();
}

bool addToTrackerWindow::_FileClose_Action()
{
    Close();
    return false;
}

void addToTrackerWindow::finishTimer_Action(Timer *)
{
    Close();
}

void addToTrackerWindow::setParam(const QString &itemID)
{
    ID = itemID;
    if (!isItemNumber(ID)) {
        if (message(itemNumberMessage(ID)))
            finish(QStringLiteral("Download Failed"));
        return;
    }
    urlString = itemPageUrl(ID, getApp().siteID);
    attempts = 1;
    httpSocket1->Get(urlString);
}

void addToTrackerWindow::callEbayMotors()
{
    httpSocket3->Get(ebayMotorsUrl);
}

void addToTrackerWindow::httpSocket1_HeadersReceived(HTTPSocket *, const InternetHeaders &headers, int)
{
    ebayMotorsUrl = findEbayMotorsUrl(headers);
    ebayMotors = !ebayMotorsUrl.isEmpty();
}

void addToTrackerWindow::httpSocket1_PageReceived(HTTPSocket *socket, const QString &url, int,
                                                  const InternetHeaders &, const QString &content)
{
    // The saved-search run starts the request itself, without setParam.
    attempts = qMax(attempts, 1);
    readItemPage(socket, url, content,
                 {"(200) Error - The requested item is invalid.",
                  "(227) Error: The database is missing or corrupted."});
}

void addToTrackerWindow::httpSocket2_PageReceived(HTTPSocket *socket, const QString &url, int,
                                                  const InternetHeaders &, const QString &content)
{
    readItemPage(
        socket, url, content,
        {"(204) Error - The requested item is invalid or not available through your selected eBay site.",
         "(229) Error: The database is missing or corrupted."});
}

// An item page of the user's site, first asked for or asked for again.
void addToTrackerWindow::readItemPage(HTTPSocket *socket, const QString &url, const QString &content,
                                      const pageMessages &messages)
{
    socket->Close();
    if (ebayMotors) {
        callEbayMotors();
        return;
    }
    if (content.isEmpty()) {
        finish(QStringLiteral("Download Failed"));
        return;
    }
    if (InStr(content, QStringLiteral("Invalid Item")) > 0) {
        if (message(QString::fromLatin1(messages.invalidItem)))
            finish(QStringLiteral("Download Failed"));
        return;
    }
    const itemRecord record = readSiteItemPage(content, getApp().siteID, myCurrency);
    minimumBid = record.minimumBid;
    if (Val(record.id) < 1) {
        askAgain(url);
        return;
    }
    storeRecord(record, false, messages.noDatabase);
}

void addToTrackerWindow::httpSocket3_PageReceived(HTTPSocket *socket, const QString &, int,
                                                  const InternetHeaders &, const QString &content)
{
    socket->Close();
    if (content.isEmpty()) {
        finish(QStringLiteral("Download Failed"));
        return;
    }
    if (InStr(content, QStringLiteral("Invalid Item")) > 0) {
        if (message(QStringLiteral("(206) Error - The requested item is invalid or not available through "
                                   "your selected eBay site.")))
            finish(QStringLiteral("Download Failed"));
        return;
    }
    ParseEbayMotorsClass reader;
    reader.parseItem(content);
    myCurrency = reader.myCurrency;
    if (Val(reader.id) < 1) {
        askAgain(urlString);
        return;
    }
    storeRecord(reader, true, "(231) Error: The database is missing or corrupted.");
}

// A page without an item number: the item page is asked for once more, then the window gives up.
void addToTrackerWindow::askAgain(const QString &url)
{
    const QString address = urlString.isEmpty() ? url : urlString;
    if (attempts >= 2 || address.isEmpty()) {
        finish(QStringLiteral("Download Failed"));
        return;
    }
    if (!message(QStringLiteral("(202) Error downloading auction.  Corvane will try again")))
        return;
    ++attempts;
    httpSocket2->Get(address);
}

bool addToTrackerWindow::storeRecord(const itemRecord &reader, bool motorsPage, const char *noDatabase)
{
    const trackedItemOutcome outcome =
        storeTrackedItem(reader, minimumBid, myCurrency,
                         motorsPage ? trackedItemFields::motorsPage : trackedItemFields::itemPage);
    if (outcome == trackedItemOutcome::noDatabase) {
        MsgBox(QString::fromLatin1(noDatabase));
        getApp().Quit();
        return false;
    }
    finish(QStringLiteral("Download Finished"));
    app &a = getApp();
    if (outcome == trackedItemOutcome::inserted && a.mainWindowOpen == QLatin1String("T") &&
        a.aliasMainWindow)
        a.aliasMainWindow->showTable();
    return true;
}

// A request that failed counts as not added; the window still finishes and closes.
void addToTrackerWindow::socket_Error(HTTPSocket *socket, int)
{
    socket->Close();
    finish(QStringLiteral("Download Failed"));
}

// Shows a message; false when the window closed while it was up (it may be gone by then).
bool addToTrackerWindow::message(const QString &text)
{
    const QPointer<addToTrackerWindow> self(this);
    MsgBox(text);
    return self && !self->Closed();
}

void addToTrackerWindow::finish(const QString &status)
{
    LblStatus->setText(status);
    ProgressBar1->setMaximum(1);
    ProgressBar1->setValue(1);
    finishTimer->setMode(1);
}
