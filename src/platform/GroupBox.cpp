/*
 * Frames controls under a title, keeping the caption as given for reading back.
 */
#include "GroupBox.h"

#include <QGroupBox>

GroupBox::GroupBox() : Control(new QGroupBox), box(static_cast<QGroupBox *>(widget())) {}

void GroupBox::setCaption(const QString &text)
{
    caption = text;
    box->setTitle(literalCaption(text));
}
