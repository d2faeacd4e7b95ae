/*
 * Swaps both message handlers for recording ones that capture this object, so it must outlive
 * their use.
 */
#include "MessageRecorder.h"

MessageRecorder::MessageRecorder()
    : previousModal(MessageService::modal()), previousAlert(MessageService::alert())
{
    // The text is recorded before whileShown runs, so the callback already finds it in messages.
    MessageService::setModal([this](const QString &text) {
        messages.append(text);
        if (whileShown)
            whileShown(text);
    });
    MessageService::setAlert([this](const QString &text) { alerts.append(text); });
}

MessageRecorder::~MessageRecorder()
{
    MessageService::setModal(previousModal);
    MessageService::setAlert(previousAlert);
}
