/*
 * Wraps a cleaned path and asks the file system afresh on each query, so answers follow changes on
 * disk.
 */
#include "FolderItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

FolderItem::FolderItem(const QString &path) : path(path.isEmpty() ? QString() : QDir::cleanPath(path)) {}

QString FolderItem::Name() const
{
    return QFileInfo(path).fileName();
}

FolderItem FolderItem::Child(const QString &name) const
{
    if (isNull())
        return {};
    // The constructor cleans the joined path, so a ".." in the name climbs: "/a/b" gives "/a".
    return FolderItem(path + QLatin1Char('/') + name);
}

FolderItem FolderItem::Parent() const
{
    if (isNull())
        return {};
    return FolderItem(QFileInfo(path).absolutePath());
}

bool FolderItem::Exists() const
{
    return !isNull() && QFileInfo::exists(path);
}

bool FolderItem::Directory() const
{
    return !isNull() && QFileInfo(path).isDir();
}

bool FolderItem::CreateAsFolder() const
{
    if (isNull())
        return false;
    if (Directory())
        return true;
    // Makes one level only: it fails when the parent folder is missing.
    return QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
