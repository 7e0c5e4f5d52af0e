// The element tree of the dock: one row per element, keyed by the element
// index in the hidden column 1, and its selection sync with the canvas.
#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"

#include <QPushButton>
#include <QTreeWidget>

// The element a row's id names. The background row's id is empty; any other
// text that is not an index in the store names no element.
static bool rowIndex(const MainWindow *w, const QString &id, int *index)
{
    bool ok = true;
    const int i = id.isEmpty() ? 0 : id.toInt(&ok, 10);
    if (!ok || i < 0 || i >= w->properties.size())
        return false;
    *index = i;
    return true;
}

// A row is hidden while its element is deleted or hidden.
static bool markedDeleted(const MainWindow *w, const QString &id)
{
    int index = 0;
    if (!rowIndex(w, id, &index))
        return false;
    const QMap<QString, QString> &map = w->properties.at(index);
    return map.value("delete") == "1" || map.value("remove") == "1";
}

static void fillRow(QTreeWidgetItem *row, const QString &name, const QString &id, const QIcon &icon,
                    const QString &description)
{
    row->setText(0, name);
    row->setText(1, id);
    row->setText(2, QString());
    row->setIcon(2, icon);
    row->setText(3, description);
}

QTreeWidgetItem *MainWindow::addtreeroot(QString name, QString id, QIcon icon, QString description)
{
    auto *row = new QTreeWidgetItem;
    fillRow(row, name, id, icon, description);
    itemtree->addTopLevelItem(row);

    // Each flag change reports column 0, so the row's name lands in the map as "itemname".
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    if (id.toInt() == 0)
        row->setFlags(row->flags() & ~Qt::ItemIsEnabled);
    row->setHidden(markedDeleted(this, id));
    return row;
}

QTreeWidgetItem *MainWindow::addtreechild(QTreeWidgetItem *parent, QString name, QString id, QIcon icon,
                                          QString description)
{
    if (!parent)
        return nullptr;
    auto *row = new QTreeWidgetItem;
    fillRow(row, name, id, icon, description);
    parent->addChild(row);
    if (markedDeleted(this, id))
        row->setHidden(true);
    return row;
}

QTreeWidgetItem *MainWindow::finditem(QString id)
{
    for (int i = 0; i < itemtree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = itemtree->topLevelItem(i);
        if (row->text(1) == id)
            return row;
    }
    return nullptr;
}

QTreeWidgetItem *MainWindow::findparent(int index)
{
    return finditem(QString::number(index));
}

QTreeWidgetItem *MainWindow::findchildren(int parent)
{
    QTreeWidgetItem *row = itemtree->topLevelItem(parent);
    return row && row->childCount() > 0 ? row->child(0) : nullptr;
}

void MainWindow::findallparents() {}

void MainWindow::selecttreeitem(QString id)
{
    int index = 0;
    if (!rowIndex(this, id, &index))
        return;
    const BasicShapesItem *item = shapeitem(index);
    if (!item)
        return;
    for (int i = 0; i < itemtree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = itemtree->topLevelItem(i);
        if (row->text(1) == id)
            row->setSelected(item->isSelected());
    }
}

void MainWindow::itemissel(QString id, bool)
{
    if (id.toInt() > 0)
        selecttreeitem(id);
}

void MainWindow::itemIsClicked(QTreeWidgetItem *itm, int)
{
    QTreeWidgetItem *current = paneltree->currentItem();
    addtopanelbutton->setEnabled(!itemtree->selectedItems().isEmpty() && !paneltree->selectedItems().isEmpty()
                                 && current && !current->parent());
    if (!itm)
        return;
    const int index = itm->text(1).toInt();
    BasicShapesItem *item = shapeitem(index);
    if (index < 1 || !item)
        return;
    unselectall();
    item->setSelected(true);
}

void MainWindow::itemIsToggle(QTreeWidgetItem *, int)
{
    addtopanelbutton->setEnabled(!itemtree->selectedItems().isEmpty() && !paneltree->selectedItems().isEmpty());
}

void MainWindow::itemIsDoubleClicked(QTreeWidgetItem *itm, int column)
{
    if (!itm)
        return;
    if (column <= 0)
        itm->setFlags(itm->flags() | Qt::ItemIsEditable);
    else
        itm->setFlags(itm->flags() & ~Qt::ItemIsEditable);
}

void MainWindow::itemIsChanged(QTreeWidgetItem *itm, int column)
{
    int index = 0;
    if (column != 0 || !itm || !rowIndex(this, itm->text(1), &index))
        return;
    properties[index].insert("itemname", itm->text(0));
}
