/*
 * Builds the shared yes/no dialog for clearing results. A derived class calls createControls with
 * its own origin and supplies the "Yes" action, while "No" only closes the window.
 */
#include "ui/searches/clearSearchResultsWindow.h"
#include "core/windowDesign.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/bindEvent.h"

#include <QColor>

void clearSearchResultsWindow::Layout()
{
    // A confirmation dialog: it does not hold up the handler that opened it.
    windowDesign::applySettings(this, QStringLiteral("Clear All"), 250, 90, {.frame = 2, .resizable = true});
}

// Everything is offset from the question's corner: with left 20 and top 19, "No" lands at 41, 51
// and "Yes" at 141, 51.
void clearSearchResultsWindow::createControls(int left, int top)
{
    using namespace windowDesign;
    PushButton1 = button(this, "PushButton1", {left + 21, top + 32, 69, 20}, "No");
    PushButton1->onAction = bindEvent(this, &clearSearchResultsWindow::PushButton1_Action, PushButton1);
    StaticText1 = place<StaticText>(this, "StaticText1", {left, top, 227, 20});
    StaticText1->setBold(true);
    StaticText1->setTextColor(Qt::black);
    StaticText1->setText(QStringLiteral("Do you want to clear all items?"));
    PushButton2 = button(this, "PushButton2", {left + 121, top + 32, 69, 20}, "Yes");
    // PushButton2_Action is pure virtual, so this binding reaches the derived class's override.
    PushButton2->onAction = bindEvent(this, &clearSearchResultsWindow::PushButton2_Action, PushButton2);
}

void clearSearchResultsWindow::PushButton1_Action(PushButton *)
{
    Close();
}
