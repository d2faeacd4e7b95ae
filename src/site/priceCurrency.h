#pragma once
// Prices as the readers store them: some carry their currency text ("US $31.00", "EUR 31,00",
// "£5.00"), some are bare numbers whose currency is stored beside them.
#include <QString>

// Whether the price text carries a currency text of its own: after any blanks it begins with
// something that no number begins with, and a number follows.
bool carriesCurrency(const QString &price);

// The price as shown: with `currency` before it, unless the text carries its own, which is
// never given a second one.
QString withCurrency(const QString &currency, const QString &price);
