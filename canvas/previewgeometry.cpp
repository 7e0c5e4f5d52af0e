/*
 * Turns an item's rectangle and its settings, many of them percentages, into the places of the
 * parts its preview shows, from the arguments alone and with no state kept. Values that become
 * whole pixels go through cut or roundHalfUp, and so through saturated; the other rectangles keep
 * their fractions. The fader handle is worked out in steps: faderHandlePlace picks a place from
 * the preview state, then faderHandleAt takes the centred handle from faderHandleRect and its
 * pixels from faderHandlePicture and shifts both together. levelColumn repeats the arithmetic of
 * levelCells, so the two must change together.
 */
#include "previewgeometry.h"

#include <QtGlobal>
#include <QtMath>
#include <cmath>

namespace previewgeometry {

// Converting a double outside the range of int is undefined, so every conversion passes here
// first. The bound of 1e8 also leaves room to add or subtract two results within an int.
static double saturated(double v)
{
    // Comparisons with NaN are false, so the clamp below could not be relied on to catch it.
    if (std::isnan(v))
        return 0;
    return qBound(-1e8, v, 1e8);
}

// Floor after adding a half sends 2.5 to 3 and -2.5 to -2; std::round would give -3 for the
// latter.
int roundHalfUp(double v)
{
    return int(std::floor(saturated(v) + 0.5));
}

int cut(double v)
{
    return int(std::trunc(saturated(v)));
}

QRect roundedRect(const QRectF &r)
{
    return QRect(roundHalfUp(r.x()), roundHalfUp(r.y()), roundHalfUp(r.width()), roundHalfUp(r.height()));
}

// Only the loops stop at this number; slots and turns are still sized by the full count, so 2000
// fader lines give the first 1000, filling half the rectangle.
static int partCount(int n)
{
    return qMin(n, maxParts);
}

QRect backgroundPictureRect(const QRectF &r, const QSize &picture, bool fit)
{
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    // Also keeps the divisions by pw and ph below from dividing by zero.
    if (picture.isEmpty())
        return QRect();
    if (!fit)
        return QRect(cut(x), cut(y), cut(w), cut(h));
    const double pw = picture.width(), ph = picture.height();
    // The smaller ratio lets both sides fit: a 50 x 50 picture in 200 x 100 at the origin has f =
    // 2 and lands at (50, 0), 100 x 100.
    const double f = qMin(w / pw, h / ph);
    return QRect(cut((w - pw * f) / 2 + x), cut((h - ph * f) / 2 + y), cut(pw * f), cut(ph * f));
}

QVector<int> gridPositions(double extent, int g)
{
    QVector<int> out;
    if (g < 1)
        return out;
    // The 64-bit counter keeps p += g from overflowing when g is near the largest int. An extent
    // of 100 with g = 30 gives 30, 60, 90.
    for (qint64 p = g; p <= extent && out.size() < maxGridLines; p += g)
        out.append(int(p));
    return out;
}

int textGroupBaseline(const QRectF &r, int pixelSize)
{
    // Whole-number division: 20 pixels lower the baseline by 6 below the middle, not 6.67.
    const int q = pixelSize / 3;
    return cut(r.y() + r.height() / 2 + q);
}

// For "A", "B", "C" the strings are "", "A ", "A B " and "A B C ". An empty text still adds its
// space.
QStringList textGroupPrefixes(const QString &t1, const QString &t2, const QString &t3)
{
    const QString p2 = t1 + QLatin1Char(' ');
    const QString p3 = p2 + t2 + QLatin1Char(' ');
    return {QString(), p2, p3, p3 + t3 + QLatin1Char(' ')};
}

QRect coverPictureRect(const QRectF &r, int b)
{
    // 2.0 makes the doubling happen in double, where a huge border cannot overflow.
    return QRect(cut(r.x() + b), cut(r.y() + b), cut(r.width() - 2.0 * b), cut(r.height() - 2.0 * b));
}

static QRectF centredSquare(const QRectF &r, double s)
{
    return QRectF(r.x() + r.width() / 2 - s / 2, r.y() + r.height() / 2 - s / 2, s, s);
}

QRectF videoPlaceholder(const QRectF &r)
{
    return centredSquare(r, 0.3 * qMin(r.width(), r.height()));
}

QRectF browserPlaceholder(const QRectF &r)
{
    // The side is cut before scaling: 99.9 counts as 99 and gives a square of 19.8.
    return centredSquare(r, 0.2 * cut(qMin(r.width(), r.height())));
}

QRectF bodyRect(const QRectF &r, double knobsize)
{
    const double k = knobsize / 100, w = r.width();
    return QRectF(r.x() + (1 - k) * w / 2, r.y() + (1 - k) * w / 2, k * w, k * w);
}

QRectF ringInnerRect(const QRectF &r, double ringsize)
{
    // The percentage is shared by both sides: with ringsize 20 and a width of 100 the inset is 10
    // and the inner side 80.
    const double s = ringsize / 100, w = r.width();
    return QRectF(r.x() + s * w / 2, r.y() + s * w / 2, w - s * w, w - s * w);
}

QRectF pointerRect(const QRectF &r, double faderwidth, double faderheight)
{
    const double a = faderwidth / 100, b = faderheight / 100, w = r.width();
    // The lower edge is at (1 - b) * w / 2 + b * w / 2 = w / 2, so the pointer ends at turnCentre
    // whatever its height and grows from there towards the top.
    return QRectF(r.x() + w / 2 - a * w / 2, r.y() + (1 - b) * w / 2, a * w, b * w / 2);
}

QPointF turnCentre(const QRectF &r)
{
    return QPointF(r.x() + r.width() / 2, r.y() + r.width() / 2);
}

QPainterPath knobRingPath(const QRectF &r, double angle, double ringsize)
{
    const double w = r.width(), radius = w / 2.0;
    const QPointF middle(r.x() + radius, r.y() + radius);
    // Qt counts arc angles anticlockwise from three o'clock, so 90 is the top. An angle of 135
    // starts at -45 and sweeps 270 degrees to 225.
    const double start = 90 - angle;
    const double inset = w * ringsize / 200;
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    // Starting exactly where the outer arc begins keeps arcTo from adding a stray joining line.
    // The sine is subtracted because y grows downward.
    path.moveTo(middle.x() + radius * std::cos(qDegreesToRadians(start)),
                middle.y() - radius * std::sin(qDegreesToRadians(start)));
    path.arcTo(QRectF(r.topLeft(), QSizeF(w, w)), start, 2 * angle);
    // Runs back the opposite way, so the windings cancel inside and the hole stays empty under the
    // winding fill. arcTo adds the straight edge at one end of the band, closeSubpath the one at
    // the other.
    path.arcTo(QRectF(r.x() + inset, r.y() + inset, w - 2 * inset, w - 2 * inset), 90 + angle, -2 * angle);
    path.closeSubpath();
    return path;
}

double knobPointerTurn(bool selected, int previewstate, int angle)
{
    // A turn to the left written as a clockwise one: 135 becomes 225.
    if (selected && previewstate == 1)
        return 360.0 - angle;
    if (selected && previewstate == 2)
        return angle;
    return 0;
}

CircularBars circularEqualizer(const QRectF &r, int bars, double barswidth, double margin)
{
    CircularBars out;
    if (bars <= 0)
        return out;
    const double w = r.width(), h = r.height();
    const double p = margin / 100;
    // In a square item (1 - p) * w * 3.14 is about the circumference of the circle on which the
    // bars' inner ends lie. A width of 200, margin 50, 10 bars and barswidth 50 give 15.7; the
    // minimum of 1 keeps crowded bars visible.
    const double bw = qMax(1.0, (1 - p) * w * 3.14 / bars * barswidth / 100);
    const double bh = h / 2 * p;
    out.bar = QRectF(r.x() + w / 2 - bw / 2, r.y(), bw, bh);
    const float a = 360.0f / float(bars);
    const int n = partCount(bars);
    for (int i = 1; i <= n; ++i)
        out.turns.append(double(a) * i);
    return out;
}

HandlePlace faderHandlePlace(int previewstate)
{
    switch (previewstate) {
    case 2: return HandlePlace::Start;
    case 3: return HandlePlace::End;
    default: return HandlePlace::Centre;
    }
}

QRectF faderTrackRect(const QRectF &r, int faderinwidth, int faderinheight)
{
    const double iw = faderinwidth * r.width() / 100, ih = faderinheight * r.height() / 100;
    return QRectF(r.x() + r.width() / 2 - iw / 2, r.y() + r.height() / 2 - ih / 2, iw, ih);
}

// With orientation 0 the travel runs from the bottom (Start) to the top (End); with any other
// value, from left to right.
QRectF faderHandleRect(const QRectF &r, int faderfdwidth, int faderfdheight, int orientation, HandlePlace place)
{
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    const double fw = faderfdwidth * w / 100, fh = faderfdheight * h / 100;
    const double cx = x + w / 2 - fw / 2, cy = y + h / 2 - fh / 2;
    switch (place) {
    case HandlePlace::Start:
        return orientation == 0 ? QRectF(cx, y + h - fh, fw, fh) : QRectF(x, cy, fw, fh);
    case HandlePlace::End:
        return orientation == 0 ? QRectF(cx, y, fw, fh) : QRectF(x + w - fw, cy, fw, fh);
    case HandlePlace::Centre:
        break;
    }
    return QRectF(cx, cy, fw, fh);
}

QRect faderHandlePicture(const QRectF &r, const QRectF &handle, int borderwd)
{
    const double half = qMax(0, borderwd) / 2.0;
    const QRectF whole = handle.adjusted(-half, -half, half, half) & r;
    if (whole.isEmpty())
        return QRect();
    // Edges are rounded outward and the size is taken from them, so no part of a pixel is lost:
    // 8.7 to 31.7 becomes left 8, width 24.
    const int left = cut(std::floor(whole.left())), top = cut(std::floor(whole.top()));
    return QRect(left, top, cut(std::ceil(whole.right())) - left, cut(std::ceil(whole.bottom())) - top);
}

HandleShown faderHandleAt(const QRectF &r, int faderfdwidth, int faderfdheight, int orientation, HandlePlace place,
                          int borderwd)
{
    const QRectF middle = faderHandleRect(r, faderfdwidth, faderfdheight, orientation, HandlePlace::Centre);
    // Held as QRectF because its right and bottom are the true edges, while those of QRect lie one
    // pixel short.
    const QRectF picture(faderHandlePicture(r, middle, borderwd));
    QPointF by;
    // An empty picture has no edge to align, so the handle then stays in the middle for every
    // place.
    if (!picture.isEmpty()) {
        const bool standing = orientation == 0;
        if (place == HandlePlace::Start)
            by = standing ? QPointF(0, r.bottom() - picture.bottom()) : QPointF(r.left() - picture.left(), 0);
        else if (place == HandlePlace::End)
            by = standing ? QPointF(0, r.top() - picture.top()) : QPointF(r.right() - picture.right(), 0);
    }
    return {middle.translated(by), picture.translated(by)};
}

QVector<QRectF> faderLines(const QRectF &r, int lines, double faderlinewidth, double faderlineheight, int orientation)
{
    QVector<QRectF> out;
    if (lines <= 0)
        return out;
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    const int n = partCount(lines);
    for (int i = 0; i < n; ++i) {
        if (orientation != 1) {
            // The gap is split evenly around each line: height 100, 5 lines and faderlineheight 60
            // give slots of 20, gaps of 8 and a first line from 4 to 16.
            const double slot = h / lines, gap = (1 - faderlineheight / 100) * h / lines, lw = faderlinewidth * w / 100;
            out.append(QRectF(x + (w - lw) / 2, y + i * slot + gap / 2, lw, slot - gap));
        } else {
            const double slot = w / lines, gap = (1 - faderlineheight / 100) * w / lines, lw = faderlinewidth * h / 100;
            out.append(QRectF(x + i * slot + gap / 2, y + (h - lw) / 2, slot - gap, lw));
        }
    }
    return out;
}

TrackBrush faderTrackBrush(bool selected, int previewstate, bool fm, int overfillgrad, int overselfillgrad)
{
    using L = TrackLook;
    const int over = 2, oversel = 3;
    if (!selected) {
        // Unselected, fm splits only the plain brush; gradients 1 and 2 take precedence over it.
        switch (overfillgrad) {
        case 1: return {L::Vertical, over};
        case 2: return {L::Horizontal, over};
        default: return fm ? TrackBrush{L::SplitBrushOffOn, over} : TrackBrush{L::Solid, over};
        }
    }
    // Each tab shows the track the sheet draws for its state: the InnerOn tab
    // the on track, every other tab the off track, by its own code in its own
    // colours; the sheet draws a Radial track plain. From the middle, the
    // Inner and InnerOn tabs light the half between the middle and the handle.
    const bool on = previewstate == 3;
    const int set = on ? oversel : over;
    const bool split = fm && (on || previewstate == 2);
    switch (on ? overselfillgrad : overfillgrad) {
    case 1:
        if (split)
            return {on ? L::SplitGradientOnOff : L::SplitGradientOffOn, set};
        return {L::Vertical, set};
    case 2: return {L::Horizontal, set};
    default:
        if (split)
            return {on ? L::SplitBrushOnOff : L::SplitBrushOffOn, set};
        return {L::Solid, set};
    }
}

QRect levelBackRect(const QRectF &r, int b)
{
    const int b2 = b / 2;
    return QRect(cut(r.x() + b2), cut(r.y() + b2), cut(r.width() - b), cut(r.height() - b));
}

QVector<QRectF> levelCells(const QRectF &r, int cells, double margin, double cellheight, int orientation)
{
    QVector<QRectF> out;
    if (cells <= 0)
        return out;
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    const int n = partCount(cells);
    for (int i = 0; i < n; ++i) {
        if (orientation != 1) {
            const double cw = margin * w / 100, g = (w - cw) / 2;
            // The side inset g is also kept at both ends, but the gap is a share of the full
            // height. For 20 x 100, margin 80, 10 cells and cellheight 60: g = 2, slot 9.6, gap 4,
            // cells 5.6 high.
            const double slot = (h - 2 * g) / cells, gap = (1 - cellheight / 100) * h / cells;
            out.append(QRectF(x + g, y + g + i * slot + gap / 2, cw, slot - gap));
        } else {
            const double cw = margin * h / 100, g = (h - cw) / 2;
            const double slot = (w - 2 * g) / cells, gap = (1 - cellheight / 100) * w / cells;
            out.append(QRectF(x + g + i * slot + gap / 2, y + g, slot - gap, cw));
        }
    }
    return out;
}

QRectF levelColumn(const QRectF &r, int cells, double margin, double cellheight, int orientation)
{
    if (cells <= 0)
        return QRectF(r.topLeft(), QSizeF(0, 0));
    const bool lying = orientation == 1;
    const double across = lying ? r.height() : r.width(), along = lying ? r.width() : r.height();
    const double thick = across * margin / 100, inset = (across - thick) / 2;
    const double pitch = (along - 2 * inset) / cells, halfgap = (1 - cellheight / 100) * along / cells / 2;
    // Measured from the inset to the far edge of the last cell, so the half gap before the first
    // cell is included: 86.4 + 2 + 9.6 - 4 = 94 for the example in levelCells.
    const double column = qMax(0.0, (cells - 1) * pitch + halfgap + pitch - 2 * halfgap);
    const double start = qMin(inset, along);
    const double x = std::ceil(r.x() + (lying ? start : inset)), y = std::ceil(r.y() + (lying ? inset : start));
    return QRectF(x, y, std::ceil(lying ? column : thick), std::ceil(lying ? thick : column));
}

QVector<QRectF> equalizerBars(const QRectF &r, int bars, double barswidth, double eqbass, double eqmirror)
{
    QVector<QRectF> out;
    if (bars <= 0)
        return out;
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    const double slot = w / bars, bw = barswidth * slot / 100, step = h / bars;
    const int half = bars / 2;
    const int n = partCount(bars);
    for (int i = 0; i < n; ++i) {
        int steps;
        if (eqbass == 0)
            steps = bars - i + 1;
        else if (eqbass == 2)
            steps = i < half ? 2 * (i + 1) : 2 * (bars - i);
        else
            steps = i < half ? bars - 2 * i : 2 * i + 2 - bars;
        const double bh = steps * step;
        const double top = eqmirror == 1 ? y + (h - bh) / 2 : y + h - bh;
        out.append(QRectF(x + (slot - bw) / 2 + i * slot, top, bw, bh));
    }
    return out;
}

QRect songPlayedRect(const QRectF &r)
{
    return QRect(cut(r.x()), cut(r.y()), cut(r.width() / 3), cut(r.height()));
}

// Shared by both markers, the cue line and the markers' picture, which keeps them aligned.
static double cueX(const QRectF &r)
{
    return r.x() + 0.75 * r.width();
}

QPolygonF songTopMarker(const QRectF &r, double s)
{
    const double c = cueX(r), y = r.y();
    return QPolygonF({QPointF(c - s / 2, y), QPointF(c, y + s), QPointF(c + s / 2, y)});
}

QPolygonF songBottomMarker(const QRectF &r, double s)
{
    const double c = cueX(r), b = r.y() + r.height();
    return QPolygonF({QPointF(c, b - s), QPointF(c - s / 2, b), QPointF(c + s / 2, b)});
}

QRectF songCueLine(const QRectF &r, double width)
{
    return QRectF(cueX(r) - width / 2, r.y(), width, r.height());
}

QRectF songMarkers(const QRectF &r, double s)
{
    return QRectF(cueX(r) - s / 2, r.y(), std::trunc(qMax(0.0, s)), std::trunc(r.height()));
}

QString scratchPicture(int orientation)
{
    return orientation == 1 ? QStringLiteral("://Resources/rizazizazuv_pic_vert.png")
                            : QStringLiteral("://Resources/rizazizazuv_pic.png");
}

QRect scratchNeedle(const QRectF &r, int orientation)
{
    if (orientation == 1)
        return QRect(cut(r.x()), cut(r.y() + r.height() / 2 - 1), cut(r.width()), 2);
    // The needle is 2 pixels thick, so it starts one before the middle: a width of 50 puts it at
    // 24.
    return QRect(cut(r.x() + r.width() / 2 - 1), cut(r.y()), 2, cut(r.height()));
}

} // namespace previewgeometry
