#include "itemgeometry.h"

#include "model/placement.h"

#include <QSettings>
#include <QtGlobal>
#include <cmath>

namespace itemgeometry {

int clampHandleSize(int size)
{
    return qBound(minHandleSize, size, maxHandleSize);
}

int handleSize()
{
    // Read at every use, but through one settings object: building a QSettings
    // costs file look-ups, and bounding rectangles are asked for constantly.
    // Instances of one process share their cache, so a value written through
    // another object is seen here at once.
    static QSettings *const store = new QSettings;
    bool ok = false;
    const int size = store->value("drawing/hanleSize", defaultHandleSize).toInt(&ok);
    return ok ? clampHandleSize(size) : defaultHandleSize;
}

QRectF normalised(const QRectF &r)
{
    QRectF n = r;
    if (n.width() < 0) {
        n.setX(n.x() + n.width());
        n.setWidth(-r.width());
    }
    if (n.height() < 0) {
        n.setY(n.y() + n.height());
        n.setHeight(-r.height());
    }
    return n;
}

QRectF boundingRectFor(const QRectF &rect, int size, int margin)
{
    const double a = size + margin;
    return QRectF(rect.x() - a, rect.y() - a, rect.width() + 3 * a, rect.height() + 3 * a);
}

std::optional<QPointF> handlePos(int code, const QRectF &r, int s, int m)
{
    const double half = s / 2;
    const double left = r.x() - s - m;
    const double top = r.y() - s - m;
    const double right = r.x() + r.width() + m;
    const double bottom = r.y() + r.height() + m;
    const double midx = r.x() + r.width() / 2 - half;
    const double midy = r.y() + r.height() / 2 - half;
    switch (code) {
    case 0: return QPointF(left, top);
    case 1: return QPointF(midx, top);
    case 2: return QPointF(right, top);
    case 3: return QPointF(left, midy);
    case 4: return QPointF(right, midy);
    case 5: return QPointF(left, bottom);
    case 6: return QPointF(midx, bottom);
    case 7:
    case 8:
    case 9: return QPointF(right, bottom);
    default: return std::nullopt;
    }
}

QVector<int> handleCodes(Shape shapetype)
{
    // Shared lists: every item of a type holds the same one.
    static const QVector<int> all = {0, 1, 2, 3, 4, 5, 6, 7}, square = {0, 2, 5, 8}, ratio = {0, 2, 5, 9},
                              horizontal = {3, 4};
    switch (shapetype) {
    case Shape::ColorRect:
    case Shape::Text:
    case Shape::Dropzone:
    case Shape::Browser:
    case Shape::Scratch:
    case Shape::Songpos:
    case Shape::TextGroup:
    case Shape::Eq:
    case Shape::Button:
    case Shape::Background:
    case Shape::Meter:
    case Shape::Fader:
    case Shape::Square:
        return all;
    case Shape::ColorRound:
    case Shape::EqRound:
    case Shape::RoundMeter:
    case Shape::Jog:
    case Shape::Cover:
    case Shape::RoundButton:
    case Shape::Knob:
    case Shape::Circle:
        return square;
    case Shape::Logo:
    case Shape::Video:
    case Shape::Image:
        return ratio;
    case Shape::MiddlePair:
        return horizontal;
    case Shape::None:
        break;
    }
    return {};
}

bool movesItem(int code)
{
    return code == 0 || code == 1 || code == 2 || code == 3 || code == 5;
}

bool resizesItem(int code)
{
    return code == 4 || code == 6 || code == 7 || code == 8 || code == 9;
}

Qt::CursorShape handleCursor(int code)
{
    switch (code) {
    case 4: return Qt::SizeHorCursor;
    case 6: return Qt::SizeVerCursor;
    case 7: case 8: case 9: return Qt::SizeFDiagCursor;
    default: return Qt::SizeAllCursor;
    }
}

double snapCoordinate(double c, int gridsize)
{
    if (gridsize == 0 || !std::isfinite(c))
        return c;
    // The fraction goes too, so an item dragged in a zoomed view stands on
    // the grid line and not one pixel past it once taken to whole pixels.
    const double n = std::trunc(c);
    return n - std::fmod(n, double(gridsize));
}

QPointF snapAndClamp(const QPointF &p, bool snap, int gridsize, const QRectF &canvas)
{
    QPointF q = p;
    if (snap && gridsize != 0)
        q = QPointF(snapCoordinate(q.x(), gridsize), snapCoordinate(q.y(), gridsize));
    // A drag in a zoomed view moves by fractions; the map takes the place
    // rounded up, so the item stands there too and Open shows it unmoved.
    q = QPointF(placement::pixel(q.x()), placement::pixel(q.y()));
    if (!canvas.contains(q)) {
        // Written out rather than qBound so that a non-finite coordinate lands on an edge.
        const double x = q.x() > canvas.left() ? q.x() : canvas.left();
        const double y = q.y() > canvas.top() ? q.y() : canvas.top();
        q = QPointF(x < canvas.left() + canvas.width() ? x : canvas.left() + canvas.width(),
                    y < canvas.top() + canvas.height() ? y : canvas.top() + canvas.height());
    }
    return q;
}

QRectF resizedRect(const ResizeStep &d)
{
    const QRectF &r = d.rect;
    const bool pastRight = d.scenepos.x() + r.width() > d.canvas.width();
    const bool pastBottom = d.scenepos.y() + r.height() > d.canvas.height();
    const double dx = d.pos.x() - d.presspos.x();
    const double dy = d.pos.y() - d.presspos.y();
    double w = r.width();
    double h = r.height();
    bool newWidth = false;
    bool newHeight = false;

    switch (d.code) {
    case 4:
        if (pastRight)
            return r;
        w = std::trunc(d.pressright) + d.pos.x() - std::trunc(d.presspos.x()) - r.x();
        newWidth = true;
        break;
    case 6:
        if (pastBottom)
            return r;
        h = d.pressbottom + d.pos.y() - d.presspos.y() - r.y();
        newHeight = true;
        break;
    case 7:
    case 8:
    case 9: {
        if (pastRight || pastBottom)
            return r;
        const bool free = d.code == 7 || (d.code == 9 && d.ratiomode == 0);
        newWidth = true;
        w = d.pressright + (free ? dx : dy) - r.x();
        if (free || d.code == 8) {
            h = d.pressbottom + dy - r.y();
            newHeight = true;
        } else if (d.ratiomode == 1 || d.ratiomode == 2) {
            h = d.pressbottom + dy * double(d.ratio) - r.y();
            newHeight = true;
        }
        break;
    }
    default:
        return r;
    }
    // A drag past the opposite edge stops at one pixel instead of writing a
    // negative size into the element.
    if (newWidth && !(w >= 1))
        w = 1;
    if (newHeight && !(h >= 1))
        h = 1;
    // Whole pixels, as the map records the size (rounded up).
    if (newWidth)
        w = placement::pixel(w);
    if (newHeight)
        h = placement::pixel(h);
    return QRectF(r.x(), r.y(), w, h);
}

QRectF insetRect(const QRectF &r, int borderwd)
{
    const int b = qMax(0, borderwd);
    const int h2 = b / 2;
    return QRectF(r.x() + h2, r.y() + h2, r.width() - b, r.height() - b);
}

static int roundHalfUp(double v)
{
    // Saturate so absurd sizes from a file cannot overflow the conversion.
    return int(std::floor(qBound(-1e8, v, 1e8) + 0.5));
}

QRect iconRect(const QRectF &r, int iconsize)
{
    const double s = qMin(r.width(), r.height()) * iconsize / 100.0;
    const double left = r.x() + r.width() / 2 - s / 2;
    const double top = r.y() + r.height() / 2 - s / 2;
    const int side = roundHalfUp(s);
    return QRect(roundHalfUp(left), roundHalfUp(top), side, side);
}

int displayedState(bool selected, int previewstate)
{
    if (!selected)
        return 0;
    return previewstate >= 1 && previewstate <= 3 ? previewstate : 0;
}

int iconState(int previewstate)
{
    return previewstate >= 0 && previewstate <= 3 ? previewstate : 0;
}

Qt::Alignment textAlignment(int textalign)
{
    switch (textalign) {
    case 1: return Qt::AlignLeft | Qt::AlignVCenter;
    case 2: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignHCenter | Qt::AlignVCenter;
    }
}

} // namespace itemgeometry
