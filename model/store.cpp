// The element store: index-parallel property maps and canvas items.
#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"

void MainWindow::sceneispressed(bool pressed)
{
    scenepressed = pressed;
}

void MainWindow::unselectall()
{
    for (BasicShapesItem *item : qAsConst(items))
        item->setSelected(false);
}

bool MainWindow::any_selected() { return false; }
int MainWindow::get_selected(int) { return 0; }
int MainWindow::get_child(int) { return -1; }
double MainWindow::maxzvalue() { return 0; }
QList<int> MainWindow::get_stack_list() { return {0}; }
void MainWindow::updateparent(int, float, float, float, float) {}
void MainWindow::updatepos(int) {}
void MainWindow::updatechild(int, int, float, float, float, float) {}
void MainWindow::updategroup(int) {}
void MainWindow::updatedata(int, float, float, float, float) {}
void MainWindow::updatecomplexitem(QList<float>, float, float, float, float) {}
void MainWindow::deleteitem(QString) {}
void MainWindow::itemlock(QString) {}
void MainWindow::itemgroup(QString) {}
