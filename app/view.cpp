// View commands: zoom buttons, grid controls and the View menu. They change
// how the work is shown, never the work itself.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "canvas/basicshapesitem.h"
#include "canvas/graphics_view_zoom.h"

#include <QDockWidget>

void MainWindow::on_zoomin_clicked()
{
    zoom->zoomin();
}

void MainWindow::on_zoomout_clicked()
{
    zoom->zoomout();
}

void MainWindow::on_zoomdefault_clicked()
{
    zoom->zoomreset();
}

void MainWindow::on_showgrid_check_clicked()
{
    gridshow = ui->showgrid_check->isChecked();
    // The background draws the grid, so it must repaint now; other items learn
    // the setting at their next report.
    if (BasicShapesItem *back = shapeitem(0)) {
        back->setgridvisible(gridshow);
        back->updatelook();
    }
}

void MainWindow::on_snaptogrid_check_clicked()
{
    gridsnap = ui->snaptogrid_check->isChecked();
}

void MainWindow::on_gridsizebox_valueChanged(int arg)
{
    // Also runs while the window is built, before the background exists.
    if (BasicShapesItem *back = shapeitem(0)) {
        back->setgridsize(arg);
        back->updatelook();
    }
}

void MainWindow::on_gridsizebox_editingFinished()
{
    bool ok = false;
    int size = ui->gridsizebox->text().toInt(&ok, 10);
    if (!ok)
        size = ui->gridsizebox->value();
    if (BasicShapesItem *back = shapeitem(0)) {
        back->setgridsize(size);
        back->updatelook();
    }
}

// The five View toggles with the widget each one governs, in the order All
// and None walk them.
static QList<QPair<QAction *, QWidget *>> viewtoggles(const MainWindow &w)
{
    return {{w.ui->actionPanels, w.dock},
            {w.ui->actionElement_Properties, w.ui->scrollArea},
            {w.ui->actionSkin_Properties, w.ui->groupBox_5},
            {w.ui->actionRight_Toolbar, w.ui->toolBar},
            {w.ui->actionTop_Toolbar, w.ui->mainToolBar}};
}

// A widget counts as shown unless it was hidden, so the toggles also behave
// before the window itself is on screen.
static void toggleview(MainWindow &w, QAction *action, QWidget *widget)
{
    if (widget && !widget->isHidden()) {
        action->setChecked(false);
        widget->hide();
    } else {
        if (widget)
            widget->show();
        action->setChecked(true);
    }
    w.ui->actionNone->setChecked(false);
    w.ui->actionAll->setChecked(false);
    if (w.ActionsChecked() == 0)
        w.ui->actionNone->setChecked(true);
    if (w.ActionsChecked() == 5)
        w.ui->actionAll->setChecked(true);
}

void MainWindow::on_actionPanels_triggered()
{
    toggleview(*this, ui->actionPanels, dock);
}

void MainWindow::on_actionElement_Properties_triggered()
{
    toggleview(*this, ui->actionElement_Properties, ui->scrollArea);
}

void MainWindow::on_actionSkin_Properties_triggered()
{
    toggleview(*this, ui->actionSkin_Properties, ui->groupBox_5);
}

void MainWindow::on_actionTop_Toolbar_triggered()
{
    toggleview(*this, ui->actionTop_Toolbar, ui->mainToolBar);
}

void MainWindow::on_actionRight_Toolbar_triggered()
{
    toggleview(*this, ui->actionRight_Toolbar, ui->toolBar);
}

void MainWindow::on_actionAll_triggered()
{
    for (const auto &toggle : viewtoggles(*this)) {
        toggle.first->setChecked(true);
        if (toggle.second)
            toggle.second->show();
    }
    ui->actionAll->setChecked(true);
    ui->actionNone->setChecked(false);
}

void MainWindow::on_actionNone_triggered()
{
    for (const auto &toggle : viewtoggles(*this)) {
        toggle.first->setChecked(false);
        if (toggle.second)
            toggle.second->hide();
    }
    ui->actionAll->setChecked(false);
    ui->actionNone->setChecked(true);
}

int MainWindow::ActionsChecked()
{
    int checked = 0;
    for (const auto &toggle : viewtoggles(*this))
        checked += toggle.first->isChecked() ? 1 : 0;
    return checked;
}
