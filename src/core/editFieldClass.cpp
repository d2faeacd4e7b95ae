/*
 * Registers the select-all handler at construction and enables its menu item before the base class
 * enables its own.
 */
#include "editFieldClass.h"

#include "core/MenuBar1.h"

editFieldClass::editFieldClass()
{
    AddMenuHandler(QStringLiteral("EditSelectAll"), [this] { return _EditSelectAll_Action(); });
}

void editFieldClass::Event_EnableMenuItems()
{
    EditSelectAll()->Enabled = true;
    EditField::Event_EnableMenuItems();
}

bool editFieldClass::_EditSelectAll_Action()
{
    SelectAll();
    return true;
}
