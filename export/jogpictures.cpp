// Pictures of jog wheels: body, clip mask for the cover art, logo, off and on
// rings, and the position marker.
#include "pictureparts.h"

#include <QPainter>
#include <QPainterPath>

namespace sprite {

using namespace parts;

namespace {

struct Colours
{
    const char *fillgrad, *fill, *fillend, *bordergrad, *border, *borderend, *width;
};

// A part with one gradient of its own, vertical over its bounds for any code
// but none, as on the canvas.
void paint(QPainter &p, const Element &e, const Colours &c, const QRectF &bounds)
{
    p.setBrush(gradients::partFill(gradient(e, c.fillgrad), bounds, colour(e, c.fill), colour(e, c.fillend)));
    p.setPen(gradients::partOutline(gradient(e, c.bordergrad), bounds, colour(e, c.border), colour(e, c.borderend),
                                    outline(e, c.width)));
}

// Each edge and the side rounded to the nearest whole pixel, halves upward.
QRect rounded(const QRectF &r)
{
    auto round = [](double v) { return int(std::floor(v + 0.5)); };
    return QRect(round(r.x()), round(r.y()), round(r.width()), round(r.height()));
}

// A picture stretched over `square`, clipped to the circle inscribed in `circle`.
void drawInCircle(QPainter &p, const QImage &picture, const QRectF &square, const QRectF &circle)
{
    if (picture.isNull())
        return;
    QPainterPath clip;
    clip.addEllipse(circle);
    p.save();
    p.setClipPath(clip, Qt::IntersectClip);
    p.drawImage(rounded(square), picture);
    p.restore();
}

// The side of the logo at the wheel's centre, as skin.xml names it.
int logoSide(const Element &e, int w)
{
    return int(qint64(w) * qMax(0, integer(e, "knobsize")) / 100);
}

// The width of the inner disc that shows the cover art, as the clip mask
// and skin.xml name it.
double discWidth(const Element &e, int w)
{
    return w * (1 - share(e, "ringsize") / 100);
}

} // namespace

QString jogProblem(const Element &e, const QString &name)
{
    // The logo the DJ application draws and the cover art it shows stand in
    // skin.xml as sizes of their own: below a pixel they would be named 0 wide.
    const int w = side(e, "width");
    if (e.value("customlogo") == "1" && logoSide(e, w) < 1)
        return QString("the logo of %1 is less than a pixel wide: give the jog a larger logo").arg(name);
    if (e.value("customjoglogo") == "1" && std::ceil(discWidth(e, w)) < 1)
        return QString("the cover art inside the ring of %1 is less than a pixel wide: give the jog a narrower ring")
            .arg(name);
    // The sticker is a picture of its own, which the player turns.
    if (w * real(e, "faderwidth") / 100 < 1)
        return QString("the sticker of %1 is less than a pixel wide").arg(name) + belowAPixel
               + ": make the sticker wider (Sticker W%)";
    if (w * real(e, "faderheight") / 200 < 1)
        return QString("the sticker of %1 is less than a pixel high").arg(name) + belowAPixel
               + ": make the sticker higher (Sticker H%)";
    return QString();
}

void drawjog(Element &e, Sheet &sheet, Pictures &pictures)
{
    static const Colours body = {"fillgrad", "fill", "fillend", "bordergrad", "border", "borderend", "borderknob"};
    static const Colours cap = {"faderfillgrad", "faderfill", "faderfillend", "faderbordergrad",
                                "faderborder", "faderborderend", "joglogoborderwd"};
    static const Colours fader = {"overselfillgrad", "overselfill", "overselfillend", "overselbordergrad",
                                  "overselborder", "overselborderend", "borderfader"};

    const int w = sheet.side(e, "width");
    const int row = squareRow(w, sheet.side(e, "height"));
    // A missing choice is the first, as on the canvas and the panel.
    const QString innerDisc = e.value("customjoglogo", "0");
    const QString logo = e.value("customlogo", "0");
    // The clip mask is a sprite reference and the logo's side a size: the
    // ring stays inside the wheel and no logo is of negative size.
    const double ringsize = share(e, "ringsize");
    const int ringwhole = int(share(e, "ringsize"));
    const double knobsize = qMax(0.0, real(e, "knobsize"));
    const int logoside = logoSide(e, w);

    const int cells = logo == "1" ? 5 : 6;
    sheet.grow(cells * (w + 10), row);

    auto cell = [&]() { return sheet.place(w + 10, row); };
    // Every picture is a square of the wheel's width: its parts and their
    // outlines end at its edge, as on the canvas.
    auto painter = [&](QPainter &p, const QPoint &at) { sheet.beginPicture(p, QRect(at, QSize(w, w))); };
    // The inner disc in real numbers, and the ring's hole in whole ones.
    auto disc = [&](const QPoint &at) {
        const double in = w * ringsize / 200;
        return QRectF(at.x() + in, at.y() + in, discWidth(e, w), discWidth(e, w));
    };
    auto hole = [&](const QPoint &at) {
        const qint64 in = qint64(w) * ringwhole / 200;
        return QRectF(at.x() + in, at.y() + in, w - qint64(w) * ringwhole / 100, w - qint64(w) * ringwhole / 100);
    };

    // Body, with the inner-disc picture inside the ring.
    QPoint at = cell();
    {
        QPainter p;
        painter(p, at);
        const QRectF square(at, QSizeF(w, w));
        // Filled as the canvas fills the wheel; its outline has no horizontal kind there.
        const int bordergrad = gradient(e, body.bordergrad);
        p.setBrush(gradients::fill(gradient(e, body.fillgrad), square, colour(e, body.fill), colour(e, body.fillend)));
        p.setPen(gradients::outline(bordergrad == gradients::Vertical ? bordergrad : gradients::None, square,
                                    colour(e, body.border), colour(e, body.borderend), outline(e, body.width)));
        p.drawEllipse(square);
        if (innerDisc == "2")
            drawInCircle(p, pictures.picture(e.value("textaction")), disc(at), disc(at));
    }
    e.insert("upposx", number(at.x()));
    e.insert("upposy", number(at.y()));
    sheet.advance(w + 10);

    // Clip mask: the inner disc black on white, for the cover art, within
    // the disc's square skin.xml names; the player reads nothing around it.
    at = cell();
    const QRectF mask = disc(at);
    const QRect named(int(std::ceil(mask.x())), int(std::ceil(mask.y())), int(std::ceil(mask.width())),
                      int(std::ceil(mask.height())));
    if (innerDisc == "1" || innerDisc == "2") {
        QPainter p;
        sheet.beginPicture(p, named);
        p.setPen(Qt::NoPen);
        p.fillRect(named, Qt::white);
        p.setBrush(Qt::black);
        p.drawEllipse(mask);
    }
    e.insert("clipmaskx", ceilText(mask.x()));
    e.insert("clipmasky", ceilText(mask.y()));
    e.insert("clipmaskw", ceilText(mask.width()));
    e.insert("clipmaskh", ceilText(mask.height()));
    sheet.advance(w + 10);

    e.insert("logowidth", number(logoside));
    e.insert("logoheight", number(logoside));
    if (logo != "1") {
        at = cell();
        const double in = w * (1 - knobsize / 100) / 2;
        const QRectF square(at.x() + in, at.y() + in, logoside, logoside);
        if (logo == "0" || logo == "2") {
            QPainter p;
            painter(p, at);
            if (logo == "0") {
                paint(p, e, cap, square);
                p.drawEllipse(square);
            } else {
                drawInCircle(p, pictures.picture(e.value("texttext")), square, square);
            }
        }
        e.insert("uplogoposx", number(at.x()));
        e.insert("uplogoposy", number(at.y()));
        sheet.advance(w + 10);
    }

    // The rings' gradients, as on the canvas, turn about the top as far as
    // the centre cap's outline is wide.
    static const char *const places[2][2] = {{"filloffposx", "filloffposy"}, {"fillonposx", "fillonposy"}};
    const int sweep = integer(e, "joglogoborderwd");
    for (int s = 0; s < 2; ++s) {
        const LitLook &ring = litLooks[s];
        at = cell();
        const QRectF square(at, QSizeF(w, w));
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        path.addEllipse(square);
        path.addEllipse(hole(at));
        QPainter p;
        painter(p, at);
        p.setBrush(gradients::ringFill(gradient(e, ring.fillgrad), square, sweep, colour(e, ring.fill),
                                       colour(e, ring.fillend)));
        p.setPen(gradients::ringOutline(gradient(e, ring.bordergrad), square, sweep, colour(e, ring.border),
                                        colour(e, ring.borderend), outline(e, "borderring")));
        p.drawPath(path);
        p.end();
        e.insert(places[s][0], number(at.x()));
        e.insert(places[s][1], number(at.y()));
        sheet.advance(w + 10);
    }

    // The marker, standing on the centre and pointing to 12 o'clock.
    at = cell();
    {
        const double fw = w * real(e, "faderwidth") / 100;
        const double fh = w * real(e, "faderheight") / 200;
        const QPointF m(at.x() + w / 2.0, at.y() + w / 2.0);
        const QRectF marker(m.x() - fw / 2, m.y() - fh, fw, fh);
        QPainter p;
        painter(p, at);
        paint(p, e, fader, marker);
        p.drawRect(marker);
    }
    e.insert("faderposx", number(at.x()));
    e.insert("faderposy", number(at.y()));
    sheet.advance(w + 10);
}

} // namespace sprite
