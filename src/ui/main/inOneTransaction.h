#pragma once
#include <functional>

class auctionDatabase;

// Runs `work` as one transaction of the database: every change it makes is stored, or, when it
// returns false or a statement cannot run, none. The work uses statements and cursor deletes
// only (the kit's own multi-row writes open transactions of their own).
bool inOneTransaction(auctionDatabase &db, const std::function<bool()> &work);
