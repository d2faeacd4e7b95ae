#include "SaveFileDialog.h"

#include "SpecialFolder.h"

#include <QFileDialog>

namespace
{
SaveFileDialog::Answer &installed()
{
    static SaveFileDialog::Answer answer;
    return answer;
}
} // namespace

void SaveFileDialog::setAnswer(Answer answer)
{
    installed() = std::move(answer);
}

SaveFileDialog::Answer SaveFileDialog::answer()
{
    return installed();
}

FolderItem GetSaveFolderItem(const QString &fileType, const QString &proposedName)
{
    if (installed())
        return installed()(fileType, proposedName);
    const QString start = SpecialFolder::Documents().Child(proposedName).NativePath();
    const QString filter = fileType.isEmpty() ? QString() : QStringLiteral("*") + fileType;
    // A modal dialog runs its own event loop, so timers and sockets keep running meanwhile.
    return FolderItem(QFileDialog::getSaveFileName(nullptr, QString(), start, filter));
}
