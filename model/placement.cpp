#include "placement.h"

#include "model/groups.h"
#include "model/mapvalues.h"

#include <cmath>

namespace placement {

static int rawParent(const Maps &maps, int i)
{
    return mapvalues::truncated(maps.at(i), QStringLiteral("parent"));
}

int parentOf(const Maps &maps, int i)
{
    if (i < 1 || i >= maps.size())
        return 0;
    const int p = rawParent(maps, i);
    if (p < 1 || p >= i)
        return 0;
    const int grand = rawParent(maps, p);
    if (grand >= 1 && grand < p)
        return 0;
    return p;
}

int childOf(const Maps &maps, int index)
{
    for (int i = 0; i < maps.size(); ++i) {
        if (parentOf(maps, i) == index)
            return i;
    }
    return -1;
}

QList<int> childrenOf(const Maps &maps, int index)
{
    QList<int> result;
    for (int i = 1; i < maps.size(); ++i) {
        if (parentOf(maps, i) == index)
            result.append(i);
    }
    return result;
}

Box groupBox(const Maps &maps, int group)
{
    QList<int> all;
    for (int i = 1; i < maps.size(); ++i)
        all.append(i);
    return groupBox(maps, group, all);
}

Box groupBox(const Maps &maps, int group, const QList<int> &candidates)
{
    Box box;
    // The least edges start from the first member's, so that a group
    // anywhere on the widest skin gets its own box; the greatest from 0.
    int left = 0, top = 0, right = 0, bottom = 0;
    for (int i : candidates) {
        if (i < 1 || i >= maps.size())
            continue;
        const QMap<QString, QString> &map = maps.at(i);
        // A deleted element no longer takes part in its group's arrangement.
        if (groupOf(map) != group || parentOf(maps, i) != 0 || !mapvalues::isLive(map))
            continue;
        const int x = mapvalues::truncated(map, "posx");
        const int y = mapvalues::truncated(map, "posy");
        const int w = mapvalues::truncated(map, "width");
        const int h = mapvalues::truncated(map, "height");
        left = box.empty ? x : qMin(left, x);
        top = box.empty ? y : qMin(top, y);
        box.empty = false;
        right = qMax(right, x + w);
        bottom = qMax(bottom, y + h);
    }
    if (!box.empty) {
        box.left = left;
        box.top = top;
        box.right = right;
        box.bottom = bottom;
    }
    return box;
}

double firstX(int skinWidth, int parentX, int parentWidth, bool clone)
{
    const qint64 w = skinWidth;
    return double(clone ? w / 2 + parentX : w - parentX - parentWidth);
}

float singleX(float skinWidth, float x, float w, bool clone)
{
    return clone ? skinWidth * 0.5f + x : skinWidth - x - w;
}

float groupX(float skinWidth, const Box &box, float x, float w, bool boxClone, bool clone)
{
    if (box.empty)
        return singleX(skinWidth, x, w, boxClone);
    const float left = float(box.left);
    const float width = float(box.right) - float(box.left);
    const float g = boxClone ? skinWidth * 0.5f + left : skinWidth - left - width;
    return clone ? g + (x - left) : g + width - w - (x - left);
}

double pixel(double v)
{
    // Adding 0 turns a ceiling of -0 into 0, so nothing ever reads "-0".
    return std::isfinite(v) ? std::ceil(v) + 0.0 : v;
}

double settled(double v)
{
    const double nearest = std::round(v);
    return std::fabs(v - nearest) < 1e-6 ? nearest : v;
}

QPointF held(const QPointF &p, const QRectF &canvas)
{
    if (canvas.contains(p))
        return p;
    // Written out rather than qBound so that a non-finite coordinate lands on an edge.
    const double x = p.x() > canvas.left() ? p.x() : canvas.left();
    const double y = p.y() > canvas.top() ? p.y() : canvas.top();
    return QPointF(x < canvas.left() + canvas.width() ? x : canvas.left() + canvas.width(),
                   y < canvas.top() + canvas.height() ? y : canvas.top() + canvas.height());
}

QString geometryText(double v)
{
    // A whole number of up to six digits is what the general format prints
    // for it; written as an integer it costs a tenth (every report of a drag
    // step writes four).
    const double p = pixel(v);
    if (p > -1e6 && p < 1e6)
        return QString::number(qint64(p));
    return QString::number(p, 'g', 6);
}

QString numberText(double v)
{
    return QString::number(v + 0.0, 'g', 6);
}

} // namespace placement
