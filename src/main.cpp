/*
 * Starts the program and exits with the code Run() returns.
 */
#include "core/app.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    app corvane;
    return corvane.Run();
}
