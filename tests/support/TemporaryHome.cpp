/*
 * Points HOME and the XDG folders at a new temporary directory and deletes it at the end; the
 * variables themselves are not restored.
 */
#include "TemporaryHome.h"

#include <QDir>
#include <QtGlobal>
#include <cstdlib>

TemporaryHome::TemporaryHome()
{
    QByteArray pattern = QDir::tempPath().toLocal8Bit() + "/corvane-test-XXXXXX";
    // mkdtemp replaces the X's in the buffer itself, so the folder name is copied only afterwards.
    if (!mkdtemp(pattern.data()))
        qFatal("cannot make a temporary home");
    folder = pattern;
    qputenv("HOME", folder);
    qputenv("XDG_CONFIG_HOME", folder + "/.config");
    qputenv("XDG_DATA_HOME", folder + "/.local/share");
    qunsetenv("XDG_DOCUMENTS_DIR");
    QDir().mkpath(QString::fromLocal8Bit(folder + "/Documents"));
}

TemporaryHome::~TemporaryHome()
{
    QDir(QString::fromLocal8Bit(folder)).removeRecursively();
}
