#pragma once
// The user removed what live snipes were armed from: a pending snipe, an auction, a bid group,
// one auction of a bid group, or the completed row of a running snipe. Every command that removes
// such a row lets the snipes go through here, at the click, whatever else of the removal waits:
// Corvane never bids on what the user removed.
//
// A snipe let go sends nothing more: one not started yet just goes; a started one stores how far
// it got ("9", with the not-sent log row once its bid was ready). Only a final bid whose last byte
// has already been let go is never cut, since the site may have it or get it yet: that snipe runs
// on to its real outcome, its completed row and log stay, and the user is told so.
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class biddingClass;

namespace removedSnipes
{

using Pick = std::function<bool(const biddingClass &)>;

// Lets go of every live snipe that `removed` picks; the items of those whose bids stay, each of
// which the user is told about (away from any final bid).
QStringList letGo(const Pick &removed);
QStringList letGoOfItems(const QSet<QString> &items);
// A bid group deleted: its snipes go, and one whose bid stays is no longer of the group (there is
// no group left to close or move on).
QStringList letGoOfGroup(const QString &group);

// The user deleted pending snipes of `item`: every one (the Snipes tab), or bid group `group`'s
// (the auction taken out of the group in its own window). A group's pending snipe deleted is the
// auction removed from its group: its open entry is closed with the delete, so that no start
// schedules it again, and the group moves on to its next auction. Their live snipes go at once.
// `alsoWrite` is stored with the deletes, or nothing is: false then, and nothing is let go.
bool deletePendingSnipes(const QString &item, const QString &group = {},
                         const std::function<bool()> &alsoWrite = {});

// Whether `item` has a live snipe whose final bid may already have reached the site: letGo
// would keep it running, so its record must stay.
bool bidStays(const QString &item);

} // namespace removedSnipes
