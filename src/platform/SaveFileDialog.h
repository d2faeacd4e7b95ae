#pragma once
// The save-file dialog: asks where to write a new file, proposing a name and a file type
// (".txt"). A cancelled dialog gives an empty FolderItem. Tests answer it in advance.
#include "FolderItem.h"

#include <functional>

class SaveFileDialog
{
  public:
    using Answer = std::function<FolderItem(const QString &fileType, const QString &proposedName)>;
    // Replaces the dialog; an empty function brings the real one back.
    static void setAnswer(Answer answer);
    static Answer answer();
};

FolderItem GetSaveFolderItem(const QString &fileType, const QString &proposedName);
