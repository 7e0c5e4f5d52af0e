// The element store: index-parallel property maps and canvas items, the
// selection queries, deck-2 children and their placement, and stacking.
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "model/groups.h"
#include "model/mapvalues.h"
#include "model/placement.h"
#include "model/stacking.h"

#include <QComboBox>

using mapvalues::real;
using mapvalues::whole;

// ---- selection -------------------------------------------------------------

void MainWindow::sceneispressed(bool pressed)
{
    scenepressed = pressed && scene && scene->selectedItems().isEmpty();
}

void MainWindow::unselectall()
{
    for (int i = 1; i < items.size(); ++i)
        items.at(i)->setSelected(false);
}

bool MainWindow::any_selected()
{
    for (const BasicShapesItem *item : qAsConst(items)) {
        if (item->isSelected())
            return true;
    }
    return false;
}

QList<int> MainWindow::get_selected_all_list()
{
    QList<int> list;
    for (int i = 1; i < items.size(); ++i) {
        if (items.at(i)->isSelected())
            list.append(i);
    }
    return list;
}

int MainWindow::get_selected(int)
{
    const QList<int> list = get_selected_all_list();
    return list.isEmpty() ? 0 : list.first();
}

QList<int> MainWindow::get_selected_list()
{
    QList<int> list;
    for (int i : get_selected_all_list()) {
        if (placement::parentOf(properties, i) == 0)
            list.append(i);
    }
    return list;
}

QList<int> MainWindow::get_selected_children_list()
{
    QList<int> list;
    for (int i : get_selected_all_list()) {
        if (placement::parentOf(properties, i) > 0)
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
    return placement::childOf(properties, index);
}

QList<int> MainWindow::get_children_list(int index)
{
    return placement::childrenOf(properties, index);
}

void MainWindow::updateparent(int ind, float bx, float by, float, float)
{
    BasicShapesItem *item = shapeitem(ind);
    if (!item || ind >= properties.size())
        return;
    properties[ind].insert("posx", placement::geometryText(bx));
    properties[ind].insert("posy", placement::geometryText(by));
    item->setPos(bx, by);
    item->updatehandles();
}

void MainWindow::updatedata(int index, float x, float y, float w, float h)
{
    if (index < 0 || index >= properties.size())
        return;
    QMap<QString, QString> &map = properties[index];
    map.insert("posx", placement::geometryText(x));
    map.insert("posy", placement::geometryText(y));
    map.insert("width", placement::geometryText(w));
    map.insert("height", placement::geometryText(h));
}

void MainWindow::updatepos(int i)
{
    BasicShapesItem *item = shapeitem(i);
    const int p = placement::parentOf(properties, i);
    if (!item || p < 1 || groupmodes.isEmpty())
        return;
    const QMap<QString, QString> parent = properties.at(p);
    const double x = placement::firstX(backwidth, whole(parent, "posx"), whole(parent, "width"), groupmodes.at(0) != 0);
    const float py = real(parent, "posy");
    item->setPos(x, py);

    QMap<QString, QString> &map = properties[i];
    const QString type = map.value("type");
    // Shared values are copied only where the deck-1 element has them, so a
    // child never gains a key its type does not use.
    if (type == "fader" && parent.contains("borderwd")) {
        map.insert("borderwd", parent.value("borderwd"));
        item->borderwd = int(real(parent, "borderwd"));
    }
    if (type == "meter" && parent.contains("cellradius")) {
        map.insert("cellradius", parent.value("cellradius"));
        item->ringsize = real(parent, "cellradius");
    }
    if (type != "knob" && parent.contains("radius")) {
        map.insert("radius", parent.value("radius"));
        item->radius = int(real(parent, "radius"));
    }
    item->updatehandles();
    map.insert("posx", placement::numberText(x));
    map.insert("posy", placement::numberText(py));
}

void MainWindow::updatechild(int child, int parent, float x, float y, float w, float h)
{
    if (child < 1 || parent < 1 || groupmodes.size() < GroupCount)
        return;
    // Only a real pair is placed: the child must belong to this parent.
    BasicShapesItem *item = shapeitem(child);
    if (!item || placement::parentOf(properties, child) != parent)
        return;
    const float skin = float(backwidth);
    const bool boxClone = groupmodes.at(0) != 0;
    const int g = groupOf(properties.at(parent));
    float nx;
    if (g != 0)
        nx = placement::groupX(skin, placement::groupBox(properties, g), x, w, boxClone, groupmodes.at(g) != 0);
    else
        nx = placement::singleX(skin, x, w, boxClone);

    item->setPos(nx, y);
    item->rect.setWidth(w);
    item->rect.setHeight(h);
    const QMap<QString, QString> pmap = properties.at(parent);
    QMap<QString, QString> &map = properties[child];
    map.insert("posx", placement::geometryText(nx));
    map.insert("posy", placement::geometryText(real(pmap, "posy")));
    map.insert("width", placement::geometryText(real(pmap, "width")));
    map.insert("height", placement::geometryText(real(pmap, "height")));
    item->updatehandles();
    item->update();
}

QList<int> MainWindow::get_group_dims(int group)
{
    if (properties.isEmpty())
        return {};
    const placement::Box box = placement::groupBox(properties, group);
    return {box.left, box.top, box.right, box.bottom};
}

void MainWindow::updategroup(int group)
{
    for (int i = 1; i < properties.size(); ++i) {
        const QMap<QString, QString> &map = properties.at(i);
        if (whole(map, "deck") != 2 || groupOf(map) != group)
            continue;
        const int p = placement::parentOf(properties, i);
        if (p < 1)
            continue;
        const QMap<QString, QString> &pmap = properties.at(p);
        updatechild(i, p, real(pmap, "posx"), real(pmap, "posy"), real(map, "width"), real(map, "height"));
    }
}

void MainWindow::on_group_combo_currentIndexChanged(int index)
{
    // A cleared combo reports -1; the background never joins a group.
    if (index < 0 || index >= GroupCount || index >= groupcolors.size())
        return;
    currentitem = get_selected(1);
    if (currentitem < 1)
        return;
    const int child = get_child(currentitem);
    for (int i : {currentitem, child}) {
        if (BasicShapesItem *item = i >= 1 ? shapeitem(i) : nullptr) {
            item->setcolor(groupcolors.at(index));
            properties[i].insert("group", QString::number(index));
        }
    }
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
    groupmodes[selectedgroup] = index;
    updategroup(selectedgroup);
}

void MainWindow::on_selectgroup_button_clicked()
{
    unselectall();
    // Only live elements: a deleted element or a dissolved group element is
    // no longer on the canvas.
    for (int i = 1; i < items.size() && i < properties.size(); ++i) {
        const QMap<QString, QString> &map = properties.at(i);
        if (whole(map, "deck") < 2 && groupOf(map) == selectedgroup && mapvalues::isLive(map))
            items.at(i)->setSelected(true);
    }
}

// ---- stacking order ---------------------------------------------------------

double MainWindow::maxzvalue()
{
    double m = 0.0;
    for (const BasicShapesItem *item : qAsConst(items))
        m = qMax(m, item->zValue());
    return m;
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
