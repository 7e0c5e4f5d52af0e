/*
 * Computes stacking orders and new levels and writes nothing back: the caller applies the returned
 * pairs. The two order functions read "stack" as a whole number and sort (level, index) pairs. The
 * two level functions take parallel lists, with the first child of selected[i] at firstChild[i].
 */
#include "stacking.h"

#include "model/mapvalues.h"
#include "model/placement.h"

#include <algorithm>

namespace stacking {

QList<int> stackOrder(const Maps &maps, Admit admit)
{
    QList<QPair<int, int>> keyed; // (level, index)
    for (int i = 1; i < maps.size(); ++i) {
        const QMap<QString, QString> &map = maps.at(i);
        if (admit != Admit::All && !mapvalues::isLive(map))
            continue;
        if (admit == Admit::LiveDeck1 && placement::parentOf(maps, i) != 0)
            continue;
        keyed.append({mapvalues::truncated(map, "stack"), i});
    }
    // Pairs compare by level, then index: equal levels keep index order.
    std::sort(keyed.begin(), keyed.end());
    // The background leads without being read from the maps, so even an empty store gives {0}.
    QList<int> result{0};
    for (const auto &k : qAsConst(keyed))
        result.append(k.second);
    return result;
}

// With top 10, selected {3, 5} and first children {8, 0}, element 3 gets 11, its child 8 gets 12
// and element 5 also gets 12; stackOrder settles such a tie by index.
QList<Level> frontLevels(const QList<int> &selected, const QList<int> &firstChild, double top)
{
    QList<Level> levels;
    for (int i = 0; i < selected.size(); ++i) {
        levels.append({selected.at(i), top + 1 + i});
        const int child = firstChild.value(i, 0);
        if (child > 0)
            levels.append({child, top + 2 + i});
    }
    return levels;
}

QList<Level> backLevels(const QList<int> &selected, const QList<int> &firstChild)
{
    QList<Level> levels;
    // Element j takes the odd level 2j - 1 and its child the even level above it, so two elements
    // share out 1, 2 and 3, 4.
    for (int j = 1; j <= selected.size(); ++j) {
        levels.append({selected.at(j - 1), double(2 * j - 1)});
        const int child = firstChild.value(j - 1, 0);
        if (child > 0)
            levels.append({child, double(2 * j)});
    }
    return levels;
}

QList<int> panelOrder(const Maps &maps, int panel, int top)
{
    QList<QPair<int, int>> keyed; // (level, index)
    for (int i = 1; i < maps.size(); ++i) {
        const QMap<QString, QString> &map = maps.at(i);
        const int level = mapvalues::truncated(map, "stack");
        if (!mapvalues::isLive(map) || mapvalues::truncated(map, "panel") != panel || level < 0 || level > top)
            continue;
        keyed.append({level, i});
    }
    // Sorted rather than walked level by level: a level from a file may be huge.
    std::sort(keyed.begin(), keyed.end());
    QList<int> result;
    for (const auto &k : qAsConst(keyed))
        result.append(k.second);
    return result;
}

} // namespace stacking
