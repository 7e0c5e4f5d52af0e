// The store's bookkeeping: the unit on its own, and through the window, where
// it must agree with a full scan of the store after every kind of change.
#include "testenv.h"
#include "editorfixture.h"
#include "scripteddialogs.h"
#include "testfiles.h"

#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "model/groups.h"
#include "model/placement.h"
#include "model/storeindex.h"
#include "ui_mainwindow.h"

#include <QComboBox>
#include <QTreeWidget>
#include <cmath>
#include <functional>
#include <limits>

using Map = QMap<QString, QString>;
using Maps = QList<Map>;

Q_DECLARE_METATYPE(QList<int>)

namespace {

// Owners standing for canvas items.
const int owners[8] = {};
// Only the address matters as an identity, and the value behind it is never read. Numbers wrap at
// 8, so owner(9) is the same address as owner(1). i must not be negative, since % would then give
// a negative position.
const void *owner(int i)
{
    return &owners[i % 8];
}

// Element maps with the given raw "parent" values, the background first.
Maps withParents(const QStringList &parents)
{
    // The background has no "parent" key and takes position 0, so the value at position k in the
    // list belongs to element k + 1. With {"0", "1"}, element 2 names element 1 as its parent.
    Maps maps{{{"type", "back"}}};
    for (const QString &p : parents)
        maps.append({{"parent", p}});
    return maps;
}

// The index of such maps as the store builds it.
StoreIndex indexOf(const Maps &maps)
{
    // Elements go in with level 0 and unselected, and element i belongs to owner(i). Tests must
    // pass that same owner to setSelected or setLevel for a change to count.
    StoreIndex index;
    for (int i = 0; i < maps.size(); ++i)
        index.append(placement::parentOf(maps, i), groupOf(maps.at(i)), 0, false, owner(i));
    return index;
}

// Every way the bookkeeping answers, against a full scan of the window's
// lists and tree; the first disagreement, or an empty string.
QString disagreement(MainWindow &w)
{
    // The sizes are compared first because the loops below read properties and items up to n.
    // Later checks run only when the earlier ones agree, so the text names the first mismatch.
    const StoreIndex &index = w.storeindex();
    const int n = w.properties.size();
    if (index.size() != n || w.items.size() != n)
        return QString("%1 elements indexed, %2 maps, %3 items").arg(index.size()).arg(n).arg(w.items.size());
    QList<int> selected;
    int deck1 = 0, children = 0;
    bool any = false;
    double top = 0;
    // The background, element 0, takes part in the highest level and in whether anything is
    // selected, but not in the list of selected elements or the two counts. top starts at 0 to
    // match the floor passed to topLevel below.
    for (int i = 0; i < n; ++i) {
        const BasicShapesItem *item = w.items.at(i);
        if (index.parentOf(i) != placement::parentOf(w.properties, i))
            return QString("deck-1 element of %1").arg(i);
        if (index.groupOf(i) != groupOf(w.properties.at(i)))
            return QString("group of %1").arg(i);
        any = any || item->isSelected();
        top = qMax(top, item->zValue());
        if (i > 0 && item->isSelected()) {
            selected << i;
            ++(placement::parentOf(w.properties, i) > 0 ? children : deck1);
        }
    }
    // Starts at -1 and ends at n, so that the numbers just outside the store are asked for too and
    // must get the same answer as the scan.
    for (int i = -1; i <= n; ++i) {
        if (index.childOf(i) != placement::childOf(w.properties, i)
            || index.childrenOf(i) != placement::childrenOf(w.properties, i))
            return QString("deck-2 children of %1").arg(i);
    }
    if (index.selected() != selected || index.selectedDeck1() != deck1 || index.selectedChildren() != children
        || index.anySelected() != any)
        return "selection";
    if (index.topLevel(0) != top)
        return QString("top level %1, not %2").arg(index.topLevel(0)).arg(top);
    // The scan starts at element 1, so the background must not turn up in a group's lists. A
    // parent above 0 sorts an element into the members, and otherwise it goes into the elements.
    // The order must match as well, as the lists are compared whole.
    for (int g = 0; g < GroupCount; ++g) {
        QList<int> elements, members;
        for (int i = 1; i < n; ++i) {
            if (groupOf(w.properties.at(i)) == g)
                (placement::parentOf(w.properties, i) > 0 ? members : elements) << i;
        }
        if (index.groupElements(g) != elements || index.groupChildren(g) != members)
            return QString("members of group %1").arg(g);
    }
    // Besides each real number, this asks for texts that are easy to mistake for one. "05" must
    // find a row only if a row holds exactly that text, not because it reads as 5, and n is one
    // past the last element.
    QStringList ids{"", "0", "05", "-1", QString::number(n)};
    for (int i = 1; i < n; ++i)
        ids << QString::number(i);
    for (const QString &id : ids) {
        QTreeWidgetItem *first = nullptr;
        // The search ends at the first top-level row with the text in column 1. When several rows
        // carry the same text, finditem must return the topmost, and with no match a null pointer.
        for (int r = 0; r < w.itemtree->topLevelItemCount() && !first; ++r) {
            if (w.itemtree->topLevelItem(r)->text(1) == id)
                first = w.itemtree->topLevelItem(r);
        }
        if (w.finditem(id) != first)
            return QString("tree row of \"%1\"").arg(id);
    }
    return QString();
}

// A button pair of the palette, put where a test wants it.
int addPair(MainWindow &w, double x, double y)
{
    // The size before the action is the number the first new element will get. Only that element
    // is moved here, and staleChildrenPlacedAgain counts on its child being the next one.
    const int first = w.items.size();
    w.onnewbuttonaction_triggered();
    w.items.at(first)->setPos(x, y);
    return first;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// one it is named after. The first five tests drive StoreIndex directly, and the last two go
// through a MainWindow.
class TstStoreIndex : public QObject
{
    Q_OBJECT

private slots:
    void deckRelationsAsPlacementReadsThem_data()
    {
        QTest::addColumn<QStringList>("parents");
        // Elements are numbered from 1 here: 2 is the child of 1 and 4 the child of 3, while 5 has
        // no child.
        QTest::newRow("pairs and a master") << QStringList{"0", "1", "0", "3", "0"};
        QTest::newRow("two children of one element") << QStringList{"0", "1", "1"};
        QTest::newRow("a chain counts its first link only") << QStringList{"0", "1", "2", "3"};
        // Element 1 names itself, 2 names the later 5, 3 a negative number, 4 an empty text and 5
        // a text that is no number. Whatever placement makes of these, the index must make the
        // same.
        QTest::newRow("itself, later, negative, absent, text")
            << QStringList{"1", "5", "-2", "", "x", "0"};
        QTest::newRow("only the background") << QStringList{};
    }
    void deckRelationsAsPlacementReadsThem()
    {
        QFETCH(QStringList, parents);
        const Maps maps = withParents(parents);
        const StoreIndex index = indexOf(maps);
        for (int i = -1; i <= maps.size(); ++i) {
            // Outside the store, parentOf must give 0, and placement::parentOf is not asked there.
            // childOf and childrenOf are compared with placement for those numbers too.
            QCOMPARE(index.parentOf(i), i >= 0 && i < maps.size() ? placement::parentOf(maps, i) : 0);
            QCOMPARE(index.childOf(i), placement::childOf(maps, i));
            QCOMPARE(index.childrenOf(i), placement::childrenOf(maps, i));
        }
        QCOMPARE(StoreIndex().childOf(0), -1);
    }

    void selectionCountsAndOrder()
    {
        // 1 and 3 are deck-1 elements, 2 and 4 their children.
        StoreIndex index = indexOf(withParents({"0", "1", "0", "3"}));
        QVERIFY(!index.anySelected());
        // Told out of order on purpose: selected() must list the elements in ascending order, not
        // in the order they were selected.
        for (int i : {4, 1, 2})
            index.setSelected(i, true, owner(i));
        index.setSelected(2, true, owner(2)); // told twice, counted once
        QCOMPARE(index.selected(), (QList<int>{1, 2, 4}));
        QCOMPARE(index.selectedDeck1(), 1);
        QCOMPARE(index.selectedChildren(), 2);

        // Another item than the element's own, or no element, changes nothing.
        index.setSelected(3, true, owner(1));
        // The store holds elements 0 to 4, so 9 and -1 name nothing and must be ignored whatever
        // owner comes with them. The deselection of 4 below is ignored because it comes from the
        // owner of 3.
        index.setSelected(9, true, owner(9));
        index.setSelected(-1, true, owner(7));
        index.setSelected(4, false, owner(3));
        QCOMPARE(index.selected(), (QList<int>{1, 2, 4}));

        index.setSelected(2, false, owner(2));
        index.setSelected(4, false, owner(4));
        // Element 1 is still selected here, so the count of children must reach 0 independently of
        // the deck-1 count.
        QCOMPARE(index.selectedChildren(), 0);
        index.setSelected(1, false, owner(1));
        QVERIFY(!index.anySelected());

        // The background counts as selected, but is never listed or counted.
        index.setSelected(0, true, owner(0));
        QVERIFY(index.anySelected());
        QVERIFY(index.selected().isEmpty());
        QCOMPARE(index.selectedDeck1() + index.selectedChildren(), 0);

        // An element may come in selected.
        index.append(0, 0, 0, true, owner(5));
        // Five elements were there, so the appended one is number 5. The background is still
        // selected at this point and must stay out of the list.
        QCOMPARE(index.selected(), QList<int>{5});
        QCOMPARE(index.selectedDeck1(), 1);
    }

    void topLevel()
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        StoreIndex index;
        QCOMPARE(index.topLevel(0), 0.0);
        index.append(0, 0, -9999, false, owner(0));
        QCOMPARE(index.topLevel(0), 0.0); // never below the floor
        // The argument is a lower bound on the answer: with a floor of 0 the level -9999 is
        // hidden, and with a floor below it, it shows.
        QCOMPARE(index.topLevel(-1e6), -9999.0);
        index.append(0, 0, 7, false, owner(1));
        index.append(0, 0, 7, false, owner(2));
        // A NaN compares false with every number, so it must be kept apart from the ordering. The
        // top has to stay 7 with it in the store.
        index.append(1, 0, nan, false, owner(3));
        QCOMPARE(index.topLevel(0), 7.0);

        // One of two on top leaves: the other is still there.
        index.setLevel(1, 3, owner(1));
        QCOMPARE(index.topLevel(0), 7.0);
        index.setLevel(2, 5, owner(2));
        // Element 1 is now at 3 and element 2 at 5, so 5 is on top. Once element 2 becomes NaN,
        // the 3 of element 1 is what remains.
        QCOMPARE(index.topLevel(0), 5.0);
        // A level that is not a number never counts, coming or going.
        index.setLevel(2, nan, owner(2));
        QCOMPARE(index.topLevel(0), 3.0);
        index.setLevel(3, 12, owner(3));
        QCOMPARE(index.topLevel(0), 12.0);
        index.setLevel(3, std::numeric_limits<double>::infinity(), owner(3));
        QVERIFY(std::isinf(index.topLevel(0)));
        // Another item than the element's own changes nothing.
        index.setLevel(3, 1, owner(2));
        QVERIFY(std::isinf(index.topLevel(0)));
        // The infinite level has to be taken out again like any other. Element 3 drops to 1, which
        // leaves the 3 of element 1 as the highest.
        index.setLevel(3, 1, owner(3));
        QCOMPARE(index.topLevel(0), 3.0);
    }

    void groupMembers()
    {
        Maps maps = withParents({"0", "1", "0", "3", "0"});
        maps[1].insert("group", "2");
        maps[2].insert("group", "2");
        maps[3].insert("group", "9"); // outside 0 to 6: group 0
        maps[5].insert("group", "2");
        StoreIndex index = indexOf(maps);
        QCOMPARE(index.groupElements(2), (QList<int>{1, 5}));
        QCOMPARE(index.groupChildren(2), QList<int>{2});
        // Element 3 has a group outside the range and its child 4 has none, so both count as group
        // 0.
        QCOMPARE(index.groupElements(0), QList<int>{3}); // never the background
        QCOMPARE(index.groupChildren(0), QList<int>{4});

        // setGroup moves just the element it names. Element 1 leaves group 2 for group 0, since 12
        // is out of range, yet its child 2 stays listed in group 2.
        index.setGroup(3, 2);
        index.setGroup(4, 2);
        index.setGroup(1, 12);
        QCOMPARE(index.groupOf(1), 0);
        QCOMPARE(index.groupElements(2), (QList<int>{3, 5}));
        QCOMPARE(index.groupChildren(2), (QList<int>{2, 4}));
        QCOMPARE(index.groupElements(0), QList<int>{1});
        // Asking for a group outside the range gives an empty list, whereas setting one gives
        // group 0.
        QVERIFY(index.groupElements(7).isEmpty());
        QVERIFY(index.groupChildren(-1).isEmpty());
    }

    void rows()
    {
        StoreIndex index;
        index.addRow(0, 0);
        index.addRow(3, 1);
        index.addRow(-1, 2); // a row that shows no element
        index.addRow(3, 3);
        // An element may be shown by several rows, and they come back in the order they were
        // added. Here element 3 has rows 1 and 3.
        QCOMPARE(index.rowsOf(3), (QVector<int>{1, 3}));
        QCOMPARE(index.rowsOf(0), QVector<int>{0});
        QVERIFY(index.rowsOf(2).isEmpty());
        // Rows of elements far beyond the rows told so far, seen again later.
        index.addRow(999999999, 4);
        index.addRow(5000, 5);
        index.addRow(7, 6);
        index.addRow(5000, 3000);
        index.addRow(999999999, 3001);
        QCOMPARE(index.rowsOf(5000), (QVector<int>{5, 3000}));
        QCOMPARE(index.rowsOf(999999999), (QVector<int>{4, 3001}));
        QCOMPARE(index.rowsOf(7), QVector<int>{6});
        QCOMPARE(index.rowsOf(3), (QVector<int>{1, 3}));
        // Clearing must forget the rows of both small and very large element numbers.
        index.clear();
        QVERIFY(index.rowsOf(3).isEmpty());
        QVERIFY(index.rowsOf(5000).isEmpty());
    }

    // ---- through the window --------------------------------------------------

    void agreesWithAScanAfterEveryChange()
    {
        ScriptedDialogs d;
        MainWindow w;
        const QString project = home() + "/bookkeeping.lfp";
        const QString custom = home() + "/bookkeeping.lfu";
        const QString placeholders = home() + "/placeholders.lfp";
        // The steps capture a and b by reference, because they get their values only when the
        // first step runs. All steps share one window and build on what earlier ones left, so
        // their order matters.
        int a = 0, b = 0;
        const QVector<QPair<const char *, std::function<void()>>> steps = {
            {"palette", [&] {
                 a = addPair(w, 10, 10);
                 b = addPair(w, 200, 10);
                 w.onnewbrowseraction_triggered();
                 w.onneweqroundaction_triggered(); // selects its new element
                 w.onnewknobaction_triggered();
             }},
            {"click", [&] {
                 w.unselectall();
                 w.items.at(b)->setSelected(true);
                 report(w, b);
             }},
            {"tree click", [&] { w.itemIsClicked(w.finditem(QString::number(a)), 0); }},
            {"several", [&] {
                 w.items.at(b)->setSelected(true);
                 w.items.at(b + 1)->setSelected(true);
                 report(w, b);
             }},
            {"rubber band", [&] { w.scene->setSelectionArea(QPainterPath(QPointF(-1, -1)), Qt::IntersectsItemShape); }},
            {"select all", [&] {
                 // setSelectionArea replaces the former selection. This goes from what the lone
                 // point of the step before left selected to the selectable items the scene's
                 // rectangle touches.
                 QPainterPath all;
                 all.addRect(w.scene->sceneRect());
                 w.scene->setSelectionArea(all);
             }},
            {"to front and back", [&] {
                 w.unselectall();
                 w.items.at(a)->setSelected(true);
                 w.on_action_sendtofront_triggered();
                 w.items.at(b)->setSelected(true);
                 w.on_action_sendtoback_triggered();
             }},
            {"group number", [&] {
                 // The second number replaces one just set, so the index must drop the old
                 // membership as well as add the new one.
                 w.unselectall();
                 w.items.at(b)->setSelected(true);
                 w.on_group_combo_currentIndexChanged(3);
                 w.on_group_combo_currentIndexChanged(5);
             }},
            {"lock", [&] {
                 w.itemlock(QString::number(a));
                 w.itemlock(QString::number(a));
                 w.itemlock(QString::number(b));
             }},
            {"clone", [&] {
                 w.unselectall();
                 w.items.at(a)->setSelected(true);
                 w.items.at(b)->setSelected(true);
                 w.clone_element();
             }},
            {"group element", [&] {
                 w.unselectall();
                 w.items.at(a)->setSelected(true);
                 // Counted from the end when the step runs, so it follows whatever the earlier
                 // steps added to the store.
                 w.items.at(w.items.size() - 2)->setSelected(true);
                 w.on_actionGroupItems_triggered();
             }},
            {"ungroup", [&] {
                 w.unselectall();
                 w.items.at(w.items.size() - 1)->setSelected(true);
                 w.on_actionGroupItems_triggered();
             }},
            {"panels", [&] {
                 // The comparison comes only after the whole step, so it sees the tree as
                 // removepanel leaves it, not while the panel is being filled.
                 w.addnewpanel();
                 w.additemtopanel("0", QString::number(a));
                 w.additemtopanel("0", QString::number(b));
                 w.paneltree->topLevelItem(0)->setSelected(true);
                 w.removepanel();
             }},
            {"delete", [&] {
                 // a and b are not adjusted after a deletion. From here on they are plain element
                 // numbers and mean whichever element holds that number by then.
                 w.unselectall();
                 w.items.at(a)->setSelected(true);
                 w.on_action_deleteelement_triggered();
                 w.deleteitem(QString::number(b));
             }},
            {"custom element", [&] {
                 w.unselectall();
                 w.items.at(b + 2)->setSelected(true);
                 d.files << custom;
                 w.onnewsavecustomaction_triggered();
                 d.files << custom;
                 w.onnewloadcustomaction_triggered();
             }},
            {"save and open", [&] {
                 // A failing QVERIFY returns from the lambda only. The failure is recorded, but
                 // the loop below still goes on to the comparison.
                 QVERIFY(w.saveproject(project));
                 d.files << project;
                 QVERIFY(w.loadproject());
             }},
            {"open with placeholders", [&] {
                 // Needs the project file written by the step before. A pair is added after
                 // loading, so the index must also keep up with changes made on top of such a
                 // store.
                 QByteArray text = readAll(project);
                 text.replace("type=button", "type=unknown");
                 writeAll(placeholders, text);
                 d.files << placeholders;
                 QVERIFY(w.loadproject());
                 addPair(w, 50, 50);
             }},
            {"new", [&] {
                 w.newproject();
                 addPair(w, 30, 30);
             }},
        };
        for (const auto &step : steps) {
            step.second();
            // Lets work that the step left in the event queue happen before the comparison.
            // Checking after each step ties a disagreement to the change that first caused it.
            QCoreApplication::processEvents();
            const QString why = disagreement(w);
            QVERIFY2(why.isEmpty(), qPrintable(QString("after \"%1\": %2").arg(step.first, why)));
        }
    }

    // A cause that places every deck-2 child of group 0 again (a new skin
    // size, No Group's mode) passes over one already where that would put
    // it; one that anything has changed since must still be placed again.
    void staleChildrenPlacedAgain_data()
    {
        // Each row names the one thing altered between the two calls of updategroup(0) below. The
        // empty text matches no branch, which leaves the child as the first call placed it.
        QTest::addColumn<QString>("change");
        QTest::newRow("nothing") << "";
        QTest::newRow("deck-1 element's place in its map") << "element map";
        QTest::newRow("child's width in its map") << "child map";
        QTest::newRow("child moved") << "child moved";
        QTest::newRow("child resized") << "child resized";
        QTest::newRow("skin width") << "skin";
        QTest::newRow("group 0 mode") << "mode";
    }
    void staleChildrenPlacedAgain()
    {
        QFETCH(QString, change);
        MainWindow w;
        w.setskinsize(1000, 4000);
        const int a = addPair(w, 100, 40), b = addPair(w, 300, 40);
        const int child = a + 1;
        // Selected, the elements report where they were put.
        w.items.at(a)->setSelected(true);
        w.items.at(b)->setSelected(true);
        report(w, b);
        // Puts the child in its proper place first, at 1000 - 100 - 70 = 830 across. Only from
        // there can the second call find it already placed and pass over it.
        w.updategroup(0);
        BasicShapesItem *item = w.items.at(child);
        QCOMPARE(item->pos(), QPointF(1000 - 100 - 70, 40));

        // The maps, the item and the mode are altered directly here, so the second updategroup has
        // to notice the difference itself. By the sum above, the element map row should end at
        // 1000 - 150 - 70 = 780 and the skin row at 1200 - 100 - 70 = 1030.
        if (change == "element map")
            w.properties[a].insert("posx", "150");
        else if (change == "child map")
            w.properties[child].insert("width", "90");
        else if (change == "child moved")
            item->setPos(5, 5);
        else if (change == "child resized")
            item->rect.setWidth(20);
        else if (change == "skin")
            w.setskinsize(1200, w.backheight);
        else if (change == "mode")
            w.groupmodes[0] = 1;
        w.updategroup(0);

        // Where placing it afresh from the maps puts it: at its deck-1
        // element's size, whatever its own map said.
        const Map &pmap = w.properties.at(a);
        const Map &map = w.properties.at(child);
        // The expected place is worked out from the maps as they stand after the second call. x
        // stays a float, because the map's text is compared exactly with the text made from it.
        const float x = placement::singleX(float(w.backwidth), pmap.value("posx").toFloat(), 70,
                                           w.groupmodes.at(0) != 0);
        QCOMPARE(item->pos(), QPointF(x, 40));
        QCOMPARE(map.value("posx"), placement::geometryText(x));
        // Width 70 must be back in both the item and its map, also in the rows that set the map to
        // 90 or the item to 20.
        QCOMPARE(item->rect.width(), 70.0);
        QCOMPARE(map.value("width"), QString("70"));
    }
};

// The moc file has to be included below because a class with Q_OBJECT is defined in this source
// file rather than in a header.
LUMAFORM_TEST_MAIN(TstStoreIndex)
#include "tst_storeindex.moc"
