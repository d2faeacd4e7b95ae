#pragma once
// A home, configuration and Documents folder of the test program's own, set before anything
// opens a path, so that a run by hand never touches the user's database or key. Make it the
// first member of the test object.
#include <QDir>
#include <QTemporaryDir>

struct testHome {
    QTemporaryDir folder;

    testHome()
    {
        const QString home = folder.path();
        QDir(home).mkpath(QStringLiteral("Documents"));
        QDir(home).mkpath(QStringLiteral(".config"));
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
        qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toUtf8());
        qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toUtf8());
        qputenv("XDG_DOCUMENTS_DIR", (home + QStringLiteral("/Documents")).toUtf8());
    }
};
