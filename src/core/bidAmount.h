#pragma once
// The amount of a bid as the user typed it, with a decimal point or a decimal comma; and an
// amount as the item pages give it, with its currency text in front.
#include <QString>

// "12.50", "12,50", "1,234.50" and "1.234,50" read as amounts. The last comma is the decimal comma
// when no point follows it and one or two digits do; then every point and other comma is a
// thousands mark. Otherwise every comma is a thousands mark and a point is the decimal point,
// however many digits follow it: "1,234" reads as 1234 but "1.234" as 1.234. As Val reads, the
// number ends at the first character that is neither a digit nor its first point ("1.234.5"
// reads as 1.234); 0 when there is no number.
double bidAmount(const QString &typed);

// The number of an amount with the currency text in front of it taken off, whatever the currency
// ("US $31.00" gives "31.00", "EUR 31,00" gives "31,00"); empty when there is no number.
QString withoutCurrency(const QString &amount);

// An amount as stored or shown, with or without its currency text, read as bidAmount reads it.
double storedAmount(const QString &amount);

// Whether a price text carries a currency text of its own ("US $31.00", "EUR 31,00", "£5.00"):
// after any blanks it begins with something no number begins with, and a number follows ("N/A"
// carries none).
bool carriesCurrency(const QString &amount);

// An amount as shown: one that carries its own currency text stays as it is, any other gets
// `currency` in front; a price is never given a second currency.
QString withCurrency(const QString &amount, const QString &currency);
