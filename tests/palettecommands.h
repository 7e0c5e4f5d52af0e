#pragma once
// The element types the palette builds, as the type registry lists them (in
// tool bar order), and pressing a type's palette button as the user does.
// The suites that loop over every type take them from here, so a type added
// to the registry is covered by each of them at once.
#include "app/mainwindow.h"
#include "elements/registry.h"
#include "ui_mainwindow.h"

#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVector>

// Every type with a palette button, in tool bar order.
inline QVector<registry::Type> paletteTypes()
{
    QVector<registry::Type> types;
    for (const registry::Record &r : registry::all())
        if (r.palette.icon)
            types.append(r.type);
    return types;
}

// The type's "type" value, which names its test rows.
inline QByteArray paletteName(registry::Type type)
{
    return registry::record(type).name.toLatin1();
}

// A test's rows, one per palette type, in a column "type".
inline void paletteRows()
{
    QTest::addColumn<registry::Type>("type");
    for (const registry::Type type : paletteTypes())
        QTest::newRow(paletteName(type)) << type;
}

// The palette button of `type`; nullptr when the tool bar has none.
inline QToolButton *paletteButton(MainWindow &w, registry::Type type)
{
    const QString tooltip = QLatin1String(registry::record(type).palette.tooltip);
    for (QToolButton *button : w.ui->mainToolBar->findChildren<QToolButton *>())
        if (button->toolTip() == tooltip && !button->menu())
            return button;
    return nullptr;
}

// Clicks the palette button of `type`; false when the tool bar has none.
inline bool pressPalette(MainWindow &w, registry::Type type)
{
    QToolButton *button = paletteButton(w, type);
    if (!button)
        return false;
    button->click();
    return true;
}
