// How long the database kit takes for the walks and selects the program makes:
// a walk over a table of 10,000 rows and a select of 1,000 of them.
#include "benchStats.h"
#include "store/kit/VDatabase.h"
#include "store/kit/Valentina.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

namespace
{
// The select further down finds its columns by the names given here, so ID, title, endingTime and
// groupID must change in both places.
class benchItems : public VTable
{
  public:
    benchItems() : VTable("items")
    {
        itemID = AddField(new VString("ID", 15));
        title = AddField(new VString("title", 70));
        price = AddField(new VString("price", 20));
        endingTime = AddField(new VString("endingTime", 20));
        group = AddField(new VString("groupID", 4));
    }
    VString *itemID;
    VString *title;
    VString *price;
    VString *endingTime;
    VString *group;
};

class benchDatabase : public VDatabase
{
  public:
    benchDatabase() { items = CreateTable<benchItems>(); }
    Ref<benchItems> items;
};

// Read from nanoseconds, so that a row added in 0.012 ms does not count as zero.
double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}
} // namespace

// Exits with 1 when the database can't be created or opened again, 2 when a walk misses a row and
// 3 when a select does not return its tenth, so a wrong result is not printed as a fast one.
int main()
{
    constexpr int rows = 10000;
    // Declared ahead of db, so db is destroyed first and the directory holding its file is removed
    // after it.
    QTemporaryDir dir;
    Valentina::Init(7340032);
    benchDatabase db;
    if (!dir.isValid() || !db.Create(dir.filePath("bench.vdb")))
        return 1;

    BenchStats add;
    for (int i = 0; i < rows; ++i) {
        QElapsedTimer timer;
        timer.start();
        db.items->SetBlank(2);
        db.items->itemID->SetString(QString::number(110000000000LL + i));
        db.items->title->SetString(QString("Item %1 with a title of ordinary length").arg(i));
        db.items->price->SetString("$12.50");
        db.items->endingTime->SetString(QString::number(3700000000LL + i) + ".0");
        // Ten groups of equal size: rows 7, 17, 27 and so on go to group 7, 1,000 of the 10,000.
        db.items->group->SetString(QString::number(i % 10));
        db.items->AddRecord();
        add.add(elapsedMs(timer) * 1000);
    }
    add.print("add one row (10,000 rows)", "us");

    // The program opens its file at start; walks and selects run on a file so opened.
    db.Close();
    if (!db.Open(dir.filePath("bench.vdb")))
        return 1;

    BenchStats walk;
    for (int round = 0; round < 30; ++round) {
        QElapsedTimer timer;
        timer.start();
        int seen = 0;
        for (bool row = db.items->FirstRecord(); row; row = db.items->NextRecord())
            seen += db.items->itemID->GetString().size() > 0 && db.items->endingTime->GetString().size() > 0;
        walk.add(elapsedMs(timer));
        if (seen != rows)
            return 2;
    }
    walk.print("walk 10,000 rows reading 2 fields", "ms");

    BenchStats select;
    for (int round = 0; round < 30; ++round) {
        QElapsedTimer timer;
        timer.start();
        // Thirty rounds ask for each group three times. The clock covers running the query as well
        // as reading its rows.
        const Ref<VCursor> cursor = db.SqlSelect("select ID, title, endingTime from items where groupID = ?",
                                                 {QString::number(round % 10)});
        int seen = 0;
        // A null cursor skips the loop, leaves seen at 0 and so ends the run with 3.
        for (bool row = cursor && cursor->FirstRecord(); row; row = cursor->NextRecord())
            seen += cursor->Field("title")->GetString().size() > 0;
        select.add(elapsedMs(timer));
        if (seen != rows / 10)
            return 3;
    }
    select.print("select 1,000 of 10,000 rows and read them", "ms");
    Valentina::ShutDown();
    return 0;
}
