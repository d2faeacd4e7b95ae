#pragma once
// An ordered collection of named texts: the form fields of a POST. Setting a name that is
// already there changes its value in place, so a field set twice is sent once.
#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

class Dictionary
{
  public:
    void Value(const QString &key, const QString &value);
    QString Value(const QString &key) const;
    void Remove(const QString &key);
    int Count() const { return int(entries.size()); }
    QString Key(int index) const;

    // The body of a form post: percent-encoded name=value pairs joined by "&", in insertion order.
    QByteArray formEncoded() const;

  private:
    qsizetype indexOf(const QString &key) const;

    QList<std::pair<QString, QString>> entries;
};
