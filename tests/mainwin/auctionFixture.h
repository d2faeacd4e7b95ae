/*
 * Creates a database and fills its tables one row at a time, so that a test starts from known
 * contents. A test calls create() first, checks the result, and passes the database to the add
 * functions. Most of these blank the table's record, set its fields as text and add it; the folder
 * entries and watch entries go in by SQL instead. The snipe rows take their ending times from
 * momentIn(), so they need the test clock stopped beforehand.
 */
#pragma once
// Rows for a fresh database, for the main window's tests and benchmark.
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/Numbers.h"
#include "platform/ref.h"
#include "store/auctionDatabase.h"
#include "ui/main/auctionRow.h"

#include <QString>

struct auctionFixture {
    static Ref<auctionDatabase> create(const QString &path)
    {
        auto db = makeRef<auctionDatabase>(0);
        db->Creator = QStringLiteral("KQ");
        // Null when the file can't be created, so callers check before they dereference it.
        return db->Create(path, 1, 32768, 0) ? db : nullptr;
    }

    // A stored moment `seconds` from now, as the item-page readers write it. Only on a stopped
    // test clock: on a running one, a second that passes before the test reads what the program
    // made of the moment changes what it reads.
    static QString momentIn(qint64 seconds)
    {
        // qFatal ends the whole test program, not just the current test.
        if (!Clock::frozen())
            qFatal("auctionFixture::momentIn: stop the test clock before a fixture writes a moment");
        // Eleven whole digits and one decimal: a total of 3800000000 with 5430 seconds added gives
        // 03800005430.0.
        return Format(double(Date().TotalSeconds() + seconds), QStringLiteral("00000000000.0"));
    }

    static void addAuction(auctionDatabase &db, const auctionRecord &r)
    {
        tblAuctions &t = *db.mAuctions;
        // Blanking comes first, so that a field not set below keeps nothing from the row added
        // before.
        t.SetBlank();
        t.auctionID->SetString(r.ID);
        t.title->SetString(r.title);
        t.displayEndDate->SetString(r.displayEndDate);
        t.endingTime->SetString(r.endingTime);
        t.price->SetString(r.price);
        t.myCurrency->SetString(r.myCurrency);
        t.minimumBid->SetString(r.minimumBid);
        t.highbidder->SetString(r.highBidder);
        t.seller->SetString(r.seller);
        t.AddRecord();
    }

    static void addPendingSnipe(auctionDatabase &db, const QString &item, const QString &price,
                                const QString &group = QString())
    {
        tblPendingSnipes &t = *db.mPendingSnipes;
        t.SetBlank();
        t.auctionID->SetString(item);
        t.price->SetString(price);
        t.bidGroupID->SetString(group);
        // An hour, 30 minutes and 30 seconds ahead, so the snipe is still to come.
        t.endingTime->SetString(momentIn(5430));
        t.difference->SetString(QStringLiteral("10"));
        t.AddRecord();
    }

    static void addCompletedSnipe(auctionDatabase &db, const QString &item, const QString &price)
    {
        tblCompletedSnipes &t = *db.mCompletedSnipes;
        t.SetBlank();
        t.auctionID->SetString(item);
        t.price->SetString(price);
        // Negative, so the auction ended an hour ago.
        t.endingTime->SetString(momentIn(-3600));
        t.difference->SetString(QStringLiteral("10"));
        t.result->SetString(QStringLiteral("2"));
        t.AddRecord();
    }

    static void addFolder(auctionDatabase &db, const QString &id, const QString &name)
    {
        tblFolders &t = *db.mFolders;
        t.SetBlank();
        t.folderID->SetString(id);
        t.folderName->SetString(name);
        t.AddRecord();
    }

    static void addFolderEntry(auctionDatabase &db, const QString &folder, const QString &item)
    {
        // The values follow the column order, item before folder, which is the reverse of this
        // function's parameters.
        db.SqlExecute(QStringLiteral("insert into folderContents (ID, folderID) values (?, ?)"),
                      {item, folder});
    }

    static void addWatchEntry(auctionDatabase &db, const QString &item, const QString &identifier)
    {
        db.SqlExecute(QStringLiteral("insert into myEBay (ID, eBayIdentifier) values (?, ?)"),
                      {item, identifier});
    }
};
