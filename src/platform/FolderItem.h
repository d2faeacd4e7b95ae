#pragma once
// A file or folder by its path; an empty FolderItem stands for "none".
#include <QString>

class FolderItem
{
  public:
    FolderItem() = default;
    explicit FolderItem(const QString &path);

    bool isNull() const { return path.isEmpty(); }
    QString NativePath() const { return path; }
    QString Name() const;
    FolderItem Child(const QString &name) const;
    FolderItem Parent() const;
    bool Exists() const;
    bool Directory() const;
    // Creates the folder, readable by its owner only: every folder the program makes holds
    // private data.
    bool CreateAsFolder() const;

    bool operator==(const FolderItem &other) const { return path == other.path; }

  private:
    QString path;
};
