// The canvas is the skin the user designs, whatever size the editor started
// with: the editor starts on a skin of 1366 x 768 (the settings seeded, as a
// first start on such a screen writes them), then the skin is made larger or
// smaller in the skin panel, or a project of another size is opened. Typed
// places, drags through the view (of one, of many, of a group), Clone and
// align hold each element on that skin; each deck-2 twin stands where its map
// says; the view scrolls over the whole skin; Save, Open and Export agree.
#include "testenv.h"

#include "editorfixture.h"
#include "knobskins.h"
#include "palettecommands.h"
#include "scripteddialogs.h"
#include "skincheck.h"
#include "testfiles.h"
#include "viewmouse.h"
#include "zipentries.h"

#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "canvas/itemgeometry.h"
#include "canvas/resizehandle.h"
#include "model/placement.h"
#include "ui_mainwindow.h"

#include <QDomDocument>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

#include <cmath>
#include <memory>

namespace {

using Map = QMap<QString, QString>;

constexpr int StartWidth = 1366;
constexpr int StartHeight = 768;

ScriptedDialogs *script = nullptr;

// The user's window, shown, on whatever skin it holds, with the placements
// these tests make.
struct Designer : ShownEditor
{
    using ShownEditor::ShownEditor;

    // Drags the bottom-right handle of element i (selected) by `by` view pixels.
    void dragCornerHandle(int i, const QPoint &by)
    {
        BasicShapesItem *item = w.items.at(i);
        const ResizeHandle *corner = nullptr;
        for (const ResizeHandle *h : qAsConst(item->handles))
            if (itemgeometry::resizesItem(h->code) && (!corner || h->code > corner->code))
                corner = h;
        QVERIFY(corner);
        const QPoint from = onView(item->mapToScene(corner->rect.center()));
        viewDrag(view(), from, from + by, 4);
    }

    QList<int> onCanvas() const
    {
        QList<int> list;
        for (int i = 1; i < w.items.size(); ++i)
            if (w.items.at(i)->scene() && w.items.at(i)->isVisible())
                list << i;
        return list;
    }
    QHash<int, QPointF> places() const
    {
        QHash<int, QPointF> at;
        for (int i = 1; i < w.items.size(); ++i)
            at[i] = w.items.at(i)->pos();
        return at;
    }
};

// Every element on the canvas, each deck-2 twin included, is drawn where its
// map says, and stands on the skin.
void drawnAsRecorded(Designer &d)
{
    const QRectF skin(0, 0, d.w.backwidth, d.w.backheight);
    for (int i : d.onCanvas()) {
        const QString what = QStringLiteral("element %1 (deck %2)").arg(i).arg(d.w.properties.at(i).value("deck"));
        QVERIFY2(d.w.items.at(i)->pos() == d.placeOf(i),
                 qPrintable(what + QStringLiteral(" is drawn at %1,%2, its map says %3,%4")
                                       .arg(d.w.items.at(i)->x()).arg(d.w.items.at(i)->y())
                                       .arg(d.placeOf(i).x()).arg(d.placeOf(i).y())));
        QVERIFY2(skin.contains(d.placeOf(i)), qPrintable(what + " stands off the skin"));
    }
}

// The places skin.xml gives the knobs after an export through the export
// dialog.
QList<QPointF> exportedKnobs(MainWindow &w, const QString &name)
{
    const QStringList asked = exportAs(*script, w, name);
    if (!asked.contains("Lumaform|Skin is created"))
        qWarning("%s", qPrintable(asked.join("; ")));
    return sliderPlaces(packagePath(name));
}

// A project on a skin of `width` x `height` with a knob at `at` (and its
// twin), made and saved in the editor as a user makes it; its path.
QString savedProject(const QString &name, int width, int height, const QPoint &at)
{
    Designer d;
    d.setSkinSize(width, height);
    knobAt(d, at.x(), at.y());
    const QString path = home() + "/" + name;
    script->files << path;
    if (!d.w.on_actionSave_As_triggered())
        qFatal("cannot save %s", qPrintable(path));
    return path;
}

// The skin of the row: set in the skin panel, or opened from a file.
void takeSkin(Designer &d, bool open, int width, int height)
{
    if (open) {
        script->files << savedProject(QStringLiteral("skin-%1x%2.lfp").arg(width).arg(height), width, height,
                                      QPoint(width - 400, height - 160));
        d.w.on_actionOpen_triggered();
    } else {
        d.setSkinSize(width, height);
    }
    QCOMPARE(d.w.backwidth, width);
    QCOMPARE(d.w.backheight, height);
}

} // namespace

class TstSkinCanvas : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        seedSkinSize(StartWidth, StartHeight);
        script = new ScriptedDialogs;
    }
    void cleanupTestCase()
    {
        delete script;
    }

    // However the skin gets its size, the canvas is that size, and the view
    // at 1:1 scrolls to its far corner and no further.
    void canvasFollowsTheSkin_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QSize>("skin");
        QTest::newRow("skin panel, larger") << "panel" << QSize(1920, 1080);
        QTest::newRow("skin panel, smaller") << "panel" << QSize(1024, 600);
        QTest::newRow("open") << "open" << QSize(4096, 1536);
        QTest::newRow("new after a larger skin") << "new" << QSize(StartWidth, StartHeight);
        QTest::newRow("background template") << "template" << QSize(2560, 1440);
    }
    void canvasFollowsTheSkin()
    {
        QFETCH(QString, how);
        QFETCH(QSize, skin);
        const QString templatePath = home() + "/Documents/Lumaform/Custom Elements/tbackgrounddefault.lfd";
        if (how == "template")
            writeAll(templatePath, crlf("type=back\nposx=0\nposy=0\nwidth=2560\nheight=1440\nfill=#ff202020\n"));
        Designer d;
        if (how != "template")
            QCOMPARE(d.w.scene->sceneRect(), QRectF(0, 0, StartWidth, StartHeight));
        if (how == "panel") {
            d.setSkinSize(skin.width(), skin.height());
        } else if (how == "open") {
            takeSkin(d, true, skin.width(), skin.height());
        } else {
            // New builds the skin afresh: from the template file where there
            // is one, else at the start-up size.
            d.setSkinSize(3000, 2000);
            d.w.on_actionNew_triggered();
        }
        QFile::remove(templatePath);
        QCOMPARE(QSize(d.w.backwidth, d.w.backheight), skin);
        QCOMPARE(d.w.scene->sceneRect(), QRectF(QPointF(0, 0), skin));

        d.zoomOneToOne();
        d.scrollToFarCorner();
        const QRectF shown = d.shownArea();
        if (shown.width() < skin.width()) {
            QVERIFY2(qAbs(shown.right() - skin.width()) <= 1,
                     qPrintable(QStringLiteral("the view reaches x %1 of %2").arg(shown.right()).arg(skin.width())));
        }
        if (shown.height() < skin.height()) {
            QVERIFY2(qAbs(shown.bottom() - skin.height()) <= 1,
                     qPrintable(QStringLiteral("the view reaches y %1 of %2").arg(shown.bottom()).arg(skin.height())));
        }

        // A library element and a palette element added there stand at the
        // corner of what the view shows, their twins where their maps say.
        const QPointF corner(std::ceil(qMax(0.0, shown.left())), std::ceil(qMax(0.0, shown.top())));
        const int library = d.w.properties.size();
        d.w.loadsmartelement(":/Custom Elements/deck_play.lfu");
        const int palette = d.w.properties.size();
        QVERIFY(pressPalette(d.w, registry::Type::Knob));
        for (int i : {library, palette}) {
            QCOMPARE(d.w.items.at(i)->pos(), corner);
            QCOMPARE(d.placeOf(i), corner);
        }
        drawnAsRecorded(d);
    }

    // On a skin larger or smaller than the start-up size, every placement
    // holds an element on that skin: typed places, a drag of one, of many
    // and of a group through the view, Clone and align. Each twin stands
    // where its map says, and Save, Open and Export keep every place.
    void placesHeldOnTheSkin_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<QSize>("skin");
        QTest::addColumn<QPoint>("typed");
        QTest::addColumn<QPoint>("held"); // where the typed place holds the knob
        QTest::newRow("1920 x 1080 in the skin panel") << false << QSize(1920, 1080) << QPoint(1500, 900)
                                                       << QPoint(1500, 900);
        QTest::newRow("4096 x 1536 opened") << true << QSize(4096, 1536) << QPoint(3000, 1300) << QPoint(3000, 1300);
        QTest::newRow("1024 x 600 in the skin panel") << false << QSize(1024, 600) << QPoint(1200, 700)
                                                      << QPoint(1024, 600);
    }
    void placesHeldOnTheSkin()
    {
        QFETCH(bool, open);
        QFETCH(QSize, skin);
        QFETCH(QPoint, typed);
        QFETCH(QPoint, held);
        Designer d;
        MainWindow &w = d.w;
        takeSkin(d, open, skin.width(), skin.height());
        d.showWholeSkin();
        drawnAsRecorded(d);
        if (open) {
            // The opened knob, far from where the start-up size ends, dragged
            // a few pixels sideways, moves those pixels.
            const QPointF opened = w.items.at(1)->pos();
            QCOMPARE(opened, QPointF(skin.width() - 400, skin.height() - 160));
            viewDrag(d.view(), d.centreOf(1), d.centreOf(1) + QPoint(10, 0), 5);
            QVERIFY(w.items.at(1)->x() > opened.x());
            QVERIFY(w.items.at(1)->x() <= opened.x() + 10 / d.view().transform().m11() + 1);
            QCOMPARE(w.items.at(1)->y(), opened.y());
            drawnAsRecorded(d);
        }

        // Typed.
        const int a = knobAt(d, typed.x(), typed.y());
        QCOMPARE(w.items.at(a)->pos(), QPointF(held));
        QCOMPARE(d.placeOf(a), QPointF(held));
        drawnAsRecorded(d);

        // Its corner handle resizes it while it lies on the skin; one reaching
        // past the skin's edge keeps its size.
        const QSizeF size = w.items.at(a)->rect.size();
        d.dragCornerHandle(a, QPoint(0, 10));
        const bool within = held.x() + size.width() <= skin.width() && held.y() + size.height() <= skin.height();
        QCOMPARE(w.items.at(a)->rect.size().height() > size.height(), within);
        QCOMPARE(w.items.at(a)->pos(), QPointF(held));

        // Two more, well inside the skin, then a drag of one sideways.
        const QPoint inside(skin.width() * 3 / 4, skin.height() * 2 / 3);
        const int b = knobAt(d, inside.x(), inside.y());
        const int c = knobAt(d, inside.x() - 120, inside.y() + 60);
        QCOMPARE(w.items.at(b)->pos(), QPointF(inside));
        QHash<int, QPointF> before = d.places();
        viewDrag(d.view(), d.centreOf(b), d.centreOf(b) + QPoint(-10, 0), 5);
        const double step = w.items.at(b)->x() - before.value(b).x();
        const double most = 10 / d.view().transform().m11() + w.gridsize + 1;
        QVERIFY2(step < 0 && step >= -most, qPrintable(QStringLiteral("dragged %1 px of at most %2").arg(step).arg(most)));
        QCOMPARE(w.items.at(b)->y(), before.value(b).y());
        drawnAsRecorded(d);

        // Many: a band over b and c, dragged sideways by one of them.
        band(d, {b, c});
        QCOMPARE(w.get_selected_list(), (QList<int>{b, c}));
        before = d.places();
        viewDrag(d.view(), d.centreOf(c), d.centreOf(c) + QPoint(10, 0), 5);
        const double manyStep = w.items.at(c)->x() - before.value(c).x();
        QVERIFY(manyStep > 0);
        for (int i : {b, c})
            QCOMPARE(w.items.at(i)->pos(), before.value(i) + QPointF(manyStep, 0));
        drawnAsRecorded(d);

        // A group of b and c, dragged down by its frame.
        w.ui->actionGroupItems->trigger();
        const int g = w.properties.size() - 1;
        QCOMPARE(w.get_selected_all_list(), QList<int>{g});
        before = d.places();
        const QPointF frame = w.items.at(g)->pos();
        const QPoint grab = d.onView(frame + QPointF(w.items.at(g)->rect.width() / 2, 4));
        viewDrag(d.view(), grab, grab + QPoint(0, 10), 5);
        const double groupStep = w.items.at(g)->y() - frame.y();
        QVERIFY(groupStep > 0);
        for (int i : {b, c})
            QCOMPARE(w.items.at(i)->pos(), before.value(i) + QPointF(0, groupStep));
        drawnAsRecorded(d);
        w.ui->actionGroupItems->trigger(); // ungroup

        // Clone of b: 30 px right and down, held on the skin.
        d.click(b);
        const QPointF source = w.items.at(b)->pos();
        w.ui->action_cloneitem->trigger();
        const int clone = w.properties.size() - 2;
        const QRectF canvas(0, 0, skin.width(), skin.height());
        QCOMPARE(w.items.at(clone)->pos(), placement::held(source + QPointF(30, 30), canvas));
        drawnAsRecorded(d);

        // Align right of the knobs a band takes (c and the clone, and b
        // where it lies between): each ends at the rightmost's right edge.
        band(d, {c, clone});
        const QList<int> lined = w.get_selected_list();
        QVERIFY(lined.contains(c) && lined.contains(clone));
        double right = 0;
        for (int i : lined)
            right = qMax(right, w.items.at(i)->x() + w.items.at(i)->rect.width());
        w.ui->action_alignright->trigger();
        for (int i : lined)
            QCOMPARE(w.items.at(i)->x() + w.items.at(i)->rect.width(), right);
        drawnAsRecorded(d);

        // A click on a twin changes nothing of it.
        const int twin = w.get_child(b);
        const QPointF twinAt = d.placeOf(twin);
        d.click(twin);
        QCOMPARE(d.placeOf(twin), twinAt);
        QCOMPARE(w.items.at(twin)->pos(), twinAt);

        // Export writes each knob where its map and the canvas have it.
        QList<QPointF> onCanvas;
        for (int i : d.onCanvas())
            if (w.properties.at(i).value("type") == "knob")
                onCanvas << w.items.at(i)->pos();
        QList<QPointF> exported = exportedKnobs(w, QStringLiteral("skin-%1").arg(skin.width()));
        std::sort(onCanvas.begin(), onCanvas.end(), [](const QPointF &p, const QPointF &q) {
            return qMakePair(p.x(), p.y()) < qMakePair(q.x(), q.y());
        });
        std::sort(exported.begin(), exported.end(), [](const QPointF &p, const QPointF &q) {
            return qMakePair(p.x(), p.y()) < qMakePair(q.x(), q.y());
        });
        QCOMPARE(exported, onCanvas);

        // Saved and opened again, everything stands where it was drawn.
        const QHash<int, QPointF> drawn = d.places();
        const QString path = home() + QStringLiteral("/held-%1.lfp").arg(skin.width());
        QVERIFY(w.saveproject(path));
        Designer again;
        script->files << path;
        again.w.on_actionOpen_triggered();
        QCOMPARE(again.w.scene->sceneRect(), canvas);
        for (int i : d.onCanvas())
            QCOMPARE(again.w.items.at(i)->pos(), drawn.value(i));
        drawnAsRecorded(again);
    }

    // Made smaller, the skin leaves a deck-1 element beyond its new edges
    // where it stands, on the canvas and in its map, until the user moves
    // it; its twin follows the new size at once, held on it. A typed place
    // then holds the element on the new skin.
    void smallerSkinMovesNothing()
    {
        Designer d;
        const int knob = knobAt(d, 1300, 700);
        const int twin = d.w.get_child(knob);
        QHash<int, QPointF> before = d.places();
        const Map map = d.w.properties.at(knob);
        d.setSkinSize(1024, 600);
        QCOMPARE(d.w.scene->sceneRect(), QRectF(0, 0, 1024, 600));
        QCOMPARE(d.w.properties.at(knob), map);
        QCOMPARE(d.w.items.at(knob)->pos(), before.value(knob));
        QCOMPARE(d.placeOf(twin), QPointF(0, 600));
        QCOMPARE(d.w.items.at(twin)->pos(), QPointF(0, 600));
        before = d.places();

        d.showWholeSkin();
        d.click(knob);
        QCOMPARE(d.w.items.at(knob)->pos(), before.value(knob));
        QCOMPARE(d.placeOf(knob), before.value(knob));

        enterNumber(d.w.ui->item_xpos, 1100);
        QCOMPARE(d.w.items.at(knob)->pos(), QPointF(1024, 600));
        QCOMPARE(d.placeOf(knob), QPointF(1024, 600));
        drawnAsRecorded(d);
    }
};

LUMAFORM_TEST_MAIN(TstSkinCanvas)
#include "tst_skincanvas.moc"
