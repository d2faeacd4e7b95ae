#include "ui/snipes/newBidWindow.h"

#include "core/app.h"
#include "platform/MessageService.h"
#include "platform/StaticText.h"
#include "platform/Text.h"
#include "store/auctionDatabase.h"

void newBidWindow::Layout()
{
    setTitle(QStringLiteral(" New Snipe"));
    setSize(480, 120);
}

void newBidWindow::CreateControls()
{
    itemLabel = add<StaticText>(QStringLiteral("itemLabel"));
    itemLabel->setBounds(20, 20, 440, 80);
    itemLabel->setMultiline(true);
}

void newBidWindow::showItem(const QString &itemNumber)
{
    app &a = getApp();
    itemID = ReplaceAll(itemNumber, QStringLiteral(" "), QString());
    const Ref<VCursor> auction =
        a.auctionDB
            ? a.auctionDB->SqlSelect(
                  QStringLiteral("select title, price, displayEndDate from auctions where ID = ?"), {itemID})
            : nullptr;
    if (!auction) {
        MsgBox(QStringLiteral("(158) Error: The database is missing or corrupted."));
        a.Quit();
        return;
    }
    const auto field = [&](const char *name) {
        return auction->Field(QString::fromLatin1(name))->GetString();
    };
    itemLabel->setText(itemID + QStringLiteral("\n") + field("title") + QStringLiteral("\n") +
                       field("price") + QStringLiteral("\n") + field("displayEndDate"));
}
