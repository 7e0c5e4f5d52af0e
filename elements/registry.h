#pragma once
// The element types: one record per type holds everything the program knows
// of it apart from its painter, its template family and its XML writer,
// which the record names. Every per-type table (constructors, clone and Open
// dispatch, shapes, panel layouts and fillers, XML writers, sprite renderers
// and keys, palette buttons and tree icons, templates) is read from here, so
// a new type is one record plus its own painter, template and writer.
#include "canvas/shape.h"
#include "elements/construction.h"
#include "elements/templates.h"
#include "export/skinxml.h"
#include "export/spritesheet.h"
#include "model/typednumbers.h"
#include "properties/panellayouts.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

class MainWindow;

namespace registry {

// In the palette's order; the group element and the background last.
enum class Type {
    Button, RoundButton, Knob, Fader, Text, TextGroup, Meter, RoundMeter, ColorRound, ColorRect, Eq, EqRound,
    Square, Circle, Image, Cover, Video, Jog, Songpos, Scratch, Browser, Dropzone, Logo,
    Complex, Back,
};

// How elements of the type come to be.
enum class Build {
    Constructor, // its type's constructor: new, Open, custom elements and Clone
    Group,       // the group element: built apart, never from a custom element or by Clone
    Background,  // the skin itself: built once per project
};

using Map = QMap<QString, QString>;

// Gives the type's template map of one side, as the window's custom
// elements folder makes it. Any function of the window will do, a
// captureless lambda included: it needs no slot of the window. A new type's
// is usually
//     [](MainWindow &w) { return registry::defaults(w, Type::X, templates::Side::Left); }
// The types that came first point at the window's named template slots
// (defaultleftknob, ...), which other parts of the editor call too.
using TemplateSlot = Map (*)(MainWindow &window);

// The type's default templates: a family and the file of each side that has
// one (by templates::Side; nullptr: no such template), and the function that
// gives each side's map (none: the type has no template for that side). The
// buttons build theirs by their own rule, given no folder for the built-in
// map.
struct Templates
{
    const templates::Family *family = nullptr;
    const char *files[3] = {};
    templates::Map (*special)(const QString *folder, templates::Side side, templates::Problems *problems) = nullptr;
    std::array<TemplateSlot, 3> bySide = {};
};

// Builds an element of the type: what the editor calls for a new element,
// Open, custom elements and Clone. Any function will do, a captureless lambda
// included: it needs no member of the window. A new type's usually runs the
// one routine that builds every typed element, construction::construct
// (declared in elements/construction.h), with the type's own kind:
//     [](MainWindow &w, bool fromfile, Map map, int deck, int parent) {
//         return construction::construct(w, registry::record(Type::X).kind, fromfile, std::move(map), deck,
//                                        parent);
//     }
// The types that came first call the window's named constructors (add_knob,
// addfader, ...), which other parts of the editor call too.
using Constructor = int (*)(MainWindow &window, bool fromfile, Map map, int deck, int parent);

// The type's palette button; no icon: none.
struct Palette
{
    const char *icon = nullptr;
    const char *tooltip = nullptr;
    const char *slot = nullptr; // the window's slot the button runs; none: addFromPalette
    bool spacerAfter = false;
    bool master = false; // one master element rather than a deck-1 and deck-2 pair
};

using Filler = void (MainWindow::*)(int ind, float bx, float by, float bw, float bh);

struct Record
{
    Type type = Type::Back;
    QString name; // the "type" value
    Shape shape = Shape::None;
    Build build = Build::Constructor;
    // The constructor's reading of the map; its type, shape and tree label
    // prefix are the record's.
    construction::Kind kind;
    Constructor construct = nullptr; // none: built apart (the group element, the background)
    Templates templates;
    // The property panel: the layout record and the window's filler (none:
    // the shared filling of the layout alone, which shows every field, check
    // box and choice whose edit record writes a key for the type; a filler
    // adds readings of the type's own); no layout for the background.
    bool hasLayout = false;
    panel::Layout layout;
    Filler filler = nullptr;
    bool membersFollow = false;     // a group element places its members after its fill
    bool perStateGradients = false; // each of the four states has its own gradient
    // The item is always made as high as wide, from its width.
    bool square = false;
    // Re-placed as a member of a resized group, the element keeps its height
    // equal to its width.
    bool equalSides = false;
    // The element is as high as wide wherever its size is given: a width
    // typed into the panel sets both sides of the element and its twin, a
    // height typed does nothing, and a file's height that differs from the
    // width takes the width (the logo keeps its quarter height instead).
    bool heightFollowsWidth = false;
    // The corner radius field writes nothing into the type's map; other
    // types whose items draw no corners still keep the "radius" typed.
    bool ignoresRadius = false;
    // The keys a new deck-2 twin takes from its deck-1 element when it is
    // first placed, where that element has them: the corner radius for most
    // types, none for the knob.
    QStringList twinKeys = {QStringLiteral("radius")};
    // Keys whose typed numbers the type reads by a rule other than the key's
    // own (elements/keys.h): the skin keeps its size as typed, a fader's
    // border width is whole.
    QVector<QPair<QString, typednumbers::Rule>> typedRules;
    // Pairs of keys that trade values when the "Horizontal" box turns the
    // element (a fader's cap and inner track turn with it).
    QVector<QPair<QString, QString>> turnSwaps;
    // Gradient keys that one choice sets together, whichever of their combo
    // boxes makes it (a fader's inner track, unlit and lit).
    QStringList jointGradients;
    skinxml::ElementWriter writer = nullptr;
    sprite::Renderer renderer = nullptr;
    QStringList spriteKeys; // every sprite key the renderer may write
    // The check of the parts sized by a share, a count or the border inside
    // the element: one below a pixel refuses the export, as a picture side
    // past what skin.png holds does once the renderer asks its sheet for it
    // (nullptr: the type has none).
    sprite::PartCheck partCheck = nullptr;
    Palette palette;
    const char *treeIcon = nullptr; // nullptr: the button's icon
};

// Every record, in Type order.
const QVector<Record> &all();
const Record &record(Type type);
// The record of the "type" value `name`; nullptr for an unknown type.
const Record *find(const QString &name);
// The first record that draws as `shape` (the button's, not the group
// element's); nullptr for a shape no type has.
const Record *byShape(Shape shape);

// The constructor of a "type" built by its type's constructor (a new
// element, Open, custom elements, Clone); nullptr for the group element, the
// background and unknown types, which Open keeps as placeholders and Clone
// leaves alone.
Constructor constructor(const QString &name);

// What the type's palette button does: its new element, or its deck-1
// element and deck-2 child, built from its templates and put on the canvas.
void addFromPalette(MainWindow &w, Type type);

// One default template: a type's map for one side.
struct Template
{
    Type type = Type::Back;
    templates::Side side = templates::Side::Left;
    bool operator==(const Template &o) const { return type == o.type && side == o.side; }
    bool operator!=(const Template &o) const { return !(*this == o); }
};

// Every template file once, as the first type that reads it gives it (a
// circle reads the square's), in the records' order.
QVector<Template> allTemplates();
// Whether the type has a template of its own for `side`: a template slot.
bool hasTemplate(Type type, templates::Side side);
// The file in the custom elements folder that replaces a template; empty
// for a type whose templates name no file, which only its built-in template
// gives.
QString fileName(Type type, templates::Side side);
QString fileName(const Templates &templates, templates::Side side);
// A built-in template map of the type (the side's, or the left one when the
// type has no template for that side), and the template as the user's file
// in `folder` gives it when there is one (a file there that cannot be read
// is added to *problems).
templates::Map builtin(Type type, templates::Side side);
templates::Map defaults(const QString &folder, Type type, templates::Side side,
                        templates::Problems *problems = nullptr);
// The template as the window's template slots give it, from the window's
// custom elements folder. A user's file that cannot be read is told: once
// for the whole command while a palette command runs (both live in
// elements/palettecommands.cpp), at once otherwise.
templates::Map defaults(MainWindow &window, Type type, templates::Side side);

} // namespace registry

Q_DECLARE_METATYPE(registry::Type)
Q_DECLARE_METATYPE(registry::Template)

// Shape of an element type ("button" -> Shape::Button, ...); Shape::None for
// an unknown type.
Shape shapeCodeForType(const QString &type);
