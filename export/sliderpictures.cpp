// Pictures of knobs (body, off ring, on ring, pointer) and faders (off track,
// on track, handle).
#include "pictureparts.h"

#include "canvas/previewgeometry.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace sprite {

using namespace parts;

namespace {

struct Colours
{
    const char *fillgrad, *fill, *fillend, *bordergrad, *border, *borderend, *width;
};

// Filled and outlined by the codes given, with the canvas's gradients laid
// over `area` (a Radial one out to `radius`, half the area's width unless
// given).
void paintByCodes(QPainter &p, const Element &e, const Colours &c, int fillCode, int outlineCode, const QRectF &area,
                  double radius = -1)
{
    p.setBrush(gradients::fill(fillCode, area, colour(e, c.fill), colour(e, c.fillend), radius));
    p.setPen(gradients::outline(outlineCode, area, colour(e, c.border), colour(e, c.borderend), outline(e, c.width)));
}

// The handle's size: its shares of the fader's own sides, whatever the
// orientation.
QSizeF handleSize(const Element &e)
{
    return QSizeF(side(e, "width") * share(e, "faderfdwidth") / 100,
                  side(e, "height") * share(e, "faderfdheight") / 100);
}

} // namespace

QString handleProblem(const Element &e, const QString &name)
{
    // The handle's picture is its own rectangle, recorded rounded up: below a
    // pixel it is drawn as a smear or not at all.
    const QSizeF handle = handleSize(e);
    if (handle.width() < 1)
        return QString("the handle of %1 is less than a pixel wide").arg(name) + belowAPixel
               + ": make the handle wider";
    if (handle.height() < 1)
        return QString("the handle of %1 is less than a pixel high").arg(name) + belowAPixel
               + ": make the handle higher";
    return QString();
}

QString pointerProblem(const Element &e, const QString &name)
{
    // The pointer stands in a picture of its own, which the player turns:
    // below a pixel it is an empty picture.
    if (e.value(knobPictures[KnobPointer].flag) != "1")
        return QString();
    const int w = side(e, "width");
    if (w * real(e, "faderwidth") / 100 < 1)
        return QString("the pointer of %1 is less than a pixel wide").arg(name) + belowAPixel
               + ": make the pointer wider (Fader W%)";
    if (w / 2.0 * real(e, "faderheight") / 100 < 1)
        return QString("the pointer of %1 is less than a pixel high").arg(name) + belowAPixel
               + ": make the pointer higher (Fader H%)";
    return QString();
}

void drawknob(Element &e, Sheet &sheet, Pictures &)
{
    // The colours of each picture, in the order of knobPictures.
    static const Colours colours[KnobPictures] = {
        {"fillgrad", "fill", "fillend", "bordergrad", "border", "borderend", "borderknob"},
        {"selfillgrad", "selfill", "selfillend", "selbordergrad", "selborder", "selborderend", "borderring"},
        {"overfillgrad", "overfill", "overfillend", "overbordergrad", "overborder", "overborderend", "borderring"},
        {"overselfillgrad", "overselfill", "overselfillend", "overselbordergrad", "overselborder",
         "overselborderend", "borderfader"},
    };
    const int w = sheet.side(e, "width");
    const int row = squareRow(w, sheet.side(e, "height"));
    const double knobsize = real(e, "knobsize");
    const double ringsize = real(e, "ringsize");
    const double angle = real(e, "angle");
    const double faderwidth = real(e, "faderwidth");
    const double faderheight = real(e, "faderheight");

    int n = 0;
    for (const Place &picture : knobPictures)
        n += e.value(picture.flag) == "1";
    sheet.grow(n * (w + 10), row);

    for (int k = 0; k < KnobPictures; ++k) {
        const Place &picture = knobPictures[k];
        if (e.value(picture.flag) != "1")
            continue;
        const QPoint at = sheet.place(w + 10, row);
        const QPointF m(at.x() + w / 2.0, at.y() + w / 2.0);
        const double r = w / 2.0;

        // Every part and outline ends at the square's edge, as on the canvas.
        QPainter p;
        sheet.beginPicture(p, QRect(at, QSize(w, w)));
        const Colours &c = colours[k];
        if (k == KnobBody) {
            const double d = w * knobsize / 100;
            const QRectF body(at.x() + (w - d) / 2, at.y() + (w - d) / 2, d, d);
            paintByCodes(p, e, c, gradient(e, c.fillgrad), gradient(e, c.bordergrad), body);
            p.drawEllipse(body);
        } else if (k == KnobOff || k == KnobOn) {
            // Symmetric about 12 o'clock, the gap at the bottom; the end colour
            // at its right-hand end, the first colour at its left-hand end.
            const QRectF square(at, QSizeF(w, w));
            const QPainterPath ring = previewgeometry::knobRingPath(square, angle, ringsize);
            p.setBrush(
                gradients::ringFill(gradient(e, c.fillgrad), square, angle, colour(e, c.fill), colour(e, c.fillend)));
            p.setPen(gradients::ringOutline(gradient(e, c.bordergrad), square, angle, colour(e, c.border),
                                            colour(e, c.borderend), outline(e, c.width)));
            p.drawPath(ring);
        } else {
            const double fw = w * faderwidth / 100;
            const double fh = r * faderheight / 100;
            const QRectF fader(m.x() - fw / 2, m.y() - fh, fw, fh);
            p.setBrush(gradients::partFill(gradient(e, c.fillgrad), fader, colour(e, c.fill), colour(e, c.fillend)));
            p.setPen(gradients::partOutline(gradient(e, c.bordergrad), fader, colour(e, c.border),
                                            colour(e, c.borderend), outline(e, c.width)));
            p.drawRect(fader);
        }
        p.end();

        e.insert(picture.xkey, number(at.x()));
        e.insert(picture.ykey, number(at.y()));
        sheet.advance(w + 10);
    }
}

void drawslider(Element &e, Sheet &sheet, Pictures &)
{
    static const Colours back = {"fillgrad", "fill", "fillend", "bordergrad", "border", "borderend", "borderwd"};
    // The lines share the back's outline gradient flag.
    static const Colours lines = {"selfillgrad", "selfill", "selfillend", "bordergrad",
                                  "selborder", "selborderend", "selborderwd"};
    static const Colours innerOff = {"overfillgrad", "overfill", "overfillend", "overbordergrad",
                                     "overborder", "overborderend", "innerborderwd"};
    static const Colours innerOn = {"overselfillgrad", "overselfill", "overselfillend", "overselbordergrad",
                                    "overselborder", "overselborderend", "innerborderwd"};
    static const Colours handle = {"faderfillgrad", "faderfill", "faderfillend", "faderbordergrad",
                                   "faderborder", "faderborderend", "faderborderwd"};

    const int w = sheet.side(e, "width");
    const int h = sheet.side(e, "height");
    const bool horizontal = integer(e, "orientation") == 1;
    const int radius = integer(e, "radius");
    // More lines than pixels along the track draw nothing more; the bound keeps a file from hanging us.
    const int count = qBound(0, integer(e, "lines"), 10000);
    const double linewidth = real(e, "faderlinewidth") / 100;
    const double lineheight = real(e, "faderlineheight") / 100;
    const int lineradius = integer(e, "faderlinradius");

    sheet.grow(3 * (w + 10), h);

    for (int k = 0; k < 3; ++k) {
        const QPoint at = sheet.place(w + 10, h);
        const double x = at.x(), y = at.y();
        const QRect cell(at, QSize(w, h));
        QPainter p;
        if (k < 2) {
            // The outlines end at the element's edge, as on the canvas.
            sheet.beginPicture(p, cell);
            const QRectF whole(x, y, w, h);
            paintByCodes(p, e, back, gradient(e, back.fillgrad), gradient(e, back.bordergrad), whole);
            p.drawRoundedRect(whole, radius, radius, Qt::AbsoluteSize);

            if (count > 0) {
                // Along the track for the first code, across it for the
                // second, whichever way the fader lies, as on the canvas; the
                // outline is the back's kind, top to bottom.
                const int code = gradient(e, lines.fillgrad);
                const int along = horizontal ? gradients::Horizontal : gradients::Vertical;
                const int across = horizontal ? gradients::Vertical : gradients::Horizontal;
                paintByCodes(p, e, lines,
                             code == gradients::Vertical     ? along
                             : code == gradients::Horizontal ? across
                                                             : gradients::None,
                             gradient(e, lines.bordergrad) == gradients::Vertical ? gradients::Vertical
                                                                                  : gradients::None,
                             whole);
                const double share = (horizontal ? w : h) / double(count);
                const double length = share * lineheight;
                const double margin = share * (1 - lineheight) / 2;
                const double thick = (horizontal ? h : w) * linewidth;
                for (int line = 0; line < count; ++line) {
                    const double start = line * share + margin;
                    const QRectF r = horizontal ? QRectF(x + start, y + (h - thick) / 2, length, thick)
                                                : QRectF(x + (w - thick) / 2, y + start, thick, length);
                    p.drawRoundedRect(r, lineradius, lineradius, Qt::AbsoluteSize);
                }
            }

            const double iw = w * real(e, "faderinwidth") / 100;
            const double ih = h * real(e, "faderinheight") / 100;
            const int inradius = integer(e, "faderinradius");
            const QRectF track(x + (w - iw) / 2, y + (h - ih) / 2, iw, ih);
            const Colours &inner = k == 0 ? innerOff : innerOn;
            // Over the track itself, as on the canvas, which shows the track
            // plain for a Radial code.
            const int fillCode = gradient(e, inner.fillgrad);
            paintByCodes(p, e, inner, fillCode == gradients::Radial ? gradients::None : fillCode,
                         gradient(e, inner.bordergrad), track);
            p.drawRoundedRect(track, inradius, inradius, Qt::AbsoluteSize);
            p.end();
            e.insert(k == 0 ? "slideroffposx" : "slideronposx", number(at.x()));
            e.insert(k == 0 ? "slideroffposy" : "slideronposy", number(at.y()));
        } else {
            // The whole handle, its outline too, in whole pixels of its
            // element-sized cell, is its sprite reference.
            const QSizeF handleSide = handleSize(e);
            const double fw = handleSide.width();
            const double fh = handleSide.height();
            const QRectF r(x + (w - fw) / 2, y + (h - fh) / 2, fw, fh);
            const QRect picture = previewgeometry::faderHandlePicture(cell, r, outline(e, handle.width));
            sheet.beginPicture(p, picture);
            const int fdradius = integer(e, "faderfdradius");
            paintByCodes(p, e, handle, gradient(e, handle.fillgrad), gradient(e, handle.bordergrad), r,
                         qMax(fw, fh) / 2);
            p.drawRoundedRect(r, fdradius, fdradius, Qt::AbsoluteSize);
            p.end();
            e.insert("sliderfaderposx", number(picture.x()));
            e.insert("sliderfaderposy", number(picture.y()));
            e.insert("sliderfaderwidth", number(picture.width()));
            e.insert("sliderfaderheight", number(picture.height()));
        }
        sheet.advance(w + 10);
    }
}

} // namespace sprite
