// Property panel display: reacting to a canvas item's report.
#include "app/mainwindow.h"

void MainWindow::showtext(QString, float, float, float, float) {}
