#pragma once
// "Export Log": the snipe log of one completed snipe written to a text file, without holding a
// final bid. A long log (tens of thousands of rows) takes seconds to write, so its rows are
// read from the database a slice at a time on the event loop while no final bid is near, and
// what was read is written to the file on a worker thread while the next slices are read. The file is
// the same as one written at once: it takes its place whole when the last row is in, and a
// failed export leaves no file.
#include "platform/ref.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

class TextOutputStream;

class snipeLogExport : public QObject
{
  public:
    // Starts the export of the log of `item` to the file at `path`; it goes on by itself, also
    // when the main window closes.
    static void start(const QString &item, const QString &path);

    // Rows read from the database at a time: a slice takes the loop under a millisecond
    // (bench_userwork). Reading a row makes a text of each of its fields: slices of 500 rows
    // took it 1 to 4 ms each, more on a busy machine.
    static constexpr int rowsPerSlice = 100;
    // Rows read ahead while the worker writes; they go to it together once it is done.
    static constexpr int rowsAhead = 500;

  private:
    snipeLogExport(const QString &item, const QString &path);

    // Reads the next slice on the loop and hands it on to be written.
    void readSlice();
    void readAhead();
    // Hands the rows that wait to the worker, unless it is writing.
    void writeNext();
    // The worker wrote what it was given; `last` when that was the end and the file was closed.
    void written(bool ok, bool last);
    void cannotWrite();

    QString item;
    QString path;
    QString startedAt;
    Ref<TextOutputStream> stream;
    // The lines ahead of the first row, written with the first slice.
    QStringList header;
    // The rowid of the last row read.
    QString after = QStringLiteral("0");
    // Log rows read, waiting to be written.
    std::vector<QStringList> waiting;
    bool readScheduled = false;
    bool readAll = false;
    bool writing = false;
    bool endHanded = false;
};
