#pragma once
// Builds the controls of the snipe windows from their designs: place, text size and settings,
// in the order the designs apply them.
#include "platform/Window.h"

class HTTPSecureSocket;
class PopupMenu;
class PushButton;
class StaticText;
class editFieldClass;

namespace windowDesign
{
struct design {
    int left, top, width, height, tabIndex;
};

enum align { left = 0, centred = 2, right = 3 };

template <class T> T *place(Window *window, const char *name, const design &d, Control *parent = nullptr)
{
    T *control = window->add<T>(QString::fromLatin1(name), parent);
    control->setBounds(d.left, d.top, d.width, d.height);
    control->TabIndex = d.tabIndex;
    return control;
}

// Text size first, then the other settings, as the design applies them.
template <class T>
T *placeText(Window *window, const char *name, const design &d, int points = 12, Control *parent = nullptr)
{
    T *control = window->add<T>(QString::fromLatin1(name), parent);
    control->setTextSize(points);
    control->setBounds(d.left, d.top, d.width, d.height);
    control->TabIndex = d.tabIndex;
    return control;
}

// A one-line label in black.
StaticText *label(Window *window, const char *name, const design &d, const char *text, align how);
// A bold heading at 15 points.
StaticText *heading(Window *window, const char *name, const design &d, const char *text, align how);
editFieldClass *entry(Window *window, const char *name, const design &d, bool readOnly);
// Rows "  0" up to the last number, two blanks before each.
PopupMenu *numbers(Window *window, const char *name, const design &d, int last, int selected);
PushButton *button(Window *window, const char *name, const design &d, const char *caption);
// A socket as the windows design it: connection type 2, secure mode off.
HTTPSecureSocket *designedSocket(Window *window, const char *name);
} // namespace windowDesign
