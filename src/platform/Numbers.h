#pragma once
// Numbers read from and written to text, the way stored values and page cuts need them.
#include <QString>

// The decimal number that a text begins with (blanks before it skipped, a sign and a fraction
// taken, no exponent): "12.50 EUR" is 12.5, "1,234" is 1, "-3" is -3; 0 when none.
double Val(const QString &text);
// Toward zero, held to the qint64 range; not-a-number gives 0.
qint64 ToWhole(double value);

// Plain decimal text: no exponent, no grouping, no ".0" on whole numbers.
QString Str(double value);
QString Str(qint64 value);
inline QString Str(int value)
{
    return Str(qint64(value));
}

// A number through a pattern of "#" and "0" digits with an optional ".": "0" places always show
// a digit, "#" places only a significant one (no leading zeros, no trailing zeros after the
// point); rounded to the pattern's last place; no grouping. Format(0, "###.0") is ".0",
// Format(7, "0000.0") is "0007.0", Format(2.5, "#.0#") is "2.5".
QString Format(double value, const QString &pattern);
