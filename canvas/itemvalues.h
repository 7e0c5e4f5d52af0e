#pragma once
// The typed copies of an element's property values that its canvas item keeps,
// one field per key (elements/keys.h names the field of each key). The
// element constructors fill one ItemValues from the property map and hand
// it to BasicShapesItem; the property handlers later write single fields
// straight into the item. The painting reads only these fields.
#include "canvas/shape.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <tuple>

// A field added here that the painting reads must be listed in
// previewFields() below, or edits of it would leave a stale preview.
struct ItemValues
{
    // Shape of the element type (see its type record, elements/registry.h).
    Shape shapetype = Shape::None;

    // Text: "textalign" (0 centre, 1 left, 2 right), the four states'
    // colours "text" ... "overseltext", "textfont" sized "textsize" pixels
    // at "textweight", and "texttext" (for pictured types the picture's
    // path: image, logo, cover, background, the jog's logo).
    int textalign = 0;
    QColor text, seltext, overtext, overseltext;
    QFont textfont;
    int textsize = 0;
    int textweight = 0;
    QString texttext;
    // The text group's four texts and their colours.
    QString textgroup1, textgroup2, textgroup3, textgroup4;
    QColor textgroupcolor1, textgroupcolor2, textgroupcolor3, textgroupcolor4;

    // Colour sets of the normal, sel, over and oversel states and of the
    // fader part, each under its own key: fill and border colours, their
    // gradient end colours, and their gradient kinds (0 none, 1 vertical,
    // 2 horizontal, 3 radial; the round parts read them their own way).
    QColor fill, fillend, border, borderend;
    int fillgrad = 0, bordergrad = 0;
    QColor selfill, selfillend, selborder, selborderend;
    int selfillgrad = 0, selbordergrad = 0;
    QColor overfill, overfillend, overborder, overborderend;
    int overfillgrad = 0, overbordergrad = 0;
    QColor overselfill, overselfillend, overselborder, overselborderend;
    int overselfillgrad = 0, overselbordergrad = 0;
    QColor faderfill, faderfillend, faderborder, faderborderend;
    int faderfillgrad = 0, faderbordergrad = 0;

    // The state the selected preview shows: 0 normal, 1 On (the sel set),
    // 2 Over, 3 On and Over; the cover's "Loaded" tab is 1.
    int previewstate = 0;

    // Knobs and jog wheels.
    int angle = 0;             // "angle": the knob's range either side of the top, in degrees
    double knobsize = 0;       // "knobsize": the body's (or round visual's) diameter, % of the width
    double ringsize = 0;       // "ringsize": the ring's hole is (100 - ringsize) % of the width
    double faderwidth = 0;     // "faderwidth": the pointer's width, % of the width
    double faderheight = 0;    // "faderheight": the pointer's length, % of the radius
    int borderring = 0;        // "borderring": the ring's outline width
    int borderfader = 0;       // "borderfader": the pointer's outline width
    bool frommiddle = false;   // "frommiddle": the knob's ring and the fader's track fill from the middle
    int joglogoborderwd = 0;   // "joglogoborderwd": the jog's centre cap outline width
    QString jogplatter;        // the picture the jog's platter shows (see construction::jogPlatter)
    bool jogcap = false;       // the jog's centre cap shows: no logo chosen (see construction::jogPictures)

    // Faders.
    int lines = 0;                  // "lines": the scale's line count
    double faderlinewidth = 0;      // "faderlinewidth": a line's length, % across the track
    double faderlineheight = 0;     // "faderlineheight": a line's thickness, % of its slot
    int faderlinradius = 0;         // "faderlinradius": the lines' corner radius
    int faderinwidth = 0;           // "faderinwidth", "faderinheight", "faderinradius": the inner track
    int faderinheight = 0;
    int faderinradius = 0;
    int faderfdwidth = 0;           // "faderfdwidth", "faderfdheight", "faderfdradius": the handle
    int faderfdheight = 0;
    int faderfdradius = 0;
    int innerborderwd = 0;          // "innerborderwd": the inner track's outline width
    int faderborderwd = 0;          // "faderborderwd": the handle's outline width
    int orientation = 0;            // "orientation": 1 horizontal (fader, linear visual) or vertical (scratch wave)

    // Linear visuals.
    int cellsnb = 0;                // "cellsnb": the cell count
    double cellheight = 0;          // "cellheight": the cells' thickness, in percent
    // "margin": the cells' width, % across; the round equalizer's bars'
    // length, % of the radius.
    double margin = 0;
    int cellborderwd = 0;           // "cellborderwd": the cells' outline width
    double cellradius = 0;          // "cellradius": the cells' corner radius

    // Equalizers.
    int barsnumber = 0;             // "barsnumber": the bar count
    double barswidth = 0;           // "barswidth": a bar's width, % of its slot
    double eqbass = 0;              // "eqbass": where the bass bars stand (0 left, 1 outside, 2 middle)
    double eqmirror = 0;            // "eqmirror": 1 mirrored about the middle line

    // Song position.
    double cuemarkerline = 0;       // "cuemarkerline": the cue line's width
    double cuemarkersize = 0;       // "cuemarkersize": the cue markers' size
    bool cuehascue = false;         // "cuehascue": the marker at the top
    bool cuehascuedown = false;     // "cuehascuedown": the marker at the bottom
    bool cuehasline = false;        // "cuehasline": the cue line

    // Icon: "iconfile" in the state's colour ("iconcolor" ... "iconcoloronover"),
    // "iconsize" pixels, shown when "hasicon".
    QString iconfile;
    QColor iconcolor, iconcoloron, iconcolorover, iconcoloronover;
    int iconsize = 0;
    bool hasicon = false;

    // The background's picture: "hasimage" shows it, "imagezoom" fits it
    // rather than stretching it.
    bool hasimage = false;
    bool imagezoom = false;

    // The element's own decoded picture (of `texttext`, or the scratch
    // wave's), as the item's picture cache holds it.
    QPixmap pixmap;
};

// Every field the preview depends on (all but `pixmap`, which only mirrors
// the decoded picture). Items compare and digest their looks through it.
inline auto previewFields(const ItemValues &v)
{
    return std::tie(v.shapetype, v.textalign, v.text, v.seltext, v.overtext, v.overseltext, v.textfont, v.textsize,
                    v.textweight, v.texttext, v.textgroup1, v.textgroup2, v.textgroup3, v.textgroup4,
                    v.textgroupcolor1, v.textgroupcolor2, v.textgroupcolor3, v.textgroupcolor4, v.fill, v.fillend,
                    v.border, v.borderend, v.fillgrad, v.bordergrad, v.selfill, v.selfillend, v.selborder,
                    v.selborderend, v.selfillgrad, v.selbordergrad, v.overfill, v.overfillend, v.overborder,
                    v.overborderend, v.overfillgrad, v.overbordergrad, v.overselfill, v.overselfillend,
                    v.overselborder, v.overselborderend, v.overselfillgrad, v.overselbordergrad, v.faderfill,
                    v.faderfillend, v.faderborder, v.faderborderend, v.faderfillgrad, v.faderbordergrad,
                    v.previewstate, v.angle, v.knobsize, v.ringsize, v.faderwidth, v.faderheight, v.borderring,
                    v.borderfader, v.frommiddle, v.joglogoborderwd, v.jogplatter, v.jogcap, v.lines, v.faderlinewidth,
                    v.faderlineheight, v.faderlinradius, v.faderinradius, v.faderfdradius, v.faderinwidth,
                    v.faderinheight, v.faderfdwidth, v.faderfdheight, v.innerborderwd, v.faderborderwd,
                    v.orientation, v.cellsnb, v.cellheight, v.margin, v.cellborderwd, v.cellradius, v.barsnumber,
                    v.barswidth, v.eqbass, v.eqmirror, v.cuemarkerline, v.cuemarkersize, v.cuehascue,
                    v.cuehascuedown, v.cuehasline, v.iconfile, v.hasicon, v.iconcolor, v.iconcoloron,
                    v.iconcolorover, v.iconcoloronover, v.iconsize, v.hasimage, v.imagezoom);
}

// A colour key that a map lacks, or whose text names no colour, means no
// colour wherever it is used: the item keeps an invalid colour and every
// painter (canvas, the panel's swatches, the exported pictures) paints it
// as nothing.
QColor paintedColour(const QColor &colour);
