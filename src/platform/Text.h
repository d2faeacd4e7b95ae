#pragma once
// Text operations with the program's own rules: positions count characters (UTF-16 units)
// from 1; a position of 0 means "not found" and still works in cut arithmetic; searching,
// replacing and comparing ignore letter case.
#include <QString>

// Position of the first `find` in `source` at or after `start`, 0 when absent (or `find` is
// empty).
int InStr(const QString &source, const QString &find);
int InStr(int start, const QString &source, const QString &find);

// The `length` characters from position `start`, fewer where the text ends. Positions before 1
// count against the length: Mid(s, 0, n) is the first n - 1 characters.
QString Mid(const QString &source, int start, int length);
// The text from position `start` to the end; the whole text when `start` is 1 or less.
QString Mid(const QString &source, int start);
QString Left(const QString &source, int count);
QString Right(const QString &source, int count);
int Len(const QString &source);

QString Trim(const QString &source);
QString LTrim(const QString &source);
QString RTrim(const QString &source);

// Replace the first / every `find`, found without regard to case, with `replacement`.
QString Replace(const QString &source, const QString &find, const QString &replacement);
QString ReplaceAll(const QString &source, const QString &find, const QString &replacement);

// Negative, 0 or positive as `a` sorts before, with or after `b`, ignoring case.
int StrComp(const QString &a, const QString &b);
// Equality ignoring case.
bool SameText(const QString &a, const QString &b);

// Fields separated by `separator` (found without regard to case), numbered from 1; an empty
// text has no fields.
int CountFields(const QString &source, const QString &separator);
QString NthField(const QString &source, const QString &separator, int index);
