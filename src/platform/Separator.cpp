/*
 * Draws a line with a frame and picks its direction anew at each resize. The control filters the
 * events of its own widget, so no frame subclass is needed.
 */
#include "Separator.h"

#include <QEvent>
#include <QFrame>

Separator::Separator() : Control(new QFrame)
{
    auto *line = static_cast<QFrame *>(widget());
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->installEventFilter(this);
}

bool Separator::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        auto *line = static_cast<QFrame *>(widget());
        // A size of 2 by 100 gives a vertical line; equal sides give a horizontal one.
        line->setFrameShape(line->height() > line->width() ? QFrame::VLine : QFrame::HLine);
    }
    return Control::eventFilter(watched, event);
}
