/*
 * Shows a message in a window of its own and returns without waiting for the user, who dismisses
 * it with the Close button or leaves it standing.
 */
#include "alertWindow.h"

#include "core/windowDesign.h"
#include "platform/bindEvent.h"

void alertWindow::showMessage(const QString &text)
{
    QPointer<alertWindow> window = newWindow<alertWindow>();
    // The text goes in after creation because alertField is null until CreateControls has run.
    window->alertField->setText(text);
}

void alertWindow::Layout()
{
    windowDesign::applySettings(this, QStringLiteral("Corvane Alert!"), 495, 101, {.maximizeButton = false});
}

void alertWindow::CreateControls()
{
    using namespace windowDesign;
    alertField = place<StaticText>(this, "alertField", {20, 14, 461, 73, 0}, 0);
    alertField->setMultiline(true);
    alertField->setTextAlign(0);
    alertField->setTextColor(Qt::black);

    myCloseButton = button(this, "myCloseButton", {373, 68, 80, 20, 1}, "Close", 0);
    myCloseButton->onAction = bindEvent(this, &alertWindow::myCloseButton_Action);
}

void alertWindow::myCloseButton_Action()
{
    Close();
}
