// The element tree of the dock: one row per element, keyed by the element
// index in the hidden column 1, and its selection sync with the canvas.
#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"

#include <QPushButton>
#include <QTreeWidget>

QTreeWidgetItem *MainWindow::addtreeroot(QString name, QString id, QIcon icon, QString description)
{
    auto *row = new QTreeWidgetItem;
    row->setText(0, name);
    row->setText(1, id);
    row->setText(2, QString());
    row->setIcon(2, icon);
    row->setText(3, description);
    itemtree->addTopLevelItem(row);

    // Each flag change reports column 0, so the row's name lands in the map as "itemname".
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    if (id.toInt() == 0)
        row->setFlags(row->flags() & ~Qt::ItemIsEnabled);

    const int index = id.toInt();
    bool hidden = false;
    if (index >= 0 && index < properties.size()) {
        const QMap<QString, QString> &map = properties.at(index);
        hidden = map.value("delete") == "1" || map.value("remove") == "1";
    }
    row->setHidden(hidden);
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

void MainWindow::selecttreeitem(QString id)
{
    const BasicShapesItem *item = shapeitem(id.toInt());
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
    const int index = itm->text(1).toInt();
    if (index < 1)
        return;
    unselectall();
    if (BasicShapesItem *item = shapeitem(index))
        item->setSelected(true);
}

void MainWindow::itemIsToggle(QTreeWidgetItem *, int)
{
    addtopanelbutton->setEnabled(!itemtree->selectedItems().isEmpty() && !paneltree->selectedItems().isEmpty());
}

void MainWindow::itemIsDoubleClicked(QTreeWidgetItem *itm, int column)
{
    if (column <= 0)
        itm->setFlags(itm->flags() | Qt::ItemIsEditable);
    else
        itm->setFlags(itm->flags() & ~Qt::ItemIsEditable);
}

void MainWindow::itemIsChanged(QTreeWidgetItem *itm, int column)
{
    if (column != 0)
        return;
    const int index = itm->text(1).toInt();
    if (index >= 0 && index < properties.size())
        properties[index].insert("itemname", itm->text(0));
}
