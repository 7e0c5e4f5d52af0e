// Constructors and default templates of the element types beyond buttons:
// each constructor hands its type's record to the constructor frame, each
// template its id to the template lookup.
#include "app/mainwindow.h"
#include "elements/frame.h"
#include "elements/templates.h"

using construction::Type;
using Map = QMap<QString, QString>;

namespace {

int build(MainWindow &w, Type type, bool fromfile, Map map, int deck, int parent)
{
    return construction::construct(w, construction::kind(type), fromfile, std::move(map), deck, parent);
}

} // namespace

int MainWindow::add_textzone(bool fromfile, QMap<QString, QString> DColors, int deck, int parent)
{
    return build(*this, Type::Text, fromfile, std::move(DColors), deck, parent);
}

int MainWindow::add_textgroup(bool fromfile, QMap<QString, QString> DColors, int deck, int parent)
{
    return build(*this, Type::TextGroup, fromfile, std::move(DColors), deck, parent);
}

int MainWindow::add_knob(bool fromfile, QMap<QString, QString> DColors, int deck, int parent)
{
    return build(*this, Type::Knob, fromfile, std::move(DColors), deck, parent);
}

int MainWindow::add_jog(bool fromfile, QMap<QString, QString> DColors, int deck, int parent)
{
    return build(*this, Type::Jog, fromfile, std::move(DColors), deck, parent);
}

int MainWindow::addfader(bool fromfile, QMap<QString, QString> DColors, int deck, int parent)
{
    return build(*this, Type::Fader, fromfile, std::move(DColors), deck, parent);
}

int MainWindow::addmeter(bool fromfile, QMap<QString, QString> DColors, int deck, int parent)
{
    return build(*this, Type::Meter, fromfile, std::move(DColors), deck, parent);
}

int MainWindow::add_eq(bool fromfile, QMap<QString, QString> DColors, int deck, int parent)
{
    return build(*this, Type::Eq, fromfile, std::move(DColors), deck, parent);
}

int MainWindow::add_eqround(bool fromfile, QMap<QString, QString> DColors, int deck, int parent)
{
    return build(*this, Type::EqRound, fromfile, std::move(DColors), deck, parent);
}

int MainWindow::add_songpos(bool fromfile, QMap<QString, QString> DColors, int deck, int parent)
{
    return build(*this, Type::Songpos, fromfile, std::move(DColors), deck, parent);
}

int MainWindow::add_scratch(bool fromfile, QMap<QString, QString> DColors, int deck, int parent)
{
    return build(*this, Type::Scratch, fromfile, std::move(DColors), deck, parent);
}

int MainWindow::add_cover(bool fromfile, QMap<QString, QString> DColors, int deck, int parent)
{
    return build(*this, Type::Cover, fromfile, std::move(DColors), deck, parent);
}

int MainWindow::add_video(bool fromfile, QMap<QString, QString> DColors, int deck, int parent)
{
    return build(*this, Type::Video, fromfile, std::move(DColors), deck, parent);
}

int MainWindow::add_image(bool fromfile, QMap<QString, QString> DColors, int deck, int parent)
{
    return build(*this, Type::Image, fromfile, std::move(DColors), deck, parent);
}

int MainWindow::add_browser(bool fromfile, QMap<QString, QString> DColors, int deck, int parent)
{
    return build(*this, Type::Browser, fromfile, std::move(DColors), deck, parent);
}

int MainWindow::add_logo(bool fromfile, QMap<QString, QString> DColors, int deck, int parent)
{
    return build(*this, Type::Logo, fromfile, std::move(DColors), deck, parent);
}

int MainWindow::add_dropzone(bool fromfile, QMap<QString, QString> DColors, int deck, int parent)
{
    return build(*this, Type::Dropzone, fromfile, std::move(DColors), deck, parent);
}

int MainWindow::add_square(bool fromfile, QMap<QString, QString> DColors, bool round, int deck, int parent)
{
    return build(*this, round ? Type::Circle : Type::Square, fromfile, std::move(DColors), deck, parent);
}

int MainWindow::add_colorroundvisual(bool fromfile, QMap<QString, QString> DColors, int deck, int parent)
{
    return build(*this, Type::ColorRound, fromfile, std::move(DColors), deck, parent);
}

int MainWindow::add_colorrectvisual(bool fromfile, QMap<QString, QString> DColors, int deck, int parent)
{
    return build(*this, Type::ColorRect, fromfile, std::move(DColors), deck, parent);
}

QMap<QString, QString> MainWindow::defaultleftknob()
{
    return templates::get(elementspath, templates::Id::LeftKnob);
}

QMap<QString, QString> MainWindow::defaultrightknob()
{
    return templates::get(elementspath, templates::Id::RightKnob);
}

QMap<QString, QString> MainWindow::defaultmasterknob()
{
    return templates::get(elementspath, templates::Id::MasterKnob);
}

QMap<QString, QString> MainWindow::defaultleftvumeter()
{
    return templates::get(elementspath, templates::Id::LeftVumeter);
}

QMap<QString, QString> MainWindow::defaultrightvumeter()
{
    return templates::get(elementspath, templates::Id::RightVumeter);
}

QMap<QString, QString> MainWindow::defaultmastervumeter()
{
    return templates::get(elementspath, templates::Id::MasterVumeter);
}

QMap<QString, QString> MainWindow::defaultleftfader()
{
    return templates::get(elementspath, templates::Id::LeftFader);
}

QMap<QString, QString> MainWindow::defaultrightfader()
{
    return templates::get(elementspath, templates::Id::RightFader);
}

QMap<QString, QString> MainWindow::defaultmasterfader()
{
    return templates::get(elementspath, templates::Id::MasterFader);
}

QMap<QString, QString> MainWindow::defaultlefttext()
{
    return templates::get(elementspath, templates::Id::LeftText);
}

QMap<QString, QString> MainWindow::defaultrighttext()
{
    return templates::get(elementspath, templates::Id::RightText);
}

QMap<QString, QString> MainWindow::defaultmastertext()
{
    return templates::get(elementspath, templates::Id::MasterText);
}

QMap<QString, QString> MainWindow::defaultlefttextgroup()
{
    return templates::get(elementspath, templates::Id::LeftTextGroup);
}

QMap<QString, QString> MainWindow::defaultrighttextgroup()
{
    return templates::get(elementspath, templates::Id::RightTextGroup);
}

QMap<QString, QString> MainWindow::defaultleftjog()
{
    return templates::get(elementspath, templates::Id::LeftJog);
}

QMap<QString, QString> MainWindow::defaultrightjog()
{
    return templates::get(elementspath, templates::Id::RightJog);
}

QMap<QString, QString> MainWindow::defaultleftroundmeter()
{
    return templates::get(elementspath, templates::Id::LeftRoundMeter);
}

QMap<QString, QString> MainWindow::defaultrightroundmeter()
{
    return templates::get(elementspath, templates::Id::RightRoundMeter);
}

QMap<QString, QString> MainWindow::defaultimage()
{
    return templates::get(elementspath, templates::Id::Image);
}

QMap<QString, QString> MainWindow::defaultcover()
{
    return templates::get(elementspath, templates::Id::Cover);
}

QMap<QString, QString> MainWindow::defaultvideo()
{
    return templates::get(elementspath, templates::Id::Video);
}

QMap<QString, QString> MainWindow::defaultscratch()
{
    return templates::get(elementspath, templates::Id::Scratch);
}

QMap<QString, QString> MainWindow::defaultbrowser()
{
    return templates::get(elementspath, templates::Id::Browser);
}

QMap<QString, QString> MainWindow::defaultlogo()
{
    return templates::get(elementspath, templates::Id::Logo);
}

QMap<QString, QString> MainWindow::defaultleftsongpos()
{
    return templates::get(elementspath, templates::Id::LeftSongpos);
}

QMap<QString, QString> MainWindow::defaultrightsongpos()
{
    return templates::get(elementspath, templates::Id::RightSongpos);
}

QMap<QString, QString> MainWindow::defaultsquare()
{
    return templates::get(elementspath, templates::Id::Square);
}

QMap<QString, QString> MainWindow::defaultcolorvisualround()
{
    return templates::get(elementspath, templates::Id::ColorVisualRound);
}

QMap<QString, QString> MainWindow::defaultcolorvisualrect()
{
    return templates::get(elementspath, templates::Id::ColorVisualRect);
}

QMap<QString, QString> MainWindow::defaultlefteq()
{
    return templates::get(elementspath, templates::Id::LeftEq);
}

QMap<QString, QString> MainWindow::defaultrighteq()
{
    return templates::get(elementspath, templates::Id::RightEq);
}

QMap<QString, QString> MainWindow::defaultlefteqround()
{
    return templates::get(elementspath, templates::Id::LeftEqRound);
}

QMap<QString, QString> MainWindow::defaultrighteqround()
{
    return templates::get(elementspath, templates::Id::RightEqRound);
}

QMap<QString, QString> MainWindow::defaultleftdropzone()
{
    return templates::get(elementspath, templates::Id::LeftDropzone);
}

QMap<QString, QString> MainWindow::defaultrightdropzone()
{
    return templates::get(elementspath, templates::Id::RightDropzone);
}
