#include "ui/main/clearConfirmWindow.h"

#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/bindEvent.h"

clearConfirmWindow::clearConfirmWindow(look design) : design(std::move(design)) {}

void clearConfirmWindow::Layout()
{
    setTitle(design.title);
    setFrame(1);
    setSize(design.width, 90);
    setResizable(design.closeBox);
    setCloseButton(design.closeBox);
}

void clearConfirmWindow::CreateControls()
{
    _CreateControls0();
}

void clearConfirmWindow::_CreateControls0()
{
    PushButton1 = add<PushButton>(QStringLiteral("PushButton1"));
    PushButton1->setTextSize(12);
    PushButton1->setBounds(41, 51, 69, 20);
    PushButton1->setCaption(QStringLiteral("No"));
    PushButton1->TabIndex = 0;
    PushButton1->onAction = bindEvent(this, &clearConfirmWindow::PushButton1_Action, PushButton1);
    StaticText1 = add<StaticText>(QStringLiteral("StaticText1"));
    StaticText1->setTextSize(12);
    StaticText1->setBounds(design.questionLeft, 19, 227, 20);
    StaticText1->setText(design.question);
    StaticText1->setBold(true);
    StaticText1->setTextAlign(2);
    StaticText1->TabIndex = 1;
    PushButton2 = add<PushButton>(QStringLiteral("PushButton2"));
    PushButton2->setTextSize(12);
    PushButton2->setBounds(141, 51, 69, 20);
    PushButton2->setCaption(QStringLiteral("Yes"));
    PushButton2->TabIndex = 2;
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
