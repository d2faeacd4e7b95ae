#include "sniping/bidConfirmationValues.h"

#include "platform/Text.h"

namespace
{

// The text between the quote that opens a value and the next double quote, found after
// "value=" in the window of `width` characters that starts `before` characters ahead of the
// marker (windows keep only the positions that exist in the text).
QString quotedValue(const QString &page, const QString &marker, int before, int width)
{
    const QString first = Mid(page, InStr(page, marker) - before, width);
    const QString second = Mid(first, InStr(first, QStringLiteral("value=")) + 7, width);
    const int quote = InStr(second, QStringLiteral("\""));
    return quote > 0 ? Left(second, quote - 1) : QString();
}

} // namespace

bidConfirmationValues bidConfirmationValues::read(const QString &page)
{
    bidConfirmationValues values;
    // The key's value runs up to two characters before the next tag opens.
    const QString first = Mid(page, InStr(page, QStringLiteral("key")) + 4, 60);
    const QString second = Mid(first, InStr(first, QStringLiteral("value=")) + 7, 60);
    const int tag = InStr(second, QStringLiteral("<"));
    values.keystring = tag > 3 ? Left(second, tag - 3) : QString();
    values.uiid = quotedValue(page, QStringLiteral("uiid"), 30, 60);
    values.stok = quotedValue(page, QStringLiteral("stok"), 30, 60);
    values.srt = quotedValue(page, QStringLiteral("srt"), 205, 210);
    return values;
}
