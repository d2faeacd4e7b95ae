// "Export Log": the snipe log of the selected completed snipe, written to a text file.
#include "core/app.h"
#include "platform/Date.h"
#include "platform/ListBox.h"
#include "platform/MessageService.h"
#include "platform/Numbers.h"
#include "platform/PushButton.h"
#include "platform/SaveFileDialog.h"
#include "platform/TextOutputStream.h"
#include "platform/backgroundTaskHook.h"
#include "store/auctionDatabase.h"
#include "ui/main/mainWindow.h"
#include "ui/main/withoutBlanks.h"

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
} // namespace

void mainWindow::exportLogButton_Action(PushButton *button)
{
    const int row = completedSnipesBox->ListIndex();
    if (row < 0)
        return;
    const QString item = withoutBlanks(completedSnipesBox->Cell(row, 0));
    const FolderItem file = GetSaveFolderItem(QStringLiteral(".txt"),
                                              QStringLiteral("auction") + item + QStringLiteral("log.txt"));
    if (file.isNull())
        return;
    writeSnipeLog(item, file.NativePath());
}

// The database is asked before the file is touched, and the file takes its place only whole:
// a failed export leaves no half-written or empty file behind.
void mainWindow::writeSnipeLog(const QString &item, const QString &path)
{
    app &a = getApp();
    const Ref<VCursor> rows =
        a.auctionDB ? a.auctionDB->SqlSelect(
                          QStringLiteral("select * from snipeLogData where currentSnipeID = ?"), {item})
                    : nullptr;
    if (!rows) {
        MsgBox(QStringLiteral("(223) Error: The database is missing or corrupted."));
        a.Quit();
        return;
    }
    const Ref<TextOutputStream> stream = TextOutputStream::Create(FolderItem(path));
    const auto cannotWrite = [&] {
        MsgBox(QStringLiteral("Error - Unable to write the log file ") + path +
               QStringLiteral(". Please choose another place."));
    };
    if (!stream) {
        cannotWrite();
        return;
    }
    QStringList lines = {QStringLiteral("Writing log information on ") + dateText(Date()),
                         QStringLiteral("Corvane Version  ") + a.corvaneVersion,
                         QStringLiteral("<snipeLogInformation>"),
                         QStringLiteral("  <auctionID>") + item + QStringLiteral("</auctionID>")};
    for (bool more = rows->RecordCount() > 0; more; more = rows->NextRecord()) {
        const auto field = [&](const char *name) {
            return rows->Field(QString::fromLatin1(name))->GetString();
        };
        // The bid form's key, uiid and the cookies are secrets: their elements stay empty.
        lines << QStringLiteral("   <logEntry>")
              << element(QStringLiteral("actionTime"), field("currentTime"))
              << element(QStringLiteral("description"), field("description"))
              << element(QStringLiteral("SnipeDifference"), field("currentSnipeDifference"))
              << element(QStringLiteral("SnipeGroup"), field("currentSnipeGroup"))
              << element(QStringLiteral("SnipePrice"), field("currentSnipePrice"))
              << element(QStringLiteral("SnipeQuantity"), field("currentSnipeQuantity"))
              << element(QStringLiteral("endOfBidTime"), storedMomentText(field("endOfBidTime")))
              << element(QStringLiteral("keystring"), QString())
              << element(QStringLiteral("startOfBidTime"), storedMomentText(field("startOfBidTime")))
              << element(QStringLiteral("uiid"), QString())
              << element(QStringLiteral("username"), field("username"))
              << element(QStringLiteral("cookies"), QString()) << QStringLiteral("   </logEntry>");
        backgroundTaskHook();
    }
    lines << QStringLiteral("</snipeLogInformation>");
    for (const QString &line : lines)
        stream->WriteLine(line);
    if (!stream->Close())
        cannotWrite();
}
