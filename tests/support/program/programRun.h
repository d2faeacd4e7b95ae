#pragma once
// A run of the program inside a test: the fake site in place of every server (the version
// file names no newer version unless a test says so), messages recorded, and the program's
// application object made, opened and quit.
#include "BrowserRecorder.h"
#include "FakeSite.h"
#include "MessageRecorder.h"
#include "WindowDriver.h"
#include "core/app.h"
#include "platform/SpecialFolder.h"
#include "platform/Window.h"

#include <QDir>
#include <QObject>
#include <QTest>
#include <memory>

inline const QString versionFileRoute = QStringLiteral("www.corvane.com/version.txt");

inline QString dataFolder()
{
    return SpecialFolder::Documents().NativePath() + QStringLiteral("/Corvane");
}

// Each test starts from an empty Documents folder.
inline void removeDataFolder()
{
    QDir(dataFolder()).removeRecursively();
}

class programRun
{
  public:
    // The recorder comes after the application object, which installs its own alert window.
    programRun() : program(std::make_unique<app>()), recorder(std::make_unique<MessageRecorder>()) {}
    ~programRun()
    {
        program->Quit();
        WindowDriver::deleteClosedWindows();
        recorder.reset();
        program.reset();
    }

    app &open()
    {
        program->Event_Open();
        return *program;
    }
    app &operator*() { return *program; }
    app *operator->() { return program.get(); }
    QStringList &messages() { return recorder->messages; }
    QStringList &alerts() { return recorder->alerts; }
    // Runs while a modal message is up, as the user would.
    void whileMessageShown(std::function<void(const QString &)> action)
    {
        recorder->whileShown = std::move(action);
    }

  private:
    std::unique_ptr<app> program;
    std::unique_ptr<MessageRecorder> recorder;
};

// The test object of programs that start the program: the fake site started before the first
// test, and each test from an empty Documents folder.
class programRunTest : public QObject
{
    Q_OBJECT

  protected:
    FakeSite site;

  private slots:
    void initTestCase();
    void init() { removeDataFolder(); }
};
