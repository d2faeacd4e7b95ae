/*
 * Checks the auction store against SQLite files in a temporary folder and against objects that
 * have no file yet. The table objects describe the layout, so one group of tests compares their
 * names, field order and lengths with fixed lists and with what SQLite reports for a new file.
 * Another group writes records through those objects and reads them back by SQL or after reopening
 * the file. The last group fills ID columns and asks for the next number. Tests that need a file
 * get a fresh one from create(), so no stored row carries over from one test to another.
 */
#include "store/auctionDatabase.h"

#include <QTemporaryDir>
#include <QtTest>

// Qt Test runs the private slots on a single object, so the folder and the counter are shared by
// the whole run. The databases are locals of the slots and are gone before the folder is removed
// with the object.
class StoreTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Raised before use, so the files are auctions1.vdb, auctions2.vdb and so on, and a
    // data-driven test gets a new one for each row.
    int files = 0;

    // Makes a database in a new file and hands it over to the caller, or gives null when Create
    // fails. The path is filled in before Create runs, so it is set in both cases; a test needs it
    // only to open the same file again.
    std::unique_ptr<auctionDatabase> create(QString *path = nullptr)
    {
        auto db = std::make_unique<auctionDatabase>(0);
        const QString file = dir.filePath(QString("auctions%1.vdb").arg(++files));
        if (path)
            *path = file;
        db->Creator = "KQ";
        return db->Create(file, 1, 32768, 0) ? std::move(db) : nullptr;
    }

    // Finds a table object by name without regard to case, as SQLite matches table names, or gives
    // null. The result shares the object that the database lists, so records added through it go
    // into that database.
    static Ref<VTable> table(const auctionDatabase &db, const QString &name)
    {
        for (const Ref<VTable> &table : db.Tables()) {
            if (table->Name().compare(name, Qt::CaseInsensitive) == 0)
                return table;
        }
        return nullptr;
    }

  private slots:
    void newFileHoldsEveryTableInOrder()
    {
        auto db = create();
        QVERIFY(db);
        QStringList stored;
        // There is no ORDER BY: SQLite walks its schema table in row order, which in a new file is
        // the order of creation. The type filter keeps indexes out of the list.
        auto tables = db->SqlSelect("select name from sqlite_master where type = ?", {"table"});
        for (bool row = tables->FirstRecord(); row; row = tables->NextRecord())
            stored << tables->Field("name")->GetString();
        QCOMPARE(stored, QStringList({"auctions", "preferences", "searches", "searchItems", "completedSnipes",
                                      "bidGroups", "pendingSnipes", "downloadedAuctions", "users", "folders",
                                      "folderIDs", "folderContents", "myEBay", "BidGroupItems",
                                      "logInformation", "snipeLogData", "searchUrls"}));

        // Each stored table has its object's fields, in the object's order.
        for (const Ref<VTable> &object : db->Tables()) {
            // Declared inside the loop so that both lists start empty for each table; otherwise
            // the fields of earlier tables would pile up in them.
            QStringList expected, columns;
            for (const auto &field : object->Fields())
                expected << field->Name();
            auto info = db->SqlSelect("select name from pragma_table_info(?)", {object->Name()});
            for (bool row = info->FirstRecord(); row; row = info->NextRecord())
                columns << info->Field("name")->GetString();
            QCOMPARE(columns, expected);
        }
    }

    // Qt Test calls the _data slot first, then runs the slot of the same name once per row. Each
    // row gives the number of fields and the first and last one as name:length, so "ID:15" is a
    // field ID of at most 15. A table with a single field names it twice.
    void tablesHaveTheirFields_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("auctions") << "auctions" << 19 << "ID:15"
                                  << "dontUpdateAuction:1";
        QTest::newRow("preferences") << "preferences" << 22 << "autoUpdate:2"
                                     << "encryptionVersion:60";
        QTest::newRow("searches") << "searches" << 6 << "category:8"
                                  << "tracker:1";
        QTest::newRow("searchItems") << "searchItems" << 9 << "auctionAction:1"
                                     << "newflag:1";
        QTest::newRow("completedSnipes") << "completedSnipes" << 10 << "auctionID:20"
                                         << "result:2";
        QTest::newRow("bidGroups") << "bidGroups" << 7 << "difference:40"
                                   << "username:60";
        QTest::newRow("pendingSnipes") << "pendingSnipes" << 7 << "auctionID:20"
                                       << "difference:40";
        QTest::newRow("downloadedAuctions") << "downloadedAuctions" << 12 << "ID:15"
                                            << "category:1";
        QTest::newRow("users") << "users" << 2 << "username:60"
                               << "password:60";
        QTest::newRow("folders") << "folders" << 2 << "ID:5"
                                 << "folderName:60";
        QTest::newRow("folderIDs") << "folderIDs" << 2 << "folderID:3"
                                   << "auctionID:15";
        QTest::newRow("folderContents") << "folderContents" << 2 << "ID:15"
                                        << "folderID:4";
        QTest::newRow("myEBay") << "myEBay" << 19 << "ID:15"
                                << "eBayIdentifier:2";
        QTest::newRow("BidGroupItems") << "BidGroupItems" << 5 << "auctionID:20"
                                       << "auctionStatus:1";
        QTest::newRow("logInformation") << "logInformation" << 1 << "logData:40"
                                        << "logData:40";
        QTest::newRow("snipeLogData") << "snipeLogData" << 14 << "currentTime:50"
                                      << "username:60";
        QTest::newRow("searchUrls") << "searchUrls" << 2 << "siteID:2"
                                    << "url:200";
    }

    void tablesHaveTheirFields()
    {
        QFETCH(QString, table);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        // No file is created or opened here: the table objects and their fields exist as soon as
        // the database object does.
        auctionDatabase db;
        // The class name is needed because the fetched variable called table hides the function.
        const Ref<VTable> object = StoreTest::table(db, table);
        QVERIFY(object);
        QCOMPARE(object->Name(), table);
        const auto &fields = object->Fields();
        // QCOMPARE wants both sides of one type, hence the cast. Checking the count first also
        // proves the list is not empty before front() and back() are used.
        QCOMPARE(int(fields.size()), count);
        const auto described = [](const VField &field) {
            return field.Name() + ":" + QString::number(field.MaxLength());
        };
        QCOMPARE(described(*fields.front()), first);
        QCOMPARE(described(*fields.back()), last);
    }

    // Pins the members whose C++ name differs from the stored field name, be it entirely
    // (auctionID for ID) or only in case (highbidder for highBidder). QCOMPARE is case-sensitive,
    // so a change of case alone fails here.
    void propertiesNamedOtherwiseHoldTheirFields()
    {
        auctionDatabase db;
        QCOMPARE(db.mAuctions->auctionID->Name(), QString("ID"));
        QCOMPARE(db.mAuctions->highbidder->Name(), QString("highBidder"));
        QCOMPARE(db.mMyEbay->auctionID->Name(), QString("ID"));
        QCOMPARE(db.mBidGroups->groupID->Name(), QString("ID"));
        QCOMPARE(db.mFolders->folderID->Name(), QString("ID"));
        QCOMPARE(db.mFolderContents->auctionID->Name(), QString("ID"));
        QCOMPARE(db.mSearches->auctionID->Name(), QString("ID"));
        QCOMPARE(db.mSearchItems->auctionID->Name(), QString("ID"));
    }

    // Each row pairs a spelling used by callers with the declared field name. The last row varies
    // the table name instead: bidGroupItems must reach BidGroupItems.
    void callersSpellingsReachTheFields_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("spelling");
        QTest::addColumn<QString>("field");
        QTest::newRow("id") << "auctions"
                            << "id"
                            << "ID";
        QTest::newRow("BuyPrice") << "auctions"
                                  << "BuyPrice"
                                  << "buyPrice";
        QTest::newRow("EndingTime") << "auctions"
                                    << "EndingTime"
                                    << "endingTime";
        QTest::newRow("fixedprice") << "auctions"
                                    << "fixedprice"
                                    << "fixedPrice";
        QTest::newRow("highbidder") << "auctions"
                                    << "highbidder"
                                    << "highBidder";
        QTest::newRow("Price") << "searchItems"
                               << "Price"
                               << "price";
        QTest::newRow("newFlag") << "searchItems"
                                 << "newFlag"
                                 << "newflag";
        QTest::newRow("ebayIdentifier") << "myEBay"
                                        << "ebayIdentifier"
                                        << "eBayIdentifier";
        QTest::newRow("keystring") << "snipeLogData"
                                   << "keystring"
                                   << "keyString";
        QTest::newRow("bidGroupItems") << "bidGroupItems"
                                       << "auctionStatus"
                                       << "auctionStatus";
    }

    void callersSpellingsReachTheFields()
    {
        QFETCH(QString, table);
        QFETCH(QString, spelling);
        QFETCH(QString, field);
        auto db = create();
        const Ref<VTable> object = StoreTest::table(*db, table);
        QVERIFY(object);
        // First route: the object's own lookup must ignore case and still report the declared
        // name. The query further down tests the second route, through SQL text.
        QCOMPARE(object->Field(spelling)->Name(), field);

        object->SetBlank(2);
        // The apostrophe would end a quoted SQL literal early, so this value also shows that
        // AddRecord stores such text intact.
        object->Field(field)->SetString("it's");
        object->AddRecord();
        // Names cannot be bound as parameters, so the spellings under test are joined into the
        // text; the value is bound.
        auto cursor =
            db->SqlSelect("select " + spelling + " from " + table + " where " + spelling + " = ?", {"it's"});
        QVERIFY(cursor);
        // Read without calling FirstRecord, so the test also relies on a new cursor already
        // standing on its first row.
        QCOMPARE(cursor->Field(field)->GetString(), QString("it's"));
    }

    void newFileGetsOnePreferencesRow()
    {
        QString path;
        auto db = create(&path);
        db->addPreferencesRow();
        // The first database goes before the file is opened again, so what is read below comes
        // from the file and not from fields still in memory.
        db.reset();

        auctionDatabase reopened;
        QVERIFY(reopened.Open(path));
        QCOMPARE(reopened.mPreferences->RecordCount(), qint64(1));
        QVERIFY(reopened.mPreferences->FirstRecord());
        // A new preferences row is blank except for encryptionVersion, which must be "1". A field
        // added with another starting value fails here.
        for (const auto &field : reopened.mPreferences->Fields())
            QCOMPARE(field->GetString(), QString(field->Name() == "encryptionVersion" ? "1" : ""));
    }

    // Two numbering rules are covered. Folders take the lowest free number from 11 up: 11, 12 and
    // 14 give 13, and 12 and 13 give 11. Groups and searches take one more than the highest number
    // and leave gaps alone: 9 and 10 give 11, and an empty table gives 1.
    void newNumbersCompareAsNumbers_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("next");
        QTest::newRow("first folder") << "folders" << QStringList() << "11";
        QTest::newRow("second folder") << "folders" << QStringList({"11"}) << "12";
        QTest::newRow("folder gap") << "folders" << QStringList({"11", "12", "14"}) << "13";
        QTest::newRow("gap at 11") << "folders" << QStringList({"12", "13"}) << "11";
        // Built by a lambda called on the spot: 89 numbers, stored from 99 down to 11, so the
        // answer can't depend on the order of insertion and has to grow to three digits.
        QTest::newRow("folders 11 to 99") << "folders" << [] {
            QStringList ids;
            for (int id = 99; id >= 11; --id)
                ids << QString::number(id);
            return ids;
        }() << "100";
        // As text, "100" sorts before "11"; by value 11 and 12 are taken and 13 is the first one
        // free.
        QTest::newRow("text order differs") << "folders" << QStringList({"100", "11", "12"}) << "13";
        // 0 and 5 lie below the folders' start and don't count, and the second 11 must not upset
        // the search: 11 and 12 are taken, so 13 follows.
        QTest::newRow("repeated and low numbers")
            << "folders" << QStringList({"0", "5", "11", "11", "12"}) << "13";
        QTest::newRow("first group") << "bidGroups" << QStringList() << "1";
        QTest::newRow("groups 1, 2, 10") << "bidGroups" << QStringList({"1", "2", "10"}) << "11";
        QTest::newRow("group 0 only") << "bidGroups" << QStringList({"0"}) << "1";
        QTest::newRow("first search") << "searches" << QStringList() << "1";
        QTest::newRow("searches 9, 10") << "searches" << QStringList({"9", "10"}) << "11";
        // A text maximum would pick "2" and answer 3; by value the highest is 10, so 11 follows.
        QTest::newRow("searches 2, 10") << "searches" << QStringList({"2", "10"}) << "11";
        QTest::newRow("highest deleted") << "searches" << QStringList({"2"}) << "3";
        // Text that is no number, or empty, must not stop the numbering: 4 remains the highest, so
        // 5 follows.
        QTest::newRow("not a number") << "searches" << QStringList({"x", "", "4"}) << "5";
    }

    void newNumbersCompareAsNumbers()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, stored);
        QFETCH(QString, next);
        auto db = create();
        const Ref<VTable> object = StoreTest::table(*db, table);
        for (const QString &id : stored) {
            object->SetBlank(2);
            object->Field("ID")->SetString(id);
            object->AddRecord();
        }
        // Any table name other than folders and bidGroups falls through to the searches, so a row
        // for a further table needs its own branch here.
        const QString number = table == "folders"     ? db->mFolders->newFolderID()
                               : table == "bidGroups" ? db->mBidGroups->newGroupID()
                                                      : db->mSearches->newSearchID();
        QCOMPARE(number, next);
    }
};

// The store needs no windows, so a core application is enough. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(StoreTest)
#include "StoreTest.moc"
