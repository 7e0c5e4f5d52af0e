// The element palette (Elements tool bar) and the library menu.
#include "mainwindow.h"

void MainWindow::initmenu() {}
