/*
 * Builds ready-made controls in two stages: placeText adds the control to the window with its text
 * size, bounds and tab index, then the builder sets what its kind needs. The socket builder goes
 * its own way, as a socket has neither place nor text.
 */
#include "ui/snipes/windowDesign.h"

#include "core/editFieldClass.h"
#include "platform/HTTPSecureSocket.h"
#include "platform/Numbers.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"

#include <QColor>

namespace windowDesign
{
StaticText *label(Window *window, const char *name, const design &d, const char *text, align how)
{
    auto *control = placeText<StaticText>(window, name, d);
    control->setText(QString::fromLatin1(text));
    control->setTextAlign(how);
    control->setTextColor(Qt::black);
    return control;
}

StaticText *heading(Window *window, const char *name, const design &d, const char *text, align how)
{
    auto *control = placeText<StaticText>(window, name, d, 15);
    control->setBold(true);
    control->setText(QString::fromLatin1(text));
    control->setTextAlign(how);
    control->setTextColor(Qt::black);
    return control;
}

editFieldClass *entry(Window *window, const char *name, const design &d, bool readOnly)
{
    auto *control = placeText<editFieldClass>(window, name, d);
    control->setReadOnly(readOnly);
    return control;
}

PopupMenu *numbers(Window *window, const char *name, const design &d, int last, int selected)
{
    auto *control = placeText<PopupMenu>(window, name, d);
    // The last number is included: 23 gives 24 rows, from "  0" to "  23". Row n shows n, so
    // selected is both a row index and the number chosen.
    for (int n = 0; n <= last; ++n)
        control->AddRow(QStringLiteral("  ") + Str(n));
    // Comes after the loop because the index refers to a row that must already exist.
    control->setListIndex(selected);
    return control;
}

PushButton *button(Window *window, const char *name, const design &d, const char *caption)
{
    auto *control = placeText<PushButton>(window, name, d);
    control->setCaption(QString::fromLatin1(caption));
    return control;
}
HTTPSecureSocket *designedSocket(Window *window, const char *name)
{
    // Bypassing placeText means the object name has to be set here.
    auto *made = new HTTPSecureSocket(window);
    made->setObjectName(QString::fromLatin1(name));
    made->Secure = false;
    made->ConnectionType = 2;
    return made;
}
} // namespace windowDesign
