#include "alignment.h"

#include "model/mapvalues.h"

namespace alignment {

using mapvalues::real;

bool vertical(Align align)
{
    return align == Align::Top || align == Align::CenterHorizontal || align == Align::Bottom;
}

namespace {

// Walks the listed elements that exist, keeping a value only when it beats
// the one so far (strictly). A minimum starts from the first element's value
// (`start` only when there is none), so that elements anywhere on the widest
// skin line up on their own edge; a maximum starts from `start`.
template <class Value, class Better>
float search(const Maps &maps, const QList<int> &list, float start, bool fromFirst, Value value, Better better)
{
    float result = start;
    bool first = fromFirst;
    for (int i : list) {
        if (i < 0 || i >= maps.size())
            continue;
        const float v = value(maps.at(i));
        if (first || better(v, result))
            result = v;
        first = false;
    }
    return result;
}

bool smaller(float a, float b) { return a < b; }
bool larger(float a, float b) { return a > b; }

} // namespace

float minimumX(const Maps &maps, const QList<int> &list)
{
    return search(maps, list, 9999.0f, true, [](const QMap<QString, QString> &m) { return real(m, "posx"); }, smaller);
}

float maximumX(const Maps &maps, const QList<int> &list)
{
    return search(maps, list, 0.0f, false,
                  [](const QMap<QString, QString> &m) { return real(m, "posx") + real(m, "width"); }, larger);
}

float minimumY(const Maps &maps, const QList<int> &list)
{
    return search(maps, list, 9999.0f, true, [](const QMap<QString, QString> &m) { return real(m, "posy"); }, smaller);
}

float maximumY(const Maps &maps, const QList<int> &list)
{
    return search(maps, list, 0.0f, false,
                  [](const QMap<QString, QString> &m) { return real(m, "posy") + real(m, "height"); }, larger);
}

QList<Move> moves(const Maps &maps, const QList<int> &list, Align align, int skinWidth, int skinHeight)
{
    QList<int> valid;
    for (int i : list) {
        if (i >= 0 && i < maps.size())
            valid.append(i);
    }
    if (valid.isEmpty())
        return {};
    const bool single = valid.size() == 1;

    // The span aligned within: the selection's bounds on the moved axis, or
    // the whole skin for a single element.
    const bool onY = vertical(align);
    float lo = 0.0f;
    float hi = float(onY ? skinHeight : skinWidth);
    if (!single) {
        lo = onY ? minimumY(maps, valid) : minimumX(maps, valid);
        hi = onY ? maximumY(maps, valid) : maximumX(maps, valid);
    }

    // The target: an edge or a centre line.
    float target = lo;
    switch (align) {
    case Align::Top:
    case Align::Left:
        target = lo;
        break;
    case Align::CenterHorizontal:
    case Align::CenterVertical:
        target = lo + (hi - lo) * 0.5f;
        break;
    case Align::Bottom:
    case Align::Right:
        target = hi;
        break;
    }

    QList<Move> result;
    for (int i : valid) {
        const float w = real(maps.at(i), "width");
        const float h = real(maps.at(i), "height");
        float v = target;
        switch (align) {
        case Align::CenterHorizontal: v = target - h * 0.5f; break;
        case Align::Bottom: v = target - h; break;
        case Align::CenterVertical: v = target - w * 0.5f; break;
        case Align::Right: v = target - w; break;
        default: break;
        }
        result.append({i, v});
    }
    return result;
}

} // namespace alignment
