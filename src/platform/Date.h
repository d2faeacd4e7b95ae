#pragma once
// A moment on the local wall clock, counted in whole seconds since 1904-01-01 00:00 on the
// plain calendar: every day has 86,400 seconds and no time zone enters the count, so stored
// moments compare and subtract as numbers. Real durations go through millisecondsUntil.
#include <QDateTime>
#include <QString>

class Date
{
  public:
    // Now, from Clock.
    Date();
    // Fields out of range carry over as on a calendar (month 13 is January of the next year).
    Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static Date fromTotalSeconds(qint64 totalSeconds);
    // The local wall-clock reading of an instant.
    static Date fromDateTime(const QDateTime &instant);
    // The US Pacific wall-clock reading (with its daylight-saving rules) of an instant given in
    // seconds since 1970-01-01 00:00 UTC: the end of an auction on the site's clock.
    static Date pacificFromEpoch(qint64 secondsSince1970);
    // US Pacific time's offset from UTC at an instant by the US daylight-saving rule (daylight
    // time from the second Sunday of March, 2 a.m., to the first Sunday of November, 2 a.m.):
    // what pacificFromEpoch uses where the system has no time-zone data.
    static qint64 pacificOffsetByRule(qint64 secondsSince1970);
    // The instant, in seconds since 1970-01-01 00:00 UTC, at which US Pacific wall clocks read
    // `pacificWall`: the reverse of pacificFromEpoch. A reading the clocks show twice or skip
    // gives the earliest instant that fits, as toDateTime does for the local clock.
    static qint64 epochFromPacific(const Date &pacificWall);

    int Year() const { return int(fields().year); }
    int Month() const { return int(fields().month); }
    int Day() const { return int(fields().day); }
    int Hour() const { return int(fields().hour); }
    int Minute() const { return int(fields().minute); }
    int Second() const { return int(fields().second); }
    // Setting a field keeps the others and carries over like the constructor.
    void setYear(int year) { setField(&Fields::year, year); }
    void setMonth(int month) { setField(&Fields::month, month); }
    void setDay(int day) { setField(&Fields::day, day); }
    void setHour(int hour) { setField(&Fields::hour, hour); }
    void setMinute(int minute) { setField(&Fields::minute, minute); }
    void setSecond(int second) { setField(&Fields::second, second); }

    qint64 TotalSeconds() const { return total; }
    void setTotalSeconds(qint64 totalSeconds) { total = totalSeconds; }

    // Fixed English forms, whatever the system's locale: "Saturday, March 5, 2011",
    // "2:07:09 PM", and "03/05/11", the date of the end-date display forms, so that every reader
    // writes the same date the same way.
    QString LongDate() const;
    QString LongTime() const;
    QString ShortDate() const;

    // The instant at which the local wall clock shows this moment. A moment that the clock skips
    // or shows twice around a daylight-saving change gives the earliest instant that fits: a bid
    // an hour early still counts, one an hour late is lost.
    QDateTime toDateTime() const;
    // Real milliseconds from Clock::now() until the local moment `totalSeconds`; negative when
    // it has passed. Counted between instants, so a daylight-saving change on the way does not
    // move the result by an hour.
    static qint64 millisecondsUntil(qint64 totalSeconds);

    friend bool operator==(const Date &, const Date &) = default;

  private:
    struct Fields {
        qint64 year, month, day, hour, minute, second;
    };
    Fields fields() const;
    void setFields(const Fields &fields);
    void setField(qint64 Fields::*field, int value);

    qint64 total = 0;
};
