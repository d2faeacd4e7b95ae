#pragma once
// A new text file written line by line (UTF-8, "\n" after each line). The file takes its place
// whole when the stream closes, replacing a file of the same name; until then, and when any write
// failed, whatever stood there stays as it was.
#include "FolderItem.h"
#include "ref.h"

#include <QSaveFile>

class TextOutputStream
{
  public:
    // None when the file cannot be created.
    static Ref<TextOutputStream> Create(const FolderItem &file);

    bool WriteLine(const QString &line);
    // True when every line was written and the file stands in its place.
    bool Close();

  private:
    QSaveFile file;
    bool failed = false;
};
