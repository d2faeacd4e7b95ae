/*
 * Turns both texts into doubles and returns -1, 0 or 1.
 */
#include "ui/main/compareMoments.h"

#include "platform/Numbers.h"

int compareMoments(const QString &a, const QString &b)
{
    const double x = Val(a);
    const double y = Val(b);
    return x < y ? -1 : x > y ? 1 : 0;
}
