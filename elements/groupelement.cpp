// The group element: built by the grouping command over the bounds of the
// elements it binds.
#include "app/mainwindow.h"
#include "elements/frame.h"

int MainWindow::add_complex(QMap<QString, QString> DColors, float x, float y, float w, float h)
{
    return construction::constructGroup(*this, DColors, x, y, w, h);
}
