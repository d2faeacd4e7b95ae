// The shown end dates in the nine display formats and the fallback.
#include "TestClock.h"
#include "core/endDateFormat.h"
#include "platform/Date.h"
#include "platform/Numbers.h"

#include <QTest>

namespace
{
// Gives a calendar time as the text that displayText takes for an ending time, the Date's total
// seconds written out by TestClock::plain, so the rows below can name readable times instead of
// second counts.
QString moment(int year, int month, int day, int hour, int minute, int second)
{
    return TestClock::plain(Date(year, month, day, hour, minute, second).TotalSeconds());
}
} // namespace

class test_endDateFormat : public QObject
{
    Q_OBJECT
  private slots:
    void displayText_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("endingTime");
        QTest::addColumn<QString>("endDate");
        QTest::addColumn<QString>("shown");
        // Rows 1 to 8 share this time so that only the format code differs. Month 3 and day 5 tell
        // month-first from day-first, and hour 14 shows as 02 with PM in the 12-hour formats.
        const QString afternoon = moment(2011, 3, 5, 14, 7, 9);
        const QString pageEnd = QStringLiteral("Mar-05-11 14:07:09");
        QTest::newRow("1") << "1" << afternoon << pageEnd << "03/05/11 02:07:09 PM";
        QTest::newRow("2") << "2" << afternoon << pageEnd << "03/05/11 14:07:09";
        QTest::newRow("3") << "3" << afternoon << pageEnd << "05.03.11 02:07:09 PM";
        QTest::newRow("4") << "4" << afternoon << pageEnd << "05.03.11 14:07:09";
        QTest::newRow("5") << "5" << afternoon << pageEnd << "05/03/11 02:07:09 PM";
        QTest::newRow("6") << "6" << afternoon << pageEnd << "05/03/11 14:07:09";
        QTest::newRow("7") << "7" << afternoon << pageEnd << "03.05.11 02:07:09 PM";
        QTest::newRow("8") << "8" << afternoon << pageEnd << "03.05.11 14:07:09";
        // Format 9 shows the page's end text with " PT" added, not a date built from the seconds.
        // With empty end text only the suffix is left, as the next row shows.
        QTest::newRow("9: the page's own end") << "9" << afternoon << pageEnd << "Mar-05-11 14:07:09 PT";
        QTest::newRow("9 without end text") << "9" << afternoon << ""
                                            << " PT";
        // The fallback has the layout of format 1 but leaves the hour unpadded: 2:07:09 here
        // against 02:07:09 there.
        QTest::newRow("empty code keeps one-digit hour")
            << "" << afternoon << pageEnd << "03/05/11 2:07:09 PM";
        QTest::newRow("unknown code") << "10" << afternoon << pageEnd << "03/05/11 2:07:09 PM";
        // Hour 0 must show as 12 with AM in a 12-hour format, but as 00 in the 24-hour row after
        // it.
        QTest::newRow("half past midnight, 12-hour") << "1" << moment(2011, 3, 5, 0, 30, 0) << ""
                                                     << "03/05/11 12:30:00 AM";
        QTest::newRow("half past midnight, 24-hour") << "2" << moment(2011, 3, 5, 0, 30, 0) << ""
                                                     << "03/05/11 00:30:00";
        QTest::newRow("morning gets the 0") << "5" << moment(2011, 3, 5, 9, 5, 0) << ""
                                            << "05/03/11 09:05:00 AM";
        QTest::newRow("noon has two digits") << "1" << moment(2011, 3, 5, 12, 0, 0) << ""
                                             << "03/05/11 12:00:00 PM";
        // 22 less 12 is 10, which already has two digits and must not get another 0 in front.
        QTest::newRow("ten at night has two digits") << "1" << moment(2011, 3, 5, 22, 15, 0) << ""
                                                     << "03/05/11 10:15:00 PM";
        // The ending time counts by its numeric value, so a 0 in front must not change the shown
        // date.
        QTest::newRow("leading zeros of a page reader") << "2" << QStringLiteral("0%1").arg(afternoon) << ""
                                                        << "03/05/11 14:07:09";
        QTest::newRow("no end") << "1"
                                << "0" << pageEnd << "Buy it now";
        // The ending time is checked before the format: even format 9, which would show the page's
        // text, gives "Buy it now" when there is no usable time.
        QTest::newRow("empty end") << "9"
                                   << "" << pageEnd << "Buy it now";
        QTest::newRow("not a number") << "2"
                                      << "soon" << pageEnd << "Buy it now";
        // This row and the next lie one second apart on either side of the limit: 23:59:59 on the
        // last day of 2010 is no end date, while 00:00:00 on January 1, 2011 is shown.
        QTest::newRow("before 2011") << "2" << moment(2010, 12, 31, 23, 59, 59) << pageEnd << "Buy it now";
        QTest::newRow("first second of 2011") << "8" << moment(2011, 1, 1, 0, 0, 0) << ""
                                              << "01.01.11 00:00:00";
    }
    void displayText()
    {
        QFETCH(QString, format);
        QFETCH(QString, endingTime);
        QFETCH(QString, endDate);
        QFETCH(QString, shown);
        QCOMPARE(endDateFormat::displayText(format, endingTime, endDate), shown);
    }
};

QTEST_GUILESS_MAIN(test_endDateFormat)
#include "test_endDateFormat.moc"
