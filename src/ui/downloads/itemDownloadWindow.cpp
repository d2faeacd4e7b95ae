/*
 * Gives the windows that download item pages their common controls and the steps around a
 * download. The headers step records a Motors address, the page handler asks takeMotorsDetour
 * whether to drop its page for that one, and finishDownload ends the work by starting the timer
 * that closes the window. createStatusRow and createFinishTimer must have run before
 * finishDownload, which uses their controls unchecked.
 */
#include "ui/downloads/itemDownloadWindow.h"

#include "core/MenuBar1.h"
#include "core/app.h"
#include "core/windowDesign.h"
#include "platform/HTTPSecureSocket.h"
#include "platform/ProgressBar.h"
#include "platform/StaticText.h"
#include "platform/Timer.h"
#include "platform/bindEvent.h"
#include "site/findEbayMotorsUrl.h"

#include <QColor>

void itemDownloadWindow::createStatusRow(int left, int top)
{
    const auto text = [this, top](const char *name, int x, int width, const char *caption, bool bold) {
        auto *label = windowDesign::label(this, name, {x, top, width, 16}, caption, 10);
        label->setBold(bold);
        label->setTextColor(Qt::black);
        return label;
    };
    ProgressBar1 = windowDesign::place<ProgressBar>(this, "ProgressBar1", {left + 204, top, 85, 12}, 0);
    ProgressBar1->setMaximum(100);
    ProgressBar1->setValue(0);
    LblStatus = text("LblStatus", left + 47, 145, "Not Connected", false);
    StaticText1 = text("StaticText1", left, 44, "Status:", true);
}

void itemDownloadWindow::createFinishTimer()
{
    finishTimer = new Timer(this);
    finishTimer->setObjectName(QStringLiteral("finishTimer"));
    // Mode 0 leaves the timer idle; the window stays open until something sets mode 1, and closes
    // 1000 ms after that.
    finishTimer->setMode(0);
    finishTimer->setPeriod(1000);
    finishTimer->onAction = bindEvent(this, &itemDownloadWindow::finishTimer_Action, finishTimer);
}

HTTPSecureSocket *itemDownloadWindow::createPageSocket(const QString &name, bool secure)
{
    return windowDesign::designedSocket(this, name, secure);
}

void itemDownloadWindow::AddMenuHandlers()
{
    AddMenuHandler(QStringLiteral("FileClose"), bindEvent(this, &itemDownloadWindow::_FileClose_Action));
}

void itemDownloadWindow::Event_EnableMenuItems()
{
    FileClose()->Enabled = true;
    Window::Event_EnableMenuItems();
}

bool itemDownloadWindow::_FileClose_Action()
{
    Close();
    return true;
}

void itemDownloadWindow::finishTimer_Action(Timer *)
{
    Close();
}

void itemDownloadWindow::finishDownload(const QString &finalText, bool refreshMainList)
{
    // A maximum of 1 with value 1 fills the bar whatever scale the run used before.
    ProgressBar1->setMaximum(1);
    ProgressBar1->setValue(1);
    LblStatus->setText(finalText);
    // The snipe lists show the auctions' titles, ends and remaining times too.
    if (refreshMainList)
        getApp().listsChanged(mainLists::auctions | mainLists::pendingSnipes | mainLists::completedSnipes);
    finishTimer->setMode(1);
}

void itemDownloadWindow::findEbayMotorsUrl(const InternetHeaders &headers)
{
    // Cleared for each response, so that a detour found for an earlier page cannot divert this
    // one.
    ebayMotors = false;
    // Only an address on the site is followed; any other leaves the earlier one in place.
    const QString motorsPage = ::findEbayMotorsUrl(headers);
    if (motorsPage.isEmpty())
        return;
    ebayMotorsUrl = motorsPage;
    ebayMotors = true;
}

bool itemDownloadWindow::takeMotorsDetour(HTTPSocket *socket)
{
    if (!ebayMotors)
        return false;
    // The Motors request goes out on httpSocket3, so closing the socket of the dropped page leaves
    // it alone, provided that page did not itself come on httpSocket3.
    callEbayMotors();
    socket->Close();
    return true;
}

void itemDownloadWindow::callEbayMotors()
{
    requestAsWritten(httpSocket3, ebayMotorsUrl);
}

void itemDownloadWindow::requestAsWritten(HTTPSecureSocket *socket, const QString &address)
{
    // Set anew for each request, because one socket may serve an https address and then an http
    // one.
    socket->Secure = address.startsWith(QLatin1String("https:"), Qt::CaseInsensitive);
    if (socket->Secure)
        socket->ConnectionType = 3;
    socket->Get(address);
}
