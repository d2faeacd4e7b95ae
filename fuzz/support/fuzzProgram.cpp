/*
 * Builds the application object inside the initialiser of a static, so later calls skip the setup
 * and return the same object.
 */
#include "fuzzProgram.h"

#include "core/app.h"
#include "platform/MessageService.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>

app &fuzzProgram()
{
    static app *program = [] {
        // Never the user's own folders: the program makes its database under the home.
        static QTemporaryDir home;
        if (!home.isValid())
            std::abort();
        // These must be set before QApplication and app are made: Qt picks its platform plugin
        // while QApplication is constructed, and openFiles runs against this home.
        setenv("HOME", qPrintable(home.path()), 1);
        setenv("XDG_CONFIG_HOME", qPrintable(home.path() + QStringLiteral("/.config")), 1);
        setenv("XDG_DATA_HOME", qPrintable(home.path() + QStringLiteral("/.local/share")), 1);
        unsetenv("XDG_DOCUMENTS_DIR");
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // QApplication keeps references to argc and argv, so they are static and outlive this
        // lambda.
        static int argc = 1;
        static char name[] = "fuzz";
        static char *argv[] = {name, nullptr};
        new QApplication(argc, argv);
        auto *made = new app;
        made->AutoQuit = false;
        made->openFiles();
        if (!made->auctionDB)
            std::abort();
        MessageService::setModal([](const QString &) {});
        MessageService::setAlert([](const QString &) {});
        return made;
    }();
    return *program;
}
