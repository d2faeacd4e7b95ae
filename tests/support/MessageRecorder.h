#pragma once
// While it lives, modal messages and alerts are recorded instead of shown, so that a test
// never waits for a user. The previous handlers come back when it goes.
#include "platform/MessageService.h"

#include <QStringList>

class MessageRecorder
{
  public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    QStringList messages;
    QStringList alerts;
    // Runs while a modal message is "up", as the user's reading time would.
    std::function<void(const QString &text)> whileShown;

  private:
    MessageService::Show previousModal;
    MessageService::Show previousAlert;
};
