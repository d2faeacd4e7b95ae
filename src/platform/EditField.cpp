/*
 * Runs two editors in one container, a line edit and a plain text edit, with only the one that the
 * multiline flag picks on show. setText puts a whole or shortened text into the current editor and
 * reads it back; where the two differ, the given text is kept beside what the editor held. Text
 * later compares the editor with that record and carries the user's change over into the given
 * text. A text shown in part makes both editors read-only, and the key filter and menu handlers
 * answer attempts to change it.
 */
#include "EditField.h"

#include "MessageService.h"
#include "shownText.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>

namespace
{
// Accepts positions outside the text, since withChange asks about end - 2, which is -1 when one
// character is left.
bool isCrLf(const QString &text, qsizetype at)
{
    return at >= 0 && at + 1 < text.size() && text.at(at) == QLatin1Char('\r') &&
           text.at(at + 1) == QLatin1Char('\n');
}

// Qt's field of several lines holds "\r\n" as one line end and every other character as one (a
// lone "\r" or a separator as "\n", a no-break space as a blank). The user's change to what it
// held, put into the text as given: what they did not touch keeps its own form.
QString withChange(const QString &given, const QString &before, const QString &now)
{
    // The change is what lies between the longest common head and tail. The tail may not reach
    // into the head: for "aa" becoming "aaa" the head takes 2 and the tail 0, so one "a" is
    // inserted and none is counted twice.
    const qsizetype shorter = std::min(before.size(), now.size());
    qsizetype head = 0;
    while (head < shorter && before.at(head) == now.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && before.at(before.size() - 1 - tail) == now.at(now.size() - 1 - tail))
        ++tail;
    // Head and tail are counted in the editor's characters, so walking the given text steps over
    // two for each "\r\n". With "a\r\nb" given, "a\nb" held and "a\nxb" now, head is 2 and tail 1;
    // start becomes 3 and end 3, giving "a\r\nxb".
    qsizetype start = 0;
    for (qsizetype n = 0; n < head && start < given.size(); ++n)
        start += isCrLf(given, start) ? 2 : 1;
    qsizetype end = given.size();
    for (qsizetype n = 0; n < tail && end > start; ++n)
        end -= isCrLf(given, end - 2) ? 2 : 1;
    return given.left(start) + now.mid(head, now.size() - head - tail) + given.mid(end);
}

// Keys that would change a field's text, as Qt's fields take them.
bool changesText(const QKeyEvent *key, bool severalLines)
{
    for (const QKeySequence::StandardKey edit :
         {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo,
          QKeySequence::Delete, QKeySequence::Backspace, QKeySequence::DeleteStartOfWord,
          QKeySequence::DeleteEndOfWord, QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine}) {
        if (key->matches(edit))
            return true;
    }
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)
        return true;
    // On one line these keys insert nothing, so they pass through.
    if (severalLines && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter))
        return true;
    const QString typed = key->text();
    return !typed.isEmpty() && typed.at(0).isPrint() && !(key->modifiers() & Qt::ControlModifier);
}
} // namespace

EditField::EditField() : Control(new QWidget), line(new QLineEdit), lines(new QPlainTextEdit)
{
    auto *layout = new QVBoxLayout(widget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(line);
    layout->addWidget(lines);
    // Tab moves on to the next control instead of being typed into the text.
    lines->setTabChangesFocus(true);
    lines->hide();
    widget()->setFocusProxy(line);
    line->installEventFilter(this);
    lines->installEventFilter(this);
    // The platform's own editing commands would change a field that takes no change.
    for (const char *command : {"EditCut", "EditPaste", "EditUndo"})
        AddMenuHandler(QString::fromLatin1(command), [this] { return refuseChange(); });
}

QString EditField::held() const
{
    return multiline ? lines->toPlainText() : line->text();
}

QString EditField::Text() const
{
    // A null given means that the editor's content is the text itself. Otherwise an untouched or
    // partly shown text comes back exactly as it was given.
    if (given.isNull())
        return held();
    const QString now = held();
    return inPart || now == heldGiven ? given : withChange(given, heldGiven, now);
}

void EditField::setText(const QString &text)
{
    // Decided anew for each text, by the limit of the current mode, and before the editor is
    // filled, as it selects what is shown.
    inPart = multiline ? !shownText::editedWhole(text) : text.size() > shownText::lineChars;
    const QString shown = !inPart ? text : multiline ? shownText::lines(text) : shownText::oneLine(text);
    if (multiline) {
        lines->setPlainText(shown);
        // As on one line: typing goes on after the text.
        lines->moveCursor(QTextCursor::End);
    } else {
        line->setText(shown);
    }
    // Read back from the widget, which may hold its text in a form of its own.
    const QString now = held();
    // Text is never null when kept here: an empty one equals what the editor then holds. That lets
    // null stand for "nothing to restore".
    given = now == text ? QString() : text;
    heldGiven = given.isNull() ? QString() : now;
    // inPart may just have changed, so a short text after a long one makes the field editable
    // again, unless the program set it read-only.
    applyReadOnly();
    const QString why = inPart ? whyNotEditable() : QString();
    line->setToolTip(why);
    lines->setToolTip(why);
}

void EditField::setMultiline(bool on)
{
    if (on == multiline)
        return;
    // Read before the flag changes, because held follows the flag and would look into the other
    // editor. Setting the text again afterwards applies the new mode's limit.
    const QString text = Text();
    multiline = on;
    setText(text);
    line->setVisible(!on);
    lines->setVisible(on);
    widget()->setFocusProxy(on ? static_cast<QWidget *>(lines) : line);
}

void EditField::setPassword(bool on)
{
    line->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
}

void EditField::setReadOnly(bool on)
{
    readOnly = on;
    applyReadOnly();
}

void EditField::applyReadOnly()
{
    // The two causes are kept apart, so lifting one does not lift the other.
    const bool fixed = readOnly || inPart;
    line->setReadOnly(fixed);
    lines->setReadOnly(fixed);
    // Read-only text stays selectable from the keyboard too.
    lines->setTextInteractionFlags(fixed ? Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse
                                         : Qt::TextEditorInteraction);
}

QString EditField::whyNotEditable() const
{
    const QLocale english(QLocale::English);
    return QStringLiteral("Too long to edit here: this field shows the first %1 of its %2 characters. "
                          "The whole text is kept, and saving leaves it unchanged.")
        .arg(english.toString(held().size()), english.toString(given.size()));
}

bool EditField::refuseChange()
{
    if (!readOnly && !inPart)
        return false;
    // A field the program made read-only was never for typing: nothing to explain.
    if (inPart && !readOnly)
        MsgBox(whyNotEditable());
    // True tells the caller that the command or key is dealt with, so it goes no further.
    return true;
}

bool EditField::eventFilter(QObject *watched, QEvent *event)
{
    // The editors are read-only by now and would ignore such a key silently; catching it here lets
    // the user learn why. Other keys, such as the arrows and Copy, go on as usual.
    if (inPart && !readOnly && event->type() == QEvent::KeyPress &&
        changesText(static_cast<QKeyEvent *>(event), multiline))
        return refuseChange();
    return Control::eventFilter(watched, event);
}

void EditField::setAlignment(int align)
{
    // Any value but 2 and 3 means left, and only the one-line editor is aligned.
    const Qt::Alignment horizontal = align == 2   ? Qt::AlignHCenter
                                     : align == 3 ? Qt::AlignRight
                                                  : Qt::AlignLeft;
    line->setAlignment(horizontal | Qt::AlignVCenter);
}
int EditField::SelStart() const
{
    if (multiline)
        return lines->textCursor().selectionStart();
    // Qt gives -1 as the selection's start when nothing is selected, so the cursor's position
    // stands in.
    return line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
}

int EditField::SelLength() const
{
    return SelText().size();
}

QString EditField::SelText() const
{
    // Qt separates the selected lines with U+2029; each becomes one "\n", so the length stays in
    // step with SelStart's positions.
    if (multiline)
        return lines->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return line->selectedText();
}

void EditField::setSelStart(int position)
{
    if (multiline) {
        QTextCursor cursor = lines->textCursor();
        cursor.setPosition(position);
        lines->setTextCursor(cursor);
    } else {
        line->setCursorPosition(position);
    }
}

void EditField::setSelLength(int length)
{
    const int start = SelStart();
    if (multiline) {
        QTextCursor cursor = lines->textCursor();
        cursor.setPosition(start);
        // The anchor stays at the start while the cursor moves to the end, which makes the span
        // between them the selection.
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        lines->setTextCursor(cursor);
    } else {
        line->setSelection(start, length);
    }
}

void EditField::SelectAll()
{
    // Moving to 0 first drops any old selection, from whose start setSelLength would otherwise
    // count. The length is the editor's own, as Text may be longer.
    setSelStart(0);
    setSelLength(held().size());
}
