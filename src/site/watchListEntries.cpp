#include "site/watchListEntries.h"
#include "platform/Numbers.h"

QStringList watchListEntries(const QString &page)
{
    static const QString marker = QStringLiteral("entryId");
    QStringList entries;
    QString previous;
    // Positions, not copies of the rest of the page: a long watch list stays one pass.
    qsizetype at = page.indexOf(marker, 0, Qt::CaseInsensitive);
    while (at >= 0) {
        const qsizetype start = qMin(at + marker.size() + 2, page.size());
        const qsizetype comma = page.indexOf(QLatin1Char(','), start);
        const QString candidate =
            comma >= 0 && comma - start < 44 ? page.mid(start, comma - start) : QString();
        if (Val(candidate) > 0 && candidate.compare(previous, Qt::CaseInsensitive) != 0)
            entries.append(candidate);
        previous = candidate;
        at = page.indexOf(marker, start, Qt::CaseInsensitive);
    }
    return entries;
}
