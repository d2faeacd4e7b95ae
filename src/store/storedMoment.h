#pragma once
// A stored moment is whole seconds since 1904-01-01 00:00 on the local wall clock, kept as text.
// Every writer uses one form, the item readers' eleven digits and ".0" ("0" for no moment);
// rows written in another form by an earlier version still order by their value.
#include <QString>

namespace storedMoment
{

// The stored form of a moment: at least eleven digits, then ".0".
QString text(qint64 seconds);
// Orders two stored moments by their value, not their text: below 0, 0 or above 0.
int compare(const QString &left, const QString &right);

} // namespace storedMoment
