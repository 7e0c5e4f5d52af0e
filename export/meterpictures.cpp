// Pictures of level meters: the linear meter's off and on cell strips and the
// round meter's two rings.
#include "pictureparts.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace sprite {

using namespace parts;

namespace {

// The cells of a linear meter, laid along its length: their count, their
// thickness across, their inset and pitch, the half gap each keeps, their
// length along, and the column they fill from the first cell's slot.
struct Cells
{
    bool vertical = true;
    double count = 0;
    double thick = 0, inset = 0, pitch = 0, halfgap = 0, length = 0, column = 0;
};

Cells cellsOf(const Element &e)
{
    Cells c;
    const int w = side(e, "width");
    const int h = side(e, "height");
    // Lying only at "1", as the canvas and skin.xml read it.
    c.vertical = e.value("orientation") != "1";
    c.count = real(e, "cellsnb");
    if (c.count > 10000)
        c.count = 0; // no file may hang the export; the editor offers up to 180
    // The cell column is a sprite reference: percentages beyond 0..100 would
    // put it outside the strip.
    const double margin = share(e, "margin");
    const double cellheight = share(e, "cellheight");
    const double across = c.vertical ? w : h;
    const double along = c.vertical ? h : w;
    c.thick = across * margin / 100;
    c.inset = (across - c.thick) / 2;
    const bool any = c.count > 0;
    c.pitch = any ? (along - 2 * c.inset) / c.count : 0;
    c.halfgap = any ? (1 - cellheight / 100) * along / c.count / 2 : 0;
    c.length = c.pitch - 2 * c.halfgap;
    // No cells: an empty column. A strip too short for its cross inset has an
    // empty column where the strip ends.
    c.column = any ? qMax(0.0, (c.count - 1) * c.pitch + c.halfgap + c.length) : 0;
    return c;
}

} // namespace

QString cellProblem(const Element &e, const QString &name)
{
    // The meter's picture is its cell column, which the player fills cell by
    // cell: without a cell, or with cells below a pixel, it shows nothing.
    const Cells c = cellsOf(e);
    if (c.count < 1)
        return name + QString(" has no cells") + belowAPixel + ": give the meter cells";
    const char *across = c.vertical ? "wide" : "high";
    const char *along = c.vertical ? "high" : "wide";
    if (c.thick < 1)
        return QString("the cells of %1 are less than a pixel %2").arg(name, QLatin1String(across)) + belowAPixel
               + QString(": make the cells %1 (Cells %)").arg(QLatin1String(c.vertical ? "wider" : "higher"));
    if (c.length < 1)
        return QString("the cells of %1 are less than a pixel %2").arg(name, QLatin1String(along)) + belowAPixel
               + QString(": raise Cell Size, give the meter fewer cells or make the element %1")
                     .arg(QLatin1String(c.vertical ? "higher" : "wider"));
    return QString();
}

void drawmeter(Element &e, Sheet &sheet, Pictures &)
{
    const int w = sheet.side(e, "width");
    const int h = sheet.side(e, "height");
    const Cells c = cellsOf(e);
    const bool vertical = c.vertical;
    const double cells = c.count;
    const double radius = real(e, "cellradius");
    const int borderwd = outline(e, "cellborderwd");
    const double along = vertical ? h : w;
    const double thick = c.thick, inset = c.inset, pitch = c.pitch, halfgap = c.halfgap, length = c.length;
    const double column = c.column;
    const double start = qMin(inset, along);
    const double dx = vertical ? inset : start, dy = vertical ? start : inset;

    sheet.grow(2 * w + 20, h);

    static const char *const places[2][2] = {{"meteroffposx", "meteroffposy"}, {"meteronposx", "meteronposy"}};
    for (int s = 0; s < 2; ++s) {
        const LitLook &strip = litLooks[s];
        const QPoint at = sheet.place(w + 10, h);
        const int x = at.x(), y = at.y();

        // One gradient across all the cells, over the whole strip, as the
        // canvas lays it over the element; no Radial kind.
        const int fillCode = gradient(e, strip.fillgrad);
        const QBrush fill = gradients::fill(
            fillCode == gradients::Vertical || fillCode == gradients::Horizontal ? fillCode : gradients::None,
            QRectF(x, y, w, h), colour(e, strip.fill), colour(e, strip.fillend));

        // The player shows the cell column skin.xml names: the cells and
        // their outlines end at its edge, as on the canvas.
        const QRect picture(int(std::ceil(x + dx)), int(std::ceil(y + dy)), int(std::ceil(vertical ? thick : column)),
                            int(std::ceil(vertical ? column : thick)));
        QPainter p;
        sheet.beginPicture(p, picture);
        p.setBrush(fill);
        // Outlined as the canvas outlines the cells, the gradient over the whole strip.
        p.setPen(gradients::outline(gradient(e, strip.bordergrad), QRectF(x, y, w, h), colour(e, strip.border),
                                    colour(e, strip.borderend), borderwd));
        for (int k = 0; k <= cells - 1; ++k) {
            const double start = inset + k * pitch + halfgap;
            const QRectF cell = vertical ? QRectF(x + inset, y + start, thick, length)
                                         : QRectF(x + start, y + inset, length, thick);
            p.drawRoundedRect(cell, radius, radius, Qt::AbsoluteSize);
        }
        p.end();

        if (s == 0) {
            e.insert("meterposx", ceilText(real(e, "posx") + dx));
            e.insert("meterposy", ceilText(real(e, "posy") + dy));
            e.insert("meterwidth", ceilText(vertical ? thick : column));
            e.insert("meterheight", ceilText(vertical ? column : thick));
        }
        e.insert(places[s][0], ceilText(x + dx));
        e.insert(places[s][1], ceilText(y + dy));
        sheet.advance(w + 10);
    }
}

void drawroundmeter(Element &e, Sheet &sheet, Pictures &)
{
    const int w = sheet.side(e, "width");
    const int h = sheet.side(e, "height");
    const int row = squareRow(w, h);
    const int fillgrad = gradient(e, "fillgrad");
    const int bordergrad = gradient(e, "bordergrad");
    const int borderwd = outline(e, "borderwd");
    // The hole's diameter in whole numbers, its place in real ones.
    const int hole = int(qint64(w) * integer(e, "knobsize") / 100);
    const double offset = (100 - real(e, "knobsize")) * w / 200;

    struct Ring
    {
        const char *fill, *fillend, *border, *borderend, *xkey, *ykey;
    };
    static const Ring rings[] = {
        {"fill", "fillend", "border", "borderend", "upposx", "upposy"},
        {"selfill", "selfillend", "selborder", "selborderend", "selposx", "selposy"},
    };

    sheet.grow(2 * (w + 10), row);
    for (const Ring &ring : rings) {
        const QPoint at = sheet.place(w + 10, row);
        const int x = at.x(), y = at.y();
        // As the canvas paints the ring: the linear gradients over the
        // element's rectangle, Radial turning about the ring's centre.
        const QRectF element(x, y, w, h);
        const QColor first = colour(e, ring.fill), end = colour(e, ring.fillend);
        const QBrush fill = fillgrad == gradients::Radial ? gradients::levelRing(QRectF(x, y, w, w), first, end)
                                                         : gradients::fill(fillgrad, element, first, end);

        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        path.addEllipse(QRectF(x, y, w, w));
        path.addEllipse(QRectF(x + offset, y + offset, hole, hole));

        // The outline ends at the square's edge, as on the canvas.
        QPainter p;
        sheet.beginPicture(p, QRect(at, QSize(w, w)));
        p.setBrush(fill);
        p.setPen(gradients::outline(bordergrad, element, colour(e, ring.border), colour(e, ring.borderend), borderwd));
        p.drawPath(path);
        p.end();

        e.insert(ring.xkey, number(x));
        e.insert(ring.ykey, number(y));
        sheet.advance(w + 10);
    }
}

} // namespace sprite
