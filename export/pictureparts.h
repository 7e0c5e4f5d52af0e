#pragma once
// What the element renderers share: reading numbers, gradient codes and
// colours from an element's map as outside input; their brushes and pens are
// the canvas's (canvas/gradients.h).
#include "spritesheet.h"

#include "canvas/gradients.h"
#include "canvas/itemvalues.h"
#include "elements/keys.h"

#include <QColor>
#include <cmath>

namespace sprite {
namespace parts {

using Element = QMap<QString, QString>;

// The keys of a lit state's look: its fill and its outline, each a gradient
// kind and two colours. The off (selected) look, then the on (over) look, as
// the jog's rings and the meter's strips draw them.
struct LitLook
{
    const char *fillgrad, *fill, *fillend, *bordergrad, *border, *borderend;
};
constexpr LitLook litLooks[2] = {
    {"selfillgrad", "selfill", "selfillend", "selbordergrad", "selborder", "selborderend"},
    {"overfillgrad", "overfill", "overfillend", "overbordergrad", "overborder", "overborderend"},
};

// A key's number, read by its rule as the canvas reads it; 0 when it is no
// number, not finite or absurdly large.
inline double real(const Element &e, const char *key)
{
    const double v = keys::number(e, QLatin1String(key));
    return std::abs(v) <= 1e6 ? v : 0;
}

// The same, any fraction cut off; 0 when it lies beyond any sheet.
inline int integer(const Element &e, const char *key)
{
    const int v = int(std::trunc(real(e, key)));
    return std::abs(v) <= maxSide ? v : 0;
}

// A picture side: never negative, so no picture shrinks the sheet under
// others. For the part checks, which run without a sheet: a renderer asks
// its sheet (Sheet::side), which notes a side past what it can hold.
inline int side(const Element &e, const char *key)
{
    return sprite::side(e.value(key));
}

// A percentage of a picture's side held to 0..100, for the parts whose place
// is a sprite reference: they stay inside their own cell.
inline double share(const Element &e, const char *key)
{
    return qBound(0.0, real(e, key), 100.0);
}

// Outline widths: 0 (and anything below) draws no outline at all.
inline int outline(const Element &e, const char *key)
{
    return qMax(0, integer(e, key));
}

// The middle of every refusal of a part below a pixel, as the refusal of a
// side past maxSide has its own.
constexpr const char *belowAPixel = ", and skin.png holds no picture smaller than a pixel on a side";

// A value rounded up to a whole number, as a sprite key holds it.
inline QString ceilText(double v)
{
    return QString::number(std::ceil(v) + 0.0, 'g', 6);
}

inline QString number(int v)
{
    return QString::number(v);
}

// A gradient code (see gradients::Code) as the canvas reads it.
inline int gradient(const Element &e, const char *key)
{
    return int(keys::number(e, QLatin1String(key)));
}

// A missing or unreadable colour paints nothing, as on the canvas.
inline QColor colour(const Element &e, const QString &key)
{
    return paintedColour(QColor(e.value(key)));
}

// The pictures of knobs, jogs and round meters are squares as wide as the
// element: a row reserves the larger of width and height, so no square
// reaches into the row below.
inline int squareRow(int width, int height)
{
    return qMax(width, height);
}

// Growth for the song position's and the scratch waveform's boxes, which
// stand 10 pixels taller than the element.
inline int boxGrowth(const Cursor &c, int blockWidth, int h, int sheetWidth)
{
    const bool fits = c.x + blockWidth <= sheetWidth;
    if (c.x == 0)
        return fits ? c.max + h + 20 : c.max + 2 * h + 20;
    if (fits)
        return qMax(c.max, c.y + h + 20);
    return c.max - c.y > h + 20 ? c.max + h + 20 : c.max + (h + 20) + (h + 10 + c.max - c.y);
}

} // namespace parts
} // namespace sprite
