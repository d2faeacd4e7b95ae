#pragma once
#include <QString>

// The value by which lists order stored moments: "03850000000.0" and "3850000000.0" are the same
// moment and "999" comes before "1000"; a text that is no number counts as 0.
double momentValue(const QString &moment);
