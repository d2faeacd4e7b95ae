#pragma once
// Runs every saved search, page by page; hidden until its creator shows it.
#include "platform/Window.h"

class performSearchWindow : public Window
{
    Q_OBJECT
  public:
    void Layout() override;
    void Event_Close() override;

    void startAllSearches();
    // Runs the one saved search numbered searchID.
    void startSingleSearch();

    QString searchID;
};
