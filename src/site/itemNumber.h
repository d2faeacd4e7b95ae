#pragma once
#include <QString>

// An item number goes into an address only when it is 1 to 19 ASCII digits: a list cell or a
// typed text that is anything else must never make the program ask for another page.
bool isItemNumber(const QString &text);

// What the user is told when a text is no item number.
QString itemNumberMessage(const QString &text);
