#pragma once
// What the tests of the program's windows share: the rows a select gives, a clean slate of
// windows and snipes, and the test objects of the main window tests and of the window tests
// that talk to the fake site.
#include "FakeSite.h"
#include "MessageRecorder.h"
#include "core/app.h"
#include "ui/main/mainWindow.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <initializer_list>
#include <memory>

class VDatabase;

// The rows of "select a, b from ...", each the texts of the fields named, in order; none when
// the select fails.
QList<QStringList> selectRows(VDatabase &db, const QString &select, const QStringList &values = {});

// Closes every window and empties every snipe slot.
void closeEverything(app &application);

// The live snipe of an item in any slot, or none.
Ref<biddingClass> liveSnipeOf(const app &application, const QString &item);

// The test object of main window tests on a small database: each test on a fresh database with
// the clock stopped and no message, every window closed and every snipe slot emptied after it.
class mainWindowTest : public QObject
{
    Q_OBJECT

  protected:
    app application;
    // No test waits for a message box: every message is recorded.
    MessageRecorder messages;
    QPointer<mainWindow> window;

    auctionDatabase &db() { return *application.auctionDB; }
    // Before a test fills its database: the clock stopped, no message, a fresh database and no
    // main window open.
    bool startFresh();
    // Opens the main window as the program does, in front.
    bool openMainWindow();

  private slots:
    void cleanup();
};

// The test object of window tests against the fake site: the site started before the first
// test, the program's files opened in the test home and its messages recorded.
class siteProgramTest : public QObject
{
    Q_OBJECT

  protected:
    FakeSite site;
    app application;
    // Made after the application object, which installs its own alert window.
    std::unique_ptr<MessageRecorder> recorder;

    auctionDatabase &db() { return *application.auctionDB; }
    // Before each test: writes allowed again, `tables` emptied, the US site, no message and no
    // request or route of the site left.
    void startClean(std::initializer_list<const char *> tables);

  private slots:
    void initTestCase();
};
