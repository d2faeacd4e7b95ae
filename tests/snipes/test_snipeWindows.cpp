// The edit snipe window and the item window driven as the user drives them, from the main
// window's lists, with the fake site standing in for the auction site.
#include "BrowserRecorder.h"
#include "TestClock.h"
#include "WindowDriver.h"
#include "auctionFixture.h"
#include "core/app.h"
#include "core/editFieldClass.h"
#include "leadTimeMenus.h"
#include "listCells.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/EditField.h"
#include "platform/ListBox.h"
#include "platform/Numbers.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/TabPanel.h"
#include "platform/Timer.h"
#include "platform/shownText.h"
#include "programTest.h"
#include "refusedWrites.h"
#include "siteFixtures.h"
#include "snipeFixture.h"
#include "sniping/biddingClass.h"
#include "sniping/snipeMoment.h"
#include "sniping/snipingTimerClass.h"
#include "store/auctionDatabase.h"
#include "ui/main/mainWindow.h"
#include "ui/snipes/editSnipeWindow.h"
#include "ui/snipes/itemWindow.h"
#include "ui/snipes/newBidWindow.h"
#include "ui/snipes/viewItemSnipeWindow.h"

#include <QLabel>
#include <QTreeView>
#include <QtTest>

namespace
{
// The id the compass carries: tests store an auction without naming an id and then look for its
// row, its pending snipe and its live snipe by this text. It has to match what brassCompass()
// sets.
const QString item = QStringLiteral("123456789012");
// A second auction for the tests where two rows must be told apart. In itemUpdate it is also the
// item that the older US page belongs to.
const QString otherItem = QStringLiteral("223344556677");
constexpr qint64 twoHours = 7200;

// Shared by all the tests below. initTestCase builds it, after QTEST_MAIN has made the
// QApplication in main; as a plain global object it would be constructed before that. Each test
// starts by resetting it.
std::unique_ptr<snipeFixture> corvane;

// Good only between initTestCase and cleanupTestCase, since it dereferences the fixture pointer
// without a check.
app &application()
{
    return *corvane->application;
}

// Read anew at each call, because init opens a main window for each test. A pointer kept from one
// test must not be used in the next.
mainWindow *mainWin()
{
    return application().aliasMainWindow;
}

// The compass with its own texts and no currency of its own; tests change what they look at.
struct auction : trackedAuction {
    // endingTime is reckoned when the object is made: 7200 + 30 = 7230 seconds ahead. A test that
    // freezes the clock therefore freezes it before it declares an auction.
    auction() : trackedAuction(brassCompass())
    {
        buyPrice = QStringLiteral("99.00");
        // Two pieces on offer. editRefuses counts on this number when it types 5 and expects the
        // field to be cut to 2.
        quantity = QStringLiteral("2");
        endingTime = snipeFixture::momentIn(twoHours + 30);
        // The two end texts are plain strings with no tie to endingTime. The edit window shows
        // endDate, the item window displayEndDate, both as stored, so the tests compare them
        // without formatting a date.
        endDate = QStringLiteral("03/12/27 08:00:00");
        displayEndDate = QStringLiteral("Friday, March 12");
        seller = QStringLiteral("brassworks");
        notes = QStringLiteral("stored notes");
    }
};

// Writes the row straight into the program's database. The main window's list doesn't learn of it
// by this call; view() and edit() reload the lists before they look for the row.
void addAuction(const auction &a)
{
    ::addAuction(*application().auctionDB, a);
}

// The Ref a test keeps holds on to the snipe after a save has replaced it, so old and new can be
// compared by identity and the old one's timer can still be examined.
Ref<biddingClass> liveSnipeOf(const QString &itemID)
{
    return ::liveSnipeOf(application(), itemID);
}

// Tests read the columns by position: 1 is the price, so value(0).value(1) is the stored bid of
// the first row. The whole result is also taken before and after an action to show that nothing in
// the pending snipes changed.
QList<QStringList> pendingRows()
{
    return corvane->rows("select auctionID, price, quantity, endingTime, difference from pendingSnipes");
}

} // namespace

// Drives both windows against a real database and a fake site. A typical test stores rows, lets
// edit() or view() open the window through the main window, types and clicks, and then compares
// three things: what the window shows, what the tables hold and which live snipe is armed. init
// and cleanup run around each data row, so no row sees the windows or auctions of the one before.
class test_snipeWindows : public QObject
{
    Q_OBJECT

    // Opens the edit window of the item's pending snipe from the main window, as the user does:
    // by the Edit button, or by a double click on the row.
    editSnipeWindow *edit(const QString &itemID, bool doubleClick = false)
    {
        mainWindow *main = mainWin();
        // The row was written behind the main window's back, so the list is loaded again before
        // rowOf looks for it. The tab is then brought to the front so that the click lands on a
        // visible list.
        main->loadSnipes();
        main->TabPanel1->setValue(1);
        // Counted first because an edit window of the same snipe may already be open, as in
        // editCloses. One more than before proves that this action opened a window, and exactly
        // one.
        const int before = int(WindowDriver::openWindowsOf<editSnipeWindow>().size());
        const int row = rowOf(main->pendingSnipesBox, itemID);
        // A double click opens the window by itself; the other road needs the row selected before
        // the button is pressed. Either gives nullptr when a step fails, so callers check the
        // result with QVERIFY before they use it.
        if (doubleClick) {
            if (!WindowDriver::doubleClickRow(main->pendingSnipesBox, row))
                return nullptr;
        } else if (!WindowDriver::clickRow(main->pendingSnipesBox, row) ||
                   !WindowDriver::click(main->editSnipesButton)) {
            return nullptr;
        }
        const QList<editSnipeWindow *> windows = WindowDriver::openWindowsOf<editSnipeWindow>();
        if (windows.size() != before + 1)
            return nullptr;
        // Puts the new window in front, so that typed text and menu choices go to it and not to
        // the main window.
        WindowDriver::activate(windows.last());
        return windows.last();
    }

    // Opens an item window from the main window's auction list and its Open button.
    itemWindow *view(const QString &itemID)
    {
        mainWindow *main = mainWin();
        // As in edit(), the list is filled from the database and its tab shown before the row is
        // clicked. Opening the same item twice gives two windows, so the count is again compared
        // with the one before.
        main->showTable();
        main->TabPanel1->setValue(0);
        const int before = int(WindowDriver::openWindowsOf<itemWindow>().size());
        if (!WindowDriver::clickRow(main->auctionsBox, rowOf(main->auctionsBox, itemID)) ||
            !WindowDriver::click(main->openItemButton))
            return nullptr;
        const QList<itemWindow *> windows = WindowDriver::openWindowsOf<itemWindow>();
        if (windows.size() != before + 1)
            return nullptr;
        WindowDriver::activate(windows.last());
        return windows.last();
    }

    // The pending snipe of the item with its live snipe armed, two hours and ten seconds from now.
    void pendingSnipe(const QString &price = "12.00", const QString &quantity = "1", qint64 lead = 10)
    {
        // The bid moment is the compass's end less the lead: with the default lead of 10 that is
        // 7200 + 30 - 10 = 7220 seconds ahead. The moment and the lead are stored separately and
        // have to agree.
        corvane->addPendingSnipe(item, snipeFixture::momentIn(int(twoHours + 30 - lead)), price, QString(),
                                 Str(lead), quantity);
        // Arms live snipes from the stored rows, so it comes after the row is written. Tests that
        // only add the row, such as editLoads, have a pending snipe but no live one.
        application().loadSnipeBids();
    }

  private slots:
    void initTestCase()
    {
        corvane = std::make_unique<snipeFixture>();
        // The program asks for item pages over https, so the fake site's authority has to be
        // accepted before the first request.
        corvane->site.trustTestAuthority();
    }

    // Destroys the fixture while the QApplication still exists. Left to static destruction, it
    // would go after main had returned.
    void cleanupTestCase() { corvane.reset(); }

    void init()
    {
        corvane->reset();
        // Lifts the refusing trigger that failedWritesAreSaid sets and doesn't take away itself.
        // Without this the updates of later tests would fail too.
        allowWrites(*application().auctionDB);
        // Several tests select from auctions without a where clause and expect exactly one row, so
        // rows of an earlier test must be gone.
        application().auctionDB->SqlExecute("delete from auctions");
        application().timeDifference = 0;
        // Comes last, so the window opens on the emptied table and the reset time difference.
        corvane->openMainWindow();
    }

    // Qt Test calls this after a failed test as well, so a frozen clock or a window left open by
    // an early return doesn't reach the next one.
    void cleanup()
    {
        Clock::clearTestOffset();
        // The main window is left for the fixture's reset. The other windows are closed first and
        // their objects deleted next, so none of them is still there when the fixture is reset.
        for (Window *open : Window::openWindows()) {
            if (open != mainWin())
                open->Close();
        }
        WindowDriver::deleteClosedWindows();
        corvane->reset();
    }

    // The edit snipe window.

    void editLoads_data()
    {
        QTest::addColumn<QString>("siteID");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("storedBid");
        QTest::addColumn<QString>("storedQuantity");
        QTest::addColumn<qint64>("lead");
        QTest::addColumn<QString>("bid");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QList<int>>("menus"); // days, hours, minutes, seconds

        // 90 seconds is one minute and thirty seconds in the menus. The stored bid 25 gains its
        // two decimals when shown.
        QTest::newRow("listed with US $") << "1"
                                          << ""
                                          << "25"
                                          << "3" << qint64(90) << "25.00"
                                          << "3" << QList<int>{0, 0, 1, 30};
        // Site 3 writes decimals with a comma, so 12,5 is filled up to 12,50 and not turned into
        // 12.50. The lead of 86400 seconds is exactly one day.
        QTest::newRow("own currency, decimal comma") << "3"
                                                     << "EUR "
                                                     << "12,5"
                                                     << "1" << qint64(86400) << "12,50"
                                                     << "1" << QList<int>{1, 0, 0, 0};
        // 14 days, 23 hours, 59 minutes and 59 seconds make 1295999 seconds, one second short of
        // fifteen days: each menu stands at its last entry.
        QTest::newRow("the longest lead the menus hold")
            << "1"
            << "$"
            << "7"
            << "1" << qint64(14 * 86400 + 23 * 3600 + 59 * 60 + 59) << "7.00"
            << "1" << QList<int>{14, 23, 59, 59};
        // Twenty whole days leave no hours, minutes or seconds over, and the days menu ends at 14,
        // so the window shows 14, 0, 0, 0.
        QTest::newRow("a longer lead shows the last day") << "1"
                                                          << ""
                                                          << "7"
                                                          << "1" << qint64(20 * 86400) << "7.00"
                                                          << "1" << QList<int>{14, 0, 0, 0};
        // An empty stored quantity is shown as 1, and a lead of zero leaves the four menus at
        // zero.
        QTest::newRow("no stored quantity") << "1"
                                            << ""
                                            << "7"
                                            << "" << qint64(0) << "7.00"
                                            << "1" << QList<int>{0, 0, 0, 0};
    }

    void editLoads()
    {
        QFETCH(QString, siteID);
        QFETCH(QString, currency);
        QFETCH(QString, storedBid);
        QFETCH(QString, storedQuantity);
        QFETCH(qint64, lead);
        QFETCH(QString, bid);
        QFETCH(QString, quantity);
        QFETCH(QList<int>, menus);

        // Frozen before the moments are worked out. If one second went by before the window
        // opened, the time left would no longer be the full "2 Hours 0 Minutes ".
        Clock::freezeAt(QDateTime::currentDateTime());
        application().siteID = siteID;
        auction a;
        a.currency = currency;
        a.endingTime = snipeFixture::momentIn(twoHours);
        addAuction(a);
        // With the long leads this moment lies in the past: 7200 - 1295999 is far below zero. The
        // row is still listed and the window still opens, since the moment is judged when saving
        // and not when loading.
        corvane->addPendingSnipe(item, snipeFixture::momentIn(int(twoHours - lead)), storedBid, QString(),
                                 Str(lead), storedQuantity);
        editSnipeWindow *window = edit(item);
        QVERIFY(window);

        QCOMPARE(window->Title(), QString("Modify Snipe Bid"));
        QCOMPARE(window->bidField->Text(), bid);
        QCOMPARE(window->quantityField->Text(), quantity);
        QCOMPARE(leadTimeShown(window), menus);
        // The prices are the stored texts with the row's currency in front, and keep their decimal
        // point even on the German site. Only the bid is rewritten in the site's form.
        QCOMPARE((QStringList{window->auctionIDField->Text(), window->auctionTitleField->Text(),
                              window->priceField->Text(), window->minBidField->Text(),
                              window->buyPriceField->Text(), window->endTimeField->Text(),
                              window->timeLeftField->Text()}),
                 (QStringList{item, a.title, currency + "10.00", currency + "10.50", currency + "99.00",
                              a.endDate, "2 Hours 0 Minutes "}));
        QVERIFY(window->messageField->ReadOnly() && !window->bidField->ReadOnly());
    }

    void editRefuses_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<QString>("bid");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<qint64>("lead");
        QTest::addColumn<bool>("started");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("quantityAfter");

        const QString passed = "Error: Selected time is already passed.";
        const QString below = "Error: You bid is below the minimum bid amount.";
        // The bid of 1 is also below the minimum of 10.50. The started message wins, which shows
        // that it is checked first.
        QTest::newRow("started: nothing else is looked at")
            << ""
            << "10.50"
            << "1"
            << "1" << qint64(10) << true
            << "Error: This snipe has already started and can no longer be changed."
            << "1";
        // One cent under the minimum. The "no quantity" row bids exactly 10.50 and gets past this
        // check, so the two rows together fix the border.
        QTest::newRow("below the minimum") << ""
                                           << "10.50"
                                           << "10.49"
                                           << "1" << qint64(10) << false << below << "1";
        // The same border with decimal commas: 19,99 against 20,00 must be read as amounts, cents
        // included.
        QTest::newRow("below the minimum of another currency") << "EUR "
                                                               << "20,00"
                                                               << "19,99"
                                                               << "1" << qint64(10) << false << below << "1";
        // A lead of 7200 + 600 = 7800 seconds against an end 7230 seconds ahead puts the moment
        // 570 seconds in the past. Both the bid and the moment are wrong here, and the bid is
        // reported.
        QTest::newRow("the minimum speaks before the moment")
            << ""
            << "10.50"
            << "1"
            << "1" << twoHours + 600 << false << below << "1";
        // The field keeps its 0: a quantity that is too small is refused, while one that is too
        // large is cut.
        QTest::newRow("no quantity") << ""
                                     << "10.50"
                                     << "10.50"
                                     << "0" << qint64(10) << false
                                     << "Error: The quantity must be at least 1."
                                     << "0";
        // The bid passes, 5 becomes the 2 on offer, and only then is the moment found to be 570
        // seconds past. The cut quantity stays in the field although nothing is saved.
        QTest::newRow("quantity cut to the offer, then the moment")
            << ""
            << "10.50"
            << "11"
            << "5" << twoHours + 600 << false << passed << "2";
        // With no minimum there is nothing to compare the bid with, so the separate check for zero
        // has to catch it.
        QTest::newRow("no minimum shown: a zero bid")
            << ""
            << ""
            << "0"
            << "1" << qint64(10) << false << "Error: Your bid must be greater than zero."
            << "1";
    }

    void editRefuses()
    {
        QFETCH(QString, currency);
        QFETCH(QString, minimum);
        QFETCH(QString, bid);
        QFETCH(QString, quantity);
        QFETCH(qint64, lead);
        QFETCH(bool, started);
        QFETCH(QString, message);
        QFETCH(QString, quantityAfter);

        auction a;
        a.currency = currency;
        a.minimumBid = minimum;
        addAuction(a);
        pendingSnipe();
        // Kept to show afterwards that a refused save leaves this same object armed, and doesn't
        // swap it for an equal one.
        const Ref<biddingClass> live = liveSnipeOf(item);
        QVERIFY(live);
        editSnipeWindow *window = edit(item);
        QVERIFY(window);
        // Starting takes the row out of the pending snipes.
        if (started)
            application().auctionDB->SqlExecute("delete from pendingSnipes");
        // Taken after the delete of the started case, so there it is an empty list. The later
        // comparison then shows that the refused save didn't put the row back.
        const QList<QStringList> before = pendingRows();

        // Typing adds to what a field holds, so the loaded text is cleared first. Otherwise a bid
        // of 1 would be typed onto 12.00.
        window->bidField->setText(QString());
        WindowDriver::type(window->bidField, bid);
        window->quantityField->setText(QString());
        WindowDriver::type(window->quantityField, quantity);
        chooseLeadTime(window, lead);
        QVERIFY(WindowDriver::click(window->saveButton));

        QCOMPARE(window->messageField->Text(), message);
        QCOMPARE(window->quantityField->Text(), quantityAfter);
        QCOMPARE(pendingRows(), before);
        QCOMPARE(liveSnipeOf(item), live);
        // An armed snipe's timer points back to its snipe; a released one's is empty, as
        // editSaveArmsTheSnipeAgain checks. Looking at the live list alone wouldn't show that the
        // timer had been let go.
        QVERIFY(live->snipeTimer->aliasMyBiddingClass == live);
        // Mode 0 means the timer is off. It is the one that closes the window after a successful
        // save, so a refused save must leave it unstarted and the message readable.
        QCOMPARE(window->finishTimer->Mode(), 0);
        QVERIFY(!window->Closed());
    }

    // The minimum, the buy-it-now price and the price as a refresh stores them: with their
    // currency text, the row's own currency empty or the same.
    void editChecksTheMinimumAsRefreshed_data()
    {
        QTest::addColumn<QString>("siteID");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<QString>("buyPrice");
        QTest::addColumn<QString>("bid");
        QTest::addColumn<bool>("set");

        // A number reader that stops at the first letter would take "US $31.00" for 0 and let a
        // bid of 5 through. The currency text has to be passed over before the amounts are
        // compared.
        QTest::newRow("US form, below") << "1"
                                        << ""
                                        << "US $31.00"
                                        << "US $99.00"
                                        << "5" << false;
        // 31 without decimals equals US $31.00: a bid at the minimum is enough, and the form it is
        // typed in doesn't matter.
        QTest::newRow("US form, at the minimum") << "1"
                                                 << ""
                                                 << "US $31.00"
                                                 << "US $99.00"
                                                 << "31" << true;
        // 30,99 is one cent under 31,00, so a reader that drops the part after the comma would
        // still refuse it. The next row shows that the full 31,00 is accepted.
        QTest::newRow("German form, below") << "3"
                                            << ""
                                            << "EUR 31,00"
                                            << "EUR 99,00"
                                            << "30,99" << false;
        QTest::newRow("German form, at the minimum") << "3"
                                                     << ""
                                                     << "EUR 31,00"
                                                     << "EUR 99,00"
                                                     << "31,00" << true;
        // Here both the row and the price text name the currency. The minimum must still read as
        // 31 and must not be shown with the currency twice.
        QTest::newRow("the row's currency as well, below") << "1"
                                                           << "US $"
                                                           << "US $31.00"
                                                           << "US $99.00"
                                                           << "30.99" << false;
    }

    void editChecksTheMinimumAsRefreshed()
    {
        QFETCH(QString, siteID);
        QFETCH(QString, currency);
        QFETCH(QString, minimum);
        QFETCH(QString, buyPrice);
        QFETCH(QString, bid);
        QFETCH(bool, set);

        TestClock::freeze();
        application().siteID = siteID;
        auction a;
        a.currency = currency;
        a.minimumBid = minimum;
        a.buyPrice = buyPrice;
        // The current price takes the same text as the minimum, so the three price fields can be
        // checked for a doubled currency in one comparison.
        a.price = minimum;
        addAuction(a);
        // Its stored bid of 12.00 lies below the minimum of 31. The window opens on it all the
        // same, because the minimum is only enforced by Save.
        pendingSnipe();
        editSnipeWindow *window = edit(item);
        QVERIFY(window);
        // Shown as stored, never with a second currency text.
        QCOMPARE((QStringList{window->minBidField->Text(), window->buyPriceField->Text(),
                              window->priceField->Text()}),
                 (QStringList{minimum, buyPrice, minimum}));

        window->bidField->setText(QString());
        WindowDriver::type(window->bidField, bid);
        QVERIFY(WindowDriver::click(window->saveButton));
        QCOMPARE(window->messageField->Text(),
                 set ? QString("Status: Your bid has been set.")
                     : QString("Error: You bid is below the minimum bid amount."));
        // A saved bid is stored as typed, so 31 stays 31 and isn't filled up to 31.00. A refused
        // one leaves the 12.00 from pendingSnipe.
        QCOMPARE(pendingRows().value(0).value(1), set ? bid : QString("12.00"));
    }

    void editSaveArmsTheSnipeAgain()
    {
        auction a;
        addAuction(a);
        pendingSnipe("12.00", "1", 10);
        // Serves the bidding pages for this item, so that the renewed snipe finds an answer when
        // it starts during the test.
        corvane->routeRoad(item, "1", "<p>you're the high bidder</p>");
        const Ref<biddingClass> old = liveSnipeOf(item);
        QVERIFY(old);
        // A QPointer turns null when the window object is deleted, which is what the wait further
        // down looks for. A plain pointer would dangle there.
        QPointer<editSnipeWindow> window = edit(item, true);
        QVERIFY(window);

        // A new bid moment 32 seconds ahead: the start, 30 seconds before it, is two seconds away.
        const qint64 lead = Val(a.endingTime) - (Date().TotalSeconds() + 32);
        window->bidField->setText(QString());
        WindowDriver::type(window->bidField, "15,25");
        window->quantityField->setText(QString());
        WindowDriver::type(window->quantityField, "2");
        // The end is about 7230 seconds away and the new moment 32, so the lead is about 7198
        // seconds: 1 hour, 59 minutes and 58 seconds in the menus.
        chooseLeadTime(window, lead);
        QVERIFY(WindowDriver::click(window->saveButton));

        // Reckoned back from the end and the lead, the two values the window works with. Taking
        // now plus 32 again would drift by the time spent typing.
        const QString moment = TestClock::stored(qint64(Val(a.endingTime)) - lead);
        QCOMPARE(window->messageField->Text(), QString("Status: Your bid has been set."));
        QCOMPARE(pendingRows(), (QList<QStringList>{{item, "15,25", "2", moment, Str(lead)}}));
        // The table keeps the comma as it was typed, while the main window's list, already
        // refreshed by the save, shows the amount in the site's form with its currency.
        QCOMPARE(mainWin()->pendingSnipesBox->Cell(0, 4), QString("US $15.25"));
        // The old snipe is released; a new one is armed for the new moment.
        QVERIFY(!old->snipeTimer->aliasMyBiddingClass);
        const Ref<biddingClass> renewed = liveSnipeOf(item);
        QVERIFY(renewed && renewed != old);
        QCOMPARE((QStringList{renewed->currentSnipePrice, renewed->currentSnipeQuantity,
                              renewed->currentSnipeTime}),
                 (QStringList{"15,25", "2", moment}));
        // The window closes itself by a timer, so the event loop has to run: QTRY keeps it going
        // until the object is deleted or three seconds have passed.
        QTRY_VERIFY_WITH_TIMEOUT(!window, 3000);

        // The site sees the snipe start at its new moment, not two hours later.
        const auto first = corvane->site.waitForRequest([](const FakeRequest &) { return true; }, 10000);
        // The first request of any kind counts. Ten seconds are plenty for a start two seconds
        // away and far too few for the old moment two hours off, so a snipe still armed for the
        // old time fails here.
        QVERIFY(first);
        // Bidding starts 30 seconds before the moment, and the first request must not come
        // earlier. The extra 50 milliseconds allow for timer and clock rounding.
        QVERIFY(first->wallTime.toMSecsSinceEpoch() >= snipeMoment::instantMs(moment) - 30000 - 50);
    }

    void editSaveWithTheMainWindowClosed()
    {
        addAuction(auction());
        pendingSnipe();
        // A second live snipe of the same item, in another slot: both go.
        const Ref<biddingClass> first = liveSnipeOf(item);
        // Put into slot 60 by hand, with nothing armed: it only carries the item's id. A save that
        // stopped at the first match would leave it behind.
        auto second = makeRef<biddingClass>();
        second->currentSnipeID = item;
        application().myBiddingClass[60] = second;
        corvane->closeMainWindow();
        // With no main window there is no list to open it from, so the window is made directly and
        // given the item, the bid with its currency and the lead in seconds.
        QPointer<editSnipeWindow> window = newWindow<editSnipeWindow>();
        window->setParams(item, "US $12.00", "10");
        QVERIFY(WindowDriver::activate(window));

        window->bidField->setText(QString());
        WindowDriver::type(window->bidField, "13");
        QVERIFY(WindowDriver::click(window->saveButton));

        QCOMPARE(window->messageField->Text(), QString("Status: Your bid has been set."));
        QCOMPARE(pendingRows().value(0).value(1), QString("13"));
        QVERIFY(!first->snipeTimer->aliasMyBiddingClass);
        // The slot itself must be empty. liveSnipeOf alone couldn't show this, as it gives back
        // one snipe of the item and says nothing of a second.
        QVERIFY(!application().myBiddingClass[60]);
        const Ref<biddingClass> renewed = liveSnipeOf(item);
        QVERIFY(renewed && renewed != first && renewed->currentSnipePrice == "13");
        // The null test comes first, because the pointer is cleared when the window is deleted and
        // Closed() could then not be called.
        QTRY_VERIFY_WITH_TIMEOUT(!window || window->Closed(), 3000);
    }

    void editCloses_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("File > Close") << "menu";
        QTest::newRow("close box") << "box";
    }

    // Two windows stand on the same snipe and the second is closed with an unsaved bid in it.
    // Whichever road is taken, just that window goes, without a save and without touching the
    // first window, the main window or the live snipe.
    void editCloses()
    {
        QFETCH(QString, how);
        addAuction(auction());
        pendingSnipe();
        const Ref<biddingClass> live = liveSnipeOf(item);
        editSnipeWindow *first = edit(item);
        editSnipeWindow *second = edit(item, true);
        QVERIFY(first && second);
        const QList<QStringList> before = pendingRows();
        // Leaves an unsaved change in the window, so closing has something to drop. If any of the
        // three roads saved it, 99 would turn up in pendingRows().
        WindowDriver::type(second->bidField, "99");

        // The menu command carries no window, so it acts on the one in front. That is the second,
        // which edit() activated last.
        if (how == "cancel")
            QVERIFY(WindowDriver::click(second->cancelButton));
        else if (how == "menu")
            QVERIFY(WindowDriver::chooseMenu("FileClose"));
        else
            WindowDriver::closeBox(second);

        QCOMPARE(WindowDriver::openWindowsOf<editSnipeWindow>(), QList<editSnipeWindow *>{first});
        QVERIFY(mainWin() && !mainWin()->Closed());
        QCOMPARE(pendingRows(), before);
        QCOMPARE(liveSnipeOf(item), live);
    }

    // A write that fails is said with the window's own message and never shown as done: the
    // window stays with what was typed, and the snipe keeps its stored bid and its live snipe.
    void failedWritesAreSaid_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("refused"); // the statement a trigger refuses
        QTest::addColumn<QString>("message");
        QTest::newRow("edit snipe") << "edit"
                                    << "update on pendingSnipes"
                                    << "(102) Error: The database is missing or corrupted.";
        QTest::newRow("item notes") << "item"
                                    << "update on auctions"
                                    << "(137) Error: The database is missing or corrupted.";
    }

    void failedWritesAreSaid()
    {
        QFETCH(QString, window);
        QFETCH(QString, refused);
        QFETCH(QString, message);
        TestClock::freeze();
        addAuction(auction());
        pendingSnipe();
        const Ref<biddingClass> live = liveSnipeOf(item);
        QVERIFY(live);
        const QList<QStringList> pendingBefore = pendingRows();
        const QList<QStringList> notesBefore = corvane->rows("select userDescription from auctions");
        // Set after the rows are stored and their state is read. From here on the chosen kind of
        // update fails inside the database, until init of the next test lifts it.
        QVERIFY(refuseWrites(*application().auctionDB, refused));

        // Held as the common base type, so that the checks after the two branches serve both
        // windows. It would become null if the failed save had closed and deleted the window.
        QPointer<Window> open;
        QString kept;
        if (window == "edit") {
            editSnipeWindow *w = edit(item);
            QVERIFY(w);
            w->bidField->setText(QString());
            WindowDriver::type(w->bidField, "15");
            QVERIFY(WindowDriver::click(w->saveButton));
            QVERIFY(w->messageField->Text() != "Status: Your bid has been set.");
            QCOMPARE(w->finishTimer->Mode(), 0);
            open = w;
            kept = w->bidField->Text();
        } else {
            itemWindow *w = view(item);
            QVERIFY(w);
            w->notesField->setText(QString());
            WindowDriver::type(w->notesField, "15");
            QVERIFY(WindowDriver::click(w->saveButton));
            open = w;
            kept = w->notesField->Text();
        }

        // The list must hold exactly this one entry: a second message for the same failure, or
        // none, fails the test.
        QCOMPARE(corvane->messages().messages, QStringList{message});
        QVERIFY(!application().Quitting());
        QVERIFY(open && !open->Closed());
        QCOMPARE(kept, QString("15"));
        QCOMPARE(pendingRows(), pendingBefore);
        QCOMPARE(corvane->rows("select userDescription from auctions"), notesBefore);
        // The old live snipe must not be released before the write has succeeded. Otherwise a
        // failed save would leave the item with a pending row and nothing armed to bid for it.
        QCOMPARE(liveSnipeOf(item), live);
        QVERIFY(live->snipeTimer->aliasMyBiddingClass == live);
    }

    // A stored title of two megabytes, kept whole: selected in the main window's lists and shown in
    // each window that shows it, Qt is given a line of it, and the program reads it back whole.
    void aLongTitleIsShownInPart_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("item window") << "item";
        QTest::newRow("new snipe") << "new snipe";
        QTest::newRow("edit snipe") << "edit snipe";
        QTest::newRow("bid information") << "bid information";
    }

    void aLongTitleIsShownInPart()
    {
        QFETCH(QString, window);
        Clock::freezeAt(QDateTime::currentDateTime());
        auction a;
        // 14 characters times 150000, plus 12, make 2,100,012 characters. The different ending
        // lets a title that lost its tail be noticed.
        a.title = QString("Brass compass ").repeated(150000) + "with its box";
        addAuction(a);
        pendingSnipe();
        // Gives the bid information window a finished snipe to open, ended a minute ago. The row
        // is stored in all four cases but only the last one uses it.
        application().auctionDB->SqlExecute("insert into completedSnipes (auctionID, endingTime, difference, "
                                            "result) values (?, ?, '10', '2')",
                                            {item, snipeFixture::momentIn(-60)});

        mainWindow *main = mainWin();
        // The list whose row is examined at the end. The edit snipe and bid information cases
        // replace it with the list they open their window from.
        ListBox *list = main->auctionsBox;
        StaticText *title = nullptr;
        if (window == "item") {
            itemWindow *shown = view(item);
            QVERIFY(shown);
            title = shown->titleField;
        } else if (window == "new snipe") {
            // view() isn't used here because it would open an item window. The row is only
            // selected, and New Snipe then takes its item from that selection.
            main->showTable();
            QVERIFY(WindowDriver::clickRow(list, rowOf(list, item)));
            QVERIFY(WindowDriver::click(main->newSnipeButton));
            const QList<newBidWindow *> shown = WindowDriver::openWindowsOf<newBidWindow>();
            QCOMPARE(shown.size(), 1);
            title = shown.first()->auctionTitleField;
        } else if (window == "edit snipe") {
            editSnipeWindow *shown = edit(item);
            QVERIFY(shown);
            list = main->pendingSnipesBox;
            title = shown->auctionTitleField;
        } else {
            list = main->completedSnipesBox;
            main->loadCompletedSnipes();
            main->TabPanel1->setValue(1);
            QVERIFY(WindowDriver::clickRow(list, rowOf(list, item)));
            QVERIFY(WindowDriver::click(main->viewSnipesButton));
            const QList<viewItemSnipeWindow *> shown = WindowDriver::openWindowsOf<viewItemSnipeWindow>();
            QCOMPARE(shown.size(), 1);
            title = shown.first()->titleField;
        }

        // Looked up only now, since view() and edit() load their lists again and an index taken
        // earlier might be stale.
        const int row = rowOf(list, item);
        QVERIFY(row >= 0);
        // The model's data is what Qt lays out and draws, so each of its cells must stay within
        // one line's length. Cell() below reads the program's own text, which must still be whole.
        for (int column = 0; column < list->ColumnCount(); ++column)
            QVERIFY(list->view()->model()->index(row, column).data().toString().size() <=
                    shownText::lineChars);
        // Trimmed because the list pads its cells with blanks; the comparison is about the title
        // alone.
        QVERIFY(list->Cell(row, 1).trimmed() == a.title);
        const QString label = static_cast<QLabel *>(title->widget())->text();
        // Exactly lineChars characters, and the next check wants them to be the start of the
        // title, so nothing such as an ellipsis may be added to mark the cut.
        QCOMPARE(label.size(), shownText::lineChars);
        QVERIFY(a.title.startsWith(label));
        QVERIFY(title->Text() == a.title);
        QVERIFY(corvane->rows("select title from auctions") == QList<QStringList>{{a.title}});
    }

    // The item window.

    void itemShows_data()
    {
        QTest::addColumn<QString>("end"); // seconds from now, or a stored text when not a number
        QTest::addColumn<QString>("fixedPrice");
        QTest::addColumn<QString>("buyPrice");
        QTest::addColumn<QString>("snipeBid");
        QTest::addColumn<QStringList>("shown"); // time left, minimum bid, Buy It Now, current bid
        QTest::addColumn<int>("period");

        // Days ahead, the window refreshes once a minute. The stored bid appears in brackets
        // behind the current price, and the Buy It Now price stays without a currency because it
        // was stored without one.
        QTest::newRow("two days ahead, with a snipe")
            << "172800"
            << "N"
            << "99.00"
            << "25"
            << QStringList{"2 Days 0 Hours ", "US $10.50", "99.00", "US $10.00 (snipe bid set at $ 25)"}
            << 60000;
        // 1800 seconds are shown as minutes and seconds, so the refresh quickens to every ten
        // seconds.
        QTest::newRow("half an hour ahead")
            << "1800"
            << "N"
            << "99.00"
            << "" << QStringList{"30 Minutes 0 Seconds ", "US $10.50", "99.00", "US $10.00"} << 10000;
        // Under a minute the seconds are counted down, which needs a refresh each second. An empty
        // Buy It Now price leaves its field empty.
        QTest::newRow("45 seconds ahead")
            << "45"
            << "N"
            << ""
            << "" << QStringList{"45 Seconds ", "US $10.50", "", "US $10.00"} << 1000;
        // Once ended, the minimum reads N/A. The stored Buy It Now text is a page label and not a
        // price, so the field stays empty.
        QTest::newRow("ended") << "-60"
                               << "N"
                               << "Auction Payments:"
                               << "" << QStringList{"Closed", "N/A", "", "US $10.00"} << 60000;
        // An ending time of 0 also counts as closed, yet the minimum isn't N/A: for a fixed price
        // the field shows the price, 10.00, without the currency.
        QTest::newRow("fixed price without an end")
            << "end 0"
            << "Y"
            << "99.00"
            << "" << QStringList{"Closed", "10.00", "99.00", "US $10.00"} << 60000;
    }

    void itemShows()
    {
        QFETCH(QString, end);
        QFETCH(QString, fixedPrice);
        QFETCH(QString, buyPrice);
        QFETCH(QString, snipeBid);
        QFETCH(QStringList, shown);
        QFETCH(int, period);

        // Frozen before the ending time is stored. With a running clock "45 Seconds " could
        // already read 44 when the window is compared.
        Clock::freezeAt(QDateTime::currentDateTime());
        auction a;
        a.currency = "US $";
        a.endingTime = end == "end 0" ? "0" : snipeFixture::momentIn(end.toInt());
        a.fixedPrice = fixedPrice;
        a.buyPrice = buyPrice;
        addAuction(a);
        if (!snipeBid.isEmpty())
            corvane->addPendingSnipe(item, snipeFixture::momentIn(3600), snipeBid);
        itemWindow *window = view(item);
        QVERIFY(window);

        // The main window keeps the selection as the list cell has it, with three leading blanks.
        // The item window must strip them, or its ID would match no row in the database.
        QCOMPARE(mainWin()->presentSelectedID, "   " + item);
        QCOMPARE(window->ID, item);
        QCOMPARE((QStringList{window->itemField->Text(), window->titleField->Text(),
                              window->sellerField->Text(), window->highbidderField->Text(),
                              window->timeField->Text(), window->notesField->Text()}),
                 (QStringList{item, a.title, a.seller, a.highBidder, a.displayEndDate, a.notes}));
        QCOMPARE((QStringList{window->timeLeftField->Text(), window->minBidField->Text(),
                              window->buyItNowField->Text(), window->priceField->Text()}),
                 shown);
        // Mode 2 repeats, so the time left keeps being refreshed at the period checked next.
        QCOMPARE(window->Timer1->Mode(), 2);
        QCOMPARE(window->Timer1->Period(), qint64(period));
        QCOMPARE(window->auctionClosed, shown[0] == "Closed" ? 1 : 0);
    }

    // A refresh stores prices with their own currency beside the row's currency: shown once.
    void itemShowsAPriceWithItsCurrencyOnce()
    {
        Clock::freezeAt(QDateTime::currentDateTime());
        auction a;
        a.currency = "US $";
        // Price and minimum bring their own currency while the row has the same one. Putting the
        // row's in front without looking would give "US $US $10.00".
        a.price = "US $10.00";
        a.minimumBid = "US $10.50";
        addAuction(a);
        itemWindow *window = view(item);
        QVERIFY(window);
        QCOMPARE((QStringList{window->priceField->Text(), window->minBidField->Text()}),
                 (QStringList{"US $10.00", "US $10.50"}));
    }

    void itemNotes()
    {
        addAuction(auction());
        itemWindow *first = view(item);
        // The same item opens a second, separate window and doesn't bring back the first. Both
        // loaded the stored notes before either saves.
        itemWindow *second = view(item);
        QVERIFY(first && second && first != second);

        first->notesField->setText(QString());
        WindowDriver::type(first->notesField, "ask about shipping");
        QVERIFY(WindowDriver::click(first->saveButton));
        QCOMPARE(corvane->rows("select userDescription from auctions"),
                 QList<QStringList>{{"ask about shipping"}});
        // A window already open keeps its own text.
        QCOMPARE(second->notesField->Text(), QString("stored notes"));

        // Typed and not saved: gone with the window.
        WindowDriver::type(first->notesField, " and insurance");
        // Closing neither asks nor saves, so the window opened next reads the notes of the last
        // Save.
        first->Close();
        itemWindow *third = view(item);
        QVERIFY(third);
        QCOMPARE(third->notesField->Text(), QString("ask about shipping"));

        // Emptied notes can be saved as well: the row ends up with an empty text and not with its
        // old notes.
        third->notesField->setText(QString());
        QVERIFY(WindowDriver::click(third->saveButton));
        QCOMPARE(corvane->rows("select userDescription from auctions"), QList<QStringList>{{""}});
    }

    void itemBrowserAndBid()
    {
        addAuction(auction());
        auction other;
        other.id = otherItem;
        addAuction(other);
        itemWindow *window = view(item);
        QVERIFY(window);
        // Takes the addresses the program hands to the browser, so the test can read them. It has
        // to exist before the button is clicked.
        BrowserRecorder browser;
        QVERIFY(WindowDriver::click(window->browserButton));
        QCOMPARE(browser.urls, QStringList{"http://www.ebay.com/itm/_/" + item});

        // Each click opens another bid window, even for an item that has one already. With the
        // menu command below that makes the three windows counted at the end.
        QVERIFY(WindowDriver::click(window->bidButton));
        QVERIFY(WindowDriver::click(window->bidButton));
        // Manage > Bid in front of the item window: its item, not the main window's selection.
        mainWin()->auctionsBox->setListIndex(rowOf(mainWin()->auctionsBox, otherItem));
        // The bid windows just opened stand in front, so the item window is brought back before
        // the menu is used. The command takes its item from the front window.
        QVERIFY(WindowDriver::activate(window));
        QVERIFY(WindowDriver::chooseMenu("ManageBid"));
        const QList<newBidWindow *> bids = WindowDriver::openWindowsOf<newBidWindow>();
        QCOMPARE(bids.size(), 3);
        for (newBidWindow *bid : bids)
            QCOMPARE(bid->auctionIDField->Text(), item);
        QVERIFY(!window->Closed());
    }

    void itemUpdate_data()
    {
        QTest::addColumn<QString>("siteID");
        QTest::addColumn<QString>("itemID");
        QTest::addColumn<QString>("itemPath");     // route of the item page
        QTest::addColumn<QString>("itemPage");     // fixture, or empty for an empty page
        QTest::addColumn<QString>("motorsHeader"); // a Location value naming a Motors page
        QTest::addColumn<QStringList>("requested");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title"); // shown and stored; empty when nothing changes

        const QString motorsUrl =
            "http://offer.ebay.com/ebaymotors/ws/eBayISAPI.dll?ViewItem&item=556677889900";
        QTest::newRow("item page") << "1" << item << "www.ebay.com/itm/" + item << "us-newer.html"
                                   << "" << QStringList{"https://www.ebay.com/itm/" + item}
                                   << "(133) The auction has been updated."
                                   << "Vintage Brass Ship Compass";
        // The German address has two slashes before the id. The route and the expected request
        // repeat it as the program sends it; with one slash the fake site would have no page for
        // it.
        QTest::newRow("German item page") << "3"
                                          << "334455667788"
                                          << "www.ebay.de/itm//334455667788"
                                          << "de-newer.html"
                                          << "" << QStringList{"https://www.ebay.de/itm//334455667788"}
                                          << "(133) The auction has been updated."
                                          << "Alte Messing Tischlampe";
        // The item page answers with a redirect to the Motors address, so two requests are
        // expected, in this order. The Motors page then supplies the title.
        QTest::newRow("Motors detour")
            << "1"
            << "556677889900"
            << "www.ebay.com/itm/556677889900"
            << "" << motorsUrl << QStringList{"https://www.ebay.com/itm/556677889900", motorsUrl}
            << "(135) The auction has been updated."
            << "1967 Ford Mustang Fastback";
        QTest::newRow("page of another item")
            << "1" << item << "www.ebay.com/itm/" + item << "us-older.html"
            << "" << QStringList{"https://www.ebay.com/itm/" + item}
            << "(139) Error - Unable to update the auction from its item page."
            << "";
        // The redirect leads to the Motors page of 556677889900 while the window shows another
        // item. The page arrives, but must not be taken for this auction's.
        QTest::newRow("Motors page of another item")
            << "1" << item << "www.ebay.com/itm/" + item << "" << motorsUrl
            << QStringList{"https://www.ebay.com/itm/" + item, motorsUrl}
            << "(141) Error - Unable to update the auction from its eBay Motors page."
            << "";
        // Nothing to read at all is reported as a failed download, with a message different from
        // that for a page of the wrong item.
        QTest::newRow("empty page") << "1" << item << "www.ebay.com/itm/" + item << ""
                                    << "" << QStringList{"https://www.ebay.com/itm/" + item}
                                    << "(134) Error, unable to download the auction data!"
                                    << "";
    }

    void itemUpdate()
    {
        QFETCH(QString, siteID);
        QFETCH(QString, itemID);
        QFETCH(QString, itemPath);
        QFETCH(QString, itemPage);
        QFETCH(QString, motorsHeader);
        QFETCH(QStringList, requested);
        QFETCH(QString, message);
        QFETCH(QString, title);

        application().siteID = siteID;
        FakeReply page = FakeReply::page(itemPage.isEmpty() ? QByteArray() : sitePage(itemPage).toUtf8());
        // A Location value turns the reply into a 301. header() gives back the reply itself, so
        // the status is set on page and not on a copy.
        if (!motorsHeader.isEmpty())
            page.header("Location", motorsHeader.toUtf8()).status = 301;
        corvane->site.route("GET", itemPath, page);
        // Routed in every case, not only for Motors. A needless visit would therefore succeed
        // quietly, and it is the comparison with requested that catches it.
        corvane->site.route("GET", "offer.ebay.com/ebaymotors/ws/eBayISAPI.dll",
                            FakeReply::page(sitePage("motors.html").toUtf8()));
        auction a;
        a.id = itemID;
        addAuction(a);
        // The item of the older page is tracked too: its page refreshes its own row, but must not
        // show, or count, as this auction's.
        auction other;
        other.id = otherItem;
        other.title = "Other box";
        addAuction(other);

        itemWindow *window = view(itemID);
        QVERIFY(window);
        // Typed behind the stored notes and not saved. The update rewrites other fields of the
        // window and must leave this text alone.
        WindowDriver::type(window->notesField, ", typed");
        // Title and price joined into one text, so one comparison later shows that a failed update
        // changed neither.
        const QString before = window->titleField->Text() + "|" + window->priceField->Text();
        QVERIFY(WindowDriver::click(window->updateButton));
        // The click only starts the download, so the test waits for the message that ends it
        // before it looks at requests, fields or the database.
        QTRY_COMPARE(corvane->messages().messages, QStringList{message});

        QStringList urls;
        for (const FakeRequest &request : corvane->site.requests())
            urls << request.url;
        QCOMPARE(urls, requested);
        // Notes typed and not saved stay, whatever the update did.
        QCOMPARE(window->notesField->Text(), QString("stored notes, typed"));
        const QList<QStringList> stored =
            corvane->rows("select title, userDescription from auctions where ID = ?", {itemID});
        // The failing cases end here: window and row must be as they were. The checks below apply
        // only to an update that brought a new title.
        if (title.isEmpty()) {
            QCOMPARE(window->titleField->Text() + "|" + window->priceField->Text(), before);
            QCOMPARE(stored, (QList<QStringList>{{a.title, a.notes}}));
            return;
        }
        QCOMPARE(window->titleField->Text(), title);
        // The stored notes are still the old ones: the update neither saves what was typed nor
        // clears what was there.
        QCOMPARE(stored, (QList<QStringList>{{title, a.notes}}));
        // Only the Motors road refreshes the main window's auction list.
        const int listed = rowOf(mainWin()->auctionsBox, itemID);
        // Two expected requests mark the Motors case. For it the list shows the new title at once;
        // for a plain item page the cell must still hold the old one, though window and database
        // have changed.
        QCOMPARE(mainWin()->auctionsBox->Cell(listed, 1).trimmed() == title, requested.size() == 2);
    }
};

// Supplies main with a QApplication and runs the private slots. The class and its Q_OBJECT live in
// this source file, so the moc output has to be included after it.
QTEST_MAIN(test_snipeWindows)
#include "test_snipeWindows.moc"
