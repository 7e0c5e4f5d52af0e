#pragma once
// What the canvas items' reports leave while they are held (see
// HeldReports, in app/mainwindow.h): each report notes here what only the
// last one shows (the selection count, the element tree's selection) and
// the placing of deck-2 children that every report would repeat for a whole
// group, and the release does it once from these notes. What the release
// leaves is what the reports would have left one by one, but that a tree
// row selected already keeps its place in the order the tree lists its
// selection. No widgets: the window notes what its reports leave and takes
// it at the release.
#include <QHash>
#include <QVector>

#include <array>
#include <functional>
#include <optional>

#include "model/groups.h"

class HeldReportsLog
{
public:
    // Holds nest; the outermost hold and release bound what is noted.
    void hold() { ++depth; }
    // True when this release ends the outermost hold.
    bool release();
    bool held() const { return depth > 0; }
    // Forgets everything noted; the window calls it once the end is done.
    // Nothing is noted while nothing is held.
    void clear();

    // ---- the reports -------------------------------------------------------

    // Element `element` (from 1) reported, selected or not: its tree rows
    // take the selection of its last report.
    void reported(int element, bool selected);
    // The selection count a report took for the status bar: the last one
    // counts. Once `stopcounting` is called, the release is being
    // done and what it moves reports the count already taken.
    void counted(int n);
    void stopcounting() { counting = false; }
    std::optional<int> count() const { return lastcount; }

    // The element tree's selected rows once the hold ends, in the order in
    // which the tree lists its selection; nothing when no row changes.
    // `selected` are the rows selected now, in that order, and `rowsOf`
    // gives an element's rows. A row that stays selected keeps its place; a
    // row that becomes selected joins the end, in the order in which the
    // elements became selected, just as selecting the rows one by one in
    // the order of the reports gives.
    std::optional<QVector<int>> selectedRows(const QVector<int> &selected,
                                             const std::function<QVector<int>(int)> &rowsOf) const;
    // Whether any row changes, told without the whole selection: a drag
    // step reports every selected element, and its rows stay as they are.
    // `isSelected` tells whether a row is selected now.
    bool rowsChange(const std::function<QVector<int>(int)> &rowsOf, const std::function<bool(int)> &isSelected) const;
    // The elements that reported, ascending.
    QVector<int> elements() const;

    // ---- the property panel ------------------------------------------------

    // A report reset the panel (none or several selected), or filled it for
    // one element. The reset is done at the end, and only when no fill came
    // after it: a click that takes the selection from one element to another
    // deselects the first (a reset) before it selects the second (a fill),
    // and the panel must not go blank and come back in between.
    void panelreset() { resetpanel = true; }
    void panelfilled() { resetpanel = false; }
    bool panelleftreset() const { return resetpanel; }

    // ---- deck-2 children ---------------------------------------------------

    // A placing of every child of `group` was asked for (updategroup).
    void askGroup(int group);
    // `child` was put in place at once, after any group placing asked so
    // far: the group's placing at the end leaves it where it is.
    void placed(int child);
    // A child of a numbered group asked to be placed from its deck-1
    // element's rectangle (updatechild). Its place depends on the group's
    // box, which every report in the group may move, so it waits for the end.
    struct ChildAsk
    {
        int child = 0;
        int parent = 0;
        int group = 0;
        float x = 0, y = 0, w = 0, h = 0;
    };
    void askChild(const ChildAsk &ask);

    // What the end places: every group asked for, ascending; in each, every
    // child but those `passover` names, which were placed or asked for after
    // the group's last ask and so keep that later place; then those later
    // asks (`laterchildren`, in the order asked, the last one of each child).
    QVector<int> groups() const;
    bool passover(int child, int group) const;
    QVector<ChildAsk> laterchildren() const;

private:
    struct Report
    {
        bool selected = false;
        bool everoff = false;    // reported not selected at some point
        quint64 selectedat = 0;  // its last report that found it selected after it was not
    };

    int depth = 0;
    quint64 clock = 0; // orders everything noted
    bool counting = true;
    bool resetpanel = false;
    std::optional<int> lastcount;
    QHash<int, Report> reports;
    std::array<quint64, GroupCount> groupasked{}; // 0: not asked
    QHash<int, quint64> childplaced;
    QHash<int, QPair<quint64, ChildAsk>> childasks;
};
