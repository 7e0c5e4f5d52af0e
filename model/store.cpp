// The element store: index-parallel property maps and canvas items, the
// selection queries, deck-2 children and their placement, and stacking.
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "elements/keys.h"
#include "elements/registry.h"
#include "model/groups.h"
#include "model/mapvalues.h"
#include "model/placement.h"
#include "model/stacking.h"
#include "model/typednumbers.h"
#include "canvas/itemgeometry.h"

#include <QComboBox>

#include <array>
#include <optional>

using mapvalues::real;
using mapvalues::truncated;

// ---- bookkeeping -------------------------------------------------------------

int MainWindow::appendelement(QMap<QString, QString> map, BasicShapesItem *item)
{
    const int index = properties.size();
    // Moved in: the store holds the only copy, so the writes that follow
    // never copy the map.
    properties.append(QMap<QString, QString>());
    properties.last().swap(map);
    items.append(item);
    bookkeeping.append(placement::parentOf(properties, index), groupOf(properties.at(index)), item->zValue(),
                       item->isSelected(), static_cast<const BaseItem *>(item));
    item->reportto(&bookkeeping, index);
    return index;
}

void MainWindow::setgroup(int index, const QString &group)
{
    if (index < 0 || index >= properties.size())
        return;
    properties[index].insert("group", group);
    bookkeeping.setGroup(index, groupOf(properties.at(index)));
}

// Writes "posx", "posy", "width" and "height" of element i. Only what
// differs is written: a map left as it was stays shared with the copies kept
// of it (the Save writer's, the record of where a child was placed from),
// which then know it unchanged, and placing a twin again or a drag step
// writes back the geometry an element may already have. Before a write, the
// records of where children were placed from that hold the map are
// forgotten, so that it is not copied whole.
static void writegeometry(MainWindow *w, int i, const std::array<QString, 4> &values)
{
    static const std::array<QString, 4> keys = {QStringLiteral("posx"), QStringLiteral("posy"),
                                                QStringLiteral("width"), QStringLiteral("height")};
    const QMap<QString, QString> &now = w->properties.at(i);
    bool same = true;
    for (std::size_t k = 0; k < keys.size() && same; ++k) {
        const auto it = now.constFind(keys[k]);
        same = it != now.constEnd() && *it == values[k];
    }
    if (same)
        return;
    w->storeindex().forgetPlaced(i);
    QMap<QString, QString> &map = w->properties[i];
    for (std::size_t k = 0; k < keys.size(); ++k)
        map.insert(keys[k], values[k]);
}

// ---- selection -------------------------------------------------------------

void MainWindow::sceneispressed(bool pressed)
{
    scenepressed = pressed && scene && scene->selectedItems().isEmpty();
}

void MainWindow::unselectall()
{
    const HeldReports held(*this);
    for (int i : storeindex().selected())
        items.at(i)->setSelected(false);
}

bool MainWindow::any_selected()
{
    return storeindex().anySelected();
}

QList<int> MainWindow::get_selected_all_list()
{
    return storeindex().selected();
}

int MainWindow::get_selected(int)
{
    const QList<int> list = get_selected_all_list();
    return list.isEmpty() ? 0 : list.first();
}

QList<int> MainWindow::get_selected_list()
{
    const StoreIndex &index = storeindex();
    QList<int> list;
    for (int i : index.selected()) {
        if (index.parentOf(i) == 0)
            list.append(i);
    }
    return list;
}

QList<int> MainWindow::get_selected_children_list()
{
    const StoreIndex &index = storeindex();
    QList<int> list;
    for (int i : index.selected()) {
        if (index.parentOf(i) > 0)
            list.append(i);
    }
    return list;
}

int MainWindow::get_hovered()
{
    if (items.size() < 2)
        return -1;
    for (int i = 1; i < items.size(); ++i) {
        if (items.at(i)->isUnderMouse())
            return i;
    }
    return 0;
}

int MainWindow::selitems_number(QList<int> list)
{
    return int(list.size() - list.count(0));
}

// ---- deck-2 children and placement groups ---------------------------------

int MainWindow::get_child(int index)
{
    return storeindex().childOf(index);
}

QList<int> MainWindow::get_children_list(int index)
{
    return storeindex().childrenOf(index);
}

void MainWindow::updateparent(int ind, float bx, float by, float, float)
{
    BasicShapesItem *item = shapeitem(ind);
    if (!item || ind >= properties.size())
        return;
    properties[ind].insert("posx", placement::geometryText(bx));
    properties[ind].insert("posy", placement::geometryText(by));
    item->setPos(placement::pixel(bx), placement::pixel(by));
    item->updatehandles();
}

void MainWindow::updatedata(int index, float x, float y, float w, float h)
{
    if (index < 0 || index >= properties.size())
        return;
    writegeometry(this, index, {placement::geometryText(x), placement::geometryText(y), placement::geometryText(w),
                                placement::geometryText(h)});
}

// Gives the item's copy of `key` the number `value`, where the key's record
// names one: the corner radius and border width of its frame, or a value.
static void setNumber(BasicShapesItem &item, const QString &key, double value)
{
    const keys::Key *k = keys::find(key);
    if (!k)
        return;
    switch (k->frame) {
    case keys::Frame::Radius: item.radius = int(value); return;
    case keys::Frame::Border: item.borderwd = int(value); return;
    case keys::Frame::None: break;
    }
    ItemValues &values = item;
    if (const auto m = std::get_if<int ItemValues::*>(&k->field))
        values.**m = int(value);
    else if (const auto d = std::get_if<double ItemValues::*>(&k->field))
        values.**d = value;
}

void MainWindow::updatepos(int i)
{
    BasicShapesItem *item = shapeitem(i);
    const int p = placement::parentOf(properties, i);
    if (!item || p < 1 || groupmodes.isEmpty())
        return;
    const QMap<QString, QString> parent = properties.at(p);
    const double x =
        placement::firstX(backwidth, truncated(parent, "posx"), truncated(parent, "width"), groupmodes.at(0) != 0);
    // Held on the skin as every place is: the canvas shows what the map says.
    const QPointF at = placement::held(QPointF(x, placement::pixel(real(parent, "posy"))), skinrect());
    item->placeat(at);

    QMap<QString, QString> &map = properties[i];
    // The keys the type's twins share are copied only where the deck-1
    // element has them, so a child never gains a key its type does not use.
    if (const registry::Record *record = registry::find(map.value("type")))
        for (const QString &key : record->twinKeys)
            if (parent.contains(key)) {
                map.insert(key, parent.value(key));
                setNumber(*item, key, typednumbers::read(parent, key));
            }
    item->updatelook();
    item->updatehandles();
    map.insert("posx", placement::numberText(at.x()));
    map.insert("posy", placement::numberText(at.y()));
    heldlog.placed(i);
}

namespace {

// Where updatechild puts a child: the item's place and size, and the four
// geometry texts of its map.
struct ChildPlace
{
    QPointF pos;
    QSizeF size;
    QString posx, posy, width, height;
};

// The box of numbered group g, from `boxes` when it holds it already.
using Boxes = std::array<std::optional<placement::Box>, GroupCount>;

placement::Box boxOf(MainWindow *w, int g, Boxes *boxes)
{
    if (boxes && (*boxes)[std::size_t(g)])
        return *(*boxes)[std::size_t(g)];
    const placement::Box box = placement::groupBox(w->properties, g, w->storeindex().groupElements(g));
    if (boxes)
        (*boxes)[std::size_t(g)] = box;
    return box;
}

ChildPlace childPlace(MainWindow *w, int parent, float x, float y, float wd, float h, Boxes *boxes = nullptr)
{
    const float skin = float(w->backwidth);
    const bool boxClone = w->groupmodes.at(0) != 0;
    const int g = groupOf(w->properties.at(parent));
    float nx;
    if (g != 0)
        nx = placement::groupX(skin, boxOf(w, g, boxes), x, wd, boxClone, w->groupmodes.at(g) != 0);
    else
        nx = placement::singleX(skin, x, wd, boxClone);
    const QMap<QString, QString> &pmap = w->properties.at(parent);
    // The child's corner is held on the skin as every place is, on the canvas
    // and in its map alike; its map takes its deck-1 element's y.
    const QRectF canvas = w->skinrect();
    const QPointF at = placement::held(QPointF(placement::pixel(nx), placement::pixel(y)), canvas);
    const QPointF recorded =
        placement::held(QPointF(placement::pixel(nx), placement::pixel(real(pmap, "posy"))), canvas);
    return {at,
            QSizeF(placement::pixel(wd), placement::pixel(h)),
            placement::geometryText(recorded.x()),
            placement::geometryText(recorded.y()),
            placement::geometryText(real(pmap, "width")),
            placement::geometryText(real(pmap, "height"))};
}

// Whether updatechild places `child` from `parent`: only a real pair is
// placed, the child belonging to this parent.
bool placeable(MainWindow *w, int child, int parent)
{
    return child >= 1 && parent >= 1 && w->groupmodes.size() >= GroupCount && w->shapeitem(child)
           && placement::parentOf(w->properties, child) == parent;
}

// updatechild, with the group boxes found so far.
std::optional<ChildPlace> placeChild(MainWindow *w, int child, int parent, float x, float y, float wd, float h,
                                     Boxes *boxes)
{
    if (!placeable(w, child, parent))
        return std::nullopt;
    BasicShapesItem *item = w->shapeitem(child);
    const ChildPlace place = childPlace(w, parent, x, y, wd, h, boxes);
    // A child already there keeps its handles and look: every drag step
    // places the children of the elements it moves, a group's all of them.
    const bool moves = item->pos() != place.pos || item->rect.size() != place.size;
    item->placeat(place.pos);
    item->resizerect(place.size.width(), place.size.height());
    writegeometry(w, child, {place.posx, place.posy, place.width, place.height});
    if (moves) {
        item->updatehandles();
        item->updatelook();
    }
    return place;
}

} // namespace

void MainWindow::updatechild(int child, int parent, float x, float y, float w, float h)
{
    if (!heldlog.held() || !placeable(this, child, parent)) {
        placeChild(this, child, parent, x, y, w, h, nullptr);
        return;
    }
    // While reports are held, a child of a numbered group waits for its
    // group's box to settle; one of group 0 follows its element at once.
    const int g = groupOf(properties.at(parent));
    if (g != 0) {
        heldlog.askChild({child, parent, g, x, y, w, h});
        return;
    }
    placeChild(this, child, parent, x, y, w, h, nullptr);
    heldlog.placed(child);
}

void MainWindow::placetwinsof(int index)
{
    if (index < 1 || index >= properties.size() || placement::parentOf(properties, index) != 0)
        return;
    const QMap<QString, QString> &map = properties.at(index);
    const int group = groupOf(map);
    if (group != 0) {
        updategroup(group);
        return;
    }
    const int child = truncated(map, "deck") == 1 ? get_child(index) : -1;
    if (child < 1)
        return;
    // Read before placing: placing writes the store.
    const float x = real(map, "posx"), y = real(map, "posy"), w = real(map, "width"), h = real(map, "height");
    updatechild(child, index, x, y, w, h);
}

void MainWindow::placealltwins()
{
    const HeldReports held(*this);
    for (int group = 0; group < GroupCount; ++group)
        updategroup(group);
}

QList<int> MainWindow::get_group_dims(int group)
{
    if (properties.isEmpty())
        return {};
    const placement::Box box = placement::groupBox(properties, group, storeindex().groupElements(group));
    return {box.left, box.top, box.right, box.bottom};
}

// True when placing child i again from deck-1 element p would give it just
// what it has: both maps unwritten since it was last placed, the same skin
// size, group 0 mode and handle size, and the item where it was left.
static bool inPlace(const MainWindow *w, const StoreIndex::Placed &placed, int i, int p, int handles)
{
    if (!placed.valid || placed.skin != QSize(w->backwidth, w->backheight) || placed.mode != w->groupmodes.value(0)
        || placed.handles != handles || !placed.element.isSharedWith(w->properties.at(p))
        || !placed.child.isSharedWith(w->properties.at(i)))
        return false;
    const BasicShapesItem *item = w->shapeitem(i);
    return item && item->pos() == placed.pos && item->rect.size() == placed.size;
}

// Notes what child i was just placed from (`place`, what placing it gave),
// when placing it again from the same would change nothing: its deck-1
// element is in group 0 (so no other element's map counts) and the item
// holds what placing put there (its map does: placing wrote it).
static void notePlaced(MainWindow *w, int i, int p, int handles, const std::optional<ChildPlace> &place)
{
    StoreIndex::Placed placed;
    const BasicShapesItem *item = w->shapeitem(i);
    const QMap<QString, QString> &map = w->properties.at(i);
    const QMap<QString, QString> &pmap = w->properties.at(p);
    placed.valid = place && item && groupOf(pmap) == 0 && item->pos() == place->pos
                   && item->rect.size() == place->size;
    if (placed.valid) {
        placed.element = pmap;
        placed.child = map;
        placed.skin = QSize(w->backwidth, w->backheight);
        placed.mode = w->groupmodes.at(0);
        placed.handles = handles;
        placed.pos = item->pos();
        placed.size = item->rect.size();
    }
    w->storeindex().setPlaced(i, placed);
}

// Places every child of `group` again, but those `later` says were placed
// after the group was last asked for.
static void placeGroup(MainWindow *w, int group, const HeldReportsLog *later)
{
    // A child already where this would put it is passed over, so that a
    // group of thousands costs little: a fortieth of placing each afresh
    // (bench_fastpaths). What it leaves is what placing afresh gives
    // (tst_storeindex).
    const int handles = itemgeometry::handleSize();
    const StoreIndex &index = w->storeindex();
    // Placing children changes no deck-1 element, so each group box is found once.
    Boxes boxes;
    for (int i : index.groupChildren(group)) {
        const int p = index.parentOf(i);
        if (i >= w->properties.size() || p < 1 || (later && later->passover(i, group))
            || inPlace(w, index.placed(i), i, p, handles))
            continue;
        const QMap<QString, QString> &map = w->properties.at(i);
        if (truncated(map, "deck") != 2 || groupOf(map) != group)
            continue;
        // The child takes its deck-1 element's size, on the canvas as in its
        // map, so what the canvas shows is what Open rebuilds.
        const QMap<QString, QString> &pmap = w->properties.at(p);
        notePlaced(w, i, p, handles,
                   placeChild(w, i, p, real(pmap, "posx"), real(pmap, "posy"), real(pmap, "width"),
                              real(pmap, "height"), &boxes));
    }
}

void MainWindow::updategroup(int group)
{
    // Every child of the group is placed again. Each report of a drag step
    // in a numbered group asks this, as each cause that moves the group's
    // block does; held reports ask it once for the whole hold.
    if (heldlog.held()) {
        heldlog.askGroup(group);
        return;
    }
    placeGroup(this, group, nullptr);
}

void MainWindow::placeheldchildren()
{
    for (int g : heldlog.groups())
        placeGroup(this, g, &heldlog);
    // Placing children moves no deck-1 element, so each group box is found once.
    Boxes boxes;
    for (const HeldReportsLog::ChildAsk &ask : heldlog.laterchildren())
        placeChild(this, ask.child, ask.parent, ask.x, ask.y, ask.w, ask.h, &boxes);
}

void MainWindow::on_group_combo_currentIndexChanged(int index)
{
    // A cleared combo reports -1; the background never joins a group.
    if (index < 0 || index >= GroupCount || index >= groupcolors.size())
        return;
    currentitem = get_selected(1);
    if (currentitem < 1)
        return;
    const int before = groupOf(properties.at(currentitem));
    const int child = get_child(currentitem);
    for (int i : {currentitem, child}) {
        if (BasicShapesItem *item = i >= 1 ? shapeitem(i) : nullptr) {
            item->setcolor(groupcolors.at(index));
            setgroup(i, QString::number(index));
        }
    }
    // The group it left and the one it joined have other blocks now, and
    // their twins other places: placed at once, as one.
    if (before == index)
        return;
    const HeldReports held(*this);
    if (before != 0)
        updategroup(before);
    placetwinsof(currentitem);
}

void MainWindow::on_group_select_combo_currentIndexChanged(int index)
{
    if (index < 0 || index >= GroupCount || index >= groupmodes.size())
        return;
    selectedgroup = index;
    ui->comboBox->setCurrentIndex(groupmodes.at(index));
}

void MainWindow::on_comboBox_currentIndexChanged(int index)
{
    if (index < 0 || index > 1 || selectedgroup < 0 || selectedgroup >= groupmodes.size())
        return;
    // Choosing a group in the selector shows its mode, which changes nothing.
    if (groupmodes.at(selectedgroup) == index)
        return;
    groupmodes[selectedgroup] = index;
    // The twins whose place follows this mode move at once, as one: No
    // Group's mode also places the block of every numbered group.
    if (selectedgroup == 0)
        placealltwins();
    else
        updategroup(selectedgroup);
}

void MainWindow::on_selectgroup_button_clicked()
{
    const HeldReports held(*this);
    unselectall();
    // Only live elements: a deleted element or a dissolved group element is
    // no longer on the canvas.
    for (int i = 1; i < items.size() && i < properties.size(); ++i) {
        const QMap<QString, QString> &map = properties.at(i);
        if (truncated(map, "deck") < 2 && groupOf(map) == selectedgroup && mapvalues::isLive(map))
            items.at(i)->setSelected(true);
    }
}

// ---- stacking order ---------------------------------------------------------

double MainWindow::maxzvalue()
{
    return storeindex().topLevel(0.0);
}

double MainWindow::minzvalue(int nothis)
{
    double m = 10000;
    for (int i = 1; i < items.size(); ++i) {
        const double z = items.at(i)->zValue();
        if (z <= m && i != nothis)
            m = z;
    }
    return m;
}

QList<int> MainWindow::get_all_stack_list()
{
    return stacking::stackOrder(properties, stacking::Admit::All);
}

QList<int> MainWindow::get_stack_list()
{
    return stacking::stackOrder(properties, stacking::Admit::Live);
}

QList<int> MainWindow::get_stack_parent_list()
{
    return stacking::stackOrder(properties, stacking::Admit::LiveDeck1);
}

// Sets an element's z value and keeps its "stack" in step.
static void setLevel(MainWindow *w, int index, double z)
{
    BasicShapesItem *item = w->shapeitem(index);
    if (item && index < w->properties.size()) {
        item->setZValue(z);
        w->properties[index].insert("stack", placement::numberText(z));
    }
}

static QList<int> firstChildren(MainWindow *w, const QList<int> &list)
{
    QList<int> children;
    for (int e : list)
        children.append(w->get_children_list(e).value(0, 0));
    return children;
}

void MainWindow::on_action_sendtofront_triggered()
{
    const QList<int> list = get_selected_list();
    if (items.size() < 2 || list.isEmpty())
        return;
    for (const stacking::Level &level : stacking::frontLevels(list, firstChildren(this, list), maxzvalue()))
        setLevel(this, level.first, level.second);
}

void MainWindow::on_action_sendtoback_triggered()
{
    const QList<int> list = get_selected_list();
    if (items.size() < 2 || list.isEmpty())
        return;
    const int lift = 2 * list.size();
    for (int i = 1; i < items.size(); ++i)
        setLevel(this, i, items.at(i)->zValue() + lift);
    for (const stacking::Level &level : stacking::backLevels(list, firstChildren(this, list)))
        setLevel(this, level.first, level.second);
}
