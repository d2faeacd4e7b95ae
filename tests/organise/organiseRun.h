#pragma once
// One run of the program's windows over a fresh database file: a new application object (a
// fatal message quits only this run), messages recorded, a fixed cipher key so that no key
// file is read or made, and the database made with its preferences row as at first start.
#include "MessageRecorder.h"
#include "WindowDriver.h"
#include "auctionFixture.h"
#include "core/app.h"
#include "core/passwordCipher.h"
#include "platform/Window.h"
#include "store/auctionDatabase.h"
#include "ui/main/mainWindow.h"

#include <QTest>
#include <memory>

class organiseRun
{
  public:
    organiseRun() : program(std::make_unique<app>()), recorder(std::make_unique<MessageRecorder>())
    {
        passwordCipher::setupPArray();
        passwordCipher::setKey(QStringLiteral("0123456789ABCDEF").repeated(7));
        if (auto db = auctionFixture::create()) {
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

  private:
    std::unique_ptr<app> program;
    std::unique_ptr<MessageRecorder> recorder;
};
