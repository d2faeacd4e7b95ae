#pragma once
// The header lines of one HTTP response, in the order received, one entry per line (a name
// that occurs on several lines gives several entries). The status line is not part of it.
// From Qt's replies, the Set-Cookie lines stand together where the last of them stood.
#include <QList>
#include <QString>
#include <utility>

class InternetHeaders
{
  public:
    void AppendHeader(const QString &name, const QString &value);

    int Count() const { return int(lines.size()); }
    QString Name(int index) const;
    QString Value(int index) const;
    // The first line's value for a name, ignoring letter case; empty when there is none.
    QString Value(const QString &name) const;

    // The raw header block: every line as "Name: value" followed by CR LF.
    QString Source() const;

  private:
    QList<std::pair<QString, QString>> lines;
};
