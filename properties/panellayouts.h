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
// Extras hidden before every fill; the types that use one show it themselves.
const QStringList &extras();
// The size spin boxes of the geometry box and their labels.
const QStringList &sizeWidgets();
// The colour rows a type shows or hides: the fill and border rows of the
// first tab, the text colour rows of the four state tabs, the border rows of
// the second tab, and the extra border-width spin boxes with their labels.
const QStringList &colourRows();

struct Place
{
    QString widget;
    QRect rect;
};

// What the item previews after a fill.
enum class Preview { Untouched, OpenTab, OnlyTabOne, Zero };

struct Layout
{
    QString title;
    QStringList shown;             // of facetBoxes()
    bool selRowBox = true;         // groupBox_8, the second tab's row box
    QStringList deck2Locked;       // disabled while a deck-2 child is shown
    QVector<Place> places;
    QStringList keepVisibility;    // size widgets and colour rows left as they were
    QStringList colourRowsShown;   // of colourRows(); the others are hidden
    QVector<bool> colourTabs;      // five tabs enabled
    QStringList colourCaptions;    // five captions
    bool stateChecks = false;      // the four "Enable" boxes shown and filled
    QStringList enabledRowBoxes;   // row boxes enabled when the boxes are hidden
    QVector<bool> actionTabs;      // four tabs enabled; empty: actions not set up
    QStringList actionCaptions;
    bool fillActions = false;
    bool colours = true;           // the colour section is filled (showdeck1)
    Preview preview = Preview::Untouched;
};

// "button" and "roundbutton".
const Layout &buttonLayout();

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
