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

    // Text
    int textalign = 0;
    QColor text, seltext, overtext, overseltext;
    QFont textfont;
    int textsize = 0;
    int textweight = 0;
    QString texttext;
    QString textgroup1, textgroup2, textgroup3, textgroup4;
    QColor textgroupcolor1, textgroupcolor2, textgroupcolor3, textgroupcolor4;

    // Colour sets: normal, sel, over, oversel and fader.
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

    int previewstate = 0;

    // Knobs and jog wheels.
    int angle = 0;
    double knobsize = 0, ringsize = 0;
    double faderwidth = 0, faderheight = 0;
    int borderring = 0, borderfader = 0;
    bool frommiddle = false; // also the fader's
    int joglogoborderwd = 0;
    QString jogplatter; // the picture the jog's platter shows (see construction::jogPlatter)

    // Faders.
    int lines = 0;
    double faderlinewidth = 0, faderlineheight = 0;
    int faderlinradius = 0, faderinradius = 0, faderfdradius = 0;
    int faderinwidth = 0, faderinheight = 0, faderfdwidth = 0, faderfdheight = 0;
    int innerborderwd = 0;
    int faderborderwd = 0;
    int orientation = 0; // also the linear visual's and the scratch wave's

    // Linear visuals.
    int cellsnb = 0;
    double cellheight = 0;
    double margin = 0; // also the round equalizer's
    int cellborderwd = 0;
    double cellradius = 0;

    // Equalizers.
    int barsnumber = 0;
    double barswidth = 0;
    double eqbass = 0;
    double eqmirror = 0;

    // Song position.
    double cuemarkerline = 0, cuemarkersize = 0;
    bool cuehascue = false, cuehascuedown = false, cuehasline = false;

    // Icon
    QString iconfile;
    QColor iconcolor, iconcoloron, iconcolorover, iconcoloronover;
    int iconsize = 0;
    bool hasicon = false;

    // The background's picture.
    bool hasimage = false;
    bool imagezoom = false;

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
                    v.borderfader, v.frommiddle, v.joglogoborderwd, v.jogplatter, v.lines, v.faderlinewidth,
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
