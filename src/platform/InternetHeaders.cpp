/*
 * Keeps header lines as name and value pairs in the order they were appended; lookups by index or
 * name read that list, and Source joins it back into text.
 */
#include "InternetHeaders.h"

void InternetHeaders::AppendHeader(const QString &name, const QString &value)
{
    lines.append({name, value});
}

// An index below zero or past the end gives an empty string.
QString InternetHeaders::Name(int index) const
{
    return index >= 0 && index < lines.size() ? lines[index].first : QString();
}

QString InternetHeaders::Value(int index) const
{
    return index >= 0 && index < lines.size() ? lines[index].second : QString();
}

QString InternetHeaders::Value(const QString &name) const
{
    for (const auto &[lineName, value] : lines) {
        if (lineName.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QString InternetHeaders::Source() const
{
    QString block;
    for (const auto &[name, value] : lines)
        block += name + QStringLiteral(": ") + value + QStringLiteral("\r\n");
    return block;
}
