#pragma once
#include <QString>

// Orders two stored moments by their value, so that "03850000000.0" and "3850000000.0" are the
// same moment and "999" comes before "1000"; a text that is no number counts as 0.
int compareMoments(const QString &a, const QString &b);
