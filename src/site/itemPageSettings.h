#pragma once
#include <QString>

// The two settings of the application object that an item-page reader reads while it
// reads a page. Readers take them from the application object; tests hand them in.
struct itemPageSettings {
    QString displayFormat;     // "1" to "9" as stored
    qint64 timeDifference = 0; // local clock minus the site's clock, whole seconds

    static itemPageSettings fromApp();
};
