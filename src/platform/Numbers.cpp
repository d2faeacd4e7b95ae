/*
 * Converts between numbers and text without regard to the user's locale. Reading scans only ASCII
 * digits and ignores whatever follows the number, while writing avoids exponents and never shows a
 * minus sign on zero.
 */
#include "Numbers.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

qsizetype digitRun(const QString &text, qsizetype from)
{
    qsizetype end = from;
    while (end < text.size() && isAsciiDigit(text.at(end)))
        ++end;
    return end - from;
}
} // namespace

double Val(const QString &text)
{
    qsizetype at = 0;
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    const bool negative = at < text.size() && text.at(at) == QLatin1Char('-');
    if (at < text.size() && (negative || text.at(at) == QLatin1Char('+')))
        ++at;
    const qsizetype whole = digitRun(text, at);
    qsizetype fraction = 0;
    if (at + whole < text.size() && text.at(at + whole) == QLatin1Char('.'))
        fraction = digitRun(text, at + whole + 1);
    if (whole == 0 && fraction == 0)
        return 0;
    // The added zeros make a complete number where one side of the point is empty. For " -.5kg"
    // there are no whole digits and one fraction digit, giving "-0.50" and so -0.5; "12" becomes
    // "012.0".
    const QString number = (negative ? QStringLiteral("-") : QString()) + QLatin1Char('0') +
                           text.mid(at, whole) + QLatin1Char('.') + text.mid(at + whole + 1, fraction) +
                           QLatin1Char('0');
    return number.toDouble();
}

qint64 ToWhole(double value)
{
    // The largest qint64, 2^63 - 1, has no exact double, so the test is against 2^63 itself.
    // Converting a double outside the range would be undefined behaviour.
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (std::isnan(value))
        return 0;
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    if (value < -limit)
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}

QString Str(double value)
{
    // Negative zero also equals 0 and is caught here, as it would otherwise print as "-0".
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString Str(qint64 value)
{
    return QString::number(value);
}

QString Format(double value, const QString &pattern)
{
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const QString wholePattern = point < 0 ? pattern : pattern.left(point);
    QString fractionPattern;
    for (const QChar c : pattern.mid(point < 0 ? pattern.size() : point + 1)) {
        if (c == QLatin1Char('#') || c == QLatin1Char('0'))
            fractionPattern += c;
    }

    // Rounding comes first, so a carry reaches the whole part: 9.96 with "0.0" gives "10.0".
    const QString digits = QString::number(std::fabs(value), 'f', int(fractionPattern.size()));
    const qsizetype digitsPoint = digits.indexOf(QLatin1Char('.'));
    QString whole = digitsPoint < 0 ? digits : digits.left(digitsPoint);
    QString fraction = digitsPoint < 0 ? QString() : digits.mid(digitsPoint + 1);

    // A lone zero is not significant, so it is dropped and only "0" places bring it back: 0 with
    // "###.0" leaves nothing before the point, while 7 with "0000.0" is padded to "0007".
    if (whole == QLatin1String("0"))
        whole.clear();
    whole = whole.rightJustified(wholePattern.count(QLatin1Char('0')), QLatin1Char('0'));
    // Trailing zeros go only while they stand on a "#": 2.5 with "#.0#" is "2.50" at first and
    // loses its last zero.
    while (!fraction.isEmpty() && fraction.endsWith(QLatin1Char('0')) &&
           fractionPattern.at(fraction.size() - 1) == QLatin1Char('#'))
        fraction.chop(1);

    const QString shown = whole + fraction;
    // The sign depends on the rounded digits: -0.04 with "0.0" shows "0.0", not "-0.0".
    const bool shownNonZero = std::any_of(shown.begin(), shown.end(),
                                          [](QChar c) { return isAsciiDigit(c) && c != QLatin1Char('0'); });
    QString result = value < 0 && shownNonZero ? QStringLiteral("-") : QString();
    result += whole;
    if (point >= 0)
        result += QLatin1Char('.') + fraction;
    return result;
}
