#pragma once
// Every element type's property panel, as a user opens it: the type added
// from the palette (a group of two for the group element) and selected
// alone. The types come from the type registry, so a type added there is
// walked by every suite that loops over these at once.
#include "editorfixture.h"
#include "palettecommands.h"

#include "app/mainwindow.h"
#include "elements/registry.h"
#include "properties/panellayouts.h"
#include "ui_mainwindow.h"

#include <QTest>
#include <QVector>

namespace elementpanels {

// Every type with a property panel, in the registry's order.
inline QVector<registry::Type> types()
{
    QVector<registry::Type> list;
    for (const registry::Record &r : registry::all())
        if (r.hasLayout)
            list.append(r.type);
    return list;
}

// Adds an element of `type` to a window opened afresh, as the user does, and
// selects it; the widgets the type places itself go to `placed`. A type the
// palette adds comes from its button; the group element groups two of the
// palette's first type. An element added first stands at 1, its second
// deck's at 2.
inline void open(MainWindow &w, registry::Type type, QStringList &placed)
{
    const registry::Record &record = registry::record(type);
    int element = 1;
    if (record.build == registry::Build::Group) {
        const registry::Type member = paletteTypes().first();
        QVERIFY(pressPalette(w, member));
        QVERIFY(pressPalette(w, member));
        select(w, {1, w.get_child(1) > 0 ? 3 : 2});
        w.on_actionGroupItems_triggered();
        element = w.properties.size() - 1;
    } else {
        QVERIFY2(pressPalette(w, type),
                 qPrintable(QStringLiteral("%1 has a property panel but no palette button to add it with")
                                .arg(record.name)));
    }
    QCOMPARE(w.properties.at(element).value("type"), record.name);
    select(w, {element});
    QVERIFY(w.ui->groupBox->isEnabled());
    for (const panel::Place &p : record.layout.places)
        placed << p.widget;
}

} // namespace elementpanels
