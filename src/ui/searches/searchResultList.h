#pragma once
// What the two search results windows share: the result list's layout and row text, the
// resize rule for narrow screens and the "Mark Read" walk.
#include <QList>
#include <QString>

class ListBox;
class PushButton;
class Window;

namespace searchResultList
{
// Headings and widths of the result list.
void setUp(ListBox *list);

// The end-date cell: the stored text trimmed, "0" before a two-character one, then one blank
// for each character the stored text falls short of 13.
QString closingDate(const QString &endDate);

// One result as a list row: ID, title, price, buy price, closing date, and the hidden status.
void addRow(ListBox *list, const QString &id, const QString &title, const QString &price,
            const QString &buyPrice, const QString &endDate, const QString &auctionStatus);

// Refills the list with the rows of a select over searchItems; without a cursor the user is
// told the database is damaged and the program quits.
void fill(ListBox *list, const QString &statement, const QStringList &values, const QString &noDatabase);

// Hands the selected result, if any, to a new tracker window.
void track(const ListBox *list);

// On a screen narrower than 1024 pixels the window, its list and its buttons shrink by the
// screen's share of 1024, once, as the window opens.
void resizeScreen(Window *window, ListBox *list, const QList<PushButton *> &buttons);

// Marks the first result in table order with this item number read ("S").
void markRead(const QString &itemID);
} // namespace searchResultList
