// Reading speed of each item-page reader on a large realistic page (about 300 KB), in
// milliseconds per page. Goal: 2 ms or less. Each large page must read exactly as the
// small page it was built from (bench/readers/makeLargePages.py); the program says so
// and fails otherwise.
#include "benchStats.h"
#include "site/ParseEbayMotorsClass.h"
#include "site/ParseGermanyItemClass.h"
#include "site/ParseItemClass.h"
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

template <class Reader> bool measure(const QString &layout, int rounds)
{
    const QString large = page("large/" + layout + ".html");
    if (fields<Reader>(large) != fields<Reader>(page(layout + ".html"))) {
        QTextStream(stdout) << layout << ": the large page does not read as the small one" << Qt::endl;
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
    stats.print(layout + " (" + QString::number(large.size() / 1024) + " KB)", "ms");
    return true;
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
    return same ? 0 : 1;
}
