#include "site/watchListEntries.h"
#include "platform/Numbers.h"

#include <QStringMatcher>

QStringList watchListEntries(const QString &page)
{
    static const QStringMatcher marker(QStringLiteral("entryId"), Qt::CaseInsensitive);
    // The comma is looked for within these characters only: searching on to a comma that never
    // comes would read the rest of the page once for every entry.
    constexpr qsizetype reach = 44;
    QStringList entries;
    QString previous;
    // Positions, not copies of the rest of the page: a long watch list stays one pass.
    qsizetype at = marker.indexIn(page);
    while (at >= 0) {
        const qsizetype start = qMin(at + marker.pattern().size() + 2, page.size());
        const QStringView window = QStringView(page).mid(start, qMin(reach, page.size() - start));
        const qsizetype comma = window.indexOf(u',');
        const QString candidate = comma >= 0 ? window.left(comma).toString() : QString();
        if (Val(candidate) > 0 && candidate.compare(previous, Qt::CaseInsensitive) != 0)
            entries.append(candidate);
        previous = candidate;
        at = marker.indexIn(page, start);
    }
    return entries;
}
