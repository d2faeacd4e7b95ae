/*
 * Leaves the reading wholly to Val, so comparisons are made by number.
 */
#include "ui/main/momentValue.h"

#include "platform/Numbers.h"

double momentValue(const QString &moment)
{
    return Val(moment);
}
