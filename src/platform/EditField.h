#pragma once
// A text entry field: one line (optionally masked) or several lines, editable or read-only.
// A read-only field still takes the focus, so its text can be selected and copied. Selection
// positions count characters from 0, as the field holds them.
//
// Text gives back the text the program gave with the user's changes, never less of it. A field
// holds a text whole up to what it lays out in a few milliseconds (shownText.h: a line's worth on
// one line, editedWhole on several); a longer text is shown in part and takes no change while it
// is: a key that would change it, Cut, Paste and Undo say why instead, and the text stays whole.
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
    // Whether the program made the field read-only; a text shown in part takes no change either.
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

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    QString held() const;
    void applyReadOnly();
    // Why a text shown in part takes no change, with how much of it is shown.
    QString whyNotEditable() const;
    // Claims a command or key that would change the text while the field takes no change,
    // saying why where its text is shown in part.
    bool refuseChange();

    QLineEdit *line;
    QPlainTextEdit *lines;
    // The text the program gave where the widget does not hold it as it is (a part of it, or
    // in Qt's own form), and what the widget held of it then; both null otherwise.
    QString given;
    QString heldGiven;
    bool inPart = false;
    bool multiline = false;
    bool readOnly = false;
};
