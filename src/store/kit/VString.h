#pragma once
// A text field of a table: its name and maximum length, created with no flags and no method.
#include "store/kit/VField.h"

class VString : public VField
{
  public:
    VString(const QString &name, int maxLength, int flags = 0, const QString &method = QString())
        : VField(name, maxLength)
    {
        Q_UNUSED(flags)
        Q_UNUSED(method)
    }
};
