#pragma once
// One run of the program's windows over a fresh database file: a new application object (a
// fatal message quits only this run), messages recorded, a fixed cipher key so that no key
// file is read or made, and the database made with its preferences row as at first start.
#include "MessageRecorder.h"
#include "WindowDriver.h"
#include "core/app.h"
#include "core/passwordCipher.h"
#include "platform/Window.h"
#include "store/auctionDatabase.h"
#include "ui/main/mainWindow.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

// Points home, configuration and Documents at a folder of the test's own, also when the test
// is run by hand, so that no real database or cipher key is ever touched.
inline void useOwnHome(const QTemporaryDir &home)
{
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toLocal8Bit());
    qputenv("XDG_DOCUMENTS_DIR", (home.path() + "/Documents").toLocal8Bit());
}

class organiseRun
{
  public:
    explicit organiseRun(const QString &file)
        : program(std::make_unique<app>()), recorder(std::make_unique<MessageRecorder>())
    {
        passwordCipher::setupPArray();
        passwordCipher::setKey(QStringLiteral("0123456789ABCDEF").repeated(7));
        auto db = makeRef<auctionDatabase>(0);
        db->Creator = QStringLiteral("KQ");
        if (db->Create(file, 1, 32768, 0)) {
            program->auctionDB = db;
            db->addPreferencesRow();
        }
        program->preferencesWindowOpen = program->mainWindowOpen = QStringLiteral("F");
    }
    ~organiseRun()
    {
        program->myBiddingClass.fill(nullptr);
        program->Quit();
        WindowDriver::deleteClosedWindows();
        recorder.reset();
        program.reset();
    }

    app &a() { return *program; }
    auctionDatabase &db() { return *program->auctionDB; }
    QStringList &messages() { return recorder->messages; }
    void whileMessageShown(std::function<void(const QString &)> action)
    {
        recorder->whileShown = std::move(action);
    }

    mainWindow *openMain()
    {
        program->aliasMainWindow = newWindow<mainWindow>();
        return program->aliasMainWindow;
    }

    // The values of the first column of a select, in order.
    QStringList values(const QString &statement, const QStringList &bound = {})
    {
        QStringList found;
        const Ref<VCursor> rows = db().SqlSelect(statement, bound);
        for (bool row = rows && rows->RecordCount() > 0; row; row = rows->NextRecord())
            found << rows->Field(QStringLiteral("v"))->GetString();
        return found;
    }

    template <class W> static QList<W *> openWindowsOf()
    {
        QList<W *> found;
        for (Window *window : Window::openWindows()) {
            if (auto *match = qobject_cast<W *>(window))
                found << match;
        }
        return found;
    }

  private:
    std::unique_ptr<app> program;
    std::unique_ptr<MessageRecorder> recorder;
};
