/*
 * Keeps the pairs in a list searched from the front, so each lookup takes time in step with the
 * number of entries, and Value's replacing in place keeps names unique.
 */
#include "Dictionary.h"

#include <QUrl>

qsizetype Dictionary::indexOf(const QString &key) const
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i].first == key)
            return i;
    }
    return -1;
}

void Dictionary::Value(const QString &key, const QString &value)
{
    const qsizetype index = indexOf(key);
    if (index < 0)
        entries.append({key, value});
    else
        entries[index].second = value;
}

// A missing name reads as a null text, not as an error.
QString Dictionary::Value(const QString &key) const
{
    const qsizetype index = indexOf(key);
    return index < 0 ? QString() : entries[index].second;
}

void Dictionary::Remove(const QString &key)
{
    const qsizetype index = indexOf(key);
    if (index >= 0)
        entries.removeAt(index);
}

QString Dictionary::Key(int index) const
{
    return index >= 0 && index < entries.size() ? entries[index].first : QString();
}

QByteArray Dictionary::formEncoded() const
{
    QByteArray body;
    for (const auto &[key, value] : entries) {
        if (!body.isEmpty())
            body += '&';
        // Encoding each side first keeps the separators unambiguous: the value "a b&c" goes out as
        // a%20b%26c.
        body += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}
