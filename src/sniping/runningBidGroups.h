#pragma once
// The bid groups whose snipe has started and not reached its end yet, its winner check
// included. A group never runs two snipes at once: such a group gets no next snipe meanwhile.
#include <QString>

class runningBidGroups
{
  public:
    static bool contains(const QString &group);
    // The winner check of the group's snipe is armed: the group runs on after the snipe's slot
    // is freed, until the check has decided.
    static void awaitWinnerCheck(const QString &group);
    static void winnerCheckDone(const QString &group);
};
