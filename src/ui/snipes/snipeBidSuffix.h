#pragma once
// What the snipe windows put behind an auction's current price when the user has a pending
// snipe on it.
#include <QString>

// " (snipe bid set at $ " + the bid + ")" for the first pending snipe of the item, in table
// order; empty when there is none or no database.
QString snipeBidSuffix(const QString &itemID);
