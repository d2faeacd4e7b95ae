#pragma once
// Snipes whose run ended (a kill, a crash, a power cut) before their outcome was stored: their
// completed rows still read "in progress", and nothing runs them any more.

class biddingClass;

// Gives every completedSnipes row that reads "5" a definite result, at start before any snipe
// is live: what its mark says (bidMarks), else "3" when its final bid had gone out, otherwise
// "9"; each with a log row saying the run was interrupted. A marked snipe whose row never reached
// the database gets one, from its pending row or, when the database does not know it at all,
// from its mark.
void resolveInterruptedSnipes();

// The rule a start reads a stored end-of-bid time by: one from the snipe's bid moment on says
// that its final bid went out (it is stored only once the whole bid reached its connection, or
// with the outcome).
bool endOfBidTimeProvesBid(const biddingClass &snipe);
