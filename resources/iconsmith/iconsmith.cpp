// iconsmith: draws every picture the editor compiles in, as PNG files.
//
// Usage: iconsmith <output folder>
//
// Everything is drawn from shapes (no fonts), so the output is the same on
// every machine that has the same Qt. Square icons are drawn in a 100 x 100
// unit space and scaled to their pixel size; the larger pictures are drawn in
// pixels.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <QtMath>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// One palette for the tool bar icons, so they read as a set.
const QColor ink(0x33, 0x40, 0x4d);
// Some drawings repeat these channel values as literals to add an alpha or to stand alone:
// songPosIcon and dropZoneIcon tint with ink and accent, pictureIcon and rainbow() reuse
// accentLight, yellow and green. A changed palette colour has to be changed there too.
const QColor accent(0x3e, 0xab, 0xf3);
const QColor accentDark(0x1f, 0x7f, 0xc0);
const QColor accentLight(0x9b, 0xd4, 0xfa);
const QColor red(0xe4, 0x45, 0x4f);
const QColor green(0x4c, 0xc2, 0x6b);
const QColor yellow(0xf2, 0xc2, 0x30);
const QColor paper(0xf4, 0xf7, 0xfa);
const QColor grey(0x9a, 0xa6, 0xb2);
const QColor unlit(0xcf, 0xd6, 0xdd);
const QColor placeholderGrey(0x8c, 0x8c, 0x8c);

// The width is in the painter's current units, so it scales with the icon: 7 units come out as
// 3.36 pixels in a 48 pixel icon. Round caps reach half the width past each end of a line, which
// is why callers pass FlatCap where a length or a gap has to be exact.
QPen pen(const QColor &c, qreal w, Qt::PenCapStyle cap = Qt::RoundCap,
         Qt::PenJoinStyle join = Qt::RoundJoin)
{
    return QPen(QBrush(c), w, Qt::SolidLine, cap, join);
}

// addPolygon leaves its outline open. Closing it makes a pen stroke the last edge as well and join
// it properly at the first corner.
QPainterPath polygonPath(std::initializer_list<QPointF> pts)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QVector<QPointF>(pts)));
    path.closeSubpath();
    return path;
}

// A radius of 0 or less gives plain square corners.
QPainterPath rectPath(const QRectF &r, qreal radius = 0)
{
    QPainterPath path;
    if (radius > 0)
        path.addRoundedRect(r, radius, radius);
    else
        path.addRect(r);
    return path;
}

QPainterPath circlePath(QPointF c, qreal r)
{
    QPainterPath path;
    path.addEllipse(c, r, r);
    return path;
}

// A filled arrow from `from` to `to`, its tip at `to`.
QPainterPath arrowPath(QPointF from, QPointF to, qreal shaft, qreal headWidth, qreal headLength)
{
    // The two points must differ, since the length is a divisor below. For (12, 50) to (88, 50)
    // with shaft 18, head width 56 and head length 38, the length is 76, u is (1, 0), n is (0, 1)
    // and the neck lies at x = 50. The outline then runs (12, 59), (50, 59), (50, 78), the tip,
    // (50, 22), (50, 41), (12, 41).
    const QLineF l(from, to);
    const qreal len = l.length();
    const QPointF u = (to - from) / len;
    const QPointF n(-u.y(), u.x());
    // The head is part of the total length, so it has to be shorter than the arrow; otherwise the
    // neck falls behind the start.
    const QPointF neck = from + u * (len - headLength);
    return polygonPath({from + n * (shaft / 2), neck + n * (shaft / 2), neck + n * (headWidth / 2), to,
                        neck - n * (headWidth / 2), neck - n * (shaft / 2), from - n * (shaft / 2)});
}

// "TNX" built from bars, so the wordmark does not depend on installed fonts.
// The letters are h high and start at `origin` (top left).
constexpr qreal kTnxWidth = 2.74; // total width in letter heights

QPainterPath tnxLetters(QPointF origin, qreal h)
{
    const qreal s = 0.2 * h;      // stroke
    // Three letters and two gaps give 3 * 0.8 + 2 * 0.17 = 2.74 letter heights, the value of
    // kTnxWidth. Callers centre the word with that constant, so it must change together with the
    // letter width or the gap.
    const qreal lw = 0.8 * h;     // letter width
    const qreal gap = 0.17 * h;
    // A diagonal moves sideways by lw - k = 0.55 h over its height, so a horizontal width of 0.25
    // h is about 0.22 h measured across the stroke, close to the 0.2 h of the straight bars.
    const qreal k = 1.25 * s;     // horizontal width of a diagonal stroke
    const qreal t = origin.y(), b = origin.y() + h;
    qreal x = origin.x();

    QPainterPath path;
    // The bars overlap, and a painter path fills by the odd-even rule, so merely adding them would
    // leave holes where two cross. Uniting them gives one solid outline.
    auto add = [&path](const QPainterPath &p) { path = path.united(p); };

    // T
    add(rectPath(QRectF(x, t, lw, s)));
    add(rectPath(QRectF(x + lw / 2 - s / 2, t, s, h)));
    x += lw + gap;
    // N
    add(rectPath(QRectF(x, t, s, h)));
    add(rectPath(QRectF(x + lw - s, t, s, h)));
    add(polygonPath({{x, t}, {x + k, t}, {x + lw, b}, {x + lw - k, b}}));
    x += lw + gap;
    // X
    add(polygonPath({{x, t}, {x + k, t}, {x + lw, b}, {x + lw - k, b}}));
    add(polygonPath({{x + lw, t}, {x + lw - k, t}, {x, b}, {x + k, b}}));
    return path;
}

// Deterministic noise for the waveforms: the same pictures on every run.
class Noise
{
public:
    // The two extra values let at() read a pair of neighbours for every position from 0 up to
    // count + 1.
    Noise(quint32 seed, int count) : values(count + 2)
    {
        quint32 state = seed;
        for (double &v : values) {
            // The arithmetic is unsigned and wraps at 2^32, which is well defined and the same on
            // every platform. The low bits of such a generator repeat quickly, so the next line
            // drops eight of them and scales the other 24 into [0, 1).
            state = state * 1664525u + 1013904223u;
            v = (state >> 8) / double(1u << 24);
        }
    }
    // Smooth value in [0, 1) at position t measured in control points.
    double at(double t) const
    {
        // The index is limited so that i + 1 stays inside the vector. The fraction is not limited,
        // so positions past the end run over the last pair again and again; callers keep t within
        // the count they asked for.
        const int i = qBound(0, int(std::floor(t)), int(values.size()) - 2);
        const double f = t - std::floor(t);
        // Cosine easing makes the curve flat at each control point, so neighbouring pieces meet
        // without a kink. A fraction of 0.25 gives a weight of about 0.15, and 0.5 gives exactly
        // 0.5.
        const double w = (1 - std::cos(f * M_PI)) / 2;
        return values[i] * (1 - w) + values[i + 1] * w;
    }

private:
    std::vector<double> values;
};

// Loudness of a made-up track over its length (0..1): intro, verse,
// breakdown, drop, outro.
double songShape(double f)
{
    struct Span { double from, to, level; };
    // The spans join without gaps or overlaps, so at most one matches. The last ends at 1.01
    // because the upper bound is exclusive and f = 1, the right edge of a wave, still has to find
    // its level.
    static const Span spans[] = {
        {0.00, 0.08, 0.45}, {0.08, 0.38, 0.80}, {0.38, 0.48, 0.42},
        {0.48, 0.86, 0.97}, {0.86, 1.01, 0.55}};
    double level = 0.5;
    for (const Span &s : spans) {
        if (f >= s.from && f < s.to) {
            level = s.level;
            // soften the step into the next section
            const double edge = (f - s.from) / 0.02;
            // Over the first 0.02 of a section the level moves from 0.6 to the section's own,
            // whatever the section before had. At f = 0.09 the edge is 0.5, which gives 0.8 * 0.5
            // + 0.6 * 0.5 = 0.7. The first section has nothing before it and starts at its full
            // level.
            if (edge < 1 && s.from > 0)
                level = level * edge + 0.6 * (1 - edge);
        }
    }
    return level;
}

// A wave symmetric about the horizontal centre line of `r`; amp(x) in 0..1.
QPainterPath mirroredWave(const QRectF &r, const std::function<double(double)> &amp, qreal step = 1)
{
    const qreal c = r.center().y();
    const qreal half = r.height() / 2;
    QPolygonF top, bottom;
    // The small tolerance keeps the point at the right edge when repeated adding of the step has
    // drifted slightly past it.
    for (qreal x = r.left(); x <= r.right() + 0.01; x += step) {
        // amp gets the position as a fraction of the width. Results outside 0..1 are cut, so the
        // wave cannot leave the rectangle: with a height of 60, an amplitude of 0.6 spans y = 12
        // to 48.
        const double a = qBound(0.0, amp((x - r.left()) / r.width()), 1.0);
        top << QPointF(x, c - a * half);
        // The lower points are put in front so that they run from right to left. Joined to the
        // upper points they go once around the shape; in the same direction the outline would
        // cross itself.
        bottom.prepend(QPointF(x, c + a * half));
    }
    QPainterPath path;
    path.addPolygon(top + bottom);
    path.closeSubpath();
    return path;
}

// ---------------------------------------------------------------- tool bar

enum class Edge { Top, Bottom, Left, Right };

void alignEdge(QPainter &p, Edge edge)
{
    // Drawn for the top edge, then turned for the others.
    QTransform t;
    // Bottom maps y to 100 - y, Left swaps x and y, and Right maps (x, y) to (100 - y, x). The
    // edge line at y = 12 thus lands at y = 88, x = 12 and x = 88.
    switch (edge) {
    case Edge::Top: break;
    case Edge::Bottom: t = QTransform(1, 0, 0, -1, 0, 100); break;
    case Edge::Left: t = QTransform(0, 1, 1, 0, 0, 0); break;
    case Edge::Right: t = QTransform(0, 1, -1, 0, 100, 0); break;
    }
    // The true argument combines this with the transform already set. Replacing it would lose the
    // scale from render() and draw the 100 units as 100 pixels.
    p.setTransform(t, true);
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawRoundedRect(QRectF(16, 20, 28, 68), 5, 5);
    p.setBrush(accentLight);
    p.drawRoundedRect(QRectF(56, 20, 28, 42), 5, 5);
    p.setPen(pen(ink, 7));
    p.drawLine(QPointF(8, 12), QPointF(92, 12));
}

void alignCentre(QPainter &p, bool verticalLine)
{
    // Swapping x and y turns the horizontal line at y = 50 into a vertical one at x = 50. Both
    // boxes are centred on 50, so they stay centred on the line.
    if (verticalLine)
        p.setTransform(QTransform(0, 1, 1, 0, 0, 0), true);
    // Boxes centred on a horizontal line.
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawRoundedRect(QRectF(14, 14, 30, 72), 5, 5);
    p.setBrush(accentLight);
    p.drawRoundedRect(QRectF(56, 29, 30, 42), 5, 5);
    p.setPen(pen(ink, 7));
    p.drawLine(QPointF(6, 50), QPointF(94, 50));
}

void stacking(QPainter &p, bool toFront)
{
    // The lower right square is painted last and covers the overlap from 40 to 60. Only the
    // colours change: the accent marks the item being moved, in front or behind, and the arrow
    // fills the corner that the squares leave free on that side.
    const QRectF back(8, 8, 52, 52), front(40, 40, 52, 52);
    p.setPen(pen(ink, 4));
    p.setBrush(toFront ? paper : accent);
    p.drawRoundedRect(back, 6, 6);
    p.setBrush(toFront ? accent : paper);
    p.drawRoundedRect(front, 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    if (toFront)
        p.drawPath(arrowPath({80, 34}, {80, 2}, 8, 24, 16));
    else
        p.drawPath(arrowPath({20, 66}, {20, 98}, 8, 24, 16));
}

void cloneIcon(QPainter &p)
{
    p.setPen(pen(ink, 4));
    p.setBrush(paper);
    p.drawRoundedRect(QRectF(8, 8, 56, 56), 7, 7);
    p.setBrush(accent);
    p.drawRoundedRect(QRectF(36, 36, 56, 56), 7, 7);
    // The plus is centred on the front square, whose middle is at 36 + 28 = 64. Flat caps keep
    // both strokes at exactly 28 units.
    p.setPen(pen(Qt::white, 8, Qt::FlatCap));
    p.drawLine(QPointF(64, 50), QPointF(64, 78));
    p.drawLine(QPointF(50, 64), QPointF(78, 64));
}

void deleteIcon(QPainter &p)
{
    p.setPen(pen(ink, 6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(38, 8, 24, 12), 3, 3);
    p.drawLine(QPointF(14, 22), QPointF(86, 22));
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    QPainterPath body = polygonPath({{22, 30}, {78, 30}, {72, 92}, {28, 92}});
    p.drawPath(body);
    p.setPen(pen(Qt::white, 5));
    // The round caps add 2.5 units at each end, so the bars cover y = 39.5 to 82.5 and stay inside
    // the red body, which runs from 30 to 92.
    for (qreal x : {38.0, 50.0, 62.0})
        p.drawLine(QPointF(x, 42), QPointF(x, 80));
}

void lockIcon(QPainter &p, bool locked)
{
    QPainterPath shackle;
    if (locked) {
        shackle.moveTo(32, 48);
        shackle.lineTo(32, 32);
        // Qt counts arc angles counter-clockwise from three o'clock. Starting at 180 with a sweep
        // of -180 goes over the top from the left leg at (32, 32) to the right one at (68, 32).
        shackle.arcTo(QRectF(32, 14, 36, 36), 180, -180);
        shackle.lineTo(68, 48);
    } else {
        shackle.moveTo(68, 48);
        shackle.lineTo(68, 22);
        // The open shackle is built from the right leg, 10 units higher, and sweeps the other way.
        // Its left leg stops at y = 30, clear of the body that starts at 44.
        shackle.arcTo(QRectF(32, 4, 36, 36), 0, 180);
        shackle.lineTo(32, 30);
    }
    p.setPen(pen(grey, 9, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shackle);
    p.setPen(Qt::NoPen);
    p.setBrush(locked ? ink : accentDark);
    // The body is painted after the shackle so that it hides the leg ends, which reach down to y =
    // 48.
    p.drawRoundedRect(QRectF(18, 44, 64, 50), 8, 8);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(50, 63), 7, 7);
    p.drawRect(QRectF(47, 63, 6, 18));
}

void groupItemsIcon(QPainter &p)
{
    QPen dash = pen(ink, 3, Qt::FlatCap, Qt::MiterJoin);
    // Dash lengths count in pen widths, so with a pen of 3 this makes dashes of 9 units and gaps
    // of 7.5.
    dash.setDashPattern({3, 2.5});
    p.setPen(dash);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(10, 10, 80, 80));
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawRoundedRect(QRectF(22, 22, 26, 26), 4, 4);
    p.setBrush(accentDark);
    p.drawEllipse(QRectF(54, 22, 26, 26));
    p.setBrush(grey);
    p.drawRoundedRect(QRectF(22, 56, 58, 22), 4, 4);
    p.setBrush(ink);
    // The corner handles come last so that they cover the dashes. Each is 12 units wide and
    // centred on a corner of the frame, so the outermost one starts at 10 - 6 = 4, inside the
    // icon.
    for (QPointF c : {QPointF(10, 10), QPointF(90, 10), QPointF(10, 90), QPointF(90, 90)})
        p.drawRect(QRectF(c - QPointF(6, 6), QSizeF(12, 12)));
}

void placementIcon(QPainter &p, bool mirror)
{
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawPath(polygonPath({{8, 82}, {40, 82}, {40, 18}}));
    p.setBrush(accentDark);
    // The mirrored triangle takes each x to 100 - x, so 8 becomes 92 and 40 becomes 60. The other
    // branch moves the first triangle 52 units to the right without turning it.
    if (mirror)
        p.drawPath(polygonPath({{92, 82}, {60, 82}, {60, 18}}));
    else
        p.drawPath(polygonPath({{60, 82}, {92, 82}, {92, 18}}));
    if (mirror) {
        QPen axis = pen(ink, 4, Qt::FlatCap);
        axis.setDashPattern({2.5, 2});
        p.setPen(axis);
        p.drawLine(QPointF(50, 6), QPointF(50, 94));
    }
}

void gradientSwatch(QPainter &p, int kind)
{
    const QRectF r(8, 8, 84, 84);
    QBrush brush;
    const QColor dark(0x0f, 0x33, 0x4d);
    if (kind == 0) {
        brush = QBrush(accent);
    } else if (kind == 1 || kind == 2) {
        // Kind 1 runs from top to bottom and kind 2 from left to right. The end points lie on the
        // edges of the swatch, so both end colours are reached exactly there.
        QLinearGradient g(kind == 1 ? QPointF(50, 8) : QPointF(8, 50),
                          kind == 1 ? QPointF(50, 92) : QPointF(92, 50));
        g.setColorAt(0, accentLight);
        g.setColorAt(1, dark);
        brush = QBrush(g);
    } else {
        // Any other kind is drawn as the radial one. The corners of the square lie about 59 units
        // from the centre, beyond the radius of 46, and are filled with the last stop's colour.
        QRadialGradient g(QPointF(50, 50), 46);
        g.setColorAt(0, Qt::white);
        g.setColorAt(0.45, accent);
        g.setColorAt(1, dark);
        brush = QBrush(g);
    }
    p.setPen(pen(ink, 4));
    p.setBrush(brush);
    p.drawRoundedRect(r, 10, 10);
}

// ---------------------------------------------------------------- palette

// A mouse pointer on the palette's button icons: buttons are what is clicked.
void pointer(QPainter &p, QPointF tip)
{
    // The tip is the origin of the outline, so moving the path by `tip` puts the point of the
    // arrow exactly there. It reaches 24 units right and 35 down; from (56, 52) it ends at y = 87.
    // The path is mapped, not the painter, so the caller's coordinates stay as they were.
    QPainterPath arrow = polygonPath({{0, 0}, {0, 31}, {8, 24}, {13, 35}, {19, 32.5}, {14, 22}, {24, 22}});
    p.setPen(pen(ink, 3));
    p.setBrush(Qt::white);
    p.drawPath(QTransform::fromTranslate(tip.x(), tip.y()).map(arrow));
}

void buttonIcon(QPainter &p)
{
    QLinearGradient g(0, 18, 0, 66);
    g.setColorAt(0, accentLight);
    g.setColorAt(1, accent);
    p.setPen(pen(accentDark, 4));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(6, 18, 82, 48), 12, 12);
    pointer(p, {56, 46});
}

void roundButtonIcon(QPainter &p)
{
    QLinearGradient g(0, 6, 0, 82);
    g.setColorAt(0, accentLight);
    g.setColorAt(1, accent);
    p.setPen(pen(accentDark, 4));
    p.setBrush(g);
    p.drawEllipse(QPointF(44, 44), 38, 38);
    pointer(p, {56, 52});
}

void knobIcon(QPainter &p)
{
    const QRectF ring(12, 12, 76, 76);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(unlit, 9, Qt::FlatCap));
    // drawArc takes sixteenths of a degree, and a negative sweep runs clockwise. From 225 degrees,
    // lower left, 270 degrees lead to the lower right and leave a quarter open at the bottom.
    p.drawArc(ring, 225 * 16, -270 * 16);
    p.setPen(pen(accent, 9, Qt::FlatCap));
    p.drawArc(ring, 225 * 16, -170 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(QPointF(50, 50), 26, 26);
    // The pointer has to match the end of the lit arc, so the 170 here and in the arc above belong
    // together. The angle is 55 degrees. Screen y grows downwards, hence the minus before the
    // sine: the outer end lies near (62.6, 32).
    const qreal a = qDegreesToRadians(225.0 - 170.0);
    p.setPen(pen(Qt::white, 6));
    p.drawLine(QPointF(50 + 8 * std::cos(a), 50 - 8 * std::sin(a)),
               QPointF(50 + 22 * std::cos(a), 50 - 22 * std::sin(a)));
}

void faderIcon(QPainter &p)
{
    p.setPen(pen(grey, 3, Qt::FlatCap));
    for (int i = 0; i <= 7; ++i) {
        // Eight marks share seven intervals, so they run from y = 12 to y = 88, about 10.9 units
        // apart.
        const qreal y = 12 + i * 76 / 7.0;
        p.drawLine(QPointF(22, y), QPointF(34, y));
        p.drawLine(QPointF(66, y), QPointF(78, y));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRoundedRect(QRectF(45, 6, 10, 88), 5, 5);
    p.setPen(pen(accentDark, 3));
    p.setBrush(accent);
    p.drawRoundedRect(QRectF(24, 50, 52, 20), 4, 4);
    p.setPen(pen(Qt::white, 3, Qt::FlatCap));
    p.drawLine(QPointF(30, 60), QPointF(70, 60));
}

void textIcon(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRect(QRectF(16, 10, 68, 15));
    // The stem is 15 units wide and starts at 42.5, which centres it at 50 under the bar.
    p.drawRect(QRectF(42.5, 10, 15, 70));
    p.setBrush(accent);
    p.drawRoundedRect(QRectF(12, 86, 76, 7), 3.5, 3.5);
}

void textGroupIcon(QPainter &p)
{
    const QColor colours[] = {ink, accent, red};
    for (int i = 0; i < 3; ++i) {
        // Letters of 28 units at a pitch of 32 start at 4, 36 and 68, so the last one ends at 96
        // and the margins are equal.
        const qreal x = 4 + i * 32;
        p.setPen(Qt::NoPen);
        p.setBrush(colours[i]);
        p.drawRect(QRectF(x, 28, 28, 9));
        p.drawRect(QRectF(x + 9.5, 28, 9, 44));
    }
}

void vuMeterIcon(QPainter &p)
{
    const int cells = 8;
    const int levels[2] = {7, 5};
    for (int col = 0; col < 2; ++col) {
        const qreal x = col == 0 ? 22 : 54;
        for (int i = 0; i < cells; ++i) {
            // Cells are counted from the bottom: 9 units high at a pitch of 11, the lowest
            // covering 85 to 94 and the highest 8 to 17.
            const qreal y = 94 - (i + 1) * 11 + 2;
            QColor c = unlit;
            if (i < levels[col])
                c = i < 4 ? green : (i < 6 ? yellow : red);
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawRoundedRect(QRectF(x, y, 24, 9), 2, 2);
        }
    }
}

void roundVisualIcon(QPainter &p)
{
    const int segments = 10;
    const qreal sweep = 270.0, step = sweep / segments, gap = 5;
    const QRectF r(14, 14, 72, 72);
    for (int i = 0; i < segments; ++i) {
        QColor c = unlit;
        if (i < 7)
            c = i < 5 ? green : (i < 6 ? yellow : red);
        // The flat cap keeps the gaps open. On a 14 unit pen, round caps would add 7 units, about
        // 11 degrees on this radius, at each end of a segment.
        p.setPen(pen(c, 14, Qt::FlatCap));
        // Each step is 27 degrees, of which 22 are drawn; starting half a gap later centres the
        // segment in its step. The first starts at 222.5 degrees, 3560 sixteenths, and sweeps
        // -352.
        const qreal start = 225 - i * step - gap / 2;
        p.drawArc(r, int(start * 16), int(-(step - gap) * 16));
    }
}

QGradientStops rainbow()
{
    return {{0.0, QColor(0xe4, 0x2b, 0x3a)}, {0.2, QColor(0xf2, 0xc2, 0x30)},
            {0.4, QColor(0x4c, 0xc2, 0x6b)}, {0.6, QColor(0x2f, 0xc8, 0xd8)},
            {0.8, QColor(0x3e, 0x6b, 0xf3)}, {1.0, QColor(0xc0, 0x3e, 0xe0)}};
}

void colourVisualRoundIcon(QPainter &p)
{
    // The same colours as the rectangle, closed into a loop.
    QConicalGradient g(QPointF(50, 50), 90);
    const QGradientStops stops = rainbow();
    for (int i = 0; i < stops.size(); ++i)
        g.setColorAt(i / qreal(stops.size()), stops[i].second);
    g.setColorAt(1, stops.first().second);
    p.setPen(pen(ink, 4));
    p.setBrush(g);
    p.drawEllipse(QPointF(50, 50), 40, 40);
}

void colourVisualRectIcon(QPainter &p)
{
    QLinearGradient g(10, 0, 90, 0);
    g.setStops(rainbow());
    p.setPen(pen(ink, 4));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(8, 22, 84, 56), 6, 6);
}

void eqIcon(QPainter &p)
{
    const qreal heights[] = {28, 50, 72, 84, 62, 74, 52, 38, 24};
    const int n = 9;
    const qreal slot = 88.0 / n, bw = slot * 0.72;
    // One gradient spans the whole icon, so a bar shows the part at its own height: only bars that
    // reach up near y = 8 get the light end.
    QLinearGradient g(0, 8, 0, 92);
    g.setColorAt(0, accentLight);
    g.setColorAt(1, accentDark);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    for (int i = 0; i < n; ++i)
        p.drawRoundedRect(QRectF(6 + i * slot + (slot - bw) / 2, 92 - heights[i], bw, heights[i]), 1.5, 1.5);
}

void eqRoundIcon(QPainter &p)
{
    const int n = 16;
    // There must be one length per spoke. Spokes start 24 units from the centre, so 26 is the
    // longest that still ends inside the icon, at a distance of 50.
    const qreal lengths[] = {20, 14, 24, 18, 12, 22, 16, 26, 20, 12, 18, 24, 14, 20, 16, 22};
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < n; ++i) {
        // Taking off a quarter turn puts the first spoke at the top. As y grows downwards,
        // increasing angles go clockwise, 22.5 degrees at a time.
        const qreal a = 2 * M_PI * i / n - M_PI / 2;
        const QPointF u(std::cos(a), std::sin(a));
        p.setPen(pen(i % 2 ? accentDark : accent, 6, Qt::FlatCap));
        p.drawLine(QPointF(50, 50) + u * 24, QPointF(50, 50) + u * (24 + lengths[i]));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(QPointF(50, 50), 17, 17);
}

void rectIcon(QPainter &p)
{
    p.setPen(pen(accentDark, 5, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(accent);
    p.drawRect(QRectF(14, 14, 72, 72));
}

void circleIcon(QPainter &p)
{
    p.setPen(pen(accentDark, 5));
    p.setBrush(accent);
    p.drawEllipse(QPointF(50, 50), 38, 38);
}

void pictureIcon(QPainter &p)
{
    const QRectF frame(6, 14, 88, 72);
    p.setPen(Qt::NoPen);
    QLinearGradient sky(0, 14, 0, 86);
    sky.setColorAt(0, QColor(0x9b, 0xd4, 0xfa));
    sky.setColorAt(1, QColor(0xe6, 0xf4, 0xfd));
    p.setBrush(sky);
    p.drawRoundedRect(frame, 6, 6);
    p.save();
    // The hills reach into the corners of the picture, so they are clipped to the rounded frame.
    // The clip is undone before the outline is drawn, because it would cut away the outer half of
    // that stroke.
    p.setClipPath(rectPath(frame, 6));
    p.setBrush(yellow);
    p.drawEllipse(QPointF(70, 34), 8, 8);
    p.setBrush(QColor(0x5a, 0x7d, 0x9a));
    p.drawPath(polygonPath({{6, 86}, {36, 42}, {60, 76}, {94, 86}}));
    p.setBrush(QColor(0x4c, 0x9a, 0x6a));
    p.drawPath(polygonPath({{30, 86}, {62, 52}, {94, 80}, {94, 86}}));
    p.restore();
    p.setPen(pen(ink, 5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(frame, 6, 6);
}

void vinyl(QPainter &p, QPointF c, qreal r, const QColor &label)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x14, 0x16, 0x1a));
    p.drawEllipse(c, r, r);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x34, 0x38, 0x40), r / 60));
    // The grooves begin at 0.45 r, outside the label of 0.36 r, and end at 0.94 r, just inside the
    // rim, which makes eight rings. Spacing and pen width follow r, so the record looks the same
    // in the small icon and in the large cover.
    for (qreal gr = r * 0.45; gr < r * 0.95; gr += r * 0.07)
        p.drawEllipse(c, gr, gr);
    // A soft light reflection across the grooves.
    QConicalGradient shine(c, 45);
    shine.setColorAt(0.0, QColor(255, 255, 255, 0));
    shine.setColorAt(0.06, QColor(255, 255, 255, 40));
    shine.setColorAt(0.12, QColor(255, 255, 255, 0));
    shine.setColorAt(0.5, QColor(255, 255, 255, 0));
    shine.setColorAt(0.56, QColor(255, 255, 255, 40));
    shine.setColorAt(0.62, QColor(255, 255, 255, 0));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawEllipse(c, r, r);
    // The label and the spindle hole are painted after the reflection, which therefore lies on the
    // grooves only.
    p.setBrush(label);
    p.drawEllipse(c, r * 0.36, r * 0.36);
    p.setBrush(QColor(0x14, 0x16, 0x1a));
    p.drawEllipse(c, r * 0.05, r * 0.05);
}

void coverIcon(QPainter &p)
{
    // The record goes first and the sleeve covers its left part; the record spans x = 26 to 94 and
    // the sleeve ends at 68.
    vinyl(p, QPointF(60, 54), 34, red);
    QLinearGradient g(8, 18, 66, 86);
    g.setColorAt(0, accent);
    g.setColorAt(1, QColor(0x5b, 0x2a, 0x6e));
    p.setPen(pen(ink, 3));
    p.setBrush(g);
    p.drawRect(QRectF(6, 20, 62, 62));
    // a music note on the sleeve
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(30, 64), 8, 6.5);
    p.drawRect(QRectF(34, 32, 5, 32));
    p.drawPath(polygonPath({{34, 32}, {50, 38}, {50, 46}, {39, 42}}));
}

void videoIcon(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRoundedRect(QRectF(6, 18, 88, 64), 8, 8);
    p.setBrush(paper);
    for (int i = 0; i < 6; ++i) {
        // Six holes at a pitch of 14 run from x = 12 to x = 88, leaving 6 units to each end of the
        // film.
        p.drawRect(QRectF(12 + i * 14, 22, 6, 5));
        p.drawRect(QRectF(12 + i * 14, 73, 6, 5));
    }
    p.setBrush(accent);
    p.drawPath(polygonPath({{40, 36}, {40, 64}, {64, 50}}));
}

void jogIcon(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(QPointF(50, 50), 46, 46);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(accent, 6));
    p.drawEllipse(QPointF(50, 50), 37, 37);
    p.setPen(pen(QColor(0x55, 0x62, 0x70), 1.5));
    // The rings have radii 20, 24, 28 and 32, between the hub of 14 and the inner edge of the blue
    // ring at 34.
    for (qreal r = 20; r < 33; r += 4)
        p.drawEllipse(QPointF(50, 50), r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The mark is drawn after the blue ring because it crosses it: the mark covers y = 7 to 23,
    // the ring's top y = 10 to 16.
    p.drawRoundedRect(QRectF(47, 7, 6, 16), 2, 2);
    p.setBrush(grey);
    p.drawEllipse(QPointF(50, 50), 14, 14);
    p.setBrush(ink);
    p.drawEllipse(QPointF(50, 50), 4, 4);
}

void songPosIcon(QPainter &p)
{
    const QRectF bar(6, 30, 88, 40);
    p.setPen(Qt::NoPen);
    p.setBrush(paper);
    p.drawRoundedRect(bar, 4, 4);
    Noise n(7, 40);
    p.setBrush(accent);
    p.drawPath(mirroredWave(bar.adjusted(3, 4, -3, -4),
                            [&](double f) { return 0.25 + 0.7 * n.at(f * 30); }, 0.5));
    p.setBrush(QColor(0x33, 0x40, 0x4d, 110));
    // The half-transparent layer lies over the wave and darkens its first third, from x = 6 to
    // about 35.
    p.drawRect(QRectF(bar.left(), bar.top(), bar.width() / 3, bar.height()));
    p.setPen(pen(ink, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(bar, 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    p.drawPath(polygonPath({{66, 14}, {82, 14}, {74, 28}}));
}

void scratchIcon(QPainter &p)
{
    Noise n(11, 80);
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawPath(mirroredWave(QRectF(4, 18, 92, 64), [&](double f) {
        // The fraction of f * 6 restarts six times, so six hits appear, each jumping to 1 and
        // decaying to about 0.02 before the next. The noise only roughens a hit by up to 40 %, and
        // the 0.15 below keeps a thin line between hits.
        const double beat = std::exp(-std::fmod(f * 6, 1.0) * 4);
        return 0.15 + 0.75 * beat * (0.6 + 0.4 * n.at(f * 60));
    }, 0.5));
    p.setPen(pen(red, 5, Qt::FlatCap));
    p.drawLine(QPointF(50, 6), QPointF(50, 94));
}

void rhythmIcon(QPainter &p)
{
    const qreal heights[] = {22, 52, 30, 66, 26, 48, 74, 30, 56, 36, 62};
    p.setPen(pen(accent, 5, Qt::FlatCap));
    for (int i = 0; i < 11; ++i) {
        const qreal x = 10 + i * 8;
        p.drawLine(QPointF(x, 84), QPointF(x, 84 - heights[i]));
    }
    p.setPen(pen(ink, 4));
    p.drawLine(QPointF(4, 86), QPointF(96, 86));
}

void blockIcon(QPainter &p)
{
    const qreal heights[] = {30, 58, 40, 74, 48, 64};
    p.setPen(pen(accentDark, 2.5, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(accent);
    // With a pitch of 15.3 the sixth bar ends at 5 + 76.5 + 13 = 94.5, which leaves about the same
    // margin as on the left.
    for (int i = 0; i < 6; ++i)
        p.drawRect(QRectF(5 + i * 15.3, 88 - heights[i], 13, heights[i]));
}

void waveIcon(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawPath(mirroredWave(QRectF(6, 14, 88, 72), [](double f) {
        // The half sine brings the wave down to 0.08 at both ends, and the inner sine makes seven
        // humps under it. In the middle both are 1, which gives the full height.
        const double envelope = std::sin(f * M_PI);
        return 0.08 + 0.92 * envelope * std::abs(std::sin(f * M_PI * 7));
    }, 0.5));
    p.setPen(pen(ink, 3));
    p.drawLine(QPointF(4, 50), QPointF(96, 50));
}

void browserIcon(QPainter &p)
{
    const QRectF window(6, 10, 88, 80);
    p.setPen(Qt::NoPen);
    p.setBrush(paper);
    p.drawRoundedRect(window, 6, 6);
    p.save();
    // The clip gives the square title bar the rounded upper corners of the window.
    p.setClipPath(rectPath(window, 6));
    p.setBrush(ink);
    p.drawRect(QRectF(6, 10, 88, 18));
    p.setBrush(accentLight);
    p.drawRect(QRectF(6, 34, 88, 13));
    p.restore();
    for (int i = 0; i < 4; ++i) {
        // Rows start at y = 37, 50, 63 and 76. The first lies on the highlighted strip from 34 to
        // 47 and takes the darker colours; every second text bar is 14 units shorter.
        const qreal y = 37 + i * 13;
        p.setBrush(i == 0 ? accentDark : accent);
        p.drawRect(QRectF(13, y, 8, 8));
        p.setBrush(i == 0 ? ink : grey);
        p.drawRoundedRect(QRectF(26, y + 2, 58 - (i % 2) * 14, 4), 2, 2);
    }
    p.setPen(pen(ink, 4));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(window, 6, 6);
}

void dropZoneIcon(QPainter &p)
{
    QPen dash = pen(ink, 4, Qt::FlatCap);
    dash.setDashPattern({2.5, 1.8});
    p.setPen(dash);
    p.setBrush(QColor(0x3e, 0xab, 0xf3, 40));
    p.drawRoundedRect(QRectF(8, 40, 84, 52), 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    // The arrow's tip at y = 76 lies well inside the box that starts at 40, so the arrow visibly
    // goes into it.
    p.drawPath(arrowPath({50, 4}, {50, 76}, 14, 40, 28));
}

void tnxLogoIcon(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRoundedRect(QRectF(2, 24, 96, 52), 10, 10);
    const qreal h = 28;
    p.setBrush(Qt::white);
    // tnxLetters takes the top left corner, so half the width and half the height are taken off
    // the centre. At a height of 28 the word is 76.7 units wide and starts at x = 11.6, inside the
    // plate of 96.
    p.drawPath(tnxLetters(QPointF(50 - kTnxWidth * h / 2, 50 - h / 2), h));
}

void userIcon(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawEllipse(QPointF(50, 30), 19, 19);
    QPainterPath body;
    body.moveTo(14, 94);
    body.lineTo(14, 82);
    body.cubicTo(14, 64, 30, 56, 50, 56);
    body.cubicTo(70, 56, 86, 64, 86, 82);
    body.lineTo(86, 94);
    body.closeSubpath();
    p.setBrush(accentDark);
    p.drawPath(body);
}

void saveIcon(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    QPainterPath disk = polygonPath({{8, 8}, {76, 8}, {92, 24}, {92, 92}, {8, 92}});
    p.drawPath(disk);
    p.setBrush(grey);
    p.drawRect(QRectF(26, 8, 44, 28));
    p.setBrush(ink);
    // The shutter's opening is a patch in the colour of the disk, so it looks cut out without
    // being transparent.
    p.drawRect(QRectF(56, 13, 9, 18));
    p.setBrush(paper);
    p.drawRoundedRect(QRectF(18, 50, 64, 36), 3, 3);
    p.setPen(pen(accent, 3, Qt::FlatCap));
    for (qreal y : {60.0, 68.0, 76.0})
        p.drawLine(QPointF(26, y), QPointF(74, y));
}

void libraryIcon(QPainter &p)
{
    struct Book { QRectF r; QColor c; };
    const Book books[] = {{QRectF(10, 22, 16, 68), accent}, {QRectF(28, 12, 18, 78), red},
                          {QRectF(48, 28, 14, 62), green}};
    p.setPen(Qt::NoPen);
    for (const Book &b : books) {
        p.setBrush(b.c);
        p.drawRect(b.r);
        p.setBrush(QColor(255, 255, 255, 170));
        p.drawRect(QRectF(b.r.left() + 3, b.r.top() + 10, b.r.width() - 6, 4));
        p.drawRect(QRectF(b.r.left() + 3, b.r.bottom() - 16, b.r.width() - 6, 4));
    }
    // one book leaning on the others
    p.save();
    // The origin moves to the book's lower left corner first, so the rotation turns the book about
    // that corner and its rectangle extends upwards through negative y. Restoring afterwards lets
    // the shelf line be drawn level again.
    p.translate(64, 90);
    p.rotate(20);
    p.setBrush(yellow);
    p.drawRect(QRectF(0, -64, 15, 64));
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawRect(QRectF(3, -54, 9, 4));
    p.restore();
    p.setPen(pen(ink, 5));
    p.drawLine(QPointF(4, 92), QPointF(96, 92));
}

// ---------------------------------------------------------------- button icons
// White on transparent: a button takes only their alpha and paints them in
// its icon colour.

void triangleRight(QPainter &p)
{
    // The stroke has the colour of the fill: it makes the triangle 4 units larger on each side and
    // rounds its corners.
    p.setPen(pen(Qt::white, 8));
    p.setBrush(Qt::white);
    p.drawPath(polygonPath({{24, 14}, {24, 86}, {86, 50}}));
}

void turned(QPainter &p, qreal degrees, const std::function<void(QPainter &)> &draw)
{
    // The last call acts first on a point: it is moved so that the centre is the origin, turned,
    // and moved back. With 90 degrees, the tip at (86, 50) becomes (36, 0), then (0, 36), then
    // (50, 86), so right becomes down. The painter stays turned, which is harmless because
    // render() makes a new one for each picture.
    p.translate(50, 50);
    p.rotate(degrees);
    p.translate(-50, -50);
    draw(p);
}

void arrowRight(QPainter &p)
{
    p.setPen(pen(Qt::white, 6));
    p.setBrush(Qt::white);
    p.drawPath(arrowPath({12, 50}, {88, 50}, 18, 56, 38));
}

void ringIcon(QPainter &p)
{
    p.setPen(pen(Qt::white, 13));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(50, 50), 34, 34);
}

void circleButtonIcon(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(50, 50), 38, 38);
}

void squareIcon(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(16, 16, 68, 68), 5, 5);
}

void speakerIcon(QPainter &p)
{
    p.setPen(pen(Qt::white, 4));
    p.setBrush(Qt::white);
    p.drawPath(polygonPath({{10, 36}, {26, 36}, {48, 16}, {48, 84}, {26, 64}, {10, 64}}));
    p.setPen(pen(Qt::white, 7));
    p.setBrush(Qt::NoBrush);
    // The shift by 4 brings this arc's centre to (48, 50), the centre of the two larger arcs. Each
    // sweep is twice its starting angle, so the arcs are symmetric about the middle line.
    p.drawArc(QRectF(44 - 16, 50 - 16, 32, 32).translated(4, 0), -45 * 16, 90 * 16);
    p.drawArc(QRectF(48 - 30, 50 - 30, 60, 60), -50 * 16, 100 * 16);
    p.drawArc(QRectF(48 - 43, 50 - 43, 86, 86), -52 * 16, 104 * 16);
}

void optionsIcon(QPainter &p)
{
    // A cog wheel.
    QPainterPath gear = circlePath({50, 50}, 30);
    for (int i = 0; i < 8; ++i) {
        QTransform t;
        t.translate(50, 50);
        t.rotate(i * 45);
        QPainterPath tooth;
        // A tooth reaches from 24 to 44 units from the centre. Its foot lies inside the disk of
        // radius 30, so the union leaves no seam.
        tooth.addRoundedRect(QRectF(-8, -44, 16, 20), 3, 3);
        gear = gear.united(t.map(tooth));
    }
    // The hole is taken out of the path last, so it is really transparent. A hole painted in
    // another colour would still count as filled where only the alpha is used.
    gear = gear.subtracted(circlePath({50, 50}, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(gear);
}

void videoButtonIcon(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(6, 26, 60, 48), 9, 9);
    p.setPen(pen(Qt::white, 5));
    p.drawPath(polygonPath({{70, 50}, {93, 32}, {93, 68}}));
}

// ---------------------------------------------------------------- placeholders

void coverImage(QPainter &p, QSizeF s)
{
    QLinearGradient bg(0, 0, s.width(), s.height());
    bg.setColorAt(0, QColor(0x1c, 0x2a, 0x48));
    bg.setColorAt(1, QColor(0x5b, 0x2a, 0x6e));
    p.fillRect(QRectF(QPointF(0, 0), s), bg);
    // faint circles behind the record
    p.setPen(QPen(QColor(255, 255, 255, 18), 2));
    p.setBrush(Qt::NoBrush);
    // The rings are centred near the lower left corner and grow beyond the picture, whose edges
    // cut them off.
    for (qreal r = 40; r < s.width(); r += 22)
        p.drawEllipse(QPointF(s.width() * 0.15, s.height() * 0.85), r, r);
    vinyl(p, QPointF(s.width() / 2, s.height() / 2), s.width() * 0.38, accent);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    // This dot has a radius of 5.1 pixels at a width of 256 and just covers the spindle hole that
    // vinyl() leaves, which is 4.9.
    p.drawEllipse(QPointF(s.width() / 2, s.height() / 2), s.width() * 0.02, s.width() * 0.02);
}

void tnxLogo(QPainter &p, QSizeF s)
{
    const qreal h = s.height();
    const qreal letters = 0.62 * h;
    const qreal emblem = 0.84 * h;
    const qreal gap = 0.2 * h;
    // Emblem, gap and letters together take about 2.74 times the height. At 320 x 80 that is 219
    // pixels, so the logo starts near x = 50; a picture narrower than this ratio would cut it on
    // both sides.
    const qreal total = emblem + gap + kTnxWidth * letters;
    const qreal x0 = (s.width() - total) / 2;
    const QPointF c(x0 + emblem / 2, h / 2);
    // emblem: a small platter with its ring and position mark
    p.setPen(pen(accent, h * 0.09));
    p.setBrush(Qt::NoBrush);
    // Half the pen width, 0.045 h, lies outside the circle. Taking 0.05 h off the radius keeps the
    // whole ring within the emblem's width.
    p.drawEllipse(c, emblem / 2 - h * 0.05, emblem / 2 - h * 0.05);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(c, h * 0.11, h * 0.11);
    // With y growing downwards, -45 degrees points to the upper right. The mark sits 0.22 h from
    // the centre, between the hub of 0.11 h and the inner edge of the ring at about 0.325 h.
    const qreal a = qDegreesToRadians(-45.0), mark = emblem / 2 - h * 0.2;
    p.drawEllipse(c + QPointF(mark * std::cos(a), mark * std::sin(a)), h * 0.045, h * 0.045);
    p.drawPath(tnxLetters(QPointF(x0 + emblem + gap, (h - letters) / 2), letters));
}

void tnxLogoRect(QPainter &p, QSizeF s)
{
    // A wide badge centred in a square picture, so that it keeps its shape
    // when drawn into the round centre of a jog wheel.
    const QRectF badge(s.width() * 0.08, s.height() * 0.33, s.width() * 0.84, s.height() * 0.34);
    p.setPen(pen(Qt::white, s.width() * 0.03, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(badge, s.width() * 0.04, s.width() * 0.04);
    const qreal h = badge.height() * 0.56;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(tnxLetters(QPointF(badge.center().x() - kTnxWidth * h / 2, badge.center().y() - h / 2), h));
}

void videoImage(QPainter &p, QSizeF s)
{
    QLinearGradient bg(0, 0, 0, s.height());
    bg.setColorAt(0, QColor(0x2a, 0x30, 0x38));
    bg.setColorAt(1, QColor(0x0c, 0x0e, 0x11));
    p.fillRect(QRectF(QPointF(0, 0), s), bg);
    const qreal band = s.height() * 0.12;
    p.fillRect(QRectF(0, 0, s.width(), band), QColor(0, 0, 0, 160));
    p.fillRect(QRectF(0, s.height() - band, s.width(), band), QColor(0, 0, 0, 160));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x50, 0x56, 0x60));
    const qreal hole = band * 0.5;
    // At a height of 180 the band is 21.6 and a hole 10.8 pixels, repeated every 23.8. Starting a
    // quarter of the band in centres the holes in it; the bottom row does the same from below.
    for (qreal x = hole * 0.8; x < s.width(); x += hole * 2.2) {
        p.drawRoundedRect(QRectF(x, band * 0.25, hole, hole), 2, 2);
        p.drawRoundedRect(QRectF(x, s.height() - band * 0.75, hole, hole), 2, 2);
    }
    const QPointF c(s.width() / 2, s.height() / 2);
    const qreal r = s.height() * 0.22;
    p.setPen(pen(QColor(255, 255, 255, 210), r * 0.12));
    p.setBrush(QColor(255, 255, 255, 30));
    p.drawEllipse(c, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawPath(polygonPath({c + QPointF(-r * 0.32, -r * 0.45), c + QPointF(-r * 0.32, r * 0.45),
                            c + QPointF(r * 0.5, 0)}));
}

void videoIconLarge(QPainter &p, QSizeF s)
{
    const QPointF c(s.width() / 2, s.height() / 2);
    const qreal r = s.width() * 0.42;
    p.setPen(pen(placeholderGrey, s.width() * 0.05));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);
    p.setPen(pen(placeholderGrey, s.width() * 0.03));
    p.setBrush(placeholderGrey);
    p.drawPath(polygonPath({c + QPointF(-r * 0.3, -r * 0.45), c + QPointF(-r * 0.3, r * 0.45),
                            c + QPointF(r * 0.5, 0)}));
}

void browserIconLarge(QPainter &p, QSizeF s)
{
    // This picture is drawn in pixels, yet its numbers are hundredths of the width. Heights use
    // the same factor, so the picture has to be square for the last row, which ends at 93, to fit.
    const qreal u = s.width() / 100;
    p.setPen(Qt::NoPen);
    p.setBrush(placeholderGrey);
    p.drawRoundedRect(QRectF(6 * u, 10 * u, 88 * u, 12 * u), 2 * u, 2 * u);
    for (int i = 0; i < 5; ++i) {
        const qreal y = (30 + i * 13.5) * u;
        p.setBrush(QColor(0x6e, 0x6e, 0x6e));
        p.drawRoundedRect(QRectF(6 * u, y, 9 * u, 9 * u), 1.5 * u, 1.5 * u);
        p.setBrush(placeholderGrey);
        const qreal len = (i % 2 ? 60 : 74) * u;
        p.drawRoundedRect(QRectF(20 * u, y + 2.5 * u, len, 4 * u), 2 * u, 2 * u);
    }
}

// Song position bands: only the alpha of these pictures is used; the element
// paints them in its own colours, high first, bass last and so on top.
enum class Band { High, Mid, Bass };

double bandAmplitude(Band band, double f)
{
    // The noise is built on the first call and then shared. Each count lies above the highest
    // position read from it: 600 of 700, 260 of 300 and 70 of 80.
    static const Noise fast(101, 700), mid(202, 300), slow(303, 80);
    const double song = songShape(f);
    const double beats = 64;
    const double beat = std::exp(-std::fmod(f * beats, 1.0) * 5);
    switch (band) {
    case Band::High:
        // Before the song level is applied, the high band lies between 0.62 and 1, the mid band
        // between 0.34 and 0.72 and the bass between 0.12 and 0.54. These ranges make the later
        // bands mostly narrower, so the earlier ones show around them.
        return song * (0.62 + 0.38 * fast.at(f * 600));
    case Band::Mid:
        return song * (0.34 + 0.28 * mid.at(f * 260) + 0.1 * slow.at(f * 70));
    case Band::Bass: {
        // These limits repeat the third span of songShape() and have to move with it. There the
        // beat is left out and the bass stays at a tenth of the song level.
        const bool breakdown = f >= 0.38 && f < 0.48;
        return song * (breakdown ? 0.1 : 0.12 + 0.42 * beat);
    }
    }
    return 0;
}

std::function<void(QPainter &, QSizeF)> songPosBand(Band band)
{
    // The band is captured by value because the returned function is called after songPosBand()
    // has ended.
    return [band](QPainter &p, QSizeF s) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(mirroredWave(QRectF(QPointF(0, 0), s), [band](double f) { return bandAmplitude(band, f); }));
    };
}

void scratchWave(QPainter &p, QSizeF s)
{
    static const Noise n(404, 900), fine(505, 2200);
    const QRectF r(QPointF(0, 0), s);
    QLinearGradient g(0, 0, 0, s.height());
    g.setColorAt(0, accentDark);
    g.setColorAt(0.5, QColor(0xd4, 0xee, 0xff));
    g.setColorAt(1, accentDark);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(mirroredWave(r, [](double f) {
        const double beat = std::exp(-std::fmod(f * 20, 1.0) * 6);
        // The offbeat is the same kind of hit half a beat later, half as high and decaying faster.
        // Taking the larger of the two keeps each hit's sharp start, and the sum in the next line
        // stays below 0.92, so nothing is cut.
        const double offbeat = 0.5 * std::exp(-std::fmod(f * 20 + 0.5, 1.0) * 9);
        return 0.12 + 0.7 * std::max(beat, offbeat) * (0.65 + 0.35 * n.at(f * 800)) + 0.1 * fine.at(f * 2000);
    }));
    p.fillRect(QRectF(0, s.height() / 2 - 0.5, s.width(), 1), QColor(255, 255, 255, 120));
}

void scratchWaveVertical(QPainter &p, QSizeF s)
{
    // The horizontal picture turned a quarter clockwise: its start at the top.
    p.translate(s.width(), 0);
    p.rotate(90);
    scratchWave(p, QSizeF(s.height(), s.width()));
}

// ---------------------------------------------------------------- table

struct Picture
{
    // main() adds ".png" to this for the file name, so names must be unique: a second entry with
    // the same name would overwrite the first.
    QString name;
    int width, height;
    bool units;  // drawn in a 100 x 100 unit space
    std::function<void(QPainter &, QSizeF)> draw;
};

using Icon = std::function<void(QPainter &)>;

Picture icon(const QString &name, int size, const Icon &draw)
{
    // The wrapper drops the size, since icon functions always draw in the 100 x 100 space that
    // render() sets up for them.
    return {name, size, size, true, [draw](QPainter &p, QSizeF) { draw(p); }};
}

Picture picture(const QString &name, int w, int h, std::function<void(QPainter &, QSizeF)> draw)
{
    return {name, w, h, false, std::move(draw)};
}

std::vector<Picture> pictures()
{
    const int tool = 48;    // tool bar and combo icons; Qt scales them down
    const int button = 64;  // icons drawn on skin buttons
    std::vector<Picture> list = {
        icon("align_top_icon", tool, [](QPainter &p) { alignEdge(p, Edge::Top); }),
        icon("align_botton_icon", tool, [](QPainter &p) { alignEdge(p, Edge::Bottom); }),
        icon("align_left_icon", tool, [](QPainter &p) { alignEdge(p, Edge::Left); }),
        icon("align_right_icon", tool, [](QPainter &p) { alignEdge(p, Edge::Right); }),
        icon("align_vertcenter_icon", tool, [](QPainter &p) { alignCentre(p, true); }),
        icon("align_horizcenter_icon", tool, [](QPainter &p) { alignCentre(p, false); }),
        icon("tofront_icon", tool, [](QPainter &p) { stacking(p, true); }),
        icon("toback_icon", tool, [](QPainter &p) { stacking(p, false); }),
        icon("clone_icon", tool, cloneIcon),
        icon("delete_button", tool, deleteIcon),
        icon("lock_icon", tool, [](QPainter &p) { lockIcon(p, true); }),
        icon("lock_off_icon", tool, [](QPainter &p) { lockIcon(p, false); }),
        icon("groupitems_icon", tool, groupItemsIcon),
        icon("mirror_icon", tool, [](QPainter &p) { placementIcon(p, true); }),
        icon("clone2_icon", tool, [](QPainter &p) { placementIcon(p, false); }),
        icon("gradient_no", tool, [](QPainter &p) { gradientSwatch(p, 0); }),
        icon("gradient_linear", tool, [](QPainter &p) { gradientSwatch(p, 1); }),
        icon("gradient_linearV", tool, [](QPainter &p) { gradientSwatch(p, 2); }),
        icon("gradient_circle", tool, [](QPainter &p) { gradientSwatch(p, 3); }),

        icon("add_button_icon", tool, buttonIcon),
        icon("add_roundbutton_icon", tool, roundButtonIcon),
        icon("add_knob_icon", tool, knobIcon),
        icon("add_fader_icon", tool, faderIcon),
        icon("add_textzone_icon", tool, textIcon),
        icon("add_textgroup_icon", tool, textGroupIcon),
        icon("vumeter_icon", tool, vuMeterIcon),
        icon("roundvisual_icon", tool, roundVisualIcon),
        icon("add_visual_color_round", tool, colourVisualRoundIcon),
        icon("add_visual_color_rect", tool, colourVisualRectIcon),
        icon("eq_icon", tool, eqIcon),
        icon("eq_round_icon", tool, eqRoundIcon),
        icon("add_rect_icon", tool, rectIcon),
        icon("add_circle_icon", tool, circleIcon),
        // Also the picture of a new image element, so it is larger and square.
        icon("pic_icon", 128, pictureIcon),
        icon("cover_icon", tool, coverIcon),
        icon("video_icon", tool, videoIcon),
        icon("add_jog_icon", tool, jogIcon),
        icon("songpos_icon", tool, songPosIcon),
        icon("rizazizazuv_icon", tool, scratchIcon),
        icon("rhythmwave_icon", tool, rhythmIcon),
        icon("blockwave_icon", tool, blockIcon),
        icon("wave_icon", tool, waveIcon),
        icon("add_browser_icon", tool, browserIcon),
        icon("dropzone_icon", tool, dropZoneIcon),
        icon("tnxlogo_icon", tool, tnxLogoIcon),
        icon("user_icon", tool, userIcon),
        icon("save_icon", tool, saveIcon),
        icon("smart_icon", tool, libraryIcon),

        icon("icon_Triangle Right", button, triangleRight),
        icon("icon_Triangle Up", button, [](QPainter &p) { turned(p, -90, triangleRight); }),
        icon("icon_Triangle Left", button, [](QPainter &p) { turned(p, 180, triangleRight); }),
        icon("icon_Triangle Down", button, [](QPainter &p) { turned(p, 90, triangleRight); }),
        icon("icon_Arrow Right", button, arrowRight),
        icon("icon_Arrow Up", button, [](QPainter &p) { turned(p, -90, arrowRight); }),
        icon("icon_Arrow Left", button, [](QPainter &p) { turned(p, 180, arrowRight); }),
        icon("icon_Arrow Down", button, [](QPainter &p) { turned(p, 90, arrowRight); }),
        icon("icon_Ring", button, ringIcon),
        icon("icon_Circle", button, circleButtonIcon),
        icon("icon_Square", button, squareIcon),
        icon("icon_Speaker", button, speakerIcon),
        icon("icon_options", button, optionsIcon),
        icon("icon_Video", button, videoButtonIcon),

        // Placeholders and element pictures, in pixels. Their proportions
        // follow the elements that show them: the logo 4:1, the video 16:9,
        // the song position 10:1, the scratch wave 25:2.
        picture("cover_image", 256, 256, coverImage),
        picture("tnxlogo", 320, 80, tnxLogo),
        picture("tnx_logo_rect", 256, 256, tnxLogoRect),
        picture("video_image", 320, 180, videoImage),
        picture("video_icon_large", 256, 256, videoIconLarge),
        picture("browser_icon_large", 256, 256, browserIconLarge),
        picture("songpos_high", 600, 60, songPosBand(Band::High)),
        picture("songpos_mid", 600, 60, songPosBand(Band::Mid)),
        picture("songpos_bass", 600, 60, songPosBand(Band::Bass)),
        picture("rizazizazuv_pic", 1000, 80, scratchWave),
        picture("rizazizazuv_pic_vert", 80, 1000, scratchWaveVertical),
    };
    return list;
}

QImage render(const Picture &pic)
{
    QImage image(pic.width, pic.height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before shapes are blended onto
    // it.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QSizeF size(pic.width, pic.height);
    if (pic.units) {
        // A 48 pixel icon gets a scale of 0.48. The size passed on is then 100 x 100, in the units
        // the function draws in, not in pixels.
        p.scale(pic.width / 100.0, pic.height / 100.0);
        size = QSizeF(100, 100);
    }
    pic.draw(p, size);
    // Painting has to be finished before the image is read. It is done with premultiplied alpha,
    // which suits blending, and then converted to the plain alpha that PNG stores.
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    // QGuiApplication takes the options it knows, such as -platform, out of argc and argv, so the
    // count is checked after it is built. Wrong usage returns 2, a failed folder or picture
    // returns 1.
    if (argc != 2) {
        err << "usage: iconsmith <output folder>\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // mkpath also creates missing parent folders and succeeds when the folder already exists, so a
    // repeated run simply overwrites the pictures.
    if (!QDir().mkpath(out.path())) {
        err << "cannot create " << out.path() << "\n";
        return 1;
    }
    int failures = 0;
    for (const Picture &pic : pictures()) {
        const QString path = out.filePath(pic.name + ".png");
        if (!render(pic).save(path, "PNG")) {
            err << "cannot write " << path << "\n";
            // A failed picture does not stop the loop, so one run reports every file that could
            // not be written.
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
