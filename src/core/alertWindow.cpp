#include "alertWindow.h"

#include "platform/bindEvent.h"

void alertWindow::showMessage(const QString &text)
{
    QPointer<alertWindow> window = newWindow<alertWindow>();
    window->alertField->setText(text);
}

void alertWindow::Layout()
{
    setTitle(QStringLiteral("Corvane Alert!"));
    setSize(495, 101);
    setMinSize(64, 64);
    setMaxSize(32000, 32000);
    setFrame(0);
    setCloseButton(true);
    setMinimizeButton(true);
    setMaximizeButton(false);
    setResizable(false);
}

void alertWindow::CreateControls()
{
    alertField = add<StaticText>(QStringLiteral("alertField"));
    alertField->setBounds(20, 14, 461, 73);
    alertField->setMultiline(true);
    alertField->setTextAlign(0);
    alertField->setTextColor(Qt::black);
    alertField->TabIndex = 0;

    myCloseButton = add<PushButton>(QStringLiteral("myCloseButton"));
    myCloseButton->setBounds(373, 68, 80, 20);
    myCloseButton->setCaption(QStringLiteral("Close"));
    myCloseButton->TabIndex = 1;
    myCloseButton->onAction = bindEvent(this, &alertWindow::myCloseButton_Action);
}

void alertWindow::myCloseButton_Action()
{
    Close();
}
