// How the replies of eBay's bid forms are read: the outcome of a final bid and the hidden
// values of the bid-confirmation page.
#include "sniping/bidConfirmationValues.h"
#include "sniping/finalBidResult.h"

#include <QtTest>

// Both tests are table-driven: Qt Test calls the slot ending in _data first, then runs the slot of
// the same name once for each row. The two readers are given plain strings, so no site, database
// or window takes part.
class test_snipeReplies : public QObject
{
    Q_OBJECT
  private slots:
    void finalReply_data();
    void finalReply();
    void confirmationValues_data();
    void confirmationValues();
};

void test_snipeReplies::finalReply_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("code");
    QTest::newRow("outbid") << "<p>You've just been outbid.</p>"
                            << "1";
    QTest::newRow("first bidder") << "Congratulations, you're the first bidder."
                                  << "2";
    QTest::newRow("high bidder") << "you're the high bidder on this item"
                                 << "2";
    QTest::newRow("highest bidder") << "you're currently the highest bidder"
                                    << "2";
    QTest::newRow("ended") << "Bidding has ended for this item"
                           << "8";
    QTest::newRow("too low") << "Increase your maximum bid"
                             << "7";
    // A page with none of the known phrases gives "3", a code of its own, so an unreadable reply
    // is not taken for a lost or a won bid.
    QTest::newRow("nothing known") << "<html>Sign in</html>"
                                   << "3";
    // The high-bidder phrase stands first in the text, yet the result is "1": a fixed precedence
    // decides, not the position in the page.
    QTest::newRow("outbid wins over high bidder") << "you're the high bidder ... You've just been outbid."
                                                  << "1";
    // Again the losing phrase comes first. Code "8" has to win, since raising the bid is no use
    // once bidding has ended.
    QTest::newRow("ended wins over too low") << "Increase your maximum bid. Bidding has ended for this item"
                                             << "8";
    // The full stop is part of the phrase looked for. With "!" in its place the page counts as
    // unknown and gives "3".
    QTest::newRow("first bidder needs its full stop") << "you're the first bidder!"
                                                      << "3";
    QTest::newRow("letter case is ignored") << "YOU'VE JUST BEEN OUTBID."
                                            << "1";
}

void test_snipeReplies::finalReply()
{
    QFETCH(QString, page);
    QFETCH(QString, code);
    QCOMPARE(finalBidResult(page), code);
}

void test_snipeReplies::confirmationValues_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("uiid");
    QTest::addColumn<QString>("stok");
    QTest::addColumn<QString>("srt");

    // eBay's inputs stand far apart; srt's value comes before its name.
    const QString gap(250, QLatin1Char('.'));
    // The 250 dots after each input keep a neighbour's value out of reach of a search around one
    // name. The last gap does the same between srt and the key input that the rows append.
    const QString form = QStringLiteral("<form><input type=\"hidden\" name=\"uiid\" value=\"U-77\">") + gap +
                         QStringLiteral("<input type=\"hidden\" name=\"stok\" value=\"S-1\">") + gap +
                         QStringLiteral("<input type=\"hidden\" value=\"R-9\" name=\"srt\">") + gap;
    // After the opening quote comes K123"><input. The two characters before the "<" are the quote
    // and the ">", which leaves K123.
    QTest::newRow("key closed by the next tag")
        << form + QStringLiteral("<input name=\"key\" value=\"K123\"><input name=\"x\">") << "K123"
        << "U-77"
        << "S-1"
        << "R-9";
    // The cut drops exactly the two characters before the "<".
    QTest::newRow("key followed by a blank and slash")
        << form + QStringLiteral("<input name=\"key\" value=\"K123\" /><br>") << "K123\" "
        << "U-77"
        << "S-1"
        << "R-9";
    // A missing marker is not an error: its windows then lie at the page's start.
    QTest::newRow("uiid's value before its name")
        << QStringLiteral("<input value=\"V-5\" name=\"uiid\">") << ""
        << "V-5"
        << "V-5"
        << "";
    // The marker is found inside "monkey", as it need not be a whole word. The names uiid and stok
    // do not occur, so they pick up the same M12 from the page's start.
    QTest::newRow("an earlier word holding key")
        << QStringLiteral("monkey business value=\"M12\"><p>") << "M12"
        << "M12"
        << "M12"
        << "";
    // The value runs for 70 characters before its closing quote. A value whose end is not found is
    // given up as empty, not returned cut short.
    QTest::newRow("closing quote outside the window")
        << QStringLiteral("name=\"uiid\" value=\"") + QString(70, QLatin1Char('u')) + QStringLiteral("\"")
        << ""
        << ""
        << ""
        << "";
    QTest::newRow("empty page") << QString() << ""
                                << ""
                                << ""
                                << "";
}

void test_snipeReplies::confirmationValues()
{
    QFETCH(QString, page);
    const bidConfirmationValues values = bidConfirmationValues::read(page);
    // QTEST compares with the column named in its second argument, so these names must match those
    // added in confirmationValues_data.
    QTEST(values.keystring, "key");
    QTEST(values.uiid, "uiid");
    QTEST(values.stok, "stok");
    QTEST(values.srt, "srt");
}

QTEST_GUILESS_MAIN(test_snipeReplies)
#include "test_snipeReplies.moc"
