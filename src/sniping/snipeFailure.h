#pragma once
// Ends a live snipe whose request failed, timed out or got an empty reply, so that it never
// stays "in progress" for ever.
#include "platform/ref.h"

#include <QString>

class biddingClass;

// No bid, or an empty reply to it: result "9" and the step "Error - Unable to place the snipe
// bid.", recorded always; a bid group goes on with its next auction.
void snipeUnableToBid(const Ref<biddingClass> &snipe);

// The final bid went out but never reached its connection whole (refused, stalled, reset before
// its last byte, or given up at its last instant): the site cannot have it. A log row says so,
// another why, then it ends as unable to bid.
void finalBidNotSent(const Ref<biddingClass> &snipe);
// Why such a bid never went: a stop of the program or a sleep, or its connection.
QString givenUpBecause(const biddingClass &snipe);
// Its log row alone, for a snipe released with such a bid.
void logFinalBidNotSent(const biddingClass &snipe);

// Too late to bid: the bid moment passed before the snipe could start (loaded too late, or the
// machine woke after it). The message (115), result "8" in a completed row in place of its
// pending row, its slot freed; a bid group goes on with its next auction. A snipe that started
// and whose bid could not leave is "9" instead (lastStepSnipingTimerClass).
void snipePassed(const Ref<biddingClass> &snipe);

// The snipe has no password to sign in with (none stored, or one set aside for its lost key):
// it never signs in. A log row asks for the password, then it ends as unable to bid. It has
// started: its move out of pendingSnipes is made.
void snipeWithoutPassword(const Ref<biddingClass> &snipe);
