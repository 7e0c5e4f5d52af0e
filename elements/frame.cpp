#include "model/links.h"
#include "frame.h"

#include "skinsize.h"
#include "elements/registry.h"

#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "canvas/graphics_view_zoom.h"
#include "model/groups.h"
#include "model/mapvalues.h"
#include "model/placement.h"
#include "ui_mainwindow.h"

#include <QScrollBar>
#include <cmath>

namespace construction {

namespace {

// The top-left corner of the visible part of the canvas, in scene pixels.
QPointF visibleTopLeft(const MainWindow &w)
{
    const double s = w.zoom ? w.zoom->inversezoom : 1.0;
    const double left = std::ceil(w.ui->graphicsView->horizontalScrollBar()->value() * s);
    const double top = std::ceil(w.ui->graphicsView->verticalScrollBar()->value() * s);
    return QPointF(left < 0 ? 0 : left, top < 0 ? 0 : top);
}

} // namespace

int construct(MainWindow &w, const Kind &kind, bool fromfile, Map map, int deck, int parent)
{
    const int index = w.properties.size();
    const Prepared p = prepare(map, kind, fromfile, deck, parent, w.properties);

    // The frame's own values, read before anything writes to the map.
    const QString type = map.value(QStringLiteral("type"));
    const QRectF rect(0, 0, geometry(map.value(QStringLiteral("width"))),
                      geometry(map.value(QStringLiteral("height"))));
    // A loaded element without a name shows its label and index, as it
    // always has; a new one whose name shows nothing (none, or a template's
    // blank) is given a name no element goes by.
    const QString itemname = map.value(QStringLiteral("itemname"));
    const QString name = skinsize::showsNothing(itemname) && p.mode != Mode::File
                             ? givenName(kind, index, [&w](const QString &n) { return w.storeindex().named(n); })
                             : treeNameFrom(itemname, kind, index);
    const QString description = deckDescriptionFrom(map.value(QStringLiteral("deck")));
    const QIcon icon = w.geticon(type);
    const QColor handles = w.groupcolors.value(groupOf(map.value(QStringLiteral("group"))));

    auto *item = new BasicShapesItem(rect, radius(map, kind, type), borderWidth(map, kind, type),
                                     p.locked, itemValues(map, kind));
    // A loaded element keeps its file's "stack" text and its place, given
    // before the item joins the bookkeeping, which takes them as they are.
    if (p.mode == Mode::File) {
        item->setZValue(real(map.value(QStringLiteral("stack"))));
        item->setPos(geometry(map.value(QStringLiteral("posx"))), geometry(map.value(QStringLiteral("posy"))));
    }
    w.appendelement(std::move(map), item);
    auto stored = [&w, index]() -> const Map & { return w.properties.at(index); };

    // A deck-2 child shares the stacking value of its deck-1 element; a new
    // element goes on top.
    if (p.mode != Mode::File) {
        const double z = p.parent > 0 ? real(w.properties.at(p.parent).value("stack")) : w.maxzvalue() + 1;
        w.properties[index].insert("stack", QString::number(z, 'g', 6));
        item->setZValue(z);
    }

    // The id is always the real index, never a number from a file.
    const QString id = QString::number(index);
    item->setid(id);
    item->setcolor(handles);

    links::connect(w, item);

    w.addtreeroot(name, id, icon, description);

    // A loaded element is placed above; a new one is placed here.
    if (p.mode != Mode::File && p.parent > 0) {
        w.updatepos(index);
    } else if (p.mode != Mode::File) {
        const QPointF at = placement::held(visibleTopLeft(w), w.skinrect());
        w.updateparent(index, float(at.x()), float(at.y()), float(rect.width()), float(rect.height()));
    }
    // A new element of a numbered group (from a custom element, a template
    // or a clone) joins its block: the group's twins, its own among them,
    // take their places in it.
    if (const int joined = groupOf(stored()); p.mode != Mode::File && joined != 0)
        w.updategroup(joined);

    if (kind.post)
        kind.post(*item, stored());
    return index;
}

namespace {

// A group element over `box`; a new one goes on top, a saved one keeps its
// stacking value and its lock.
int buildGroup(MainWindow &w, const Map &map, const QRectF &box, bool saved)
{
    const Kind &kind = registry::record(registry::Type::Complex).kind;
    ItemValues values = itemValues(map, kind);
    values.hasicon = whole(map.value("hasicon")) != 0;
    auto *item = new BasicShapesItem(QRectF(QPointF(0, 0), box.size()), radius(map, kind), borderWidth(map, kind),
                                     saved && flag(map.value("locked")), values);
    const int index = w.appendelement(map, item);

    double z = real(map.value("stack"));
    if (!saved) {
        z = w.maxzvalue() + 1;
        w.properties[index].insert("stack", QString::number(z, 'g', 6));
    }
    item->setZValue(z);
    item->setid(QString::number(index));
    item->setcolor(w.groupcolors.value(group(map)));

    links::connect(w, item, false);

    item->setX(box.x());
    item->setY(box.y());
    item->grouped = true;
    return index;
}

} // namespace

int constructGroup(MainWindow &w, const Map &map, float x, float y, float width, float height)
{
    return buildGroup(w, map, QRectF(x, y, width, height), false);
}

int constructSavedGroup(MainWindow &w, const Map &map)
{
    const QRectF box(geometry(map.value("posx")), geometry(map.value("posy")), geometry(map.value("width")),
                     geometry(map.value("height")));
    return buildGroup(w, map, box, true);
}

} // namespace construction
