#pragma once
// The window of one run of saved searches: its hidden work list, the sockets the run's
// requests alternate between, its status line and progress bar. Created hidden; an opener
// shows it or, for the automatic run, never does. It closes itself a second after the run ends.
#include "platform/Window.h"
#include "platform/ref.h"

#include <QStringList>

class ListBox;
class ProgressBar;
class PushButton;
class StaticText;
class Timer;
class searchSocket;

class performSearchWindow : public Window
{
    Q_OBJECT
  public:
    performSearchWindow();
    ~performSearchWindow() override;

    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;
    void Event_Close() override;
    void Event_EnableMenuItems() override;

    ListBox *searchBox = nullptr;
    ProgressBar *ProgressBar1 = nullptr;
    StaticText *LblStatus = nullptr;
    StaticText *StaticText1 = nullptr;
    PushButton *cancelButton = nullptr;
    Timer *finishTimer = nullptr;

    Ref<searchSocket> sock1;
    Ref<searchSocket> sock2;
    int currentSocket = 0;
    Ref<searchSocket> redirectSocket;
    int count = 0;
    int totalSearches = 0;
    QString searchID;
    QString singleSearchFlag;
    QString searchURL;
    // The searches of this run that did not read all of their pages: their results all stay.
    QStringList unfinishedSearches;
    // How many of them ended on a failure; the run's last status says so.
    int failedSearches = 0;

    void cancelButton_Action();
    void finishTimer_Action();
    bool _FileClose_Action();

    void loadSearches();
    void startAllSearches();
    void loadSingleSearch();
    void startSingleSearch();

  private:
    // Fills the work list from the selected searches; false when the select failed.
    bool fillWorkList(const QString &select, const QStringList &values, bool allSearches,
                      const QString &failure);
    void start();
    void closeSockets();
};
