#pragma once
#include <QString>

// The outcome code of the reply to a final bid: the first marker the page holds decides,
// in the order eBay's replies make them unambiguous; "3" when none is there.
QString finalBidResult(const QString &page);
