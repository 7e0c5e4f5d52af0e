// Constructors and default templates of the element types beyond buttons:
// each constructor hands its type's record to the constructor frame, each
// template its type and side to the template lookup.
#include "app/mainwindow.h"
#include "elements/construction.h"
#include "elements/registry.h"

using registry::Type;
using templates::Side;
using Map = QMap<QString, QString>;

namespace {

// Common path of the constructors below: the type picks a registry record, and construct goes by
// that record's kind, so the enum value itself travels no further. The result is the new element's
// index in w.properties, taken as the size of that list before the element is appended: with two
// elements stored, the new one gets 2.
int build(MainWindow &w, Type type, bool fromfile, Map map, int deck, int parent)
{
    // The map belongs to this call and is not read again here, so it is moved on. A copy would
    // share its data, and the first write to it in construct would then have to detach it.
    return construction::construct(w, registry::record(type).kind, fromfile, std::move(map), deck, parent);
}

} // namespace

// The fromfile flag goes to prepare, which settles the mode construct works in. In File mode the
// map's own stacking value and place are kept; otherwise the element goes on top, or takes its
// parent's stacking value when it has one.
int MainWindow::add_textzone(bool fromfile, QMap<QString, QString> DColors, int deck, int parent)
{
    return build(*this, Type::Text, fromfile, std::move(DColors), deck, parent);
}

// The parent given here is only a request: construct goes by the parent that prepare returns and
// treats 0 or less as none.
int MainWindow::add_textgroup(bool fromfile, QMap<QString, QString> DColors, int deck, int parent)
{
    return build(*this, Type::TextGroup, fromfile, std::move(DColors), deck, parent);
}

// DColors is taken by value, so a caller that passes a named map keeps it as it was. What
// construct adds, such as a new element's "stack", is found only in the stored map at the returned
// index.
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

// The kind follows the enum value given here, while construct picks the icon and passes on the
// type for the radius from the map's "type" text as it stands after prepare. The two have to agree
// for the element to be of one piece.
int MainWindow::addmeter(bool fromfile, QMap<QString, QString> DColors, int deck, int parent)
{
    return build(*this, Type::Meter, fromfile, std::move(DColors), deck, parent);
}

int MainWindow::add_eq(bool fromfile, QMap<QString, QString> DColors, int deck, int parent)
{
    return build(*this, Type::Eq, fromfile, std::move(DColors), deck, parent);
}

// The round equalizer has a record of its own and so a constructor of its own, where add_square
// serves two records through a flag.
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

// Chooses between two records: round takes Circle's, otherwise Square's. The flag stands between
// the map and the deck, and an int converts to bool without an error, so a deck number put third
// would be read as round: 2 would give a circle.
int MainWindow::add_square(bool fromfile, QMap<QString, QString> DColors, bool round, int deck, int parent)
{
    return build(*this, round ? Type::Circle : Type::Square, fromfile, std::move(DColors), deck, parent);
}

// Round and rectangular colour visuals are two records; defaultcolorvisualround and
// defaultcolorvisualrect ask for templates under the same two types.
int MainWindow::add_colorroundvisual(bool fromfile, QMap<QString, QString> DColors, int deck, int parent)
{
    return build(*this, Type::ColorRound, fromfile, std::move(DColors), deck, parent);
}

int MainWindow::add_colorrectvisual(bool fromfile, QMap<QString, QString> DColors, int deck, int parent)
{
    return build(*this, Type::ColorRect, fromfile, std::move(DColors), deck, parent);
}

// Nothing is built or stored here: the map comes back by value, and an element exists only once it
// is handed to add_knob.
QMap<QString, QString> MainWindow::defaultleftknob()
{
    return registry::defaults(*this, Type::Knob, Side::Left);
}

QMap<QString, QString> MainWindow::defaultrightknob()
{
    return registry::defaults(*this, Type::Knob, Side::Right);
}

// Knobs, meters, faders and texts are also asked for with Side::Master; the other types that come
// in sides here have only a left and a right.
QMap<QString, QString> MainWindow::defaultmasterknob()
{
    return registry::defaults(*this, Type::Knob, Side::Master);
}

QMap<QString, QString> MainWindow::defaultleftvumeter()
{
    return registry::defaults(*this, Type::Meter, Side::Left);
}

QMap<QString, QString> MainWindow::defaultrightvumeter()
{
    return registry::defaults(*this, Type::Meter, Side::Right);
}

QMap<QString, QString> MainWindow::defaultmastervumeter()
{
    return registry::defaults(*this, Type::Meter, Side::Master);
}

QMap<QString, QString> MainWindow::defaultleftfader()
{
    return registry::defaults(*this, Type::Fader, Side::Left);
}

QMap<QString, QString> MainWindow::defaultrightfader()
{
    return registry::defaults(*this, Type::Fader, Side::Right);
}

QMap<QString, QString> MainWindow::defaultmasterfader()
{
    return registry::defaults(*this, Type::Fader, Side::Master);
}

QMap<QString, QString> MainWindow::defaultlefttext()
{
    return registry::defaults(*this, Type::Text, Side::Left);
}

QMap<QString, QString> MainWindow::defaultrighttext()
{
    return registry::defaults(*this, Type::Text, Side::Right);
}

QMap<QString, QString> MainWindow::defaultmastertext()
{
    return registry::defaults(*this, Type::Text, Side::Master);
}

QMap<QString, QString> MainWindow::defaultlefttextgroup()
{
    return registry::defaults(*this, Type::TextGroup, Side::Left);
}

QMap<QString, QString> MainWindow::defaultrighttextgroup()
{
    return registry::defaults(*this, Type::TextGroup, Side::Right);
}

QMap<QString, QString> MainWindow::defaultleftjog()
{
    return registry::defaults(*this, Type::Jog, Side::Left);
}

QMap<QString, QString> MainWindow::defaultrightjog()
{
    return registry::defaults(*this, Type::Jog, Side::Right);
}

// Looked up under RoundMeter, a type apart from the Meter that defaultleftvumeter asks for.
QMap<QString, QString> MainWindow::defaultleftroundmeter()
{
    return registry::defaults(*this, Type::RoundMeter, Side::Left);
}

QMap<QString, QString> MainWindow::defaultrightroundmeter()
{
    return registry::defaults(*this, Type::RoundMeter, Side::Right);
}

// The lookup takes a side in every call, so a type with a single template here, such as this one,
// passes Side::Left.
QMap<QString, QString> MainWindow::defaultimage()
{
    return registry::defaults(*this, Type::Image, Side::Left);
}

QMap<QString, QString> MainWindow::defaultcover()
{
    return registry::defaults(*this, Type::Cover, Side::Left);
}

QMap<QString, QString> MainWindow::defaultvideo()
{
    return registry::defaults(*this, Type::Video, Side::Left);
}

QMap<QString, QString> MainWindow::defaultscratch()
{
    return registry::defaults(*this, Type::Scratch, Side::Left);
}

QMap<QString, QString> MainWindow::defaultbrowser()
{
    return registry::defaults(*this, Type::Browser, Side::Left);
}

QMap<QString, QString> MainWindow::defaultlogo()
{
    return registry::defaults(*this, Type::Logo, Side::Left);
}

QMap<QString, QString> MainWindow::defaultleftsongpos()
{
    return registry::defaults(*this, Type::Songpos, Side::Left);
}

QMap<QString, QString> MainWindow::defaultrightsongpos()
{
    return registry::defaults(*this, Type::Songpos, Side::Right);
}

// Asks under Square and takes no round flag: which of the two records the element is built from is
// settled later, by the argument of add_square.
QMap<QString, QString> MainWindow::defaultsquare()
{
    return registry::defaults(*this, Type::Square, Side::Left);
}

QMap<QString, QString> MainWindow::defaultcolorvisualround()
{
    return registry::defaults(*this, Type::ColorRound, Side::Left);
}

QMap<QString, QString> MainWindow::defaultcolorvisualrect()
{
    return registry::defaults(*this, Type::ColorRect, Side::Left);
}

QMap<QString, QString> MainWindow::defaultlefteq()
{
    return registry::defaults(*this, Type::Eq, Side::Left);
}

QMap<QString, QString> MainWindow::defaultrighteq()
{
    return registry::defaults(*this, Type::Eq, Side::Right);
}

QMap<QString, QString> MainWindow::defaultlefteqround()
{
    return registry::defaults(*this, Type::EqRound, Side::Left);
}

QMap<QString, QString> MainWindow::defaultrighteqround()
{
    return registry::defaults(*this, Type::EqRound, Side::Right);
}

// The side ends with this lookup. add_dropzone takes a deck number instead, so the caller has to
// pair the left or right template with the deck it means.
QMap<QString, QString> MainWindow::defaultleftdropzone()
{
    return registry::defaults(*this, Type::Dropzone, Side::Left);
}

QMap<QString, QString> MainWindow::defaultrightdropzone()
{
    return registry::defaults(*this, Type::Dropzone, Side::Right);
}
