// Group elements: a "complex" element frames several elements, which move and
// resize with it while they are grouped. The members' places are kept as
// fractions of the group box in `complexlist`.
#include "app/mainwindow.h"

#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "model/groups.h"
#include "model/grouping.h"
#include "model/mapvalues.h"
#include "model/placement.h"

#include <QSet>

static bool isGroupElement(const MainWindow *w, int index)
{
    return index >= 1 && index < w->properties.size() && w->shapeitem(index) && !w->isplaceholder(index)
           && w->properties.at(index).value("type") == "complex";
}

void MainWindow::itemgroup(QString)
{
    on_actionGroupItems_triggered();
}

void MainWindow::on_actionGroupItems_triggered()
{
    const HeldReports held(*this);
    QList<int> list = get_selected_list();
    if (list.size() >= 2) {
        // Groups among the selection are dissolved first, so groups merge.
        for (int e : list)
            ungroupitems(e);
        list.clear();
        for (int e : get_selected_list()) {
            if (!isplaceholder(e) && properties.at(e).value("type") != "complex"
                && mapvalues::isLive(properties.at(e)))
                list.append(e);
        }
        if (list.size() >= 2)
            groupitems(list);
    } else if (list.size() == 1) {
        ungroupitems(list.first());
    }
}

QList<int> MainWindow::get_selected_dims()
{
    if (properties.isEmpty())
        return {};
    return grouping::selectionBox(properties, get_selected_all_list());
}

void MainWindow::groupitems(QList<int> complexitems)
{
    // Only the members stay selected, so that the box frames them alone and
    // the group element is then the one element selected: its report stores
    // its place and moves its members. A rubber band over both halves also
    // selects the members' deck-2 twins, which follow their members anyway.
    const QSet<int> members(complexitems.cbegin(), complexitems.cend());
    for (int i : get_selected_all_list()) {
        BasicShapesItem *item = shapeitem(i);
        if (item && !members.contains(i))
            item->setSelected(false);
    }
    const QList<int> dims = get_selected_dims();
    if (dims.size() < 4 || dims.at(2) < 0 || dims.at(3) < 0)
        return;
    const grouping::Rect box{double(dims.at(0)), double(dims.at(1)), double(dims.at(2)), double(dims.at(3))};
    const int g = add_complex(defaultcomplex(), box.x, box.y, box.w, box.h);
    BasicShapesItem *group = shapeitem(g);
    if (!group)
        return;
    for (int m : complexitems) {
        BasicShapesItem *item = m >= 1 && m < g ? shapeitem(m) : nullptr;
        if (!item || isplaceholder(m))
            continue;
        complexlist.append(grouping::memberEntry(properties.at(m), m, box, g));
        item->setSelected(false);
        item->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemSendsGeometryChanges);
        properties[m].insert("complex", QString::number(g));
    }
    scene->addItem(group);
    group->setSelected(true);
}

void MainWindow::ungroupitems(int complid)
{
    if (!isGroupElement(this, complid))
        return;
    const QList<int> members = get_complex_items(complid);
    if (members.isEmpty())
        return;
    BasicShapesItem *group = shapeitem(complid);
    disconnect(group, SIGNAL(sendpos(QString,float,float,float,float)), this,
               SLOT(showtext(QString,float,float,float,float)));
    disconnect(group, SIGNAL(delitem(QString)), this, SLOT(deleteitem(QString)));
    disconnect(group, SIGNAL(lockitem(QString)), this, SLOT(itemlock(QString)));
    if (QGraphicsScene *s = group->scene())
        s->removeItem(group);
    properties[complid].insert("delete", "1");
    // A group element in a numbered group's block leaves it.
    if (const int block = groupOf(properties.at(complid)); block != 0)
        updategroup(block);
    for (int m : members) {
        // Every member lets go of the group, an element kept as read from a
        // file too: Open would drop a "complex" that names a dissolved group.
        properties[m].insert("complex", "");
        BasicShapesItem *item = shapeitem(m);
        if (!item || isplaceholder(m))
            continue;
        item->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable
                       | QGraphicsItem::ItemSendsGeometryChanges);
        item->setSelected(true);
    }
    group->setSelected(false);
}

QList<int> MainWindow::get_complex_items(int complid)
{
    return grouping::membersOf(properties, complid);
}

void MainWindow::restoregroup(int complid, const QList<int> &members)
{
    BasicShapesItem *group = isGroupElement(this, complid) ? shapeitem(complid) : nullptr;
    if (!group)
        return;
    const grouping::Rect box{group->x(), group->y(), group->rect.width(), group->rect.height()};
    for (int m : members) {
        BasicShapesItem *item = shapeitem(m);
        if (!item || isplaceholder(m))
            continue;
        complexlist.append(grouping::memberEntry(properties.at(m), m, box, complid));
        item->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemSendsGeometryChanges);
    }
}

void MainWindow::placecomplexitems(int group, double x, double y, double width, double height)
{
    QVector<int> entries = complexentries.entriesOf(complexlist, group);
    int size = complexlist.size();
    for (int k = 0; k < entries.size(); ++k) {
        updatecomplexitem(complexlist.at(entries.at(k)), x, y, width, height);
        // Placing a member reports it: should the table have changed
        // meanwhile, the group's entries are looked up again.
        if (complexlist.size() != size) {
            entries = complexentries.entriesOf(complexlist, group);
            size = complexlist.size();
        }
    }
}

void MainWindow::updatecomplexitem(QList<double> entry, double bx, double by, double bw, double bh)
{
    const int m = grouping::memberOf(entry);
    BasicShapesItem *item = m >= 1 ? shapeitem(m) : nullptr;
    // A member deleted since grouping stays where it is.
    if (!item || m >= properties.size() || isplaceholder(m) || !mapvalues::isLive(properties.at(m)))
        return;
    const bool equal = grouping::equalSides(properties.at(m).value("type"));
    const grouping::Rect r = grouping::memberRect(entry, {bx, by, bw, bh}, equal);

    // The member takes the whole pixels its map records. One already there
    // keeps its handles and look: grouping and every drag step of the group
    // element place every member.
    const QRectF place(placement::pixel(r.x), placement::pixel(r.y), placement::pixel(r.w), placement::pixel(r.h));
    const bool moves = item->pos() != place.topLeft() || item->rect.size() != place.size();
    item->resizerect(place.width(), place.height());
    item->placeat(place.topLeft());
    if (moves) {
        item->updatehandles();
        item->updatelook();
    }
    // The item holds to the canvas: a group dragged past its edge leaves the
    // member at the edge, and its map records where it stands.
    updatedata(m, item->x(), item->y(), place.width(), place.height());
    placetwinsof(m);
}
