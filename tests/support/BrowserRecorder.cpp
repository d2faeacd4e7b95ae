/*
 * Appends each address to urls; the destructor leaves an empty opener, not an earlier one.
 */
#include "BrowserRecorder.h"

BrowserRecorder::BrowserRecorder()
{
    Browser::setOpener([this](const QString &url) { urls.append(url); });
}

BrowserRecorder::~BrowserRecorder()
{
    Browser::setOpener({});
}
