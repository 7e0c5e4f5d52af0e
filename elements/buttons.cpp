// Action buttons, round buttons and circular visuals: their constructors and
// the button templates.
#include "app/mainwindow.h"
#include "elements/construction.h"
#include "elements/registry.h"

using registry::Type;
using templates::Side;

int MainWindow::add_button(bool fromfile, QMap<QString, QString> DColors, bool round, int deck, int parent)
{
    // The round flag only chooses which registry record supplies the kind. Both sorts of button
    // then go through the same construct call, with deck and parent passed on unchanged.
    return construction::construct(*this, registry::record(round ? Type::RoundButton : Type::Button).kind, fromfile,
                                   std::move(DColors), deck, parent);
}

int MainWindow::add_roundvisual(bool fromfile, QMap<QString, QString> DColors, int deck, int parent)
{
    // The map is moved rather than copied, since nothing here reads it after the call.
    return construction::construct(*this, registry::record(Type::RoundMeter).kind, fromfile, std::move(DColors), deck,
                                   parent);
}

QMap<QString, QString> MainWindow::defaultleftbutton(bool round)
{
    // The flag picks the type and Side::Left the side of the template; the two getters below
    // differ from this one only in the side.
    return registry::defaults(*this, round ? Type::RoundButton : Type::Button, Side::Left);
}

QMap<QString, QString> MainWindow::defaultrightbutton(bool round)
{
    return registry::defaults(*this, round ? Type::RoundButton : Type::Button, Side::Right);
}

QMap<QString, QString> MainWindow::defaultmasterbutton(bool round)
{
    return registry::defaults(*this, round ? Type::RoundButton : Type::Button, Side::Master);
}
