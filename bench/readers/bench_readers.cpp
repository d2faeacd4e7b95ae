// Reading speed of each item-page reader on a large realistic page (about 300 KB), in
// milliseconds per page. Goal: 2 ms or less. Each large page must read exactly as the
// small page it was built from (bench/readers/makeLargePages.py); the program says so
// and fails otherwise.
//
// Then the worst shapes at the reply size cap (8 MB): each page behind 8 MB of near misses of
// every marker the readers look for, and the Motors page with 8 MB of the texts its reader
// removes from the title and the seller. Each must still read as its small page. Goal: about
// 1 s at most.
#include "benchStats.h"
#include "site/ParseEbayMotorsClass.h"
#include "site/ParseGermanyItemClass.h"
#include "site/ParseItemClass.h"
#include "worstPages.h"
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <functional>

namespace
{

QString page(const QString &name)
{
    QFile file(QStringLiteral(CORVANE_SITE_FIXTURES "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing page %s", qPrintable(name));
    return QString::fromUtf8(file.readAll());
}

template <class Reader> QStringList fields(const QString &text)
{
    Reader r;
    r.parseItem(text, itemPageSettings{"2", 3600});
    return {r.id,         r.title, r.day,        r.month,      r.year,           r.time,
            r.highbidder, r.price, r.quantity,   r.buyPrice,   r.bids,           r.seller,
            r.date,       r.noBid, r.fixedPrice, r.endingTime, r.displayEndDate, r.minimumBid};
}

// Reads `large` `rounds` times; it must read as the small page of its layout.
template <class Reader> bool measure(const QString &layout, const QString &name, const QString &large, int rounds)
{
    if (fields<Reader>(large) != fields<Reader>(page(layout + ".html"))) {
        QTextStream(stdout) << name << ": does not read as the small page" << Qt::endl;
        return false;
    }
    BenchStats stats;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        Reader r;
        r.parseItem(large, itemPageSettings{"2", 3600});
        stats.add(double(timer.nsecsElapsed()) / 1e6);
    }
    stats.print(name, " ms");
    return true;
}

template <class Reader> bool measure(const QString &layout, int rounds)
{
    const QString large = page("large/" + layout + ".html");
    return measure<Reader>(layout, layout + " (" + QString::number(large.size() / 1024) + " KB)", large, rounds);
}

constexpr int largeRounds = 5;

template <class Reader> bool measureLarge(const QString &layout, const QString &shape, const QString &large)
{
    return measure<Reader>(layout,
                           layout + ", " + shape + " (" + QString::number(large.size() / 1048576.0, 'f', 1) +
                               " M characters)",
                           large, largeRounds);
}

QString nearMisses(const QString &layout)
{
    return worstPages::nearMisses(page(layout + ".html"));
}

QString motorsRemovals()
{
    return worstPages::motorsRemovals(page("motors.html"));
}

} // namespace

int main()
{
    const int rounds = 300;
    bool same = measure<ParseItemClass>("us-newer", rounds);
    same &= measure<ParseItemClass>("us-older", rounds);
    same &= measure<ParseGermanyItemClass>("de-newer", rounds);
    same &= measure<ParseGermanyItemClass>("de-older", rounds);
    same &= measure<ParseEbayMotorsClass>("motors", rounds);
    same &= measureLarge<ParseItemClass>("us-newer", "near misses", nearMisses("us-newer"));
    same &= measureLarge<ParseItemClass>("us-older", "near misses", nearMisses("us-older"));
    same &= measureLarge<ParseGermanyItemClass>("de-newer", "near misses", nearMisses("de-newer"));
    same &= measureLarge<ParseGermanyItemClass>("de-older", "near misses", nearMisses("de-older"));
    same &= measureLarge<ParseEbayMotorsClass>("motors", "near misses", nearMisses("motors"));
    same &= measureLarge<ParseEbayMotorsClass>("motors", "texts removed", motorsRemovals());
    return same ? 0 : 1;
}
