#pragma once
// Stored moments (whole seconds since 1904-01-01 00:00 on the local wall clock, as text) as
// the sniping engine needs them: real instants for timer periods, so that a daylight-saving
// change between now and a bid moment does not move the bid by an hour.
#include <QString>

namespace snipeMoment
{

// A snipe starts (signs in) this long before its bid moment.
inline constexpr qint64 signInLeadMs = 30000;

// The program's clock, in milliseconds since the Unix epoch.
qint64 nowMs();
// The real instant of a stored moment, in milliseconds since the Unix epoch.
qint64 instantMs(const QString &storedMoment);
// The current moment as stored-moment text in a number pattern ("3824956800.0").
QString nowText(const char *pattern = "############.0");
// The same for an instant of the program's clock (nowMs) taken earlier.
QString textAt(qint64 instantMs, const char *pattern = "############.0");
// A stored moment's long date and long time, joined by one blank.
QString longText(const QString &storedMoment);

} // namespace snipeMoment
