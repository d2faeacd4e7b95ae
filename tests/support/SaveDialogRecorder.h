#pragma once
// While it lives, the save-file dialog answers at once with nextAnswer (an empty FolderItem
// is a cancelled dialog) and records what it was asked.
#include "platform/SaveFileDialog.h"

#include <QStringList>

class SaveDialogRecorder
{
  public:
    SaveDialogRecorder();
    ~SaveDialogRecorder();
    SaveDialogRecorder(const SaveDialogRecorder &) = delete;
    SaveDialogRecorder &operator=(const SaveDialogRecorder &) = delete;

    FolderItem nextAnswer;
    QStringList proposedNames;
    QStringList fileTypes;

  private:
    SaveFileDialog::Answer previous;
};
