/*
 * Wraps a push button and passes its click on to Event_Action, which calls onAction if one is set.
 */
#include "PushButton.h"

#include <QPushButton>

PushButton::PushButton() : Control(new QPushButton), button(static_cast<QPushButton *>(widget()))
{
    // Qt makes the buttons of a dialog auto-default, and Return would then press the one with the
    // focus.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this] {
        if (live())
            Event_Action();
    });
}

void PushButton::setCaption(const QString &text)
{
    caption = text;
    button->setText(literalCaption(text));
}

void PushButton::setDefault(bool on)
{
    button->setDefault(on);
    button->setAutoDefault(on);
}

void PushButton::Event_Action()
{
    if (onAction)
        onAction();
}
