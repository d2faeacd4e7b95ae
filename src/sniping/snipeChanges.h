#pragma once
// The one check of every command that changes what a snipe will bid or adds a snipe: New Snipe's
// Bid Later and Add, Edit Snipe, Edit Bid Group. A snipe that has started runs to its end as it
// was armed, and one auction has one snipe at most: its own, or one bid group's.
#include <QString>

class biddingClass;

namespace snipeChanges
{

// What each window says when it refuses to change a snipe that has started.
QString startedMessage();

// Whether the snipe of `item` has started and not reached its end (or its run is not all stored
// yet): nothing it bids may change, and no other snipe of its auction may be made.
bool itemSnipeStarted(const QString &item);
// The same for the snipe of bid group `group`, whichever auction it is on.
bool groupSnipeStarted(const QString &group);

// Why `item` can have no snipe of its own, empty when it can: it is an open auction of a bid group
// that is still bidding, and the group snipes it.
QString whyNoOwnSnipe(const QString &item);
// Why `item` cannot be added to bid group `group`, empty when it can: it has a snipe of its own, or
// it is an open auction of a bid group already.
QString whyNoGroupEntry(const QString &item, const QString &group);

// A bid group's pending row of an auction that has another (left by an earlier version, or written
// by hand): the auction's own snipe bids, or else the group snipe due first. Every other group's
// row goes, with its live snipe and its auction's entry in its group, closed, so that the group
// moves on; it is logged and told, never dropped without a word. True when a group lost an auction
// so. Two snipes of the auction's own run one after the other, each with its own record.
bool refuseSecondSnipes();
// A snipe that will not be made: a log row of its own, and the user told.
void tellNotSet(const biddingClass &values, const QString &why);

} // namespace snipeChanges
