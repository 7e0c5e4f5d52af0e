// The Clone command: each selected deck-1 element is built again by its
// type's constructor from a copy of its map, with its deck-2 child.
#include "app/mainwindow.h"

#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "elements/registry.h"
#include "model/mapvalues.h"
#include "model/placement.h"

#include <optional>

namespace {

using Map = QMap<QString, QString>;

constexpr float Offset = 30.0f;

} // namespace

int MainWindow::clone_element()
{
    const QList<int> list = get_selected_list();
    if (list.isEmpty())
        return 1;

    // The reports of every clone and source are held, and the clones' tree
    // rows join the tree in one insertion, before the release selects them:
    // each would otherwise cost a pass over the selection.
    const HeldReports held(*this);
    std::optional<HeldRows> rows(std::in_place, *this);
    const QRectF canvas = skinrect();
    int last = 0;
    for (int e : list) {
        if (e < 1 || e >= properties.size() || isplaceholder(e) || !mapvalues::isLive(properties.at(e)))
            continue;
        const registry::Constructor make = registry::constructor(properties.at(e).value("type"));
        if (!make)
            continue;
        const Map source = properties.at(e);
        const int q = make(*this, false, source, source.value("deck").toInt(), 0);
        BasicShapesItem *clone = shapeitem(q);
        if (!clone)
            continue;
        last = q;

        // Placed before it joins the scene, so no grid snapping and no report,
        // but held on the skin as every placement holds an element: a clone
        // of one near an edge stays on the edge rather than past it.
        const QPointF at = placement::held(
            QPointF(mapvalues::real(source, "posx") + Offset, mapvalues::real(source, "posy") + Offset), canvas);
        clone->setX(placement::pixel(at.x()));
        clone->setY(placement::pixel(at.y()));
        // The map says where the item is, even before the clone next reports;
        // its deck-2 child is placed from it.
        properties[q].insert("posx", placement::numberText(at.x()));
        properties[q].insert("posy", placement::numberText(at.y()));
        scene->addItem(clone);

        const int c = get_child(e);
        // A child deleted on its own stays deleted: the clone gets none. A
        // child hidden because its element is master or deck-less is built
        // hidden, ready for the clone to become deck 1 again.
        if (c < 1 || isplaceholder(c) || mapvalues::truncated(properties.at(c), "remove") != 0)
            continue;
        const Map childmap = properties.at(c);
        const int wc = make(*this, false, childmap, 2, q);
        BasicShapesItem *child = shapeitem(wc);
        if (!child)
            continue;
        updatepos(wc);
        scene->addItem(child);
        if (mapvalues::truncated(childmap, "delete") != 0)
            child->setVisible(false);
        // The twin takes the place its group's rule gives it (a numbered
        // group's block was asked for when the clone joined it).
        placetwinsof(q);
        clone->setSelected(true);
        clone->setSelected(false);
    }

    rows.reset(); // the rows join the tree before the clone below is selected
    unselectall();
    if (BasicShapesItem *item = last > 0 ? shapeitem(last) : nullptr)
        item->setSelected(true);
    return 1;
}

void MainWindow::on_action_cloneitem_triggered()
{
    clone_element();
}
