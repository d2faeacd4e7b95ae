#pragma once
// A control of a window: one Qt widget with the settings every kind shares. Positions are in
// the window's content coordinates, also for controls that lie inside a group box; the four
// edge locks keep an edge at its distance from the same edge of the container when it resizes.
// Events are virtual methods whose base implementation calls the matching optional function
// (onAction, onChange, ...); no event reaches its handler once the window has closed.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class Window;

class Control : public QObject
{
    Q_OBJECT
  public:
    ~Control() override;

    // Set when the window adds the control; an element of a control array has an Index >= 0.
    QString Name;
    int Index = -1;
    // Position in the keyboard order among the controls of the same container; -1 keeps the
    // order of creation.
    int TabIndex = -1;

    bool LockLeft = false;
    bool LockTop = false;
    bool LockRight = false;
    bool LockBottom = false;

    QWidget *widget() const { return face; }
    Window *window() const { return owner; }
    // The group box or tab panel that holds the control (none when it lies on the window).
    Control *container() const { return parentControl; }
    // The tab panel page the control lies on, counted from 1 (0: no page).
    int tabPanelIndex() const { return page; }

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setBounds(int left, int top, int width, int height);
    void setWidth(int width);
    void setHeight(int height);

    bool Enabled() const;
    void setEnabled(bool enabled);
    // The control's own visibility; a control on a tab page that is not in front stays hidden.
    bool Visible() const { return visible; }
    void setVisible(bool visible);

    // Text size in the design's points, one pixel each (0: the platform's standard size).
    int TextSize() const { return textSize; }
    void setTextSize(int size);
    // Points and pixels are one size here: the unit is taken for the record.
    void setTextUnit(int unit) { Q_UNUSED(unit) }
    void setBold(bool bold);

    void SetFocus();
    bool hasFocus() const;

    // Menu commands this control serves while it has the focus.
    void AddMenuHandler(const QString &itemName, std::function<bool()> handler);
    bool handleMenuCommand(const QString &itemName);
    // Raised while the control has the focus, when the menus are brought up to date.
    virtual void Event_EnableMenuItems();
    std::function<void()> onEnableMenuItems;

    // Frames (tab panels, group boxes) lie beneath the plain controls of their container.
    virtual int stackingRank() const { return 2; }
    // The widget that holds the children of this control when it is a container.
    virtual QWidget *childHost() const { return nullptr; }

  protected:
    explicit Control(QWidget *face);
    // Runs once the window has taken the control in.
    virtual void attached() {}
    // Whether an event may reach its handler: the window is still open.
    bool live() const;
    // A caption shown by a widget that would read "&" as a mnemonic marker.
    static QString literalCaption(const QString &text);

  private:
    friend class Window;
    void attach(Window *window, Control *parent, int tabPanelIndex);
    void captureDistances();
    void applyLocks();
    QSize hostSize() const;
    QPoint hostOrigin() const;
    void applyFont();

    QPointer<QWidget> face;
    Window *owner = nullptr;
    Control *parentControl = nullptr;
    int page = 0;
    bool visible = true;
    int textSize = 0;
    bool bold = false;
    int distanceRight = 0;
    int distanceBottom = 0;
    QHash<QString, std::function<bool()>> menuHandlers;
};
