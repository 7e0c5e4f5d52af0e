// Groups and drags move exactly what the user moved, the way a user meets
// them: a project opened in a shown window zoomed out until the whole skin
// shows, real mouse events through the view (a rubber band over both halves,
// a drag at that zoom, a group dragged past the canvas' edge), and Save and
// Open of the result; and Open of a file whose group element has no place or
// size, as earlier versions saved a group made over both halves.
#include "testenv.h"

#include "editorfixture.h"
#include "scripteddialogs.h"
#include "testfiles.h"
#include "viewmouse.h"

#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "model/placement.h"
#include "ui_mainwindow.h"

#include <QGraphicsView>
#include <QTreeWidget>

#include <memory>

namespace {

using Window = std::unique_ptr<MainWindow>;

// Answers every dialog of the whole run: Save's message included.
ScriptedDialogs *script = nullptr;

struct Placed
{
    const char *command; // palette command
    double x, y;
};

// A project of the elements given, each with its deck-2 twin, saved as
// `name` in the test's home; returns its path.
QString saveProject(const QString &name, const QVector<Placed> &elements)
{
    const QString path = home() + "/" + name;
    MainWindow w;
    for (const Placed &e : elements) {
        const int i = w.properties.size();
        QMetaObject::invokeMethod(&w, e.command);
        w.updateparent(i, e.x, e.y, 0, 0);
        const QMap<QString, QString> &m = w.properties.at(i);
        if (const int child = w.get_child(i); child > 0)
            w.updatechild(child, i, m.value("posx").toFloat(), m.value("posy").toFloat(), m.value("width").toFloat(),
                          m.value("height").toFloat());
    }
    w.unselectall();
    if (!w.saveproject(path))
        qFatal("cannot save the project");
    return path;
}

// The project opened in a shown window, zoomed out with "-" until the whole
// skin shows, as the user has it.
Window opened(const QString &path)
{
    auto w = std::make_unique<MainWindow>();
    script->files << path;
    if (!w->loadproject())
        qFatal("cannot open the project");
    w->resize(1000, 700);
    w->show();
    QCoreApplication::processEvents();
    zoomOutUntilShown(*w->ui->graphicsView, *w->ui->zoomout, QPointF(w->skinwidth + 8, w->skinheight + 8));
    return w;
}

// Saved under `name` and opened again in a fresh window.
Window reopened(MainWindow &w, const QString &name)
{
    const QString path = home() + "/" + name;
    if (!w.saveproject(path))
        qFatal("cannot save the project");
    return opened(path);
}

QPoint onView(MainWindow &w, const QPointF &scene)
{
    return w.ui->graphicsView->mapFromScene(scene);
}

// The centre of element i's rectangle on the view.
QPoint centreOf(MainWindow &w, int i)
{
    return centreOnView(*w.ui->graphicsView, w.items.at(i));
}

// A rubber band from just past the bottom-right corner of `area` to just
// past its top-left one.
void band(MainWindow &w, const QRectF &area)
{
    viewDrag(*w.ui->graphicsView, onView(w, area.bottomRight() + QPointF(4, 4)),
             onView(w, area.topLeft() - QPointF(4, 4)), 4);
}

QPointF placeOf(const MainWindow &w, int i)
{
    const QMap<QString, QString> &m = w.properties.at(i);
    return QPointF(m.value("posx").toDouble(), m.value("posy").toDouble());
}

// Every element's map holds where its item stands.
void mapsHoldPlaces(const MainWindow &w)
{
    for (int i = 1; i < w.items.size(); ++i) {
        if (!w.items.at(i)->scene())
            continue;
        QCOMPARE(placeOf(w, i), w.items.at(i)->pos());
    }
}

int deck1Count(const MainWindow &w)
{
    int n = 0;
    for (int i = 1; i < w.properties.size(); ++i)
        n += w.properties.at(i).value("deck") == "1" ? 1 : 0;
    return n;
}

QList<int> deck1Elements(const MainWindow &w)
{
    QList<int> list;
    for (int i = 1; i < w.properties.size(); ++i)
        if (w.properties.at(i).value("deck") == "1")
            list << i;
    return list;
}

} // namespace

class TstGroupDrag : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        seedSkinSize();
        script = new ScriptedDialogs;
    }
    void init()
    {
        script->asked.clear();
    }
    void cleanupTestCase()
    {
        delete script;
    }

    // A rubber band over the whole skin selects the deck-2 twins too; the
    // group made of it frames its members alone, is the one element
    // selected, shows its panel, moves its members when dragged, and comes
    // back working from Save and Open.
    void groupOfABandOverBothHalves()
    {
        const QString path = saveProject("band.lfp", {{"onnewbuttonaction_triggered", 100, 100},
                                                      {"onnewknobaction_triggered", 300, 140},
                                                      {"onnewfaderaction_triggered", 180, 380},
                                                      {"onnewtextaction_triggered", 420, 520}});
        Window w = opened(path);
        band(*w, QRectF(0, 0, w->skinwidth, w->skinheight));
        const QList<int> members = deck1Elements(*w);
        QCOMPARE(members.size(), 4);
        QCOMPARE(w->get_selected_all_list().size(), 8); // the twins too
        QRect box;
        for (int m : members)
            box |= QRect(placeOf(*w, m).toPoint(), w->items.at(m)->rect.size().toSize());

        w->ui->actionGroupItems->trigger();
        const int g = w->properties.size() - 1;
        QCOMPARE(w->properties.at(g).value("type"), QString("complex"));
        QCOMPARE(w->get_selected_all_list(), QList<int>{g});
        QCOMPARE(QRectF(w->items.at(g)->pos(), w->items.at(g)->rect.size()), QRectF(box));
        QCOMPARE(w->ui->groupBox->title(), QString("Group Properties"));
        QVERIFY(w->ui->groupBox->isEnabled());
        QCOMPARE(placeOf(*w, g), QPointF(box.topLeft()));

        // Dragged, the frame takes its members along, each by the frame's step,
        // and their twins follow.
        QHash<int, QPointF> before;
        for (int m : members)
            before[m] = placeOf(*w, m);
        const QPointF frameBefore = w->items.at(g)->pos();
        const QPoint grab = onView(*w, frameBefore + QPointF(box.width() / 2.0, 4));
        viewDrag(*w->ui->graphicsView, grab, grab + QPoint(30, 20), 5);
        const QPointF step = w->items.at(g)->pos() - frameBefore;
        QVERIFY(step.x() > 0 && step.y() > 0);
        QCOMPARE(placeOf(*w, g), w->items.at(g)->pos());
        for (int m : members) {
            QCOMPARE(placeOf(*w, m), before.value(m) + step);
            QCOMPARE(w->properties.at(w->get_child(m)).value("posy"), w->properties.at(m).value("posy"));
        }
        mapsHoldPlaces(*w);

        // Save and Open give the group back: a frame in its place, the members
        // still its own, and a click on the frame selects it for the next drag.
        Window again = reopened(*w, "band-saved.lfp");
        for (const char *key : {"posx", "posy", "width", "height"})
            QCOMPARE(again->properties.at(g).value(key), w->properties.at(g).value(key));
        QCOMPARE(again->items.at(g)->pos(), w->items.at(g)->pos());
        QCOMPARE(again->items.at(g)->rect, w->items.at(g)->rect);
        QCOMPARE(again->get_complex_items(g), members);
        const QPoint on = onView(*again, again->items.at(g)->pos() + QPointF(box.width() / 2.0, 4));
        viewDrag(*again->ui->graphicsView, on, on - QPoint(20, 10), 4);
        QCOMPARE(again->get_selected_all_list(), QList<int>{g});
        const QPointF back = again->items.at(g)->pos() - w->items.at(g)->pos();
        QVERIFY(back.x() < 0 && back.y() < 0);
        for (int m : members)
            QCOMPARE(placeOf(*again, m), placeOf(*w, m) + back);
        mapsHoldPlaces(*again);
    }

    // A rubber band over a group and some free elements, then a drag of one
    // free element: the frame, its members and the free elements move by the
    // same step, the members' twins follow, Save and Open give it all back,
    // and ungrouping moves nothing.
    void groupDraggedWithOthers()
    {
        const QString path = saveProject("mixed.lfp", {{"onnewbuttonaction_triggered", 100, 100},
                                                       {"onnewknobaction_triggered", 260, 140},
                                                       {"onnewfaderaction_triggered", 160, 300},
                                                       {"onnewtextaction_triggered", 420, 200},
                                                       {"onnewbuttonaction_triggered", 100, 520}});
        Window w = opened(path);
        const QList<int> deck1 = deck1Elements(*w);
        const QList<int> members = deck1.mid(0, 3);
        const QList<int> free = deck1.mid(3);
        band(*w, QRectF(60, 60, 320, 360));
        QCOMPARE(w->get_selected_list(), members);
        w->ui->actionGroupItems->trigger();
        const int g = w->properties.size() - 1;
        QCOMPARE(w->get_complex_items(g), members);

        // The band takes the frame and the free elements, not their twins;
        // members cannot be selected, so they are not in it.
        band(*w, QRectF(0, 0, w->skinwidth / 2.0 - 40, w->skinheight));
        QCOMPARE(w->get_selected_all_list(), QList<int>() << free << g);
        QHash<int, QPointF> before;
        for (int i = 1; i < w->items.size(); ++i)
            before[i] = w->items.at(i)->pos();
        const QPoint grab = centreOf(*w, free.first());
        viewDrag(*w->ui->graphicsView, grab, grab + QPoint(30, 20), 6);
        const QPointF step = w->items.at(free.first())->pos() - before.value(free.first());
        QVERIFY(step.x() > 30 && step.y() > 20);
        QCOMPARE(w->items.at(g)->pos(), before.value(g) + step);
        QCOMPARE(placeOf(*w, g), w->items.at(g)->pos());
        for (int i : deck1) {
            QCOMPARE(w->items.at(i)->pos(), before.value(i) + step);
            // The twin stands mirrored: the same step across the other way.
            const int twin = w->get_child(i);
            const QPointF moved = w->items.at(twin)->pos() - before.value(twin);
            QCOMPARE(moved, QPointF(-step.x(), step.y()));
        }
        mapsHoldPlaces(*w);

        Window again = reopened(*w, "mixed-dragged.lfp");
        for (int i = 1; i < w->items.size(); ++i)
            QCOMPARE(again->items.at(i)->pos(), w->items.at(i)->pos());
        QCOMPARE(again->items.at(g)->rect, w->items.at(g)->rect);
        QCOMPARE(again->get_complex_items(g), members);

        // A click on the frame selects it alone; Group then ungroups it.
        const QPoint on = onView(*again, again->items.at(g)->pos() + QPointF(again->items.at(g)->rect.width() / 2, 4));
        viewClick(*again->ui->graphicsView, on);
        QCOMPARE(again->get_selected_all_list(), QList<int>{g});
        again->ui->actionGroupItems->trigger();
        QCOMPARE(again->properties.at(g).value("delete"), QString("1"));
        for (int i = 1; i < again->items.size(); ++i) {
            if (i != g)
                QCOMPARE(again->items.at(i)->pos(), w->items.at(i)->pos());
        }
        mapsHoldPlaces(*again);

        // Aligned with the others, the frame takes its members along too.
        QHash<int, QPointF> dragged;
        for (int i = 1; i < w->items.size(); ++i)
            dragged[i] = w->items.at(i)->pos();
        w->ui->action_alignbottom->trigger();
        const QPointF down = w->items.at(g)->pos() - dragged.value(g);
        QVERIFY(down.y() > 0);
        QCOMPARE(down.x(), 0.0);
        for (int m : members)
            QCOMPARE(w->items.at(m)->pos(), dragged.value(m) + down);
        mapsHoldPlaces(*w);
    }

    // A file saved with a group element that cannot be rebuilt as a frame:
    // Open tells the user and lets its members go, where they stand, so that
    // a click selects them again. A group saved whole opens as before.
    void openOfAGroupWithoutPlaceOrSize_data()
    {
        QTest::addColumn<QByteArray>("geometry");
        QTest::addColumn<bool>("usable");
        QTest::newRow("no place or size") << QByteArray() << false;
        QTest::newRow("no place") << QByteArray("width=180\nheight=80\n") << false;
        QTest::newRow("no height") << QByteArray("posx=100\nposy=100\nwidth=180\n") << false;
        QTest::newRow("width 0") << QByteArray("posx=100\nposy=100\nwidth=0\nheight=80\n") << false;
        QTest::newRow("height 0") << QByteArray("posx=100\nposy=100\nwidth=180\nheight=0\n") << false;
        QTest::newRow("saved whole") << QByteArray("posx=100\nposy=100\nwidth=180\nheight=80\n") << true;
    }
    void openOfAGroupWithoutPlaceOrSize()
    {
        QFETCH(QByteArray, geometry);
        QFETCH(bool, usable);
        const QString path = home() + "/unframed.lfp";
        writeAll(path, crlf("type=back\nwidth=1280\nheight=720\nitem=0\n"
                            "type=knob\ndeck=-1\ncomplex=3\nposx=100\nposy=100\nwidth=60\nheight=60\nstack=1\nitem=1\n"
                            "type=button\ntextsize=14\ndeck=-1\ncomplex=3\nposx=200\nposy=120\nwidth=80\nheight=60\nstack=2\n"
                            "item=2\n"
                            "type=complex\nborder=#ffffffff\nborderwd=1\nfill=#00000000\nstack=3\n"
                            + geometry + "item=3\n"));
        MainWindow w;
        script->files << path;
        QVERIFY(w.loadproject());
        w.resize(1000, 700);
        w.show();
        QCoreApplication::processEvents();
        const QStringList told = script->asked.filter("Lumaform|");
        if (usable) {
            QVERIFY(told.isEmpty());
            QCOMPARE(w.get_complex_items(3), (QList<int>{1, 2}));
            QVERIFY(!(w.items.at(1)->flags() & QGraphicsItem::ItemIsSelectable));
            return;
        }
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().contains("without a place or size"), qPrintable(told.first()));
        QCOMPARE(w.properties.at(3).value("delete"), QString("1"));
        QVERIFY(!w.items.at(3)->isVisible());
        for (int m : {1, 2}) {
            QCOMPARE(w.properties.at(m).value("complex"), QString());
            QCOMPARE(w.items.at(m)->pos(), placeOf(w, m));
            // A click on the element selects it.
            viewClick(*w.ui->graphicsView, centreOf(w, m));
            QCOMPARE(w.get_selected_all_list(), QList<int>{m});
        }
        // Saved, the members stay free and Open has nothing more to tell.
        const QString saved = home() + "/unframed-saved.lfp";
        QVERIFY(w.saveproject(saved));
        script->asked.clear();
        MainWindow again;
        script->files << saved;
        QVERIFY(again.loadproject());
        QVERIFY(script->asked.filter("without a place").isEmpty());
        QVERIFY(again.items.at(1)->flags() & QGraphicsItem::ItemIsSelectable);
    }

    // A sideways drag of every element at a zoomed-out view: every element
    // moves by the same whole-pixel step across, and none moves down.
    void sidewaysDragAtAZoom()
    {
        QVector<Placed> knobs;
        int k = 0;
        for (int y : {100, 300, 460, 470, 471, 480, 490, 500, 510, 511, 520, 600, 700})
            knobs.append({"onnewknobaction_triggered", 20.0 + 40 * k++, double(y)});
        Window w = opened(saveProject("knobs.lfp", knobs));
        QVERIFY2(w->ui->graphicsView->transform().m11() < 0.6, "the view is not zoomed out");
        w->ui->group_select_combo->setCurrentIndex(0); // No Group
        QTest::mouseClick(w->ui->selectgroup_button, Qt::LeftButton);
        const QList<int> deck1 = deck1Elements(*w);
        QCOMPARE(w->get_selected_list(), deck1);
        QHash<int, QPointF> before;
        for (int i = 1; i < w->items.size(); ++i)
            before[i] = w->items.at(i)->pos();

        // Qt places each dragged item at its start plus the pointer's place
        // now, less its place at the press, each mapped through the item:
        // in double precision (start + p) - p is not always the start. The
        // knob is pressed where that leaves a hair on some knob's y.
        QGraphicsView *view = w->ui->graphicsView;
        QPoint grab;
        for (int dy = -10; dy <= 10 && grab.isNull(); ++dy) {
            const QPoint at = centreOf(*w, deck1.first()) + QPoint(0, dy);
            const double s = view->mapToScene(at).y();
            for (int i : deck1) {
                const double start = before.value(i).y();
                const double through = (s - start) + start;
                if ((start + through) - through > start)
                    grab = at;
            }
        }
        QVERIFY(!grab.isNull());
        viewDrag(*view, grab, grab + QPoint(25, 0), 10);
        const double step = w->items.at(deck1.first())->x() - before.value(deck1.first()).x();
        QVERIFY(step > 25);
        for (int i = 1; i < w->items.size(); ++i) {
            const QPointF moved = w->items.at(i)->pos() - before.value(i);
            QCOMPARE(moved.y(), 0.0);
            // Twins are mirrored: the same step the other way.
            QCOMPARE(qAbs(moved.x()), step);
        }
        mapsHoldPlaces(*w);
        Window again = reopened(*w, "knobs-dragged.lfp");
        for (int i = 1; i < w->items.size(); ++i)
            QCOMPARE(again->items.at(i)->pos(), w->items.at(i)->pos());
        QCOMPARE(deck1Count(*again), knobs.size());
    }

    // A group dragged down until some members pass the skin's bottom edge:
    // those members stop at the edge and their maps say so, Save writes the
    // places they stand at, and ungrouping moves nothing.
    void groupDraggedPastTheEdge()
    {
        const QString path = saveProject("edge.lfp", {{"onnewtextaction_triggered", 60, 600},
                                                      {"onnewtextaction_triggered", 200, 630},
                                                      {"onnewbuttonaction_triggered", 120, 400}});
        Window w = opened(path);
        const QList<int> members = deck1Elements(*w);
        band(*w, QRectF(0, 380, w->skinwidth / 2.0 - 40, w->skinheight - 380));
        QCOMPARE(w->get_selected_list(), members);
        w->ui->actionGroupItems->trigger();
        const int g = w->properties.size() - 1;
        QCOMPARE(w->get_selected_all_list(), QList<int>{g});

        const QPointF frame = w->items.at(g)->pos();
        const QPoint grab = onView(*w, frame + QPointF(w->items.at(g)->rect.width() / 2, 4));
        viewDrag(*w->ui->graphicsView, grab, grab + QPoint(0, 50), 10);
        const double step = w->items.at(g)->y() - frame.y();
        QVERIFY(step > 90);
        bool stopped = false;
        for (int m : members) {
            QVERIFY(w->items.at(m)->y() <= w->skinheight);
            stopped = stopped || w->items.at(m)->y() == w->skinheight;
        }
        QVERIFY(stopped);
        mapsHoldPlaces(*w);

        QHash<int, QPointF> grouped;
        for (int i = 1; i < w->items.size(); ++i)
            grouped[i] = w->items.at(i)->pos();
        Window savedGrouped = reopened(*w, "edge-grouped.lfp");
        for (int m : members)
            QCOMPARE(savedGrouped->items.at(m)->pos(), grouped.value(m));

        w->ui->actionGroupItems->trigger(); // the group alone is selected: ungroup
        QCOMPARE(w->properties.at(g).value("delete"), QString("1"));
        QCOMPARE(w->get_selected_list(), members);
        for (int i = 1; i < w->items.size(); ++i) {
            if (i != g)
                QCOMPARE(w->items.at(i)->pos(), grouped.value(i));
        }
        mapsHoldPlaces(*w);
        Window savedFree = reopened(*w, "edge-ungrouped.lfp");
        for (int m : members)
            QCOMPARE(placeOf(*savedFree, m), grouped.value(m));
    }
};

LUMAFORM_TEST_MAIN(TstGroupDrag)
#include "tst_groupdrag.moc"
