#pragma once
#include <QString>

// A downloaded page, or the part of it from some position on, that a reader cuts values
// from by searching for one marker after another. It follows the text helpers' rules
// (positions from 1, 0 for an absent marker, letter case ignored), but a large page is
// folded for searching once and a cut to the page's end copies nothing, so that reading
// a page costs a few scans of it and not one fold and one copy per step.
class pageText
{
  public:
    explicit pageText(const QString &page);

    // Position of the first `find` in this text, as InStr gives it.
    int InStr(const QString &find) const;
    // The text from `position` on (the whole text when it is 1 or less), as Mid(text, position).
    pageText from(int position) const;
    // As Mid(text, position, length) and Left(text, count).
    QString Mid(int position, int length) const;
    QString Left(int count) const { return Mid(1, count); }
    int length() const { return int(page.size() - offset); }

  private:
    QString page;
    QString folded; // the page with every character that folds to an ASCII letter folded
    qsizetype offset = 0;
};
