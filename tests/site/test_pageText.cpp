// A page prepared for searching gives the same positions and cuts as the text helpers.
#include "platform/Text.h"
#include "site/pageText.h"
#include <QtTest>

// Runs the same search and cuts twice, once on a pageText and once with the plain text helpers on
// an ordinary string, and expects equal results. The helpers set the standard: no position is
// written down here, so a change in their behaviour moves the expectation too.
class test_pageText : public QObject
{
    Q_OBJECT

  private slots:
    void sameAsTextHelpers_data();
    void sameAsTextHelpers();
};

void test_pageText::sameAsTextHelpers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("find");
    const QString page =
        "<TITLE>Brass | EBAY</title> Price: <b>US $1</b> K\u212Aey \u017Fold M\u00c4R m\u00e4r";
    QTest::newRow("letters in any case") << page << 1 << "<title>";
    QTest::newRow("found after a cut") << page << 9 << "<TITLE>";
    QTest::newRow("absent") << page << 1 << "Winning Bid:";
    QTest::newRow("kelvin sign folds to k") << page << 1 << "kkey";
    QTest::newRow("long s folds to s") << page << 1 << "sold";
    QTest::newRow("marker beyond ascii") << page << 1 << "m\u00e4r";
    QTest::newRow("marker beyond ascii after a cut") << page << 70 << "M\u00c4R";
    QTest::newRow("cut before the start") << page << -5 << "price:";
    QTest::newRow("cut beyond the end") << page << 500 << "b";
    QTest::newRow("empty marker") << page << 1 << "";
    QTest::newRow("empty page") << QString() << 1 << "x";
}

void test_pageText::sameAsTextHelpers()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(QString, find);
    const QString rest = Mid(text, from);
    const pageText cut = pageText(text).from(from);
    QCOMPARE(cut.InStr(find), InStr(rest, find));
    QCOMPARE(cut.length(), rest.length());
    // The pairs cover starts before the text, a count past the end and a negative count.
    for (const auto &[start, count] : {std::pair{-3, 6}, {0, 4}, {1, 5}, {5, 100}, {8, -1}, {40, 3}})
        QCOMPARE(cut.Mid(start, count), Mid(rest, start, count));
    QCOMPARE(cut.Left(7), Left(rest, 7));
}

QTEST_GUILESS_MAIN(test_pageText)
#include "test_pageText.moc"
