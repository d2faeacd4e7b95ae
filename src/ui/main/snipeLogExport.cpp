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
#include <utility>

namespace
{
QString dateText(const Date &moment)
{
    return moment.LongDate() + QStringLiteral(" ") + moment.LongTime();
}

QString storedMomentText(const QString &stored)
{
    return dateText(Date::fromTotalSeconds(ToWhole(Val(stored))));
}

QString element(const QString &name, const QString &value)
{
    return QStringLiteral("         <") + name + QStringLiteral(">") + value + QStringLiteral("</") + name +
           QStringLiteral(">");
}

// The fields of a log row that the file shows, in the order read.
const QStringList rowFields = {
    QStringLiteral("currentTime"),          QStringLiteral("description"),
    QStringLiteral("currentSnipeDifference"), QStringLiteral("currentSnipeGroup"),
    QStringLiteral("currentSnipePrice"),    QStringLiteral("currentSnipeQuantity"),
    QStringLiteral("endOfBidTime"),         QStringLiteral("startOfBidTime"),
    QStringLiteral("username")};

// The lines of one log row. The bid form's key, uiid and the cookies are secrets: their elements
// stay empty.
void addEntry(QStringList &lines, const QStringList &row)
{
    lines << QStringLiteral("   <logEntry>") << element(QStringLiteral("actionTime"), row[0])
          << element(QStringLiteral("description"), row[1])
          << element(QStringLiteral("SnipeDifference"), row[2]) << element(QStringLiteral("SnipeGroup"), row[3])
          << element(QStringLiteral("SnipePrice"), row[4]) << element(QStringLiteral("SnipeQuantity"), row[5])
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
    exporting->readScheduled = true;
    awayFromFinalBids::run(exporting, [exporting] { exporting->readSlice(); });
}

snipeLogExport::snipeLogExport(const QString &item, const QString &path)
    : QObject(QCoreApplication::instance()), item(item), path(path), startedAt(dateText(Date()))
{
}

// The database is asked before the file is touched, and the file takes its place only whole:
// a failed export leaves no half-written or empty file behind.
void snipeLogExport::readSlice()
{
    readScheduled = false;
    app &a = getApp();
    const Ref<VCursor> rows =
        a.auctionDB ? a.auctionDB->SqlSelect(QStringLiteral("select rowid, ") + rowFields.join(QStringLiteral(", ")) +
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
    if (!stream) {
        stream = TextOutputStream::Create(FolderItem(path));
        if (!stream) {
            cannotWrite();
            return;
        }
        header = {QStringLiteral("Writing log information on ") + startedAt,
                  QStringLiteral("Corvane Version  ") + a.corvaneVersion, QStringLiteral("<snipeLogInformation>"),
                  QStringLiteral("  <auctionID>") + item + QStringLiteral("</auctionID>")};
    }
    std::vector<VField *> fields;
    for (const QString &name : rowFields)
        fields.push_back(rows->Field(name));
    VField *rowid = rows->Field(QStringLiteral("rowid"));
    slice read;
    for (bool more = rows->RecordCount() > 0; more; more = rows->NextRecord()) {
        QStringList row;
        for (VField *field : fields)
            row << field->GetString();
        read.rows.push_back(row);
        after = rowid->GetString();
    }
    read.last = rows->RecordCount() < rowsPerSlice;
    readAll = read.last;
    waiting.push_back(std::move(read));
    writeNext();
    readAhead();
}

// The next slice is read while the worker writes this one, one slice ahead at most.
void snipeLogExport::readAhead()
{
    if (readAll || readScheduled || waiting.size() > 1)
        return;
    readScheduled = true;
    awayFromFinalBids::next(this, [this] { readSlice(); });
}

// The lines are made and written on the worker, one slice after the other, in order.
void snipeLogExport::writeNext()
{
    if (writing || waiting.empty())
        return;
    writing = true;
    const slice next = std::move(waiting.front());
    waiting.pop_front();
    offLoop::run<bool>(
        this,
        [stream = stream, header = std::exchange(header, {}), next]() mutable {
            QStringList lines = header;
            for (const QStringList &row : next.rows)
                addEntry(lines, row);
            if (next.last)
                lines << QStringLiteral("</snipeLogInformation>");
            for (const QString &line : lines)
                stream->WriteLine(line);
            const bool ok = !next.last || stream->Close();
            // The file is let go of on the loop, where it was made.
            stream.reset();
            return ok;
        },
        [this, last = next.last](bool ok) { written(ok, last); });
}

void snipeLogExport::written(bool ok, bool last)
{
    writing = false;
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
    deleteLater();
    MsgBox(QStringLiteral("Error - Unable to write the log file ") + path +
           QStringLiteral(". Please choose another place."));
}
