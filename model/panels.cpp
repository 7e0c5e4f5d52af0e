// Panels: named sets of elements shown under a visibility condition.
#include "app/mainwindow.h"

#include <QPushButton>
#include <QTreeWidget>

void MainWindow::addnewpanel() {}
void MainWindow::deletepanel() {}
void MainWindow::addnewpanelitems() {}
void MainWindow::removepanelitems() {}

// Enables the member buttons by the row that was clicked or changed.
static void panelButtons(MainWindow *w, QTreeWidgetItem *row)
{
    const bool memberRow = row && row->parent();
    const bool bothSelected = !w->itemtree->selectedItems().isEmpty() && !w->paneltree->selectedItems().isEmpty();
    w->addtopanelbutton->setEnabled(!memberRow && bothSelected);
    QTreeWidgetItem *current = w->paneltree->currentItem();
    w->removefrompanelbutton->setEnabled(!w->paneltree->selectedItems().isEmpty() && current && current->parent());
}

void MainWindow::panelIsClicked(QTreeWidgetItem *item, int)
{
    panelButtons(this, item);
}

void MainWindow::panelIsToggle(QTreeWidgetItem *item, int)
{
    panelButtons(this, item);
}

QTreeWidgetItem *MainWindow::addpanel(QString name, QString visibility, QString hidden)
{
    panelitems.append(QStringList());
    const int position = panelitems.size() - 1;
    const QString panelname = name.isEmpty() ? "Panel " + QString::number(panelitems.size()) : name;
    QMap<QString, QString> panel;
    panel.insert("visibility", visibility);
    panel.insert("name", panelname);
    panel.insert("hidden", hidden.isEmpty() ? QStringLiteral("0") : hidden);
    panels.append(panel);

    auto *row = new QTreeWidgetItem;
    row->setText(0, panelname);
    row->setText(1, visibility);
    row->setText(2, QString::number(position));
    paneltree->addTopLevelItem(row);
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    row->setCheckState(0, Qt::Checked);
    return row;
}

void MainWindow::additemtopanel(QString panelid, QString itemid)
{
    if (itemid.toInt() <= 0)
        return;
    // The panel position comes from a file: a panel that does not exist is ignored.
    bool ok = false;
    const int row = panelid.toInt(&ok);
    if (!ok || row < 0 || row >= paneltree->topLevelItemCount())
        return;
    QTreeWidgetItem *panelrow = paneltree->topLevelItem(row);
    const int position = panelrow->text(2).toInt(&ok);
    if (!ok || position < 0 || position >= panelitems.size())
        return;
    QStringList members = panelitems.at(position);
    QTreeWidgetItem *element = finditem(itemid);
    if (!element)
        return;
    auto *member = new QTreeWidgetItem;
    member->setText(0, element->text(0));
    member->setText(2, itemid);
    members.append(itemid);
    panelrow->addChild(member);
    panelitems[position] = members;
}
QStringList MainWindow::getpanelstacklist(int) { return {}; }
