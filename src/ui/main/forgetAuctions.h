#pragma once
// Removing auctions takes their snipes along, so that Corvane never bids on an auction the user
// removed: their pending snipes and open bid-group entries are deleted, their live snipes
// released, and the bid groups that lost an auction move on to their next one.
#include <QSet>
#include <QString>

struct forgottenRows {
    bool stored = true; // false when a delete failed: the transaction must not be committed
    bool pendingGone = false;
    bool groupChanged = false;
};

// The auctions' rows of every number in `items` together with all of the above, in one
// transaction; nothing changes when a delete fails (`stored` false). `pendingGone` tells that
// the pending-snipe list needs a refill.
forgottenRows forgetAuctions(const QSet<QString> &items);

// The same in two halves, for a caller that deletes more in one transaction: the snipe rows
// first, inside the transaction, then what follows once they are stored gone.
forgottenRows forgetAuctionRows(const QSet<QString> &items);
void releaseForgottenAuctions(const QSet<QString> &items, const forgottenRows &rows);
// The second half without letting the snipes go, for a caller that let them go already.
void groupsMoveOn(const forgottenRows &rows);

// The snipes of every tracked auction, for a removal of them all whose walk of the auctions
// waits: their pending and open bid-group rows go now, and their live snipes with them, so that
// nothing that schedules snipes meanwhile arms them again. The auctions themselves stay. Found
// from the snipes' side, which is small, through the auctions' index: no walk of the auctions.
forgottenRows forgetSnipesOfTrackedAuctions();

// An auction whose delete the database refused: said, with whether its snipe was stopped all the
// same (a removal lets the snipes go at the click, whatever is stored).
void tellAuctionNotDeleted(bool snipeStopped);
