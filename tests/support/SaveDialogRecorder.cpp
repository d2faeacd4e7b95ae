/*
 * Replaces the dialog's answer function for the object's lifetime and puts the previous one back.
 */
#include "SaveDialogRecorder.h"

SaveDialogRecorder::SaveDialogRecorder() : previous(SaveFileDialog::answer())
{
    SaveFileDialog::setAnswer([this](const QString &fileType, const QString &proposedName) {
        fileTypes.append(fileType);
        proposedNames.append(proposedName);
        // Read at each call, so a test can change the answer between two dialogs.
        return nextAnswer;
    });
}

SaveDialogRecorder::~SaveDialogRecorder()
{
    SaveFileDialog::setAnswer(previous);
}
