/*
 * Checks the text and number helpers against tables of inputs and expected results. Most tests
 * come in pairs: the _data slot fills a table, and Qt Test then calls the partner once per row,
 * where QFETCH reads the columns by name, so column names and types must agree in both. The rows
 * share no state and can be reordered or extended freely. Many of them pin edge cases, such as
 * absent markers, positions before 1 and numbers out of range, where callers rely on a defined
 * result instead of an error.
 */
#include "TextTest.h"

#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/shownText.h"

#include <QtTest>
#include <cmath>
#include <limits>

// Positions count from 1, so 0 is free to mean "not found". In the first row the bar is the 9th
// character of "My item | eBay", and the marker matches although its case differs.
void TextTest::positions_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("find");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("expected");
    QTest::newRow("found, any case") << "My item | eBay"
                                     << "| ebay" << 1 << 9;
    QTest::newRow("absent") << "abc"
                            << "x" << 1 << 0;
    // The match at 1 begins before the start position 2, so the next one, at 4, is the answer. The
    // result counts from the beginning of the text, not from the start position.
    QTest::newRow("from a start") << "abcabc"
                                  << "ABC" << 2 << 4;
    // A start below 1 searches from the beginning and is no error: "c" is still found at 3.
    QTest::newRow("start below 1") << "abc"
                                   << "c" << -4 << 3;
    QTest::newRow("start past the end") << "abc"
                                        << "c" << 4 << 0;
    // An empty marker counts as absent and gives 0, not the start position.
    QTest::newRow("empty marker") << "abc"
                                  << "" << 1 << 0;
}

void TextTest::positions()
{
    QFETCH(QString, source);
    QFETCH(QString, find);
    QFETCH(int, start);
    QFETCH(int, expected);
    QCOMPARE(InStr(start, source, find), expected);
    // The form without a start must agree with a search from 1, so rows with that start check both
    // overloads.
    if (start == 1)
        QCOMPARE(InStr(source, find), expected);
}

// The column b is the length for "mid" alone; rows of the other operations carry a 0 there that is
// never passed on.
void TextTest::cuts_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<QString>("expected");
    QTest::newRow("mid") << "mid"
                         << "abcdef" << 2 << 3 << "bcd";
    QTest::newRow("mid runs out") << "mid"
                                  << "abcdef" << 5 << 10 << "ef";
    // The length counts from the given start, even where no text exists yet. Start 0 and length 4
    // cover positions 0 to 3, and only 1 to 3 hold characters, so the result is "abc".
    QTest::newRow("mid from 0 is the text before n") << "mid"
                                                     << "abcdef" << 0 << 4 << "abc";
    // Positions -2 to 1 are covered here, and only position 1 exists, which leaves "a".
    QTest::newRow("mid before 1 loses length") << "mid"
                                               << "abcdef" << -2 << 4 << "a";
    QTest::newRow("mid wholly before 1") << "mid"
                                         << "abcdef" << -5 << 4 << "";
    QTest::newRow("mid past the end") << "mid"
                                      << "abc" << 4 << 2 << "";
    QTest::newRow("mid negative length") << "mid"
                                         << "abc" << 1 << -1 << "";
    QTest::newRow("from a position") << "from"
                                     << "abcdef" << 3 << 0 << "cdef";
    // Without a length, a start of 0 returns the whole text. A caller that passes on a failed
    // search result therefore gets everything, not an empty text.
    QTest::newRow("from an absent marker") << "from"
                                           << "abcdef" << 0 << 0 << "abcdef";
    QTest::newRow("from past the end") << "from"
                                       << "abc" << 4 << 0 << "";
    // "After marker X" with X absent: position 0 + 7 starts at the 7th character.
    QTest::newRow("after an absent marker") << "from"
                                            << "0123456789" << 0 + 7 << 0 << "6789";
    QTest::newRow("left") << "left"
                          << "abcdef" << 3 << 0 << "abc";
    // "Text before the marker" is Left with the position minus 1. For an absent marker that is 0 -
    // 1 = -1, and a negative count must give an empty text.
    QTest::newRow("before an absent marker") << "left"
                                             << "abcdef" << 0 - 1 << 0 << "";
    QTest::newRow("left beyond") << "left"
                                 << "ab" << 5 << 0 << "ab";
    QTest::newRow("right") << "right"
                           << "abcdef" << 2 << 0 << "ef";
    QTest::newRow("right of nothing") << "right"
                                      << "abcdef" << -1 << 0 << "";
}

void TextTest::cuts()
{
    QFETCH(QString, op);
    QFETCH(QString, source);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(QString, expected);
    QString actual;
    // The last branch takes every op that isn't named above, so a new operation needs its own
    // branch or it would be tested as Right.
    if (op == "mid")
        actual = Mid(source, a, b);
    else if (op == "from")
        actual = Mid(source, a);
    else if (op == "left")
        actual = Left(source, a);
    else
        actual = Right(source, a);
    QCOMPARE(actual, expected);
}

// What a control shows of a long text is its start, a whole character longer at most.
void TextTest::shownParts_data()
{
    QTest::addColumn<bool>("severalLines");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("shown");
    // The limits come from shownText itself, so these rows follow when a limit changes. The rows
    // with fixed sizes, such as 10000, hold only while the limits leave room for them.
    const qsizetype line = shownText::lineChars;
    const QString pair = QString::fromUtf8("\xF0\x9F\xA7\xAD"); // one character, two UTF-16 units
    const auto paragraphs = [](int count, QChar end) {
        return QString(QString(99, 'x') + end).repeated(count);
    };
    QTest::newRow("a line that fits") << false << "compass" << qsizetype(7);
    QTest::newRow("a longer line") << false << QString(line + 1, 'x') << line;
    // The text is one unit longer than the limit, and a cut exactly at the limit would fall
    // between the two halves of the pair. The cut moves back by one unit, so line - 1 is shown.
    QTest::newRow("a pair at the cut stays whole") << false << QString(line - 1, 'x') + pair << line - 1;
    // Each paragraph is 99 letters and a line end, so 100 of them make 10000 characters. The line
    // limit applies to each paragraph separately and cuts none of these.
    QTest::newRow("short paragraphs show whole") << true << paragraphs(100, '\n') << qsizetype(10000);
    QTest::newRow("paragraphs ended the old way") << true << paragraphs(100, '\r') << qsizetype(10000);
    // Showing stops inside the long paragraph: 3 characters for "ab" and its line end, then one
    // line's worth. The "cd" after it is left out too, because the part must stay an unbroken
    // start of the text.
    QTest::newRow("a paragraph longer than a line")
        << true << "ab\n" + QString(line + 10, 'x') + "\ncd" << 3 + line;
    // No paragraph is too long here, but 200 of 100 characters make 20000, so the limit on the
    // total decides.
    QTest::newRow("more paragraphs than a field shows")
        << true << paragraphs(200, '\n') << shownText::linesChars;
    // For a single line, a line end is a character like the others and doesn't start a new count.
    QTest::newRow("one line holds no paragraphs") << false << paragraphs(100, '\n') << line;
}

void TextTest::shownParts()
{
    QFETCH(bool, severalLines);
    QFETCH(QString, text);
    QFETCH(qsizetype, shown);
    const QString part = severalLines ? shownText::lines(text) : shownText::oneLine(text);
    QCOMPARE(part.size(), shown);
    // Equal size alone would also pass for a part taken from elsewhere or with altered line ends.
    QVERIFY(text.startsWith(part));
}

void TextTest::replacing_data()
{
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");
    // Both spellings are removed, while the blanks around "Car" stay, since only the marker itself
    // is replaced.
    QTest::newRow("all, any case") << true << "eBay Motors: Car EBAY MOTORS:"
                                   << "ebay motors:"
                                   << ""
                                   << " Car ";
    // Inserted text isn't searched again: three letters become two each, six in all. A rescan
    // would find new matches in its own output and never finish.
    QTest::newRow("all, no rescan") << true << "aaa"
                                    << "a"
                                    << "aa"
                                    << "aaaaaa";
    QTest::newRow("all blanks") << true << " 12 34 5 "
                                << " "
                                << ""
                                << "12345";
    // An empty find text leaves the source as it is.
    QTest::newRow("all, empty find") << true << "abc"
                                     << ""
                                     << "x"
                                     << "abc";
    // The capital "B" is the first match when case is ignored, so it is replaced and the later "b"
    // stays.
    QTest::newRow("first only") << false << "a-B-b"
                                << "b"
                                << "+"
                                << "a-+-b";
    QTest::newRow("first, absent") << false << "abc"
                                   << "x"
                                   << "y"
                                   << "abc";
}

void TextTest::replacing()
{
    QFETCH(bool, all);
    QFETCH(QString, source);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    QCOMPARE(all ? ReplaceAll(source, find, replacement) : Replace(source, find, replacement), expected);
}

void TextTest::comparing_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");
    QTest::newRow("same but case") << "MyUser"
                                   << "myuser" << 0;
    QTest::newRow("flags") << "T"
                           << "F" << 1;
    QTest::newRow("before") << "abc"
                            << "ABD" << -1;
    QTest::newRow("prefix") << "ab"
                            << "abc" << -1;
    QTest::newRow("both empty") << ""
                                << "" << 0;
}

void TextTest::comparing()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    const int actual = StrComp(a, b);
    // Only the sign of StrComp counts, so it is reduced to -1, 0 or 1. A result of -5, for
    // example, gives 0 - 1 = -1.
    QCOMPARE((actual > 0) - (actual < 0), order);
    // SameText must say yes exactly where StrComp finds no difference.
    QCOMPARE(SameText(a, b), order == 0);
}

void TextTest::trimming()
{
    // Tabs and line ends are trimmed like blanks, but the blank between the letters stays. The
    // text has 9 characters, with CR and LF counted separately.
    const QString text = " \t a b \r\n";
    QCOMPARE(Trim(text), QString("a b"));
    QCOMPARE(LTrim(text), QString("a b \r\n"));
    QCOMPARE(RTrim(text), QString(" \t a b"));
    QCOMPARE(Len(text), 9);
}

// Fields are numbered from 1, and their count is the number of separators plus 1: "a,b,,c" has
// three commas and so four fields.
void TextTest::fields_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("field");
    QTest::newRow("middle") << "a,b,,c"
                            << "," << 4 << 2 << "b";
    QTest::newRow("empty field") << "a,b,,c"
                                 << "," << 4 << 3 << "";
    // An index outside the fields gives an empty text, the same as a field that is really empty.
    // Only CountFields tells the two apart.
    QTest::newRow("beyond") << "a,b,,c"
                            << "," << 4 << 5 << "";
    QTest::newRow("index 0") << "a,b"
                             << "," << 2 << 0 << "";
    QTest::newRow("separator any case") << "1X2x3"
                                        << "x" << 3 << 3 << "3";
    QTest::newRow("no separator in text") << "abc"
                                          << ";" << 1 << 1 << "abc";
    // An empty text has no fields at all, an exception to the rule of separators plus 1.
    QTest::newRow("empty text") << ""
                                << "," << 0 << 1 << "";
}

void TextTest::fields()
{
    QFETCH(QString, source);
    QFETCH(QString, separator);
    QFETCH(int, count);
    QFETCH(int, index);
    QFETCH(QString, field);
    QCOMPARE(CountFields(source, separator), count);
    QCOMPARE(NthField(source, separator, index), field);
}

// Val reads a number from the start of the text and stops at the first character that can't
// continue it. A text without a number there gives 0, so 0 doesn't prove that a number was
// present.
void TextTest::val_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("fraction") << "12.50" << 12.5;
    // The comma ends the number, so "1,234" gives 1 and grouping marks must be removed before the
    // call.
    QTest::newRow("grouping stops it") << "1,234" << 1.0;
    QTest::newRow("leading blanks, trailing text") << " \t 42abc" << 42.0;
    QTest::newRow("negative") << "-3.5" << -3.5;
    QTest::newRow("plus") << "+7" << 7.0;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("point last") << "5." << 5.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("no number") << "US $12" << 0.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("point alone") << "." << 0.0;
    // Blanks are skipped before the sign but not after it.
    QTest::newRow("blank after sign") << "- 5" << 0.0;
    QTest::newRow("no exponent") << "1e3" << 1.0;
    QTest::newRow("second point") << "12.3.4" << 12.3;
    QTest::newRow("stored moment") << "03382178829.0" << 3382178829.0;
    QTest::newRow("millisecond instant") << "1489312800000" << 1489312800000.0;
}

void TextTest::val()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    // QCOMPARE allows doubles a tiny relative difference, so 12.3 needn't match to the last bit.
    QCOMPARE(Val(text), expected);
}

void TextTest::wholeNumbers()
{
    // Beyond 2^53, where a double would lose the last digit.
    QCOMPARE(Str(qint64(9007199254740993)), QString("9007199254740993"));
    // Decimals are cut off toward zero, so -2.9 becomes -2, where rounding down would give -3.
    QCOMPARE(ToWhole(2.9), qint64(2));
    QCOMPARE(ToWhole(-2.9), qint64(-2));
    // Values beyond the qint64 range stop at its nearest end, since a plain cast of such a double
    // is undefined in C++. NaN has no nearest end and becomes 0.
    QCOMPARE(ToWhole(1e30), std::numeric_limits<qint64>::max());
    QCOMPARE(ToWhole(-1e30), std::numeric_limits<qint64>::min());
    QCOMPARE(ToWhole(std::nan("")), qint64(0));
    // A number of 400 nines is beyond the largest double, about 1.8e308, and must still end at the
    // top of the range.
    QCOMPARE(ToWhole(Val(QString(400, QLatin1Char('9')))), std::numeric_limits<qint64>::max());
}

void TextTest::str_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole") << 5.0 << "5";
    QTest::newRow("fraction") << 12.5 << "12.5";
    QTest::newRow("moment") << 3382178829.0 << "3382178829";
    QTest::newRow("negative") << -0.25 << "-0.25";
    // Str writes all the digits even at this size, never the "1e+20" form, which Val would read
    // back as 1.
    QTest::newRow("large, no exponent") << 1e20 << "100000000000000000000";
    QTest::newRow("zero") << 0.0 << "0";
}

void TextTest::str()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(Str(value), expected);
}

// In a pattern, 0 stands for a digit that is written in any case and # for one written only when
// needed. That is why zero shows as ".0" with # places and as eleven zeros and ".0" with 0 places.
void TextTest::format_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero, # places") << 0.0 << "###########.0"
                                    << ".0";
    QTest::newRow("zero, 0 places") << 0.0 << "00000000000.0"
                                    << "00000000000.0";
    QTest::newRow("moment padded") << 3382178829.0 << "00000000000.0"
                                   << "03382178829.0";
    QTest::newRow("moment plain") << 3382178829.0 << "###########.0"
                                  << "3382178829.0";
    // Too few places before the point never cut the number: one # still shows all ten digits.
    QTest::newRow("moment, more digits than places") << 3382178829.0 << "#.0"
                                                     << "3382178829.0";
    QTest::newRow("price") << 12.5 << "############.00"
                           << "12.50";
    QTest::newRow("price below 1") << 0.5 << "############.00"
                                   << ".50";
    QTest::newRow("rounded") << 1.006 << "#.00"
                             << "1.01";
    // Rounding to one decimal turns 29.96 into 30.0, so the carry must reach the digits before the
    // point.
    QTest::newRow("rounding carries") << 29.96 << "############.0"
                                      << "30.0";
    // The decimals ".0#" mean at least one and at most two: 2.25 keeps both, 2.5 shows one, and 3
    // shows "3.0".
    QTest::newRow("optional digit used") << 2.25 << "##############.0#"
                                         << "2.25";
    QTest::newRow("optional digit dropped") << 2.5 << "##############.0#"
                                            << "2.5";
    QTest::newRow("whole with optional digit") << 3.0 << "##############.0#"
                                               << "3.0";
    QTest::newRow("negative wait") << -5.0 << "############.0"
                                   << "-5.0";
    // The sign is decided after rounding: -0.04 becomes 0.0 at one decimal and shows no minus.
    QTest::newRow("negative rounds to zero") << -0.04 << "#.0"
                                             << ".0";
    QTest::newRow("no point") << 7.0 << "0000"
                              << "0007";
}

void TextTest::format()
{
    QFETCH(double, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(Format(value, pattern), expected);
}
