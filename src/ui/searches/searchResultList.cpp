/*
 * Fills and formats the result list and acts on its rows for the windows that show it. The row
 * layout is the shared contract: addRow puts the item number in column 0, where track looks for
 * it, and the status in column 5, past the five columns that setUp heads and fill shows. fill
 * reads through a select of its own, while markRead moves the database's shared searchItems table.
 */
#include "ui/searches/searchResultList.h"
#include "core/app.h"
#include "platform/ListBox.h"
#include "platform/MessageService.h"
#include "platform/PushButton.h"
#include "platform/Window.h"
#include "platform/backgroundTaskHook.h"
#include "store/auctionDatabase.h"
#include "ui/downloads/addToTrackerWindow.h"

namespace searchResultList
{

// The Closing Date column holds the widest remaining time of a US search page ("59 Minutes 59
// Seconds"), 138 pixels in the interface font; the title, which may be cut at its end anyway,
// gives up the room.
const QList<int> columnWidths = {100, 260, 95, 85, 140};

void setUp(ListBox *list)
{
    const QStringList headings{"ID", "Title", "Price", "Buy Price", "Closing Date"};
    for (int column = 0; column < headings.size(); ++column)
        list->setHeading(column, headings[column]);
    QStringList widths;
    for (int width : columnWidths)
        widths << QString::number(width);
    list->setColumnWidths(widths.join(QLatin1String(", ")));
}

QString closingDate(const QString &endDate)
{
    // A stored "5m" becomes "05m" behind 13 - 2 = 11 blanks. Stored with a blank in front, as "
    // 5m", it still becomes "05m", but behind 10 blanks. A stored text of 13 characters or more
    // gets none.
    QString date = endDate.trimmed();
    if (date.size() == 2)
        date.prepend(QLatin1Char('0'));
    // The count goes by the stored text, not the trimmed one.
    return QString(qMax<qsizetype>(0, 13 - endDate.size()), QLatin1Char(' ')) + date;
}

void addRow(ListBox *list, const QString &id, const QString &title, const QString &price,
            const QString &buyPrice, const QString &endDate, const QString &auctionStatus)
{
    // The row is added empty and then filled cell by cell, so its index has to be taken before
    // another row can be added.
    list->AddRow(QString());
    const int row = list->LastIndex();
    list->setCell(row, 0, id);
    list->setCell(row, 1, title);
    list->setCell(row, 2, price);
    list->setCell(row, 3, QStringLiteral("  ") + buyPrice);
    list->setCell(row, 4, QStringLiteral("  ") + closingDate(endDate));
    list->setCell(row, 5, auctionStatus);
    // The framework's decimal alignment.
    list->setCellAlignment(row, 4, 4);
}

void fill(ListBox *list, const QString &statement, const QStringList &values, const QString &noDatabase)
{
    app &a = getApp();
    // No database and a failed select both give a null cursor and share the error path below.
    const Ref<VCursor> rows = a.auctionDB ? a.auctionDB->SqlSelect(statement, values) : nullptr;
    list->DeleteAllRows();
    list->setColumnCount(5);
    if (!rows) {
        MsgBox(noDatabase);
        a.Quit();
        return;
    }
    for (bool onRow = rows->FirstRecord(); onRow; onRow = rows->NextRecord()) {
        // Fields are fetched by name, so a statement passed to fill must select all six of these
        // columns; their order does not matter.
        addRow(list, rows->Field(QStringLiteral("ID"))->GetString(),
               rows->Field(QStringLiteral("title"))->GetString(),
               rows->Field(QStringLiteral("price"))->GetString(),
               rows->Field(QStringLiteral("buyPrice"))->GetString(),
               rows->Field(QStringLiteral("endDate"))->GetString(),
               rows->Field(QStringLiteral("auctionStatus"))->GetString());
        backgroundTaskHook();
    }
}

void track(const ListBox *list)
{
    // A negative index means that no row is selected.
    if (list->ListIndex() < 0)
        return;
    const QString item = list->Cell(list->ListIndex(), 0);
    if (const QPointer<addToTrackerWindow> tracker = newWindow<addToTrackerWindow>())
        tracker->setParam(item);
}

void resizeScreen(Window *window, ListBox *list, const QList<PushButton *> &buttons)
{
    // On a screen 800 pixels wide f is 0.78125, and a list 700 wide becomes 546, the fraction
    // being cut off. The width is not tested here, so the caller decides whether to scale; a
    // second call would scale the already scaled bounds again.
    const double f = Window::screenWidth() / 1024.0;
    const auto scaled = [f](int value) { return int(value * f); };
    for (PushButton *button : buttons) {
        button->setBounds(scaled(button->Left()), scaled(button->Top()), scaled(button->Width()),
                          scaled(button->Height()));
        button->setTextSize(10);
    }
    window->move(scaled(window->x()), scaled(window->y()));
    window->setSize(scaled(window->Width()), scaled(window->Height()));
    list->setTextSize(10);
    list->setBounds(scaled(list->Left()), scaled(list->Top()), scaled(list->Width()), scaled(list->Height()));
    QStringList widths;
    // Taken from the design widths, not from the list's current ones, and kept with their
    // fractions: 260 becomes 203.125 at 800 pixels.
    for (int width : columnWidths)
        widths << QString::number(f * width, 'g', 10);
    list->setColumnWidths(widths.join(QLatin1Char(',')));
}

void markRead(const QString &itemID)
{
    // This walk moves the current record of the shared table, so it must not run inside another
    // walk over mSearchItems.
    tblSearchItems &results = *getApp().auctionDB->mSearchItems;
    for (bool onRow = results.FirstRecord(); onRow; onRow = results.NextRecord()) {
        backgroundTaskHook();
        const QString id = results.auctionID->GetString();
        // An empty record: passed over, not the end of the table.
        if (id == QLatin1String("0") || id != itemID)
            continue;
        results.Field(QStringLiteral("newflag"))->SetString(QStringLiteral("S"));
        results.UpdateRecord();
        // Stopping at the first match leaves further records with the same item number as they
        // were.
        return;
    }
}

} // namespace searchResultList
