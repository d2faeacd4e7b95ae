/*
 * Shows text in a label while keeping the whole text apart from the part shown. Text, alignment
 * and the multiline flag are stored, and showText() and applyAlignment() work out the label's
 * state from them.
 */
#include "StaticText.h"

#include "shownText.h"

#include <QLabel>

StaticText::StaticText() : Control(new QLabel), label(static_cast<QLabel *>(widget()))
{
    // By default a label guesses the format and would render text that looks like HTML.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    applyAlignment();
}

QString StaticText::Text() const
{
    return whole;
}

void StaticText::setText(const QString &text)
{
    whole = text;
    showText();
}

void StaticText::showText()
{
    label->setText(multiline ? shownText::lines(whole) : shownText::oneLine(whole));
}

void StaticText::setTextAlign(int value)
{
    align = value;
    applyAlignment();
}

void StaticText::setMultiline(bool on)
{
    multiline = on;
    label->setWordWrap(on);
    // Both the vertical alignment and the cut of the text depend on multiline, so both are worked
    // out again.
    applyAlignment();
    showText();
}

void StaticText::applyAlignment()
{
    // Values other than 2 and 3 fall to the left.
    const Qt::Alignment horizontal = align == 2   ? Qt::AlignHCenter
                                     : align == 3 ? Qt::AlignRight
                                                  : Qt::AlignLeft;
    label->setAlignment(horizontal | (multiline ? Qt::AlignTop : Qt::AlignVCenter));
}

void StaticText::setTextColor(const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}
