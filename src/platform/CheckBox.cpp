/*
 * Wraps a QCheckBox whose toggled signal leads to onAction while the window is open.
 */
#include "CheckBox.h"

#include <QCheckBox>

CheckBox::CheckBox() : Control(new QCheckBox), box(static_cast<QCheckBox *>(widget()))
{
    connect(box, &QCheckBox::toggled, this, [this] {
        if (live())
            Event_Action();
    });
}

void CheckBox::setCaption(const QString &text)
{
    caption = text;
    box->setText(literalCaption(text));
}

bool CheckBox::Value() const
{
    return box->isChecked();
}

void CheckBox::setValue(bool checked)
{
    // Qt emits toggled on a change made by code too, so this can raise Event_Action.
    box->setChecked(checked);
}

void CheckBox::Event_Action()
{
    if (onAction)
        onAction();
}
