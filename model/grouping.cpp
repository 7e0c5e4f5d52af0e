/*
 * Converts between a group element's box and its members' places, and finds which elements belong
 * to which group. memberEntry turns a member's map into a row of six numbers, and memberRect
 * applies such a row to the group's current box to get the member's rectangle back. Membership
 * itself is read from each map's "complex" value, while EntryIndex remembers which rows of a
 * growing table name each group, so that repeated lookups need not read the whole table.
 */
#include "grouping.h"

#include "elements/registry.h"
#include "model/mapvalues.h"
#include "model/placement.h"

#include <cmath>

namespace grouping {

using mapvalues::number;
using mapvalues::truncated;
using placement::settled;

bool equalSides(const QString &type)
{
    const registry::Record *r = registry::find(type);
    return r && r->equalSides;
}

QList<int> selectionBox(const Maps &maps, const QList<int> &list)
{
    // The least edges start from the first element's, wherever on the
    // skin it lies; the greatest from 0.
    int minx = 0, miny = 0, maxx = 0, maxy = 0, count = 0;
    // Elements at x 10, width 20 and x 40, width 5 give a least edge of 10 and a greatest of 45,
    // so a box 35 wide. Group elements are passed over, and if nothing counts, the negative size
    // makes groupitems stop.
    for (int i : list) {
        if (i < 1 || i >= maps.size())
            continue;
        const QMap<QString, QString> &map = maps.at(i);
        if (map.value("type") == "complex")
            continue;
        const int x = truncated(map, "posx");
        const int y = truncated(map, "posy");
        const int w = truncated(map, "width");
        const int h = truncated(map, "height");
        minx = count == 0 ? x : qMin(minx, x);
        miny = count == 0 ? y : qMin(miny, y);
        ++count;
        maxx = qMax(maxx, x + w);
        maxy = qMax(maxy, y + h);
    }
    if (count == 0)
        return {-1, -1, -1, -1};
    return {minx, miny, maxx - minx, maxy - miny};
}

static double fraction(double part, double whole)
{
    // A box without width or height gives 0, since a division by zero would leave a value that
    // finiteEntry refuses, losing the whole row.
    return whole > 0 ? part / whole : 0.0;
}

QList<double> memberEntry(const QMap<QString, QString> &member, int m, const Rect &box, int g)
{
    return {double(m),
            fraction(number(member.value("posx")) - box.x, box.w),
            fraction(number(member.value("posy")) - box.y, box.h),
            fraction(number(member.value("width")), box.w),
            fraction(number(member.value("height")), box.h),
            double(g)};
}

static bool finiteEntry(const QList<double> &entry)
{
    if (entry.size() < 6)
        return false;
    for (double v : entry) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

int memberOf(const QList<double> &entry)
{
    // The upper bound keeps the conversion to int in range; a row refused here gives -1, which no
    // element index matches.
    return finiteEntry(entry) && entry.at(0) >= 1 && entry.at(0) < 1e9 ? int(entry.at(0)) : -1;
}

int groupOf(const QList<double> &entry)
{
    return finiteEntry(entry) && entry.at(5) >= 1 && entry.at(5) < 1e9 ? int(entry.at(5)) : -1;
}

Rect memberRect(const QList<double> &entry, const Rect &group, bool equal)
{
    Rect r;
    if (!finiteEntry(entry))
        return r;
    r.x = settled(group.x + group.w * entry.at(1));
    r.y = settled(group.y + group.h * entry.at(2));
    r.w = settled(group.w * entry.at(3));
    // With equal sides the height comes from the width's fraction: in a 200 by 50 group, fractions
    // 0.25 and 0.5 give 50 by 50 instead of 50 by 25.
    r.h = settled(equal ? group.w * entry.at(3) : group.h * entry.at(4));
    return r;
}

bool savedFrame(const QMap<QString, QString> &group)
{
    static const QString keys[] = {QStringLiteral("posx"), QStringLiteral("posy"), QStringLiteral("width"),
                                   QStringLiteral("height")};
    for (const QString &key : keys) {
        if (group.value(key).isEmpty())
            return false;
    }
    return placement::pixel(mapvalues::real(group, keys[2])) > 0
           && placement::pixel(mapvalues::real(group, keys[3])) > 0;
}

QList<int> membersOf(const Maps &maps, int complid)
{
    QList<int> members;
    if (complid < 1)
        return members;
    // Members stand before their group element in the store, so the search ends at complid.
    for (int i = 1; i < complid && i < maps.size(); ++i) {
        const QString value = maps.at(i).value(QStringLiteral("complex"));
        if (!value.isEmpty() && truncated(value) == complid)
            members.append(i);
    }
    return members;
}

QHash<int, QList<int>> membersByGroup(const Maps &maps)
{
    QHash<int, QList<int>> members;
    for (int i = 1; i < maps.size(); ++i) {
        const QString value = maps.at(i).value(QStringLiteral("complex"));
        const int group = value.isEmpty() ? 0 : truncated(value);
        // Keeps the same order rule as membersOf, and also drops ungrouped elements, whose 0 is
        // never above i.
        if (group > i)
            members[group].append(i);
    }
    return members;
}

bool EntryIndex::holds(const Table &table) const
{
    return seen <= table.size() && (seen == 0 || table.at(seen - 1) == lastSeen);
}

QVector<int> EntryIndex::entriesOf(const Table &table, int g)
{
    if (!holds(table))
        clear();
    // Reading resumes where the last call stopped: with 4 rows seen and 6 in the table, only rows
    // 4 and 5 are read.
    for (; seen < table.size(); ++seen) {
        const int group = groupOf(table.at(seen));
        if (group >= 1)
            byGroup[group].append(seen);
    }
    if (seen > 0)
        lastSeen = table.at(seen - 1);
    QVector<int> found = byGroup.value(g);
    for (int at : qAsConst(found)) {
        if (groupOf(table.at(at)) != g) {
            // The table was changed in place: read it again whole.
            clear();
            // The second call starts from an empty index built from this same table, so its rows
            // match and it goes no deeper.
            return entriesOf(table, g);
        }
    }
    return found;
}

void EntryIndex::clear()
{
    byGroup.clear();
    seen = 0;
    lastSeen.clear();
}

} // namespace grouping
