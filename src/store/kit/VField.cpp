/*
 * Keeps one field's text: a read first has the table refresh a stale row, SetString marks the text
 * unsaved, load clears that mark.
 */
#include "store/kit/VField.h"

#include "store/kit/VTable.h"

VField::VField(const QString &name, int maxLength) : name(name), maxLength(maxLength) {}

QString VField::GetString() const
{
    if (table)
        table->refreshRow();
    return value;
}

void VField::SetString(const QString &text)
{
    value = text;
    changed = true;
}

void VField::load(const QString &text)
{
    value = text;
    changed = false;
}
