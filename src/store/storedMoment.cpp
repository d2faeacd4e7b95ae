#include "store/storedMoment.h"
#include "platform/Numbers.h"

#include <algorithm>

namespace
{
bool plainDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A text of digits with an optional fraction, split into its whole part without leading zeros
// and its fraction without trailing zeros; false for any other text.
bool splitPlain(const QString &moment, QStringView &whole, QStringView &fraction)
{
    const qsizetype point = moment.indexOf(QLatin1Char('.'));
    QStringView w = point < 0 ? QStringView(moment) : QStringView(moment).left(point);
    QStringView f = point < 0 ? QStringView() : QStringView(moment).mid(point + 1);
    if (!plainDigits(w) || !plainDigits(f))
        return false;
    while (!w.isEmpty() && w.front() == u'0')
        w = w.mid(1);
    while (!f.isEmpty() && f.back() == u'0')
        f.chop(1);
    whole = w;
    fraction = f;
    return true;
}
} // namespace

namespace storedMoment
{

QString text(qint64 seconds)
{
    return Format(double(seconds), "00000000000.0");
}

int compare(const QString &left, const QString &right)
{
    // Lists sort thousands of moments: plain digit texts order digit by digit, without being
    // read as numbers; the longer whole part is the later moment.
    QStringView leftWhole, leftFraction, rightWhole, rightFraction;
    if (splitPlain(left, leftWhole, leftFraction) && splitPlain(right, rightWhole, rightFraction)) {
        if (leftWhole.size() != rightWhole.size())
            return leftWhole.size() < rightWhole.size() ? -1 : 1;
        const int whole = leftWhole.compare(rightWhole);
        const int c = whole != 0 ? whole : leftFraction.compare(rightFraction);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    const double a = Val(left), b = Val(right);
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace storedMoment
