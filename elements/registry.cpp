/*
 * Holds a table with one record per element type and answers look-ups in it by type number, type
 * name and drawn shape. makeRecords fills the table once, on the first call of all(); the name and
 * shape indexes are also built on first use and point into it, so the records must stay where they
 * are and unchanged. A record ties a type to its constructor, template slots, panel layout, XML
 * writer, sprite renderer and palette entry. Templates take a second path: a side is settled
 * first, then its file name and built-in map, and the user's file of that name is looked up with
 * the built-in map as fallback.
 */
#include "registry.h"

#include "app/mainwindow.h"
#include "elements/elementsides.h"

#include <QHash>
#include <QSet>

namespace registry {

namespace {

using namespace construction;
using templates::Side;

// What a button and the group element read beyond the common keys: the icon.
KeyFields buttonKeys()
{
    // Both button types and the group element take this list, so an icon key added here reaches
    // all three.
    return keyFields({"iconsize", "hasicon", "iconfile"});
}

// Shared by the linear meter and both equalizers. The knob and the jog differ from it in one value
// each and so spell out their own.
const FixedText whiteText = {QColor(Qt::white), 12, 50, false};

// A null folder asks for the built-in template; builtin() relies on this and passes null for the
// problems too, which that branch doesn't touch. With a folder, the user's file is considered and
// what goes wrong is noted in the problems.
templates::Map buttonTemplate(const QString *folder, Side side, templates::Problems *problems)
{
    return folder ? templates::button(*folder, side, false, problems, elementsides::mendedKeys(Type::Button))
                  : templates::buttonBuiltin(side, false);
}

// Differs from the plain button in the round flag and in whose mended keys are passed. The file
// name is the same for both, since buttonFileName takes the side alone.
templates::Map roundButtonTemplate(const QString *folder, Side side, templates::Problems *problems)
{
    return folder ? templates::button(*folder, side, true, problems, elementsides::mendedKeys(Type::RoundButton))
                  : templates::buttonBuiltin(side, true);
}

// The window's named constructors and template slots, which the first types'
// records call; a record may as well hold any function of the right form.
template <int (MainWindow::*Make)(bool, QMap<QString, QString>, int, int)>
int made(MainWindow &w, bool fromfile, Map map, int deck, int parent)
{
    // The member pointer is a template argument, so each instantiation is a plain function that
    // fits the record's constructor slot and carries no state. The map is this function's own
    // copy, which is why it can be moved on.
    return (w.*Make)(fromfile, std::move(map), deck, parent);
}

// For constructors that take a round flag between the map and the deck. The flag is fixed at
// compile time, because the record's slot has no parameter for it. Buttons use it, and so do the
// square and the circle, whose constructor is one method.
template <int (MainWindow::*Make)(bool, QMap<QString, QString>, bool, int, int), bool round>
int madeRound(MainWindow &w, bool fromfile, Map map, int deck, int parent)
{
    return (w.*Make)(fromfile, std::move(map), round, deck, parent);
}

// Turns a window method without arguments into the form of a template slot, which is called with
// the window alone.
template <QMap<QString, QString> (MainWindow::*Slot)()>
Map given(MainWindow &w)
{
    return (w.*Slot)();
}

// As above, for the button's template methods, which must be told whether the button is round.
template <QMap<QString, QString> (MainWindow::*Slot)(bool), bool round>
Map givenRound(MainWindow &w)
{
    return (w.*Slot)(round);
}

// The button's constructor and templates take the round flag.
template <bool round>
void buttonSlots(Record &r)
{
    // The flag has to be a template parameter here as well: it is passed on as a template
    // argument, which a run-time bool can't be.
    r.construct = madeRound<&MainWindow::add_button, round>;
    r.templates.bySide = {givenRound<&MainWindow::defaultleftbutton, round>,
                          givenRound<&MainWindow::defaultrightbutton, round>,
                          givenRound<&MainWindow::defaultmasterbutton, round>};
}

// Four x and y pairs, one for each combination of up or selected with plain or hovered; both
// button types use the same list.
const QStringList buttonSprites = {"upposx", "upposy", "selposx", "selposy",
                                   "overposx", "overposy", "overselposx", "overselposy"};

// Fills the table in blocks, one type or one pair of kindred types at a time. A block sets only
// what differs from a fresh record, so a slot left alone keeps its default. The order of the
// blocks doesn't matter, since each record is stored at its type's number; the order of lines
// within a block sometimes does, where a whole struct is assigned and then completed.
QVector<Record> makeRecords()
{
    // Back must stay the highest type number: were it 20, the table would have 21 slots, 0 to 20,
    // and a type numbered 21 would be written past the end. A new type therefore goes before Back.
    QVector<Record> records(int(Type::Back) + 1);
    // The record of `type`; `writesType`: its constructor writes the type
    // into a new element's map rather than leaving the map's own.
    auto add = [&](Type type, const char *name, Shape shape, const char *prefix, bool writesType = false) -> Record & {
        // The reference handed back points into the table. It stays valid while a block fills its
        // record because the vector has its full size from the start and is never grown.
        Record &r = records[int(type)];
        r.type = type;
        r.name = name;
        r.shape = shape;
        // The shape is kept twice, in the record for look-ups and in the kind for construction;
        // setting both here keeps them equal.
        r.kind.shape = shape;
        r.kind.prefix = prefix;
        if (writesType)
            r.kind.type = name;
        return r;
    };
    // Sets the flag, the layout and the filler together, so that a record marked as having a
    // layout has the function that fills it. The background never calls this and keeps the default
    // flag.
    auto layout = [](Record &r, const panel::Layout &l, Filler filler) {
        r.hasLayout = true;
        r.layout = l;
        r.filler = filler;
    };

    // One pass for the plain button, one for the round one: what they share is written once, and
    // the round flag picks the rest.
    for (const bool round : {false, true}) {
        Record &r = round ? add(Type::RoundButton, "roundbutton", Shape::RoundButton, "Button ", true)
                          : add(Type::Button, "button", Shape::Button, "Button ", true);
        r.kind.keys = buttonKeys();
        // Buttons go through a function of their own instead of a template family. fileName,
        // builtin and defaults test this slot before they look at family or files, so neither is
        // set here.
        r.templates.special = round ? roundButtonTemplate : buttonTemplate;
        // The loop variable is known only at run time, so both instantiations are named and one is
        // chosen.
        round ? buttonSlots<true>(r) : buttonSlots<false>(r);
        layout(r, panel::button(round), &MainWindow::initbutton);
        r.writer = skinxml::xmlexportbutton;
        r.renderer = round ? sprite::drawroundbutton : sprite::drawbutton;
        r.spriteKeys = buttonSprites;
        r.palette = round ? Palette{"://Resources/add_roundbutton_icon.png", "Add a Circular Action Button",
                                    SLOT(onnewroundbuttonaction_triggered()), true}
                          : Palette{"://Resources/add_button_icon.png", "Add a new Action Button",
                                    SLOT(onnewbuttonaction_triggered())};
        r.treeIcon = round ? "://Resources/add_roundbutton_icon.png" : "://Resources/add_button_icon.png";
        // Written as an assignment from the flag: the round button gets all three rules, the plain
        // one none, and its width and height stay independent.
        r.square = r.equalSides = r.heightFollowsWidth = round;
    }

    {
        Record &r = add(Type::Knob, "knob", Shape::Knob, "Knob ");
        r.kind.keys = keyFields({"borderring", "borderfader", "angle", "faderwidth", "faderheight", "knobsize",
                                 "ringsize", "frommiddle"});
        // A radius has no part in a knob: its key is emptied, the record is marked to ignore it
        // and the twin keys are cleared with it.
        r.kind.radiuskey.clear();
        r.ignoresRadius = true;
        r.twinKeys.clear();
        // The knob has three borders, ring, fader and knob; this names the one that stands for the
        // common border width. The jog does the same.
        r.kind.borderkey = "borderknob";
        r.kind.text = TextLook::Fixed;
        r.kind.fixedtext = {QColor(Qt::white), 12, 0, false};
        // This assigns the whole templates struct, which resets the slots per side, so bySide must
        // be filled after it, here and in the blocks below. Files and slots are both indexed by
        // side in the order left, right, master.
        r.templates = {&templates::family::knob,
                       {"tleftknobdefault.lfd", "trightknobdefault.lfd", "masterknobdefault.lfd"}};
        r.construct = made<&MainWindow::add_knob>;
        r.templates.bySide = {given<&MainWindow::defaultleftknob>,
                              given<&MainWindow::defaultrightknob>,
                              given<&MainWindow::defaultmasterknob>};
        layout(r, panel::knob(), &MainWindow::initknob);
        r.perStateGradients = true;
        r.writer = skinxml::xmlexportknob;
        r.renderer = sprite::drawknob;
        r.partCheck = sprite::pointerProblem;
        // Worked out from the table of knob pictures, where the other types list their keys by
        // hand, so the keys follow that table.
        r.spriteKeys = sprite::placeKeys(sprite::knobPictures, sprite::KnobPictures);
        r.palette = {"://Resources/add_knob_icon.png", "Add a round Fader/Knob", SLOT(onnewknobaction_triggered())};
        r.treeIcon = "://Resources/add_knob_icon.png";
        r.square = r.equalSides = r.heightFollowsWidth = true;
    }

    {
        Record &r = add(Type::Fader, "fader", Shape::Fader, "Fader ");
        r.kind.keys = keyFields({"faderborderwd", "lines", "faderlinradius", "faderinradius", "faderfdradius",
                                 "faderinwidth", "faderinheight", "faderfdwidth", "faderfdheight", "innerborderwd",
                                 "faderlinewidth", "faderlineheight", "frommiddle", "orientation"});
        r.kind.text = TextLook::Fixed;
        r.kind.fixedtext = {QColor(Qt::black), 12, 50, false};
        r.templates = {&templates::family::fader,
                       {"leftfaderdefault.lfd", "rightfaderdefault.lfd", "masterfaderdefault.lfd"}};
        r.construct = made<&MainWindow::addfader>;
        r.templates.bySide = {given<&MainWindow::defaultleftfader>,
                              given<&MainWindow::defaultrightfader>,
                              given<&MainWindow::defaultmasterfader>};
        layout(r, panel::fader(), &MainWindow::initfader);
        r.perStateGradients = true;
        // These two fills belong to the hovered states, plain and selected.
        r.jointGradients = QStringList{"overfillgrad", "overselfillgrad"};
        r.twinKeys = QStringList{"borderwd", "radius"};
        // A fader's border width is a whole number.
        r.typedRules = {{"borderwd", typednumbers::Rule::Integer}};
        // Each pair joins a width key to the height key of the same part, both taken from the
        // fader's own list of keys above.
        r.turnSwaps = {{"faderfdwidth", "faderfdheight"}, {"faderinwidth", "faderinheight"}};
        r.writer = skinxml::xmlexportslider;
        r.renderer = sprite::drawslider;
        r.partCheck = sprite::handleProblem;
        r.spriteKeys = QStringList{"slideroffposx", "slideroffposy", "slideronposx", "slideronposy", "sliderfaderposx",
                        "sliderfaderposy", "sliderfaderwidth", "sliderfaderheight"};
        r.palette = {"://Resources/add_fader_icon.png", "Add a Linear Fader", SLOT(onnewfaderaction_triggered()),
                     true};
        r.treeIcon = "://Resources/add_fader_icon.png";
    }

    {
        // Text and text group share one panel builder, told apart by its flag, and both use a
        // single text colour; they differ in how the colours of the states are set.
        Record &r = add(Type::Text, "text", Shape::Text, "Text ");
        r.kind.text = TextLook::OneColour;
        r.kind.states = StateColours::Transparent;
        r.templates = {&templates::family::text,
                       {"lefttextdefault.lfd", "righttextdefault.lfd", "mastertextdefault.lfd"}};
        r.construct = made<&MainWindow::add_textzone>;
        r.templates.bySide = {given<&MainWindow::defaultlefttext>,
                              given<&MainWindow::defaultrighttext>,
                              given<&MainWindow::defaultmastertext>};
        layout(r, panel::text(false), &MainWindow::inittextzone);
        r.writer = skinxml::xmlexporttextzone;
        r.palette = {"://Resources/add_textzone_icon.png", "Add a Text", SLOT(onnewtextaction_triggered())};
        r.treeIcon = "://Resources/add_textzone_icon.png";
    }

    {
        Record &r = add(Type::TextGroup, "textgroup", Shape::TextGroup, "TextGroup ");
        r.kind.text = TextLook::OneColour;
        r.kind.states = StateColours::Normal;
        r.kind.keys = keyFields({"textgroup1", "textgroup2", "textgroup3", "textgroup4"});
        // No master file is named, and no master slot below. For the master side hasTemplate
        // therefore says no, while fileName and defaults fall back to the left template.
        r.templates = {&templates::family::textgroup, {"lefttextgroupdefault.lfd", "righttextgroupdefault.lfd"}};
        r.construct = made<&MainWindow::add_textgroup>;
        r.templates.bySide = {given<&MainWindow::defaultlefttextgroup>, given<&MainWindow::defaultrighttextgroup>};
        layout(r, panel::text(true), &MainWindow::inittextgroup);
        r.writer = skinxml::xmlexporttextgroup;
        r.palette = {"://Resources/add_textgroup_icon.png", "Add a Text-Group",
                     SLOT(onnewtextgroupaction_triggered()), true};
        r.treeIcon = "://Resources/add_textgroup_icon.png";
    }

    {
        Record &r = add(Type::Meter, "meter", Shape::Meter, "Meter ");
        r.kind.keys = keyFields({"cellborderwd", "cellsnb", "cellheight", "margin", "orientation", "cellradius"});
        r.kind.text = TextLook::Fixed;
        r.kind.fixedtext = whiteText;
        r.templates = {&templates::family::vumeter,
                       {"leftvumeterdefault.lfd", "rightvumeterdefault.lfd", "mastervumeterdefault.lfd"}};
        r.construct = made<&MainWindow::addmeter>;
        r.templates.bySide = {given<&MainWindow::defaultleftvumeter>,
                              given<&MainWindow::defaultrightvumeter>,
                              given<&MainWindow::defaultmastervumeter>};
        layout(r, panel::meter(), &MainWindow::initmeter);
        r.perStateGradients = true;
        // For the linear meter the cell's radius and the common radius are the twins, where the
        // fader pairs its border width with its radius.
        r.twinKeys = QStringList{"cellradius", "radius"};
        r.writer = skinxml::xmlexportmeter;
        r.renderer = sprite::drawmeter;
        r.partCheck = sprite::cellProblem;
        r.spriteKeys = QStringList{"meterposx", "meterposy", "meterwidth", "meterheight", "meteroffposx", "meteroffposy",
                        "meteronposx", "meteronposy"};
        r.palette = {"://Resources/vumeter_icon.png", "Add a Linear Visual", SLOT(onnewvumeteraction_triggered())};
        r.treeIcon = "://Resources/vumeter_icon.png";
    }

    {
        Record &r = add(Type::RoundMeter, "roundmeter", Shape::RoundMeter, "Round Visual ");
        r.equalSides = r.heightFollowsWidth = true;
        r.kind.keys = keyFields({"knobsize"});
        r.templates = {&templates::family::roundmeter, {"leftroundmeterdefault.lfd", "rightroundmeterdefault.lfd"}};
        r.construct = made<&MainWindow::add_roundvisual>;
        r.templates.bySide = {given<&MainWindow::defaultleftroundmeter>, given<&MainWindow::defaultrightroundmeter>};
        layout(r, panel::roundMeter(), &MainWindow::initroundmeter);
        r.writer = skinxml::xmlexportroundmeter;
        r.renderer = sprite::drawroundmeter;
        r.spriteKeys = QStringList{"upposx", "upposy", "selposx", "selposy"};
        r.palette = {"://Resources/roundvisual_icon.png", "Add a Circular Visual",
                     SLOT(onnewroundmeteraction_triggered())};
        r.treeIcon = "://Resources/roundvisual_icon.png";
    }

    // The colour visuals write no XML of their own.
    {
        Record &r = add(Type::ColorRound, "colorround", Shape::ColorRound, "Color Visual Round ");
        r.equalSides = r.heightFollowsWidth = true;
        // One file and one slot, for the left side. The palette command then gives the deck-2
        // child the same map as the deck-1 element. The other types with a single template work
        // the same way.
        r.templates = {&templates::family::colorround, {"colorvisualrounddefault.lfd"}};
        r.construct = made<&MainWindow::add_colorroundvisual>;
        r.templates.bySide = {given<&MainWindow::defaultcolorvisualround>};
        layout(r, panel::colourVisual(true), &MainWindow::initcolorvisualround);
        r.palette = {"://Resources/add_visual_color_round.png", "Add Circular Color Visual",
                     SLOT(onnewcolorroundraction_triggered())};
    }

    {
        Record &r = add(Type::ColorRect, "colorrect", Shape::ColorRect, "Color Visual ");
        r.templates = {&templates::family::colorrect, {"colorvisualrectdefault.lfd"}};
        r.construct = made<&MainWindow::add_colorrectvisual>;
        r.templates.bySide = {given<&MainWindow::defaultcolorvisualrect>};
        layout(r, panel::colourVisual(false), &MainWindow::initcolorvisualrect);
        r.palette = {"://Resources/add_visual_color_rect.png", "Add Rectangular Color Visual",
                     SLOT(onnewcolorrectraction_triggered()), true};
    }

    // The two equalizers share their key handling and text look; constructors, files, slots and
    // writers differ, so they are set in two branches.
    for (const bool round : {false, true}) {
        Record &r = round ? add(Type::EqRound, "eqround", Shape::EqRound, "Equalizer Round ")
                          : add(Type::Eq, "eq", Shape::Eq, "Equalizer ");
        r.equalSides = r.heightFollowsWidth = round;
        // The round equalizer reads one key more, its margin.
        r.kind.keys = round ? keyFields({"barsnumber", "barswidth", "eqmirror", "eqbass", "margin"})
                            : keyFields({"barsnumber", "barswidth", "eqmirror", "eqbass"});
        // With both keys empty, neither a radius nor a border width is named for an equalizer.
        r.kind.radiuskey.clear();
        r.kind.borderkey.clear();
        r.kind.text = TextLook::Fixed;
        r.kind.fixedtext = whiteText;
        if (round) {
            r.templates = {&templates::family::eqround, {"lefteqrounddefault.lfd", "righteqrounddefault.lfd"}};
            r.construct = made<&MainWindow::add_eqround>;
            r.templates.bySide = {given<&MainWindow::defaultlefteqround>, given<&MainWindow::defaultrighteqround>};
            layout(r, panel::equalizer(true), &MainWindow::initeqround);
            r.writer = skinxml::xmlexporteqround;
            r.palette = {"://Resources/eq_round_icon.png", "Add Circular Equalizer",
                         SLOT(onneweqroundaction_triggered()), true};
            r.treeIcon = "://Resources/eq_round_icon.png";
        } else {
            r.templates = {&templates::family::eq, {"tlefteqdefault.lfd", "trighteqdefault.lfd"}};
            r.construct = made<&MainWindow::add_eq>;
            r.templates.bySide = {given<&MainWindow::defaultlefteq>, given<&MainWindow::defaultrighteq>};
            layout(r, panel::equalizer(false), &MainWindow::initeq);
            r.writer = skinxml::xmlexporteq;
            r.palette = {"://Resources/eq_icon.png", "Add Equalizer", SLOT(onneweqaction_triggered())};
            r.treeIcon = "://Resources/eq_icon.png";
        }
    }

    // Squares and circles share one template.
    for (const bool circle : {false, true}) {
        // The template they share can name only one type, so both records have the constructor
        // write its own; a circle made from that template is then not stored as a square.
        Record &r = circle ? add(Type::Circle, "circle", Shape::Circle, "Rectangle ", true)
                           : add(Type::Square, "square", Shape::Square, "Rectangle ", true);
        // A circle 40 wide is held to a height of 40; a square may be given any height, so it is
        // really a rectangle, as its name prefix says.
        r.square = r.equalSides = r.heightFollowsWidth = circle;
        r.templates = {&templates::family::square, {"squaredefault.lfd"}};
        r.construct = circle ? madeRound<&MainWindow::add_square, true> : madeRound<&MainWindow::add_square, false>;
        r.templates.bySide = {given<&MainWindow::defaultsquare>};
        layout(r, panel::shape(circle), &MainWindow::initshape);
        r.writer = circle ? skinxml::xmlexportcircle : skinxml::xmlexportsquare;
        r.palette = circle ? Palette{"://Resources/add_circle_icon.png", "Add a Circle shape",
                                    SLOT(onnewcircleaction_triggered())}
                           : Palette{"://Resources/add_rect_icon.png", "Add a Square shape",
                                    SLOT(onnewsquareaction_triggered())};
        r.treeIcon = circle ? "://Resources/add_circle_icon.png" : "://Resources/add_rect_icon.png";
    }

    {
        Record &r = add(Type::Image, "image", Shape::Image, "Image ");
        r.kind.radiuskey.clear();
        // Image, video and logo each put a ratio function in this slot; the other types leave it
        // at its default.
        r.kind.post = imageRatio;
        r.templates = {&templates::family::image, {"imagedefault.lfd"}};
        r.construct = made<&MainWindow::add_image>;
        r.templates.bySide = {given<&MainWindow::defaultimage>};
        layout(r, panel::image(), &MainWindow::initimage);
        r.writer = skinxml::xmlexportimage;
        r.renderer = sprite::drawimage;
        r.spriteKeys = QStringList{"upposx", "upposy"};
        r.palette = {"://Resources/pic_icon.png", "Add Image", SLOT(onnewimageaction_triggered()), true};
        r.treeIcon = "://Resources/pic_icon.png";
    }

    {
        // Artwork is square in a group, but its own height is typed apart
        // and drawn as it is.
        Record &r = add(Type::Cover, "cover", Shape::Cover, "Cover ");
        r.equalSides = true;
        r.templates = {&templates::family::cover, {"coverdefault.lfd"}};
        r.construct = made<&MainWindow::add_cover>;
        r.templates.bySide = {given<&MainWindow::defaultcover>};
        layout(r, panel::cover(), &MainWindow::initcover);
        r.writer = skinxml::xmlexportcover;
        // Cover, video and browser share this check.
        r.partCheck = skinxml::insetProblem;
        r.palette = {"://Resources/cover_icon.png", "Add Track's Artwork", SLOT(onnewcoveraction_triggered())};
        r.treeIcon = "://Resources/cover_icon.png";
    }

    {
        Record &r = add(Type::Video, "video", Shape::Video, "Video ");
        r.kind.radiuskey.clear();
        r.ignoresRadius = true;
        r.kind.post = videoRatio;
        r.templates = {&templates::family::video, {"videodefault.lfd"}};
        r.construct = made<&MainWindow::add_video>;
        r.templates.bySide = {given<&MainWindow::defaultvideo>};
        layout(r, panel::video(), &MainWindow::initvideo);
        r.writer = skinxml::xmlexportvideo;
        r.partCheck = skinxml::insetProblem;
        r.palette = {"://Resources/video_icon.png", "Add Video Preview", SLOT(onnewvideoaction_triggered())};
        r.treeIcon = "://Resources/video_icon.png";
    }

    {
        // A jog's centre cap is outlined "joglogoborderwd" wide; its pictures
        // follow the panel's choices.
        Record &r = add(Type::Jog, "jog", Shape::Jog, "Jog ");
        r.equalSides = r.heightFollowsWidth = true;
        r.kind.keys = keyFields({"borderring", "borderfader", "joglogoborderwd", "faderwidth", "faderheight",
                                 "knobsize", "ringsize"});
        r.kind.values = jogPictures;
        r.kind.valuesKeys = QStringList{"customjoglogo", "textaction", "customlogo", "texttext"};
        r.kind.radiuskey.clear();
        r.kind.borderkey = "borderknob";
        r.kind.text = TextLook::Fixed;
        // The last value is set here, unlike in the shared white text, so the jog needs its own
        // copy.
        r.kind.fixedtext = {QColor(Qt::white), 12, 50, true};
        r.templates = {&templates::family::jog, {"leftjogdefault.lfd", "rightjogdefault.lfd"}};
        r.construct = made<&MainWindow::add_jog>;
        r.templates.bySide = {given<&MainWindow::defaultleftjog>, given<&MainWindow::defaultrightjog>};
        layout(r, panel::jog(), &MainWindow::initjog);
        r.perStateGradients = true;
        r.writer = skinxml::xmlexportjog;
        r.renderer = sprite::drawjog;
        r.partCheck = sprite::jogProblem;
        r.spriteKeys = QStringList{"upposx", "upposy", "clipmaskx", "clipmasky", "clipmaskw", "clipmaskh", "logowidth",
                        "logoheight", "uplogoposx", "uplogoposy", "filloffposx", "filloffposy", "fillonposx",
                        "fillonposy", "faderposx", "faderposy"};
        r.palette = {"://Resources/add_jog_icon.png", "Add Jogwheel", SLOT(onnewjogaction_triggered()), true};
        r.treeIcon = "://Resources/add_jog_icon.png";
    }

    {
        Record &r = add(Type::Songpos, "songpos", Shape::Songpos, "Songpos ");
        r.kind.keys = keyFields({"cuemarkerline", "cuemarkersize", "cuehascue", "cuehascuedown", "cuehasline"});
        r.templates = {&templates::family::songpos, {"leftsongposdefault.lfd", "rightsongposdefault.lfd"}};
        r.construct = made<&MainWindow::add_songpos>;
        r.templates.bySide = {given<&MainWindow::defaultleftsongpos>, given<&MainWindow::defaultrightsongpos>};
        layout(r, panel::songPosition(), &MainWindow::initsongpos);
        r.writer = skinxml::xmlexportsongpos;
        r.renderer = sprite::drawcuemarker;
        r.spriteKeys = QStringList{"maskx", "masky"};
        r.partCheck = sprite::cueProblem;
        r.palette = {"://Resources/songpos_icon.png", "Add Song Position Wave", SLOT(onnewsongposaction_triggered())};
        r.treeIcon = "://Resources/songpos_icon.png";
    }

    {
        Record &r = add(Type::Scratch, "scratch", Shape::Scratch, "RizazizAzuv ");
        r.kind.keys = keyFields({"orientation"});
        r.templates = {&templates::family::scratch, {"scratchdefault.lfd"}};
        r.construct = made<&MainWindow::add_scratch>;
        r.templates.bySide = {given<&MainWindow::defaultscratch>};
        layout(r, panel::scratch(), &MainWindow::initscratch);
        r.writer = skinxml::xmlexportscratch;
        r.renderer = sprite::drawscratch;
        r.spriteKeys = QStringList{"maskx", "masky", "needlex", "needley"};
        r.palette = {"://Resources/rizazizazuv_icon.png", "Add Scratch Waveform", SLOT(onnewscratchaction_triggered())};
        // The tree shows a different picture from the palette here.
        r.treeIcon = "://Resources/wave_icon.png";
    }

    {
        Record &r = add(Type::Browser, "browser", Shape::Browser, "Browser ");
        r.templates = {&templates::family::browser, {"browserdefault.lfd"}};
        r.construct = made<&MainWindow::add_browser>;
        r.templates.bySide = {given<&MainWindow::defaultbrowser>};
        layout(r, panel::browser(), &MainWindow::initbrowser);
        r.writer = skinxml::xmlexportbrowser;
        r.partCheck = skinxml::insetProblem;
        r.palette = {"://Resources/add_browser_icon.png", "Add Browser", SLOT(onnewbrowseraction_triggered())};
        // Set after the palette has been assigned, because that assignment replaces the whole
        // struct and would reset it. The mark makes the palette command build a single element,
        // with deck 0 and parent 0, from the left template, and no deck-2 child.
        r.palette.master = true;
        r.treeIcon = "://Resources/add_browser_icon.png";
    }

    {
        Record &r = add(Type::Dropzone, "dropzone", Shape::Dropzone, "Dropzone ");
        r.templates = {&templates::family::dropzone, {"leftdropzonedefault.lfd", "rightdropzonedefault.lfd"}};
        r.construct = made<&MainWindow::add_dropzone>;
        r.templates.bySide = {given<&MainWindow::defaultleftdropzone>, given<&MainWindow::defaultrightdropzone>};
        layout(r, panel::dropZone(), &MainWindow::initdropzone);
        r.writer = skinxml::xmlexportdropzone;
        r.palette = {"://Resources/dropzone_icon.png", "Add a Deck DropZone", SLOT(onnewdropzoneaction_triggered())};
        r.treeIcon = "://Resources/dropzone_icon.png";
    }

    {
        Record &r = add(Type::Logo, "logo", Shape::Logo, "TNX Logo ");
        r.equalSides = true;
        r.kind.post = logoRatio;
        r.templates = {&templates::family::logo, {"logodefault.lfd"}};
        r.construct = made<&MainWindow::add_logo>;
        r.templates.bySide = {given<&MainWindow::defaultlogo>};
        layout(r, panel::logo(), &MainWindow::initlogo);
        r.writer = skinxml::xmlexportlogo;
        r.palette = {"://Resources/tnxlogo_icon.png", "Add Turnix Logo", SLOT(onnewlogoaction_triggered()), true};
        // As for the browser, this must follow the assignment of the palette.
        r.palette.master = true;
        r.treeIcon = "://Resources/tnxlogo_icon.png";
    }

    {
        // The group element draws as a button and reads the icon keys.
        Record &r = add(Type::Complex, "complex", Shape::Button, "", true);
        // The group is not built by a record's constructor, so constructor() gives null for its
        // name. It has no template slots either, and the palette command would refuse it with a
        // message.
        r.build = Build::Group;
        r.kind.keys = buttonKeys();
        layout(r, panel::group(), &MainWindow::initcomplex);
        r.membersFollow = true;
    }

    {
        Record &r = add(Type::Back, "back", Shape::Background, "");
        // Like the group, the background has no constructor to hand out.
        r.build = Build::Background;
        // The skin's size keeps what is typed: the background is drawn that
        // size and the sheet cut to whole pixels.
        for (const char *key : {"posx", "posy", "width", "height"})
            r.typedRules.append({key, typednumbers::Rule::Single});
    }
    return records;
}

} // namespace

// The table is built on the first call and lives until the program ends, so references and
// pointers into it may be kept. makeRecords must not call this, directly or through a look-up, as
// the table would still be under construction. It reads constants set up at start-up in this file,
// so a static initialiser elsewhere must not call it either.
const QVector<Record> &all()
{
    static const QVector<Record> records = makeRecords();
    return records;
}

// The type's number is the index, without a range check in release builds: pass only a real
// enumerator, not a number read from a file. For a name from outside, use find, which can answer
// null.
const Record &record(Type type)
{
    return all().at(int(type));
}

// The name must match exactly, including case; an unknown one gives null, which the caller has to
// test for.
const Record *find(const QString &name)
{
    // The index stores addresses inside the static table, not copies. Two records with the same
    // name would leave only the later one reachable, so names must be unique.
    static const QHash<QString, const Record *> byName = [] {
        QHash<QString, const Record *> names;
        for (const Record &r : all())
            names.insert(r.name, &r);
        return names;
    }();
    return byName.value(name, nullptr);
}

// Gives null for a shape that no record draws, be it a gap in the numbers or a number outside the
// index.
const Record *byShape(Shape shape)
{
    // Items ask at every construction: a look-up by the shape's number.
    static const QVector<const Record *> byNumber = [] {
        // As long as the highest shape a record draws as, whatever number a
        // new type's shape takes.
        int highest = -1;
        // Starting at -1 makes an empty table give an index of length 0.
        for (const Record &r : all())
            highest = qMax(highest, int(r.shape));
        // If the highest shape is 5, six slots are needed, 0 to 5; those no record claims stay
        // null.
        QVector<const Record *> shapes(highest + 1, nullptr);
        // The first record in type order keeps a shape that several share. The button and the
        // group both draw as Shape::Button, so the one with the lower type number is found and the
        // other can't be reached this way.
        for (const Record &r : all())
            if (int(r.shape) >= 0 && int(r.shape) < shapes.size() && !shapes.at(int(r.shape)))
                shapes[int(r.shape)] = &r;
        return shapes;
    }();
    // Both bounds are tested, as the index ends at the highest shape in use and a larger number
    // would read past it.
    const int n = int(shape);
    return n >= 0 && n < byNumber.size() ? byNumber.at(n) : nullptr;
}

// Null means either an unknown name or a type built in another way, as the group and the
// background are, so the result must be tested before it is called.
Constructor constructor(const QString &name)
{
    const Record *r = find(name);
    return r && r->build == Build::Constructor ? r->construct : nullptr;
}

// Asks for a slot of the side's own, not for a file. A text group's master side gives false here,
// although fileName still names the left file for it.
bool hasTemplate(Type type, Side side)
{
    return record(type).templates.bySide[int(side)] != nullptr;
}

// Lists each template file once, in type order and, within a type, left, right, master. Where
// types share a file, the first one stands for it: squaredefault.lfd appears once, though square
// and circle both use it, and the button files likewise. Sides without a slot of their own, or
// without a file name, are passed over.
QVector<Template> allTemplates()
{
    QVector<Template> list;
    QSet<QString> files;
    for (const Record &r : all())
        for (const Side side : {Side::Left, Side::Right, Side::Master})
            if (hasTemplate(r.type, side) && !fileName(r.type, side).isEmpty()
                && !files.contains(fileName(r.type, side))) {
                files.insert(fileName(r.type, side));
                list.append({r.type, side});
            }
    return list;
}

QString fileName(Type type, Side side)
{
    return fileName(record(type).templates, side);
}

QString fileName(const Templates &t, Side side)
{
    // The type is not asked for here, so the plain and the round button get the same names.
    if (t.special)
        return templates::buttonFileName(side);
    // A side without a file of its own takes the left one's, at index 0: for a cover's right side,
    // files[1] is null and the answer is coverdefault.lfd.
    const char *file = t.files[int(side)] ? t.files[int(side)] : t.files[0];
    // Empty when not even the left side names a file; defaults and allTemplates both test for
    // that.
    return file ? QString::fromLatin1(file) : QString();
}

// The template as the program itself defines it, whatever files the user has. The palette command
// passes it to mendTemplate along with the map to be mended.
templates::Map builtin(Type type, Side side)
{
    const Templates &t = record(type).templates;
    if (t.special)
        return t.special(nullptr, side, nullptr);
    if (!t.family)
        return {};
    // Falls back to the left side just as fileName does, so that the built-in map and the file
    // name speak of the same side.
    return templates::build(*t.family, t.files[int(side)] ? side : Side::Left);
}

// The user's template if there is one, otherwise the built-in one. Failures are added to the
// problems and not shown here; the overload that takes the window does the telling.
templates::Map defaults(const QString &folder, Type type, Side side, templates::Problems *problems)
{
    const Templates &t = record(type).templates;
    if (t.special)
        return t.special(&folder, side, problems);
    // An empty map marks a type without a template. If a slot hands it on, the palette command
    // adds the type's name, which makes one entry, and refuses because it wants at least two.
    if (!t.family)
        return {};
    // The side is settled before both the built-in map and the file name are taken from it.
    // Otherwise a right side without a file would pair the left file with a built-in map made for
    // the right.
    if (!t.files[int(side)])
        side = Side::Left;
    // A type that names no file for its templates has no file of the
    // user's to read: its built-in template, and nothing to tell.
    const templates::Map builtin = templates::build(*t.family, side);
    const QString file = fileName(t, side);
    return file.isEmpty() ? builtin
                          : templates::lookup(folder, file, builtin, problems, elementsides::mendedKeys(type));
}

} // namespace registry

// An unknown type name gives Shape::None rather than an error. The way back is not unique:
// "button" and "complex" both give Shape::Button, so the type can't be told from the shape.
Shape shapeCodeForType(const QString &type)
{
    const registry::Record *r = registry::find(type);
    return r ? r->shape : Shape::None;
}
