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

QTreeWidgetItem *MainWindow::addpanel(QString, QString, QString) { return nullptr; }
void MainWindow::additemtopanel(QString, QString) {}
QStringList MainWindow::getpanelstacklist(int) { return {}; }
