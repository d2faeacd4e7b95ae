/*
 * Declares the Qt Test class for the date checks; a slot ending in _data fills the table of rows
 * that its namesake then runs through, once per row.
 */
#pragma once
#include <QByteArray>
#include <QObject>

class DateTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void totalSeconds_data();
    void totalSeconds();
    void carryOver_data();
    void carryOver();
    void texts_data();
    void texts();
    void nowFollowsClock();
    void millisecondsUntil_data();
    void millisecondsUntil();
    void pacific_data();
    void pacific();
    void pacificRuleMatchesZoneData();

  private:
    QByteArray savedZone;
};
