// Runs the test classes of the framework layer's base helpers in one process.
#include "DateTest.h"
#include "TextTest.h"
#include "TimerTest.h"

#include <QCoreApplication>
#include <QtTest>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int failures = 0;
    TextTest text;
    failures += QTest::qExec(&text, argc, argv);
    DateTest date;
    failures += QTest::qExec(&date, argc, argv);
    TimerTest timer;
    failures += QTest::qExec(&timer, argc, argv);
    return failures;
}
