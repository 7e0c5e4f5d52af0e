// State pictures of buttons and round buttons: the button's shape filled and
// outlined in each state's colours, with its icon recoloured on top.
#include "pictureparts.h"

#include "canvas/itemgeometry.h"
#include "model/mapvalues.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <new>

namespace sprite {

namespace {

struct State
{
    const char *flag;
    const char *fill, *fillend, *border, *borderend, *icon;
    const char *xkey, *ykey;
};

// Always drawn in this order.
const State states[] = {
    {"hasup", "fill", "fillend", "border", "borderend", "iconcolor", "upposx", "upposy"},
    {"hassel", "selfill", "selfillend", "selborder", "selborderend", "iconcoloron", "selposx", "selposy"},
    {"hasover", "overfill", "overfillend", "overborder", "overborderend", "iconcolorover", "overposx", "overposy"},
    {"hasoversel", "overselfill", "overselfillend", "overselborder", "overselborderend", "iconcoloronover",
     "overselposx", "overselposy"},
};

// The picture recoloured in `colour`, drawn scaled into `target` within
// `bounds` as drawing a recoloured copy of the whole picture would draw it,
// without making that copy (hundreds of megabytes for a large icon drawn
// small); the painter is clipped to `bounds`. Recolouring
// changes a pixel's colour, never its alpha; so the picture itself is drawn
// first, replacing the pixels under it, which tells the alpha that lands on
// each pixel; the pixels are put back and the recoloured ones drawn over
// them unscaled.
void drawRecoloured(QPainter &p, QImage &sheet, const QRect &target, const QRect &bounds, const QImage &picture,
                    const QColor &colour)
{
    const QRect area = target.intersected(bounds).intersected(sheet.rect());
    if (area.isEmpty())
        return;
    const QImage under = sheet.copy(area);
    if (under.isNull())
        throw std::bad_alloc();
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(target, picture);
    QImage tinted = sheet.copy(area);
    p.drawImage(area.topLeft(), under);
    p.restore();
    if (tinted.isNull())
        throw std::bad_alloc();
    Q_ASSERT(tinted.format() == QImage::Format_ARGB32_Premultiplied);
    const QRgb rgb = colour.rgb();
    for (int y = 0; y < tinted.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(tinted.scanLine(y));
        for (int x = 0; x < tinted.width(); ++x) {
            const int a = qAlpha(line[x]);
            line[x] = a > 0 ? qPremultiply((rgb & 0xffffff) | (uint(a) << 24)) : 0;
        }
    }
    p.drawImage(area.topLeft(), tinted);
}

void drawButtonStates(QMap<QString, QString> &e, Sheet &sheet, Pictures &pictures, bool round)
{
    // Negative sizes would shrink the sheet under pictures already drawn.
    const int w = sheet.side(e, "width");
    const int h = sheet.side(e, "height");
    const int bw = qMax(0, mapvalues::truncated(e.value("borderwd")));
    const int radius = mapvalues::truncated(e.value("radius"));
    // Every state takes the shared gradient codes, as on the canvas.
    const int fillgrad = parts::gradient(e, "fillgrad");
    const int bordergrad = parts::gradient(e, "bordergrad");
    const QString iconfile = e.value("iconfile");
    const bool icon = e.value("hasicon") == "1" && !iconfile.isEmpty();
    const double iconsize = parts::real(e, "iconsize");

    int n = 0;
    for (const State &s : states)
        n += e.value(s.flag) == "1";
    // The fit test covers the whole group; each state is then placed on its own.
    sheet.grow(n * (w + 10), h);

    for (const State &s : states) {
        if (e.value(s.flag) != "1")
            continue;
        const QPoint at = sheet.place(w + 10, h);
        const QRect picture(at, QSize(w, h));

        // A wide outline or a large icon ends at the picture's edge, as the
        // canvas ends it at the element's box.
        QPainter p;
        sheet.beginPicture(p, picture);
        // The gradients span the whole picture, not the shape inset from it.
        p.setBrush(gradients::fill(fillgrad, picture, parts::colour(e, s.fill), parts::colour(e, s.fillend)));
        p.setPen(gradients::outline(bordergrad, picture, parts::colour(e, s.border), parts::colour(e, s.borderend),
                                    bw));
        // The shape as the canvas outlines it, a round one on the square of
        // the width: the same path, so that an outline wider than the
        // button, which leaves the shape inside out, is drawn alike.
        QPainterPath shape;
        const QRectF inset = itemgeometry::insetRect(QRectF(at, QSizeF(w, round ? w : h)), bw);
        if (round)
            shape.addEllipse(inset);
        else
            shape.addRoundedRect(inset, radius, radius, Qt::AbsoluteSize);
        p.drawPath(shape);

        // An icon without a colour of its state shows nothing, as on the canvas.
        if (icon && QColor(e.value(s.icon)).isValid()) {
            const double side = qMin(w, h) * iconsize / 100.0;
            // Edges and side rounded each on their own.
            const QRect target(qRound(at.x() + w / 2.0 - side / 2), qRound(at.y() + h / 2.0 - side / 2),
                               qRound(side), qRound(side));
            const QImage image = pictures.recolourable(iconfile);
            if (!image.isNull())
                drawRecoloured(p, sheet.canvas(), target, picture, image, parts::colour(e, s.icon));
        }
        p.end();

        e.insert(s.xkey, QString::number(at.x()));
        e.insert(s.ykey, QString::number(at.y()));
        sheet.advance(w + 10);
    }
}

} // namespace

void drawbutton(QMap<QString, QString> &element, Sheet &sheet, Pictures &pictures)
{
    drawButtonStates(element, sheet, pictures, false);
}

void drawroundbutton(QMap<QString, QString> &element, Sheet &sheet, Pictures &pictures)
{
    drawButtonStates(element, sheet, pictures, true);
}

} // namespace sprite
