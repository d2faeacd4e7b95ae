/*
 * Text functions that count from 1 on top of Qt's strings, which count from 0. Replace builds on
 * InStr, SameText on StrComp, and both field functions on one splitting helper.
 */
#include "Text.h"

#include <QStringList>
#include <QStringMatcher>

int InStr(const QString &source, const QString &find)
{
    return InStr(1, source, find);
}

int InStr(int start, const QString &source, const QString &find)
{
    if (find.isEmpty())
        return 0;
    // A start below 1 searches from the beginning. Qt's -1 for "absent" becomes 0 through the same
    // + 1 that turns an offset into a position.
    return int(source.indexOf(find, qMax(start, 1) - 1, Qt::CaseInsensitive)) + 1;
}

QString Mid(const QString &source, int start, int length)
{
    const qint64 first = qMax<qint64>(start, 1);
    // Positions before 1 use up length: Mid("abcdef", 0, 3) has first 1 and count 2, giving "ab".
    // The 64-bit sums cannot overflow with extreme int arguments.
    const qint64 count = qint64(length) - (first - start);
    if (count <= 0 || first > source.size())
        return QString();
    return source.mid(first - 1, count);
}

QString Mid(const QString &source, int start)
{
    if (start > source.size())
        return QString();
    return source.mid(qMax(start, 1) - 1);
}

QString Left(const QString &source, int count)
{
    // Qt's left() returns the whole string for a negative count, so that case is caught here;
    // right() below is the same.
    return count > 0 ? source.left(count) : QString();
}

QString Right(const QString &source, int count)
{
    return count > 0 ? source.right(count) : QString();
}

int Len(const QString &source)
{
    return int(source.size());
}

QString Trim(const QString &source)
{
    return source.trimmed();
}

QString LTrim(const QString &source)
{
    qsizetype first = 0;
    while (first < source.size() && source.at(first).isSpace())
        ++first;
    return source.mid(first);
}

QString RTrim(const QString &source)
{
    qsizetype end = source.size();
    while (end > 0 && source.at(end - 1).isSpace())
        --end;
    return source.left(end);
}

QString Replace(const QString &source, const QString &find, const QString &replacement)
{
    const int at = InStr(source, find);
    if (at == 0)
        return source;
    QString result = source;
    return result.replace(at - 1, find.size(), replacement);
}

QString ReplaceAll(const QString &source, const QString &find, const QString &replacement)
{
    if (find.isEmpty())
        return source;
    // Built in one pass. QString::replace moves the whole rest of the text once for every 1,024
    // matches, which a large page full of matches turns into seconds.
    const QStringMatcher matcher(find, Qt::CaseInsensitive);
    // Searching first lets a text without a match return as it is, with no new buffer built.
    qsizetype at = matcher.indexIn(source);
    if (at < 0)
        return source;
    QString result;
    result.reserve(source.size());
    qsizetype from = 0;
    do {
        result.append(QStringView(source).mid(from, at - from)).append(replacement);
        // The search goes on behind the match in the source, so matches do not overlap and
        // inserted text is not searched: "aAa" with "aa" replaced by "b" gives "ba".
        from = at + find.size();
        at = matcher.indexIn(source, from);
    } while (at >= 0);
    return result.append(QStringView(source).mid(from));
}

int StrComp(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

bool SameText(const QString &a, const QString &b)
{
    return StrComp(a, b) == 0;
}

namespace
{
QStringList fields(const QString &source, const QString &separator)
{
    // Splitting an empty text would give one empty field instead of none.
    if (source.isEmpty())
        return {};
    // Qt would split at every character for an empty separator; here the whole text is one field.
    if (separator.isEmpty())
        return {source};
    return source.split(separator, Qt::KeepEmptyParts, Qt::CaseInsensitive);
}
} // namespace

int CountFields(const QString &source, const QString &separator)
{
    return int(fields(source, separator).size());
}

QString NthField(const QString &source, const QString &separator, int index)
{
    // Each call splits the whole text again, so a loop over many fields costs a full split per
    // field.
    const QStringList all = fields(source, separator);
    return index >= 1 && index <= all.size() ? all.at(index - 1) : QString();
}
