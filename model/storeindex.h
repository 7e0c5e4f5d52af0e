#pragma once
// Bookkeeping over the element store, kept current as the store changes, so
// that what every click, drag step, delete and add asks costs the same
// whatever the size of the project: which elements are selected, the deck-2
// children of an element, the members of each placement group, the highest
// stacking level, and the element tree rows that show each element. No
// widgets: the store feeds it and reads it; elements are store indices.
#include <QHash>
#include <QList>
#include <QVector>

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

    // The element's placement group as groupOf reads it; the members of a
    // group (deck-1 elements and children alike), ascending.
    void setGroup(int i, int group);
    int groupOf(int i) const;
    QList<int> groupMembers(int group) const;

    // Selection, as the owner's item reports it.
    void setSelected(int i, bool selected, const void *owner);
    bool isSelected(int i) const;
    bool anySelected() const;   // the background included
    QList<int> selected() const; // ascending, from 1
    int selectedDeck1() const { return deck1Selected; }     // from 1, no deck-1 element
    int selectedChildren() const { return childrenSelected; } // deck-2 children

    // Stacking level, as the owner's item reports it. The highest level, at
    // least `floor`; a level that is not a number never counts.
    void setLevel(int i, double level, const void *owner);
    double topLevel(double floor) const;

    // ---- element tree rows -------------------------------------------------

    // The top-level rows of the element tree by position. A row shows element
    // `element`, or none (-1). Positions are told in increasing order.
    void clearRows();
    void addRow(int element, int position);
    int rowCount() const { return rowsSeen; } // rows told so far
    QVector<int> rowsOf(int element) const;  // ascending positions

private:
    struct Element
    {
        int parent = 0;
        int group = 0;
        double level = 0;
        bool selected = false;
        const void *owner = nullptr;
    };

    bool owns(int i, const void *owner) const;
    void count(int i, int step);

    std::vector<Element> elements;
    std::vector<std::vector<int>> children; // by deck-1 element, ascending
    std::vector<std::set<int>> groups;      // by group number
    std::set<int> selection;
    int deck1Selected = 0;
    int childrenSelected = 0;
    std::multiset<double> levels;

    QHash<int, QVector<int>> rows;
    int rowsSeen = 0;
};
