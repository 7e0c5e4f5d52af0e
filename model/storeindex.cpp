/*
 * Keeps answers about the element store ready, so that callers need not scan the property maps.
 * Elements enter through append in index order, which fixes their parent; later changes of group,
 * selection and level arrive through the setters. Child and group lists stay in ascending order
 * throughout. The highest level is cached and found again by a scan once it may have dropped.
 */
#include "storeindex.h"

#include "model/groups.h"

#include <algorithm>
#include <cmath>

void StoreIndex::clear()
{
    *this = StoreIndex();
}

// The entry must be in place before members and setSelected are called, as both look it up by
// index. A parent that is not an earlier index becomes 0, and so does a group out of range. New
// indices are the highest so far, so appending keeps the lists sorted.
void StoreIndex::append(int parent, int group, double level, bool selected, const void *owner)
{
    const int i = size();
    Element e;
    e.parent = parent >= 0 && parent < i ? parent : 0;
    e.group = group >= 0 && group < GroupCount ? group : 0;
    e.level = level;
    e.owner = owner;
    elements.push_back(e);
    children.emplace_back();
    placements.emplace_back();
    if (i > 0)
        children[std::size_t(e.parent)].push_back(i);
    if (groups.empty()) {
        groups.resize(GroupCount);
        childGroups.resize(GroupCount);
    }
    if (i > 0)
        members(i)[std::size_t(e.group)].push_back(i);
    raiseTop(level);
    setSelected(i, selected, owner);
}

// The owner pointer is only compared, never followed. A report from an item that does not hold
// index i is ignored by the setters that ask here.
bool StoreIndex::owns(int i, const void *owner) const
{
    return i >= 0 && i < size() && elements[std::size_t(i)].owner == owner;
}

int StoreIndex::parentOf(int i) const
{
    return i >= 0 && i < size() ? elements[std::size_t(i)].parent : 0;
}

int StoreIndex::childOf(int index) const
{
    // Counting from 0, the background is the first element without a
    // deck-1 element, so it is its own "child".
    if (index == 0)
        return elements.empty() ? -1 : 0;
    if (index < 0 || index >= size() || children[std::size_t(index)].empty())
        return -1;
    return children[std::size_t(index)].front();
}

QList<int> StoreIndex::childrenOf(int index) const
{
    QList<int> list;
    if (index < 0 || index >= size())
        return list;
    const std::vector<int> &c = children[std::size_t(index)];
    list.reserve(int(c.size()));
    for (int i : c)
        list.append(i);
    return list;
}

std::vector<std::vector<int>> &StoreIndex::members(int i)
{
    return elements[std::size_t(i)].parent > 0 ? childGroups : groups;
}

// Both lists are looked up by binary search, so moving 4 into {2, 7} gives {2, 4, 7}. The erase
// relies on i being listed under e.group, which is why that field changes together with the lists.
void StoreIndex::setGroup(int i, int group)
{
    if (i < 0 || i >= size())
        return;
    if (group < 0 || group >= GroupCount)
        group = 0;
    Element &e = elements[std::size_t(i)];
    if (i > 0 && group != e.group) {
        std::vector<int> &from = members(i)[std::size_t(e.group)];
        from.erase(std::lower_bound(from.begin(), from.end(), i));
        std::vector<int> &to = members(i)[std::size_t(group)];
        to.insert(std::lower_bound(to.begin(), to.end(), i), i);
    }
    e.group = group;
}

int StoreIndex::groupOf(int i) const
{
    return i >= 0 && i < size() ? elements[std::size_t(i)].group : 0;
}

static QList<int> listed(const std::vector<std::vector<int>> &sets, int group)
{
    QList<int> list;
    if (group < 0 || group >= int(sets.size()))
        return list;
    list.reserve(int(sets[std::size_t(group)].size()));
    for (int i : sets[std::size_t(group)])
        list.append(i);
    return list;
}

QList<int> StoreIndex::groupElements(int group) const
{
    return listed(groups, group);
}

QList<int> StoreIndex::groupChildren(int group) const
{
    return listed(childGroups, group);
}

void StoreIndex::setPlaced(int i, const Placed &placed)
{
    if (i >= 0 && i < size())
        placements[std::size_t(i)] = placed;
}

// A record holds the maps of a child and of its deck-1 element, so a write to element i affects
// its own record and those of its children.
void StoreIndex::forgetPlaced(int i)
{
    if (i < 0 || i >= size())
        return;
    placements[std::size_t(i)] = Placed();
    for (int c : children[std::size_t(i)])
        placements[std::size_t(c)] = Placed();
}

// The reference points into the vector and does not outlast an append or clear.
const StoreIndex::Placed &StoreIndex::placed(int i) const
{
    static const Placed none;
    return i >= 0 && i < size() ? placements[std::size_t(i)] : none;
}

void StoreIndex::setSelected(int i, bool selected, const void *owner)
{
    if (!owns(i, owner))
        return;
    // A repeated report changes nothing here, so the counts cannot drift. The background may be in
    // the selection but is left out of the counts and of selected().
    const bool changed = selected ? selection.insert(i).second : selection.erase(i) > 0;
    // The counts follow each change, so a report asks them at no cost
    // however many elements are selected.
    if (changed && i > 0)
        (parentOf(i) > 0 ? childrenSelected : deck1Selected) += selected ? 1 : -1;
}

bool StoreIndex::anySelected() const
{
    return !selection.empty();
}

QList<int> StoreIndex::selected() const
{
    QList<int> list;
    for (auto it = selection.lower_bound(1); it != selection.end(); ++it)
        list.append(*it);
    return list;
}

int StoreIndex::selectedDeck1() const
{
    return deck1Selected;
}

int StoreIndex::selectedChildren() const
{
    return childrenSelected;
}

void StoreIndex::setLevel(int i, double level, const void *owner)
{
    if (!owns(i, owner))
        return;
    Element &e = elements[std::size_t(i)];
    const double old = e.level;
    e.level = level;
    // The cached top is dropped when an element that held it falls or becomes NaN. With levels 3,
    // 7, 7, lowering one 7 to 2 forces a scan, which finds 7 again.
    if (topKnown && old == top && !(level >= old))
        topKnown = false;
    raiseTop(level);
}

void StoreIndex::raiseTop(double level) const
{
    if (topKnown && !std::isnan(level) && (std::isnan(top) || level > top))
        top = level;
}

// NaN stands for no level found yet. topKnown is set before the loop because raiseTop does nothing
// while it is false. With no usable level the floor is returned.
double StoreIndex::topLevel(double floor) const
{
    if (!topKnown) {
        top = std::numeric_limits<double>::quiet_NaN();
        topKnown = true;
        for (const Element &e : elements)
            raiseTop(e.level);
    }
    if (std::isnan(top))
        return floor;
    return top > floor ? top : floor;
}

void StoreIndex::addRow(int element, int position)
{
    if (element >= 0)
        rows[element].append(position);
}

QVector<int> StoreIndex::rowsOf(int element) const
{
    return rows.value(element);
}

// The old name's count is released before the new one is counted, and an empty name just removes
// the entry, so empty names are never counted.
void StoreIndex::setName(int i, const QString &name)
{
    const auto was = names.constFind(i);
    if (was != names.constEnd()) {
        if (*was == name)
            return;
        const auto count = nameCounts.find(*was);
        if (count != nameCounts.end() && --*count <= 0)
            nameCounts.erase(count);
        names.erase(was);
    }
    if (name.isEmpty())
        return;
    names.insert(i, name);
    ++nameCounts[name];
}

// If 1 and 4 both hold a name, asking besides 1 compares 2 > 1 and gives true; if 1 alone holds
// it, 1 > 1 gives false.
bool StoreIndex::named(const QString &name, int besides) const
{
    const auto own = names.constFind(besides);
    return nameCounts.value(name) > (own != names.constEnd() && *own == name ? 1 : 0);
}
