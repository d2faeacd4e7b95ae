/*
 * Wraps a tab widget whose pages are only empty sheets. A change of page makes the window show and
 * hide the controls that belong to the pages, and then raises Event_Change.
 */
#include "TabPanel.h"

#include "Window.h"

#include <QTabWidget>

TabPanel::TabPanel() : Control(new QTabWidget), tabs(static_cast<QTabWidget *>(widget()))
{
    connect(tabs, &QTabWidget::currentChanged, this, [this] {
        // The first page added becomes current and signals at once, perhaps before the panel has a
        // window. The controls are switched before the event, so a handler finds the new page
        // already shown.
        if (window())
            window()->refreshVisibility();
        if (live())
            Event_Change();
    });
}

void TabPanel::Append(const QString &caption)
{
    captions.append(caption);
    // The pages stay empty: the page's controls lie above the panel, in window coordinates.
    tabs->addTab(new QWidget, literalCaption(caption));
}

void TabPanel::setCaptions(const QStringList &list)
{
    for (const QString &caption : list)
        Append(caption);
}

int TabPanel::PanelCount() const
{
    return tabs->count();
}

int TabPanel::Value() const
{
    return tabs->currentIndex();
}

void TabPanel::setValue(int page)
{
    tabs->setCurrentIndex(page);
}

void TabPanel::Event_Change()
{
    if (onChange)
        onChange();
}
