#pragma once
// A running program for readers that store what they read (the clock pages): the application
// object on a database of its own in a temporary home, messages swallowed. Made once per fuzz
// process, on first use.
class app;

app &fuzzProgram();
