#pragma once
// A bid group's final bid that was placed ("2", or "3": it may stand) and whose auction's outcome
// is not known yet, whatever stopped the program since (a quit, a kill, a crash before the winner
// check ran): the group never moves on from that auction until a winner check says it was lost.
// Known from the group's latest snipe in completedSnipes, or from that snipe's mark where the
// database lacks it (an older copy put back). A check that said lost is kept in the auction's
// entry of the group ("L"), so that no later start asks again.
#include <QList>
#include <QString>

namespace bidMarks
{
struct mark;
}

namespace placedGroupBids
{

// Arms the winner check of `group` (bidding `lead` seconds before each end) when its latest
// final bid awaits its outcome and no check is armed: at once when the auction ended more than
// the usual delay ago, at that time otherwise. `marks` are those beside the database.
void checkWhenDue(const QString &group, const QString &lead, const QList<bidMarks::mark> &marks);
// The group's winner check found `item` lost: the group moves on from it, now and at every start.
void lost(const QString &item, const QString &group);

} // namespace placedGroupBids
