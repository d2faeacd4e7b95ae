// The main window's auction list: its views, the view list that chooses among them, and the
// remaining-time and snipe-bid texts of its rows.
#include "ui/main/mainWindow.h"

#include "core/app.h"
#include "core/resourcePictures.h"
#include "platform/Date.h"
#include "platform/ListBox.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/PushButton.h"
#include "platform/Text.h"
#include "platform/Timer.h"
#include "platform/backgroundTaskHook.h"
#include "sniping/awayFromFinalBids.h"
#include "store/auctionDatabase.h"
#include "ui/main/forgetAuctions.h"
#include "ui/main/mainWindowColumns.h"

#include <QSet>
#include <array>

namespace
{
// Shared by the selects that feed auctionFieldsOf. Each name looked up there must appear here, or
// its lookup has no column to find.
const QString auctionFields = QStringLiteral(
    "ID, title, displayEndDate, endingTime, price, myCurrency, minimumBid, highBidder, seller");

// The fields of an auctions cursor, looked up once and read on every row.
class auctionFieldsOf
{
  public:
    // The pointers come from the cursor and are used again after each NextRecord, so this object
    // must not outlive the cursor it was built on.
    explicit auctionFieldsOf(VCursor &cursor)
    {
        const char *names[] = {"ID",         "title",      "displayEndDate", "endingTime", "price",
                               "myCurrency", "minimumBid", "highBidder",     "seller"};
        for (size_t n = 0; n < fields.size(); ++n)
            fields[n] = cursor.Field(QString::fromLatin1(names[n]));
    }
    auctionRecord read() const
    {
        // The values are passed by position, so the order of names in the constructor must match
        // the order of the members of auctionRecord. Changing one without the other would put,
        // say, a price where a closing time belongs.
        return {fields[0]->GetString(), fields[1]->GetString(), fields[2]->GetString(),
                fields[3]->GetString(), fields[4]->GetString(), fields[5]->GetString(),
                fields[6]->GetString(), fields[7]->GetString(), fields[8]->GetString()};
    }

  private:
    std::array<VField *, 9> fields{};
};

// The item numbers that have at least one row in a snipe table.
QSet<QString> itemsIn(const QString &statement)
{
    // A failed select gives the same empty set as a table without rows, so the caller then lists
    // nothing. Several snipes of one item collapse into one entry.
    QSet<QString> items;
    const Ref<VCursor> rows = getApp().auctionDB->SqlSelect(statement);
    if (!rows)
        return items;
    VField *item = rows->Field(QStringLiteral("auctionID"));
    for (bool more = rows->RecordCount() > 0; more; more = rows->NextRecord())
        items.insert(item->GetString());
    return items;
}

// The bid of the first pending snipe of each item, in the table's order.
QHash<QString, QString> pendingSnipeBids()
{
    QHash<QString, QString> bids;
    const Ref<VCursor> rows =
        getApp().auctionDB->SqlSelect(QStringLiteral("select auctionID, price from pendingSnipes"));
    if (!rows)
        return bids;
    VField *item = rows->Field(QStringLiteral("auctionID"));
    VField *price = rows->Field(QStringLiteral("price"));
    for (bool more = rows->RecordCount() > 0; more; more = rows->NextRecord()) {
        // Only the first row of an item counts: rows of 5.00 and then 6.00 for the same auctionID
        // leave 5.00. Without this test the insert would replace the earlier bid.
        if (!bids.contains(item->GetString()))
            bids.insert(item->GetString(), price->GetString());
    }
    return bids;
}
} // namespace

// A true result means the refill has been put off and the caller must return without touching the
// list; the function passed in repeats the call later. That is why the callers ask this before
// they delete any rows.
bool mainWindow::refillLater(ListBox *list, const std::function<void()> &refill)
{
    if (awayFromFinalBids::refillLater(list, refill))
        return true;
    // Another view is about to fill the auction list, so a sliced fill still under way is
    // abandoned. Otherwise its last step would replace that view with the full table.
    if (list == auctionsBox)
        dropTableSlices();
    return false;
}

QString mainWindow::timeLeft(const QString &endingTime)
{
    return timeLeft(endingTime, Date().TotalSeconds());
}

QString mainWindow::timeLeft(const QString &endingTime, qint64 now)
{
    return timeLeft(Val(endingTime), now);
}

// The other two forms end here. Callers that make many rows pass one fixed moment as now, so that
// all the rows are measured from the same time.
QString mainWindow::timeLeft(double endingTime, qint64 now)
{
    qint64 d = ToWhole(endingTime - double(now));
    // An auction that ends exactly now gives 0 and already reads as closed, which agrees with the
    // closedOnly filter in gatherAuctionRows.
    if (d < 1)
        return QStringLiteral("Closed");
    // Each unit is taken out of what the larger one left. For 93784 seconds: 1 day leaves 7384, 2
    // hours leave 184, 3 minutes leave 4 seconds.
    const qint64 days = d / 86400;
    d -= days * 86400;
    const qint64 hours = d / 3600;
    d -= hours * 3600;
    const qint64 minutes = d / 60;
    const qint64 seconds = d - minutes * 60;
    // Only the two largest units are shown, so 93784 seconds read "1 Days 2 Hours ". The second
    // unit stays even when it is zero: 3600 seconds give "1 Hours 0 Minutes ".
    if (days > 0)
        return Str(days) + QStringLiteral(" Days ") + Str(hours) + QStringLiteral(" Hours ");
    if (hours > 0)
        return Str(hours) + QStringLiteral(" Hours ") + Str(minutes) + QStringLiteral(" Minutes ");
    if (minutes > 0)
        return Str(minutes) + QStringLiteral(" Minutes ") + Str(seconds) + QStringLiteral(" Seconds ");
    return Str(seconds) + QStringLiteral(" Seconds ");
}

QString mainWindow::getSnipeBid(const QString &auctionID)
{
    if (!getApp().auctionDB) {
        MsgBox(QStringLiteral("(172) Error - The database is corrupted."));
        getApp().Quit();
        return {};
    }
    // During a fill the bids are already in memory and each row costs one lookup. Outside a fill,
    // every call reads the whole pendingSnipes table to answer for one auction. An item without a
    // pending snipe gives an empty text either way.
    if (snipeBids)
        return snipeBids->value(auctionID);
    return pendingSnipeBids().value(auctionID);
}

void mainWindow::addAuctionRow(auctionRow::Form form, const auctionRecord &record, qint64 now)
{
    putAuctionRow(form,
                  auctionRow::cells(form, record, timeLeft(record.endingTime, now), getSnipeBid(record.ID)));
}

void mainWindow::putAuctionRow(auctionRow::Form form, const QStringList &cells)
{
    auctionsBox->AddRow(cells);
    // The row just added is the last one, so its index has to be taken before anything else is
    // added. Column 4 is the price in the headings set by showColumnHeaders.
    const int row = auctionsBox->LastIndex();
    switch (auctionRow::priceAlignment(form)) {
    case auctionRow::alignCentre:
        auctionsBox->setCellAlignment(row, 4, ListBox::AlignCenter);
        break;
    case auctionRow::alignRight:
        auctionsBox->setCellAlignment(row, 4, ListBox::AlignRight);
        break;
    case auctionRow::alignDefault:
        break;
    }
}

// Reads the whole auctions table in one go, gathers the rows that pass the filter and then puts
// them in the list. The caller has already emptied the list and set its columns, so an early
// return here leaves it empty.
void mainWindow::fillAuctions(auctionRow::Form form, walkFilter filter)
{
    app &a = getApp();
    if (!a.auctionDB)
        return;
    // Counted before the select, so a read that fails is counted as well.
    ++auctionListsReadAtOnce;
    // Every record of one fill is judged against the same moment.
    const qint64 now = Date().TotalSeconds();
    const Ref<VCursor> auctions =
        a.auctionDB->SqlSelect(QStringLiteral("select ") + auctionFields + QStringLiteral(" from auctions"));
    // A damaged file is said, as everywhere else, not shown as an empty list.
    if (!auctions) {
        MsgBox(QStringLiteral("(172) Error - The database is corrupted."));
        a.Quit();
        return;
    }
    // With no user name nothing has been won: an empty high bidder would otherwise match it.
    if (filter == walkFilter::won && a.username.isEmpty())
        return;

    // gatherAuctionRows needs snipeBids set: getSnipeBid answers from it, and the withPendingSnipe
    // filter reads it without testing for it. It is cleared right after the gathering, so that
    // later calls of getSnipeBid see the table as it then stands.
    snipeBids = pendingSnipeBids();
    // The completed snipes are read only for the one filter that uses them; the others get an
    // empty set.
    const QSet<QString> completed = filter == walkFilter::withCompletedSnipe
                                        ? itemsIn(QStringLiteral("select auctionID from completedSnipes"))
                                        : QSet<QString>();
    auctionRows gathered;
    gatherAuctionRows(*auctions, form, filter, now, completed, gathered);
    snipeBids.reset();
    // The view of pending snipes is the one that does not ask for the sort by ending time.
    putAuctionRows(form, gathered, filter != walkFilter::withPendingSnipe);
}

// Puts nothing in the list itself: finished rows and the numbers of unusable records are added to
// gathered. A sliced fill can therefore call it once per slice with the same gathered and place
// everything at the end.
void mainWindow::gatherAuctionRows(VCursor &auctions, auctionRow::Form form, walkFilter filter, qint64 now,
                                   const QSet<QString> &completed, auctionRows &gathered)
{
    app &a = getApp();
    const auctionFieldsOf fields(auctions);
    for (bool more = auctions.RecordCount() > 0; more; more = auctions.NextRecord()) {
        backgroundTaskHook();
        const auctionRecord record = fields.read();
        // A record with the number 0 is passed over here, so it is neither listed nor added to the
        // dropped ones, which putAuctionRows would have forgotten.
        if (record.ID == QLatin1String("0"))
            continue;
        const double end = Val(record.endingTime);
        bool listed = true;
        switch (filter) {
        case walkFilter::every:
            break;
        case walkFilter::openOnly:
            // Open and closed split at the same moment: an end equal to now is closed, so no
            // auction appears in both views.
            listed = end > now;
            break;
        case walkFilter::closedOnly:
            listed = end <= now;
            break;
        case walkFilter::withPendingSnipe:
            listed = snipeBids->contains(record.ID);
            break;
        case walkFilter::withCompletedSnipe:
            listed = completed.contains(record.ID);
            break;
        case walkFilter::won:
            // An auction counts as won only once it has ended; leading an open one is not enough.
            // Blanks around the stored high bidder are trimmed before the names are compared.
            listed = now >= end && SameText(Trim(record.highBidder), a.username);
            break;
        }
        // The filter decides before the item number is looked at, so a view drops only those
        // unusable records that it would otherwise have listed.
        if (!listed)
            continue;
        // Not an item number: such a record is dropped. The value is read in full (64-bit), so
        // a long item number never counts as 1 or less.
        if (Val(record.ID) > 1)
            gathered.rows.push_back(
                auctionRow::cells(form, record, timeLeft(record.endingTime, now), getSnipeBid(record.ID)));
        else
            gathered.dropped.insert(record.ID);
    }
}

// The rows go in first, then the dropped records are forgotten, and the sort comes last so that it
// covers every row. The pending snipes are reloaded only if forgetting the auctions removed some
// of them.
void mainWindow::putAuctionRows(auctionRow::Form form, const auctionRows &gathered, bool sortByEnd)
{
    for (const QStringList &cells : gathered.rows)
        putAuctionRow(form, cells);
    // A dropped record takes its snipe along: Corvane never bids on an auction it removed.
    if (!gathered.dropped.isEmpty() && forgetAuctions(gathered.dropped).pendingGone)
        loadSnipes();
    // Column 9 holds the ending time as stored, the last of the ten headings.
    if (sortByEnd)
        auctionsBox->setHeadingIndex(9);
}

void mainWindow::showColumnHeaders()
{
    // The position of a heading is its column number, and other code relies on it: the price is
    // aligned in column 4, and a click on column 2 is sorted by column 9. Inserting a heading in
    // the middle would shift those numbers.
    const QStringList headings = {QStringLiteral("Number"),       QStringLiteral("Title"),
                                  QStringLiteral("Closing Time"), QStringLiteral("Time Remaining"),
                                  QStringLiteral("Price"),        QStringLiteral("Minimum Bid"),
                                  QStringLiteral("Snipe Bid"),    QStringLiteral("Highbidder"),
                                  QStringLiteral("Seller"),       QStringLiteral("Ending Time")};
    for (int column = 0; column < headings.size(); ++column)
        auctionsBox->setHeading(column, headings[column]);
    auctionsBox->setColumnWidths(mainWindowColumns::auctionLayoutText(getApp().columnFormat));
}

void mainWindow::showTable()
{
    if (refillLater(auctionsBox, [this] { showTable(); }))
        return;
    // This object lives until the function returns, so the deleting, the headings and the filling
    // all happen within one refill.
    const ListBox::Refill refill(auctionsBox);
    auctionsBox->DeleteAllRows();
    auctionsBox->setColumnCount(10);
    showColumnHeaders();
    fillAuctions(auctionRow::tracking, walkFilter::every);
}

void mainWindow::showTableInSlices()
{
    // The function in awayFromFinalBids is called directly and not through the member refillLater,
    // because the member would drop the very run that the next lines look for.
    if (awayFromFinalBids::refillLater(auctionsBox, [this] { showTableInSlices(); }))
        return;
    // A request during a run is only noted. However many arrive, they lead to a single further
    // run, which putTableSlices starts once the present one is placed.
    if (slicedTable) {
        slicedTableAgain = true;
        return;
    }
    slicedTable.emplace();
    // Each run gets its own number, and the queued steps carry it along. A step left over from an
    // abandoned run can then tell that it is no longer wanted, even if a newer run has filled
    // slicedTable again.
    const quint64 run = ++slicedTableRun;
    awayFromFinalBids::next(this, [this, run] { readTableSlice(run); });
}

// A slice makes the rows of this many auctions: about a millisecond.
constexpr int tableSliceAuctions = 100;

void mainWindow::readTableSlice(quint64 run)
{
    // If run 5 is dropped while a step is queued, the counter moves to 6 and the step that carries
    // 5 ends here.
    if (!slicedTable || run != slicedTableRun)
        return;
    app &a = getApp();
    if (!a.auctionDB) {
        dropTableSlices();
        return;
    }
    tableInSlices &fill = *slicedTable;
    // The moment and the bids are taken with the first slice and kept for the later ones, so rows
    // read at different times are still measured alike.
    if (!fill.begun) {
        fill.begun = true;
        fill.now = Date().TotalSeconds();
        fill.bids = pendingSnipeBids();
    }
    // In the order of a whole fill's select: by rowid.
    const Ref<VCursor> auctions = a.auctionDB->SqlSelect(
        QStringLiteral("select rowid, ") + auctionFields +
            QStringLiteral(" from auctions where rowid > ? order by rowid limit ") + Str(tableSliceAuctions),
        {fill.after});
    if (!auctions) {
        dropTableSlices();
        MsgBox(QStringLiteral("(172) Error - The database is corrupted."));
        a.Quit();
        return;
    }
    // The bids are lent to getSnipeBid for this slice only. Between slices snipeBids is empty
    // again, so other callers do not get bids that may have changed since the run began.
    snipeBids = fill.bids;
    gatherAuctionRows(*auctions, auctionRow::tracking, walkFilter::every, fill.now, {}, fill.gathered);
    snipeBids.reset();
    // A short slice is the last one: 250 auctions come as 100, 100 and 50. With exactly 200, a
    // third and empty slice is read before the end is known. Placing the rows is a step of its
    // own.
    if (auctions->RecordCount() < tableSliceAuctions) {
        awayFromFinalBids::next(this, [this, run] { putTableSlices(run); });
        return;
    }
    // The next slice starts after the last rowid read here, so gaps left by deleted auctions do no
    // harm. This relies on the cursor still standing on its last record after the walk in
    // gatherAuctionRows.
    fill.after = auctions->Field(QStringLiteral("rowid"))->GetString();
    awayFromFinalBids::next(this, [this, run] { readTableSlice(run); });
}

void mainWindow::putTableSlices(quint64 run)
{
    if (!slicedTable || run != slicedTableRun)
        return;
    // The gathered rows move into a local, so a dropTableSlices during the placing cannot take
    // them away. The reset is still needed: a moved-from optional keeps its value, and
    // showTableInSlices would go on believing that a run is active.
    const tableInSlices fill = std::move(*slicedTable);
    slicedTable.reset();
    {
        // The old rows stay in the list until this point, while the slices are being read. The
        // inner block ends this refill before another run can be started below.
        const ListBox::Refill refill(auctionsBox);
        auctionsBox->DeleteAllRows();
        auctionsBox->setColumnCount(10);
        showColumnHeaders();
        putAuctionRows(auctionRow::tracking, fill.gathered, true);
    }
    // The note is cleared before the new run begins, so one request does not cause endless
    // repeats.
    if (std::exchange(slicedTableAgain, false))
        showTableInSlices();
}

// Besides discarding what was gathered and any noted request, this moves the run number on, which
// makes steps already queued return without doing anything.
void mainWindow::dropTableSlices()
{
    slicedTable.reset();
    slicedTableAgain = false;
    ++slicedTableRun;
}

void mainWindow::showOpenItems()
{
    if (refillLater(auctionsBox, [this] { showOpenItems(); }))
        return;
    const ListBox::Refill refill(auctionsBox);
    auctionsBox->DeleteAllRows();
    auctionsBox->setColumnCount(10);
    fillAuctions(auctionRow::narrow, walkFilter::openOnly);
}

void mainWindow::showClosedItems()
{
    if (refillLater(auctionsBox, [this] { showClosedItems(); }))
        return;
    const ListBox::Refill refill(auctionsBox);
    auctionsBox->DeleteAllRows();
    auctionsBox->setColumnCount(10);
    fillAuctions(auctionRow::narrow, walkFilter::closedOnly);
}

void mainWindow::showActiveSnipes()
{
    if (refillLater(auctionsBox, [this] { showActiveSnipes(); }))
        return;
    const ListBox::Refill refill(auctionsBox);
    auctionsBox->DeleteAllRows();
    auctionsBox->setColumnCount(10);
    fillAuctions(auctionRow::narrow, walkFilter::withPendingSnipe);
}

void mainWindow::showCompletedSnipes()
{
    if (refillLater(auctionsBox, [this] { showCompletedSnipes(); }))
        return;
    const ListBox::Refill refill(auctionsBox);
    auctionsBox->DeleteAllRows();
    auctionsBox->setColumnCount(10);
    fillAuctions(auctionRow::narrow, walkFilter::withCompletedSnipe);
}

void mainWindow::showItemsWon()
{
    if (refillLater(auctionsBox, [this] { showItemsWon(); }))
        return;
    const ListBox::Refill refill(auctionsBox);
    auctionsBox->DeleteAllRows();
    auctionsBox->setColumnCount(10);
    fillAuctions(auctionRow::narrow, walkFilter::won);
}

void mainWindow::showWatchlistItems()
{
    if (refillLater(auctionsBox, [this] { showWatchlistItems(); }))
        return;
    const ListBox::Refill refill(auctionsBox);
    auctionsBox->DeleteAllRows();
    app &a = getApp();
    // With no database the select is not attempted, and the null result leads to the same message
    // and exit as a failed select.
    const Ref<VCursor> entries =
        a.auctionDB ? a.auctionDB->SqlSelect(QStringLiteral("select ID from myEBay where ebayIdentifier = ?"),
                                             {QStringLiteral("W")})
                    : nullptr;
    if (!entries) {
        MsgBox(QStringLiteral("(176) Error - Unable to connect to database."));
        a.Quit();
        return;
    }
    const qint64 now = Date().TotalSeconds();
    for (bool more = entries->RecordCount() > 0; more; more = entries->NextRecord()) {
        const QString item = entries->Field(QStringLiteral("ID"))->GetString();
        const Ref<VCursor> auction = a.auctionDB->SqlSelect(QStringLiteral("select ") + auctionFields +
                                                                QStringLiteral(" from auctions where ID = ?"),
                                                            {item});
        if (!auction) {
            MsgBox(QStringLiteral("(177) Error - Unable to connect to the database."));
            a.Quit();
            return;
        }
        // A watched item without a record in the auctions table is passed over silently, whereas
        // showFolderID reports it.
        if (auction->RecordCount() > 0) {
            auctionRecord record = auctionFieldsOf(*auction).read();
            // The row carries the number as the watchlist entry has it, not as the auctions record
            // spells it.
            record.ID = item;
            addAuctionRow(auctionRow::watchlist, record, now);
        }
        backgroundTaskHook();
    }
}

void mainWindow::showFolderID(const QString &folderID)
{
    // The folder number is captured by value, because the postponed call may run after the
    // caller's string is gone.
    if (refillLater(auctionsBox, [this, folderID] { showFolderID(folderID); }))
        return;
    const ListBox::Refill refill(auctionsBox);
    auctionsBox->DeleteAllRows();
    app &a = getApp();
    const auto missing = [&a] {
        MsgBox(QStringLiteral("(169) Error: The database is missing or corrupted."));
        a.Quit();
    };
    const Ref<VCursor> entries =
        a.auctionDB ? a.auctionDB->SqlSelect(
                          QStringLiteral("select ID from folderContents where folderID = ?"), {folderID})
                    : nullptr;
    if (!entries) {
        missing();
        return;
    }
    // An empty folder is no error: the list simply stays empty. It has to be told apart first,
    // since a FirstRecord that fails is reported as a read error.
    if (entries->RecordCount() == 0)
        return;
    if (!entries->FirstRecord()) {
        MsgBox(QStringLiteral("(170) Error - unable to read auction data from database."));
        return;
    }
    // Read once for the whole folder, so getSnipeBid does not go through the table again for each
    // row.
    snipeBids = pendingSnipeBids();
    const qint64 now = Date().TotalSeconds();
    do {
        const QString item = entries->Field(QStringLiteral("ID"))->GetString();
        const Ref<VCursor> auction = a.auctionDB->SqlSelect(QStringLiteral("select ") + auctionFields +
                                                                QStringLiteral(" from auctions where ID = ?"),
                                                            {item});
        if (!auction) {
            // The bids are cleared on this way out too; left in place, they would go on answering
            // getSnipeBid after the table had changed.
            snipeBids.reset();
            missing();
            return;
        }
        if (auction->RecordCount() > 0) {
            auctionRecord record = auctionFieldsOf(*auction).read();
            record.ID = item;
            addAuctionRow(auctionRow::folder, record, now);
        } else {
            MsgBox(QStringLiteral("(171) Error - unable to retrieve item informaiton for #") + item +
                   QStringLiteral("."));
        }
        backgroundTaskHook();
    } while (entries->NextRecord());
    snipeBids.reset();
}

void mainWindow::loadFolders()
{
    if (refillLater(choicesBox, [this] { loadFolders(); }))
        return;
    choicesBox->DeleteAllRows();
    // The order is fixed by choicesBox_Change, which picks the view by row number from 0 to 6. A
    // view added or moved here needs the same change there, including the test for rows above 6.
    const QStringList views = {QStringLiteral("Tracking"),        QStringLiteral("Active Items"),
                               QStringLiteral("Active snipes"),   QStringLiteral("My watchlist"),
                               QStringLiteral("Completed items"), QStringLiteral("Completed snipes"),
                               QStringLiteral("Items I've won")};
    for (int row = 0; row < views.size(); ++row) {
        choicesBox->AddRow(QString());
        choicesBox->setCell(row, 0, views[row]);
        choicesBox->setCell(row, 1, Str(row));
        choicesBox->setRowPicture(row, corvaneIcon());
    }
    app &a = getApp();
    if (!a.auctionDB) {
        MsgBox(QStringLiteral("(168) Error - Unable to connect to the database."));
        a.Quit();
        return;
    }
    const Ref<VCursor> folders = a.auctionDB->SqlSelect(QStringLiteral("select ID, folderName from folders"));
    // A failed select ends the loop at once and leaves just the built-in views, without a message.
    for (bool more = folders && folders->RecordCount() > 0; more; more = folders->NextRecord()) {
        choicesBox->AddRow(QString());
        const int row = choicesBox->LastIndex();
        choicesBox->setCell(row, 0, folders->Field(QStringLiteral("folderName"))->GetString());
        // This column holds the folder's number, which choicesBox_Change hands to showFolderID if
        // it is above 10. For the built-in views it holds the row number.
        choicesBox->setCell(row, 1, folders->Field(QStringLiteral("ID"))->GetString());
        choicesBox->setRowPicture(row, FileFolder());
        backgroundTaskHook();
    }
}

void mainWindow::choicesBox_Change(ListBox *list)
{
    const int row = choicesBox->ListIndex();
    switch (row) {
    case 0:
        showTable();
        break;
    case 1:
        showOpenItems();
        break;
    case 2:
        showActiveSnipes();
        break;
    case 3:
        showWatchlistItems();
        break;
    case 4:
        showClosedItems();
        break;
    case 5:
        showCompletedSnipes();
        break;
    case 6:
        showItemsWon();
        break;
    default:
        // With nothing selected the row is negative, so the auction list stays as it is and the
        // button below goes back to "Delete".
        if (row >= 0) {
            const QString folderID = choicesBox->Cell(row, 1);
            if (Val(folderID) > 10)
                showFolderID(folderID);
        }
        break;
    }
    // Rows above 6 are the user's folders. The caption and deleteButtonFunction are set together,
    // so that what the button says and the value kept for it agree.
    if (row > 6) {
        deleteButton->setCaption(QStringLiteral("Remove"));
        deleteButtonFunction = 1;
    } else {
        deleteButton->setCaption(QStringLiteral("Delete"));
        deleteButtonFunction = 0;
    }
}

// Compared as text, "10" comes before "9", so dates would fall out of order; a click on column 2
// is therefore turned into a sort on column 9. Clicks on other columns change nothing here.
bool mainWindow::auctionsBox_SortColumn(ListBox *list, int column)
{
    // The closing time is a date text in the user's format; the stored moment sorts truly.
    if (column == 2)
        auctionsBox->setHeadingIndex(9);
    return false;
}
