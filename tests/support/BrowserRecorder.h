#pragma once
// While it lives, addresses handed to the browser are recorded instead of opened.
#include "platform/Browser.h"

#include <QStringList>

class BrowserRecorder
{
  public:
    BrowserRecorder();
    ~BrowserRecorder();
    BrowserRecorder(const BrowserRecorder &) = delete;
    BrowserRecorder &operator=(const BrowserRecorder &) = delete;

    QStringList urls;
};
