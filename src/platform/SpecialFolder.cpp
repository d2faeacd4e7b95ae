/*
 * Finds the folders from the platform and the executable's place, with one replaceable value for
 * Resources.
 */
#include "SpecialFolder.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace
{
FolderItem &resourcesOverride()
{
    // Built on first use, so it is ready whatever the order of static initialization.
    static FolderItem folder;
    return folder;
}
} // namespace

FolderItem SpecialFolder::Documents()
{
    return FolderItem(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

FolderItem SpecialFolder::Resources()
{
    if (!resourcesOverride().isNull())
        return resourcesOverride();
    // An executable in /opt/app/bin gives /opt/app/Resources.
    return FolderItem(QCoreApplication::applicationDirPath()).Parent().Child(QStringLiteral("Resources"));
}

void SpecialFolder::setResources(const FolderItem &folder)
{
    resourcesOverride() = folder;
}
