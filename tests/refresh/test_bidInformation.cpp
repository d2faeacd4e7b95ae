// The bid information window, opened from the main window's completed snipes as the user opens
// it: the stored auction, the outcome of the snipe chosen, and its two menu commands.
#include "MessageRecorder.h"
#include "TestClock.h"
#include "WindowDriver.h"
#include "auctionFixture.h"
#include "core/app.h"
#include "platform/Date.h"
#include "platform/ListBox.h"
#include "platform/Numbers.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/TabPanel.h"
#include "store/auctionDatabase.h"
#include "ui/main/mainWindow.h"
#include "ui/snipes/newBidWindow.h"
#include "ui/snipes/viewItemSnipeWindow.h"

#include <QtTest>

namespace
{
// Checks which texts the bid information window shows for a chosen completed snipe. Each case
// writes its rows straight into the auctions and completedSnipes tables, has the main window
// reload its list, opens the window from a row and compares the fields. The application, the
// message recorder and the main window last for the whole run, while init() empties the tables and
// messages and cleanup() closes the other windows. Nearly all times are offsets from one base
// moment, so expected texts can be worked out by hand.
const QString item = QStringLiteral("123456789012");

// 2:07:09 PM on Saturday, March 5, 2011, as stored.
QString storedMoment(qint64 secondsLater = 0)
{
    // The offset is in seconds and may be negative: 3600 gives 3:07:09 PM, and -10 gives 2:06:59
    // PM.
    return TestClock::plain(Date(2011, 3, 5, 14, 7, 9).TotalSeconds() + secondsLater);
}

// The defaults describe a bid that was placed, begun ten seconds before the base moment and ended
// five after it. A case changes only the member it is about.
struct snipe {
    QString result = QStringLiteral("2");
    QString bidMoment = storedMoment(3600);
    QString difference = QStringLiteral("30");
    QString start = storedMoment(-10);
    QString end = storedMoment(5);
};

} // namespace

class test_bidInformation : public QObject
{
    Q_OBJECT

    app application;
    // Made in initTestCase() once the files are open. As it is declared after the application, it
    // is destroyed before it.
    std::unique_ptr<MessageRecorder> recorder;
    QPointer<mainWindow> main;

    // May be used only after openFiles() has set auctionDB, which initTestCase() verifies.
    auctionDatabase &db() { return *application.auctionDB; }

    // The stored minimum bid (10.50) differs from the default price (10.00), and the stored
    // currency "C " occurs in no price, so a case can tell which column a shown amount came from.
    // The leading :: inside is needed because this method hides the fixture function of the same
    // name.
    void addAuction(const QString &id, const QString &price = QStringLiteral("US $10.00"),
                    const QString &bidder = QStringLiteral("someone"), const QString &fixedPrice = QString())
    {
        ::addAuction(db(), {.id = id,
                            .title = "Brass compass",
                            .price = price,
                            .currency = "C ",
                            .minimumBid = "US $10.50",
                            .highBidder = bidder,
                            .fixedPrice = fixedPrice,
                            .endingTime = storedMoment(3600),
                            .displayEndDate = "Mar 5 15:07",
                            .seller = "harbour"});
    }

    // The endingTime column of a completed snipe receives the snipe's own moment, not the end of
    // the auction. The values are bound in the order of the columns, which is not the order of the
    // struct's members.
    void addSnipe(const QString &id, const snipe &s)
    {
        db().SqlExecute(QStringLiteral("insert into completedSnipes (auctionID, endingTime, difference, "
                                       "startOfBidTime, endOfBidTime, result) values (?, ?, ?, ?, ?, ?)"),
                        {id, s.bidMoment, s.difference, s.start, s.end, s.result});
    }

    // Opens the window on a row of the completed snipes through the list's "View" button.
    viewItemSnipeWindow *view(int row)
    {
        // Rows were inserted behind the list's back, so it has to be reloaded first. Its page must
        // then come to the front before the row and the button can be clicked.
        main->loadCompletedSnipes();
        main->TabPanel1->setValue(1);
        const int before = int(WindowDriver::openWindowsOf<viewItemSnipeWindow>().size());
        if (!WindowDriver::clickRow(main->completedSnipesBox, row) ||
            !WindowDriver::click(main->viewSnipesButton))
            return nullptr;
        const QList<viewItemSnipeWindow *> open = WindowDriver::openWindowsOf<viewItemSnipeWindow>();
        // Exactly one more window than before must be open. Anything else gives null, which the
        // callers test before they read a field.
        return open.size() == before + 1 ? open.last() : nullptr;
    }

    // The four texts that depend on the completed snipe and not on the auction, in the order
    // scheduled, start, end and result.
    QStringList outcome(viewItemSnipeWindow *w)
    {
        return {w->bidScheduledField->Text(), w->startBidTimeField->Text(), w->endBidTimeField->Text(),
                w->resultField->Text()};
    }

  private slots:
    void initTestCase()
    {
        // Opens the database first, because the main window and every helper that uses db() need
        // it.
        application.openFiles();
        QVERIFY(application.auctionDB);
        recorder = std::make_unique<MessageRecorder>();
        main = newWindow<mainWindow>();
        application.aliasMainWindow = main;
        QVERIFY(main);
        application.AutoQuit = false;
    }

    void init()
    {
        // Only the tables are emptied; the main window's list keeps its old rows until a case
        // calls loadCompletedSnipes().
        db().SqlExecute(QStringLiteral("delete from auctions"));
        db().SqlExecute(QStringLiteral("delete from completedSnipes"));
        recorder->messages.clear();
    }

    void cleanup()
    {
        for (Window *open : Window::openWindows())
            if (open != main)
                open->Close();
        // Closed windows are deleted later, so the deletion is forced here, before the next case
        // changes the tables.
        WindowDriver::deleteClosedWindows();
    }

    void resultTexts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        const QString low = QStringLiteral("Sorry, your bid was too low.");
        const QString other = QStringLiteral("Error - Corvane was unable to place your bid.");
        // Codes 1 and 7 share one text.
        QTest::newRow("1 outbid") << "1" << low;
        QTest::newRow("7 too low") << "7" << low;
        QTest::newRow("2 placed") << "2"
                                  << "Your bid was successfully placed.";
        QTest::newRow("3 no outcome") << "3"
                                      << "Insufficient information on the result of your bid.";
        QTest::newRow("5 in progress") << "5"
                                       << "Bidding process still in progress.";
        QTest::newRow("8 ended")
            << "8"
            << "Error - Your bid was loaded by Corvane after the designated bidding time.";
        QTest::newRow("9 failed") << "9"
                                  << "Error - Corvane was unable to login correctly.";
        // From here on the codes fall through to the general error. The last two show that codes
        // are compared as text and not as numbers: neither "05" nor " 5" is taken for 5.
        QTest::newRow("empty") << "" << other;
        QTest::newRow("4") << "4" << other;
        QTest::newRow("05") << "05" << other;
        QTest::newRow("blank 5") << " 5" << other;
    }

    void resultTexts()
    {
        QFETCH(QString, code);
        QFETCH(QString, text);
        addAuction(item);
        snipe s;
        s.result = code;
        addSnipe(item, s);
        viewItemSnipeWindow *w = view(0);
        QVERIFY(w);
        QCOMPARE(w->resultField->Text(), text);
    }

    void showsTheAuctionAndTheChosenSnipe()
    {
        addAuction(item);
        // Two snipes of the same auction with different results. A window that looked the snipe up
        // by item number alone could show the "too low" text of this first one.
        snipe first;
        first.result = QStringLiteral("1");
        addSnipe(item, first);
        snipe chosen;
        // Two hours after the base moment, so 4:07:09 PM is expected, while the auction itself is
        // stored as ending at 3:07:09 PM.
        chosen.bidMoment = storedMoment(7200);
        chosen.difference = QStringLiteral("90");
        chosen.end.clear();
        addSnipe(item, chosen);

        // Blanks in the list's cell are no part of the number.
        main->loadCompletedSnipes();
        // The cell is changed after the reload, since another reload would write it afresh. That
        // is why this case cannot use view().
        main->completedSnipesBox->setCell(1, 0, QStringLiteral(" 123456 789012 "));
        main->TabPanel1->setValue(1);
        // A double click is the second way to open the window, next to the button that view()
        // presses.
        QVERIFY(WindowDriver::doubleClickRow(main->completedSnipesBox, 1));
        // The selection keeps the cell's text with its blanks; the item field below shows the
        // number without them.
        QCOMPARE(main->presentSelectedID, QStringLiteral(" 123456 789012 "));
        QCOMPARE(WindowDriver::openWindowsOf<viewItemSnipeWindow>().size(), 1);
        viewItemSnipeWindow *w = WindowDriver::openWindowsOf<viewItemSnipeWindow>().first();

        QCOMPARE(w->Title(), QStringLiteral("View Bid Information"));
        QCOMPARE((QStringList{w->itemField->Text(), w->titleField->Text(), w->sellerField->Text(),
                              w->highbidderField->Text(), w->priceField->Text(), w->timeField->Text()}),
                 (QStringList{item, "Brass compass", "harbour", "someone", "US $10.00", "Mar 5 15:07"}));
        // The scheduled time is this snipe's own moment, whatever end a refresh stored since (here
        // an hour before it); an empty moment stays empty.
        QCOMPARE(outcome(w),
                 (QStringList{"Saturday, March 5, 2011 4:07:09 PM", "Saturday, March 5, 2011 2:06:59 PM", "",
                              "Your bid was successfully placed."}));
        // The window is made active first, so that the menu command is meant for it and not for
        // the main window.
        QVERIFY(WindowDriver::activate(w));
        QVERIFY(WindowDriver::chooseMenu(QStringLiteral("FileClose")));
        QVERIFY(w->Closed());
    }

    void minimumBid_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("bidder");
        QTest::addColumn<QString>("fixedPrice");
        QTest::addColumn<QString>("shown");
        // The mark "Y" outweighs the bidder: although there is a bid, the price of 10.00 is shown
        // and not the stored minimum of 10.50.
        QTest::newRow("fixed price shows the price") << "US $10.00"
                                                     << "someone"
                                                     << "Y"
                                                     << "US $10.00";
        // The stored minimum is shown when the price has a dollar sign, there is a bid and the
        // fixed-price mark is not set. The rows around this one change one of these conditions.
        QTest::newRow("dollar price with a bid") << "US $10.00"
                                                 << "someone"
                                                 << ""
                                                 << "US $10.50";
        // Without a bid the asking price itself is the least one can offer, so 10.00 is expected.
        QTest::newRow("dollar price, no bids yet") << "US $10.00"
                                                   << "No bids yet"
                                                   << ""
                                                   << "US $10.00";
        // There is a bid here too, but with no dollar sign in the price the stored minimum is
        // passed over.
        QTest::newRow("price without a dollar") << "EUR 10,00"
                                                << "someone"
                                                << ""
                                                << "EUR 10,00";
        // A price with its own currency is shown as it is; a bare one takes the stored currency.
        QTest::newRow("bare price") << "10.00"
                                    << "No bids yet"
                                    << ""
                                    << "C 10.00";
        // An empty bidder is not the text "No bids yet", so the stored minimum of 10.50 applies.
        QTest::newRow("empty bidder counts as a bid") << "US $10.00"
                                                      << ""
                                                      << ""
                                                      << "US $10.50";
    }

    void minimumBid()
    {
        QFETCH(QString, price);
        QFETCH(QString, bidder);
        QFETCH(QString, fixedPrice);
        QFETCH(QString, shown);
        addAuction(item, price, bidder, fixedPrice);
        // The window is reached through a completed snipe, so one is needed even though only the
        // auction's columns are being tested.
        addSnipe(item, snipe());
        viewItemSnipeWindow *w = view(0);
        QVERIFY(w);
        QCOMPARE(w->minBidField->Text(), shown);
    }

    void withoutItsAuctionTheOutcomeStillShows()
    {
        // No auction is stored. The item number comes from the snipe's row, so it still shows
        // while the title stays empty.
        addSnipe(item, snipe());
        viewItemSnipeWindow *w = view(0);
        QVERIFY(w);
        QCOMPARE(w->itemField->Text(), item);
        QCOMPARE(w->titleField->Text(), QString());
        // The base moment plus an hour, minus ten seconds and plus five seconds, as set by the
        // defaults of the struct.
        QCOMPARE(outcome(w),
                 (QStringList{"Saturday, March 5, 2011 3:07:09 PM", "Saturday, March 5, 2011 2:06:59 PM",
                              "Saturday, March 5, 2011 2:07:14 PM",
                              "Your bid was successfully placed."}));
        // An auction that is not in the table is an ordinary case and must not be reported as a
        // database error.
        QVERIFY(recorder->messages.isEmpty());
    }

    void noItemNumberShowsNothing()
    {
        addSnipe(QStringLiteral("abc"), snipe());
        viewItemSnipeWindow *w = view(0);
        QVERIFY(w);
        QCOMPARE(w->itemField->Text(), QString());
        // Four empty strings: without a usable item number even the outcome stays blank, although
        // the row holds a complete snipe.
        QCOMPARE(outcome(w), QStringList(4));
        QVERIFY(recorder->messages.isEmpty());
    }

    void noSelectionOpensNothing()
    {
        addAuction(item);
        addSnipe(item, snipe());
        // A marker value. If it is still there at the end, pressing the button without a selected
        // row changed nothing.
        main->presentSelectedID = QStringLiteral("earlier");
        main->loadCompletedSnipes();
        main->TabPanel1->setValue(1);
        // The click itself succeeds, so the button can be pressed; it is its handler that does
        // nothing without a selection.
        QVERIFY(WindowDriver::click(main->viewSnipesButton));
        QVERIFY(WindowDriver::openWindowsOf<viewItemSnipeWindow>().isEmpty());
        QCOMPARE(main->presentSelectedID, QStringLiteral("earlier"));
    }

    void manageBidOpensANewSnipe()
    {
        addAuction(item);
        addSnipe(item, snipe());
        viewItemSnipeWindow *w = view(0);
        QVERIFY(w);
        QVERIFY(WindowDriver::activate(w));
        QVERIFY(WindowDriver::chooseMenu(QStringLiteral("ManageBid")));
        QCOMPARE(WindowDriver::openWindowsOf<newBidWindow>().size(), 1);
        // The new window has to arrive with the item number filled in, and the information window
        // stays open beside it.
        QCOMPARE(WindowDriver::openWindowsOf<newBidWindow>().first()->auctionIDField->Text(), item);
        QVERIFY(!w->Closed());
    }

    // Last: the program quits.
    void failingDatabaseIsReported()
    {
        addAuction(item);
        addSnipe(item, snipe());
        main->loadCompletedSnipes();
        main->TabPanel1->setValue(1);
        QVERIFY(WindowDriver::clickRow(main->completedSnipesBox, 0));
        // Arms a failure for the next select only. It must follow the reload and the row click, or
        // the reload's own select would use it up and the window's would succeed.
        db().failNextSelect();
        QVERIFY(WindowDriver::click(main->viewSnipesButton));
        QCOMPARE(recorder->messages, QStringList{"(216) Error: The database is missing or corrupted."});
        QVERIFY(application.Quitting());
    }
};

QTEST_MAIN(test_bidInformation)
#include "test_bidInformation.moc"
