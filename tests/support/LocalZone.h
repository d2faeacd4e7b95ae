#pragma once
// The computer's time zone for one test: set from its TZ text (POSIX rules such as "JST-9"
// need no zone data), and the zone before it back when the object goes, even when the test
// fails on the way.
#include <QByteArray>

class LocalZone
{
  public:
    explicit LocalZone(const QByteArray &zone);
    ~LocalZone();
    LocalZone(const LocalZone &) = delete;
    LocalZone &operator=(const LocalZone &) = delete;

  private:
    QByteArray saved;
    bool wasSet;
};

// Computers' zones far apart, each with the hours its clocks run ahead of US Pacific time in
// winter: for tests whose outcome must not depend on where the computer is.
struct TestZone {
    const char *name;
    const char *zone;
    int hoursAheadOfPacific;
};
inline constexpr TestZone testZones[] = {{"UTC", "UTC0", 8},
                                         {"Berlin", "CET-1CEST,M3.5.0,M10.5.0/3", 9},
                                         {"Tokyo", "JST-9", 17},
                                         {"Pacific", "PST8PDT,M3.2.0,M11.1.0", 0}};
