#pragma once
// Removing auctions takes their snipes along, so that Corvane never bids on an auction the user
// removed: their pending snipes and open bid-group entries are deleted, their live snipes
// released, and the bid groups that lost an auction move on to their next one.
#include <QSet>
#include <QString>

struct forgottenAuctions {
    QSet<QString> items;
    bool pendingGone = false;
    bool groupChanged = false;
};

// Deletes the rows; false when a delete could not run. Runs inside the caller's transaction.
bool dropAuctionSnipes(forgottenAuctions &gone);
// Releases the live snipes and moves the groups on, once the deletes are stored.
void releaseForgotten(const forgottenAuctions &gone);

// Both at once; true when a pending snipe went, so that the pending-snipe list needs a refill.
bool forgetAuctions(const QSet<QString> &items);

// The same in two halves, for a caller that deletes more in one transaction: the rows first,
// inside the transaction, then what follows once they are stored gone.
struct forgottenRows {
    bool stored = true; // false when a delete failed: the transaction must not be committed
    bool pendingGone = false;
    bool groupChanged = false;
};
forgottenRows forgetAuctionRows(const QSet<QString> &items);
void releaseForgottenAuctions(const QSet<QString> &items, const forgottenRows &rows);
