// Locking and deleting elements: the canvas item's context menu acts on its
// own element, the Lock and Delete actions on the selected deck-1 elements.
#include "model/links.h"
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "model/groups.h"
#include "model/mapvalues.h"
#include "model/placement.h"

// An element a command may act on: in the store, not the background, and not
// an inert block kept from a project file.
static BasicShapesItem *actionable(MainWindow *w, int index)
{
    if (index < 1 || index >= w->properties.size() || w->isplaceholder(index))
        return nullptr;
    return w->shapeitem(index);
}

void MainWindow::itemlock(QString id)
{
    const int index = id.toInt();
    BasicShapesItem *item = actionable(this, index);
    if (!item)
        return;
    if (item->locked) {
        item->setFlag(QGraphicsItem::ItemIsSelectable, true);
        item->setlocked(false);
        properties[index].insert("locked", "0");
        item->setSelected(true);
    } else {
        item->setFlag(QGraphicsItem::ItemIsSelectable, false);
        item->setlocked(true);
        properties[index].insert("locked", "1");
        item->setSelected(false);
    }
    item->update();
}

void MainWindow::on_actionLock_triggered()
{
    const bool state = ui->actionLock->isChecked();
    // Made once and shared by every map written, so that locking thousands of
    // elements allocates nothing per element.
    static const QString deckKey = QStringLiteral("deck"), lockedKey = QStringLiteral("locked"),
                         twin = QStringLiteral("2"), on = QStringLiteral("1"), off = QStringLiteral("0");
    const QString &value = state ? on : off;
    for (int index : get_selected_list()) {
        BasicShapesItem *item = actionable(this, index);
        if (!item || properties.at(index).value(deckKey) == twin)
            continue;
        item->setlocked(state);
        properties[index].insert(lockedKey, value);
        item->update();
    }
}

// Cuts every link between the item and the window, takes it out of view,
// marks the element deleted and takes it out of the tree and its panel. An
// element of a numbered group's block leaves the block: the group's twins
// are placed on the block left (at the end of the caller's hold).
static void deleteElement(MainWindow *w, int index, bool offScene)
{
    BasicShapesItem *item = actionable(w, index);
    if (!item)
        return;
    const bool inblock = placement::parentOf(w->properties, index) == 0 && mapvalues::isLive(w->properties.at(index));
    item->setSelected(false);
    links::disconnect(*w, item);
    if (offScene) {
        if (QGraphicsScene *s = item->scene())
            s->removeItem(item);
    } else {
        item->setVisible(false);
    }
    w->properties[index].insert("remove", "1");
    w->storeindex().setName(index, QString());
    // A deleted group element lets its members go; nothing could ungroup
    // them afterwards, and they would stay unselectable.
    if (w->properties.at(index).value("type") == "complex") {
        for (int m : w->get_complex_items(index)) {
            // An element kept as read from a file lets go too (see ungroupitems).
            w->properties[m].insert("complex", "");
            if (BasicShapesItem *member = actionable(w, m))
                member->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable
                                 | QGraphicsItem::ItemSendsGeometryChanges);
        }
    }
    w->hidetreerow(index);
    w->deleteitemfrompanel(QString::number(index));
    if (const int group = groupOf(w->properties.at(index)); inblock && group != 0)
        w->updategroup(group);
}

void MainWindow::deleteitem(QString id)
{
    const int index = id.toInt();
    if (!actionable(this, index))
        return;
    const HeldReports held(*this);
    deleteElement(this, index, true);
    const int child = get_child(index);
    if (child >= 1)
        deleteElement(this, child, true);
}

void MainWindow::on_action_deleteelement_triggered()
{
    const HeldReports held(*this);
    const QList<int> list = get_selected_list();
    for (int index : list) {
        if (!actionable(this, index))
            continue;
        deleteElement(this, index, false);
        const int child = get_child(index);
        if (child >= 1)
            deleteElement(this, child, false);
    }
    if (!list.isEmpty())
        ui->graphicsView->setCursor(Qt::ArrowCursor);
    unselectall();
}
