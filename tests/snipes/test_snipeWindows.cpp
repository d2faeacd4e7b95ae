#include <QtTest>
class test_snipeWindows : public QObject
{
    Q_OBJECT
};
QTEST_MAIN(test_snipeWindows)
#include "test_snipeWindows.moc"
