#pragma once
#include "platform/Text.h"

#include <QString>

// The item number of a list cell: every blank taken out, wherever it stands.
inline QString withoutBlanks(const QString &cell)
{
    return ReplaceAll(cell, QStringLiteral(" "), QString());
}
