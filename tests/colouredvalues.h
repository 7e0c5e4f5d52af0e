#pragma once
// Item values with a distinct colour for each state's fill and border, so a
// rendered pixel tells which state and part painted it; shared by the canvas
// tests, which each add the colours of the parts they look at.
#include "canvas/itemvalues.h"

#include <QColor>
#include <QFont>

// The background a render starts from: any pixel still this colour was not painted.
inline const QColor sentinel(12, 34, 56);

inline ItemValues colouredBase(Shape shapetype)
{
    ItemValues v;
    v.shapetype = shapetype;
    v.fill = Qt::red;
    v.fillend = Qt::blue;
    v.border = Qt::blue;
    v.borderend = Qt::red;
    v.selfill = Qt::green;
    v.selfillend = Qt::magenta;
    v.selborder = Qt::yellow;
    v.selborderend = Qt::yellow;
    v.overfill = Qt::cyan;
    v.overborder = Qt::magenta;
    v.overborderend = Qt::magenta;
    v.overselfill = Qt::darkGreen;
    v.overselborder = Qt::darkBlue;
    v.overselborderend = Qt::darkBlue;
    v.text = Qt::white;
    v.seltext = Qt::black;
    v.textfont = QFont("Sans");
    v.textsize = 40;
    v.textweight = 75;
    return v;
}
