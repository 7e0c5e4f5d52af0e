#pragma once
// The brushes and pens an element's gradient codes give, laid over a part's
// rectangle. The canvas previews and the skin's sprite sheet both build them
// here, so a code looks the same on the canvas and in the exported skin.
// Colours are taken as painted: one the element never got paints nothing.
#include <QBrush>
#include <QColor>
#include <QPen>
#include <QRectF>

namespace gradients {

// The codes as the panel's gradient choices number them.
enum Code { None = 0, Vertical = 1, Horizontal = 2, Radial = 3 };

// A fill over `r`: Vertical from its top centre to its bottom centre,
// Horizontal from its left middle to its right middle, Radial from its
// centre out to `radius` (half its width unless given); stop 0 the first
// colour, stop 1 the end colour. Any other code: the first colour, plain.
QBrush fill(int code, const QRectF &r, const QColor &first, const QColor &end, double radius = -1);

// An outline `width` pixels wide, solid line, square caps, bevel joins;
// none at all (not even a hairline) for a width of 0 or less. Vertical and
// Horizontal run as the fill's; any other code gives the first colour.
QPen outline(int code, const QRectF &r, const QColor &first, const QColor &end, int width);

// A part with one gradient of its own (the pointer of a knob or a jog, the
// jog's centre cap): the first colour for None, a vertical gradient over
// `r` for any other code.
QBrush partFill(int code, const QRectF &r, const QColor &first, const QColor &end);
QPen partOutline(int code, const QRectF &r, const QColor &first, const QColor &end, int width);

// The ring of a knob or a jog in the square `r`: the first colour for None;
// for any other code a conical gradient about the centre with the end colour
// `sweep` degrees right of the top and the first colour `sweep` degrees left
// of it, blending along the ring over the top (a stop beyond a full turn is
// left out).
QBrush ringFill(int code, const QRectF &r, double sweep, const QColor &first, const QColor &end);
// Its outline, `width` wide: the same gradient started as many degrees
// further round as the outline is wide, and 3 more, so that the gradient's
// seam lies beyond the outline around the ring's end.
QPen ringOutline(int code, const QRectF &r, double sweep, const QColor &first, const QColor &end, int width);

// The circular level visual's Radial fill over `r`: conical from the top,
// the end colour there, turning counter-clockwise to the first colour after
// a full turn.
QBrush levelRing(const QRectF &r, const QColor &first, const QColor &end);

} // namespace gradients
