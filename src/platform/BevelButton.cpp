/*
 * Wraps a QToolButton so that a click reaches onAction through Event_Action, unless the window has
 * closed.
 */
#include "BevelButton.h"

#include <QToolButton>

BevelButton::BevelButton() : Control(new QToolButton), button(static_cast<QToolButton *>(widget()))
{
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, [this] {
        if (live())
            Event_Action();
    });
}

void BevelButton::setCaption(const QString &text)
{
    // Kept as given, since the button's own text has each "&" doubled.
    caption = text;
    button->setText(literalCaption(text));
}

void BevelButton::setAcceptFocus(bool on)
{
    button->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

void BevelButton::Event_Action()
{
    if (onAction)
        onAction();
}
