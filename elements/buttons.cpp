// Action buttons, round buttons and circular visuals: their constructors and
// the button templates.
#include "app/mainwindow.h"
#include "elements/frame.h"
#include "elements/templates.h"

int MainWindow::add_button(bool fromfile, QMap<QString, QString> DColors, bool round, int deck, int parent)
{
    return construction::construct(*this, construction::buttonKind(round), fromfile, std::move(DColors), deck, parent);
}

int MainWindow::add_roundvisual(bool fromfile, QMap<QString, QString> DColors, int deck, int parent)
{
    return construction::construct(*this, construction::roundVisualKind(), fromfile, std::move(DColors), deck, parent);
}

QMap<QString, QString> MainWindow::defaultleftbutton(bool round)
{
    return templates::button(elementspath, templates::Side::Left, round);
}

QMap<QString, QString> MainWindow::defaultrightbutton(bool round)
{
    return templates::button(elementspath, templates::Side::Right, round);
}

QMap<QString, QString> MainWindow::defaultmasterbutton(bool round)
{
    return templates::button(elementspath, templates::Side::Master, round);
}
