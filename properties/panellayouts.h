#pragma once
// The property panel's layout per element type, as data. The filler frame in
// display.cpp walks one Layout record; a type adds a record here and keeps
// only its special steps in its own filler. Widgets are named by their form
// object names.
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

namespace panel {

// Boxes that a type shows or hides (group_combo, groupBox_3 and groupBox_type
// are always shown).
const QStringList &facetBoxes();
// Extras hidden unless a type shows them: the two "from the middle" boxes,
// the round equalizer's bass box and "Inverted".
const QStringList &extras();
// The size spin boxes of the geometry box and their labels.
const QStringList &sizeWidgets();
// The border and radius row of the geometry box: its two labels and fields.
const QStringList &borderRow();
// The colour rows a type shows or hides: the fill and border rows of the
// first tab, the text colour rows of the four state tabs, the border rows of
// the second tab, and the extra border-width spin boxes with their labels.
const QStringList &colourRows();

struct Place
{
    QString widget;
    QRect rect;
};

struct Caption
{
    QString widget;
    QString text;
};

// How the height field shows.
enum class Height {
    Shown,          // the height, editable
    Empty,          // round: no text, field and label disabled
    Disabled,       // the height, field and label disabled
    FieldDisabled,  // the height, field disabled, label enabled
    FieldKept,      // the height; the type's own step decides the field's state
};

// What the item previews after a fill.
enum class Preview {
    Untouched,
    OpenTab,     // the open colour tab
    OnlyTabOne,  // 1 while the second tab is open, else 0
    Zero,
    TabZero,     // the first colour tab is opened, which previews it
};

struct Layout
{
    QString title;
    QStringList shown;             // of facetBoxes()
    QStringList extrasShown;       // of extras()
    bool selRowBox = true;         // groupBox_8, the second tab's row box
    QStringList deck2Locked;       // disabled while a deck-2 child is shown
    QStringList alwaysDisabled;
    QStringList alwaysEnabled;
    QVector<Place> places;
    Height height = Height::Shown;
    QStringList rowHidden;         // of borderRow()
    QStringList disabled;          // border row parts or the text colour swatch
    // Fields and spin boxes that show the key they write, beyond those of
    // the geometry box, the text and icon boxes and the action tabs (see
    // boundFields): the key is the one the field's edit record writes for
    // the type, so what shows is what saves.
    QStringList filled;
    QStringList blank;             // fields that show no text (their key is not the type's own)
    QVector<Caption> captions;     // labels renamed after the frame's defaults
    QStringList sizeShown;         // of sizeWidgets(); the others are hidden
    QVector<bool> colourTabs;      // five tabs enabled; empty: tabs left alone
    QStringList colourCaptions;    // five captions
    QStringList colourRowsShown;   // of colourRows(); the others are hidden
    bool stateChecks = false;      // the four "Enable" boxes shown and filled
    QVector<bool> actionTabs;      // four tabs enabled; empty: actions left alone
    QStringList actionCaptions;
    bool colours = true;           // the colour section is filled (showdeck1)
    Preview preview = Preview::Untouched;
};

// The layout records of the element types, which their type records hold.
Layout button(bool round);
Layout knob();
Layout fader();
Layout meter();
Layout roundMeter();
Layout shape(bool circle);
Layout text(bool group);
Layout jog();
Layout equalizer(bool round);
Layout songPosition();
Layout image();
Layout cover();
Layout video();
Layout logo();
Layout browser();
Layout scratch();
Layout colourVisual(bool round);
Layout dropZone();
Layout group();

// The action fields, one per action tab.
const QStringList &actionFields();

// Every field and spin box the panel fills with the key it writes, for a
// type with layout `l`: the geometry fields, the border row's (unless hidden),
// the layout's own, the text box's, the icon size, and the field of each
// action tab the type enables. Fields of `blank` are left out.
QStringList boundFields(const Layout &l);

// The range of a panel control that holds an element's number: a spin box
// of the form, by its name, or the font buttons, whose dialog offers sizes
// from 1 to 512. The spin boxes take their ranges from here when the window
// is built, and every file door holds the key a control writes for a type to
// its range (elementsides), so the two cannot part.
struct Held
{
    QString widget;
    int least = 0;
    int most = 0;
    QString key; // the key the control writes for every type; empty: by its edit record
};
const QVector<Held> &heldRanges();
// The range of control `widget`; nullptr for a control without one.
const Held *heldRange(const QString &widget);
// The controls of the panel that a type with layout `l` fills or uses and
// that hold a number to a range (of heldRanges()).
QStringList heldFields(const Layout &l);

// The layout record of an element type ("button", "knob", ... "complex");
// nullptr for a type without a panel.
const Layout *layout(const QString &type);
// Every type with a layout record.
QStringList types();

// The colour section.
// Types whose four states each have their own gradient.
bool perStateGradients(const QString &type);

struct GradientRow
{
    QString combo;        // gradient combo box
    QString key;          // the state's own gradient key
    QString sharedKey;    // the key of types with one gradient for all states
    QString endButton;    // its end colour button
};
// The ten gradient combo boxes in the order they are set: fill states,
// border states, then the fader pair.
const QVector<GradientRow> &gradientRows();

struct Swatch
{
    QString widget;
    QString key;
};
// Every colour swatch of the panel, in painting order.
const QVector<Swatch> &swatches();

} // namespace panel
