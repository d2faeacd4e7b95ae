#pragma once
// Syncs a database's write-ahead log to the disk on a thread of its own, so that the thread of
// the database never waits for the disk. Each sync opens the log by its name: SQLite's file
// object belongs to the connection's thread. One sync runs at a time; one asked for while
// another runs follows it, once however often it was asked, and covers every commit made before
// it was asked. The first sync also syncs the log's folder, where its name stands.
#include <QObject>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class VLogSync
{
  public:
    explicit VLogSync(const QString &logFile);
    // Waits until every sync asked for is done.
    ~VLogSync();
    VLogSync(const VLogSync &) = delete;
    VLogSync &operator=(const VLogSync &) = delete;

    // Asks the worker for a sync and returns at once.
    void request();
    // Syncs the log on the calling thread, now, and tells the watcher as the worker does.
    void syncHere();
    // Calls watcher(file, bytes) on the thread that made this object after each sync, with the
    // log's size when it was synced; an empty function stops it. A sync that ends after this
    // object is gone is told to no one.
    void watch(std::function<void(const QString &logFile, qint64 bytes)> watcher);

  private:
    void run();

    const QString logFile;
    std::mutex lock;
    std::condition_variable wake;
    bool asked = false;        // under lock
    bool stopping = false;     // under lock
    std::atomic<bool> folderSynced{false};
    std::function<void(const QString &, qint64)> watcher;
    QObject home;       // on the thread of the database: finished syncs are told there
    std::thread worker; // last: it starts once everything it uses stands
};
