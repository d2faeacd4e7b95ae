/*
 * Exports the log as a relay between the event loop and a worker: readSlice collects rows in
 * `waiting`, writeNext hands all of them to one job, and written then hands over what has gathered
 * meanwhile. The flags hold this together: readScheduled allows one read on its way, writing one
 * job at a time, and endHanded lets nothing follow the closing tag. The worker's code touches none
 * of them. The object belongs to no caller and ends itself through deleteLater, after the last job
 * or on a failure.
 */
#include "ui/main/snipeLogExport.h"

#include "core/app.h"
#include "platform/Date.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/TextOutputStream.h"
#include "platform/offLoop.h"
#include "sniping/awayFromFinalBids.h"
#include "store/auctionDatabase.h"

#include <QCoreApplication>
#include <memory>
#include <utility>

namespace
{
QString dateText(const Date &moment)
{
    return moment.LongDate() + QStringLiteral(" ") + moment.LongTime();
}

QString storedMomentText(const QString &stored)
{
    // Text such as "03850000000.0" goes through Val and ToWhole to a whole number of seconds
    // before it becomes a date.
    return dateText(Date::fromTotalSeconds(ToWhole(Val(stored))));
}

QString element(const QString &name, const QString &value)
{
    return QStringLiteral("         <") + name + QStringLiteral(">") + value + QStringLiteral("</") + name +
           QStringLiteral(">");
}

// The fields of a log row that the file shows, in the order read.
const QStringList rowFields = {QStringLiteral("currentTime"),
                               QStringLiteral("description"),
                               QStringLiteral("currentSnipeDifference"),
                               QStringLiteral("currentSnipeGroup"),
                               QStringLiteral("currentSnipePrice"),
                               QStringLiteral("currentSnipeQuantity"),
                               QStringLiteral("endOfBidTime"),
                               QStringLiteral("startOfBidTime"),
                               QStringLiteral("username")};

// The lines of one log row. The bid form's key, uiid and the cookies are secrets: their elements
// stay empty.
void addEntry(QStringList &lines, const QStringList &row)
{
    // The indexes are positions in rowFields, so a change of order there must be made here too; 6
    // and 7 are stored moments and are turned into dates.
    lines << QStringLiteral("   <logEntry>") << element(QStringLiteral("actionTime"), row[0])
          << element(QStringLiteral("description"), row[1])
          << element(QStringLiteral("SnipeDifference"), row[2])
          << element(QStringLiteral("SnipeGroup"), row[3]) << element(QStringLiteral("SnipePrice"), row[4])
          << element(QStringLiteral("SnipeQuantity"), row[5])
          << element(QStringLiteral("endOfBidTime"), storedMomentText(row[6]))
          << element(QStringLiteral("keystring"), QString())
          << element(QStringLiteral("startOfBidTime"), storedMomentText(row[7]))
          << element(QStringLiteral("uiid"), QString()) << element(QStringLiteral("username"), row[8])
          << element(QStringLiteral("cookies"), QString()) << QStringLiteral("   </logEntry>");
}
} // namespace

void snipeLogExport::start(const QString &item, const QString &path)
{
    auto *exporting = new snipeLogExport(item, path);
    // Set by hand because this first read doesn't pass through readAhead, which sets the flag for
    // the later ones.
    exporting->readScheduled = true;
    awayFromFinalBids::run(exporting, [exporting] { exporting->readSlice(); });
}

// The start time is fixed here, so the file's first line tells when the export was asked for, even
// if the first slice has to wait. The application object as parent keeps the export independent of
// windows.
snipeLogExport::snipeLogExport(const QString &item, const QString &path)
    : QObject(QCoreApplication::instance()), item(item), path(path), startedAt(dateText(Date()))
{
}

// The database is asked before the file is touched, and the file takes its place only whole:
// a failed export leaves no half-written or empty file behind.
void snipeLogExport::readSlice()
{
    // Cleared first, or the readAhead at the end would take this read for one still to come and
    // schedule no other.
    readScheduled = false;
    app &a = getApp();
    // Each slice resumes behind the last rowid read: if one ends at rowid 840, the next asks for
    // rowid > 840. Rows deleted between two slices therefore can't shift the position, as they
    // would with a counted offset.
    const Ref<VCursor> rows =
        a.auctionDB
            ? a.auctionDB->SqlSelect(QStringLiteral("select rowid, ") + rowFields.join(QStringLiteral(", ")) +
                                         QStringLiteral(" from snipeLogData where currentSnipeID = ? and "
                                                        "rowid > ? order by rowid limit ") +
                                         QString::number(rowsPerSlice),
                                     {item, after})
            : nullptr;
    if (!rows) {
        deleteLater();
        MsgBox(QStringLiteral("(223) Error: The database is missing or corrupted."));
        a.Quit();
        return;
    }
    // Runs with the first slice only; later slices find the stream set.
    if (!stream) {
        stream = TextOutputStream::Create(FolderItem(path));
        if (!stream) {
            cannotWrite();
            return;
        }
        header = {QStringLiteral("Writing log information on ") + startedAt,
                  QStringLiteral("Corvane Version  ") + a.corvaneVersion,
                  QStringLiteral("<snipeLogInformation>"),
                  QStringLiteral("  <auctionID>") + item + QStringLiteral("</auctionID>")};
    }
    // Each slice has a cursor of its own, so its fields are looked up anew.
    std::vector<VField *> fields;
    for (const QString &name : rowFields)
        fields.push_back(rows->Field(name));
    VField *rowid = rows->Field(QStringLiteral("rowid"));
    for (bool more = rows->RecordCount() > 0; more; more = rows->NextRecord()) {
        QStringList row;
        row.reserve(qsizetype(fields.size()));
        for (VField *field : fields)
            row << field->GetString();
        waiting.push_back(std::move(row));
        after = rowid->GetString();
    }
    // A slice that isn't full is the last. With 250 rows the slices are 100, 100 and 50; with 200
    // rows a third, empty slice is needed to find the end.
    readAll = rows->RecordCount() < rowsPerSlice;
    // Writing goes first: if the worker is idle, this empties `waiting` and leaves readAhead the
    // full room.
    writeNext();
    readAhead();
}

// The next slices are read while the worker writes, up to rowsAhead rows.
void snipeLogExport::readAhead()
{
    // With 400 rows waiting another slice of 100 is read; at 500 reading pauses until written has
    // handed the rows over and calls this again.
    if (readAll || readScheduled || waiting.size() >= size_t(rowsAhead))
        return;
    readScheduled = true;
    awayFromFinalBids::next(this, [this] { readSlice(); });
}

// The lines are made and written on the worker, the rows in the order read.
void snipeLogExport::writeNext()
{
    // Without rows there is no job, except at the end: the closing tag must be written and the
    // file closed even when the last slice was empty.
    if (writing || endHanded || (waiting.empty() && !readAll))
        return;
    writing = true;
    // Marked at the handover, not when the job is done, so no second closing job can start.
    endHanded = readAll;
    const bool last = readAll;
    // Handed over, not copied: the rows are let go of on the worker.
    auto rows = std::make_shared<std::vector<QStringList>>(std::exchange(waiting, {}));
    offLoop::run<bool>(
        this,
        [stream = stream, header = std::exchange(header, {}), rows, last]() mutable {
            // Only the first job gets header lines; the exchange left the member empty for those
            // that follow.
            QStringList lines = header;
            for (const QStringList &row : *rows)
                addEntry(lines, row);
            rows.reset();
            if (last)
                lines << QStringLiteral("</snipeLogInformation>");
            for (const QString &line : lines)
                stream->WriteLine(line);
            // Only the last job closes the file. The others give true, which written doesn't look
            // at.
            const bool ok = !last || stream->Close();
            // The file is let go of on the loop, where it was made.
            stream.reset();
            return ok;
        },
        [this, last](bool ok) { written(ok, last); });
}

void snipeLogExport::written(bool ok, bool last)
{
    writing = false;
    // The gathered rows are handed over before more are read, which takes `waiting` below its
    // limit again.
    if (!last) {
        writeNext();
        readAhead();
        return;
    }
    if (!ok) {
        cannotWrite();
        return;
    }
    deleteLater();
}

void snipeLogExport::cannotWrite()
{
    // The deletion is only posted here and happens later, so `path` can still be read for the
    // message.
    deleteLater();
    MsgBox(QStringLiteral("Error - Unable to write the log file ") + path +
           QStringLiteral(". Please choose another place."));
}
