// The edit pattern shared by the property panel handlers, and the colour tab
// handler, which belongs to no family.
#include "properties/editframework.h"

#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"

namespace edit {

// The handler writes its fields after this returns; the repaint asked for
// here runs later, from the event loop, and so shows the written values.
static void scheduleRepaint(MainWindow &w, const QList<int> &indices)
{
    for (int index : indices)
        if (BasicShapesItem *item = w.shapeitem(index))
            item->update();
}

QList<int> targets(MainWindow &w, Rule rule)
{
    if (w.items.isEmpty() || w.properties.isEmpty())
        return {};
    if (rule.guard == Guard::Background) {
        scheduleRepaint(w, {0});
        return {0};
    }
    if (rule.guard == Guard::Selection && !w.any_selected())
        return {};
    const int current = w.get_selected(1);
    if (!w.shapeitem(current) || current >= w.properties.size())
        return {};
    w.currentitem = current;
    QList<int> result{current};
    if (rule.mirror) {
        const int child = w.get_child(current);
        if (child > 0 && w.shapeitem(child) && child < w.properties.size())
            result << child;
    }
    scheduleRepaint(w, result);
    return result;
}

void resize(BasicShapesItem *item, double width, double height)
{
    if (item)
        item->resizerect(width, height);
}

} // namespace edit

void MainWindow::on_tabWidget_currentChanged(int index)
{
    const QList<int> target = edit::targets(*this, {edit::Guard::Selection, false});
    if (!target.isEmpty())
        items.at(target.first())->previewstate = index;
}
