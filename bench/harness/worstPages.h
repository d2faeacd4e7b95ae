#pragma once
// The readers' worst shapes at the reply size cap (8 MB), made from the small pages of the
// tests: the reader benchmarks measure them alone, bench_userwork while final bids are due.
#include <QString>

namespace worstPages
{

inline constexpr int largeChars = 8 * 1024 * 1024;

// A page at the cap less what a reply carries besides: a page the program does read.
inline constexpr int belowCapChars = largeChars / 100 * 97;

// Every marker the item readers look for cut short by its last character, one a line,
// repeated to `chars` (8 MB) ahead of the small page: each search stops at every one of them and
// reads on.
inline QString nearMisses(const QString &small, int chars = largeChars)
{
    static const char *const markers[] = {
        "https://www.ebay.com/itm/", "http://feedback.ebay.com/ws/eBayISAPI.dll?ViewFeedback&userid=",
        "http://myworld.ebay.de/", "http://offer.ebay.com/ebaymotors/",
        "http://offer.ebay.com/ws/eBayISAPI.dll?ViewBidderProfile", "\"itemSummary\"", "\"bidPrice\"",
        "\"binPrice\"", "\"minToBidPrice\"", "endTime", "<title>", "| ebay", "Price:", "Winning Bid:",
        "Starting Bid:", "Ended:", "<span", "Erfolgreiches Gebot:", "bb_tlft", "u-flL iti-act-num",
        "http://myworld.ebay.com/", "eBay Motors:", "(item", "end time", "Sold for:", "Current Bid:",
        "(Enter", "or more)", "Buy It Now", "Winning bidders list", "User ID kept private", "bidder:",
        "seller:", "Quantity:", "available", "History", "bids<", "Location:"};
    QString unit;
    for (const char *marker : markers)
        unit += QString::fromLatin1(marker).chopped(1) + "\n";
    return unit.repeated((chars - small.size()) / unit.size()) + small;
}

// The Motors page (its small page given) with its title after half of `chars` (8 MB) of
// "eBay Motors:" and its seller inside the other half of empty bold tags, all of which the reader
// removes.
inline QString motorsRemovals(QString motors, int chars = largeChars)
{
    const QString seller = "<b>classic_motors_ca</b>";
    motors.replace(seller, QStringLiteral("<b></b>").repeated(chars / 2 / 7) + seller);
    return motors.replace("<title>", "<title>" + QStringLiteral("eBay Motors:").repeated(chars / 2 / 12));
}

// A search results page with its first title (up to its first "</a>" after the first listing's
// `start`) grown by `chars` (8 MB) of "&amp;", each replaced when the title is stored.
inline QString entityTitle(QString page, const QString &start, int chars = largeChars)
{
    const qsizetype titleEnd = page.indexOf("</a>", page.indexOf(start));
    return page.insert(titleEnd, QStringLiteral("&amp;").repeated(chars / 5));
}

} // namespace worstPages
