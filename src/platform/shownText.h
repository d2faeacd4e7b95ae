#pragma once
// What a control hands to Qt of a text it shows. Stored texts are kept whole however long they
// are (a page's title of megabytes), and Qt lays out, measures and elides all it is given, on the
// event loop that releases the final bids. So a control is given only as much of a text as a
// window can ever show, and keeps the whole text for the program to read back.
#include <QString>

namespace shownText
{
// One line: a 4K screen's width (3840 px) in the narrowest letters of the smallest text the
// windows use (i, l, j: about 2 px at 10 px), about 1,900 characters. Laid out in about a
// millisecond, where two megabytes take seconds.
constexpr qsizetype lineChars = 2048;
// Several lines (wrapped labels, multi-line fields, which scroll): Qt lays a paragraph out whole,
// however little of it is in view, so no paragraph is given more than a line's characters; in
// all, more than a screenful of the program's multi-line fields.
constexpr qsizetype linesChars = 16384;
// A field of several lines the user edits holds a text whole, so that a save never stores a part
// of one, while Qt lays it out in a few milliseconds, and again at each key: it lays out the
// paragraph a key changes whole (about 5 ms for one of editedParagraphChars), and a document of
// many paragraphs only as far as it is in view (about 2 ms for editedChars in lines of 80;
// bench/fields). A longer text is shown as `lines` gives it, and the field takes no change.
constexpr qsizetype editedChars = 65536;
constexpr qsizetype editedParagraphChars = 10240;

// The text as a one-line control shows it: at most lineChars characters.
QString oneLine(const QString &text);
// The text as a control of several lines shows it: at most linesChars characters, ending before
// any paragraph grows past lineChars.
QString lines(const QString &text);
// Whether a field of several lines that the user edits holds the text whole: at most editedChars
// characters, no paragraph longer than editedParagraphChars.
bool editedWhole(const QString &text);
} // namespace shownText
