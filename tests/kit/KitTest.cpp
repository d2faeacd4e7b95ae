/*
 * Exercises a table and cursor layer over SQLite on real files: walking and editing rows, SQL with
 * bound values, locking, killed processes, damaged pages and refused writes. Tests work inside one
 * temporary directory and mostly start from create(), which fills Items with known rows; rows()
 * then reads the table back for comparison, and raw() looks at a file through SQLite alone.
 * Valentina::Init must run before the first test, and a test that changes its setting or shuts it
 * down calls it again, because that state is shared by the tests after it.
 */
#include "store/kit/VDatabase.h"
#include "store/kit/Valentina.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// The order of the AddField calls is the column order in the file, which the reopen test checks.
// The sizes given to the fields do not cut values: a 15 character ID is stored whole in a field
// declared with 5.
class itemsTable : public VTable
{
  public:
    itemsTable() : VTable("Items")
    {
        itemID = AddField(new VString("ID", 5, 0, ""));
        title = AddField(new VString("title", 10, 0, ""));
        note = AddField(new VString("note", 3, 0, ""));
    }
    VString *itemID;
    VString *title;
    VString *note;
};

class notesTable : public VTable
{
  public:
    notesTable() : VTable("notes")
    {
        itemID = AddField(new VString("itemID", 5, 0, ""));
        text = AddField(new VString("text", 20, 0, ""));
    }
    VString *itemID;
    VString *text;
};

// Tables are registered in the constructor because Create and Open work from them: Create makes
// them in this order, Items before notes, and Open refuses a file in which a declared field is
// missing.
class testDatabase : public VDatabase
{
  public:
    testDatabase()
    {
        items = CreateTable<itemsTable>();
        notes = CreateTable<notesTable>();
    }
    Ref<itemsTable> items;
    Ref<notesTable> notes;
};

// Runs SQL on a file without the kit, to build files and look at them from outside.
QStringList raw(const QString &path, const QString &sql)
{
    sqlite3 *handle = nullptr;
    // Results are not checked here, so a failed open or statement shows as an empty list;
    // value(0).toLongLong() on that gives 0.
    sqlite3_open(QFile::encodeName(path).constData(), &handle);
    QStringList rows;
    // The lambda captures nothing, which lets it convert to the C callback SQLite expects; the
    // list travels through the void pointer instead. Returning 0 tells SQLite to go on to the next
    // row.
    sqlite3_exec(
        handle, sql.toUtf8().constData(),
        [](void *out, int count, char **values, char **) {
            QStringList row;
            // SQL NULL arrives as a null pointer and is written as the word NULL, so it stays
            // distinct from an empty string.
            for (int i = 0; i < count; ++i)
                row << QString::fromUtf8(values[i] ? values[i] : "NULL");
            static_cast<QStringList *>(out)->append(row.join('|'));
            return 0;
        },
        &rows, nullptr);
    sqlite3_close(handle);
    return rows;
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty array as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Overwrites one page of a database file with bytes no page can hold, as a bad disk would.
void damagePage(const QString &path, qint64 page)
{
    const qint64 pageSize = raw(path, "pragma page_size").value(0).toLongLong();
    QFile file(path);
    // ReadWrite keeps the existing content, where WriteOnly alone would truncate the file. A
    // failed check here returns from this helper only; the calling test is marked failed but runs
    // on.
    QVERIFY(file.open(QIODevice::ReadWrite));
    // SQLite counts pages from 1. With 4096-byte pages, page 3 starts at (3 - 1) * 4096 = 8192.
    QVERIFY(file.seek((page - 1) * pageSize));
    QCOMPARE(file.write(QByteArray(pageSize, '\xff')), pageSize);
}

int modeOf(const QString &path)
{
    struct stat info {
    };
    // The mask drops the file type and keeps the permission bits. A missing file gives -1, which
    // no expected mode can equal.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}
} // namespace

class KitTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    int files = 0;

    // Only makes up a name, db1.vdb first, and creates nothing. The counter never goes back, so
    // each name is new, as Create needs: it refuses a path that already exists.
    QString newPath() { return dir.filePath(QString("db%1.vdb").arg(++files)); }

    // A new database whose Items rows hold these IDs, with titles t1, t2, ... in the same order.
    std::unique_ptr<testDatabase> create(const QStringList &ids, QString *path = nullptr)
    {
        auto db = std::make_unique<testDatabase>();
        const QString file = newPath();
        if (path)
            *path = file;
        // A null result means the file could not be created; the path has been handed out by then
        // all the same.
        if (!db->Create(file, 1, 32768, 0))
            return nullptr;
        for (int i = 0; i < ids.size(); ++i) {
            // Blanking first keeps values of the previous row out of the new one, which is why
            // note stays empty. IDs 7, 8 give the rows "7/t1/" and "8/t2/"; repeated IDs are
            // accepted, as the table has no unique key.
            db->items->SetBlank(2);
            db->items->itemID->SetString(ids[i]);
            db->items->title->SetString(QString("t%1").arg(i + 1));
            db->items->AddRecord();
        }
        return db;
    }

    // Every Items row as "ID/title/note", in stored order.
    static QStringList rows(testDatabase &db)
    {
        QStringList all;
        // An empty table ends the loop at once. The walk moves the table's own current row and
        // leaves it on the last one, so a test that needs a certain row must go to it again after
        // calling this.
        for (bool row = db.items->FirstRecord(); row; row = db.items->NextRecord())
            all << db.items->itemID->GetString() + "/" + db.items->title->GetString() + "/" +
                       db.items->note->GetString();
        return all;
    }

  private slots:
    void initTestCase()
    {
        // When a check in initTestCase fails, Qt Test runs none of the test functions, so none of
        // them works with paths in a directory that was never made.
        QVERIFY(dir.isValid());
        Valentina::Init(7340032);
    }

    void storesWholeValuesAndKeepsThemOnReopen()
    {
        QString path;
        auto db = create({}, &path);
        QVERIFY(db);
        // The quotes and the semicolon would end a literal and start a new statement if the value
        // were pasted into SQL text; it has to come back as plain data.
        const QString hostile = "O'Brien \"x\"'); drop table Items; --";
        db->items->SetBlank(2);
        db->items->itemID->SetString("123456789012345"); // longer than the field's 5
        db->items->title->SetString(hostile);
        QVERIFY(db->items->AddRecord() > 0);
        db->items->SetBlank(2);
        // Sets the same field by name and through a QVariant. The title is left blank, so this row
        // reads back as "2//".
        db->items->Field("ID")->Value(QVariant("2"));
        QVERIFY(db->items->AddRecord() > 0);
        // Destroying the object closes the file and gives up its lock; without this the open below
        // would be refused.
        db.reset();

        testDatabase reopened;
        QVERIFY(reopened.Open(path));
        QCOMPARE(rows(reopened), QStringList({"123456789012345/" + hostile + "/", "2//"}));
        reopened.Close(); // the open database holds the file's lock

        // Tables in their stated order, every field plain text that is never NULL.
        QCOMPARE(raw(path, "select name from sqlite_master where type = 'table' order by rowid"),
                 QStringList({"Items", "notes"}));
        // Each line is name, type, not-null flag and default. The default is shown as SQL text, so
        // an empty string appears as two quotes. The column name notnull is quoted because it is
        // also an SQL keyword.
        QCOMPARE(raw(path, "select name, type, \"notnull\", dflt_value from pragma_table_info('Items')"),
                 QStringList({"ID|TEXT|1|''", "title|TEXT|1|''", "note|TEXT|1|''"}));
    }

    void walkGoesOnAfterDelete_data()
    {
        QTest::addColumn<QStringList>("deleted");
        QTest::addColumn<bool>("readAfterDelete");
        QTest::newRow("none") << QStringList() << false;
        QTest::newRow("every other") << QStringList({"2", "4"}) << false;
        QTest::newRow("two in a row") << QStringList({"2", "3"}) << true;
        QTest::newRow("first and last") << QStringList({"1", "5"}) << true;
        QTest::newRow("all") << QStringList({"1", "2", "3", "4", "5"}) << false;
    }

    void walkGoesOnAfterDelete()
    {
        QFETCH(QStringList, deleted);
        QFETCH(bool, readAfterDelete);
        auto db = create({"1", "2", "3", "4", "5"});
        QStringList visited;
        // NextRecord must go on from the place of a deleted row: after "2" is deleted it has to
        // reach "3", neither skipping it nor starting over. So the visited list is the same in
        // every data row, whatever was deleted.
        for (bool row = db->items->FirstRecord(); row; row = db->items->NextRecord()) {
            const QString id = db->items->itemID->GetString();
            visited << id;
            if (deleted.contains(id)) {
                QVERIFY(db->items->DeleteRecord());
                if (readAfterDelete) {
                    // Standing on no row: nothing to read, nothing to delete again.
                    QCOMPARE(db->items->itemID->GetString(), QString());
                    QVERIFY(!db->items->DeleteRecord());
                }
            }
        }
        QCOMPARE(visited, QStringList({"1", "2", "3", "4", "5"}));
        // Deleting "2" and "4" leaves 5 - 2 = 3 rows; deleting all five leaves 0.
        QCOMPARE(db->items->RecordCount(), qint64(5 - deleted.size()));
    }

    void walkBothWaysAndStopsAtTheEnds()
    {
        auto empty = create({});
        QVERIFY(!empty->items->FirstRecord());
        QVERIFY(!empty->items->LastRecord());
        QVERIFY(!empty->items->NextRecord());

        auto db = create({"1", "2", "3", "4"});
        QStringList backwards;
        for (bool row = db->items->LastRecord(); row; row = db->items->PrevRecord())
            backwards << db->items->itemID->GetString();
        QCOMPARE(backwards, QStringList({"4", "3", "2", "1"}));
        QCOMPARE(db->items->itemID->GetString(), QString("1")); // a failed move stays put

        // The same rule at the other end: moving past the last row fails and keeps "4" current.
        QVERIFY(db->items->LastRecord());
        QVERIFY(!db->items->NextRecord());
        QCOMPARE(db->items->itemID->GetString(), QString("4"));

        // Two steps back from "4" reach "2". After its deletion the next step back starts from the
        // gap and finds "1".
        QVERIFY(db->items->PrevRecord());
        QVERIFY(db->items->PrevRecord());
        QVERIFY(db->items->DeleteRecord()); // "2"
        QVERIFY(db->items->PrevRecord());
        QCOMPARE(db->items->itemID->GetString(), QString("1"));

        // A row added during a walk is met at its end, after the rows that were there.
        db->items->SetBlank(2);
        db->items->itemID->SetString("5");
        db->items->AddRecord();
        // AddRecord makes the new row the current one, so it can be read without a move.
        QCOMPARE(db->items->itemID->GetString(), QString("5"));
        QCOMPARE(rows(*db), QStringList({"1/t1/", "3/t3/", "4/t4/", "5//"}));
    }

    void tableSeesWritesMadeThroughSql()
    {
        auto db = create({"1", "2", "3"});
        QVERIFY(db->items->FirstRecord());
        QVERIFY(db->items->NextRecord());
        // The table already stands on row "2" when SQL changes it, so the next read must show the
        // stored value and not a copy taken when the row was reached.
        QCOMPARE(db->SqlExecute("update Items set title = ? where ID = ?", {"fresh", "2"}), qint64(1));
        QCOMPARE(db->items->title->GetString(), QString("fresh"));

        // From here one field has an unsaved edit while SQL changes another field of the same row.
        // The reread must refresh title and keep note, and UpdateRecord must then store note
        // without putting the old title back.
        db->items->note->SetString("set");
        db->SqlExecute("update Items set title = ? where ID = ?", {"again", "2"});
        QCOMPARE(db->items->note->GetString(), QString("set")); // not stored yet, not lost
        QCOMPARE(db->items->title->GetString(), QString("again"));
        QVERIFY(db->items->UpdateRecord());
        QCOMPARE(rows(*db), QStringList({"1/t1/", "2/again/set", "3/t3/"}));

        // rows() has moved the table to its last row, so the walk to "2" is made again.
        QVERIFY(db->items->FirstRecord());
        QVERIFY(db->items->NextRecord());
        QCOMPARE(db->SqlExecute("delete from Items where ID = ?", {"2"}), qint64(1));
        QCOMPARE(db->items->itemID->GetString(), QString());
        // The current row no longer exists, so the field takes a value but UpdateRecord has
        // nowhere to store it and returns false. The position still counts: the next move finds
        // "3".
        db->items->title->SetString("lost");
        QVERIFY(!db->items->UpdateRecord());
        QVERIFY(db->items->NextRecord());
        QCOMPARE(db->items->itemID->GetString(), QString("3"));
        // Rows "1" and "3" are left at this point, hence a count of 2.
        QCOMPARE(db->SqlExecute("delete from Items"), qint64(2));
        QCOMPARE(db->items->itemID->GetString(), QString());
    }

    void namesMatchWithoutRegardToCase()
    {
        QString path;
        auto db = create({"1", "2"}, &path);
        QVERIFY(db->items->FirstRecord());
        // Compares pointers: lookup by name returns the very field object the table class holds.
        // The cast gives both sides the one type QCOMPARE needs.
        QCOMPARE(db->items->Field("id"), static_cast<VField *>(db->items->itemID));
        QCOMPARE(db->items->Field("TITLE")->GetString(), QString("t1"));
        // An unknown name still gives a field that can be called and reads as empty, not a null
        // pointer.
        QCOMPARE(db->items->Field("nosuchfield")->GetString(), QString());

        auto cursor = db->SqlSelect("select id, TITLE from ITEMS where Id = ?", {"2"});
        QVERIFY(cursor);
        QCOMPARE(cursor->Field("ID")->GetString(), QString("2"));
        QCOMPARE(cursor->Field("Title")->GetString(), QString("t2"));
        cursor->Field("title")->SetString("renamed");
        QVERIFY(cursor->UpdateRecord());
        // Closes the file so that it can be opened under other names, and so "renamed" below must
        // come from disk. The cursor is still in scope and outlives its database here.
        db.reset();

        // A database whose classes spell the names otherwise binds to the same file.
        class itemsOtherCase : public VTable
        {
          public:
            itemsOtherCase() : VTable("ITEMS")
            {
                AddField(new VString("id", 5));
                AddField(new VString("TITLE", 10));
                AddField(new VString("Note", 3));
            }
        };
        class otherCase : public VDatabase
        {
          public:
            otherCase()
            {
                table = CreateTable<itemsOtherCase>();
                // This table declares no fields although the file's notes has two, so Open accepts
                // columns the classes do not mention. The reverse, a declared field absent from
                // the file, is refused.
                AddTable(makeRef<VTable>("NOTES"));
            }
            Ref<itemsOtherCase> table;
        } other;
        QVERIFY(other.Open(path));
        QVERIFY(other.table->LastRecord());
        QCOMPARE(other.table->RecordCount(), qint64(2));
        QCOMPARE(other.table->Field("title")->GetString(), QString("renamed"));
        auto again = other.SqlSelect("select Title from items where iD = ?", {"1"});
        QCOMPARE(again->Field("title")->GetString(), QString("t1"));
    }

    void valuesGoInAsBoundParameters()
    {
        auto db = create({"1", "2"});
        // Pasted into a statement, this would close the literal and empty the table. Bound, it is
        // stored and matched as one value: one row has it and both rows remain.
        const QString value = "x'); delete from Items; select ('?";
        QCOMPARE(db->SqlExecute("update Items set title = ? where ID = ?", {value, "1"}), qint64(1));
        auto cursor = db->SqlSelect("select ID, title from Items where title = ?", {value});
        QVERIFY(cursor);
        QCOMPARE(cursor->RecordCount(), qint64(1));
        QCOMPARE(cursor->Field("title")->GetString(), value);
        QCOMPARE(db->items->RecordCount(), qint64(2));

        // A statement given the wrong number of values does not run.
        QVERIFY(!db->SqlSelect("select ID from Items where ID = ?"));
        // One placeholder with two values gives -1, which keeps a statement that did not run apart
        // from one that ran and changed 0 rows.
        QCOMPARE(db->SqlExecute("delete from Items where ID = ?", {"1", "2"}), qint64(-1));
        QCOMPARE(db->items->RecordCount(), qint64(2));
    }

    void cursorWritesGoToItsOwnRows()
    {
        auto db = create({"7", "8", "7", "9", "7"});
        // No unique key: three rows share the ID, the cursor tells them apart.
        auto cursor = db->SqlSelect("select title from Items where ID = ?", 2, 1, 1, {"7"});
        QVERIFY(cursor);
        QVERIFY(!cursor->IsReadOnly());
        QCOMPARE(cursor->RecordCount(), qint64(3));
        QCOMPARE(cursor->Field("title")->GetString(), QString("t1")); // first row by rowid
        // Moves to the second match, which is the third stored row, "7/t3/". An update that looked
        // rows up by ID would change three rows; only this one may change.
        QVERIFY(cursor->NextRecord());
        cursor->Field("title")->SetString("changed");
        cursor->Field("note")->SetString("n"); // not selected, but a field of the table
        QVERIFY(cursor->UpdateRecord());
        QCOMPARE(rows(*db), QStringList({"7/t1/", "8/t2/", "7/changed/n", "9/t4/", "7/t5/"}));

        // The cursor drops the row from its count, 3 to 2, but stands on the gap, reading empty
        // until NextRecord takes it to t5.
        QVERIFY(cursor->DeleteRecord());
        QCOMPARE(cursor->RecordCount(), qint64(2));
        QCOMPARE(cursor->Field("title")->GetString(), QString());
        QVERIFY(cursor->NextRecord());
        QCOMPARE(cursor->Field("title")->GetString(), QString("t5"));
        QVERIFY(!cursor->NextRecord());
        QCOMPARE(cursor->Field("title")->GetString(), QString("t5"));
        QCOMPARE(rows(*db), QStringList({"7/t1/", "8/t2/", "9/t4/", "7/t5/"}));

        // The titles left are t1, t2, t4 and t5; without ID 8 the descending order is t5, t4, t1,
        // so the first ID is 7.
        auto all = db->SqlSelect("select ID from Items where ID <> ? order by title desc", {"8"});
        QCOMPARE(all->Field("ID")->GetString(), QString("7")); // t5 first
        all->Field("note")->SetString("x");
        // The one value set on the current row is written to all three rows of the cursor, and
        // only in the edited field: their titles stay as they were.
        QCOMPARE(all->UpdateAllRecords(), qint64(3));
        QCOMPARE(rows(*db), QStringList({"7/t1/x", "8/t2/", "9/t4/x", "7/t5/x"}));
        QCOMPARE(all->DeleteAllRecords(), qint64(3));
        QCOMPARE(all->RecordCount(), qint64(0));
        QVERIFY(!all->FirstRecord());
        QCOMPARE(rows(*db), QStringList({"8/t2/"}));
    }

    void cursorsOverMoreThanPlainFieldsAreReadOnly_data()
    {
        QTest::addColumn<QString>("statement");
        // In these three statements a result row has no single stored Items row behind it: it
        // joins two tables, counts rows, or stands for several equal ones.
        QTest::newRow("join")
            << "select Items.ID, notes.text from Items, notes where notes.itemID = Items.ID";
        QTest::newRow("aggregate") << "select count(*) as ID from Items";
        QTest::newRow("distinct") << "select distinct ID from Items";
    }

    void cursorsOverMoreThanPlainFieldsAreReadOnly()
    {
        QFETCH(QString, statement);
        // Both rows share an ID so that distinct folds them into one. The note added next has the
        // same ID, without which the join would be empty and prove nothing about writing.
        auto db = create({"1", "1"});
        db->notes->SetBlank(2);
        db->notes->itemID->SetString("1");
        db->notes->AddRecord();
        auto cursor = db->SqlSelect(statement);
        QVERIFY(cursor);
        QVERIFY(cursor->IsReadOnly());
        QVERIFY(cursor->RecordCount() > 0);
        // Setting the field is allowed even on a read-only cursor; the refusal comes when it is to
        // be stored, as false for one row and 0 for the calls over all rows.
        cursor->Field("ID")->SetString("9");
        QVERIFY(!cursor->UpdateRecord());
        QCOMPARE(cursor->UpdateAllRecords(), qint64(0));
        QVERIFY(!cursor->DeleteRecord());
        QCOMPARE(cursor->DeleteAllRecords(), qint64(0));
        QCOMPARE(rows(*db), QStringList({"1/t1/", "1/t2/"}));
    }

    void failedSelectGivesNoCursor()
    {
        auto db = create({"1"});
        QVERIFY(!db->SqlSelect("select nosuchfield from Items"));
        QVERIFY(!db->SqlSelect("delete from Items")); // not a select: refused, nothing deleted
        QCOMPARE(db->items->RecordCount(), qint64(1));

        // Affects one select only: the first fails, the same statement right after it succeeds.
        db->failNextSelect();
        QVERIFY(!db->SqlSelect("select ID from Items"));
        QVERIFY(db->SqlSelect("select ID from Items"));

        // No match is not a failure: the caller gets a cursor with 0 rows, where a failed select
        // gives a null one. Both must be told apart before fields are read.
        auto none = db->SqlSelect("select ID from Items where ID = ?", {"2"});
        QVERIFY(none);
        QCOMPARE(none->RecordCount(), qint64(0));
        QVERIFY(!none->FirstRecord());
        QCOMPARE(none->Field("ID")->GetString(), QString());
        QVERIFY(!none->UpdateRecord());
    }

    void foreignFileIsLeftUntouched_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("text file") << "text";
        QTest::newRow("empty file") << "empty";
        QTest::newRow("other sqlite database") << "other";
        QTest::newRow("our tables, a field missing") << "partial";
    }

    void foreignFileIsLeftUntouched()
    {
        QFETCH(QString, kind);
        // A folder of its own makes the listing below exact, with no files of other tests in it.
        QTemporaryDir folder(dir.filePath("foreignXXXXXX"));
        const QString path = folder.filePath("auctions.vdb");
        if (kind == "text" || kind == "empty") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // SQLite itself takes a file of zero bytes for a new, empty database, so its refusal
            // has to come from the kit's own check.
            file.write(kind == "text" ? "title,price\nlamp,12\n" : "");
        } else if (kind == "other") {
            raw(path, "create table other (x text); insert into other values ('kept')");
        } else {
            // Items lacks only note. The table name differs in case, which is allowed, so the
            // missing field is what makes Open refuse the file.
            raw(path, "create table items (ID text, title text); create table notes (itemID text, text text);"
                      "insert into items values ('1', 'kept')");
        }
        QFile original(path);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray bytes = original.readAll();
        original.close();
        // Hidden files are listed too, so a journal or other side file left behind by the refused
        // calls would show as a difference.
        const QStringList listing = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);

        testDatabase db;
        QVERIFY(!db.Open(path));
        QVERIFY(!db.ErrorString().isEmpty());
        QVERIFY(!db.IsOpen());
        QVERIFY(!db.SqlSelect("select ID from Items"));
        QVERIFY(!db.Create(path)); // never over an existing file

        QVERIFY(original.open(QIODevice::ReadOnly));
        QCOMPARE(original.readAll(), bytes);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), listing);
    }

    void createdFilesArePrivate()
    {
        // Neither made nor its subfolders exist yet; Create has to make them, and each must be
        // closed to other users.
        const QString folder = dir.filePath("made/by/kit");
        const QString path = folder + "/auctions.vdb";
        testDatabase db;
        QVERIFY(db.Create(path));
        db.items->SetBlank(2);
        // The row makes SQLite write to its -wal file, which holds row contents too and is checked
        // while the database is still open, since SQLite normally removes it at the last close.
        db.items->AddRecord();
        QCOMPARE(modeOf(dir.filePath("made")), 0700);
        QCOMPARE(modeOf(folder), 0700);
        QCOMPARE(modeOf(path), 0600);
        QCOMPARE(modeOf(path + "-wal"), 0600);
    }

    void secondOpenIsRefused()
    {
        QString path;
        create({"1"}, &path).reset();
        testDatabase first;
        QVERIFY(first.Open(path));
        testDatabase second;
        // Both objects live in one process, so the lock must also hold between two opens of the
        // same program. OpenElsewhere tells this cause from other failed opens.
        QVERIFY(!second.Open(path));
        QVERIFY(second.OpenElsewhere());
        // The refused attempt must not have cost the first object its lock or its ability to
        // write.
        QVERIFY(first.items->FirstRecord());
        QVERIFY(first.items->DeleteRecord());
        QCOMPARE(first.items->RecordCount(), qint64(0));
    }

    void crashLosesNothingStored()
    {
        const QString path = newPath();
        const pid_t child = fork();
        // The child opens its database after the fork, as an SQLite connection must not be carried
        // across one. It gathers results in ok instead of using QVERIFY, which would return into
        // the test runner and run the remaining tests a second time.
        if (child == 0) {
            testDatabase db;
            bool ok = db.Create(path);
            for (const char *id : {"1", "2"}) {
                db.items->SetBlank(2);
                db.items->itemID->SetString(id);
                ok = ok && db.items->AddRecord() > 0;
            }
            ok = ok && db.SqlExecute("update Items set note = ? where ID = ?", {"new", "2"}) == 1;
            _exit(ok ? 0 : 1); // no close, no flush: as if the program died here
        }
        int status = -1;
        QCOMPARE(waitpid(child, &status, 0), child);
        // An exit code of 1 would mean that a write was refused in the child, so rows missing
        // below can only be rows that were reported as stored.
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        testDatabase db;
        QVERIFY(db.Open(path));
        QCOMPARE(rows(db), QStringList({"1//", "2//new"}));
    }

    // A run killed while it builds a new file leaves nothing at the real name, and the next
    // create succeeds; a create whose first rows fail leaves nothing either.
    void newFileStandsOnlyWhenWhole()
    {
        const QString path = newPath();
        const pid_t child = fork();
        if (child == 0) {
            testDatabase db;
            // The callback runs inside Create, after the tables exist and before the file gets its
            // real name. Exit code 0 shows that it was reached; had Create returned, the child
            // would exit with 1.
            db.Create(path, 1, 32768, 0, [&] {
                db.items->SetBlank(2);
                db.items->AddRecord();
                _exit(0); // killed with the tables made and a row added
                // Never reached, but it gives the lambda its bool result.
                return true;
            });
            _exit(1);
        }
        int status = -1;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        QVERIFY(!QFileInfo::exists(path));

        testDatabase failing;
        // A callback that returns false makes the whole Create fail, leaving the object closed and
        // the name free, so the next Create on the same path can succeed.
        QVERIFY(!failing.Create(path, 1, 32768, 0, [] { return false; }));
        QVERIFY(!failing.IsOpen());
        QVERIFY(!QFileInfo::exists(path));

        testDatabase db;
        QVERIFY(db.Create(path, 1, 32768, 0, [&] {
            db.items->SetBlank(2);
            db.items->itemID->SetString("1");
            return db.items->AddRecord() > 0;
        }));
        QCOMPARE(rows(db), QStringList{"1//"});
        db.Close();
        // The trailing star also matches names that add a suffix, such as -wal or -shm, so after
        // Close the database file must stand alone.
        QCOMPARE(QDir(QFileInfo(path).path()).entryList({QFileInfo(path).fileName() + "*"}, QDir::Files),
                 QStringList{QFileInfo(path).fileName()});
        testDatabase reopened;
        QVERIFY(reopened.Open(path));
        QCOMPARE(rows(reopened), QStringList{"1//"});
    }

    // A damaged file is refused at open and left as it is; one found damaged while open gives
    // no cursor and no row, and nothing more is written to it, not even at flush and close.
    void damagedFileIsNotUsed()
    {
        const QString path = newPath();
        {
            testDatabase db;
            QVERIFY(db.Create(path));
            // Enough rows for the table to span many pages, more than the small cache below.
            db.SqlExecute("begin");
            for (int i = 0; i < 3000; ++i) {
                db.items->SetBlank(2);
                db.items->itemID->SetString(QString::number(i));
                // 3000 titles of 100 characters make 300,000 bytes, which at 4096 bytes a page is
                // over 73 pages and so passes the check for more than 50.
                db.items->title->SetString(QString(100, 'x'));
                db.items->AddRecord();
            }
            db.SqlExecute("commit");
            db.notes->SetBlank(2);
            db.notes->AddRecord();
        }
        // A page in the middle of the file holds Items rows, far from the pages read last.
        const qint64 pages = raw(path, "pragma page_count").value(0).toLongLong();
        QVERIFY(pages > 50);

        // With 65,536 bytes of cache against some 300,000 bytes of rows, the select has to read
        // from disk and so meets the damaged page.
        Valentina::Init(64 * 1024);
        testDatabase db;
        QVERIFY(db.Open(path));
        QVERIFY(!db.IsDamaged());
        // The damage is done after Open has accepted the file, so it can only be found by a later
        // read. The snapshot taken next already contains it and is what the file must still equal
        // after Close.
        damagePage(path, pages / 2);
        const QByteArray damaged = contentOf(path);

        // The select fails as a whole; it does not give a cursor holding just the rows read before
        // the bad page.
        QVERIFY(!db.SqlSelect("select ID, title from Items"));
        QVERIFY(db.IsDamaged());
        QVERIFY(!db.items->FirstRecord());
        QVERIFY(!db.SqlSelect("select itemID from notes")); // the rest of the file is not trusted either
        QCOMPARE(db.SqlExecute("delete from notes"), qint64(-1));
        db.notes->SetBlank(2);
        // AddRecord reports failure as 0, where SqlExecute gives -1.
        QCOMPARE(db.notes->AddRecord(), qint64(0));
        db.Flush();
        db.Close();
        Valentina::Init(7340032);
        QCOMPARE(contentOf(path), damaged);

        testDatabase again;
        QVERIFY(!again.Open(path));
        QVERIFY(again.ErrorString().contains("damaged"));
        QCOMPARE(contentOf(path), damaged);
    }

    void transactionStoresAllOrNothing()
    {
        QString path;
        auto db = create({"1", "2"}, &path);
        // A failing write undoes the work before it.
        QVERIFY(!db->Transaction([&] {
            // The delete succeeds with 1, then the unknown column makes the insert return -1, so
            // the callback yields false and row "1" must be back.
            return db->SqlExecute("delete from Items where ID = ?", {"1"}) == 1 &&
                   db->SqlExecute("insert into Items (nosuch) values (?)", {"x"}) >= 0;
        }));
        QCOMPARE(rows(*db), QStringList({"1/t1/", "2/t2/"}));
        // Nested: an inner failure undoes the inner work only.
        QVERIFY(db->Transaction([&] {
            db->SqlExecute("update Items set note = ? where ID = ?", {"a", "1"});
            // The inner call returns false and is negated, so the outer callback succeeds: the
            // note on row "1" is kept while the deletion of "2" is undone.
            return !db->Transaction([&] {
                db->SqlExecute("delete from Items where ID = ?", {"2"});
                return false;
            });
        }));
        QCOMPARE(rows(*db), QStringList({"1/t1/a", "2/t2/"}));
        // Closing before the fork frees the lock for the child and leaves no open connection for
        // it to inherit.
        db.reset();

        // Killed half-way: nothing of the work is stored.
        const pid_t child = fork();
        if (child == 0) {
            testDatabase killed;
            killed.Open(path);
            killed.Transaction([&] {
                killed.SqlExecute("delete from Items where ID = ?", {"1"});
                // Ends the process after the delete but before the callback returns, so the
                // transaction is never committed and the next open must still find row "1".
                _exit(0);
                return true;
            });
            _exit(1);
        }
        int status = -1;
        QCOMPARE(waitpid(child, &status, 0), child);
        testDatabase reopened;
        QVERIFY(reopened.Open(path));
        QCOMPARE(rows(reopened), QStringList({"1/t1/a", "2/t2/"}));
    }

    // A write refused for a while says what refused it, not the system's reason for an earlier
    // failure of a file that SQLite still keeps; the next write that fails is judged by its own
    // failure, here none of SQLite's at all.
    void refusedWriteSaysWhy_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<VDatabase::Refusal>("refusal");
        QTest::addColumn<QString>("reason");
        // SQLite reaches its page limit here without any failed system call, yet the expected
        // reason is the system's text for a full disk. The other two causes use SQLite's own
        // wording.
        QTest::newRow("disk full") << "full" << VDatabase::Refusal::full
                                   << QString::fromLocal8Bit(strerror(ENOSPC));
        QTest::newRow("file locked by another program")
            << "locked" << VDatabase::Refusal::locked << QString::fromUtf8(sqlite3_errstr(SQLITE_BUSY));
        QTest::newRow("memory short")
            << "memory" << VDatabase::Refusal::memory << QString::fromUtf8(sqlite3_errstr(SQLITE_NOMEM));
    }

    void refusedWriteSaysWhy()
    {
        QFETCH(QString, cause);
        QFETCH(VDatabase::Refusal, refusal);
        QFETCH(QString, reason);
        QString path;
        auto db = create({"1"}, &path);
        // A file that cannot be opened: its reason is the system's.
        QCOMPARE(db->SqlExecute("attach database ? as gone", {dir.filePath("no folder/gone.vdb")}),
                 qint64(-1));
        // Leaves ENOENT behind as the latest system reason. The refused write below must not
        // repeat it.
        QCOMPARE(db->LastRefusal(), VDatabase::Refusal::failing);
        QCOMPARE(db->LastFailure(), QString::fromLocal8Bit(strerror(ENOENT)));
        sqlite3 *other = nullptr;
        if (cause == "full") {
            const QString pages = raw(path, "pragma page_count").value(0);
            // Limits the file to the pages it already has, so a write that needs a new page is
            // refused as full.
            QVERIFY(db->SqlExecute("pragma max_page_count = " + pages) >= 0);
        } else if (cause == "locked") {
            QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
            // Takes the write lock at once without writing, so the kit's own write finds the file
            // busy.
            QCOMPARE(sqlite3_exec(other, "begin immediate", nullptr, nullptr, nullptr), SQLITE_OK);
        } else {
            // A hard limit of one byte makes SQLite's allocations fail. It applies to the whole
            // process, so it is lifted right after the write, before the results are checked.
            sqlite3_hard_heap_limit64(1);
        }
        // A note of several pages.
        const bool stored = db->Transaction([&] {
            // 20,000 characters need at least five pages of 4096 bytes, so the note cannot fit
            // into space left in the existing pages.
            return db->SqlExecute("insert into notes (text) values (?)", {QString(20000, 'n')}) == 1;
        });
        sqlite3_hard_heap_limit64(0);
        // Closing rolls back the open transaction and so frees the lock. In the other two cases
        // the pointer is null, which sqlite3_close accepts and ignores.
        sqlite3_close(other);
        QVERIFY(!stored);
        QCOMPARE(db->LastRefusal(), refusal);
        QCOMPARE(db->LastFailure(), reason);

        // SQLite refuses nothing this time; the callback itself says false. The refusal must go
        // back to none rather than keep the earlier cause, and the deleted row returns.
        QVERIFY(!db->Transaction([&] {
            db->SqlExecute("delete from Items");
            return false;
        }));
        QCOMPARE(db->LastRefusal(), VDatabase::Refusal::none);
        QCOMPARE(rows(*db), QStringList{"1/t1/"});
    }

    void shutDownClosesOpenDatabases()
    {
        auto db = create({"1"});
        // The cursor is held across the shutdown on purpose: it, the database and its tables stay
        // valid objects whose calls report failure once the file is closed.
        auto cursor = db->SqlSelect("select ID from Items");
        Valentina::ShutDown();
        QVERIFY(!db->IsOpen());
        QVERIFY(!db->SqlSelect("select ID from Items"));
        QCOMPARE(db->SqlExecute("delete from Items"), qint64(-1));
        QVERIFY(!db->items->FirstRecord());
        QVERIFY(!cursor->DeleteRecord());
        // Starts the kit again before the cursor and the database are destroyed at the end of the
        // test.
        Valentina::Init(7340032);
    }
};

// Runs with a core application only, so these tests need no display.
QTEST_GUILESS_MAIN(KitTest)
#include "KitTest.moc"
