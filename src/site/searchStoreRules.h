#pragma once
#include <QString>

// Where the readers differ in storing a listing: the Canadian reader keeps "<wbr/>" in
// titles, refreshes a known row whatever the length of its item number, marks a refreshed
// row unread and leaves a new row's flag empty.
struct searchStoreRules {
    QString missingDatabaseMessage = QStringLiteral("(215) Error: The database is missing or corrupted.");
    bool removeWbrSlash = true;
    bool refreshShortItemNumbers = false;
    bool refreshMarksUnread = false;
    bool newRowsUnread = true;

    static searchStoreRules canada()
    {
        return {QStringLiteral("(233) Error: The database is missing or corrupted."), false, true, true,
                false};
    }
};
