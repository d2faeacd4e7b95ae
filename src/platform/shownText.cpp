/*
 * Cuts a text to what a control may be given, and tells whether an edited field can hold it whole.
 * Lengths are UTF-16 units, and both paragraph walks track where the current paragraph began.
 */
#include "shownText.h"

namespace
{
// The first `length` UTF-16 units, one fewer where the cut would part a surrogate pair.
QString cut(const QString &text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    // The text is longer than `length` here, so text.at(length) exists. A pair at 2047 and 2048
    // cut at 2048 leaves 2047 units.
    if (length > 0 && text.at(length - 1).isHighSurrogate() && text.at(length).isLowSurrogate())
        --length;
    return text.left(length);
}

bool endsParagraph(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator;
}
} // namespace

QString shownText::oneLine(const QString &text)
{
    return cut(text, lineChars);
}

QString shownText::lines(const QString &text)
{
    if (text.size() <= lineChars)
        return text;
    const qsizetype end = std::min(text.size(), linesChars);
    qsizetype paragraph = 0;
    for (qsizetype at = 0; at < end; ++at) {
        // The break is tested first, so a paragraph of exactly lineChars passes and one more
        // character ends the text.
        if (endsParagraph(text.at(at)))
            paragraph = at + 1;
        else if (at - paragraph == lineChars)
            return cut(text, at);
    }
    return cut(text, end);
}

bool shownText::editedWhole(const QString &text)
{
    if (text.size() > editedChars)
        return false;
    qsizetype paragraph = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (endsParagraph(text.at(at)))
            paragraph = at + 1;
        else if (at - paragraph == editedParagraphChars)
            return false;
    }
    return true;
}
