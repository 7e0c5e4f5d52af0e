/*
 * Gathers what reports say during a hold and works out from it, at the end, the tree selection and
 * the child placings still due. One counter, raised by each element report and each placing note,
 * orders events of different kinds, so the later of two is the one with the larger number. The
 * notes written here are taken only while the nesting depth is above 0, but the queries read them
 * at any depth, so they can be read between the last release() and clear().
 */
#include "heldreports.h"

#include <QSet>

#include <algorithm>

bool HeldReportsLog::release()
{
    // A release without a hold changes nothing and reports false, so the depth never drops below
    // 0.
    if (depth == 0)
        return false;
    return --depth == 0;
}

void HeldReportsLog::clear()
{
    // Assigning a fresh object resets the clock, the counting flag and the notes together; the
    // depth is carried over so that holds still open keep matching their releases.
    const int held = depth;
    *this = HeldReportsLog();
    depth = held;
}

void HeldReportsLog::reported(int element, bool selected)
{
    if (!held())
        return;
    ++clock;
    const auto it = reports.find(element);
    if (it == reports.end()) {
        Report r;
        r.selected = selected;
        r.everoff = !selected;
        r.selectedat = selected ? clock : 0;
        reports.insert(element, r);
        return;
    }
    // Only a change from off to on takes a new time: on, off, on at clocks 1, 2, 3 gives 3, while
    // on, on at 1, 2 stays at 1.
    if (selected && !it->selected)
        it->selectedat = clock;
    it->everoff = it->everoff || !selected;
    it->selected = selected;
}

void HeldReportsLog::counted(int n)
{
    if (held() && counting)
        lastcount = n;
}

bool HeldReportsLog::rowsChange(const std::function<QVector<int>(int)> &rowsOf,
                                const std::function<bool(int)> &isSelected) const
{
    for (auto it = reports.cbegin(); it != reports.cend(); ++it)
        for (int row : rowsOf(it.key()))
            // Deselected and selected again, a row moves to the end.
            if (isSelected(row) != it->selected || (it->selected && it->everoff))
                return true;
    return false;
}

std::optional<QVector<int>> HeldReportsLog::selectedRows(const QVector<int> &selected,
                                                         const std::function<QVector<int>(int)> &rowsOf) const
{
    // The pointers lead into `reports`, which nothing changes while this runs.
    QHash<int, const Report *> touched; // by row
    for (auto it = reports.cbegin(); it != reports.cend(); ++it)
        for (int row : rowsOf(it.key()))
            touched.insert(row, &it.value());
    if (touched.isEmpty())
        return std::nullopt;

    QVector<int> rows;
    rows.reserve(selected.size());
    QSet<int> before;
    before.reserve(selected.size());
    for (int row : selected) {
        before.insert(row);
        const Report *r = touched.value(row);
        // Selected throughout: it keeps its place.
        if (!r || (r->selected && !r->everoff))
            rows.append(row);
    }
    // Rows that became selected, in the order they did; an element's rows
    // top to bottom.
    QVector<QPair<quint64, int>> joining;
    // With 2, 5, 7 selected and the element of row 5 reported off and then on, the loop above
    // leaves 2, 7 and this one adds 5 at the end.
    for (auto it = touched.cbegin(); it != touched.cend(); ++it) {
        const Report *r = it.value();
        if (r->selected && (r->everoff || !before.contains(it.key())))
            joining.append({r->selectedat, it.key()});
    }
    // Pairs sort by time first and row second, which puts the rows of one element top to bottom.
    std::sort(joining.begin(), joining.end());
    for (const auto &j : qAsConst(joining))
        rows.append(j.second);
    if (rows == selected)
        return std::nullopt;
    return rows;
}

QVector<int> HeldReportsLog::elements() const
{
    QVector<int> list = reports.keys().toVector();
    std::sort(list.begin(), list.end());
    return list;
}

void HeldReportsLog::askGroup(int group)
{
    if (held() && group >= 0 && group < GroupCount)
        groupasked[std::size_t(group)] = ++clock;
}

void HeldReportsLog::placed(int child)
{
    if (held())
        childplaced.insert(child, ++clock);
}

void HeldReportsLog::askChild(const ChildAsk &ask)
{
    if (held())
        childasks.insert(ask.child, {++clock, ask});
}

QVector<int> HeldReportsLog::groups() const
{
    QVector<int> list;
    for (int g = 0; g < GroupCount; ++g)
        if (groupasked[std::size_t(g)] > 0)
            list.append(g);
    return list;
}

bool HeldReportsLog::passover(int child, int group) const
{
    if (group < 0 || group >= GroupCount)
        return false;
    // A missing note reads as 0, so a child with neither is not passed over. A group asked at 4
    // passes over a child placed at 6, but no longer once it is asked again at 8.
    const quint64 last = qMax(childplaced.value(child), childasks.value(child).first);
    return last > groupasked[std::size_t(group)];
}

QVector<HeldReportsLog::ChildAsk> HeldReportsLog::laterchildren() const
{
    QVector<QPair<quint64, ChildAsk>> later;
    for (auto it = childasks.cbegin(); it != childasks.cend(); ++it) {
        const quint64 at = it->first;
        const int g = it->second.group;
        // A group number outside the range has no placing that could cover the child; testing it
        // first also keeps the array index valid.
        const bool afterGroup = g < 0 || g >= GroupCount || at > groupasked[std::size_t(g)];
        if (afterGroup && at > childplaced.value(it.key()))
            later.append(*it);
    }
    std::sort(later.begin(), later.end(),
              [](const QPair<quint64, ChildAsk> &a, const QPair<quint64, ChildAsk> &b) { return a.first < b.first; });
    QVector<ChildAsk> list;
    list.reserve(later.size());
    for (const auto &l : qAsConst(later))
        list.append(l.second);
    return list;
}
