/*
 * Turns a gradient code and two colours into a brush or pen laid over a rectangle. The public
 * functions choose the geometry, the local helpers set the stops, and outlines pass through one
 * pen builder. Colours go through paintedColour on their way in, for plain and gradient results
 * alike. Nothing is kept between calls.
 */
#include "gradients.h"

#include "itemvalues.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QRadialGradient>

namespace gradients {

namespace {

QLinearGradient vertical(const QRectF &r)
{
    return QLinearGradient(r.x() + r.width() / 2, r.y(), r.x() + r.width() / 2, r.y() + r.height());
}

QLinearGradient horizontal(const QRectF &r)
{
    return QLinearGradient(r.x(), r.y() + r.height() / 2, r.x() + r.width(), r.y() + r.height() / 2);
}

// Sets the stops in the caller's own gradient and returns that same object, so it must be a named
// local that lives until the brush or pen has copied it.
QGradient &between(QGradient &g, const QColor &first, const QColor &end)
{
    g.setColorAt(0, paintedColour(first));
    g.setColorAt(1, paintedColour(end));
    return g;
}

QPen pen(const QBrush &brush, int width)
{
    // Qt draws a pen of width 0 as a one-pixel cosmetic line, so no width has to mean no pen.
    if (width <= 0)
        return Qt::NoPen;
    return QPen(brush, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// Stops whose place lies beyond the gradient's turn are left out.
void addStop(QGradient &g, double pos, const QColor &c)
{
    if (pos >= 0 && pos <= 1)
        g.setColorAt(pos, paintedColour(c));
}

QConicalGradient ring(const QRectF &r, double start, double sweep, const QColor &first, const QColor &end)
{
    QConicalGradient g(r.x() + r.width() / 2, r.y() + r.height() / 2, start);
    // Positions run counter-clockwise as fractions of 360 degrees, and the colours lie twice the
    // sweep apart, hence sweep / 180. A sweep of 135 starts at -45 degrees and puts the first
    // colour at 0.75, which is 270 degrees on, at 225.
    addStop(g, 0, end);
    addStop(g, sweep / 180.0, first);
    return g;
}

} // namespace

QBrush fill(int code, const QRectF &r, const QColor &first, const QColor &end, double radius)
{
    switch (code) {
    case Vertical: {
        QLinearGradient g = vertical(r);
        return between(g, first, end);
    }
    case Horizontal: {
        QLinearGradient g = horizontal(r);
        return between(g, first, end);
    }
    case Radial: {
        // Only a negative radius falls back to half the width; 0 is used as given.
        QRadialGradient g(r.x() + r.width() / 2, r.y() + r.height() / 2, radius >= 0 ? radius : r.width() / 2);
        return between(g, first, end);
    }
    default:
        return QBrush(paintedColour(first), Qt::SolidPattern);
    }
}

QPen outline(int code, const QRectF &r, const QColor &first, const QColor &end, int width)
{
    switch (code) {
    case Vertical: {
        QLinearGradient g = vertical(r);
        return pen(between(g, first, end), width);
    }
    case Horizontal: {
        QLinearGradient g = horizontal(r);
        return pen(between(g, first, end), width);
    }
    // Radial lands here too, so an outline with that code is plain.
    default:
        return pen(paintedColour(first), width);
    }
}

QBrush partFill(int code, const QRectF &r, const QColor &first, const QColor &end)
{
    return fill(code == None ? None : Vertical, r, first, end);
}

QPen partOutline(int code, const QRectF &r, const QColor &first, const QColor &end, int width)
{
    return outline(code == None ? None : Vertical, r, first, end, width);
}

QBrush ringFill(int code, const QRectF &r, double sweep, const QColor &first, const QColor &end)
{
    if (code == None)
        return QBrush(paintedColour(first), Qt::SolidPattern);
    return ring(r, 90.0 - sweep, sweep, first, end);
}

QPen ringOutline(int code, const QRectF &r, double sweep, const QColor &first, const QColor &end, int width)
{
    if (code == None)
        return pen(paintedColour(first), width);
    // Both stops turn clockwise together: sweep 135 and width 4 start at -52 instead of -45.
    return pen(ring(r, 90.0 - sweep - width - 3, sweep, first, end), width);
}

QBrush levelRing(const QRectF &r, const QColor &first, const QColor &end)
{
    QConicalGradient g(r.x() + r.width() / 2, r.y() + r.height() / 2, 90);
    g.setColorAt(0, paintedColour(end));
    g.setColorAt(1, paintedColour(first));
    return g;
}

} // namespace gradients
