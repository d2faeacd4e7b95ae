#pragma once
#include <QString>

// Opens an item's page on the user's site in the default browser.
class openBrowserClass
{
  public:
    // Returns the item number it was given.
    QString showURL(const QString &itemNumber);
};
