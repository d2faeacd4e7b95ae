// The application object: the run, quitting for sure, and AutoQuit.
#include "MessageRecorder.h"
#include "WindowDriver.h"
#include "platform/Application.h"
#include "platform/MessageService.h"
#include "platform/Window.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

// Counts into an int that the test owns, so the number outlives the window. The pointer must be
// set before the window closes, because Event_Close writes through it.
class countingWindow : public Window
{
  public:
    int *closes = nullptr;
    void Event_Close() override { ++*closes; }
};

// Opens one window and only then calls whileOpening, so a test's hook runs inside Event_Open with
// that window already open.
class countingApp : public Application
{
  public:
    int opens = 0;
    int closes = 0;
    int windowCloses = 0;
    std::function<void()> whileOpening;
    void Event_Open() override
    {
        ++opens;
        auto window = newWindow<countingWindow>();
        window->closes = &windowCloses;
        if (whileOpening)
            whileOpening();
    }
    void Event_Close() override { ++closes; }
};

class TestApplication : public QObject
{
    Q_OBJECT
  private slots:
    void cleanup()
    {
        // Windows left open by a failed test would otherwise count as open in the next one.
        for (Window *window : Window::openWindows())
            window->Close();
        WindowDriver::deleteClosedWindows();
    }

    void quitWhileOpeningEndsTheRun()
    {
        countingApp app;
        bool afterQuit = false;
        app.whileOpening = [&] {
            app.Quit();
            // Reached only if Quit() returns to its caller and lets the event handler finish.
            afterQuit = true;
        };
        // Would never return if the quit were lost before the loop started.
        QCOMPARE(app.Run(), 0);
        QVERIFY(afterQuit);
        QCOMPARE(app.closes, 1);
        QCOMPARE(app.windowCloses, 1);
        QCOMPARE(&app, Application::current());
    }

    void quitFromAnEventEndsTheLoopOnce_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Quit()") << "quit";
        QTest::newRow("Quit() twice") << "twice";
        QTest::newRow("Qt's own quit") << "qt";
        QTest::newRow("inside a modal message") << "modal";
        QTest::newRow("with another timer due") << "due";
    }
    void quitFromAnEventEndsTheLoopOnce()
    {
        QFETCH(QString, how);
        countingApp app;
        QStringList shownAfterQuit;
        // Fires once the event loop runs, unlike the test above, which quits before the loop
        // starts.
        QTimer::singleShot(10, &app, [&] {
            if (how == "qt") {
                QCoreApplication::quit();
            } else if (how == "modal") {
                // The real modal box: its nested loop must end too.
                QTimer::singleShot(10, &app, [&] { app.Quit(); });
                // Blocks in its own event loop until the inner timer calls Quit(). What follows
                // runs after quitting, still inside this handler.
                MsgBox("(111) Error: Unable to open the database.");
                // Created only now, so that the message box before it is real. From here on
                // nothing may be shown, so both lists must stay empty.
                MessageRecorder recorder;
                MsgBox("shown after quitting?");
                ShowAlert("alert after quitting?");
                shownAfterQuit = recorder.messages + recorder.alerts;
            } else if (how == "due") {
                app.Quit();
            } else {
                app.Quit();
                if (how == "twice")
                    app.Quit();
            }
        });
        bool ranAfterQuit = false;
        // Has the same 10 ms delay as the timer that quits but is started later, so it may be due
        // in the same turn of the loop. It must not run any more.
        if (how == "due")
            QTimer::singleShot(10, &app, [&] { ranAfterQuit = true; });
        QCOMPARE(app.Run(), 0);
        QCOMPARE(app.closes, 1);
        QCOMPARE(app.windowCloses, 1);
        QVERIFY(shownAfterQuit.isEmpty());
        QVERIFY(!ranAfterQuit);
    }

    void autoQuitWhenTheLastWindowCloses()
    {
        countingApp app;
        int otherCloses = 0;
        app.whileOpening = [&] {
            app.AutoQuit = true;
            QTimer::singleShot(10, &app, [&] {
                // A second window keeps the application alive when one closes: closes is still 0
                // after that, and only the last Close() ends the run.
                QPointer<countingWindow> other = newWindow<countingWindow>();
                other->closes = &otherCloses;
                Window::openWindows().first()->Close();
                QCOMPARE(app.closes, 0);
                other->Close();
            });
        };
        QCOMPARE(app.Run(), 0);
        QCOMPARE(app.closes, 1);
        QCOMPARE(otherCloses, 1);
    }

    void noAutoQuitKeepsRunning()
    {
        countingApp app;
        app.whileOpening = [&] {
            QTimer::singleShot(10, &app, [&] { Window::openWindows().first()->Close(); });
            // At 10 ms the only window has closed. At 50 ms the application must still be running,
            // so this Quit() is what lets Run() return.
            QTimer::singleShot(50, &app, [&] {
                QCOMPARE(app.closes, 0);
                app.Quit();
            });
        };
        QCOMPARE(app.Run(), 0);
        QCOMPARE(app.closes, 1);
    }
};

// Creates the QApplication before the tests run, so each countingApp works on top of an existing
// one.
QTEST_MAIN(TestApplication)
#include "test_application.moc"
