#include "EditField.h"

#include "shownText.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

EditField::EditField() : Control(new QWidget), line(new QLineEdit), lines(new QPlainTextEdit)
{
    auto *layout = new QVBoxLayout(widget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(line);
    layout->addWidget(lines);
    lines->setTabChangesFocus(true);
    lines->hide();
    widget()->setFocusProxy(line);
}

QString EditField::held() const
{
    return multiline ? lines->toPlainText() : line->text();
}

QString EditField::Text() const
{
    const QString text = held();
    return !shownPart.isNull() && text == shownPart ? whole : text;
}

void EditField::setText(const QString &text)
{
    const QString shown = multiline ? shownText::lines(text) : shownText::oneLine(text);
    if (multiline) {
        lines->setPlainText(shown);
        // As on one line: typing goes on after the text.
        lines->moveCursor(QTextCursor::End);
    } else
        line->setText(shown);
    const bool cut = shown.size() < text.size();
    whole = cut ? text : QString();
    // Read back from the widget, which may hold its text in a form of its own.
    shownPart = cut ? held() : QString();
}

void EditField::setMultiline(bool on)
{
    if (on == multiline)
        return;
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
    line->setReadOnly(on);
    lines->setReadOnly(on);
    // Read-only text stays selectable from the keyboard too.
    lines->setTextInteractionFlags(on ? Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse
                                      : Qt::TextEditorInteraction);
}

void EditField::setAlignment(int align)
{
    const Qt::Alignment horizontal = align == 2   ? Qt::AlignHCenter
                                     : align == 3 ? Qt::AlignRight
                                                  : Qt::AlignLeft;
    line->setAlignment(horizontal | Qt::AlignVCenter);
}

int EditField::SelStart() const
{
    if (multiline)
        return lines->textCursor().selectionStart();
    return line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
}

int EditField::SelLength() const
{
    return SelText().size();
}

QString EditField::SelText() const
{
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
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        lines->setTextCursor(cursor);
    } else {
        line->setSelection(start, length);
    }
}

void EditField::SelectAll()
{
    setSelStart(0);
    setSelLength(held().size());
}
