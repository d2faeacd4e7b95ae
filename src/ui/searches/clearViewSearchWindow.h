#pragma once
#include "ui/searches/clearSearchResultsWindow.h"
#include <QPointer>
#include <QString>

class viewSearchWindow;

// Deletes every result of one saved search, then refills the View Items window that asked
// (when it is still open).
class clearViewSearchWindow : public clearSearchResultsWindow
{
    Q_OBJECT
  public:
    void CreateControls() override;
    void PushButton2_Action(PushButton *button) override;
    void setParams(const QString &search, viewSearchWindow *window);

    QString searchID;
    QPointer<viewSearchWindow> target;
};
