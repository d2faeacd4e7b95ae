/*
 * Builds a dialog of one question and two buttons from the texts and sizes that a subclass hands
 * to the constructor. Both buttons end in Close(), but only "Yes" calls the subclass's clear()
 * first. clear() returns nothing, so the dialog closes whether or not the records went.
 */
#include "ui/main/clearConfirmWindow.h"

#include "core/windowDesign.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/bindEvent.h"

clearConfirmWindow::clearConfirmWindow(look design) : design(std::move(design)) {}

void clearConfirmWindow::Layout()
{
    // The one flag closeBox decides two things: without it the window can neither be resized nor
    // has a close button.
    windowDesign::applySettings(this, design.title, design.width, 90,
                                {.frame = 1, .resizable = design.closeBox, .closeButton = design.closeBox});
}

void clearConfirmWindow::CreateControls()
{
    _CreateControls0();
}

void clearConfirmWindow::_CreateControls0()
{
    PushButton1 = windowDesign::button(this, "PushButton1", {41, 51, 69, 20, 0}, "No");
    PushButton1->onAction = bindEvent(this, &clearConfirmWindow::PushButton1_Action, PushButton1);
    StaticText1 =
        windowDesign::label(this, "StaticText1", {design.questionLeft, 19, 227, 20, 1}, design.question);
    StaticText1->setBold(true);
    StaticText1->setTextAlign(2);
    PushButton2 = windowDesign::button(this, "PushButton2", {141, 51, 69, 20, 2}, "Yes");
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
