#pragma once
// Rows for a fresh database: the auctions, snipes and folders a test starts from, for the
// window tests and the main window's benchmark. Moments come from the stopped test clock.
#include "TestClock.h"
#include "platform/ref.h"
#include "store/auctionDatabase.h"
#include "ui/main/auctionRow.h"

#include <QString>
#include <QTemporaryDir>

// An auctions row as the item readers and the windows store it: a test names the fields it
// gives, and a field left out is stored empty, as the table's default is. Written with a
// statement of its own, so that the program's table objects keep their place.
struct trackedAuction {
    QString id = {};
    QString title = {};
    QString price = {};
    QString currency = {};
    QString minimumBid = {};
    QString highBidder = {};
    QString buyPrice = {};
    QString quantity = {};
    QString fixedPrice = {};
    QString endingTime = {};
    QString endDate = {};
    QString displayEndDate = {};
    QString seller = {};
    QString notes = {};
};

// Whether the row was stored.
inline bool addAuction(auctionDatabase &db, const trackedAuction &a)
{
    return db.SqlExecute(
               QStringLiteral("insert into auctions (ID, title, price, myCurrency, minimumBid, highBidder, "
                              "buyPrice, quantity, fixedPrice, endingTime, endDate, displayEndDate, "
                              "seller, userDescription) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {a.id, a.title, a.price, a.currency, a.minimumBid, a.highBidder, a.buyPrice, a.quantity,
                a.fixedPrice, a.endingTime, a.endDate, a.displayEndDate, a.seller, a.notes}) == 1;
}

// The brass compass that the snipe windows' tests track, before each test program sets what its
// windows look at.
inline trackedAuction brassCompass()
{
    return {.id = QStringLiteral("123456789012"),
            .title = QStringLiteral("Brass compass"),
            .price = QStringLiteral("10.00"),
            .minimumBid = QStringLiteral("10.50"),
            .highBidder = QStringLiteral("someone"),
            .fixedPrice = QStringLiteral("N")};
}

struct auctionFixture {
    static Ref<auctionDatabase> create(const QString &path)
    {
        auto db = makeRef<auctionDatabase>(0);
        db->Creator = QStringLiteral("KQ");
        return db->Create(path, 1, 32768, 0) ? db : nullptr;
    }

    // The same in a file of its own, one for every call.
    static Ref<auctionDatabase> create()
    {
        static QTemporaryDir folder;
        static int files = 0;
        return create(folder.filePath(QStringLiteral("auctions%1.vdb").arg(++files)));
    }

    // An auction as the main window's lists read it.
    static void addAuction(auctionDatabase &db, const auctionRecord &r)
    {
        ::addAuction(db, {.id = r.ID,
                          .title = r.title,
                          .price = r.price,
                          .currency = r.myCurrency,
                          .minimumBid = r.minimumBid,
                          .highBidder = r.highBidder,
                          .endingTime = r.endingTime,
                          .displayEndDate = r.displayEndDate,
                          .seller = r.seller});
    }

    static void addPendingSnipe(auctionDatabase &db, const QString &item, const QString &price,
                                const QString &group = QString())
    {
        tblPendingSnipes &t = *db.mPendingSnipes;
        t.SetBlank();
        t.auctionID->SetString(item);
        t.price->SetString(price);
        t.bidGroupID->SetString(group);
        t.endingTime->SetString(TestClock::momentIn(5430));
        t.difference->SetString(QStringLiteral("10"));
        t.AddRecord();
    }

    static void addCompletedSnipe(auctionDatabase &db, const QString &item, const QString &price)
    {
        tblCompletedSnipes &t = *db.mCompletedSnipes;
        t.SetBlank();
        t.auctionID->SetString(item);
        t.price->SetString(price);
        t.endingTime->SetString(TestClock::momentIn(-3600));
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
        db.SqlExecute(QStringLiteral("insert into folderContents (ID, folderID) values (?, ?)"),
                      {item, folder});
    }

    static void addWatchEntry(auctionDatabase &db, const QString &item, const QString &identifier)
    {
        db.SqlExecute(QStringLiteral("insert into myEBay (ID, eBayIdentifier) values (?, ?)"),
                      {item, identifier});
    }
};
