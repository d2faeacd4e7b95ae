#pragma once
// The bid groups whose snipe has started and not reached its end yet, its winner check
// included. A group never runs two snipes at once: such a group gets no next snipe meanwhile.
#include <QString>

class runningBidGroups
{
  public:
    static bool contains(const QString &group);
    // A snipe of the group has started and has not reached its end.
    static bool snipeRuns(const QString &group);
    // The group waits for the outcome of a final bid (its winner check is armed, or its closing
    // waits for the disk): its next auction is held, never armed, until then.
    static bool awaitsOutcome(const QString &group);
    // The winner check of the group's snipe is armed: the group runs on after the snipe's slot
    // is freed, until the check has decided.
    static void awaitWinnerCheck(const QString &group);
    static void winnerCheckDone(const QString &group);
};
