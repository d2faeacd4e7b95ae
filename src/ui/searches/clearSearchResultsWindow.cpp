#include "ui/searches/clearSearchResultsWindow.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/bindEvent.h"

#include <QColor>

void clearSearchResultsWindow::Layout()
{
    setTitle(QStringLiteral("Clear All"));
    // A confirmation dialog: it does not hold up the handler that opened it.
    setFrame(2);
    setSize(250, 90);
    setResizable(true);
    setMinSize(64, 64);
    setMaxSize(32000, 32000);
    setCloseButton(true);
    setMinimizeButton(true);
    setMaximizeButton(true);
}

void clearSearchResultsWindow::createControls(int left, int top)
{
    PushButton1 = add<PushButton>(QStringLiteral("PushButton1"));
    PushButton1->setTextSize(12);
    PushButton1->setBounds(left + 21, top + 32, 69, 20);
    PushButton1->setCaption(QStringLiteral("No"));
    PushButton1->onAction = bindEvent(this, &clearSearchResultsWindow::PushButton1_Action, PushButton1);
    StaticText1 = add<StaticText>(QStringLiteral("StaticText1"));
    StaticText1->setTextSize(12);
    StaticText1->setBounds(left, top, 227, 20);
    StaticText1->setBold(true);
    StaticText1->setTextColor(Qt::black);
    StaticText1->setText(QStringLiteral("Do you want to clear all items?"));
    PushButton2 = add<PushButton>(QStringLiteral("PushButton2"));
    PushButton2->setTextSize(12);
    PushButton2->setBounds(left + 121, top + 32, 69, 20);
    PushButton2->setCaption(QStringLiteral("Yes"));
    PushButton2->onAction = bindEvent(this, &clearSearchResultsWindow::PushButton2_Action, PushButton2);
}

void clearSearchResultsWindow::PushButton1_Action(PushButton *)
{
    Close();
}
