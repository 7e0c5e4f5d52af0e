// The element store: selection queries, deck-2 children and their placement,
// stacking order, the element tree and the dock's panel buttons.
#include "testenv.h"

#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "elements/registry.h"
#include "ui_mainwindow.h"

#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>

using Map = QMap<QString, QString>;
// The macro takes one argument, and the comma in QMap<QString, QString> would split it in two. The
// alias above avoids that.
Q_DECLARE_METATYPE(Map)

// A main window whose store is filled directly, the way the element
// constructors do: map and item appended together, id set, tree row added.
struct Store
{
    // A whole window for each Store, so the background is already there as index 0 and the first
    // element added gets index 1. Tests rely on this when they name elements by number.
    MainWindow w;

    explicit Store(int skinWidth = 1920)
    {
        // Tall enough that no test position is held at the skin's bottom.
        w.setskinsize(skinWidth, 10000);
    }

    // Appends one element and returns its index. Keys missing from the map read as 0 or empty, so
    // a test states just the values it is about.
    int add(const Map &map, bool row = true)
    {
        ItemValues values;
        // The shape follows from the type text, so the item and its map agree on what the element
        // is.
        values.shapetype = shapeCodeForType(map.value("type"));
        auto *item = new BasicShapesItem(QRectF(0, 0, map.value("width").toFloat(), map.value("height").toFloat()),
                                         0, 0, false, values);
        // Map and item go in together because the lists are matched by index. The index is known
        // only now, so the id, which is the index written as text, is set afterwards.
        const int index = w.appendelement(map, item);
        w.scene->addItem(item);
        item->setid(QString::number(index));
        // The item is placed by hand from the map. Appending alone is not relied on for this, and
        // tests of placement need both to start out equal.
        item->setPos(map.value("posx").toFloat(), map.value("posy").toFloat());
        item->setZValue(map.value("stack").toDouble());
        // Tests that look at elements without a tree row pass false; the rest get one, as the id
        // in the row is how the tree finds its element.
        if (row) {
            // An element without a name gets "Element " and its index, so the first one in a fresh
            // store is "Element 1".
            const QString name = map.value("itemname").isEmpty() ? "Element " + QString::number(index)
                                                                 : map.value("itemname");
            w.addtreeroot(name, QString::number(index), QIcon(), map.value("deck") == "2" ? "Deck 2" : "Deck 1");
        }
        return index;
    }

    // A deck-1 element at (x, y) of size w x h.
    int deck1(int x, int y, int wd, int ht, const QString &group = "0", const QString &type = "button")
    {
        // Stack 1 is given to each of these, so the order among them is decided by their index
        // alone.
        return add({{"type", type}, {"deck", "1"}, {"parent", "0"}, {"group", group}, {"posx", QString::number(x)},
                    {"posy", QString::number(y)}, {"width", QString::number(wd)}, {"height", QString::number(ht)},
                    {"stack", "1"}});
    }

    // Its deck-2 child, where the first placement would leave it.
    int child(int parent, const QString &type = "button")
    {
        // A copy, not a reference: add() appends to the same list, and that may move its entries.
        // The child thus starts with its parent's size, height on the skin and group.
        Map m = w.properties.at(parent);
        m.insert("type", type);
        m.insert("deck", "2");
        m.insert("parent", QString::number(parent));
        // A child starts at the left edge. A test can then tell a placed child from one that was
        // left alone.
        m.insert("posx", "0");
        return add(m);
    }

    BasicShapesItem *item(int i) { return w.items.at(i); }
    QString value(int i, const QString &key) { return w.properties.at(i).value(key); }
    // Adds to the selection and clears nothing. setSelected() has no effect on an item that is not
    // selectable, such as the background.
    void select(const QList<int> &list)
    {
        for (int i : list)
            item(i)->setSelected(true);
    }
};

// Each test builds its own Store, fills it with a few elements and then calls the window's methods
// or works its widgets. An element's state lives in three places that have to agree: its value
// map, its canvas item and its tree row. Most checks therefore read at least two of them. Geometry
// is worked out on round skin widths, so the expected numbers can be followed by hand.
class TstStore : public QObject
{
    Q_OBJECT

private slots:
    // ---- selection ----------------------------------------------------------

    void selectionQueries_data()
    {
        // "first" is the lowest selected index, or 0 when nothing is selected. "all" lists the
        // selection in rising order, whatever order it was made in. "deck1" and "children" split
        // that list by whether an element has a usable parent.
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("first");
        QTest::addColumn<QList<int>>("all");
        QTest::addColumn<QList<int>>("deck1");
        QTest::addColumn<QList<int>>("children");
        QTest::newRow("nothing") << QList<int>{} << 0 << QList<int>{} << QList<int>{} << QList<int>{};
        QTest::newRow("7 then 3") << QList<int>{7, 3} << 3 << QList<int>{3, 7} << QList<int>{3, 7} << QList<int>{};
        QTest::newRow("element and its child") << QList<int>{5, 4} << 4 << QList<int>{4, 5} << QList<int>{4}
                                               << QList<int>{5};
        QTest::newRow("child alone") << QList<int>{5} << 5 << QList<int>{5} << QList<int>{} << QList<int>{5};
        QTest::newRow("no parent key") << QList<int>{6} << 6 << QList<int>{6} << QList<int>{6} << QList<int>{};
        // A parent counts only if it names an element in the store above 0. Otherwise the element
        // would be taken for a child and appear in neither the deck-1 work nor with any parent.
        QTest::newRow("negative parent counts as none") << QList<int>{8} << 8 << QList<int>{8} << QList<int>{8}
                                                        << QList<int>{};
        QTest::newRow("parent outside the store counts as none") << QList<int>{9} << 9 << QList<int>{9}
                                                                 << QList<int>{9} << QList<int>{};
        QTest::newRow("deleted and hidden elements still count") << QList<int>{2, 3} << 2 << QList<int>{2, 3}
                                                                 << QList<int>{2, 3} << QList<int>{};
    }
    void selectionQueries()
    {
        QFETCH(QList<int>, selected);
        QFETCH(int, first);
        QFETCH(QList<int>, all);
        QFETCH(QList<int>, deck1);
        QFETCH(QList<int>, children);
        Store s;
        // The trailing numbers are the indices the data rows use, so an element added in between
        // would shift the rows' meaning.
        s.deck1(10, 10, 20, 20);                                    // 1
        s.add({{"parent", "0"}, {"remove", "1"}});                  // 2
        s.add({{"parent", "0"}, {"delete", "1"}});                  // 3
        s.deck1(10, 10, 20, 20);                                    // 4
        s.child(4);                                                 // 5
        s.add({{"type", "text"}});                                  // 6
        s.deck1(10, 10, 20, 20);                                    // 7
        s.add({{"parent", "-2"}});                                  // 8
        s.add({{"parent", "4000"}});                                // 9
        s.select(selected);
        // The argument makes no difference to the result in these cases.
        QCOMPARE(s.w.get_selected(1), first);
        QCOMPARE(s.w.get_selected(0), first);
        QCOMPARE(s.w.get_selected_all_list(), all);
        QCOMPARE(s.w.get_selected_list(), deck1);
        QCOMPARE(s.w.get_selected_children_list(), children);
        QCOMPARE(s.w.any_selected(), !selected.isEmpty());
    }

    void unselectAllLeavesTheBackground()
    {
        Store s;
        s.deck1(0, 0, 10, 10);
        s.add({{"parent", "0"}, {"remove", "1"}});
        // The background is not selectable by default. Without the flag, selecting it would do
        // nothing and the test would show nothing.
        s.item(0)->setFlag(QGraphicsItem::ItemIsSelectable, true);
        s.select({0, 1, 2});
        s.w.unselectall();
        QVERIFY(s.item(0)->isSelected());
        QVERIFY(!s.item(1)->isSelected());
        QVERIFY(!s.item(2)->isSelected());
        // With just the background selected get_selected() returns 0, the same as for an empty
        // selection. any_selected() is what tells the two apart.
        QVERIFY(s.w.any_selected());
        QCOMPARE(s.w.get_selected(1), 0);
    }

    void smallStores()
    {
        Store s;
        QCOMPARE(s.w.items.size(), 1);
        // -1 means the store has no element besides the background; once there is one, 0 means
        // that none is hovered.
        QCOMPARE(s.w.get_hovered(), -1);
        QVERIFY(!s.w.any_selected());
        QCOMPARE(s.w.get_stack_list(), QList<int>{0});
        s.deck1(0, 0, 10, 10);
        QCOMPARE(s.w.get_hovered(), 0);
        // Counts the entries that are not 0: here 3 and -2. The number is not checked against the
        // store.
        QCOMPARE(s.w.selitems_number({0, 3, 0, -2}), 2);
    }

    void scenePress()
    {
        Store s;
        const int e = s.deck1(0, 0, 10, 10);
        s.w.sceneispressed(true);
        QVERIFY(s.w.scenepressed);
        s.w.sceneispressed(false);
        QVERIFY(!s.w.scenepressed);
        s.select({e});
        // A press counts as one on the scene only while nothing is selected, so here the flag
        // stays false.
        s.w.sceneispressed(true);
        QVERIFY(!s.w.scenepressed);
        // The scene's own signal reaches the slot.
        s.item(e)->setSelected(false);
        emit s.w.scene->sendscenepress(true);
        QVERIFY(s.w.scenepressed);
    }

    // ---- deck-2 children ----------------------------------------------------

    void childLookup()
    {
        Store s;
        const int a = s.deck1(0, 0, 10, 10);
        const int b = s.deck1(0, 0, 10, 10);
        const int c = s.child(a);
        // A child marked as deleted must still be found, or its link to the parent would be lost
        // while it is hidden.
        s.w.properties[c].insert("delete", "1");
        // The background answers with itself, 0, while -1 stands for no child and for an index
        // outside the store.
        QCOMPARE(s.w.get_child(0), 0);
        QCOMPARE(s.w.get_child(a), c);
        QCOMPARE(s.w.get_child(b), -1);
        QCOMPARE(s.w.get_child(-1), -1);
        QCOMPARE(s.w.get_child(99), -1);
        QCOMPARE(s.w.get_children_list(a), QList<int>{c});
    }

    void firstPlacement_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("posx");
        QTest::addColumn<QString>("posy");
        QTest::addColumn<QString>("group");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<QString>("textx");
        QTest::addColumn<QString>("texty");
        // Mirror measures from the right edge: 1920 - 100 - 200 = 1620. Clone adds half the skin:
        // 960 + 100 = 1060. On a skin 1365 wide, 682.5 + 10 gives 692.5, of which the first
        // placement keeps 692.
        QTest::newRow("mirror") << 1920 << 0 << "100" << "50" << "0" << 1620.0 << 50.0 << "1620" << "50";
        QTest::newRow("clone") << 1920 << 1 << "100" << "50" << "0" << 1060.0 << 50.0 << "1060" << "50";
        QTest::newRow("clone on an odd skin") << 1365 << 1 << "10" << "50" << "0" << 692.0 << 50.0 << "692" << "50";
        QTest::newRow("y taken up to whole pixels") << 1920 << 0 << "100" << "40.5" << "0" << 1620.0 << 41.0
                                                    << "1620" << "41";
        // Read as a whole number, the text "100.7" would give 0 and place the child at 1720
        // instead of 1620.
        QTest::newRow("x fraction cut off, not read as 0") << 1920 << 0 << "100.7" << "50" << "0" << 1620.0 << 50.0
                                                           << "1620" << "50";
        QTest::newRow("own group not read") << 1920 << 0 << "100" << "50" << "3" << 1620.0 << 50.0 << "1620" << "50";
    }
    void firstPlacement()
    {
        QFETCH(int, skin);
        QFETCH(int, mode);
        QFETCH(QString, posx);
        QFETCH(QString, posy);
        QFETCH(QString, group);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(QString, textx);
        QFETCH(QString, texty);
        Store s(skin);
        s.w.groupmodes[0] = mode;
        // Group 3 gets the opposite mode. Were the element's own group read at first placement,
        // the last row would come out at 1060 instead of 1620.
        s.w.groupmodes[3] = 1 - mode;
        const int p = s.deck1(0, 0, 200, 30, group);
        // Written into the map as text afterwards, since deck1() takes whole numbers and two rows
        // need a fraction.
        s.w.properties[p].insert("posx", posx);
        s.w.properties[p].insert("posy", posy);
        const int c = s.child(p);
        s.w.updatepos(c);
        QCOMPARE(s.item(c)->x(), x);
        QCOMPARE(s.item(c)->y(), y);
        QCOMPARE(s.value(c, "posx"), textx);
        QCOMPARE(s.value(c, "posy"), texty);
    }

    void firstPlacementCopiesSharedValues_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("border");
        QTest::addColumn<bool>("cells");
        QTest::addColumn<bool>("radius");
        // Which values a twin shares depends on its type: a fader shares its border width, a meter
        // its cell radius, and a knob none of the three.
        QTest::newRow("fader") << "fader" << true << false << true;
        QTest::newRow("meter") << "meter" << false << true << true;
        QTest::newRow("knob") << "knob" << false << false << false;
        QTest::newRow("button") << "button" << false << false << true;
        // Its panel writes no radius, yet its twin shares the one it holds.
        QTest::newRow("video") << "video" << false << false << true;
    }
    void firstPlacementCopiesSharedValues()
    {
        QFETCH(QString, type);
        QFETCH(bool, border);
        QFETCH(bool, cells);
        QFETCH(bool, radius);
        Store s;
        const int p = s.deck1(10, 10, 100, 30, "0", type);
        s.w.properties[p].insert("borderwd", "3.7");
        s.w.properties[p].insert("cellradius", "2.5");
        s.w.properties[p].insert("radius", "inf");
        const int c = s.child(p, type);
        // child() has copied the parent's map, so these values already match. Setting them to 1,
        // in the map and on the item, makes it visible which ones the placement copies again.
        s.w.properties[c].insert("borderwd", "1");
        s.w.properties[c].insert("cellradius", "1");
        s.w.properties[c].insert("radius", "1");
        s.item(c)->borderwd = 1;
        s.item(c)->cellradius = 1;
        s.item(c)->radius = 1;
        s.w.updatepos(c);
        // The copies read as the fields that write them do: a fader's border
        // width and a meter's cell radius are whole numbers, "3.7" reads 0.
        QCOMPARE(s.value(c, "borderwd"), border ? "3.7" : "1");
        QCOMPARE(s.item(c)->borderwd, border ? 0 : 1);
        QCOMPARE(s.value(c, "cellradius"), cells ? "2.5" : "1");
        QCOMPARE(s.item(c)->cellradius, cells ? 0.0 : 1.0);
        // A value that is no finite number gives the item 0.
        QCOMPARE(s.value(c, "radius"), radius ? "inf" : "1");
        QCOMPARE(s.item(c)->radius, radius ? 0 : 1);
    }

    void firstPlacementIgnoresBadParents_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::newRow("missing") << "";
        // The element under test is the third one added. So "3" is itself, "2" the proper child
        // added before it, and "4" the element added after it.
        QTest::newRow("itself") << "3";
        QTest::newRow("later element") << "4";
        QTest::newRow("outside the store") << "9999";
        QTest::newRow("negative") << "-1";
        QTest::newRow("a deck-2 child") << "2";
        QTest::newRow("not a number") << "one";
    }
    void firstPlacementIgnoresBadParents()
    {
        QFETCH(QString, parent);
        Store s;
        const int p = s.deck1(100, 50, 200, 30);
        s.child(p);
        const int c = s.add({{"type", "button"}, {"deck", "2"}, {"parent", parent}, {"posx", "7"}, {"posy", "8"}});
        // Makes index 4 exist, so the "later element" row is refused for its order and not for
        // being outside the store.
        s.deck1(0, 0, 10, 10);
        s.w.updatepos(c);
        QCOMPARE(s.item(c)->pos(), QPointF(7, 8));
        QCOMPARE(s.value(c, "posx"), QString("7"));
        // The radius is shared at first placement, so its absence shows that nothing was copied
        // from the rejected parent.
        QVERIFY(!s.w.properties.at(c).contains("radius"));
        // The background and indices outside the store must be passed over quietly.
        s.w.updatepos(0);
        s.w.updatepos(-1);
        s.w.updatepos(500);
    }

    void replacementByGroup_data()
    {
        QTest::addColumn<int>("mode0");
        QTest::addColumn<int>("mode1");
        QTest::addColumn<double>("ax");
        QTest::addColumn<double>("bx");
        // The two elements span a box from 100 to 300. Group 0's mode places the box and the
        // group's own mode places elements inside it. Mirrored, the box starts at 1000 - 100 - 200
        // = 700. Cloned inside, the offsets 0 and 100 are kept, giving 700 and 800. Mirrored
        // inside, a goes to 900 - 0 - 50 = 850 and b to 900 - 100 - 100 = 700. A cloned box starts
        // at 500 + 100 = 600.
        QTest::newRow("box mirrored, clone inside") << 0 << 1 << 700.0 << 800.0;
        QTest::newRow("box mirrored, mirror inside") << 0 << 0 << 850.0 << 700.0;
        QTest::newRow("box cloned, clone inside") << 1 << 1 << 600.0 << 700.0;
    }
    void replacementByGroup()
    {
        QFETCH(int, mode0);
        QFETCH(int, mode1);
        QFETCH(double, ax);
        QFETCH(double, bx);
        Store s(1000);
        s.w.groupmodes[0] = mode0;
        s.w.groupmodes[1] = mode1;
        const int a = s.deck1(100, 20, 50, 40, "1");
        const int b = s.deck1(200, 30, 100, 20, "1");
        const int ac = s.child(a);
        const int bc = s.child(b);
        s.w.updategroup(1);
        QCOMPARE(s.item(ac)->x(), ax);
        QCOMPARE(s.item(bc)->x(), bx);
        QCOMPARE(s.item(ac)->y(), 20.0);
        QCOMPARE(s.value(ac, "posx"), QString::number(ax));
        QCOMPARE(s.value(ac, "width"), QString("50"));
        QCOMPARE(s.value(bc, "posy"), QString("30"));
        QCOMPARE(s.value(bc, "height"), QString("20"));

        // The child takes its deck-1 element's size again, on the canvas as
        // in its map, and its place from that size.
        s.w.properties[ac].insert("width", "45");
        s.item(ac)->resizerect(45, 40);
        s.w.updategroup(1);
        QCOMPARE(s.item(ac)->rect.width(), 50.0);
        QCOMPARE(s.item(ac)->x(), ax);
        QCOMPARE(s.value(ac, "width"), QString("50"));
    }

    void replacementOfASingleChild()
    {
        Store s(1365);
        s.w.groupmodes[0] = 1;
        const int p = s.deck1(10, 40, 50, 30);
        const int c = s.child(p);
        s.w.updatepos(c);
        // The same 692.5 is cut to 692 by the first placement and taken up to 693 by updatechild()
        // below.
        QCOMPARE(s.item(c)->x(), 692.0);
        QCOMPARE(s.value(c, "posx"), QString("692"));
        // The size and place passed in go to the item, and they differ from the parent's map on
        // purpose, so the checks can tell which source each value came from.
        s.w.updatechild(c, p, 10, 40.25f, 60, 35);
        // The item takes whole pixels, as its map records them.
        QCOMPARE(s.item(c)->x(), 693.0);
        QCOMPARE(s.item(c)->y(), 41.0);
        QCOMPARE(s.value(c, "posx"), QString("693"));
        QCOMPARE(s.item(c)->rect.size(), QSizeF(60, 35));
        // posy, width and height come from the parent's map.
        QCOMPARE(s.value(c, "posy"), QString("40"));
        QCOMPARE(s.value(c, "width"), QString("50"));
        QCOMPARE(s.value(c, "height"), QString("30"));
    }

    void newChildInAGroupFollowsGroupZeroFirst()
    {
        Store s(1000);
        s.w.groupmodes[0] = 0;
        s.w.groupmodes[3] = 1;
        const int a = s.deck1(100, 0, 50, 10, "3");
        s.deck1(200, 0, 100, 10, "3");
        const int c = s.child(a);
        s.w.updatepos(c);
        // The first placement looks at the element alone with group 0's mode: 1000 - 100 - 50 =
        // 850. updatechild() then uses the group's box from 100 to 300, which mirrors to 700, and
        // the clone inside it puts this element at its left edge.
        QCOMPARE(s.item(c)->x(), 850.0);
        s.w.updatechild(c, a, 100, 0, 50, 10);
        QCOMPARE(s.item(c)->x(), 700.0);
    }

    void deletedMemberDoesNotWidenTheBox()
    {
        Store s(1000);
        s.w.groupmodes[1] = 1;
        const int a = s.deck1(100, 20, 50, 40, "1");
        const int gone = s.deck1(0, 0, 900, 900, "1");
        const int ac = s.child(a);
        // The four numbers are left, top, right and bottom, not a size: an element at 100, 20 of
        // 50 x 40 gives 100, 20, 150, 60. The child is in group 1 as well, at x 0, but does not
        // count towards the box.
        QCOMPARE(s.w.get_group_dims(1), QList<int>({0, 0, 900, 900}));
        s.w.properties[gone].insert("remove", "1");
        QCOMPARE(s.w.get_group_dims(1), QList<int>({100, 20, 150, 60}));
        // A group without members gives four times -1, which callers have to tell from a real box.
        QCOMPARE(s.w.get_group_dims(4), QList<int>({-1, -1, -1, -1}));
        s.w.updategroup(1);
        QCOMPARE(s.item(ac)->x(), 850.0); // box 100..150 mirrored to 850, clone inside
    }

    void replacementIgnoresBadIndices_data()
    {
        QTest::addColumn<int>("child");
        QTest::addColumn<int>("parent");
        // Elements 1 and 2 are the parent and its child, 3 stands alone. updatechild() acts only
        // on a true pair given in the right order; the rows break that in different ways.
        QTest::newRow("child 0") << 0 << 1;
        QTest::newRow("parent 0") << 2 << 0;
        QTest::newRow("negative") << -2 << -1;
        QTest::newRow("child outside") << 50 << 1;
        QTest::newRow("parent outside") << 2 << 50;
        QTest::newRow("not this parent's child") << 2 << 3;
        QTest::newRow("pair reversed") << 1 << 2;
    }
    void replacementIgnoresBadIndices()
    {
        QFETCH(int, child);
        QFETCH(int, parent);
        Store s;
        const int p = s.deck1(100, 50, 200, 30);
        const int c = s.child(p);
        s.deck1(300, 50, 20, 30);
        const auto before = s.w.properties;
        s.w.updatechild(child, parent, 1, 2, 3, 4);
        QCOMPARE(s.w.properties, before);
        // Where child() left it: x 0, and y from the parent's map. A placement that had run would
        // have moved it.
        QCOMPARE(s.item(c)->pos(), QPointF(0, 50));
        QCOMPARE(s.item(p)->pos(), QPointF(100, 50));
    }

    void hostileGroupNumbersPlaceAsGroupZero()
    {
        Store s(1920);
        s.w.groupmodes[0] = 0;
        // There are modes for groups 0 to 6 only. 42 and, further down, -3 would index outside
        // that list, so both have to fall back to group 0's mode.
        const int p = s.deck1(100, 50, 200, 30, "42");
        const int c = s.child(p);
        s.w.updatechild(c, p, 100, 50, 200, 30);
        QCOMPARE(s.item(c)->x(), 1620.0);
        s.w.properties[p].insert("group", "-3");
        s.w.groupmodes[0] = 1;
        s.w.updatechild(c, p, 100, 50, 200, 30);
        // Changing group 0's mode changes the result from 1620 to 960 + 100 = 1060, which shows
        // that the fallback really reads it.
        QCOMPARE(s.item(c)->x(), 1060.0);
    }

    void geometryWriteBack_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 100.f << "100";
        QTest::newRow("rounded up") << 99.2f << "100";
        // -0.4 rounds up to zero, which has to be written without a sign.
        QTest::newRow("small negative") << -0.4f << "0";
        // The text form keeps six significant digits, so a seven-digit value is written in
        // exponent form.
        QTest::newRow("seven digits") << 1234567.f << "1.23457e+06";
    }
    void geometryWriteBack()
    {
        QFETCH(float, value);
        QFETCH(QString, text);
        Store s;
        const int e = s.deck1(5, 5, 10, 10);
        // updatedata() writes the map and leaves the item where it is; updateparent() below writes
        // the map and moves the item too.
        s.w.updatedata(e, value, value, value, value);
        for (const char *key : {"posx", "posy", "width", "height"})
            QCOMPARE(s.value(e, key), text);
        QCOMPARE(s.item(e)->pos(), QPointF(5, 5));
        s.w.updateparent(e, value, 7.5f, 0, 0);
        QCOMPARE(s.value(e, "posx"), text);
        QCOMPARE(s.value(e, "posy"), QString("8"));
        // The item takes the whole pixels the map records, on the skin.
        QCOMPARE(s.item(e)->pos(), QPointF(qBound(0.0, std::ceil(double(value)), double(s.w.backwidth)), 8));
        const auto before = s.w.properties;
        s.w.updatedata(-1, 1, 1, 1, 1);
        s.w.updatedata(99, 1, 1, 1, 1);
        s.w.updateparent(99, 1, 1, 1, 1);
        s.w.updateparent(-1, 1, 1, 1, 1);
        QCOMPARE(s.w.properties, before);
    }

    // ---- group controls -----------------------------------------------------

    void groupChoiceMarksElementAndChild()
    {
        Store s;
        const int p = s.deck1(100, 50, 200, 30);
        const int c = s.child(p);
        s.select({p});
        // Works the real combo box, so the connection from its signal to the slot is tested as
        // well.
        s.w.ui->group_combo->setCurrentIndex(2);
        for (int i : {p, c}) {
            QCOMPARE(s.value(i, "group"), QString("2"));
            // Green is the colour of group 2. The child takes it too, so a pair is marked alike on
            // both decks.
            QCOMPARE(s.item(i)->handlecolor, QColor(Qt::green));
        }
        // Its twin takes its place in the group's block at once: the block
        // mirrored (1920 - 100 - 200), the twin kept inside it (Clone).
        QCOMPARE(s.item(c)->pos(), QPointF(1620, 50));
        QCOMPARE(s.value(c, "posx"), QString("1620"));
        // A cleared combo or an index from elsewhere changes nothing.
        s.w.on_group_combo_currentIndexChanged(-1);
        s.w.on_group_combo_currentIndexChanged(7);
        QCOMPARE(s.value(p, "group"), QString("2"));
        // With nothing selected the background is left alone.
        s.w.unselectall();
        s.w.on_group_combo_currentIndexChanged(4);
        QVERIFY(!s.w.properties.at(0).contains("group"));
        QCOMPARE(s.value(p, "group"), QString("2"));
    }

    void groupSelectorShowsAndSetsTheMode()
    {
        Store s(1000);
        // Group 0 set to mirror, so the box's place in the checks below does not depend on the
        // start value.
        s.w.groupmodes[0] = 0;
        const int a = s.deck1(100, 0, 50, 10, "2");
        const int ac = s.child(a);
        QCOMPARE(s.w.groupmodes[2], 1);
        QCOMPARE(s.w.ui->comboBox->currentIndex(), 0);
        // Choosing a group sets the mode box to that group's mode, from 0 to 1 here. That fires
        // the mode box's own signal, and the twin must not move because of it.
        s.w.ui->group_select_combo->setCurrentIndex(2);
        QCOMPARE(s.w.selectedgroup, 2);
        QCOMPARE(s.w.ui->comboBox->currentIndex(), 1);
        // Showing a group's mode changes nothing: the twin stays where it is.
        QCOMPARE(s.item(ac)->x(), 0.0);
        // Changes the mode of the selected group and leaves group 0's alone. The box from 100 to
        // 150 mirrors to 1000 - 100 - 50 = 850.
        s.w.ui->comboBox->setCurrentIndex(0);
        QCOMPARE(s.w.groupmodes[2], 0);
        QCOMPARE(s.w.groupmodes[0], 0);
        QCOMPARE(s.item(ac)->x(), 850.0); // placed at once: box mirrored, mirrored inside
        s.w.ui->comboBox->setCurrentIndex(1);
        QCOMPARE(s.item(ac)->x(), 850.0); // a one-element box looks the same cloned
        // Indices below 0 or past the last group leave both the selected group and the modes as
        // they were.
        s.w.on_group_select_combo_currentIndexChanged(-1);
        s.w.on_group_select_combo_currentIndexChanged(9);
        s.w.on_comboBox_currentIndexChanged(-1);
        QCOMPARE(s.w.selectedgroup, 2);
        QCOMPARE(s.w.groupmodes, QList<int>({0, 1, 1, 1, 1, 1, 1}));
    }

    void selectGroupButton()
    {
        Store s;
        const int a = s.deck1(0, 0, 10, 10, "1");                                 // 1: selected
        s.child(a);                                                               // 2: child
        const int gone = s.deck1(0, 0, 10, 10, "1");                              // 3: removed
        s.w.properties[gone].insert("remove", "1");
        s.deck1(0, 0, 10, 10, "2");                                               // 4: other group
        // An element of neither deck is still a member of its group and has to be selected with
        // it.
        const int master = s.add({{"deck", "0"}, {"group", "1"}});                // 5: selected
        s.add({{"deck", "-1"}, {"group", "1"}, {"delete", "1"}});                  // 6: hidden
        // Element 4 belongs to another group and is missing from the expected list, so the button
        // replaces the selection instead of adding to it.
        s.select({4});
        s.w.ui->group_select_combo->setCurrentIndex(1);
        QTest::mouseClick(s.w.ui->selectgroup_button, Qt::LeftButton);
        QCOMPARE(s.w.get_selected_all_list(), QList<int>({a, master}));
    }

    // ---- stacking order -----------------------------------------------------

    void stackLists()
    {
        Store s;
        s.add({{"stack", "2"}});
        s.add({{"stack", "1"}});
        s.add({{"stack", "2"}});
        // Sorted by z value from back to front, and by index where values are equal: the
        // background, then 2 with stack 1, then 1 and 3 with stack 2.
        QCOMPARE(s.w.get_stack_list(), QList<int>({0, 2, 1, 3}));
        s.add({{"stack", "-1"}});                                  // 4
        s.add({{"stack", "1"}, {"remove", "1"}});                  // 5
        s.add({{"stack", "1"}, {"parent", "1"}, {"delete", "1"}}); // 6
        s.add({{"stack", "1"}, {"parent", "1"}});                  // 7
        s.add({{"stack", "500"}});                                 // 8: above the top z value
        QCOMPARE(s.w.maxzvalue(), 500.0);
        // The full list keeps removed and hidden elements (5 and 6). The next list drops those,
        // and the parent list drops the child 7 as well.
        QCOMPARE(s.w.get_all_stack_list(), QList<int>({0, 4, 2, 5, 6, 7, 1, 3, 8}));
        QCOMPARE(s.w.get_stack_list(), QList<int>({0, 4, 2, 7, 1, 3, 8}));
        QCOMPARE(s.w.get_stack_parent_list(), QList<int>({0, 4, 2, 1, 3, 8}));
    }

    void extremeZValues()
    {
        Store s;
        // The highest value starts at 0, so a store with only negative stacks still answers 0.
        QCOMPARE(s.w.maxzvalue(), 0.0); // the background stands at -9999
        const int a = s.add({{"stack", "-5"}});
        const int b = s.add({{"stack", "-7"}});
        QCOMPARE(s.w.maxzvalue(), 0.0);
        // The argument is an index to leave out. Without b the lowest is a's -5; the background's
        // -9999 is left out in both calls, or nothing could be placed just above it.
        QCOMPARE(s.w.minzvalue(0), -7.0);
        QCOMPARE(s.w.minzvalue(b), -5.0);
        s.item(a)->setZValue(20000);
        s.item(b)->setZValue(20000);
        // The search for the lowest starts at 10000, so that is the answer when the elements stand
        // higher.
        QCOMPARE(s.w.minzvalue(0), 10000.0);
    }

    void toFront()
    {
        Store s;
        for (int i = 1; i <= 10; ++i)
            s.add({{"stack", QString::number(i)}, {"parent", i == 5 ? "4" : i == 10 ? "9" : "0"}});
        s.select({4, 9, 10});
        s.w.ui->action_sendtofront->trigger();
        // The highest stack is 10. Element 4 gets 11 and its child 5 one more, 12. Element 9 then
        // gets 12 and its child 13. Child 10 is selected too but is moved just once, with its
        // parent. Element 3 was not selected and stays.
        const QList<QPair<int, QString>> expected{{4, "11"}, {5, "12"}, {9, "12"}, {10, "13"}, {3, "3"}};
        for (const auto &e : expected) {
            QCOMPARE(s.value(e.first, "stack"), e.second);
            QCOMPARE(s.item(e.first)->zValue(), e.second.toDouble());
        }
    }

    void toBack_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QList<int>>("stacks"); // for elements 1 to 10
        // The selected pairs take 1 to 4 from the bottom: 4 and 5, then 9 and 10. The others rise
        // by two for each selected deck-1 element, so by 4 here: element 1 goes to 5 and element 8
        // to 12.
        QTest::newRow("two pairs") << QList<int>{4, 9}
                                   << QList<int>{5, 6, 7, 1, 2, 10, 11, 12, 3, 4};
        // Two places are made even without a child: element 2 takes 1 and the others rise by 2,
        // which leaves 2 empty.
        QTest::newRow("one element without a child") << QList<int>{2}
                                                     << QList<int>{3, 1, 5, 6, 7, 8, 9, 10, 11, 12};
    }
    void toBack()
    {
        QFETCH(QList<int>, selected);
        QFETCH(QList<int>, stacks);
        Store s;
        for (int i = 1; i <= 10; ++i)
            s.add({{"stack", QString::number(i)}, {"parent", i == 5 ? "4" : i == 10 ? "9" : "0"}});
        s.select(selected);
        s.w.ui->action_sendtoback->trigger();
        for (int i = 1; i <= 10; ++i) {
            // The list starts with element 1, as the background has no entry, hence i - 1.
            QCOMPARE(s.value(i, "stack"), QString::number(stacks.at(i - 1)));
            QCOMPARE(s.item(i)->zValue(), double(stacks.at(i - 1)));
        }
        QCOMPARE(s.item(0)->zValue(), -9999.0);
    }

    void stackCommandsNeedASelectedDeck1Element()
    {
        Store s;
        const int p = s.add({{"stack", "3"}});
        const int c = s.add({{"stack", "3"}, {"parent", "1"}});
        // Only the child is selected. Stacking works on deck-1 elements and takes children along,
        // so a child by itself moves nothing.
        s.select({c});
        s.w.on_action_sendtofront_triggered();
        s.w.on_action_sendtoback_triggered();
        QCOMPARE(s.value(p, "stack"), QString("3"));
        QCOMPARE(s.value(c, "stack"), QString("3"));
    }

    // ---- element tree -------------------------------------------------------

    void treeRows()
    {
        Store s;
        QTreeWidget *tree = s.w.itemtree;
        QTreeWidgetItem *back = tree->topLevelItem(0);
        QCOMPARE(back->text(0), QString("Background "));
        // The background's row has an empty id in column 1 and not "0". That is why an empty text
        // finds it further down.
        QCOMPARE(back->text(1), QString());
        QVERIFY(!(back->flags() & Qt::ItemIsEnabled));
        QCOMPARE(s.value(0, "itemname"), QString("Background "));

        const int e = s.add({{"type", "button"}, {"deck", "1"}});
        QTreeWidgetItem *row = s.w.finditem(QString::number(e));
        QVERIFY(row);
        QCOMPARE(row->text(0), QString("Element 1"));
        QCOMPARE(row->text(3), QString("Deck 1"));
        QVERIFY(row->flags() & Qt::ItemIsEditable);
        QVERIFY(row->flags() & Qt::ItemIsEnabled);
        QVERIFY(!row->isHidden());
        // The map came without a name, so making the row has written the row's name into it.
        QCOMPARE(s.value(e, "itemname"), QString("Element 1"));

        const int removed = s.add({{"remove", "1"}});
        const int hidden = s.add({{"delete", "1"}});
        // Rows of removed and hidden elements stay in the tree and can be found by id; they are
        // just not shown.
        QVERIFY(s.w.finditem(QString::number(removed))->isHidden());
        QVERIFY(s.w.finditem(QString::number(hidden))->isHidden());

        // An element without a row: the lookups by id and by index have to answer null for it.
        const int group = s.add({{"type", "complex"}}, false);
        QVERIFY(!s.w.finditem(QString::number(group)));
        QVERIFY(!s.w.finditem("42"));
        QCOMPARE(s.w.finditem(QString()), back);
        QCOMPARE(s.w.findparent(e), row);
        QVERIFY(!s.w.findparent(group));
        // clear() deletes the rows, so back and row must not be used after this point.
        tree->clear();
        QVERIFY(!s.w.finditem("1"));
    }

    void treeChildRowsAndLookups()
    {
        Store s;
        const int e = s.deck1(0, 0, 10, 10);
        const int gone = s.add({{"remove", "1"}}, false);
        QTreeWidgetItem *row = s.w.finditem(QString::number(e));
        QVERIFY(!s.w.findchildren(1));
        // The child row carries the id of a removed element and is therefore hidden as soon as it
        // is made.
        QTreeWidgetItem *kid = s.w.addtreechild(row, "kid", QString::number(gone), QIcon(), "Deck 2");
        QCOMPARE(kid->parent(), row);
        QVERIFY(kid->isHidden());
        QCOMPARE(s.w.findchildren(1), kid);
        QVERIFY(!s.w.findchildren(-1));
        QVERIFY(!s.w.findchildren(99));
        // Without a parent row there is nothing to attach to, and the call returns null instead of
        // making a loose row.
        QVERIFY(!s.w.addtreechild(nullptr, "x", "1", QIcon(), QString()));
    }

    void renaming_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("itemname");
        QTest::addColumn<bool>("refused"); // told in the status bar
        QTest::newRow("name") << 0 << "Lead Play" << "Lead Play" << false;
        // Nothing takes the name a new element of its kind gets, as Open
        // would show it: the name saved is the name read back.
        QTest::newRow("empty name") << 0 << "" << "Button 1" << false;
        // Nor one another element goes by.
        QTest::newRow("empty name, Button 1 taken") << 0 << "" << "Button 3" << false;
        QTest::newRow("deck label is no name") << 3 << "Deck 2" << "Element 1" << false;
        // A name that shows nothing is refused: every message would name the
        // element by nothing. The element keeps its name.
        QTest::newRow("spaces") << 0 << "   " << "Element 1" << true;
        QTest::newRow("direction marks") << 0 << QString(QChar(0x200E)) + QChar(0x200F) << "Element 1" << true;
        QTest::newRow("a zero-width space and a tab") << 0 << QString(QChar(0x200B)) + "\t" << "Element 1" << true;
        QTest::newRow("an ideographic space") << 0 << QString(QChar(0x3000)) << "Element 1" << true;
        QTest::newRow("a letter among spaces") << 0 << QString(QChar(0x200B)) + " x " << QString(QChar(0x200B)) + " x "
                                               << false;
    }
    void renaming()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, itemname);
        QFETCH(bool, refused);
        Store s;
        const int e = s.deck1(0, 0, 10, 10);
        // Uses up "Button 1" and "Button 2", so the next free name is "Button 3".
        if (QByteArray(QTest::currentDataTag()).endsWith("taken")) {
            s.add({{"type", "button"}, {"itemname", "Button 1"}});
            s.add({{"type", "button"}, {"itemname", "Button 2"}});
        }
        QTreeWidgetItem *row = s.w.finditem(QString::number(e));
        // Cleared so that the message found at the end can only come from this renaming.
        s.w.statusBar()->clearMessage();
        // Changing the text fires the tree's change signal, just as an edit by hand does. The slot
        // may write the old name back into the row, so row and map are both checked.
        row->setText(column, text);
        QCOMPARE(s.value(e, "itemname"), itemname);
        QCOMPARE(row->text(0), itemname);
        const QString note =
            "A name of only spaces or invisible characters names nothing: " + itemname + " keeps its name.";
        QCOMPARE(s.w.statusBar()->currentMessage(), refused ? note : QString());
    }

    void renamingRowsWithBadIds_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("outside the store") << "99";
        QTest::newRow("negative") << "-1";
        QTest::newRow("not a number") << "abc";
    }
    void renamingRowsWithBadIds()
    {
        QFETCH(QString, id);
        Store s;
        s.deck1(0, 0, 10, 10);
        // Taken before the row is added, so that neither adding nor renaming a row with such an id
        // may touch the store.
        const auto before = s.w.properties;
        QTreeWidgetItem *row = s.w.addtreeroot("Stray", id, QIcon(), QString());
        row->setText(0, "Renamed");
        QCOMPARE(s.w.properties, before);
    }

    // A row shows its element's name as every message quotes it: whole,
    // a line break or tab as a space, a mark that turns the writing left
    // out. The name is kept as it is.
    void rowShowsTheNameWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("line separator") << QString("Gain%1Left").arg(QChar(0x2028)) << "Gain Left";
        QTest::newRow("paragraph separator") << QString("Gain%1Left").arg(QChar(0x2029)) << "Gain Left";
        QTest::newRow("line feed") << "Gain\nLeft" << "Gain Left";
        QTest::newRow("tab") << "Gain\tLeft" << "Gain Left";
        QTest::newRow("right-to-left override") << QString("Gain %1Left").arg(QChar(0x202e)) << "Gain Left";
    }
    void rowShowsTheNameWhole()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        Store s;
        const int e = s.add({{"type", "button"}, {"deck", "1"}, {"itemname", name}});
        // A second element whose name is already the text to be shown. Its row is the pattern the
        // first one's picture is compared with.
        const int plain = s.add({{"type", "button"}, {"deck", "1"}, {"itemname", shown}});
        s.w.resize(1600, 1000);
        s.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.w));
        QTreeWidget *tree = s.w.itemtree;
        // A current or selected row is painted differently, which would make the two pictures
        // differ for a reason other than the name.
        tree->setCurrentItem(nullptr);
        tree->clearSelection();
        auto picture = [tree](QTreeWidgetItem *row) {
            const QRect r = tree->visualItemRect(row);
            // Grabs the name column alone, since the two rows may differ in others.
            return tree->viewport()
                ->grab(QRect(tree->columnViewportPosition(0), r.y(), tree->columnWidth(0), r.height()))
                .toImage();
        };
        QTreeWidgetItem *row = s.w.finditem(QString::number(e));
        QCOMPARE(picture(row), picture(s.w.finditem(QString::number(plain))));
        // The row's text is still the raw name. The replacement happens in painting only, so
        // editing the name starts from what is stored.
        QCOMPARE(row->text(0), name);
        QCOMPARE(s.value(e, "itemname"), name);
    }

    void doubleClickEditsOnlyTheName_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("editing");
        QTest::newRow("name") << 0 << true;
        QTest::newRow("deck") << 3 << false;
    }
    void doubleClickEditsOnlyTheName()
    {
        QFETCH(int, column);
        QFETCH(bool, editing);
        Store s;
        QTreeWidgetItem *row = s.w.finditem(QString::number(s.deck1(0, 0, 10, 10)));
        s.w.resize(1600, 1000);
        s.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.w));
        QTreeWidget *tree = s.w.itemtree;
        // Left as the last double-click on the other column would leave it.
        s.w.itemIsDoubleClicked(row, column == 0 ? 3 : 0);
        QCOMPARE(bool(row->flags() & Qt::ItemIsEditable), !editing);
        // A real double-click: the slot runs before the view decides to open its editor.
        const QPoint at(tree->columnViewportPosition(column) + 5, tree->visualItemRect(row).center().y());
        // The view takes a double-click as one only on the index pressed last, so a plain click
        // goes first.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(bool(row->flags() & Qt::ItemIsEditable), editing);
        // The view opens its editor as a line edit inside the viewport, so finding one there means
        // that editing has begun.
        QCOMPARE(!tree->viewport()->findChildren<QLineEdit *>().isEmpty(), editing);
    }

    void treeSelectsOnCanvas_data()
    {
        QTest::addColumn<QString>("rowid");
        QTest::addColumn<QList<int>>("selected");
        QTest::newRow("element row") << "2" << QList<int>{2};
        // An empty id finds the background's row. Clicking it, or a row whose id names no element,
        // must leave the canvas selection as it was.
        QTest::newRow("background row") << "" << QList<int>{1, 3};
        QTest::newRow("row outside the store") << "77" << QList<int>{1, 3};
        QTest::newRow("row with a negative id") << "-4" << QList<int>{1, 3};
    }
    void treeSelectsOnCanvas()
    {
        QFETCH(QString, rowid);
        QFETCH(QList<int>, selected);
        Store s;
        for (int i = 0; i < 3; ++i)
            s.deck1(0, 0, 10, 10);
        s.select({1, 3});
        QTreeWidgetItem *row = s.w.finditem(rowid);
        // The store has no row for these ids, so one is made that points nowhere.
        if (!row)
            row = s.w.addtreeroot("Stray", rowid, QIcon(), QString());
        // The tree's own signal reaches the slot.
        emit s.w.itemtree->itemClicked(row, 0);
        QCOMPARE(s.w.get_selected_all_list(), selected);
    }

    void canvasSelectsInTree_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("follows");
        QTest::newRow("element") << "2" << true;
        QTest::newRow("background") << "0" << false;
        QTest::newRow("negative") << "-2" << false;
        QTest::newRow("not a number") << "two" << false;
        QTest::newRow("outside the store") << "40" << false;
    }
    void canvasSelectsInTree()
    {
        QFETCH(QString, id);
        QFETCH(bool, follows);
        Store s;
        s.deck1(0, 0, 10, 10);
        s.deck1(0, 0, 10, 10);
        QTreeWidgetItem *row = s.w.finditem("2");
        // Puts a row with the bad id in the tree, so the row exists and the id itself is what has
        // to be refused.
        if (id != "2")
            s.w.addtreeroot("Stray", id, QIcon(), QString());
        s.select({2});
        // With false the row of that id is selected, with true it is unselected again. For a bad
        // id the row of element 2 must keep its state both times.
        s.w.itemissel(id, false);
        QCOMPARE(row->isSelected(), follows);
        s.w.unselectall();
        row->setSelected(true);
        s.w.itemissel(id, true);
        QCOMPARE(row->isSelected(), !follows);
        for (int i = 0; i < s.w.itemtree->topLevelItemCount(); ++i) {
            QTreeWidgetItem *r = s.w.itemtree->topLevelItem(i);
            if (r != row)
                QVERIFY(!r->isSelected());
        }
    }

    // Moving the highlighted row with the keyboard selects as a click on the
    // row reached does: the canvas selection, the tree's rows and the
    // property panel end as they would after the click.
    void keysInTreeSelectAsAClick_data()
    {
        QTest::addColumn<QString>("from"); // the row clicked first, by element index
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");   // the row the key reaches
        QTest::addColumn<QList<int>>("selected");
        QTest::newRow("down to a plain element") << "2" << int(Qt::Key_Down) << "3" << QList<int>{3};
        QTest::newRow("up to a deck-2 row") << "3" << int(Qt::Key_Up) << "2" << QList<int>{2};
        QTest::newRow("down to a deck-2 row") << "3" << int(Qt::Key_Down) << "4" << QList<int>{4};
        // Elements 5 and 7 are grouped: one cannot be selected on the canvas,
        // so its row, like a click on it, leaves nothing selected rather than
        // the element before.
        QTest::newRow("down to a grouped element") << "4" << int(Qt::Key_Down) << "5" << QList<int>{};
        QTest::newRow("up to a grouped element") << "6" << int(Qt::Key_Up) << "5" << QList<int>{};
        QTest::newRow("end to the last row") << "1" << int(Qt::Key_End) << "8" << QList<int>{8};
    }
    void keysInTreeSelectAsAClick()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        QFETCH(QList<int>, selected);
        MainWindow w;
        // The slots are called by name, and invokeMethod() returns false when there is none. Each
        // command adds a deck-1 element and its twin, so buttons take 1 to 4 and squares 5 to 8.
        for (const char *command : {"onnewbuttonaction_triggered", "onnewbuttonaction_triggered",
                                    "onnewsquareaction_triggered", "onnewsquareaction_triggered"})
            QVERIFY(QMetaObject::invokeMethod(&w, command));
        w.unselectall();
        // Groups the two squares on deck 1. The group becomes element 9 but adds no row, which is
        // why the End key still lands on row 8.
        w.items.at(5)->setSelected(true);
        w.items.at(7)->setSelected(true);
        w.on_actionGroupItems_triggered();
        QCOMPARE(w.properties.at(9).value("type"), QString("complex"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTreeWidget *tree = w.itemtree;
        // Keys are handled by the tree, so it needs the focus first.
        tree->setFocus();
        auto click = [&](const QString &id) {
            QTreeWidgetItem *row = w.finditem(id);
            QVERIFY(row);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(row).center());
        };
        // What a user sees: the elements selected on the canvas, the rows
        // highlighted, and what the property panel shows.
        auto state = [&] {
            QStringList rows;
            for (QTreeWidgetItem *row : tree->selectedItems())
                rows << row->text(1);
            return QStringList{QString::number(w.get_selected_all_list().size())}
                   << QStringList(rows.join(",")) << w.ui->groupBox->title() << w.ui->item_xpos->text()
                   << w.ui->item_ypos->text() << w.ui->item_width->text();
        };

        // The mouse sets the starting row, and the key then moves on from it.
        click(from);
        QTest::keyClick(tree, Qt::Key(key));
        QCOMPARE(tree->currentItem(), w.finditem(to));
        QCOMPARE(w.get_selected_all_list(), selected);
        QCOMPARE(tree->selectedItems(), QList<QTreeWidgetItem *>{w.finditem(to)});
        // The panel shows the element reached.
        if (!selected.isEmpty())
            QCOMPARE(w.ui->item_xpos->text(), w.properties.at(selected.first()).value("posx"));
        // Kept before the second run, which changes the same window.
        const QStringList keyed = state();

        // Starts from the same row again, so the two ways differ in the last step alone.
        click(from);
        click(to);
        QCOMPARE(state(), keyed);
    }

    // ---- dock ---------------------------------------------------------------

    void dockLayout()
    {
        Store s;
        QCOMPARE(s.w.dock->windowTitle(), QString("Items & Panels"));
        QCOMPARE(s.w.dock->features(), QDockWidget::NoDockWidgetFeatures);
        QCOMPARE(s.w.dockWidgetArea(s.w.dock), Qt::RightDockWidgetArea);
        QTreeWidget *items = s.w.itemtree;
        QCOMPARE(items->columnCount(), 4);
        QCOMPARE(items->headerItem()->text(0), QString("Element"));
        QCOMPARE(items->headerItem()->text(3), QString("Deck"));
        // Column 1 holds the element's id as text. It is hidden from the user, but the lookups
        // read it.
        QVERIFY(items->isColumnHidden(1));
        QCOMPARE(items->columnWidth(2), 22);
        QCOMPARE(s.w.paneltree->columnCount(), 3);
        QCOMPARE(s.w.paneltree->headerItem()->text(1), QString("Visibility"));
        QVERIFY(s.w.paneltree->isColumnHidden(2));
        QCOMPARE(items->selectionMode(), QAbstractItemView::SingleSelection);
        // Right after start: creating the background's row ran the change rule.
        QVERIFY(!s.w.addtopanelbutton->isEnabled());
        QVERIFY(s.w.removefrompanelbutton->isEnabled());
        QVERIFY(s.w.addpanelbutton->isEnabled());
        QVERIFY(s.w.deletepanelbutton->isEnabled());
    }

    void panelButtons_data()
    {
        QTest::addColumn<QString>("event");        // click, change, panelclick
        QTest::addColumn<bool>("elementSelected");
        QTest::addColumn<QString>("current");      // none, panel, member
        QTest::addColumn<bool>("panelSelected");
        QTest::addColumn<bool>("addEnabled");
        QTest::addColumn<bool>("removeEnabled");   // the state when unchanged is true
        // The rules differ by event. After a click on an element, Add needs a selected top-level
        // panel row; after a change of an element row a selected member row will do as well. A
        // click in the panel tree also decides Remove, which needs a selected member row. Without
        // a selected element Add is off in each case.
        QTest::newRow("click, panel row current") << "click" << true << "panel" << true << true << true;
        QTest::newRow("click, member row current") << "click" << true << "member" << true << false << true;
        QTest::newRow("click, no panel selected") << "click" << true << "panel" << false << false << true;
        QTest::newRow("change, member row current") << "change" << true << "member" << true << true << true;
        QTest::newRow("change, no element selected") << "change" << false << "panel" << true << false << true;
        QTest::newRow("panel click on a panel row") << "panelclick" << true << "panel" << true << true << false;
        QTest::newRow("panel click on a member row") << "panelclick" << true << "member" << true << false << true;
        QTest::newRow("panel click, member current unselected") << "panelclick" << true << "member" << false
                                                                << false << false;
        QTest::newRow("panel click, nothing selected") << "panelclick" << false << "panel" << true << false << false;
    }
    void panelButtons()
    {
        QFETCH(QString, event);
        QFETCH(bool, elementSelected);
        QFETCH(QString, current);
        QFETCH(bool, panelSelected);
        QFETCH(bool, addEnabled);
        QFETCH(bool, removeEnabled);
        Store s;
        QTreeWidgetItem *element = s.w.finditem(QString::number(s.deck1(0, 0, 10, 10)));
        // The top-level item is a panel and the item below it a member. The tree owns the panel
        // and the panel owns the member.
        auto *panel = new QTreeWidgetItem(QStringList{"Panel 1", "", "0"});
        s.w.paneltree->addTopLevelItem(panel);
        auto *member = new QTreeWidgetItem(QStringList{"Element 1", "", "1"});
        panel->addChild(member);
        QTreeWidgetItem *cur = current == "panel" ? panel : member;
        // Clear makes the row current without selecting it, so "current" and "selected" can be
        // tested apart.
        s.w.paneltree->setCurrentItem(cur, 0, panelSelected ? QItemSelectionModel::ClearAndSelect
                                                            : QItemSelectionModel::Clear);
        element->setSelected(elementSelected);
        // Set to the opposite of what is expected, so the check passes only if the handler has set
        // the button. Remove starts enabled, the state in which an event that leaves it alone must
        // find it.
        s.w.addtopanelbutton->setEnabled(!addEnabled);
        s.w.removefrompanelbutton->setEnabled(true);
        if (event == "click")
            s.w.itemIsClicked(element, 0);
        else if (event == "change")
            element->setText(0, "Renamed");
        else
            s.w.panelIsClicked(cur, 0);
        QCOMPARE(s.w.addtopanelbutton->isEnabled(), addEnabled);
        QCOMPARE(s.w.removefrompanelbutton->isEnabled(), removeEnabled);
    }
};

// The moc output for TstStore follows, as the Q_OBJECT class is defined in this source file and
// has to be complete first.
LUMAFORM_TEST_MAIN(TstStore)
#include "tst_store.moc"
