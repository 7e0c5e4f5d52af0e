#include "itemgeometry.h"

#include "elements/registry.h"
#include "model/placement.h"

#include <QSettings>
#include <QtGlobal>
#include <cmath>

namespace itemgeometry {

int clampHandleSize(int size)
{
    return qBound(minHandleSize, size, maxHandleSize);
}

namespace {
int keptHandleSize = defaultHandleSize;
}

int handleSize() noexcept
{
    return keptHandleSize;
}

void setHandleSize(int size)
{
    keptHandleSize = clampHandleSize(size);
}

void readHandleSize(const QSettings &store)
{
    bool ok = false;
    const int size = store.value(QStringLiteral("drawing/hanleSize"), defaultHandleSize).toInt(&ok);
    setHandleSize(ok ? size : defaultHandleSize);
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
    case handle::TopLeft: return QPointF(left, top);
    case handle::TopMiddle: return QPointF(midx, top);
    case handle::TopRight: return QPointF(right, top);
    case handle::MiddleLeft: return QPointF(left, midy);
    case handle::MiddleRight: return QPointF(right, midy);
    case handle::BottomLeft: return QPointF(left, bottom);
    case handle::BottomMiddle: return QPointF(midx, bottom);
    case handle::Free:
    case handle::Square:
    case handle::Ratio: return QPointF(right, bottom);
    default: return std::nullopt;
    }
}

using namespace handle;

const QVector<int> &allHandles()
{
    static const QVector<int> codes = {TopLeft,     TopMiddle,  TopRight,     MiddleLeft,
                                       MiddleRight, BottomLeft, BottomMiddle, Free};
    return codes;
}

const QVector<int> &squareHandles()
{
    static const QVector<int> codes = {TopLeft, TopRight, BottomLeft, Square};
    return codes;
}

const QVector<int> &ratioHandles()
{
    static const QVector<int> codes = {TopLeft, TopRight, BottomLeft, Ratio};
    return codes;
}

const QVector<int> &middleHandles()
{
    static const QVector<int> codes = {MiddleLeft, MiddleRight};
    return codes;
}

const QVector<int> &freeHandles()
{
    static const QVector<int> codes = {TopLeft, TopRight, BottomLeft, Free};
    return codes;
}

QVector<int> handleCodes(Shape shapetype)
{
    // Every item of a type holds the same shared list.
    if (shapetype == Shape::MiddlePair)
        return middleHandles();
    const registry::Record *r = registry::byShape(shapetype);
    if (!r)
        return {};
    // The types with a ratio step (video, image, logo) keep a proportion of their own.
    if (r->kind.post)
        return ratioHandles();
    return r->equalSides ? squareHandles() : allHandles();
}

bool movesItem(int code)
{
    return code == TopLeft || code == TopMiddle || code == TopRight || code == MiddleLeft || code == BottomLeft;
}

bool resizesItem(int code)
{
    return code == MiddleRight || code == BottomMiddle || code == Free || code == Square || code == Ratio;
}

Qt::CursorShape handleCursor(int code)
{
    switch (code) {
    case MiddleRight: return Qt::SizeHorCursor;
    case BottomMiddle: return Qt::SizeVerCursor;
    case Free: case Square: case Ratio: return Qt::SizeFDiagCursor;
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
    // Qt places a dragged item at its start plus the pointer's travel,
    // mapped from the view: at a zoom an axis the pointer did not move may
    // land a hair off its whole start, and every item of the drag must keep
    // the same whole-pixel step.
    QPointF q(placement::settled(p.x()), placement::settled(p.y()));
    if (snap && gridsize != 0)
        q = QPointF(snapCoordinate(q.x(), gridsize), snapCoordinate(q.y(), gridsize));
    // A drag in a zoomed view moves by fractions; the map takes the place
    // rounded up, so the item stands there too and Open shows it unmoved.
    return placement::held(QPointF(placement::pixel(q.x()), placement::pixel(q.y())), canvas);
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
    case MiddleRight:
        if (pastRight)
            return r;
        w = std::trunc(d.pressright) + d.pos.x() - std::trunc(d.presspos.x()) - r.x();
        newWidth = true;
        break;
    case BottomMiddle:
        if (pastBottom)
            return r;
        h = d.pressbottom + d.pos.y() - d.presspos.y() - r.y();
        newHeight = true;
        break;
    case Free:
    case Square:
    case Ratio: {
        if (pastRight || pastBottom)
            return r;
        const bool free = d.code == Free || (d.code == Ratio && d.ratiomode == 0);
        newWidth = true;
        w = d.pressright + (free ? dx : dy) - r.x();
        if (free || d.code == Square) {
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
