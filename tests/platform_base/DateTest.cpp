/*
 * Checks Date, a calendar reading kept as a count of seconds from the start of 1904, against fixed
 * tables: the count itself, setters given values out of range, English texts, the current time,
 * and conversions that depend on a time zone. Most tables hold a wall time as a QDateTime in UTC,
 * only because UTC skips and repeats no hour; it does not mean the reading is in UTC. The tests
 * share the process's TZ variable, the default locale and the offset of Clock. initTestCase() sets
 * the first two, and cleanup() puts zone and clock back after each row, so a test may change them
 * freely.
 */
#include "DateTest.h"

#include "platform/Clock.h"
#include "platform/Date.h"

#include <QLocale>
#include <QtTest>
#include <ctime>

namespace
{
// Setting the variable is not enough: tzset() makes the C library read it again. The change holds
// for the whole process until the next call.
void useZone(const QByteArray &zone)
{
    qputenv("TZ", zone);
    tzset();
}
} // namespace

void DateTest::initTestCase()
{
    // Kept as null if TZ was not set at all, which differs from an empty value and is told apart
    // again at the end.
    savedZone = qgetenv("TZ");
    // The texts must not follow the system's language, and the count must not follow its zone.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    useZone("America/New_York");
}

// Runs after each row, also after a failed one, so a frozen clock or a Berlin zone never reaches
// the next.
void DateTest::cleanup()
{
    Clock::clearTestOffset();
    useZone("America/New_York");
}

void DateTest::cleanupTestCase()
{
    QLocale::setDefault(QLocale::c());
    // An unset variable must be removed again, since writing an empty one would be a different
    // setting. tzset() comes last so that it reads the restored state.
    if (savedZone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", savedZone);
    tzset();
}

void DateTest::totalSeconds_data()
{
    QTest::addColumn<QDateTime>("wall");
    QTest::addColumn<qint64>("total");
    auto row = [](const char *name, QDate day, QTime time, qint64 total) {
        QTest::newRow(name) << QDateTime(day, time, Qt::UTC) << total;
    };
    // The count is zero at this moment and goes negative before it, so the type must be signed.
    row("start of the count", QDate(1904, 1, 1), QTime(0, 0), 0);
    row("before the count", QDate(1903, 12, 31), QTime(23, 59, 59), -1);
    // From 1904 to 1970 there are 66 years with 17 leap days, 24,107 days in all; times 86,400
    // that is 2,082,844,800.
    row("1970", QDate(1970, 1, 1), QTime(0, 0), 2082844800);
    // This row and the next lie just beyond what a signed and an unsigned 32-bit number can hold,
    // so a count cut to 32 bits anywhere would show here.
    row("2^31", QDate(1972, 1, 19), QTime(3, 14, 8), 2147483648LL);
    row("2^32", QDate(2040, 2, 6), QTime(6, 28, 16), 4294967296LL);
    row("afternoon", QDate(2011, 3, 5), QTime(14, 7, 9), 3382178829LL);
    // One second later March begins at 3792096000. Nine days (777,600) and two and a half hours
    // (9,000) more give the 3792882600 of the spring row below, with no hour taken off.
    row("leap day", QDate(2024, 2, 29), QTime(23, 59, 59), 3792095999LL);
    // Days of a daylight-saving change in the test's zone count 86,400 seconds like any other.
    row("spring forward, skipped hour", QDate(2024, 3, 10), QTime(2, 30), 3792882600LL);
    row("fall back, repeated hour", QDate(2024, 11, 3), QTime(1, 30), 3813442200LL);
}

void DateTest::totalSeconds()
{
    QFETCH(QDateTime, wall);
    QFETCH(qint64, total);
    const QDate day = wall.date();
    const QTime time = wall.time();
    const Date built(day.year(), day.month(), day.day(), time.hour(), time.minute(), time.second());
    QCOMPARE(built.TotalSeconds(), total);

    // The way back is checked twice, by comparing whole dates and by reading all six parts, so
    // that a wrong getter cannot hide behind an equal count.
    Date read = Date::fromTotalSeconds(total);
    QCOMPARE(read, built);
    QCOMPARE(QDateTime(QDate(read.Year(), read.Month(), read.Day()),
                       QTime(read.Hour(), read.Minute(), read.Second()), Qt::UTC),
             wall);

    // Exactly one day more through the setter: the leap day row must then read day 1.
    read.setTotalSeconds(total + 86400);
    QCOMPARE(read.Day(), day.addDays(1).day());
}

void DateTest::carryOver_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<QDateTime>("expected");
    auto at = [](int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
    };
    // A day that the new month lacks runs over into the next one: 31 February 2011 is three days
    // past the 28th, so 3 March.
    QTest::newRow("31 February") << at(2011, 1, 31) << "month" << 2 << at(2011, 3, 3);
    QTest::newRow("month 13") << at(2011, 5, 5) << "month" << 13 << at(2012, 1, 5);
    QTest::newRow("month 0") << at(2011, 5, 5) << "month" << 0 << at(2010, 12, 5);
    // Day 0 is the day before the first, here 29 February because 2012 is a leap year. Month 0 is
    // likewise December of the year before.
    QTest::newRow("day 0") << at(2012, 3, 10) << "day" << 0 << at(2012, 2, 29);
    QTest::newRow("hour 24") << at(2011, 12, 31, 5) << "hour" << 24 << at(2012, 1, 1);
    QTest::newRow("hour -1") << at(2011, 3, 1, 5) << "hour" << -1 << at(2011, 2, 28, 23);
    QTest::newRow("minute 90") << at(2011, 3, 1, 5) << "minute" << 90 << at(2011, 3, 1, 6, 30);
    // The value replaces the old seconds and is not added to them: 05:01:02 becomes 05:01:00 plus
    // 3,600 seconds, which is 06:01:00.
    QTest::newRow("second 3600") << at(2011, 3, 1, 5, 1, 2) << "second" << 3600 << at(2011, 3, 1, 6, 1);
    QTest::newRow("leap day, next year") << at(2012, 2, 29) << "year" << 2013 << at(2013, 3, 1);
    // A century year is a leap year only if 400 divides it, so 29 February 2100 runs over to 1
    // March.
    QTest::newRow("2100 is no leap year") << at(2096, 2, 29) << "year" << 2100 << at(2100, 3, 1);
}

void DateTest::carryOver()
{
    QFETCH(QDateTime, start);
    QFETCH(QString, field);
    QFETCH(int, value);
    QFETCH(QDateTime, expected);
    Date date(start.date().year(), start.date().month(), start.date().day(), start.time().hour(),
              start.time().minute(), start.time().second());
    // The name in the row picks the setter, and any name not listed here falls through to
    // setSecond().
    if (field == "year")
        date.setYear(value);
    else if (field == "month")
        date.setMonth(value);
    else if (field == "day")
        date.setDay(value);
    else if (field == "hour")
        date.setHour(value);
    else if (field == "minute")
        date.setMinute(value);
    else
        date.setSecond(value);
    const QDate day = expected.date();
    const QTime time = expected.time();
    QCOMPARE(date, Date(day.year(), day.month(), day.day(), time.hour(), time.minute(), time.second()));
}

void DateTest::texts_data()
{
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("longDate");
    QTest::addColumn<QString>("longTime");
    QTest::addColumn<QString>("shortDate");
    auto row = [](const char *name, const Date &date, const char *longDate, const char *longTime,
                  const char *shortDate) {
        // The row keeps the count instead of the Date, and texts() builds the Date again from it.
        QTest::newRow(name) << date.TotalSeconds() << longDate << longTime << shortDate;
    };
    // The names of days and months, the order and the AM/PM clock must be English although
    // initTestCase() made German the default locale.
    row("afternoon", Date(2011, 3, 5, 14, 7, 9), "Saturday, March 5, 2011", "2:07:09 PM", "03/05/11");
    // On the twelve-hour clock hour 0 is written 12 AM, and hour 12 in the next row stays 12 PM.
    row("half past midnight", Date(2011, 3, 5, 0, 30), "Saturday, March 5, 2011", "12:30:00 AM", "03/05/11");
    row("noon", Date(2011, 3, 5, 12, 0), "Saturday, March 5, 2011", "12:00:00 PM", "03/05/11");
    row("evening", Date(2000, 12, 31, 23, 59, 59), "Sunday, December 31, 2000", "11:59:59 PM", "12/31/00");
    // The short date keeps two digits of the year, so 1904 shows as 04, just as 2004 would.
    row("start of the count", Date(1904, 1, 1), "Friday, January 1, 1904", "12:00:00 AM", "01/01/04");
    row("2^32", Date::fromTotalSeconds(4294967296LL), "Monday, February 6, 2040", "6:28:16 AM", "02/06/40");
    row("before the count", Date::fromTotalSeconds(-1), "Thursday, December 31, 1903", "11:59:59 PM",
        "12/31/03");
}

void DateTest::texts()
{
    QFETCH(qint64, total);
    QFETCH(QString, longDate);
    QFETCH(QString, longTime);
    QFETCH(QString, shortDate);
    const Date date = Date::fromTotalSeconds(total);
    QCOMPARE(date.LongDate(), longDate);
    QCOMPARE(date.LongTime(), longTime);
    QCOMPARE(date.ShortDate(), shortDate);
}

void DateTest::nowFollowsClock()
{
    const QDateTime moment(QDate(2011, 3, 5), QTime(14, 7, 9), Qt::LocalTime);
    Clock::setTestNow(moment);
    // The tolerance leaves room for the time that passes between setting the clock and reading it.
    QVERIFY(qAbs(Clock::now().msecsTo(moment)) < 2000);
    // A Date built without arguments takes its reading from Clock, so it must follow the test's
    // moment too.
    QVERIFY(qAbs(Date().TotalSeconds() - Date(2011, 3, 5, 14, 7, 9).TotalSeconds()) <= 2);

    // After this both readings must be back at the machine's time; the year check shows that Date
    // has left 2011.
    Clock::clearTestOffset();
    QVERIFY(qAbs(Clock::now().msecsTo(QDateTime::currentDateTime())) < 2000);
    QVERIFY(Date().Year() >= 2024);
}

void DateTest::millisecondsUntil_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<qint64>("target");
    QTest::addColumn<qint64>("expected");
    constexpr qint64 hour = 3600 * 1000;
    // `now` is an instant in UTC, while `target` is a wall time to be read in the row's zone; it
    // is stored as a count that carries no zone.
    auto row = [](const char *name, const char *zone, QDateTime now, const Date &target, qint64 expected) {
        QTest::newRow(name) << QByteArray(zone) << now << target.TotalSeconds() << expected;
    };
    auto utc = [](int y, int mo, int d, int h, int mi = 0) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC);
    };
    // 16:00 UTC is noon in New York in summer, so 12:00:30 is 30 seconds off. The next row shows
    // that a moment already passed gives a negative number and not zero.
    row("plain day", "America/New_York", utc(2024, 6, 1, 16), Date(2024, 6, 1, 12, 0, 30), 30'000);
    row("passed", "America/New_York", utc(2024, 6, 1, 16), Date(2024, 6, 1, 11, 59, 59), -1000);
    // Noon to noon across the change: 17:00 UTC is 12:00 at five hours behind, and the next noon,
    // at four hours behind, is 16:00 UTC, 23 hours later. In autumn the same span takes 25.
    row("New York spring", "America/New_York", utc(2024, 3, 9, 17), Date(2024, 3, 10, 12), 23 * hour);
    row("New York autumn", "America/New_York", utc(2024, 11, 2, 16), Date(2024, 11, 3, 12), 25 * hour);
    row("Berlin spring", "Europe/Berlin", utc(2024, 3, 30, 11), Date(2024, 3, 31, 12), 23 * hour);
    row("Berlin autumn", "Europe/Berlin", utc(2024, 10, 26, 10), Date(2024, 10, 27, 12), 25 * hour);
    // 02:30 is skipped: read with the offset after the change it is 06:30 UTC, the earlier reading.
    row("skipped moment", "America/New_York", utc(2024, 3, 10, 5), Date(2024, 3, 10, 2, 30), 90 * 60'000);
    // 01:30 comes twice, at 05:30 and 06:30 UTC: the first.
    row("repeated moment", "America/New_York", utc(2024, 11, 3, 4), Date(2024, 11, 3, 1, 30), 90 * 60'000);
}

void DateTest::millisecondsUntil()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, now);
    QFETCH(qint64, target);
    QFETCH(qint64, expected);
    // The zone must be in place before the call, because the target gets its meaning from it.
    useZone(zone);
    Clock::freezeAt(now);
    const qint64 actual = Date::millisecondsUntil(target);
    // Time that passes can only make the rest shorter, so the result may fall short by less than
    // two seconds but may not exceed the expected value: for 30,000 it accepts 28,001 to 30,000.
    QVERIFY2(actual <= expected && actual > expected - 2000, qPrintable(QString::number(actual)));
}

void DateTest::pacific_data()
{
    QTest::addColumn<qint64>("epoch");
    QTest::addColumn<QDateTime>("pacific");
    auto at = [](int y, int mo, int d, int h, int mi, int s) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
    };
    // This second is 09:59:59 UTC, eight hours ahead of the reading. The next is 10:00:00 UTC at
    // seven hours, so the reading jumps from 01:59:59 to 03:00:00.
    QTest::newRow("last standard second") << 1489312799LL << at(2017, 3, 12, 1, 59, 59);
    QTest::newRow("first daylight second") << 1489312800LL << at(2017, 3, 12, 3, 0, 0);
    QTest::newRow("last daylight second") << 1509872399LL << at(2017, 11, 5, 1, 59, 59);
    // One second after 01:59:59 the reading falls back to 01:00:00, so this hour is shown twice
    // and a reading in it does not name a single instant.
    QTest::newRow("first standard second") << 1509872400LL << at(2017, 11, 5, 1, 0, 0);
    QTest::newRow("summer, a later year") << 1909162800LL << at(2030, 7, 1, 12, 0, 0);
    QTest::newRow("winter, a later year") << 1894737600LL << at(2030, 1, 15, 12, 0, 0);
}

// The expected offset for the rule is the reading taken as if it were UTC, less the true instant:
// for the first daylight second 1489287600 - 1489312800 = -25200, seven hours behind.
void DateTest::pacific()
{
    QFETCH(qint64, epoch);
    QFETCH(QDateTime, pacific);
    // The machine's own zone plays no part.
    useZone("Europe/Berlin");
    const Date date = Date::pacificFromEpoch(epoch);
    const QDate day = pacific.date();
    const QTime time = pacific.time();
    QCOMPARE(date, Date(day.year(), day.month(), day.day(), time.hour(), time.minute(), time.second()));
    // And back to an instant that reads the same (in the hour shown twice, the earlier one).
    QCOMPARE(Date::pacificFromEpoch(Date::epochFromPacific(date)), date);
    // Without zone data the rule gives the same reading.
    QCOMPARE(Date::pacificOffsetByRule(epoch), pacific.toSecsSinceEpoch() - epoch);
}

// The rule used without zone data agrees with the zone data around every change of the years
// the rule has held.
void DateTest::pacificRuleMatchesZoneData()
{
    const QTimeZone zone("America/Los_Angeles");
    // Without zone data there is nothing to compare with, so the test is skipped and does not
    // fail.
    if (!zone.isValid())
        QSKIP("no time-zone data here");
    for (int year = 2008; year <= 2037; ++year) {
        const qint64 from = QDateTime(QDate(year, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
        const qint64 to = QDateTime(QDate(year + 1, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
        // Steps of half an hour from midnight UTC land exactly on both changes, at 10:00 UTC in
        // spring and 09:00 UTC in autumn, and on the half hour before each. The end is left out
        // because it begins the next year.
        for (qint64 instant = from; instant < to; instant += 1800) {
            const qint64 expected = zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(instant, Qt::UTC));
            // Compared by hand because there are over 17,000 instants a year; QFAIL leaves the
            // test at the first one that differs and names it.
            if (Date::pacificOffsetByRule(instant) != expected)
                QFAIL(qPrintable(QString("differs at %1").arg(instant)));
        }
    }
}
