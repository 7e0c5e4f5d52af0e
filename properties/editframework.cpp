// The edit pattern shared by the property panel handlers, and the colour tab
// handler, which belongs to no family.
#include "properties/editframework.h"

#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"

namespace edit {

QList<int> targets(MainWindow &w, Rule rule)
{
    // Both lists share one index, with the background at 0, so the 0 returned below needs an entry
    // in each.
    if (w.items.isEmpty() || w.properties.isEmpty())
        return {};
    if (rule.guard == Guard::Background)
        return {0};
    if (rule.guard == Guard::Selection && !w.any_selected())
        return {};
    const int current = w.get_selected(1);
    if (!w.shapeitem(current) || current >= w.properties.size())
        return {};
    w.currentitem = current;
    QList<int> result{current};
    if (rule.mirror) {
        const int child = w.get_child(current);
        // Index 0 is the background, so only a positive index counts as a child. A child that
        // fails here is left out and the element is still edited.
        if (child > 0 && w.shapeitem(child) && child < w.properties.size())
            result << child;
    }
    return result;
}

// Changes the canvas item only: callers store width and height in the properties and call
// updatehandles themselves.
void resize(BasicShapesItem *item, double width, double height)
{
    if (item) {
        item->resizerect(width, height);
        item->updatelook();
    }
}

} // namespace edit

void MainWindow::on_tabWidget_currentChanged(int index)
{
    // No mirroring: the tab index becomes the selected element's preview state, and its properties
    // stay unchanged.
    const QList<int> target = edit::targets(*this, {edit::Guard::Selection, false});
    if (!target.isEmpty()) {
        items.at(target.first())->previewstate = index;
        items.at(target.first())->updatelook();
    }
}
