#include "ui/snipes/itemWindow.h"

#include "core/app.h"
#include "platform/EditField.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/StaticText.h"
#include "platform/Text.h"
#include "store/auctionDatabase.h"
#include "ui/main/mainWindow.h"

void itemWindow::Layout()
{
    setTitle(QStringLiteral("View Item"));
    setSize(480, 200);
}

void itemWindow::CreateControls()
{
    titleLabel = add<StaticText>(QStringLiteral("titleLabel"));
    titleLabel->setBounds(20, 20, 440, 40);
    titleLabel->setMultiline(true);
    notesField = add<EditField>(QStringLiteral("notesField"));
    notesField->setBounds(20, 70, 440, 110);
    notesField->setMultiline(true);
}

void itemWindow::Event_Open()
{
    app &a = getApp();
    const QString selected = a.aliasMainWindow ? a.aliasMainWindow->presentSelectedID : QString();
    const QString item = ReplaceAll(selected, QStringLiteral(" "), QString());
    if (Val(item) < 1)
        return;
    const Ref<VCursor> auction =
        a.auctionDB ? a.auctionDB->SqlSelect(
                          QStringLiteral("select title, userDescription from auctions where ID = ?"), {item})
                    : nullptr;
    if (!auction) {
        MsgBox(QStringLiteral("(138) Error: The database is missing or corrupted."));
        a.Quit();
        return;
    }
    itemID = item;
    titleLabel->setText(item + QStringLiteral("  ") + auction->Field(QStringLiteral("title"))->GetString());
    notesField->setText(auction->Field(QStringLiteral("userDescription"))->GetString());
}
