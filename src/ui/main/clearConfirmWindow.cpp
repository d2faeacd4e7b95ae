#include "ui/main/clearConfirmWindow.h"

#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/bindEvent.h"

clearConfirmWindow::clearConfirmWindow(const QString &title, const QString &question)
    : title(title), question(question)
{
}

void clearConfirmWindow::Layout()
{
    setTitle(title);
    setFrame(2);
    setSize(380, 110);
    setResizable(false);
}

void clearConfirmWindow::CreateControls()
{
    StaticText1 = add<StaticText>(QStringLiteral("StaticText1"));
    StaticText1->setBounds(20, 20, 340, 40);
    StaticText1->setText(question);
    PushButton1 = add<PushButton>(QStringLiteral("PushButton1"));
    PushButton1->setBounds(180, 70, 80, 24);
    PushButton1->setCaption(QStringLiteral("No"));
    PushButton1->onAction = bindEvent(this, &clearConfirmWindow::PushButton1_Action, PushButton1);
    PushButton2 = add<PushButton>(QStringLiteral("PushButton2"));
    PushButton2->setBounds(280, 70, 80, 24);
    PushButton2->setCaption(QStringLiteral("Yes"));
    PushButton2->onAction = bindEvent(this, &clearConfirmWindow::PushButton2_Action, PushButton2);
}

void clearConfirmWindow::PushButton1_Action(PushButton *button)
{
    Close();
}

void clearConfirmWindow::PushButton2_Action(PushButton *button)
{
    clear();
    Close();
}
