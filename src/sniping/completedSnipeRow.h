#pragma once
// The completedSnipes row a live snipe opened when it started. A snipe writes its times and
// outcome there only: earlier snipes of the same item keep what they recorded.
#include <QString>

class biddingClass;

namespace completedSnipeRow
{

void setEndOfBidTime(const biddingClass &snipe, const QString &moment);
void setResult(const biddingClass &snipe, const QString &code);

} // namespace completedSnipeRow
