#include "site/pageText.h"
#include "platform/Text.h"

namespace
{

// The ASCII letter a character folds to without regard to case, or the character itself.
// Besides A to Z, the Kelvin sign folds to "k" and the long s to "s".
char16_t foldToAscii(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return char16_t(c | 0x20);
    if (c == u'\u212A')
        return u'k';
    if (c == u'\u017F')
        return u's';
    return c;
}

} // namespace

pageText::pageText(const QString &text) : page(text), folded(text.size(), Qt::Uninitialized)
{
    const char16_t *from = reinterpret_cast<const char16_t *>(page.utf16());
    char16_t *to = reinterpret_cast<char16_t *>(folded.data());
    for (qsizetype i = 0; i < page.size(); ++i)
        to[i] = foldToAscii(from[i]);
}

int pageText::InStr(const QString &find) const
{
    if (find.isEmpty())
        return 0;
    QString foldedFind(find.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < find.size(); ++i) {
        const char16_t c = find.at(i).unicode();
        // A marker beyond ASCII may match in ways that only full case folding knows.
        if (c >= 0x80) {
            const int found = ::InStr(int(offset) + 1, page, find);
            return found > 0 ? found - int(offset) : 0;
        }
        foldedFind[i] = QChar(foldToAscii(c));
    }
    const qsizetype found = folded.indexOf(foldedFind, offset, Qt::CaseSensitive);
    return found < 0 ? 0 : int(found - offset) + 1;
}

pageText pageText::from(int position) const
{
    pageText rest(*this);
    rest.offset = qMin(page.size(), offset + qMax(position, 1) - 1);
    return rest;
}

QString pageText::Mid(int position, int count) const
{
    // Positions before 1 count against the length, as with Mid().
    const qint64 first = qMax(position, 1);
    const qint64 length = qMin<qint64>(qint64(count) - (first - position), this->length() - first + 1);
    return length > 0 ? page.mid(offset + first - 1, length) : QString();
}
