#pragma once
// A new text file written line by line (UTF-8, "\n" after each line). Creating one replaces a
// file of the same name.
#include "FolderItem.h"
#include "ref.h"

#include <QFile>

class TextOutputStream
{
  public:
    // None when the file cannot be created.
    static Ref<TextOutputStream> Create(const FolderItem &file);

    bool WriteLine(const QString &line);
    void Close();

  private:
    QFile file;
};
