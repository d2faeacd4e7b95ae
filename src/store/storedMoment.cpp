#include "store/storedMoment.h"
#include "platform/Numbers.h"

namespace storedMoment
{

QString text(qint64 seconds)
{
    return Format(double(seconds), "00000000000.0");
}

int compare(const QString &left, const QString &right)
{
    const double a = Val(left), b = Val(right);
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace storedMoment
