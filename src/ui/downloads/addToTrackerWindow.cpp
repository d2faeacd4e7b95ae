#include "ui/downloads/addToTrackerWindow.h"

void addToTrackerWindow::Layout()
{
    setTitle("Add Item To Tracker");
    setSize(400, 64);
}

void addToTrackerWindow::setParam(const QString &itemID)
{
    ID = itemID;
}
