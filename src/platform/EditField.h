#pragma once
// A text entry field: one line (optionally masked) or several lines, editable or read-only.
// A read-only field still takes the focus, so its text can be selected and copied. Selection
// positions count characters from 0.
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
    void SelectAll();

  private:
    QLineEdit *line;
    QPlainTextEdit *lines;
    bool multiline = false;
    bool readOnly = false;
};
