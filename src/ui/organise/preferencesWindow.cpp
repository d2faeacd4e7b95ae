#include "preferencesWindow.h"

#include "core/app.h"

void preferencesWindow::Layout()
{
    setTitle(QStringLiteral("Preferences"));
    setSize(450, 300);
}

void preferencesWindow::Event_Close()
{
    getApp().preferencesWindowOpen = QStringLiteral("F");
    Window::Event_Close();
}
