#pragma once
// The amount of a bid as the user typed it, with a decimal point or a decimal comma.
#include <QString>

// "12.50", "12,50", "1,234.50" and "1.234,50" read as amounts; a comma followed by one or two
// digits and no later point is the decimal comma, any other comma or point a thousands mark.
// Text after the number is ignored, as Val does; 0 when there is no number.
double bidAmount(const QString &typed);
