#pragma once
// Time-outs of the requests of a snipe's chain.

namespace snipeRequests
{

// A sign-in or first bid step that has not finished by then has failed: the final bid must
// still find time to go out. The final bid itself may take longer to be answered.
// (Variables, so that tests can shorten them.)
inline int stepTimeoutMs = 15000;
inline int finalTimeoutMs = 60000;

// A snipe starts (signs in) this long before its bid moment.
inline constexpr qint64 signInLeadMs = 30000;

} // namespace snipeRequests
