#pragma once
// A text entry field: one line (optionally masked) or several lines, editable or read-only.
// A read-only field still takes the focus, so its text can be selected and copied. Selection
// positions count characters from 0. A text longer than any window shows is shown in part
// (shownText.h) and read back whole until the user changes it: what they changed is what they saw.
#include "Control.h"

class QLineEdit;
class QPlainTextEdit;

class EditField : public Control
{
    Q_OBJECT
  public:
    EditField();

    QString Text() const;
    void setText(const QString &text);
    bool Multiline() const { return multiline; }
    void setMultiline(bool on);
    // Shows the text masked (one line only).
    void setPassword(bool on);
    bool ReadOnly() const { return readOnly; }
    void setReadOnly(bool on);
    // 0 or 1 left, 2 centred, 3 right.
    void setAlignment(int align);

    int SelStart() const;
    int SelLength() const;
    QString SelText() const;
    // Moves the insertion point there, selecting nothing.
    void setSelStart(int position);
    // Selects that many characters from SelStart.
    void setSelLength(int length);
    // Selects all the field shows.
    void SelectAll();

  private:
    QString held() const;

    QLineEdit *line;
    QPlainTextEdit *lines;
    // A text cut for showing, and what the widget holds of it; both null when nothing was cut.
    QString whole;
    QString shownPart;
    bool multiline = false;
    bool readOnly = false;
};
