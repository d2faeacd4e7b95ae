#pragma once
// Opens an address in the user's default browser. Only http and https addresses with a host
// are opened; anything else is refused (a page or a file could otherwise start a program).
// Tests install a recorder in place of the browser.
#include <QString>
#include <functional>

class Browser
{
  public:
    using Open = std::function<void(const QString &url)>;
    // An empty function brings the real browser back.
    static void setOpener(Open open);
    static bool acceptable(const QString &url);
};

// Whether the address was handed to the browser.
bool ShowURL(const QString &url);
