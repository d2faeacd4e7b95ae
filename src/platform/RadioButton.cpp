/*
 * Wraps a radio button whose choice group is kept by the window instead of by Qt's parent widget
 * rule. The window calls attached() once the control has its place, and there the button joins its
 * group.
 */
#include "RadioButton.h"

#include "Window.h"

#include <QButtonGroup>
#include <QRadioButton>

RadioButton::RadioButton() : Control(new QRadioButton), button(static_cast<QRadioButton *>(widget()))
{
    connect(button, &QRadioButton::toggled, this, [this](bool on) {
        // One choice toggles two buttons, one off and one on; only the one turned on raises the
        // action.
        if (on && live())
            Event_Action();
    });
}

void RadioButton::attached()
{
    // Buttons on different pages of one panel share a parent widget but not a choice.
    button->setAutoExclusive(false);
    window()->radioGroup(container(), tabPanelIndex())->addButton(button);
}

void RadioButton::setCaption(const QString &text)
{
    caption = text;
    button->setText(literalCaption(text));
}

bool RadioButton::Value() const
{
    return button->isChecked();
}

void RadioButton::setValue(bool on)
{
    button->setChecked(on);
}

void RadioButton::Event_Action()
{
    if (onAction)
        onAction();
}
