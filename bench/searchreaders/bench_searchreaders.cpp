// Reading search results pages into a database that already holds many results: 1,000 pages
// of about 300 KB per reader, each with 50 listings (one in five already stored, the rest new),
// into a database holding 20,000 results at the start. Prints milliseconds per page (median,
// max) and the medians of the first and the last 100 pages. Goal: 5 ms per page or less, and
// the last pages no slower than the first. Fails when a page does not read all its listings.
//
// Then each reader's worst shapes at the reply size cap (8 MB): a page cut inside its first
// listing, whose end marker never comes, and a listing whose title is 8 MB of entities that the
// store replaces one by one. Goal: about 1 s at most per page.
#include "benchStats.h"
#include "core/app.h"
#include "site/parseCanadaSearchClass.h"
#include "site/parseGermanySearchClass.h"
#include "site/parseUKSearchClass.h"
#include "site/parseUSSearchClass.h"
#include "store/auctionDatabase.h"
#include "worstPages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>

namespace
{
constexpr int pages = 1000;
constexpr int listingsPerPage = 50;
constexpr int storedAtStart = 20000;
constexpr int pageBytes = 300 * 1024;

QString fixture(const QString &reader)
{
    QFile file(QStringLiteral(CORVANE_SEARCH_FIXTURES "/") + reader + "-results.html");
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(reader));
    return QString::fromUtf8(file.readAll());
}

// A results page of the fixture's layout: its head, then 50 copies of its first listing with
// item numbers of their own, each padded with markup that no reader looks at, to about 300 KB.
class pageMaker
{
  public:
    pageMaker(const QString &reader, const QString &start, const QString &end, const QString &firstID,
              const QString &total)
    {
        const QString page = fixture(reader);
        const qsizetype first = page.indexOf(start);
        const qsizetype firstEnd = page.indexOf(end, first);
        head = page.left(first);
        head.replace(QRegularExpression("1[.,]234"), total);
        listing = page.mid(first, firstEnd - first);
        if (!listing.contains(firstID))
            qFatal("no item number in the first listing of %s", qPrintable(reader));
        listing.replace(firstID, "%1");
        tail = page.mid(page.lastIndexOf(end));
        const QString filler = "<span>postage 4.99, returns accepted, seller rating 99.5 percent</span>\n";
        QString pad;
        while ((pad.size() + listing.size() + end.size()) * listingsPerPage < pageBytes * 9 / 10)
            pad += filler;
        listing += pad + end;
        head.insert(head.indexOf("<body>") + 6, "<div>" + pad.repeated(listingsPerPage / 10) + "</div>");
    }

    QString page(int n) const
    {
        QString out = head;
        for (int k = 0; k < listingsPerPage; ++k)
            out += listing.arg(itemNumber(n, k));
        return out + tail;
    }

    // One listing in five is already stored; the others are new.
    static QString itemNumber(int n, int k)
    {
        if (k % 5 == 0)
            return QString::number(200000000000LL + (n * 10 + k / 5) % storedAtStart);
        return QString::number(300000000000LL + qint64(n) * listingsPerPage + k);
    }

  private:
    QString head, listing, tail;
};

void fill(auctionDatabase &db)
{
    db.SqlExecute("begin");
    tblSearchItems &items = *db.mSearchItems;
    for (int n = 0; n < storedAtStart; ++n) {
        items.SetBlank();
        items.auctionID->SetString(QString::number(200000000000LL + n));
        items.title->SetString(QStringLiteral("Stored result %1 with a title of usual length").arg(n));
        items.price->SetString("$        12.50");
        items.endDate->SetString("2 Days 3 Hours ");
        items.searchID->SetString(QString::number(n % 20 + 1));
        items.auctionAction->SetString("N");
        items.auctionStatus->SetString("0");
        items.newflag->SetString("N");
        items.AddRecord();
    }
    db.SqlExecute("commit");
}

template <class Reader> bool measure(const QString &name, const pageMaker &maker, const QTemporaryDir &dir)
{
    app &a = getApp();
    a.auctionDB = makeRef<auctionDatabase>(0);
    if (!a.auctionDB->Create(dir.filePath(name + ".vdb")))
        qFatal("cannot create the database");
    fill(*a.auctionDB);

    BenchStats all, firstPages, lastPages;
    qsizetype bytes = 0;
    for (int n = 0; n < pages; ++n) {
        const QString page = maker.page(n);
        bytes += page.size();
        QElapsedTimer clock;
        clock.start();
        Reader reader;
        reader.parseSearch(page, QString(), "N", "1", n * listingsPerPage);
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        if (reader.s != listingsPerPage) {
            QTextStream(stdout) << name << ": page " << n << " read " << reader.s << " listings" << Qt::endl;
            return false;
        }
        all.add(ms);
        if (n < 100)
            firstPages.add(ms);
        if (n >= pages - 100)
            lastPages.add(ms);
    }
    const qint64 expected = storedAtStart + qint64(pages) * listingsPerPage * 4 / 5;
    const qint64 stored = a.auctionDB->mSearchItems->RecordCount();
    QTextStream out(stdout);
    out << name << ": " << pages << " pages of " << bytes / pages / 1024 << " KB, " << stored
        << " results stored" << Qt::endl;
    all.print(name + " per page", " ms");
    out << name << ": first 100 pages median=" << firstPages.quantile(0.5)
        << " ms, last 100 pages median=" << lastPages.quantile(0.5) << " ms, pages over 5 ms: "
        << std::count_if(all.samples.begin(), all.samples.end(), [](double ms) { return ms > 5; })
        << Qt::endl;
    a.auctionDB->Close();
    if (stored != expected) {
        out << name << ": expected " << expected << " results" << Qt::endl;
        return false;
    }
    return true;
}
using worstPages::largeChars;
constexpr int largeRounds = 5;

// The fixture's head and first listing, without its end marker, then markup up to 8 MB that
// never closes the listing: every listing still to read looks for the end in vain.
QString cutInsideAListing(const QString &reader, const QString &start)
{
    const QString page = fixture(reader);
    const QString cut = page.left(page.indexOf(start) + start.size());
    const QString filler = "<span>postage 4.99, returns accepted, seller rating 99.5 percent</span>\n";
    return cut + filler.repeated((largeChars - cut.size()) / filler.size());
}

QString entityTitle(const QString &reader, const QString &start)
{
    return worstPages::entityTitle(fixture(reader), start);
}

// The rows a page leaves in a new database, and how long reading it took.
template <class Reader> qint64 readIntoNewDatabase(const QString &page, const QString &file, double *ms)
{
    app &a = getApp();
    a.auctionDB = makeRef<auctionDatabase>(0);
    if (!a.auctionDB->Create(file))
        qFatal("cannot create the database");
    QElapsedTimer clock;
    clock.start();
    Reader reader;
    reader.parseSearch(page, QString(), "N", "1", 0);
    if (ms)
        *ms = double(clock.nsecsElapsed()) / 1e6;
    const qint64 stored = a.auctionDB->mSearchItems->RecordCount();
    a.auctionDB->Close();
    return stored;
}

template <class Reader>
bool measureLarge(const QString &name, const QString &shape, const QString &page, qint64 listings,
                  const QTemporaryDir &dir)
{
    BenchStats stats;
    for (int round = 0; round < largeRounds; ++round) {
        double ms = 0;
        const qint64 stored =
            readIntoNewDatabase<Reader>(page, dir.filePath(name + shape + QString::number(round)), &ms);
        stats.add(ms);
        if (stored != listings) {
            QTextStream(stdout) << name << ", " << shape << ": " << stored << " results stored, expected "
                                << listings << Qt::endl;
            return false;
        }
    }
    stats.print(name + ", " + shape + " (" + QString::number(page.size() / 1048576.0, 'f', 1) + " M characters)",
                " ms");
    return true;
}

// A page cut inside its first listing stores nothing; a title of entities stores what the
// fixture does.
template <class Reader> bool measureWorstShapes(const QString &name, const QString &start, const QTemporaryDir &dir)
{
    const qint64 listings = readIntoNewDatabase<Reader>(fixture(name), dir.filePath(name + "-fixture"), nullptr);
    bool ok = measureLarge<Reader>(name, "cut inside its first listing", cutInsideAListing(name, start), 0, dir);
    ok &= measureLarge<Reader>(name, "a title of entities", entityTitle(name, start), listings, dir);
    return ok;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    app application;
    QTemporaryDir dir;
    // Totals above what 1,000 pages read, so every page reads all its 50 listings.
    bool ok = measure<parseUSSearchClass>(
        "us", pageMaker("us", "<div class=\"lvpicinner\">", "</div class>", "110000000001", "60,000"), dir);
    ok &= measure<parseUKSearchClass>(
        "uk", pageMaker("uk", "<table cellspacing=", "</table>", "120000000001", "60,000"), dir);
    ok &= measure<parseGermanySearchClass>(
        "de", pageMaker("de", "<table cellspacing=", "</table>", "130000000001", "60.000"), dir);
    ok &= measure<parseCanadaSearchClass>(
        "ca", pageMaker("ca", "<table class=\"li\">", "</table>", "140000000001", "60,000"), dir);
    ok &= measureWorstShapes<parseUSSearchClass>("us", "<div class=\"lvpicinner\">", dir);
    ok &= measureWorstShapes<parseUKSearchClass>("uk", "<table cellspacing=", dir);
    ok &= measureWorstShapes<parseGermanySearchClass>("de", "<table cellspacing=", dir);
    ok &= measureWorstShapes<parseCanadaSearchClass>("ca", "<table class=\"li\">", dir);
    return ok ? 0 : 1;
}
