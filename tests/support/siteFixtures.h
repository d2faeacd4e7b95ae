#pragma once
// The item pages written for the tests, one per layout, and variants of them.
#include <QFile>
#include <QString>
#include <QtGlobal>

inline QString sitePage(const QString &name)
{
    QFile file(QStringLiteral(CORVANE_SITE_FIXTURES "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return QString::fromUtf8(file.readAll());
}

// The page with one piece of it replaced; a piece that is not there is a mistake in the test.
inline QString sitePage(const QString &name, const QString &from, const QString &to)
{
    QString page = sitePage(name);
    if (!page.contains(from))
        qFatal("fixture %s does not hold %s", qPrintable(name), qPrintable(from));
    return page.replace(from, to);
}
