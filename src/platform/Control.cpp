/*
 * Places one Qt widget inside a window or container and keeps its geometry, font, focus and menu
 * handlers. Attaching picks the host widget, and later positions are converted between window and
 * host coordinates. Each placement records the distances to the host's right and bottom edges,
 * which applyLocks uses after a resize.
 */
#include "Control.h"

#include "InterfaceFont.h"
#include "Window.h"

#include <algorithm>

Control::Control(QWidget *face) : face(face) {}

Control::~Control()
{
    // The QPointer is null if Qt already deleted the widget along with its parent widget.
    delete face.data();
}

void Control::attach(Window *window, Control *parent, int tabPanelIndex)
{
    owner = window;
    parentControl = parent;
    setParent(window);
    QWidget *host = window->content();
    if (parent) {
        // A parent without a child host makes the control its sibling widget, and the page number
        // is kept.
        host = parent->childHost() ? parent->childHost() : parent->widget()->parentWidget();
        // Only a tab panel has pages; inside a group box the box's page holds.
        page = parent->childHost() ? 0 : tabPanelIndex;
    }
    face->setParent(host);
    // A frame made after the controls it frames must not cover them.
    for (Control *other : window->controls()) {
        if (other != this && other->widget()->parentWidget() == host &&
            other->stackingRank() > stackingRank()) {
            face->stackUnder(other->widget());
            break;
        }
    }
    captureDistances();
    applyFont();
}

QSize Control::hostSize() const
{
    return face->parentWidget() ? face->parentWidget()->size() : QSize();
}

QPoint Control::hostOrigin() const
{
    QWidget *host = face->parentWidget();
    if (!owner || !host)
        return {};
    return host->mapTo(owner->content(), QPoint(0, 0));
}

void Control::captureDistances()
{
    const QSize host = hostSize();
    const QRect r = face->geometry();
    distanceRight = host.width() - (r.x() + r.width());
    distanceBottom = host.height() - (r.y() + r.height());
}

// With a host 400 wide, a control at x 300 and 80 wide has distanceRight 20. At 500, LockRight
// alone moves it to x 400; with LockLeft too it stays and grows to 180.
void Control::applyLocks()
{
    const QSize host = hostSize();
    QRect r = face->geometry();
    int x = r.x(), y = r.y(), w = r.width(), h = r.height();
    if (LockRight) {
        if (LockLeft)
            w = std::max(0, host.width() - distanceRight - x);
        else
            x = host.width() - distanceRight - w;
    }
    if (LockBottom) {
        if (LockTop)
            h = std::max(0, host.height() - distanceBottom - y);
        else
            y = host.height() - distanceBottom - h;
    }
    // Bypasses setBounds so that the recorded distances survive a host too small to honour them.
    face->setGeometry(x, y, w, h);
}

int Control::Left() const
{
    return hostOrigin().x() + face->x();
}

int Control::Top() const
{
    return hostOrigin().y() + face->y();
}

int Control::Width() const
{
    return face->width();
}

int Control::Height() const
{
    return face->height();
}

void Control::setBounds(int left, int top, int width, int height)
{
    // In a host whose origin is at 50, a left of 70 becomes 20.
    const QPoint origin = hostOrigin();
    face->setGeometry(left - origin.x(), top - origin.y(), std::max(0, width), std::max(0, height));
    captureDistances();
}

void Control::setWidth(int width)
{
    setBounds(Left(), Top(), width, Height());
}

void Control::setHeight(int height)
{
    setBounds(Left(), Top(), Width(), height);
}

bool Control::Enabled() const
{
    // Reads the control's own setting: a disabled container does not set this attribute on its
    // children.
    return !face->testAttribute(Qt::WA_ForceDisabled);
}

void Control::setEnabled(bool enabled)
{
    face->setEnabled(enabled);
}

void Control::setVisible(bool on)
{
    visible = on;
    if (owner)
        owner->refreshVisibility();
    else
        face->setVisible(on);
}

void Control::setTextSize(int size)
{
    textSize = size;
    applyFont();
}

void Control::setBold(bool on)
{
    bold = on;
    applyFont();
}

void Control::applyFont()
{
    // The designs were drawn where a point is one pixel (72 per inch): a size in points taken
    // as that many pixels keeps a design's texts within the pixel sizes of its controls, which
    // points at the screen's 96 per inch would outgrow by a third.
    QFont font = InterfaceFont::font(textSize);
    font.setBold(bold);
    face->setFont(font);
}

void Control::SetFocus()
{
    face->setFocus(Qt::OtherFocusReason);
}

bool Control::hasFocus() const
{
    if (!owner)
        return face->hasFocus();
    QWidget *focus = owner->focusWidget();
    // The focus may sit in an inner widget of a compound control.
    return focus && (focus == face || face->isAncestorOf(focus));
}

void Control::AddMenuHandler(const QString &itemName, std::function<bool()> handler)
{
    menuHandlers.insert(itemName, std::move(handler));
}

bool Control::handleMenuCommand(const QString &itemName)
{
    // An unknown name gives an empty function, hence false; the copy outlives a change to the
    // table by the handler.
    const auto handler = menuHandlers.value(itemName);
    return handler && live() && handler();
}

void Control::Event_EnableMenuItems()
{
    if (onEnableMenuItems && live())
        onEnableMenuItems();
}

bool Control::live() const
{
    return !owner || !owner->Closed();
}

QString Control::literalCaption(const QString &text)
{
    QString shown = text;
    // "Save & Close" becomes "Save && Close", which Qt draws with one ampersand.
    return shown.replace(QLatin1Char('&'), QLatin1String("&&"));
}
