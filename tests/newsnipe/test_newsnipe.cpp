// The new snipe window driven as the user drives it: the checks of "Bid Later" and the row it
// writes, "Add" to a bid group, "Update" against the fake site, and the remaining time.
#include "FakeSite.h"
#include "MessageRecorder.h"
#include "TestClock.h"
#include "WindowDriver.h"
#include "auctionFixture.h"
#include "core/app.h"
#include "core/editFieldClass.h"
#include "leadTimeMenus.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/HTTPSecureSocket.h"
#include "platform/InternetHeaders.h"
#include "platform/Numbers.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/Timer.h"
#include "programTest.h"
#include "refusedWrites.h"
#include "site/findEbayMotorsUrl.h"
#include "siteFixtures.h"
#include "sniping/biddingClass.h"
#include "sniping/deletePendingSnipeClass.h"
#include "store/auctionDatabase.h"
#include "ui/snipes/newBidWindow.h"

#include <QLineEdit>
#include <QtTest>

namespace
{
// Default item of open(), and the number the fake site's route for the US item page ends in, so
// tests that press "Update" on it can be answered.
const QString item = QStringLiteral("123456789012");
// An item page whose request fails: the connection is dropped without an answer.
const QString failedRequest = QStringLiteral("(no page)");

// The compass as the auctions table holds it, two hours before its end; tests change what
// they look at.
struct auction : trackedAuction {
    // Starts from the shared compass row and overrides a few fields. The end time is worked out
    // when the object is built, so an auction must be built after init() has frozen the clock.
    auction() : trackedAuction(brassCompass())
    {
        currency = QStringLiteral("US $");
        buyPrice = QStringLiteral("US $99.00");
        quantity = QStringLiteral("1");
        endingTime = TestClock::plainMomentIn(7200);
        // Not a date on purpose. A test that finds this text in the window or the row knows that
        // the stored text was carried over and not formatted from endingTime.
        displayEndDate = QStringLiteral("stored end");
    }
};
} // namespace

// Qt Test runs init() before and cleanup() after every test and every data row, so each case gets
// a frozen clock, emptied tables and its own window. A test first stores its rows, then calls
// open(), then works the controls, and checks the window, the tables and what the recorder caught.
// A slot ending in _data feeds the slot of the same name without the ending.
class test_newsnipe : public siteProgramTest
{
    Q_OBJECT

    QPointer<newBidWindow> window;

    // Rows that the window is to show must be in the database before this call. The item is handed
    // over before the window is activated, so keys and focus meet a window that is already filled.
    void open(const QString &itemID = item)
    {
        window = newWindow<newBidWindow>();
        QVERIFY(window);
        window->showItem(itemID);
        QVERIFY(WindowDriver::activate(window));
    }

    // Each value fills one "?" of the select, in order. The result has one string list per row
    // with the columns in the order of the select, so an expected value must list them the same
    // way.
    QList<QStringList> rows(const QString &select, const QStringList &values = {})
    {
        return selectRows(db(), select, values);
    }

    // The column order matters to bidLaterChecks(), which compares whole rows: item, price,
    // quantity, moment of the bid, lead time in seconds, group and user name.
    QList<QStringList> pendingRows()
    {
        return rows(QStringLiteral("select auctionID, price, quantity, endingTime, difference, bidGroupID, "
                                   "username from pendingSnipes"));
    }

    // Looks at the running program, not at the table. A snipe counts as set only when both its row
    // and its live object exist, so tests check this next to pendingRows().
    bool hasLiveSnipe(const QString &itemID) const { return bool(liveSnipeOf(application, itemID)); }

    // Fills in the form as a user would and presses "Bid Later". The lead time is in seconds
    // before the auction's end. It checks only that the click worked; whether the bid was accepted
    // is left to the caller, since many cases expect a refusal.
    void bidLater(const QString &bid, const QString &quantity, qint64 leadTime)
    {
        WindowDriver::type(window->bidField, bid);
        // The field opens holding "1", so it is emptied first: the digits typed next must stand
        // alone.
        window->quantityField->setText(QString());
        WindowDriver::type(window->quantityField, quantity);
        chooseLeadTime(window, leadTime);
        QVERIFY(WindowDriver::click(window->snipeButton));
    }

  private slots:
    // Sets a state in which "Bid Later" raises no alert and no message. A test that wants another
    // state changes it after this has run.
    void init()
    {
        // Must come before any auction is built. Ends and bid moments are compared to the second,
        // and a running clock would let them drift between storing and checking.
        TestClock::freeze();
        startClean(
            {"auctions", "pendingSnipes", "completedSnipes", "snipeLogData", "bidGroups", "BidGroupItems"});
        application.username = QStringLiteral("sniper1");
        application.password = QStringLiteral("secret-pass");
        application.displayFormat = QStringLiteral("2");
        // Any value but 0 would do here. With 0 the window takes the clock as not synchronised and
        // raises alert 400, which would upset the tests that expect no alerts.
        application.timeDifference = 3600;
        // update() demands that no request carries a cookie and that the Motors cookie turns up
        // only after a Motors page, so nothing may be left over from an earlier case.
        application.cookies.clear();
        recorder->alerts.clear();
    }

    void cleanup()
    {
        // The window may already be gone, since some tests close it through the menu or the finish
        // timer; the QPointer is then null and there is nothing to close.
        if (window)
            window->Close();
        WindowDriver::deleteClosedWindows();
        // Live snipes sit in the application object and outlast the window. Without this the slots
        // filled by allSlotsTaken() would still be taken in the next test.
        releaseAllSnipes();
        // Done last, so that windows and snipes are taken down while the clock of the test still
        // holds.
        Clock::clearTestOffset();
    }

    // One opening that covers every field, with awkward data: a buy price that is no price, a
    // snipe already pending, and a bid group without a description.
    void openingShowsTheStoredAuction()
    {
        auction a;
        // Text that is no amount. The buy price field must then stay empty rather than show it.
        a.buyPrice = QStringLiteral("Auction Payments:");
        // 7230 seconds are 2 hours, 0 minutes and 30 seconds. From an hour upwards the seconds are
        // dropped, hence "2 Hours 0 Minutes " below.
        a.endingTime = TestClock::plainMomentIn(2 * 3600 + 30);
        addAuction(db(), a);
        // A pending row for the item makes the price field add the snipe's amount in brackets. The
        // decimal comma shows that the stored text is used as it is: "25,00" stays "25,00".
        db().SqlExecute(QStringLiteral("insert into pendingSnipes (auctionID, price) values (?, '25,00')"),
                        {item});
        db().SqlExecute(QStringLiteral("insert into bidGroups (ID, description, price) values "
                                       "('1', 'Lenses', '25'), ('2', '', '7.5')"));
        // Blanks before and inside the number, as list cells and item fields hand it over.
        open(QStringLiteral("   123456 789012"));

        QCOMPARE(window->Title(), QStringLiteral(" New Snipe"));
        QCOMPARE(window->auctionIDField->Text(), item);
        QCOMPARE(window->auctionTitleField->Text(), a.title);
        QCOMPARE(window->priceField->Text(), QStringLiteral("US $10.00 (snipe bid set at $ 25,00)"));
        QCOMPARE(window->endTimeField->Text(), a.displayEndDate);
        QCOMPARE(window->buyPriceField->Text(), QString());
        QCOMPARE(window->minBidField->Text(), QStringLiteral("US $10.50"));
        QCOMPARE(window->usernameField->Text(), QStringLiteral("sniper1"));
        QCOMPARE(window->passwordField->Text(), QStringLiteral("secret-pass"));
        // The control wraps a Qt line edit, and only that one knows its echo mode. Text() returns
        // the plain password, so the check above cannot tell whether the screen hides it.
        QVERIFY(window->passwordField->widget()->findChild<QLineEdit *>()->echoMode() != QLineEdit::Normal);
        QVERIFY(window->usernameField->ReadOnly() && window->passwordField->ReadOnly() &&
                window->messageField->ReadOnly());
        QCOMPARE(window->quantityField->Text(), QStringLiteral("1"));
        QCOMPARE(window->bidField->Text(), QString());
        // A new window starts with a lead time of ten seconds. The menu entries carry two leading
        // blanks, which a comparison has to include.
        QCOMPARE(window->secondsMenu->Text(), QStringLiteral("  10"));
        // The days run from 0 to 14, so an entry's index equals its value. The same holds for the
        // last hour and minute checked below.
        QCOMPARE(window->daysMenu->ListCount(), 15);
        QCOMPARE(window->daysMenu->List(14), QStringLiteral("  14"));
        QCOMPARE(window->hoursMenu->List(23), QStringLiteral("  23"));
        QCOMPARE(window->minutesMenu->List(59), QStringLiteral("  59"));
        // Row 0 stands for no group, so two groups make three rows and the first group sits at
        // index 1.
        QCOMPARE(window->bidGroupsMenu->ListCount(), 3);
        QCOMPARE(window->bidGroupsMenu->List(1), QStringLiteral("1 - Lenses  USD 25"));
        // An entry is the ID, " - ", the description, two blanks, "USD" and the price. With an
        // empty description the blanks on both sides meet, which gives three in a row.
        QCOMPARE(window->bidGroupsMenu->List(2), QStringLiteral("2 -   USD 7.5"));
        QCOMPARE(window->bidGroupsMenu->Text(), QStringLiteral("None selected"));
        QCOMPARE(window->timeLeftField->Text(), QStringLiteral("2 Hours 0 Minutes "));
    }

    // Which amount is shown depends first on the fixed price flag and then on the high bidder.
    // Price and minimum differ in every row, 10.00 against 10.50, so the result tells which of the
    // two was picked.
    void minimumBidShown_data()
    {
        QTest::addColumn<QString>("fixedPrice");
        QTest::addColumn<QString>("highBidder");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("minimumBid");
        QTest::addColumn<QString>("shown");
        // The fixed price wins over the bidder: this row has a bidder and a minimum of 10.50, yet
        // 10.00 is expected, and without the currency of the row.
        QTest::newRow("fixed price: the price alone") << "Y"
                                                      << "someone"
                                                      << "10.00"
                                                      << "10.50"
                                                      << "10.00";
        QTest::newRow("no bids yet: currency and price") << "N"
                                                         << "No bids yet"
                                                         << "10.00"
                                                         << "10.50"
                                                         << "US $10.00";
        QTest::newRow("with bids: currency and minimum bid") << "N"
                                                             << "someone"
                                                             << "10.00"
                                                             << "10.50"
                                                             << "US $10.50";
        // Amounts as a refresh stores them carry their currency: never a second one.
        QTest::newRow("with bids: a minimum with its own currency") << "N"
                                                                    << "someone"
                                                                    << "US $10.00"
                                                                    << "US $10.50"
                                                                    << "US $10.50";
        QTest::newRow("no bids yet: a price with its own currency") << "N"
                                                                    << "No bids yet"
                                                                    << "US $10.00"
                                                                    << "US $10.50"
                                                                    << "US $10.00";
    }

    // The currency column keeps "US $" from the auction struct in all rows; only the four fetched
    // fields change.
    void minimumBidShown()
    {
        QFETCH(QString, fixedPrice);
        QFETCH(QString, highBidder);
        QFETCH(QString, price);
        QFETCH(QString, minimumBid);
        auction a;
        a.fixedPrice = fixedPrice;
        a.highBidder = highBidder;
        a.price = price;
        a.minimumBid = minimumBid;
        addAuction(db(), a);
        open();
        QTEST(window->minBidField->Text(), "shown");
        // The same in every row, whether the price was stored as "10.00" or "US $10.00": the price
        // field adds the currency once, and also for a fixed price, where the minimum bid field
        // leaves it out.
        QCOMPARE(window->priceField->Text(), QStringLiteral("US $10.00"));
    }

    // Walks the form with the Tab key and then checks that two menu commands reach the focused
    // field and the window.
    void keyboardOrderAndMenus()
    {
        addAuction(db(), auction());
        open();
        window->usernameField->SetFocus();
        QStringList order{window->focusedControl()->Name};
        // The starting field plus twelve steps give the thirteen names expected below. A control
        // added to the Tab order needs another step here as well as its name in the list.
        for (int step = 0; step < 12; ++step) {
            WindowDriver::pressKeys(window, QKeySequence(Qt::Key_Tab));
            // If a step leaves the focus on no control, an empty name is noted, so the comparison
            // fails at that place instead of the test following a null pointer.
            order << (window->focusedControl() ? window->focusedControl()->Name : QString());
        }
        QCOMPARE(order, QStringList({"usernameField", "passwordField", "bidField", "quantityField",
                                     "daysMenu", "hoursMenu", "minutesMenu", "secondsMenu", "snipeButton",
                                     "messageField", "updateButton", "bidGroupsMenu", "addButton"}));

        // Select All reaches a read-only field; File > Close closes the window.
        window->usernameField->SetFocus();
        QVERIFY(WindowDriver::chooseMenu(QStringLiteral("EditSelectAll")));
        QCOMPARE(window->usernameField->SelText(), QStringLiteral("sniper1"));
        QVERIFY(WindowDriver::chooseMenu(QStringLiteral("FileClose")));
        // Both states count as closed, because a closed window is not necessarily deleted yet when
        // the menu command returns.
        QVERIFY(!window || window->Closed());
    }

    // Each check in its order: the first that fails names the case. A case without a message
    // writes the row.
    void bidLaterChecks_data()
    {
        // Most rows leave currency and minimum empty, so that no minimum stands in the way and the
        // bid reaches the check the row is about.
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("minimumBid");
        QTest::addColumn<qint64>("endIn"); // seconds from now; 0 stores "0", a listing without end
        QTest::addColumn<QString>("itemQuantity");
        QTest::addColumn<QString>("bid");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<qint64>("leadTime");
        QTest::addColumn<QString>("message");
        // Empty means that the bid is refused and no row may be written; otherwise it is the
        // quantity the row must hold.
        QTest::addColumn<QString>("storedQuantity");

        const QString set = QStringLiteral("Your bid has been set.");
        const QString below = QStringLiteral("Error: You bid is below the minimum bid amount.");
        const QString passed2 = QStringLiteral("(152) Error: The selected time has already passed.");
        const QString passed3 = QStringLiteral("(153) Error: The selected time has already passed.");
        const QString zero = QStringLiteral("(154) Error: Your bid must be greater than zero.");
        const QString quantity = QStringLiteral("(155) Error: The quantity must be at least 1.");
        const qint64 hours2 = 7200;

        QTest::newRow("below the minimum") << "US $"
                                           << "12.50" << hours2 << "1"
                                           << "12"
                                           << "1" << qint64(10) << below << "";
        // The limit itself is allowed: 12.50 against a minimum of 12.50 is set, while 12 in the
        // row above is refused.
        QTest::newRow("at the minimum") << "US $"
                                        << "12.50" << hours2 << "1"
                                        << "12.50"
                                        << "1" << qint64(10) << set << "1";
        // The amounts are compared as plain numbers whatever the currency: 1 is under 12.50, so a
        // currency other than the dollar does not switch the check off.
        QTest::newRow("another currency's minimum counts too") << "EUR "
                                                               << "12.50" << hours2 << "1"
                                                               << "1"
                                                               << "1" << qint64(10) << below << "";
        // A refresh stores the minimum with its currency text and no currency of the row.
        QTest::newRow("minimum as a refresh stores it") << ""
                                                        << "US $31.00" << hours2 << "1"
                                                        << "5"
                                                        << "1" << qint64(10) << below << "";
        // Both amounts use a decimal comma here. 30,99 is one cent under 31,00 and must be
        // refused, while the next row bids exactly 31,00 and passes.
        QTest::newRow("German minimum as a refresh stores it") << ""
                                                               << "EUR 31,00" << hours2 << "1"
                                                               << "30,99"
                                                               << "1" << qint64(10) << below << "";
        QTest::newRow("German bid at such a minimum") << ""
                                                      << "EUR 31,00" << hours2 << "1"
                                                      << "31,00"
                                                      << "1" << qint64(10) << set << "1";
        // The bid has a comma and the minimum a point. Reading the bid only up to the comma would
        // give 12, which is under 12.50, and would refuse a good bid.
        QTest::newRow("decimal comma above the minimum") << "US $"
                                                         << "12.50" << hours2 << "1"
                                                         << "12,60"
                                                         << "1" << qint64(10) << set << "1";
        // Reading only up to the comma would give 0 here and end in message 154 instead of a set
        // bid.
        QTest::newRow("half a euro with a decimal comma") << ""
                                                          << "" << hours2 << "1"
                                                          << "0,50"
                                                          << "1" << qint64(10) << set << "1";
        // The comma is understood for the check but not rewritten: the row must hold "12,50"
        // exactly as it was typed.
        QTest::newRow("decimal comma stored as typed") << "US $"
                                                       << "12" << hours2 << "1"
                                                       << "12,50"
                                                       << "1" << qint64(10) << set << "1";
        // The auction still has two hours to run, so it is the lead time of 0 alone that is
        // refused, with its own number 152.
        QTest::newRow("lead time 0") << ""
                                     << "" << hours2 << "1"
                                     << "5"
                                     << "1" << qint64(0) << passed2 << "";
        QTest::newRow("no end time") << ""
                                     << "" << qint64(0) << "1"
                                     << "5"
                                     << "1" << qint64(10) << passed3 << "";
        // The bid would be due at 5 - 10 = -5 seconds, five seconds ago, although the auction
        // itself is still open.
        QTest::newRow("ends before the lead time") << ""
                                                   << "" << qint64(5) << "1"
                                                   << "5"
                                                   << "1" << qint64(10) << passed3 << "";
        QTest::newRow("bid 0") << ""
                               << "" << hours2 << "1"
                               << "0"
                               << "1" << qint64(10) << zero << "";
        // More than zero, yet refused as zero: a thousandth is too small to count as an amount. A
        // plain comparison with 0 would let it through.
        QTest::newRow("bid a thousandth") << ""
                                          << "" << hours2 << "1"
                                          << "0.001"
                                          << "1" << qint64(10) << zero << "";
        // An empty field counts as a bid of 0 and gets the same message, not one of its own.
        QTest::newRow("no bid") << ""
                                << "" << hours2 << "1"
                                << ""
                                << "1" << qint64(10) << zero << "";
        // Asking for more than the auction offers is not an error: 12 wanted of 5 is lowered to 5,
        // and the bid is set.
        QTest::newRow("quantity capped by the auction's") << ""
                                                          << "" << hours2 << "5"
                                                          << "5"
                                                          << "12" << qint64(10) << set << "5";
        QTest::newRow("quantity under the auction's") << ""
                                                      << "" << hours2 << "10"
                                                      << "5"
                                                      << "2" << qint64(10) << set << "2";
        // No known quantity must not be taken as a limit of 0, which would lower every wish to
        // nothing. The 12 typed here is stored as 12; the next row shows the same for a stored 0.
        QTest::newRow("empty item quantity sets no cap") << ""
                                                         << "" << hours2 << ""
                                                         << "5"
                                                         << "12" << qint64(10) << set << "12";
        QTest::newRow("item quantity 0 sets no cap") << ""
                                                     << "" << hours2 << "0"
                                                     << "5"
                                                     << "3" << qint64(10) << set << "3";
        // A wish of 0 is refused, not raised to 1, even though the auction has 5 to offer.
        QTest::newRow("quantity 0") << ""
                                    << "" << hours2 << "5"
                                    << "5"
                                    << "0" << qint64(10) << quantity << "";
        // The largest choice the four menus allow: 14 days, 23 hours, 59 minutes and 59 seconds
        // are 1209600 + 82800 + 3540 + 59 = 1295999 seconds. The end lies 2000000 seconds ahead,
        // so the bid is due in 704001 seconds.
        QTest::newRow("longest lead time") << ""
                                           << "" << qint64(2000000) << "1"
                                           << "5"
                                           << "1" << qint64(1295999) << set << "1";
    }

    // Runs one row of the table: stores the auction, bids through the window, then checks the
    // message and, for an accepted bid, the row, the shown quantity and the live snipe.
    void bidLaterChecks()
    {
        QFETCH(QString, currency);
        QFETCH(QString, minimumBid);
        QFETCH(qint64, endIn);
        QFETCH(QString, itemQuantity);
        QFETCH(QString, bid);
        QFETCH(QString, quantity);
        QFETCH(qint64, leadTime);
        QFETCH(QString, message);
        QFETCH(QString, storedQuantity);

        auction a;
        a.currency = currency;
        a.minimumBid = minimumBid;
        a.quantity = itemQuantity;
        // 0 cannot go through plainMomentIn(), which would make it the present moment; a listing
        // without end is stored as the text "0".
        a.endingTime = endIn == 0 ? QStringLiteral("0") : TestClock::plainMomentIn(endIn);
        addAuction(db(), a);
        open();
        bidLater(bid, quantity, leadTime);

        QCOMPARE(window->messageField->Text(), message);
        // The outcome of these checks stands in the window's message field. No message box and no
        // alert may come up, whether the bid is accepted or refused.
        QCOMPARE(recorder->messages, QStringList());
        QCOMPARE(recorder->alerts, QStringList());
        if (storedQuantity.isEmpty()) {
            QCOMPARE(pendingRows(), QList<QStringList>());
            return;
        }
        // Stored in the item readers' eleven-digit form.
        const QString bidMoment = TestClock::stored(qint64(Val(a.endingTime)) - leadTime);
        // The last two columns stay empty: a snipe from "Bid Later" belongs to no group, and the
        // user name is not written although the program has one set.
        QCOMPARE(pendingRows(),
                 QList<QStringList>({{item, bid, storedQuantity, bidMoment, Str(leadTime), "", ""}}));
        // The field follows the cap, so the user sees what was really stored: after typing 12 for
        // an auction of 5 it reads 5.
        QCOMPARE(window->quantityField->Text(), storedQuantity);
        QVERIFY(hasLiveSnipe(item));
    }

    void secondBidLaterIsADuplicate()
    {
        addAuction(db(), auction());
        open();
        bidLater(QStringLiteral("20"), QStringLiteral("1"), 10);
        QCOMPARE(pendingRows().size(), 1);
        // The fields are left as the first bid left them, so the second click asks for exactly the
        // same bid.
        QVERIFY(WindowDriver::click(window->snipeButton));
        // The duplicate is said in a message box, unlike the refusals of bidLaterChecks(), which
        // go to the message field. The first bid left nothing in this list, so one entry is all
        // there may be.
        QCOMPARE(recorder->messages,
                 QStringList({"(151) Error: Duplicate snipe bid found.  Please edit your previous bid."}));
        QCOMPARE(pendingRows().size(), 1);
    }

    void bidLaterWantsAnItemNumber()
    {
        // Nothing is stored for an auction field that is no item number, so no snipe ever signs
        // in (sending the password) only to fail at its first bid.
        auction odd = auction();
        // Starts with digits, so a check that reads only the leading number would take it for 12
        // and let it pass.
        odd.id = QStringLiteral("12a45");
        addAuction(db(), odd);
        open(odd.id);
        // Forgets what opening the window may have asked for, so that the check at the end speaks
        // of "Bid Later" alone.
        site.clearRequests();
        bidLater(QStringLiteral("20"), QStringLiteral("1"), 10);
        QCOMPARE(recorder->messages, QStringList({"\"12a45\" is not an eBay item number."}));
        QCOMPARE(pendingRows().size(), 0);
        QVERIFY(!hasLiveSnipe(odd.id));
        QVERIFY(site.requests().isEmpty());
    }

    // The number of live snipes is limited by the slots of the application object. With all of
    // them taken the bid must be refused before a row is written, because a row without a slot
    // would have no live snipe behind it.
    void allSlotsTaken()
    {
        addAuction(db(), auction());
        // Empty bidding objects are enough: a slot counts as taken when it holds an object at all,
        // although there is no pending row for any of them.
        for (int slot = 0; slot < app::snipeSlots; ++slot)
            application.myBiddingClass[slot] = makeRef<biddingClass>();
        open();
        bidLater(QStringLiteral("20"), QStringLiteral("1"), 10);
        QCOMPARE(recorder->alerts,
                 QStringList({"(235) Error - Cannot add your snipe bid because Corvane currently "
                              "has 100 pending snipe bids.  Please try again later."}));
        QCOMPARE(application.snipeMaximumReached, QStringLiteral("Y"));
        QCOMPARE(pendingRows().size(), 0);

        // One free slot is enough.
        recorder->alerts.clear();
        // A slot in the middle, so the search has to find a gap between taken slots and not just
        // look past the last one.
        application.myBiddingClass[42].reset();
        QVERIFY(WindowDriver::click(window->snipeButton));
        QCOMPARE(recorder->alerts, QStringList());
        // The flag follows the latest attempt: the refusal set it to "Y", and the next bid that
        // finds a slot sets it back to "N".
        QCOMPARE(application.snipeMaximumReached, QStringLiteral("N"));
        QCOMPARE(pendingRows().size(), 1);
    }

    void unsynchronisedClockWarnsAndStillBids()
    {
        // Overrides the value from init(); 0 is what the window takes as a clock that was never
        // synchronised.
        application.timeDifference = 0;
        addAuction(db(), auction());
        open();
        bidLater(QStringLiteral("20"), QStringLiteral("1"), 10);
        QCOMPARE(
            recorder->alerts,
            QStringList({"(400) Warning - You haven't synchronized the Corvane time with eBay yet.  This may "
                         "cause your bid to be placed at the incorrect time."}));
        // The warning is only an alert. It does not take the place of the result: the bid is still
        // set and its row still written.
        QCOMPARE(window->messageField->Text(), QStringLiteral("Your bid has been set."));
        QCOMPARE(pendingRows().size(), 1);
    }

    void addToBidGroup_data()
    {
        QTest::addColumn<int>("groupRow");
        QTest::addColumn<bool>("pendingSnipe");
        QTest::addColumn<qint64>("endIn"); // 0 stores "0"
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("written");
        // The state of the finish timer after "Add": 1 when it was started to close the window, 0
        // when it was not. It is started after the refusals 301 and 302 too; only a click with no
        // group chosen leaves it alone.
        QTest::addColumn<int>("finishMode");

        QTest::newRow("none selected") << 0 << false << qint64(7200) << "" << false << 0;
        // Row 2 is the group with ID 7, whose entry begins "7 - Lenses - wide". The ID is what
        // stands before the first hyphen, so a second one in the description must not disturb it.
        QTest::newRow("group with a hyphen in its description")
            << 2 << false << qint64(7200) << "" << true << 1;
        // An item may have one snipe only. A pending one from outside the group blocks the item
        // from joining it, so both tables stay as they were.
        QTest::newRow("auction has a pending snipe")
            << 2 << true << qint64(7200) << "(301) Error: Duplicate snipe bid found. " << false << 1;
        const QString ended = QStringLiteral(
            "(302) Error: This auction has ended or has no end time, so it cannot be added to a bid group.");
        QTest::newRow("auction ended") << 2 << false << qint64(-60) << ended << false << 1;
        QTest::newRow("auction without end") << 2 << false << qint64(0) << ended << false << 1;
    }

    // Stores two groups so that a mix-up between the row in the menu, 2, and the group's ID, 7,
    // would show in the written row.
    void addToBidGroup()
    {
        QFETCH(int, groupRow);
        QFETCH(bool, pendingSnipe);
        QFETCH(qint64, endIn);
        QFETCH(QString, message);
        QFETCH(bool, written);
        QFETCH(int, finishMode);

        auction a;
        a.endingTime = endIn == 0 ? QStringLiteral("0") : TestClock::plainMomentIn(endIn);
        addAuction(db(), a);
        db().SqlExecute(QStringLiteral("insert into bidGroups (ID, description, price, difference) values "
                                       "('1', 'Lenses', '25', '10'), ('7', 'Lenses - wide', '30', '15')"));
        if (pendingSnipe)
            db().SqlExecute(QStringLiteral("insert into pendingSnipes (auctionID, price) values (?, '5')"),
                            {item});
        open();
        // Possible only after open(), since opening fills the menu from the bidGroups table.
        window->bidGroupsMenu->setListIndex(groupRow);
        QVERIFY(WindowDriver::click(window->addButton));

        QCOMPARE(recorder->messages, message.isEmpty() ? QStringList() : QStringList({message}));
        QCOMPARE(window->finishTimer->Mode(), finishMode);
        // The period is checked in every case, also when the timer was not started, so it is a
        // fixed property of the window and not set by "Add".
        QCOMPARE(window->finishTimer->Period(), qint64(5000));
        const QList<QStringList> items = rows(QStringLiteral(
            "select auctionID, bidGroupID, endingTime, auctionStatus, username from BidGroupItems"));
        if (!written) {
            QCOMPARE(items, QList<QStringList>());
            QCOMPARE(window->messageField->Text(), QString());
            return;
        }
        // The end of the auction is copied as it is stored, not shortened by the group's lead time
        // of 15 seconds, and the new item starts with the status "O".
        QCOMPARE(items, QList<QStringList>({{item, "7", a.endingTime, "O", ""}}));
        QCOMPARE(window->messageField->Text(), QStringLiteral("Your bid has been set."));
        // The scheduling made the group's pending snipe.
        QCOMPARE(rows(QStringLiteral("select auctionID, bidGroupID from pendingSnipes")),
                 QList<QStringList>({{item, "7"}}));
    }

    // A second "Add" while the first one's finish timer runs: its message is up when the timer
    // closes the window, and nothing may touch the window after that.
    void addClosesTheWindowFiveSecondsLater()
    {
        addAuction(db(), auction());
        db().SqlExecute(QStringLiteral("insert into bidGroups (ID, description, price, difference) "
                                       "values ('1', 'Lenses', '25', '10')"));
        open();
        window->bidGroupsMenu->setListIndex(1);
        QVERIFY(WindowDriver::click(window->addButton));
        // Taken while the window is alive. The callback below may use it only until the window is
        // deleted, so both calls on the timer come before the wait.
        Timer &finish = *window->finishTimer;
        QCOMPARE(finish.Mode(), 1);
        QCOMPARE(finish.Period(), qint64(5000));
        // The finish timer's moment comes while the message is up.
        bool closedWhileShown = false;
        // Called by the recorder while the message is up, that is, in the middle of the second
        // click's handling. The test makes the timer's moment come just there instead of waiting
        // five real seconds.
        recorder->whileShown = [&](const QString &) {
            // Stopped first, so the timer cannot also fire by itself once its action has been run
            // by hand.
            finish.Stop();
            finish.Event_Action();
            // Closing does not delete the window at once. The wait lets events run until the
            // QPointer turns null, or gives up after five seconds and leaves the flag false.
            closedWhileShown = QTest::qWaitFor([&] { return !window; }, 5000);
        };
        QVERIFY(WindowDriver::click(window->addButton));
        // The callback holds references to local variables, so it has to be removed before this
        // function ends.
        recorder->whileShown = nullptr;
        // The second "Add" is a duplicate because the first one already made the group's pending
        // snipe for this item.
        QCOMPARE(recorder->messages, QStringList({"(301) Error: Duplicate snipe bid found. "}));
        QVERIFY(closedWhileShown);
    }

    // A write that fails is said with the window's own message: nothing is shown as set, no
    // snipe is armed, the window stays open with what was typed, and the program goes on.
    void failedWritesAreSaid_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("refused"); // the statement a trigger refuses
        QTest::addColumn<QString>("message");
        const QString missing = QStringLiteral("Error: The database is missing or corrupted.");
        // Each button has its own table to write and its own number in front of the same text, so
        // the message tells which write failed.
        QTest::newRow("Bid Later") << "snipe"
                                   << "insert on pendingSnipes"
                                   << "(150) " + missing;
        QTest::newRow("Add to a bid group") << "add"
                                            << "insert on BidGroupItems"
                                            << "(300) " + missing;
        QTest::newRow("Update") << "update"
                                << "update on auctions"
                                << "(158) " + missing;
    }

    void failedWritesAreSaid()
    {
        QFETCH(QString, button);
        QFETCH(QString, refused);
        QFETCH(QString, message);
        application.siteID = QStringLiteral("1");
        // "Update" needs a good page to get as far as its write; otherwise it would stop at the
        // page with another message.
        site.route("GET", "www.ebay.com/itm//123456789012",
                   FakeReply::page(sitePage("us-newer.html").toUtf8()));
        addAuction(db(), auction());
        db().SqlExecute(QStringLiteral("insert into bidGroups (ID, description, price, difference) values "
                                       "('1', 'Lenses', '25', '10')"));
        // Only the one named statement is refused, so reading, and writing to other tables, still
        // work and the failure happens exactly at the step under test.
        QVERIFY(refuseWrites(db(), refused));
        open();
        const QStringList shownBefore = {window->auctionTitleField->Text(), window->priceField->Text(),
                                         window->minBidField->Text()};
        // Bid, lead time and group are all filled in whichever button is pressed, so each button
        // has valid input and can fail only at its write. The quantity keeps the "1" it opens
        // with.
        WindowDriver::type(window->bidField, QStringLiteral("20"));
        chooseLeadTime(window, 10);
        window->bidGroupsMenu->setListIndex(1);
        QVERIFY(WindowDriver::click(button == "snipe" ? window->snipeButton
                                    : button == "add" ? window->addButton
                                                      : window->updateButton));
        // Waits, because "Update" first has to fetch its page and the message comes after the
        // click has returned. The two other buttons pass through the same check.
        QTRY_COMPARE(recorder->messages, QStringList({message}));

        QVERIFY(!application.Quitting());
        QVERIFY(window && !window->Closed());
        // After a successful "Add" this timer would be running and close the window. Here it must
        // rest, or the user would lose what was typed.
        QCOMPARE(window->finishTimer->Mode(), 0);
        QCOMPARE(window->messageField->Text(), QString());
        QCOMPARE(window->bidField->Text(), QStringLiteral("20"));
        QCOMPARE((QStringList{window->auctionTitleField->Text(), window->priceField->Text(),
                              window->minBidField->Text()}),
                 shownBefore);
        // Also checked for "Add": when the group item cannot be stored, the scheduling that would
        // make its pending snipe must not go ahead.
        QCOMPARE(rows(QStringLiteral("select auctionID from pendingSnipes")), QList<QStringList>());
        QCOMPARE(rows(QStringLiteral("select auctionID from BidGroupItems")), QList<QStringList>());
        // The fetched page carries another title, so the old one in the row shows that nothing of
        // the page was stored.
        QCOMPARE(rows(QStringLiteral("select title from auctions")), QList<QStringList>({{auction().title}}));
        QVERIFY(!hasLiveSnipe(item));
    }

    // Each row describes what the fake site answers and what must follow: the addresses asked for
    // in order, the message, and the four fields shown. Message 156 stands for an update from the
    // item page, 157 for one from a Motors page.
    void update_data()
    {
        QTest::addColumn<QString>("siteID");
        QTest::addColumn<QString>("itemID");
        QTest::addColumn<QString>("itemPath");     // route of the item page
        QTest::addColumn<QString>("itemPage");     // fixture, or empty for an empty page
        QTest::addColumn<QString>("motorsHeader"); // a Location value naming a Motors page
        QTest::addColumn<QStringList>("requested");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("shown"); // title, price, minimum bid, end date

        const QString motorsUrl =
            QStringLiteral("http://offer.ebay.com/ebaymotors/ws/eBayISAPI.dll?ViewItem&item=556677889900");
        const QString usItem = QStringLiteral("https://www.ebay.com/itm//123456789012");
        // A mark, not a value to be shown: update() recognises it and then demands that window and
        // row are as they were before the click.
        const QString stored = QStringLiteral("(unchanged)");

        QTest::newRow("US item page")
            << "1" << item << "www.ebay.com/itm//123456789012"
            << "us-newer.html"
            << "" << QStringList{usItem} << "(156) The auction has been updated."
            << QStringList{"Vintage Brass Ship Compass", "US $12.00", "US $12.50", "03/12/17 08:00:00"};
        // The route leaves out the query, while the expected address includes it. Only the
        // comparison of the addresses proves that the right item number was asked for.
        QTest::newRow("German item page, over HTTPS")
            << "3"
            << "334455667788"
            << "www.ebay.de/itm/ws/eBayISAPI.dll"
            << "de-newer.html"
            << "" << QStringList{"https://www.ebay.de/itm/ws/eBayISAPI.dll?ViewItem&item=334455667788"}
            << "(156) The auction has been updated."
            << QStringList{"Alte Messing Tischlampe", "EUR 20,00", "EUR 20,00", "07/13/17 19:40:00"};
        // An empty item page whose Location names a Motors page leads to a second request. Both
        // addresses are expected in this order, and the details come from the second page.
        QTest::newRow("Motors detour from an empty item page")
            << "1"
            << "556677889900"
            << "www.ebay.com/itm//556677889900"
            << "" << motorsUrl << QStringList{"https://www.ebay.com/itm//556677889900", motorsUrl}
            << "(157) The auction has been updated."
            << QStringList{"1967 Ford Mustang Fastback", "US $12,500.00", "US $12,500.00",
                           "03/12/17 07:00:00"};
        // The address names the Motors section but lies on a foreign host, so there must be one
        // request only. The body that came with the same answer is a full item page, and the
        // update is made from that.
        QTest::newRow("Motors address off the site is not followed")
            << "1" << item << "www.ebay.com/itm//123456789012"
            << "us-newer.html"
            << "http://motors.example.net/ebaymotors/556677889900" << QStringList{usItem}
            << "(156) The auction has been updated."
            << QStringList{"Vintage Brass Ship Compass", "US $12.00", "US $12.50", "03/12/17 08:00:00"};
        // Port 80 belongs to plain HTTP, so an HTTPS request sent there would not be understood.
        // The port is dropped and the rest of the address stays the same.
        QTest::newRow("Motors address on port 80 of HTTPS goes to the default port")
            << "1"
            << "556677889900"
            << "www.ebay.com/itm//556677889900"
            << ""
            << "https://offer.ebay.com:80/ebaymotors/ws/eBayISAPI.dll?ViewItem&item=556677889900"
            << QStringList{"https://www.ebay.com/itm//556677889900",
                           "https://offer.ebay.com/ebaymotors/ws/eBayISAPI.dll?ViewItem&item=556677889900"}
            << "(157) The auction has been updated."
            << QStringList{"1967 Ford Mustang Fastback", "US $12,500.00", "US $12,500.00",
                           "03/12/17 07:00:00"};
        // The page is readable but describes item 223344556677, so its details must reach neither
        // the open auction nor the row of that other item.
        QTest::newRow("page of another item changes nothing")
            << "1" << item << "www.ebay.com/itm//123456789012"
            << "us-older.html"
            << "" << QStringList{usItem} << "(236) Error - Unable to update the auction from its item page."
            << QStringList{stored};
        // A request that brings no page is said too, and changes nothing.
        QTest::newRow("item page request fails")
            << "1" << item << "www.ebay.com/itm//123456789012" << failedRequest << "" << QStringList{usItem}
            << "(236) Error - Unable to update the auction from its item page." << QStringList{stored};
        const QString motorsFails = QStringLiteral("http://offer.ebay.com/ebaymotors/fails");
        // The detour is followed, since the address is on the site, but it brings nothing. The
        // item page was empty too, so there are no details to fall back on and the message names
        // the Motors page.
        QTest::newRow("Motors page request fails")
            << "1" << item << "www.ebay.com/itm//123456789012"
            << "" << motorsFails << QStringList{usItem, motorsFails}
            << "(237) Error - Unable to update the auction from its eBay Motors page." << QStringList{stored};
    }

    void update()
    {
        QFETCH(QString, siteID);
        QFETCH(QString, itemID);
        QFETCH(QString, itemPath);
        QFETCH(QString, itemPage);
        QFETCH(QString, motorsHeader);
        QFETCH(QStringList, requested);
        QFETCH(QString, message);
        QFETCH(QStringList, shown);

        application.siteID = siteID;
        application.timeDifference = 0;
        // Three kinds of answer: a dropped connection, a page with an empty body, or a fixture.
        FakeReply page =
            itemPage == failedRequest
                ? FakeReply::reset()
                : FakeReply::page(itemPage.isEmpty() ? QByteArray() : sitePage(itemPage).toUtf8());
        // The Location goes out on a 301 answer together with the body. Reading both from one
        // answer is what lets the window use the page when it does not follow the address.
        if (!motorsHeader.isEmpty())
            page.header("Location", motorsHeader.toUtf8()).status = 301;
        site.route("GET", itemPath, page);
        site.route("GET", "offer.ebay.com/ebaymotors/fails", FakeReply::reset());
        // The cookie comes with the Motors page only, so finding it in the application later tells
        // that this page was fetched and its headers were read.
        site.route(
            "GET", "offer.ebay.com/ebaymotors/ws/eBayISAPI.dll",
            FakeReply::page(sitePage("motors.html").toUtf8()).header("Set-Cookie", "nonsession=M1; path=/"));

        auction a;
        a.id = itemID;
        addAuction(db(), a);
        // The item of the older page is tracked too: a page of it must not reach its row.
        auction other;
        other.id = QStringLiteral("223344556677");
        other.title = QStringLiteral("Other box");
        addAuction(db(), other);
        open(itemID);
        // Taken before the click, as the measure for the rows in which nothing may change.
        const QStringList before = {window->auctionTitleField->Text(), window->priceField->Text(),
                                    window->minBidField->Text(), window->endTimeField->Text()};
        QVERIFY(WindowDriver::click(window->updateButton));
        // The click only starts the request. The message is the last sign of the work, so the
        // checks below wait for it.
        QTRY_COMPARE(recorder->messages, QStringList{message});

        QStringList urls;
        for (const FakeRequest &request : site.requests()) {
            urls << request.url;
            // Holds for the second request of a detour as well.
            QVERIFY(request.header("cookie").isNull());
        }
        // Qt sends a request again when its connection drops before any answer.
        urls.removeDuplicates();
        // Compares the order too: the item page has to be asked for before the Motors page.
        QCOMPARE(urls, requested);
        const QStringList now = {window->auctionTitleField->Text(), window->priceField->Text(),
                                 window->minBidField->Text(), window->endTimeField->Text()};
        const QList<QStringList> stored = rows(
            QStringLiteral("select title, endingTime, displayEndDate from auctions where ID = ?"), {itemID});
        // Checked in every row, before the early return, so that it also covers the page which
        // belongs to this other item.
        QCOMPARE(rows(QStringLiteral("select title from auctions where ID = ?"), {other.id}),
                 QList<QStringList>({{other.title}}));
        if (shown == QStringList{QStringLiteral("(unchanged)")}) {
            QCOMPARE(now, before);
            QCOMPARE(stored, QList<QStringList>({{a.title, a.endingTime, a.displayEndDate}}));
            return;
        }
        QCOMPARE(now, shown);
        // The row takes the page's details but keeps its own end; a Motors page leaves the
        // displayed end date as it was.
        const bool motors = requested.size() == 2;
        QCOMPARE(stored, QList<QStringList>(
                             {{shown[0], a.endingTime, motors ? a.displayEndDate : window->displayEndDate}}));
        // Works in both directions: the cookie must be kept after a Motors page and must be absent
        // after a plain item page.
        QCOMPARE(application.cookies.contains(QStringLiteral("nonsession=M1")), motors);
    }

    void motorsAddressFromAReply_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("followed");
        QTest::newRow("site host") << "https://www.ebay.com/ebaymotors/1"
                                   << "https://www.ebay.com/ebaymotors/1";
        // The host is compared without regard to case, but the address comes back spelled as it
        // was received.
        QTest::newRow("letter case") << "HTTP://OFFER.EBAY.COM/ebaymotors/1"
                                     << "HTTP://OFFER.EBAY.COM/ebaymotors/1";
        QTest::newRow("other scheme") << "ftp://www.ebay.com/ebaymotors/1"
                                      << "";
        // The host begins with the site's name but ends in another domain, so comparing only the
        // beginning of the address would be wrong.
        QTest::newRow("host that only begins like the site's")
            << "http://www.ebay.com.example.net/ebaymotors/1"
            << "";
        // In a web address the part before "@" is a user name; the host here is example.net.
        QTest::newRow("site name as user name") << "http://www.ebay.com@example.net/ebaymotors/1"
                                                << "";
        // The word alone names the section but is no address, so nothing is returned.
        QTest::newRow("no address") << "ebaymotors"
                                    << "";
    }

    void motorsAddressFromAReply()
    {
        QFETCH(QString, value);
        // Only the first value that names the section counts; a header name does not.
        InternetHeaders headers;
        // The word stands in the header's name here. If names counted, every row would get "name
        // only" or nothing.
        headers.AppendHeader(QStringLiteral("X-Name-ebaymotors"), QStringLiteral("name only"));
        headers.AppendHeader(QStringLiteral("Location"), value);
        // A valid address in a later header. The rows that expect an empty result prove that the
        // search ends at the first value naming the section and does not move on to this one.
        headers.AppendHeader(QStringLiteral("Link"), QStringLiteral("https://www.ebay.com/ebaymotors/2"));
        QTEST(findEbayMotorsUrl(headers), "followed");
    }

    void updateRefusesAnItemNumberThatIsNotOne()
    {
        auction a;
        // Put into the path of the item address as it stands, this text would lead to another
        // page, because ".." steps up one level.
        a.id = QStringLiteral("12/../34");
        addAuction(db(), a);
        open(a.id);
        QVERIFY(WindowDriver::click(window->updateButton));
        QCOMPARE(recorder->messages, QStringList({"\"12/../34\" is not an eBay item number."}));
        // A request would leave only once events run, so the test gives it a tenth of a second
        // before it counts none.
        QTest::qWait(100);
        QCOMPARE(site.requests().size(), 0);
    }

    void remainingTime_data()
    {
        QTest::addColumn<QString>("end"); // seconds from now, or a stored text as it is
        QTest::addColumn<QString>("text");
        // Milliseconds until the text is worked out again: every second while seconds lead, every
        // ten seconds below an hour, every minute from an hour upwards and for a closed auction.
        QTest::addColumn<qint64>("period");

        QTest::newRow("0") << "+0"
                           << "Closed" << qint64(60000);
        QTest::newRow("1") << "+1"
                           << "1 Seconds " << qint64(1000);
        QTest::newRow("59") << "+59"
                            << "59 Seconds " << qint64(1000);
        // From here two units are shown, the largest that fits and the next one, even if that is
        // 0. Each of these rows sits on or next to the border between two units.
        QTest::newRow("60") << "+60"
                            << "1 Minutes 0 Seconds " << qint64(10000);
        QTest::newRow("65") << "+65"
                            << "1 Minutes 5 Seconds " << qint64(10000);
        QTest::newRow("3599") << "+3599"
                              << "59 Minutes 59 Seconds " << qint64(10000);
        QTest::newRow("3600") << "+3600"
                              << "1 Hours 0 Minutes " << qint64(60000);
        QTest::newRow("86399") << "+86399"
                               << "23 Hours 59 Minutes " << qint64(60000);
        QTest::newRow("86400") << "+86400"
                               << "1 Days 0 Hours " << qint64(60000);
        // 90061 seconds are 1 day, 1 hour, 1 minute and 1 second. Only the first two units appear;
        // the rest is dropped, not rounded.
        QTest::newRow("90061") << "+90061"
                               << "1 Days 1 Hours " << qint64(60000);
        QTest::newRow("past") << "-5"
                              << "Closed" << qint64(60000);
        QTest::newRow("no end") << "0"
                                << "Closed" << qint64(60000);
        QTest::newRow("empty end") << ""
                                   << "Closed" << qint64(60000);
    }

    void remainingTime()
    {
        QFETCH(QString, end);
        auction a;
        // A sign marks seconds from now and is understood by toLongLong(): "+65" gives 65 and "-5"
        // gives -5. Without a sign the text is stored as it is, which keeps "+0", an end at this
        // very moment, apart from "0", a listing without end.
        a.endingTime =
            end.startsWith('+') || end.startsWith('-') ? TestClock::plainMomentIn(end.toLongLong()) : end;
        addAuction(db(), a);
        open();
        QTEST(window->timeLeftField->Text(), "text");
        QTEST(window->Timer1->Period(), "period");
        // The same in every row, "Closed" included: the end of an auction does not switch this
        // timer off.
        QCOMPARE(window->Timer1->Mode(), 2);
    }
};

// Supplies main(): it creates the Qt application the windows need and runs the private slots of
// the class. The generated moc file is included after it because the class is declared in this
// source file and not in a header.
QTEST_MAIN(test_newsnipe)
#include "test_newsnipe.moc"
