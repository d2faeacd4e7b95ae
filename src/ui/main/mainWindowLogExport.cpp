// "Export Log": the snipe log of the selected completed snipe, written to a text file.
#include "core/app.h"
#include "platform/ListBox.h"
#include "platform/PushButton.h"
#include "platform/SaveFileDialog.h"
#include "ui/main/mainWindow.h"
#include "ui/main/snipeLogExport.h"
#include "ui/main/withoutBlanks.h"

void mainWindow::exportLogButton_Action(PushButton *button)
{
    const int row = completedSnipesBox->ListIndex();
    if (row < 0)
        return;
    const QString item = withoutBlanks(completedSnipesBox->Cell(row, 0));
    const FolderItem file = GetSaveFolderItem(QStringLiteral(".txt"),
                                              QStringLiteral("auction") + item + QStringLiteral("log.txt"));
    if (file.isNull())
        return;
    snipeLogExport::start(item, file.NativePath());
}
