// Pictures of level meters: the linear meter's off and on cell strips and the
// round meter's two rings.
#include "pictureparts.h"

#include <QPainter>
#include <QPainterPath>

namespace sprite {

using namespace parts;

void drawmeter(Element &e, Sheet &sheet, Pictures &)
{
    const int w = side(e, "width");
    const int h = side(e, "height");
    const bool vertical = e.value("orientation") == "0";
    double cells = real(e, "cellsnb");
    if (cells > 10000)
        cells = 0; // no file may hang the export; the editor offers up to 180
    // The cell column is a sprite reference: percentages beyond 0..100 would
    // put it outside the strip.
    const double margin = share(e, "margin");
    const double cellheight = share(e, "cellheight");
    const double radius = real(e, "cellradius");
    const int borderwd = outline(e, "cellborderwd");

    // Cross size, length along the cells, and the cell arithmetic.
    const double across = vertical ? w : h;
    const double along = vertical ? h : w;
    const double thick = across * margin / 100;
    const double inset = (across - thick) / 2;
    const bool any = cells > 0;
    const double pitch = any ? (along - 2 * inset) / cells : 0;
    const double halfgap = any ? (1 - cellheight / 100) * along / cells / 2 : 0;
    const double length = pitch - 2 * halfgap;
    // No cells: an empty column. A strip too short for its cross inset has an
    // empty column where the strip ends.
    const double column = any ? qMax(0.0, (cells - 1) * pitch + halfgap + length) : 0;
    const double start = qMin(inset, along);
    const double dx = vertical ? inset : start, dy = vertical ? start : inset;

    sheet.grow(2 * w + 20, h);

    struct Strip
    {
        const char *fillgrad, *fill, *fillend, *bordergrad, *border, *borderend, *xkey, *ykey;
    };
    static const Strip strips[] = {
        {"selfillgrad", "selfill", "selfillend", "selbordergrad", "selborder", "selborderend", "meteroffposx",
         "meteroffposy"},
        {"overfillgrad", "overfill", "overfillend", "overbordergrad", "overborder", "overborderend", "meteronposx",
         "meteronposy"},
    };
    for (int s = 0; s < 2; ++s) {
        const Strip &strip = strips[s];
        const QPoint at = sheet.place(w + 10, h);
        const int x = at.x(), y = at.y();

        // One gradient across all the cells, over the whole strip, as the
        // canvas lays it over the element; no Radial kind.
        const int fillCode = gradient(e, strip.fillgrad);
        const QBrush fill = gradients::fill(
            fillCode == gradients::Vertical || fillCode == gradients::Horizontal ? fillCode : gradients::None,
            QRectF(x, y, w, h), colour(e, strip.fill), colour(e, strip.fillend));

        QPainter p(&sheet.canvas());
        p.setRenderHint(QPainter::Antialiasing);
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
        e.insert(strip.xkey, ceilText(x + dx));
        e.insert(strip.ykey, ceilText(y + dy));
        sheet.advance(w + 10);
    }
}

void drawroundmeter(Element &e, Sheet &sheet, Pictures &)
{
    const int w = side(e, "width");
    const int h = side(e, "height");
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

        QPainter p(&sheet.canvas());
        p.setRenderHint(QPainter::Antialiasing);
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
