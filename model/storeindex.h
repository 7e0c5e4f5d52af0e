#pragma once
// Bookkeeping over the element store, kept current as the store changes, so
// that what every click, drag step, delete and add asks costs the same
// whatever the size of the project: which elements are selected, the deck-2
// children of an element, the members of each placement group, the highest
// stacking level, and the element tree rows that show each element. No
// widgets: the store feeds it and reads it; elements are store indices.
#include <QHash>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QVector>

#include <limits>
#include <set>
#include <vector>

class StoreIndex
{
public:
    // ---- elements ----------------------------------------------------------

    void clear();
    int size() const { return int(elements.size()); }

    // Adds element size(). `parent` is its deck-1 element as placement::parentOf
    // reads it (0 for none), `group` its placement group; `owner` stands for
    // its canvas item: changes are taken only from the item that owns the
    // element (see setSelected and setLevel).
    void append(int parent, int group, double level, bool selected, const void *owner);

    // placement::parentOf, childOf and childrenOf over the indexed elements.
    int parentOf(int i) const;
    int childOf(int index) const;
    QList<int> childrenOf(int index) const;

    // The element's placement group as groupOf reads it. The members of a
    // group from 1, ascending: those without a deck-1 element, and the deck-2
    // children (by their own group).
    void setGroup(int i, int group);
    int groupOf(int i) const;
    QList<int> groupElements(int group) const;
    QList<int> groupChildren(int group) const;

    // What deck-2 child i was last placed from, taken right after placing
    // it: its deck-1 element's map and its own (shallow copies, so a map
    // written since no longer shares its data), the skin width, the group 0
    // mode, the handle size and where the item ended up. Placing it again
    // from all the same gives what it already has. A map about to be
    // written has its records forgotten first (forgetPlaced): kept, it
    // would be copied whole by the write, as every drag step writes the
    // place of each element it moves and of its child.
    struct Placed
    {
        bool valid = false;
        QMap<QString, QString> element;
        QMap<QString, QString> child;
        QSize skin; // the skin's width and height
        int mode = 0;
        int handles = 0;
        QPointF pos;
        QSizeF size;
    };
    void setPlaced(int i, const Placed &placed);
    const Placed &placed(int i) const;
    // Forgets the records that hold element i's map: its own, as a child,
    // and those of its children.
    void forgetPlaced(int i);

    // Selection, as the owner's item reports it.
    void setSelected(int i, bool selected, const void *owner);
    bool anySelected() const;   // the background included
    QList<int> selected() const; // ascending, from 1
    int selectedDeck1() const;    // from 1, no deck-1 element
    int selectedChildren() const; // deck-2 children

    // Stacking level, as the owner's item reports it. The highest level, at
    // least `floor`; a level that is not a number never counts.
    void setLevel(int i, double level, const void *owner);
    double topLevel(double floor) const;

    // ---- element tree rows -------------------------------------------------

    // The top-level rows of the element tree by position. A row shows element
    // `element`, or none (-1). Positions are told in increasing order.
    void addRow(int element, int position);
    QVector<int> rowsOf(int element) const; // ascending positions

    // ---- names -------------------------------------------------------------

    // The name element i goes by, as its tree row shows it; none (empty)
    // for a deleted element, which goes by no name.
    void setName(int i, const QString &name);
    // Whether an element other than `besides` goes by `name`.
    bool named(const QString &name, int besides = -1) const;

private:
    struct Element
    {
        int parent = 0;
        int group = 0;
        double level = 0;
        const void *owner = nullptr;
    };

    bool owns(int i, const void *owner) const;
    std::vector<std::vector<int>> &members(int i);

    std::vector<Element> elements;
    std::vector<std::vector<int>> children; // by deck-1 element, ascending
    // By group number, ascending: elements without a deck-1 element, and
    // deck-2 children.
    std::vector<std::vector<int>> groups;
    std::vector<std::vector<int>> childGroups;
    std::vector<Placed> placements;
    std::set<int> selection;
    int deck1Selected = 0;    // of `selection`, from 1, without a deck-1 element
    int childrenSelected = 0; // of `selection`, deck-2 children
    // The highest level of `elements`, kept while levels only rise; found
    // again when asked for after the element standing highest went lower,
    // so that lowering every element (send to back) costs nothing each.
    void raiseTop(double level) const;
    mutable double top = std::numeric_limits<double>::quiet_NaN(); // NaN: no level
    mutable bool topKnown = true;

    QHash<int, QVector<int>> rows; // by element
    QHash<int, QString> names;      // by element, of those that go by one
    QHash<QString, int> nameCounts; // how many elements go by each name
};
