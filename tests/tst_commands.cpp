// The store's commands on a live window: alignment, lock and delete, group
// elements, cloning and panels.
#include "testenv.h"

#include "editorfixture.h"
#include "knobskins.h"
#include "skincheck.h"

#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "model/placement.h"
#include "properties/actioneditor.h"
#include "palettecommands.h"
#include "scripteddialogs.h"
#include "viewmouse.h"
#include "zipentries.h"
#include "ui_mainwindow.h"

#include <QDomDocument>
#include <QGraphicsView>
#include <QLineEdit>
#include <QStatusBar>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>


using Map = QMap<QString, QString>;

// A window with a skin of 800 x 600, no snapping and a canvas large enough
// that nothing is clamped. Elements are built by their constructors, so they
// carry all five links to the window.
struct Window
{
    // The window keeps an element as two halves under one index: its map in w.properties and its
    // item in w.items. Index 0 is the background, so the first element made in a fresh window is
    // 1, the next 2, and so on; several tests write those numbers out.
    MainWindow w;

    // The size set here replaces the one seeded in initTestCase, so tests on Window reckon with
    // 800 x 600 while those on Shown reckon with 1366 x 768.
    Window()
    {
        w.setskinsize(800, 600);
        w.gridsnap = false;
    }

    // Writes the same place into both halves of element i, map and item. Commands and tests read
    // either half, so setting one alone would start a test from a state in which the two disagree.
    // The handles come last, once size and position are final.
    void place(int i, double x, double y, double wd, double ht)
    {
        Map &m = w.properties[i];
        // QString::number gives a whole double without a decimal point, 100.0 as "100", and that
        // is the text the tests compare the stored values with.
        m.insert("posx", QString::number(x));
        m.insert("posy", QString::number(y));
        m.insert("width", QString::number(wd));
        m.insert("height", QString::number(ht));
        item(i)->resizerect(wd, ht);
        item(i)->setPos(x, y);
        item(i)->updatehandles();
    }

    // A deck-1 button (round: a round button) at (x, y), in the scene.
    int element(double x, double y, double wd, double ht, bool round = false, const QString &deck = "1")
    {
        // The last argument is the parent's index; 0, the background, stands for an element
        // without a parent. The index returned is the element's number from here on, in
        // w.properties and in w.items alike.
        const int i = w.add_button(false, w.defaultleftbutton(round), round, deck.toInt(), 0);
        place(i, x, y, wd, ht);
        w.scene->addItem(item(i));
        return i;
    }

    // Its deck-2 child, first placed by the constructor.
    int child(int parent, bool round = false)
    {
        // No place() follows: the constructor derives the child's place from its parent, so the
        // parent has to stand where the test wants it before the child is made.
        const int i = w.add_button(false, w.defaultrightbutton(round), round, 2, parent);
        w.scene->addItem(item(i));
        return i;
    }

    BasicShapesItem *item(int i) { return w.items.at(i); }
    QString value(int i, const QString &key) { return w.properties.at(i).value(key); }
    // Adds to the selection and does not clear it first, so calls build on one another: after a
    // command that leaves something selected, select({e}) means e together with that. An item that
    // is not selectable ignores the request.
    void select(const QList<int> &list)
    {
        for (int i : list)
            item(i)->setSelected(true);
    }
    QList<int> selected() { return w.get_selected_all_list(); }
    // A row that does not exist counts as hidden too. An index that is wrong therefore also
    // answers true, so the result says something only about an element known to have had a row.
    bool rowHidden(int i)
    {
        QTreeWidgetItem *row = w.finditem(QString::number(i));
        return !row || row->isHidden();
    }
};

// The user's window on a skin of 1366 x 768 (the settings seeded), shown
// and zoomed out with "-" until the skin and a margin below it show.
struct Shown : ShownEditor
{
    Shown() { showWholeSkin(QSizeF(8, 100)); }

    // Presses the tool bar's Clone button.
    void clone()
    {
        // Goes through the button the tool bar made for the action, so a click follows the user's
        // path: the button, its action, then the slot connected to it.
        auto *button = qobject_cast<QToolButton *>(w.ui->toolBar->widgetForAction(w.ui->action_cloneitem));
        QVERIFY(button);
        button->click();
    }
    // Element i stands where its map says, and its twin mirrors it (group 0's
    // Mirror): the same y, across the skin's centre line, held on the skin
    // like any place, and drawn where its map says.
    void standsWithTwin(int i, const QPointF &at)
    {
        // A failing check here leaves just this helper, not the test that called it. The test is
        // marked as failed but runs on, so later failures in the same row may merely follow from
        // this one.
        QCOMPARE(w.items.at(i)->pos(), at);
        QCOMPARE(placeOf(i), at);
        const int twin = w.get_child(i);
        QVERIFY(twin > 0);
        // Twin and element have the same width, so the element's own width gives the twin's left
        // edge: a knob 50 wide at x 300 on a skin 1366 wide has its twin at 1366 - 300 - 50 =
        // 1016.
        const double width = w.properties.at(i).value("width").toDouble();
        // The holding applies to the top left corner, not to the whole element. At x 1350 the
        // mirror would be 1366 - 1350 - 50 = -34, which is held at 0, while a corner at 1366 is
        // still accepted although the element then reaches past the edge.
        const QPointF mirrored = placement::held(QPointF(w.backwidth - at.x() - width, at.y()), w.scene->sceneRect());
        QCOMPARE(placeOf(twin), mirrored);
        QCOMPARE(w.items.at(twin)->pos(), mirrored);
    }
};

// Drives the window's commands through slots, signals, actions and real mouse input, then compares
// the maps, the items and the trees. Each test builds a window of its own. Nothing is taken out of
// the store on deletion: a deleted element stays at its index marked "remove", and a dissolved
// group element stays marked "delete", so indices taken early in a test remain valid to its end.
class TstCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Seeds the size before a window exists, since the Shown tests take their skin from the
        // settings when the window is built.
        seedSkinSize(1366, 768);
    }

    // ---- alignment ------------------------------------------------------------

    void align_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("expected"); // the key's value for elements 1, 3 and 4
        // 1: 100,50 100x40 with child 2    3: 300,20 50x50    4: 40,400 60x60
        QTest::newRow("top of two") << "on_action_aligntop_triggered" << QList<int>{1, 3} << "posy"
                                    << QStringList{"20", "20", "400"};
        // The lower edges are 50 + 40 = 90 and 20 + 50 = 70. The lower one wins, so element 1
        // stays at 50 and element 3 goes to 90 - 50 = 40.
        QTest::newRow("bottom of two") << "on_action_alignbottom_triggered" << QList<int>{1, 3} << "posy"
                                       << QStringList{"50", "40", "400"};
        // The line is the middle of the span the two cover together, not the mean of their
        // centres. They span 20 to 90, so the line is 55, giving 55 - 20 = 35 and 55 - 25 = 30;
        // the mean of the centres 70 and 45 would be 57.5.
        QTest::newRow("centres of two") << "on_action_aligncenterhorizontal_triggered" << QList<int>{1, 3} << "posy"
                                        << QStringList{"35", "30", "400"};
        QTest::newRow("left of three") << "on_action_alignleft_triggered" << QList<int>{1, 3, 4} << "posx"
                                       << QStringList{"40", "40", "40"};
        // The right edges are 200 and 350, so element 1 moves to 350 - 100 = 250 and element 3,
        // which sets the line, stays.
        QTest::newRow("right of two") << "on_action_alignright_triggered" << QList<int>{1, 3} << "posx"
                                      << QStringList{"250", "300", "40"};
        // Together they span 100 to 350, whose middle is 225: 225 - 50 = 175 and 225 - 25 = 200.
        QTest::newRow("vertical centres of two") << "on_action_aligncentervert_triggered" << QList<int>{1, 3}
                                                 << "posx" << QStringList{"175", "200", "40"};
        // With one element selected there is nothing else to line up with, so the skin's own edges
        // serve. The same command that gave 20 for two elements gives 0 here.
        QTest::newRow("one to the top of the skin") << "on_action_aligntop_triggered" << QList<int>{3} << "posy"
                                                    << QStringList{"50", "0", "400"};
        QTest::newRow("one to the left of the skin") << "on_action_alignleft_triggered" << QList<int>{4} << "posx"
                                                     << QStringList{"100", "300", "0"};
        // 600 - 60 = 540 puts the lower edge of the element on that of the skin; the right-hand
        // case below is 800 - 60 = 740 in the same way.
        QTest::newRow("one to the bottom of the skin") << "on_action_alignbottom_triggered" << QList<int>{4}
                                                       << "posy" << QStringList{"50", "20", "540"};
        QTest::newRow("one to the right of the skin") << "on_action_alignright_triggered" << QList<int>{4}
                                                      << "posx" << QStringList{"100", "300", "740"};
        // (800 - 100) / 2 = 350 across, and in the next row (600 - 40) / 2 = 280 down.
        QTest::newRow("one centred across the skin") << "on_action_aligncentervert_triggered" << QList<int>{1}
                                                     << "posx" << QStringList{"350", "300", "40"};
        QTest::newRow("one centred down the skin") << "on_action_aligncenterhorizontal_triggered" << QList<int>{1}
                                                   << "posy" << QStringList{"280", "20", "400"};
        QTest::newRow("nothing selected") << "on_action_aligntop_triggered" << QList<int>{} << "posy"
                                          << QStringList{"50", "20", "400"};
        QTest::newRow("a selected child is not aligned itself")
            << "on_action_aligntop_triggered" << QList<int>{2, 3, 4} << "posy" << QStringList{"50", "20", "20"};
    }
    void align()
    {
        QFETCH(QString, command);
        QFETCH(QList<int>, selected);
        QFETCH(QString, key);
        QFETCH(QStringList, expected);
        Window t;
        // The order of these four calls fixes the indices the rows use: a is 1, its child c is 2,
        // b is 3 and d is 4.
        const int a = t.element(100, 50, 100, 40);
        const int c = t.child(a);
        const int b = t.element(300, 20, 50, 50);
        const int d = t.element(40, 400, 60, 60);
        t.select(selected);
        // A copy of the whole store before the command, against which the keys that must not
        // change are compared afterwards.
        const QList<Map> before = t.w.properties;
        // invokeMethod looks the slot up by name at run time and returns false when there is none,
        // so a misspelt command in a row fails here instead of passing as a command that moved
        // nothing.
        QVERIFY(QMetaObject::invokeMethod(&t.w, command.toLatin1().constData()));

        // The child is left out because the expected lists have three entries, one for each of
        // these; its place is checked on its own below.
        const QList<int> elements{a, b, d};
        for (int k = 0; k < elements.size(); ++k) {
            const int i = elements.at(k);
            QCOMPARE(t.value(i, key), expected.at(k));
            const double pos = key == "posx" ? t.item(i)->x() : t.item(i)->y();
            QCOMPARE(pos, expected.at(k).toDouble());
            // Only the one key moves.
            const QString other = key == "posx" ? "posy" : "posx";
            // This k is a key and hides the index k of the outer loop, so expected.at(k) cannot be
            // used inside this loop.
            for (const QString &k : {other, QString("width"), QString("height")})
                QCOMPARE(t.value(i, k), before.at(i).value(k));
        }
        // The child follows its element: the same row, or its group's mirror place.
        if (key == "posy") {
            QCOMPARE(t.value(c, "posy"), t.value(a, "posy"));
            QCOMPARE(t.item(c)->y(), t.item(a)->y());
        } else {
            // The child has the 100 px width of its element. With the element aligned to 40 it
            // stands at 800 - 40 - 100 = 660, and with the element at 250 it stands at 450.
            const double mirrored = 800 - t.value(a, "posx").toDouble() - 100;
            QCOMPARE(t.value(c, "posx").toDouble(), mirrored);
            QCOMPARE(t.item(c)->x(), mirrored);
        }
    }

    // ---- lock -----------------------------------------------------------------

    void lockFromTheContextMenu()
    {
        Window t;
        const int a = t.element(10, 10, 50, 50);
        const int c = t.child(a);
        t.select({a});
        // Emitting the item's own signal goes through the link to the window that the constructor
        // made, so the link is tested along with the toggling.
        emit t.item(a)->lockitem(QString::number(a));
        QVERIFY(t.item(a)->locked);
        QCOMPARE(t.value(a, "locked"), QString("1"));
        QVERIFY(!t.item(a)->isSelected());
        QVERIFY(!(t.item(a)->flags() & QGraphicsItem::ItemIsSelectable));
        QVERIFY(!(t.item(a)->flags() & QGraphicsItem::ItemIsMovable));
        // Qt refuses to select an item without the selectable flag. This lock therefore takes the
        // element out of the selection and keeps it out, unlike the Lock action, which leaves it
        // selectable.
        t.item(a)->setSelected(true);
        QVERIFY(!t.item(a)->isSelected());
        QCOMPARE(t.value(c, "locked"), QString("1")); // the child is created locked and left alone

        emit t.item(a)->lockitem(QString::number(a));
        QVERIFY(!t.item(a)->locked);
        QCOMPARE(t.value(a, "locked"), QString("0"));
        // The attempt to select it above was refused, so the selection seen here comes from the
        // unlocking itself.
        QVERIFY(t.item(a)->isSelected());
        QVERIFY(t.item(a)->flags() & QGraphicsItem::ItemIsMovable);
    }

    void lockAction_data()
    {
        QTest::addColumn<bool>("state");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void lockAction()
    {
        QFETCH(bool, state);
        Window t;
        const int a = t.element(10, 10, 50, 50);
        const int c = t.child(a);
        const int m = t.element(100, 10, 50, 50, false, "0");
        const int u = t.element(200, 10, 50, 50); // not selected
        // The value is neither "0" nor "1", so a write by the action in either row would show.
        // With a real lock value, one of the two rows could not tell an untouched child from a
        // rewritten one.
        t.w.properties[c].insert("locked", "child");
        t.select({a, c, m});
        // setChecked changes the state but does not emit triggered(), so the slot has to be called
        // by hand. The order matters: the slot works from the state the action has by then.
        t.w.ui->actionLock->setChecked(state);
        t.w.on_actionLock_triggered();
        const QString text = state ? "1" : "0";
        QCOMPARE(t.value(a, "locked"), text);
        QCOMPARE(t.value(m, "locked"), text);
        QCOMPARE(t.item(a)->locked, state);
        QCOMPARE(t.value(c, "locked"), QString("child"));
        // The action reaches the selected elements and no others; u was made unlocked and keeps
        // its "0" in both rows.
        QCOMPARE(t.value(u, "locked"), QString("0"));
        // Still selectable and selected.
        QCOMPARE(t.w.get_selected_list(), QList<int>({a, m}));
        QVERIFY(t.item(a)->flags() & QGraphicsItem::ItemIsSelectable);
    }

    // Dragged with the mouse, an element locked by the Lock action stays where
    // it is, whether another selected element or the locked one is grabbed;
    // the other selected element moves.
    void lockedElementsStayPut_data()
    {
        QTest::addColumn<bool>("grabLocked");
        QTest::newRow("another selected element dragged") << false;
        QTest::newRow("the locked element dragged") << true;
    }
    void lockedElementsStayPut()
    {
        QFETCH(bool, grabLocked);
        Window t;
        // The drag below is sent as mouse events to the view's viewport, so the window has to be
        // on show and the view scrolled to the skin's top left corner before scene points are
        // mapped to view points.
        t.w.show();
        QGraphicsView *view = t.w.ui->graphicsView;
        view->centerOn(0, 0);
        const int a = t.element(20, 20, 60, 30);
        const int c = t.child(a);
        const int b = t.element(120, 20, 60, 30);
        t.select({a});
        t.w.ui->actionLock->setChecked(true);
        t.w.on_actionLock_triggered();
        // The Lock action left a selected, and b joins it, so the drag starts with a locked and a
        // free element selected together.
        t.select({a, b});
        const Map locked = t.w.properties.at(a);
        const Map child = t.w.properties.at(c);

        // Both points are the centre of an element: a covers 20 to 80 across and 20 to 50 down, b
        // covers 120 to 180 across at the same height.
        const QPointF from = grabLocked ? QPointF(50, 35) : QPointF(150, 35);
        // Guards the set-up: if the end of the drag lay outside the viewport, the result would say
        // nothing about locking.
        QVERIFY(view->viewport()->rect().contains(view->mapFromScene(from + QPointF(40, 20))));
        viewDrag(*view, view->mapFromScene(from), view->mapFromScene(from + QPointF(40, 20)), 4);

        QCOMPARE(t.item(a)->pos(), QPointF(20, 20));
        QCOMPARE(t.w.properties.at(a), locked);
        QCOMPARE(t.w.properties.at(c), child);
        // Grabbing the free element moves it by the whole drag, from (120, 20) to (160, 40).
        // Grabbing the locked one starts no move at all, so b stays as well although it is
        // selected.
        QCOMPARE(t.item(b)->pos(), grabLocked ? QPointF(120, 20) : QPointF(160, 40));
        if (!grabLocked)
            QCOMPARE(t.value(b, "posx"), QString("160"));
        // Unlocked again, it follows the mouse as before.
        t.select({a});
        t.w.ui->actionLock->setChecked(false);
        t.w.on_actionLock_triggered();
        QVERIFY(t.item(a)->flags() & QGraphicsItem::ItemIsMovable);
    }

    // ---- delete ---------------------------------------------------------------

    void deleteElementAndChild_data()
    {
        QTest::addColumn<bool>("contextMenu");
        QTest::newRow("Remove") << true;
        QTest::newRow("Delete action") << false;
    }
    void deleteElementAndChild()
    {
        QFETCH(bool, contextMenu);
        Window t;
        const int a = t.element(10, 10, 50, 50);
        const int c = t.child(a);
        const int b = t.element(100, 100, 50, 50);
        t.w.addpanel("", "true", "0");
        t.w.additemtopanel("0", QString::number(a));
        t.w.additemtopanel("0", QString::number(b));
        // The count is taken so that deletion can be shown to keep the store's length. An
        // element's index is its identity in maps, panels and trees, and taking an entry out would
        // shift those after it.
        const int count = t.w.properties.size();

        if (contextMenu) {
            t.item(a)->deleteitem(true);
        } else {
            t.select({a});
            t.w.on_action_deleteelement_triggered();
        }
        for (int i : {a, c}) {
            QCOMPARE(t.value(i, "remove"), QString("1"));
            QVERIFY(t.rowHidden(i));
            // The two ways differ here: Remove takes the item off the scene, while the Delete
            // action leaves it there hidden. The next check accepts either as gone from sight.
            QCOMPARE(t.item(i)->scene() == nullptr, contextMenu); // taken off, or hidden in place
            QVERIFY(!t.item(i)->isVisible() || !t.item(i)->scene());
        }
        QCOMPARE(t.w.properties.size(), count);
        QCOMPARE(t.w.items.size(), count);
        // The deleted element's id leaves the member list of its panel as well; the other member
        // keeps its place there.
        QCOMPARE(t.w.panelitems.at(0), QStringList({QString::number(b)}));
        QVERIFY(t.value(b, "remove") != "1");
        QVERIFY(t.selected().isEmpty());

        // Its links are cut: its signals reach nothing.
        emit t.item(a)->lockitem(QString::number(a));
        // Had the link survived, this signal would have locked the deleted element and written "1"
        // to its map, as it does for a live one in lockFromTheContextMenu.
        QVERIFY(!t.item(a)->locked);
        QCOMPARE(t.value(a, "locked"), QString("0"));
    }

    void removeAChildAlone()
    {
        Window t;
        const int a = t.element(10, 10, 50, 50);
        const int c = t.child(a);
        // Deletion runs downwards only: the parent keeps its map and its row when its child goes,
        // whereas deleting a parent takes the child along.
        t.item(c)->deleteitem(true);
        QCOMPARE(t.value(c, "remove"), QString("1"));
        QVERIFY(t.value(a, "remove") != "1");
        QVERIFY(!t.rowHidden(a));
        // Deleting the element later finds the child again without harm.
        t.item(a)->deleteitem(true);
        QCOMPARE(t.value(a, "remove"), QString("1"));
    }

    void deleteActionLeavesChildren()
    {
        Window t;
        const int a = t.element(10, 10, 50, 50);
        const int c = t.child(a);
        // A child is made locked, so a plain select() would be refused and the action would find
        // nothing. Unlocking it and setting the flag by hand puts a child in the selection, which
        // is the case to be tried.
        t.item(c)->locked = false;
        t.item(c)->setFlag(QGraphicsItem::ItemIsSelectable, true);
        t.select({c});
        t.w.on_action_deleteelement_triggered();
        QVERIFY(t.value(c, "remove") != "1");
        QVERIFY(t.value(a, "remove") != "1");
        // The action clears the selection even when what was selected is passed over and not
        // marked.
        QVERIFY(t.selected().isEmpty());
    }

    void deleteIgnoresBadIds_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("background") << "0";
        // A negative id must be turned away before it is used as an index; so must 99 below, which
        // lies past the end of the store.
        QTest::newRow("negative") << "-2";
        // QString::toInt gives 0 for text that is no number. Without a check, such an id would
        // reach the background at index 0.
        QTest::newRow("not a number") << "abc";
        QTest::newRow("outside the store") << "99";
        QTest::newRow("inert block") << "3";
    }
    void deleteIgnoresBadIds()
    {
        QFETCH(QString, id);
        Window t;
        t.element(10, 10, 50, 50);
        t.element(100, 10, 50, 50);
        // The two elements above take indices 1 and 2, so this block is number 3, the id used by
        // the last row.
        t.w.addplaceholder({{"type", "unknown"}, {"posx", "5"}});
        const QList<Map> before = t.w.properties;
        // Deleting and locking take the same ids here, and one comparison of the whole store
        // covers both calls.
        t.w.deleteitem(id);
        t.w.itemlock(id);
        QCOMPARE(t.w.properties, before);
    }

    // ---- group elements -----------------------------------------------------------

    void groupAndResize_data()
    {
        QTest::addColumn<bool>("round");
        QTest::addColumn<double>("bHeight");
        QTest::newRow("button") << false << 60.0;
        // A round button takes the larger side for both: its share of the new size is 100 x 60,
        // and its height becomes 100.
        QTest::newRow("round button keeps equal sides") << true << 100.0;
    }
    void groupAndResize()
    {
        QFETCH(bool, round);
        QFETCH(double, bHeight);
        Window t;
        const int a = t.element(100, 50, 100, 40);
        const int b = t.element(300, 50, 50, 50, round);
        t.select({a, b});
        t.w.on_actionGroupItems_triggered();

        // The group element is appended to the store as a new entry, so right after grouping it is
        // the last one.
        const int g = t.w.properties.size() - 1;
        QCOMPARE(t.value(g, "type"), QString("complex"));
        QCOMPARE(t.w.get_complex_items(g), QList<int>({a, b}));
        QCOMPARE(t.w.complexlist.size(), 2);
        const QList<double> ea = t.w.complexlist.at(0), eb = t.w.complexlist.at(1);
        // An entry holds the member's index, its offset and its size as fractions of the group's
        // box, and the group's index. The box runs from 100 to 350 and from 50 to 100, so it is
        // 250 x 50 and a has 100 / 250 = 0.4 and 40 / 50 = 0.8.
        QCOMPARE(ea, QList<double>({double(a), 0, 0, 0.4, 0.8, double(g)}));
        // For b the offset across is (300 - 100) / 250 = 0.8, its width 50 / 250 = 0.2, and it
        // fills the whole height.
        QCOMPARE(eb, QList<double>({double(b), 0.8, 0, 0.2, 1, double(g)}));
        QCOMPARE(t.item(g)->pos(), QPointF(100, 50));
        QCOMPARE(t.item(g)->rect.size(), QSizeF(250, 50));
        QVERIFY(t.item(g)->grouped);
        // The group element has to lie above its members so that the mouse meets it first.
        QVERIFY(t.item(g)->zValue() > t.item(a)->zValue());
        QVERIFY(!t.w.finditem(QString::number(g)));
        QCOMPARE(t.selected(), QList<int>({g}));
        // A member cannot be selected while it belongs to the group; selecting works again after
        // the group is dissolved or deleted.
        t.item(a)->setSelected(true);
        QVERIFY(!t.item(a)->isSelected());

        // The group element's report re-places its members.
        for (const QList<double> &entry : QList<QList<double>>(t.w.complexlist))
            t.w.updatecomplexitem(entry, 100, 50, 500, 60);
        // With the box at (100, 50) and 500 x 60, a keeps its corner and becomes 0.4 * 500 = 200
        // by 0.8 * 60 = 48. Element b goes to 100 + 0.8 * 500 = 500 and is 100 wide.
        QCOMPARE(t.item(a)->pos(), QPointF(100, 50));
        QCOMPARE(t.item(a)->rect.size(), QSizeF(200, 48));
        QCOMPARE(t.item(b)->pos(), QPointF(500, 50));
        QCOMPARE(t.item(b)->rect.size(), QSizeF(100, bHeight));
        QCOMPARE(t.value(a, "width"), QString("200"));
        QCOMPARE(t.value(b, "height"), QString::number(bHeight));
    }

    void membersBringTheirChildren_data()
    {
        QTest::addColumn<QString>("group");
        QTest::newRow("group 0: the member's own child") << "0";
        QTest::newRow("group 2: every child of the group") << "2";
    }
    void membersBringTheirChildren()
    {
        QFETCH(QString, group);
        Window t;
        const int a = t.element(100, 50, 100, 40);
        const int c = t.child(a);
        const int b = t.element(300, 50, 50, 50);
        // An element outside the group element, in the member's placement group,
        // whose child has drifted: a member in a group other than 0 re-places it.
        const int d = t.element(400, 300, 30, 30);
        const int dc = t.child(d);
        // The two pairs are put into the row's placement group before a and b are grouped, so the
        // members are already in it when the group element is made.
        for (int i : {a, c, d, dc})
            t.w.setgroup(i, group);
        t.select({a, b});
        t.w.on_actionGroupItems_triggered();
        // Changes the map alone, to a value no placement here would give, so that a return to 300
        // shows the child was placed again.
        t.w.properties[dc].insert("posy", "999");
        // The box keeps its 250 x 50 and moves by (20, 20), so a goes from (100, 50) to (120, 70)
        // with its size unchanged.
        for (const QList<double> &entry : QList<QList<double>>(t.w.complexlist))
            t.w.updatecomplexitem(entry, 120, 70, 250, 50);
        QCOMPARE(t.value(a, "posx"), QString("120"));
        QCOMPARE(t.value(c, "posy"), QString("70"));
        if (group == "0")
            QCOMPARE(t.value(c, "posx"), QString::number(800 - 120 - 100)); // mirrored by group 0
        else
            QCOMPARE(t.value(dc, "posy"), QString("300"));
    }

    void deletedMemberStaysPut()
    {
        Window t;
        const int a = t.element(100, 50, 100, 40);
        const int b = t.element(300, 50, 50, 50);
        t.select({a, b});
        t.w.on_actionGroupItems_triggered();
        t.item(a)->deleteitem(true);
        // The first entry is still that of a, since deletion does not take it out of the table.
        // Followed blindly, it would put a at x 0.
        t.w.updatecomplexitem(t.w.complexlist.at(0), 0, 0, 500, 60);
        QCOMPARE(t.value(a, "posx"), QString("100"));
        // Entries that name nothing are ignored.
        t.w.updatecomplexitem({99, 0, 0, 1, 1, 3}, 0, 0, 10, 10);
        // This entry names a real index but ends there, without offset, size or group. It must be
        // turned away by its length before those fields are read.
        t.w.updatecomplexitem({1}, 0, 0, 10, 10);
    }

    void ungroupAndMerge()
    {
        Window t;
        const int a = t.element(100, 50, 100, 40);
        const int b = t.element(300, 50, 50, 50);
        const int e = t.element(500, 300, 20, 20);
        t.select({a, b});
        t.w.on_actionGroupItems_triggered();
        const int g = t.w.properties.size() - 1;

        // A group element and an ordinary element: one new group of all three.
        t.select({e});
        // Grouping left g selected, and select() added e to it, so the merge below starts from a
        // group element and an ordinary one.
        QCOMPARE(t.selected(), QList<int>({e, g}));
        // The id passed is that of e alone, yet the new group takes in g's members too: the call
        // works on the whole selection.
        t.w.itemgroup(QString::number(e));
        const int h = t.w.properties.size() - 1;
        QVERIFY(h > g);
        // The old group element is marked "delete", not "remove", and taken off the scene. Its
        // members pass to the new group, so h lists a, b and e but not g.
        QCOMPARE(t.value(g, "delete"), QString("1"));
        QVERIFY(!t.item(g)->scene());
        QCOMPARE(t.w.get_complex_items(h), QList<int>({a, b, e}));
        QCOMPARE(t.selected(), QList<int>({h}));
        // Two entries from the first group and three from the second. An entry's position in the
        // table therefore says nothing about its group; the last field, the group's index, does.
        QCOMPARE(t.w.complexlist.size(), 5); // dissolving keeps the old entries

        // Only the group element: dissolved, members selectable and selected.
        t.w.on_actionGroupItems_triggered();
        QCOMPARE(t.value(h, "delete"), QString("1"));
        QCOMPARE(t.selected(), QList<int>({a, b, e}));
        for (int m : {a, b, e}) {
            // An emptied "complex" key is what frees a member. If it stayed set, the member would
            // still count as part of a group that is gone.
            QVERIFY(t.value(m, "complex").isEmpty());
            QVERIFY(t.item(m)->flags() & QGraphicsItem::ItemIsSelectable);
        }
    }

    // A group made after others were made and dissolved places its members
    // from its own entries when it moves, as the first group did.
    void groupAfterManyDissolvedPlacesItsMembers()
    {
        Window t;
        const int a = t.element(100, 50, 100, 40);
        const int b = t.element(300, 50, 50, 50);
        QPointF first;
        // Four rounds leave entries of dissolved groups in the table ahead of the live ones, so a
        // lookup that relied on position instead of the group's index would place the members
        // wrongly from the second round on.
        for (int round = 0; round < 4; ++round) {
            t.select({a, b});
            t.w.on_actionGroupItems_triggered();
            const int g = t.w.properties.size() - 1;
            QCOMPARE(t.selected(), QList<int>({g}));
            // Moving the item is enough: its own report of the new place makes the window move the
            // members, and no command is called here.
            t.item(g)->setPos(t.item(g)->pos() + QPointF(10, 5));
            QCOMPARE(t.item(a)->pos(), t.item(g)->pos());
            // b keeps its offset of 0.8 * 250 = 200 from the group's corner in each round, since
            // the group's size does not change.
            QCOMPARE(t.item(b)->pos(), t.item(g)->pos() + QPointF(200, 0));
            QCOMPARE(t.value(b, "posx"), QString::number(t.item(b)->x()));
            t.w.on_actionGroupItems_triggered(); // dissolved
            QCOMPARE(t.selected(), QList<int>({a, b}));
        }
        QCOMPARE(t.w.complexlist.size(), 8);
        // The moves add up over the rounds: 100 + 4 * 10 = 140 and 50 + 4 * 5 = 70.
        QCOMPARE(t.item(a)->pos(), QPointF(140, 70));
    }

    void deletingAGroupElementReleasesItsMembers_data()
    {
        QTest::addColumn<bool>("contextMenu");
        QTest::newRow("Remove") << true;
        QTest::newRow("Delete action") << false;
    }
    void deletingAGroupElementReleasesItsMembers()
    {
        QFETCH(bool, contextMenu);
        Window t;
        const int a = t.element(100, 50, 100, 40);
        const int b = t.element(300, 50, 50, 50);
        t.select({a, b});
        t.w.on_actionGroupItems_triggered();
        const int g = t.w.properties.size() - 1;
        if (contextMenu)
            t.item(g)->deleteitem(true);
        else
            t.w.on_action_deleteelement_triggered();
        // Deleting marks the group element "remove", where dissolving marks it "delete". In both
        // cases the members live on and become selectable again.
        QCOMPARE(t.value(g, "remove"), QString("1"));
        for (int m : {a, b}) {
            QVERIFY(t.value(m, "remove") != "1");
            QVERIFY(t.value(m, "complex").isEmpty());
            t.item(m)->setSelected(true);
            QVERIFY(t.item(m)->isSelected());
        }
    }

    // "Select" a group selects only live elements on the canvas: not a
    // dissolved group element, nor one deleted from its context menu; a Delete
    // that follows marks only what the user sees selected.
    void selectGroupOnlyOnTheCanvas()
    {
        Window t;
        const int a = t.element(100, 50, 100, 40);
        const int b = t.element(300, 50, 50, 50);
        const int r = t.element(500, 50, 50, 50);
        // Takes r off the canvas before the others are grouped, so the store holds both kinds of
        // entry that selecting a group must pass over: r, deleted, and g, dissolved.
        t.item(r)->deleteitem(true);
        t.select({a, b});
        t.w.on_actionGroupItems_triggered();
        const int g = t.w.properties.size() - 1;
        t.w.on_actionGroupItems_triggered(); // dissolves it again
        QCOMPARE(t.value(g, "delete"), QString("1"));

        t.w.ui->group_select_combo->setCurrentIndex(0);
        QTest::mouseClick(t.w.ui->selectgroup_button, Qt::LeftButton);
        QCOMPARE(t.selected(), QList<int>({a, b}));
        // The number in the message has to agree with what is selected; counting g or r as well
        // would make it 3 or 4.
        QVERIFY(t.w.ui->statusBar->currentMessage().startsWith("2 items selected"));
        t.w.on_action_deleteelement_triggered();
        QCOMPARE(t.value(a, "remove"), QString("1"));
        QCOMPARE(t.value(b, "remove"), QString("1"));
        // Had the dissolved group element been selected unseen, the Delete action would have
        // marked it here.
        QVERIFY(t.value(g, "remove").isEmpty());
        // Nothing off the canvas takes a selection, whoever asks.
        t.item(g)->setSelected(true);
        t.item(r)->setSelected(true);
        QVERIFY(t.selected().isEmpty());
    }

    void groupNeedsTwoElements()
    {
        Window t;
        const int a = t.element(100, 50, 100, 40);
        const int c = t.child(a);
        // Makes the child selectable by hand, because it is made locked and could not enter the
        // selection otherwise.
        t.item(c)->setFlag(QGraphicsItem::ItemIsSelectable, true);
        const int count = t.w.properties.size();
        t.select({a});
        t.w.on_actionGroupItems_triggered();
        t.select({c}); // a child does not count
        t.w.on_actionGroupItems_triggered();
        QCOMPARE(t.w.properties.size(), count);
        QVERIFY(t.w.complexlist.isEmpty());
        QVERIFY(t.value(a, "complex").isEmpty());
    }

    void newProjectEmptiesTheMemberTable()
    {
        Window t;
        const int a = t.element(100, 50, 100, 40);
        const int b = t.element(300, 50, 50, 50);
        t.select({a, b});
        t.w.on_actionGroupItems_triggered();
        QVERIFY(!t.w.complexlist.isEmpty());
        t.w.newproject();
        // The entries name elements by index. Left over, they would point at whatever elements the
        // next project puts at those indices.
        QVERIFY(t.w.complexlist.isEmpty());
    }

    // ---- cloning --------------------------------------------------------------

    void cloneWithChild()
    {
        Window t;
        const int a = t.element(100, 50, 100, 40);
        const int c = t.child(a);
        t.w.properties[a].insert("itemname", "Play");
        // Changes the map only. The item itself stays unlocked and selectable, so it can still be
        // selected for cloning while its map says locked.
        t.w.properties[a].insert("locked", "1");
        t.w.properties[a].insert("group", "0");
        const int b = t.element(300, 200, 50, 50, false, "0"); // master, no child
        t.select({a, b});
        QCOMPARE(t.w.clone_element(), 1);

        // The sources are 1, 2 and 3, and clones are appended in the order of their sources, a
        // child right after its parent: qa is 4, qc is 5 and qb is 6.
        const int qa = c + 2, qc = c + 3, qb = c + 4;
        QCOMPARE(t.w.properties.size(), qb + 1);
        QCOMPARE(t.item(qa)->pos(), QPointF(130, 80));
        QCOMPARE(t.value(qa, "posx"), QString("130"));
        QCOMPARE(t.value(qa, "itemname"), QString("Play"));
        // A clone starts unlocked even from a locked source, so that it can be moved at once; its
        // child is locked like any other child.
        QCOMPARE(t.value(qa, "locked"), QString("0"));
        QCOMPARE(t.value(qa, "deck"), QString("1"));
        QCOMPARE(t.value(qc, "parent"), QString::number(qa));
        QCOMPARE(t.value(qc, "locked"), QString("1"));
        // The child is mirrored from the clone's new place and not copied from the source's child:
        // 800 - 130 - 100 = 570, where the old child stands at 600.
        QCOMPARE(t.value(qc, "posx").toDouble(), 800.0 - 130 - 100);
        QCOMPARE(t.value(qb, "deck"), QString("0"));
        QCOMPARE(t.item(qb)->pos(), QPointF(330, 230));
        QCOMPARE(t.w.get_child(qb), -1);
        QVERIFY(t.item(qa)->zValue() > t.item(a)->zValue());
        QCOMPARE(t.item(qc)->zValue(), t.item(qa)->zValue());
        // After several clones the last one made is selected, and the sources no longer are.
        QCOMPARE(t.selected(), QList<int>({qb}));
        QVERIFY(t.item(qa)->scene() && t.item(qc)->scene());
        // The sources are unchanged.
        QCOMPARE(t.value(a, "posx"), QString("100"));
        QCOMPARE(t.value(a, "locked"), QString("1"));
    }

    void cloneEveryType_data()
    {
        paletteRows();
    }
    void cloneEveryType()
    {
        QFETCH(registry::Type, type);
        Window t;
        QVERIFY(pressPalette(t.w, type));
        // A clone is made as the palette made its source: a pair or one master.
        QVERIFY(t.w.properties.size() == 2 || t.w.properties.size() == 3);
        // The store holds the background and either one element or an element with its child, so
        // three entries mean a pair.
        const bool pair = t.w.properties.size() == 3;
        const int e = 1;
        // Clears the selection first, so that it holds element 1 and nothing the palette may have
        // left in it.
        t.w.unselectall();
        // Keeps the size the palette gave and sets a place well inside the skin, so that the shift
        // by 30 is not cut short at an edge.
        t.place(e, 200, 100, t.value(e, "width").toDouble(), t.value(e, "height").toDouble());
        t.item(e)->setSelected(true);
        const int count = t.w.properties.size();
        t.w.clone_element();
        const int q = count;
        QCOMPARE(t.w.properties.size(), count + (pair ? 2 : 1));
        QCOMPARE(t.value(q, "type"), t.value(e, "type"));
        QCOMPARE(t.value(q, "deck"), t.value(e, "deck"));
        QCOMPARE(t.item(q)->pos(), QPointF(230, 130));
        QCOMPARE(t.w.get_child(q), pair ? q + 1 : -1);
        QCOMPARE(t.selected(), QList<int>({q}));
    }

    void cloneSkips_data()
    {
        QTest::addColumn<QString>("mark");      // mark on the source's child
        QTest::addColumn<bool>("childBuilt");
        QTest::addColumn<bool>("childShown");
        QTest::newRow("live child") << "" << true << true;
        // The two marks lead to different clones: "delete" on the child carries over as a hidden
        // child, while "remove" leaves the clone without one.
        QTest::newRow("hidden child is built hidden") << "delete" << true << false;
        QTest::newRow("deleted child is not built") << "remove" << false << false;
    }
    void cloneSkips()
    {
        QFETCH(QString, mark);
        QFETCH(bool, childBuilt);
        QFETCH(bool, childShown);
        Window t;
        const int a = t.element(100, 50, 100, 40);
        const int c = t.child(a);
        if (!mark.isEmpty())
            t.w.properties[c].insert(mark, "1");
        t.select({a});
        t.w.clone_element();
        const int q = c + 1;
        // get_child answers -1 when there is no child, and index 0 is the background, so a value
        // above 0 means a child was built.
        QCOMPARE(t.w.get_child(q) > 0, childBuilt);
        if (childBuilt)
            QCOMPARE(t.item(t.w.get_child(q))->isVisible(), childShown);
    }

    void cloneNothing()
    {
        Window t;
        t.element(100, 50, 100, 40);
        const int b = t.element(300, 50, 50, 50);
        const int count = t.w.properties.size();
        t.w.on_action_cloneitem_triggered();
        QCOMPARE(t.w.properties.size(), count);
        // A group element is not cloned.
        t.select({1, b});
        t.w.on_actionGroupItems_triggered();
        const int withGroup = t.w.properties.size();
        // Grouping left the group element as the sole selection, so this call has just that to
        // work on and must add nothing.
        t.w.clone_element();
        QCOMPARE(t.w.properties.size(), withGroup);
    }

    // A knob typed near an edge of a 1366 x 768 skin and cloned twice from
    // the tool bar: each clone lands 30 px right of and below its source,
    // held on the skin as a drag or a typed place holds an element, and its
    // twin mirrors it. A sideways drag through the view of the knob with its
    // clones moves none of them, nor their twins, up or down; Clone with all
    // three selected holds each clone on the skin too; and the exported skin
    // places every element on the skin.
    void cloneKeepsElementsOnTheSkin_data()
    {
        QTest::addColumn<QPoint>("typed");  // the knob's place
        QTest::addColumn<QPoint>("first");  // its clone's
        QTest::addColumn<QPoint>("second"); // the clone's clone's
        QTest::addColumn<int>("across");    // the drag's step across, in view pixels
        // Mirror would put the twin of a knob reaching past the right edge at
        // a negative x: it is held at the left edge.
        QTest::newRow("bottom edge") << QPoint(300, 718) << QPoint(330, 748) << QPoint(360, 768) << 40;
        // The second clone is asked to 1350 + 30 = 1380 and held at 1366; its y is free to go on
        // to 360. In the row above the same happens downwards, 748 + 30 = 778 being held at 768.
        QTest::newRow("right edge") << QPoint(1320, 300) << QPoint(1350, 330) << QPoint(1366, 360) << -40;
        QTest::newRow("bottom right corner") << QPoint(1350, 750) << QPoint(1366, 768) << QPoint(1366, 768) << -40;
    }
    void cloneKeepsElementsOnTheSkin()
    {
        QFETCH(QPoint, typed);
        QFETCH(QPoint, first);
        QFETCH(QPoint, second);
        QFETCH(int, across);
        // Made before the window, so that it is in place for any dialog the window opens and is
        // destroyed after it.
        ScriptedDialogs script;
        Shown s;
        MainWindow &w = s.w;
        QCOMPARE(w.scene->sceneRect(), QRectF(0, 0, 1366, 768));
        QVERIFY(pressPalette(w, registry::Type::Knob));
        const int knob = 1;
        s.click(knob);
        QCOMPARE(w.get_selected_all_list(), QList<int>{knob});
        enterNumber(w.ui->item_xpos, typed.x());
        enterNumber(w.ui->item_ypos, typed.y());
        s.standsWithTwin(knob, typed);

        s.clone();
        // Cloning appends the clone and then its twin, so the clone is the last but one.
        const int clone = w.properties.size() - 2;
        QCOMPARE(w.get_selected_all_list(), QList<int>{clone});
        // The first clone is now the selection, so this makes a clone of the clone, one step
        // further towards the edge.
        s.clone();
        const int again = w.properties.size() - 2;
        QCOMPARE(w.get_selected_all_list(), QList<int>{again});
        s.standsWithTwin(clone, first);
        s.standsWithTwin(again, second);

        // A band over the three knobs, from clear of the last one's handles,
        // then a drag of the first across.
        const QList<int> knobs{knob, clone, again};
        QRectF area;
        for (int i : knobs)
            area |= QRectF(w.items.at(i)->pos(), w.items.at(i)->rect.size());
        viewDrag(s.view(), s.onView(area.bottomRight() + QPointF(30, 30)), s.onView(area.topLeft() - QPointF(4, 4)), 4);
        QCOMPARE(w.get_selected_list(), knobs);
        // Taken after the band selection and before the drag, so the differences below are due to
        // the drag alone.
        QHash<int, QPointF> before;
        for (int i = 1; i < w.items.size(); ++i)
            before[i] = w.items.at(i)->pos();
        const QPoint grab = s.centreOf(knob);
        viewDrag(s.view(), grab, grab + QPoint(across, 0), 5);
        // The drag is given in view pixels and the view is zoomed, so the step in skin units is
        // read from the grabbed knob instead of being taken as equal to the pixels.
        const double step = w.items.at(knob)->x() - before.value(knob).x();
        QVERIFY(across > 0 ? step > 0 : step < 0);
        for (int i : knobs) {
            const QPointF moved = w.items.at(i)->pos() - before.value(i);
            QVERIFY2(moved.y() == 0, qPrintable(QStringLiteral("element %1 moved %2 px vertically").arg(i).arg(moved.y())));
            // Held on the edge, a clone there goes only as far as the edge.
            QVERIFY(qAbs(moved.x()) <= qAbs(step));
            // The twin is required to have the same y as its element, and the element has not
            // moved vertically, so this shows that for the twins too.
            s.standsWithTwin(i, w.items.at(i)->pos());
        }

        // Cloned all together, each is held on the skin as alone.
        const int count = w.properties.size();
        s.clone();
        // Three knobs and a twin for each of them make six new entries.
        QCOMPARE(w.properties.size(), count + 6);
        for (int k = 0; k < knobs.size(); ++k) {
            const QPointF source = w.items.at(knobs.at(k))->pos();
            // The clones come as pairs in the order of the selection, so that of knob k is at
            // count + 2 * k. Its source has not moved, so the expected place follows from where
            // the source stands now.
            s.standsWithTwin(count + 2 * k, placement::held(source + QPointF(30, 30), w.scene->sceneRect()));
        }

        // The exported skin places each knob where its map has it, each on
        // the skin.
        const QString name = QTest::currentDataTag();
        // The row's name serves as the skin's name, so the rows write different packages and do
        // not ask about replacing one another's.
        const QStringList asked = exportAs(script, w, name);
        QVERIFY2(asked.contains("Lumaform|Skin is created"), qPrintable(asked.join("; ")));
        QSet<QPair<int, int>> places;
        const QList<QPointF> sliders = sliderPlaces(packagePath(name));
        for (const QPointF &at : sliders)
            places.insert({int(at.x()), int(at.y())});
        // Three knobs and three clones, each with its twin, make 12. The list is counted and not
        // the set, because elements held in the same corner share one place and would fall
        // together in the set.
        QCOMPARE(sliders.size(), 2 * knobs.size() * 2);
        for (int i = 1; i < w.properties.size(); ++i) {
            const QPointF at = s.placeOf(i);
            QVERIFY(places.contains({int(at.x()), int(at.y())}));
            QVERIFY2(w.scene->sceneRect().contains(at), qPrintable(QStringLiteral("element %1").arg(i)));
        }
    }

    // Lined up with a taller element standing at the bottom edge, a knob is
    // asked past the edge: align stops it there, its map and its twin's
    // saying so, as a drag would. So does a fader lined up on the right with
    // a wider knob at the right edge.
    void alignKeepsElementsOnTheSkin_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QPoint>("fader");      // where the fader (30 x 100) stands
        QTest::addColumn<QPoint>("knob");       // where the knob (50 x 50) stands
        QTest::addColumn<QPoint>("faderAfter"); // and where each ends
        QTest::addColumn<QPoint>("knobAfter");
        // The fader's lower edge is at 760 + 100 = 860, so the knob is asked to 860 - 50 = 810 and
        // held at 768.
        QTest::newRow("bottom") << "action_alignbottom" << QPoint(100, 760) << QPoint(300, 300) << QPoint(100, 760)
                                << QPoint(300, 768);
        // The two span 760 to 860 with the middle at 810, so the knob is asked to 810 - 25 = 785
        // and held at 768, while the fader already stands centred.
        QTest::newRow("centres") << "action_aligncenterhorizontal" << QPoint(100, 760) << QPoint(300, 760)
                                 << QPoint(100, 760) << QPoint(300, 768);
        // The knob's right edge is at 1366 + 50 = 1416, so the fader is asked to 1416 - 30 = 1386
        // and held at 1366.
        QTest::newRow("right") << "action_alignright" << QPoint(100, 100) << QPoint(1366, 300) << QPoint(1366, 100)
                               << QPoint(1366, 300);
    }
    void alignKeepsElementsOnTheSkin()
    {
        QFETCH(QString, command);
        QFETCH(QPoint, fader);
        QFETCH(QPoint, knob);
        QFETCH(QPoint, faderAfter);
        QFETCH(QPoint, knobAfter);
        Shown s;
        MainWindow &w = s.w;
        QVERIFY(pressPalette(w, registry::Type::Fader));
        s.click(1);
        enterNumber(w.ui->item_xpos, fader.x());
        enterNumber(w.ui->item_ypos, fader.y());
        QVERIFY(pressPalette(w, registry::Type::Knob));
        // The fader is 1 and its twin 2, so the knob comes third in the store.
        s.click(3);
        enterNumber(w.ui->item_xpos, knob.x());
        enterNumber(w.ui->item_ypos, knob.y());
        // The expected places rest on these default sizes. Checking them first tells a changed
        // default apart from a fault in aligning.
        QCOMPARE(w.items.at(1)->rect.size(), QSizeF(30, 100));
        QCOMPARE(w.items.at(3)->rect.size(), QSizeF(50, 50));
        s.w.unselectall();
        w.items.at(1)->setSelected(true);
        w.items.at(3)->setSelected(true);
        // Finds the action by its object name and triggers it, so the connection from action to
        // slot is covered, which align() above passes by.
        w.findChild<QAction *>(command)->trigger();
        s.standsWithTwin(1, faderAfter);
        s.standsWithTwin(3, knobAfter);
    }

    // ---- panels ---------------------------------------------------------------

    void newPanels()
    {
        Window t;
        t.w.addnewpanel();
        QCOMPARE(t.w.panels.at(0), Map({{"name", "Panel 1"}, {"visibility", "true"}, {"hidden", "0"}}));
        t.w.paneltree->topLevelItem(0)->setSelected(true);
        t.w.deletepanel();
        t.w.addnewpanel();
        // The number goes on from the deleted panel, whose entry and row stay, marked and hidden.
        // The new panel therefore sits at index 1 and does not take over index 0.
        QCOMPARE(t.w.panels.at(1).value("name"), QString("Panel 2"));
        QVERIFY(t.w.paneltree->topLevelItem(0)->isHidden());
        QCOMPARE(t.w.panels.at(0).value("hidden"), QString("1"));
    }

    void addToPanel()
    {
        Window t;
        const int a = t.element(10, 10, 50, 50);
        t.w.addnewpanel();
        t.w.addnewpanel();
        QTreeWidgetItem *first = t.w.paneltree->topLevelItem(0);
        QTreeWidgetItem *second = t.w.paneltree->topLevelItem(1);
        t.w.finditem(QString::number(a))->setSelected(true);
        first->setSelected(true);
        t.w.addnewpanelitems();
        // The map numbers panels from 1, with "0" for no panel, while panels and panelitems are
        // indexed from 0. Panel "1" is therefore entry 0 in both lists.
        QCOMPARE(t.value(a, "panel"), QString("1"));
        QCOMPARE(t.w.panelitems.at(0), QStringList({QString::number(a)}));
        QCOMPARE(first->childCount(), 1);
        // Column 2 of a member row holds the element's index as text, which ties the row to the
        // store.
        QCOMPARE(first->child(0)->text(2), QString::number(a));

        // Already in a panel: no change, neither here nor in another panel.
        t.w.addpanelitem(first);
        t.w.addpanelitem(second);
        QCOMPARE(t.w.panelitems.at(0).size(), 1);
        QVERIFY(t.w.panelitems.at(1).isEmpty());
        // A member row as target changes nothing.
        t.w.addpanelitem(first->child(0));
        QCOMPARE(first->childCount(), 1);
    }

    void removeFromPanel()
    {
        Window t;
        const int a = t.element(10, 10, 50, 50);
        t.w.addnewpanel();
        t.w.additemtopanel("0", QString::number(a));
        // Sets the element's side of the membership by hand, so that its map and the panel's list
        // agree before the removal and the change to "0" below can be seen.
        t.w.properties[a].insert("panel", "1");
        QTreeWidgetItem *panel = t.w.paneltree->topLevelItem(0);
        QTreeWidgetItem *member = panel->child(0);

        // On a panel row nothing happens.
        panel->setSelected(true);
        t.w.removepanelitems();
        QCOMPARE(t.w.panelitems.at(0).size(), 1);
        // Left selected, the panel row would still be part of the selection when the member row is
        // to be removed.
        panel->setSelected(false);

        member->setSelected(true);
        t.w.removepanelitems();
        QVERIFY(t.w.panelitems.at(0).isEmpty());
        QCOMPARE(t.value(a, "panel"), QString("0"));
        // The row is hidden and not destroyed, so this pointer is still good after the removal.
        QVERIFY(member->isHidden());
        QVERIFY(panel->isSelected());
        QCOMPARE(t.w.paneltree->currentItem(), panel);
        QVERIFY(!t.w.removefrompanelbutton->isEnabled());
    }

    void deletePanel()
    {
        Window t;
        const int a = t.element(10, 10, 50, 50);
        const int b = t.element(100, 10, 50, 50);
        const int c = t.element(200, 10, 50, 50);
        const int d = t.element(300, 10, 50, 50);
        t.w.addnewpanel();
        t.w.addnewpanel();
        QTreeWidgetItem *first = t.w.paneltree->topLevelItem(0);
        QTreeWidgetItem *second = t.w.paneltree->topLevelItem(1);
        // The item tree is cleared on each pass so that one element is added at a time. d goes
        // first and so gets the panel's first row, which the next step relies on.
        for (int i : {d, a, b, c}) {
            t.w.itemtree->clearSelection();
            t.w.finditem(QString::number(i))->setSelected(true);
            t.w.addpanelitem(first);
        }
        // d leaves the first panel for the second; its old row stays, hidden.
        first->child(0)->setSelected(true);
        t.w.removepanelitems();
        t.w.itemtree->clearSelection();
        t.w.finditem(QString::number(d))->setSelected(true);
        t.w.addpanelitem(second);
        QCOMPARE(t.value(d, "panel"), QString("2"));

        // Hidden by its check box, then deleted.
        first->setCheckState(0, Qt::Unchecked);
        QVERIFY(!t.item(a)->isVisible());
        // Empties the panel tree's selection so that the first panel alone is the one deleted.
        t.w.paneltree->clearSelection();
        first->setSelected(true);
        t.w.deletepanel();
        for (int i : {a, b, c}) {
            QCOMPARE(t.value(i, "panel"), QString("0"));
            // The panel had hidden its members. Deleting it must show them again, since its check
            // box is no longer there for the user to do so.
            QVERIFY(t.item(i)->isVisible());
        }
        // The first panel still had a hidden row for d when it was deleted. Resetting the elements
        // of all its rows would have taken d out of the second panel.
        QCOMPARE(t.value(d, "panel"), QString("2"));
        QCOMPARE(first->childCount(), 0);
        QVERIFY(t.w.panelitems.at(0).isEmpty());
        QCOMPARE(t.w.panels.at(0).value("hidden"), QString("1"));
        QVERIFY(first->isHidden());

        // A deleted panel takes no new members.
        t.w.itemtree->clearSelection();
        t.w.finditem(QString::number(a))->setSelected(true);
        t.w.addpanelitem(first);
        QVERIFY(t.w.panelitems.at(0).isEmpty());
    }

    void panelCheckBoxAndName()
    {
        Window t;
        const int a = t.element(10, 10, 50, 50);
        const int b = t.element(100, 10, 50, 50);
        t.w.addnewpanel();
        t.w.additemtopanel("0", QString::number(a));
        t.w.additemtopanel("0", QString::number(b));
        // Gives b the mark and the state of an element hidden for its own reasons, apart from the
        // panel's check box.
        t.w.properties[b].insert("delete", "1");
        t.item(b)->hide();
        QTreeWidgetItem *panel = t.w.paneltree->topLevelItem(0);
        panel->setCheckState(0, Qt::Unchecked);
        QVERIFY(!t.item(a)->isVisible());
        panel->setCheckState(0, Qt::Checked);
        QVERIFY(t.item(a)->isVisible());
        QVERIFY(!t.item(b)->isVisible()); // a hidden element stays hidden
        panel->setText(0, "Effects");
        QCOMPARE(t.w.panels.at(0).value("name"), QString("Effects"));
        panel->setText(1, "deck.play");
        // The name is taken from the row's text but the visibility is not: that goes into the
        // store by way of the action editor, as the next test shows.
        QCOMPARE(t.w.panels.at(0).value("visibility"), QString("true"));
    }

    void visibilityInTheActionEditor_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("memberRow");
        QTest::addColumn<QString>("visibility");
        QTest::newRow("visibility column") << 1 << false << "deck.play";
        QTest::newRow("name column opens nothing") << 0 << false << "true";
        QTest::newRow("member row opens nothing") << 1 << true << "true";
    }
    void visibilityInTheActionEditor()
    {
        QFETCH(int, column);
        QFETCH(bool, memberRow);
        QFETCH(QString, visibility);
        Window t;
        const int a = t.element(10, 10, 50, 50);
        t.w.addnewpanel();
        t.w.additemtopanel("0", QString::number(a));
        QTreeWidgetItem *panel = t.w.paneltree->topLevelItem(0);
        ScriptedDialogs dialogs;
        QString shown;
        // Closed by its window's button: the text it holds still counts.
        dialogs.execs.enqueue([&shown](QDialog *d) {
            auto *editor = qobject_cast<ActionEditor *>(d);
            shown = editor->getaction();
            editor->setaction("deck.play");
            return int(QDialog::Rejected);
        });
        // Called with the row and column of a click. For the member row the column is the right
        // one, so what keeps the editor shut there is the kind of row.
        t.w.panelIsClicked(memberRow ? panel->child(0) : panel, column);
        QCOMPARE(t.w.panels.at(0).value("visibility"), visibility);
        QCOMPARE(panel->text(1), visibility);
        // The queued handler is used up when a dialog runs and stays when none does, so an empty
        // queue proves that the editor opened, and a full one that it did not.
        QCOMPARE(dialogs.execs.isEmpty(), column == 1 && !memberRow);
        if (!shown.isEmpty())
            QCOMPARE(shown, QString("true"));
    }

    void panelStackList()
    {
        Window t;
        for (int i = 1; i <= 9; ++i)
            t.element(10 * i, 10, 5, 5);
        for (int i : {2, 5, 9})
            t.w.properties[i].insert("panel", "1");
        t.w.properties[5].insert("stack", "3");
        t.w.properties[9].insert("stack", "1");
        t.w.properties[2].insert("stack", "1");
        // Sorted by "stack", and by index where that is equal: 2 and 9 both have 1, and 5 with 3
        // comes last. The argument is the panel's number as the maps write it, from 1.
        QCOMPARE(t.w.getpanelstacklist(1), QStringList({"2", "9", "5"}));
        for (int i : {2, 5, 9})
            t.w.properties[i].insert("remove", "1");
        // Deleted elements keep their "panel" key in this set-up, so the list has to pass over
        // them by their mark.
        QVERIFY(t.w.getpanelstacklist(1).isEmpty());
        // The background is never a member.
        t.w.properties[0].insert("panel", "1");
        // Stack 0 would bring the background to the front of the list if it were counted.
        t.w.properties[0].insert("stack", "0");
        t.w.properties[1].insert("panel", "1");
        QCOMPARE(t.w.getpanelstacklist(1), QStringList({"1"}));
    }
};

LUMAFORM_TEST_MAIN(TstCommands)
#include "tst_commands.moc"
