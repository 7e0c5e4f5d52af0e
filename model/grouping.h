#pragma once
// Group element arithmetic: the selection box a group is built around, each
// member's place as fractions of that box, and the member's place again when
// the group element gets a new rectangle. No widgets.
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

namespace grouping {

using Maps = QList<QMap<QString, QString>>;

struct Rect
{
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
};

// Types that keep their height equal to their width when re-placed.
bool equalSides(const QString &type);

// [x, y, width, height] around the listed elements that are not group
// elements, in whole numbers; [-1, -1, -1, -1] when there are none.
QList<int> selectionBox(const Maps &maps, const QList<int> &list);

// The table entry of member m of group element g inside `box`: m, relative x,
// y, width, height, g, in double precision. An extent of 0 (or less) gives
// fractions of 0 on that axis rather than a division by zero.
QList<double> memberEntry(const QMap<QString, QString> &member, int m, const Rect &box, int g);

// Member index and group element of an entry; -1 for an entry that is not one.
int memberOf(const QList<double> &entry);
int groupOf(const QList<double> &entry);

// The member's rectangle inside the group element's new rectangle. Inside the
// box it was taken of, a member gets back exactly the whole pixels it had.
Rect memberRect(const QList<double> &entry, const Rect &group, bool equal);

// Whether a saved group element can be rebuilt as a frame around its
// members: its place and size are stored, and the size is not 0 once taken to
// whole pixels, as the canvas takes it.
bool savedFrame(const QMap<QString, QString> &group);

// The members of group element `complid`: the elements whose "complex" names
// it. A member is always built before its group element, so only earlier
// indices count; a value naming a later index is a leftover from a file.
QList<int> membersOf(const Maps &maps, int complid);

// The members of every group element at once, by group element, as membersOf
// finds them: one pass over the store, however many groups it holds.
QHash<int, QList<int>> membersByGroup(const Maps &maps);

// Where each group element's entries stand in a member table, so that
// placing one group's members visits its own entries only, however many
// groups were made and dissolved before it (dissolving leaves a group's
// entries in the table). The table only grows at its end or is emptied
// whole; the index reads what was appended since it last looked, and starts
// afresh when the table no longer holds what it saw.
class EntryIndex
{
public:
    using Table = QList<QList<double>>;

    // The positions in `table` of the entries of group element `g`, in table
    // order.
    QVector<int> entriesOf(const Table &table, int g);
    void clear();

private:
    bool holds(const Table &table) const;

    QHash<int, QVector<int>> byGroup;
    int seen = 0;             // entries of the table read so far
    QList<double> lastSeen;   // the last of them, to tell a table emptied and filled again
};

} // namespace grouping
