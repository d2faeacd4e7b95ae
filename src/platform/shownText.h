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
// A field of several lines the user edits holds a text whole up to this, so that a save never
// stores a part of one: given and drawn in about 5 ms when it is one paragraph, a key typed into
// that paragraph as long, and in about 1 ms as lines (bench/fields). A longer one is shown as
// `lines` gives it, and the field takes no change (EditField).
constexpr qsizetype editedChars = 32768;

// The text as a one-line control shows it: at most lineChars characters.
QString oneLine(const QString &text);
// The text as a control of several lines shows it: at most linesChars characters, ending before
// any paragraph grows past lineChars.
QString lines(const QString &text);
} // namespace shownText
