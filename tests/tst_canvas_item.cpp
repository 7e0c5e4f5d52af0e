// Canvas items on a scene: handle sets, reports, snapping, the context menu,
// mouse drags and cursors, and the live preview rendered offscreen.
#include "testenv.h"
#include "testpictures.h"
#include "colouredvalues.h"

#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "canvas/itemgeometry.h"
#include "canvas/pictures.h"
#include "canvas/resizehandle.h"
#include "elements/registry.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QPainter>
#include <QSettings>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>
#include <QTemporaryDir>
#include <QtMath>

// Lists of handle codes travel through QTest columns as QVector<int>, and QTest stores column
// values by their metatype.
Q_DECLARE_METATYPE(QVector<int>)

namespace {

// Adds the Over and icon colours to what colouredBase sets. The pixel tests below spell the
// expected colours out, so a change here moves their results: overtext is the yellow awaited for
// Over text, iconcoloron and iconcoloronover are the dark cyan and dark yellow awaited for the
// icon.
ItemValues colouredValues(Shape shapetype)
{
    ItemValues v = colouredBase(shapetype);
    v.overfillend = Qt::cyan;
    v.overselfillend = Qt::darkGreen;
    v.overtext = Qt::yellow;
    v.overseltext = Qt::gray;
    v.iconcolor = Qt::darkRed;
    v.iconcoloron = Qt::darkCyan;
    v.iconcolorover = Qt::darkMagenta;
    v.iconcoloronover = Qt::darkYellow;
    return v;
}

// Draws the scene at one image pixel a scene unit, with the origin at the top left, so a test can
// use scene coordinates as pixel coordinates. The image is filled with the sentinel colour first:
// a pixel that still has it afterwards was painted by no item. No view takes part.
QImage renderScene(QGraphicsScene &scene, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(sentinel);
    QPainter painter(&image);
    scene.render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
    return image;
}

// QColor built from a QRgb drops the alpha and is opaque, so results compare equal to plain
// colours such as QColor(Qt::red). The point must lie inside the image.
QColor at(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

} // namespace

// QtTest runs the private slots one after another, and a slot whose name ends in _data supplies
// the rows for the slot named without it. Geometry and report tests look at the item directly,
// mouse tests go through a shown view, and pixel tests render a scene into an image. What the
// slots share is the handle size held by itemgeometry: initTestCase sets it to the default, and
// the one test that changes it puts it back, because many expected numbers assume handles of 10.
class TstCanvasItem : public QObject
{
    Q_OBJECT

    // Sends a mouse event to the view's viewport at a scene point.
    static void mouse(QGraphicsView &view, QEvent::Type type, const QPointF &scenePoint, Qt::MouseButton button,
                      Qt::MouseButtons buttons)
    {
        // The view rounds the scene point to a whole viewport pixel. sendEvent delivers at once,
        // without the event queue, so the item has already reacted when this returns and the
        // caller can check it straight away.
        const QPoint p = view.mapFromScene(scenePoint);
        QMouseEvent event(type, p, view.viewport()->mapToGlobal(p), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
    }
    // A full left-button gesture from press to release. From (150, 120) to (180, 130) the moves
    // fall at (157.5, 122.5), (165, 125), (172.5, 127.5) and (180, 130), before the rounding to
    // viewport pixels.
    static void drag(QGraphicsView &view, const QPointF &from, const QPointF &to)
    {
        mouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        // Several steps, as a real drag delivers them.
        for (int i = 1; i <= 4; ++i)
            mouse(view, QEvent::MouseMove, from + (to - from) * i / 4, Qt::NoButton, Qt::LeftButton);
        // The release comes at the point of the last move, so it adds no motion. The held buttons
        // are empty because Qt reports the state after the event, when the left button is already
        // up.
        mouse(view, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }

    // A scene with a shown view on it, for tests that send mouse events. Members are destroyed in
    // reverse order, so the view goes before the scene it looks at; keep the scene declared first.
    struct Canvas
    {
        EditorScene scene{1000, 600};
        QGraphicsView view{&scene};
        Canvas()
        {
            // The view is made larger than the 1000 x 600 given to the scene and holds it at its
            // top left corner, which leaves visible room at the right for items that reach past
            // the canvas.
            view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
            view.resize(1100, 700);
            view.show();
        }

        // A fader-shaped item (type 18) added with its id at a scene position.
        BasicShapesItem *place(qreal w, qreal h, const QString &id, const QPointF &pos, bool selected)
        {
            // addItem hands the item to the scene, which deletes it, so the returned pointer is
            // good as long as the Canvas lives.
            auto *item = new BasicShapesItem(QRectF(0, 0, w, h), 0, 0, false, colouredValues(Shape::Button));
            item->setid(id);
            scene.addItem(item);
            // The position is set after addItem, since snapping, clamping and position reports
            // apply to an item in a scene. Outside one any position is taken as it is.
            item->setPos(pos);
            item->setSelected(selected);
            return item;
        }
    };

    // Gives the scene point at which to press a handle. The item needs its handles built, normally
    // by being selected. For a 60 x 40 item at (100, 100), handle 7 sits at (60, 40) with size 10,
    // so its centre is (65, 45) in the item and (165, 145) in the scene.
    static QPointF handleCentre(const BasicShapesItem &item, int code)
    {
        for (const ResizeHandle *h : item.handles)
            if (h->code == code)
                return item.mapToScene(h->rect.center());
        // No handle with this code gives the null point (0, 0), which dragOfAHandle tests for
        // before it presses.
        return {};
    }

private slots:
    void initTestCase()
    {
        // A size left in the settings by an earlier run would shift the handle positions and
        // bounding rectangles expected below. With the key gone, readHandleSize falls back to the
        // default of 10.
        QSettings().remove("drawing/hanleSize");
        itemgeometry::readHandleSize(QSettings());
    }

    // The item is built as 60 x 40 in all rows; the size column is what it should become. Shapes
    // made square keep the width and take it as the height, 60 x 60. Codes 0 to 7 are the plain
    // handles, while 8 and 9 stand in place of 7 where the sides are tied to each other.
    void constructionGivesHandleSetAndSquareShapes_data()
    {
        QTest::addColumn<Shape>("shapetype");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QVector<int>>("codes");
        QTest::newRow("button keeps its size") << Shape::Button << QSizeF(60, 40) << QVector<int>{0, 1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("knob made square") << Shape::Knob << QSizeF(60, 60) << QVector<int>{0, 2, 5, 8};
        QTest::newRow("round button made square") << Shape::RoundButton << QSizeF(60, 60) << QVector<int>{0, 2, 5, 8};
        QTest::newRow("circle made square") << Shape::Circle << QSizeF(60, 60) << QVector<int>{0, 2, 5, 8};
        QTest::newRow("image ratio handle") << Shape::Image << QSizeF(60, 40) << QVector<int>{0, 2, 5, 9};
        QTest::newRow("logo ratio handle") << Shape::Logo << QSizeF(60, 40) << QVector<int>{0, 2, 5, 9};
        QTest::newRow("no type, no handles") << Shape::None << QSizeF(60, 40) << QVector<int>{};
    }
    void constructionGivesHandleSetAndSquareShapes()
    {
        QFETCH(Shape, shapetype);
        QFETCH(QSizeF, size);
        QFETCH(QVector<int>, codes);
        // The item lives on the stack and is declared after the scene, so it is destroyed first
        // and takes itself out. In the other order the scene would try to delete an object it does
        // not own on the heap.
        EditorScene scene(500, 500);
        BasicShapesItem item(QRectF(0, 0, 60, 40), 3, 2, false, colouredValues(shapetype));
        scene.addItem(&item);
        QCOMPARE(item.rect, QRectF(QPointF(0, 0), size));
        QCOMPARE(item.radius, 3);
        QCOMPARE(item.borderwd, 2);
        QVERIFY(item.active);
        QVERIFY(!item.grouped);
        QVERIFY(item.flags() & QGraphicsItem::ItemIsMovable);
        QVERIFY(item.flags() & QGraphicsItem::ItemIsSelectable);
        QVERIFY(item.acceptHoverEvents());
        // The handles are made at the first selection, for the rectangle of
        // that moment; an item never selected has none.
        QVERIFY(item.handles.isEmpty());
        // The codes are settled by the constructor, long before there are handles to carry them.
        QCOMPARE(item.handlecodes, codes);
        // Widening the rectangle between construction and selection tells the two moments apart:
        // if the handles were laid out for the constructor's rectangle, those on the right would
        // sit 20 too far left and the position check below would fail.
        item.rect.setWidth(item.rect.width() + 20);
        item.setSelected(true);
        QVector<int> built;
        for (const ResizeHandle *h : item.handles) {
            built << h->code;
            QCOMPARE(h->size, 10);
            QCOMPARE(h->shape, 0);
            QCOMPARE(h->pos, *itemgeometry::handlePos(h->code, item.rect, 10, 0));
            QCOMPARE(h->rect, QRectF(h->pos, QSizeF(10, 10)));
        }
        // The comparison covers the order as well as the codes. Other tests rely on it when they
        // fetch a handle by index, such as handles.at(7) for code 7.
        QCOMPARE(built, codes);
    }

    // Every type's element on the canvas gets the handles its record names
    // (a proportion of its own: the ratio corners; equal sides: the square
    // corners; otherwise all eight), and a square type's item comes out
    // square: the item finds its type's record by its shape, whatever number
    // a new type's shape takes.
    void everyTypeGetsTheHandlesOfItsRecord_data()
    {
        // Rows come from the registry itself, so a type added there is checked without a change
        // here. The type is carried as an int and cast back in the test.
        QTest::addColumn<int>("type");
        for (const registry::Record &r : registry::all())
            QTest::newRow(r.name.toLatin1()) << int(r.type);
    }
    void everyTypeGetsTheHandlesOfItsRecord()
    {
        QFETCH(int, type);
        const registry::Record &record = registry::record(registry::Type(type));
        const QString shape = QStringLiteral("\"%1\" (shape %2)").arg(record.name).arg(int(record.shape));
        const registry::Record *found = registry::byShape(record.shape);
        // byShape can return null, so this check has to stand before the line that reads the found
        // record.
        QVERIFY2(found, qPrintable(shape + " finds no record by its shape"));
        QVERIFY2(found->shape == record.shape, qPrintable(shape + " finds \"" + found->name + "\""));
        // The order of the choice matters: a record with kind.post gets the ratio handles even if
        // equalSides is set as well.
        const QVector<int> codes = record.kind.post ? itemgeometry::ratioHandles()
                                   : record.equalSides ? itemgeometry::squareHandles()
                                                       : itemgeometry::allHandles();
        EditorScene scene(500, 500);
        BasicShapesItem item(QRectF(0, 0, 60, 40), 0, 0, false, colouredValues(record.shape));
        scene.addItem(&item);
        item.setSelected(true);
        QVector<int> built;
        for (const ResizeHandle *h : item.handles)
            built << h->code;
        // Writes a code list for the failure message, for example {0, 2, 5, 9}.
        const auto list = [](const QVector<int> &v) {
            QStringList texts;
            for (int c : v)
                texts << QString::number(c);
            return "{" + texts.join(", ") + "}";
        };
        // Two routes must agree with the record: the codes that itemgeometry gives for the shape,
        // and the handles the item really built when it was selected.
        QVERIFY2(itemgeometry::handleCodes(record.shape) == codes && built == codes,
                 qPrintable(shape + " gets the handles " + list(built) + ", its record names " + list(codes)));
        // Starting from 60 x 40, a square type ends with height 60 and the others keep 40, so the
        // height alone tells which happened.
        QVERIFY2(item.rect.height() == (record.square ? 60.0 : 40.0),
                 qPrintable(shape + (record.square ? " is not square" : " is made square")));
    }

    void handlesFollowOnlyWhenPlaced()
    {
        BasicShapesItem item(QRectF(0, 0, 100, 40), 0, 0, false, colouredValues(Shape::Button));
        // makehandles works without a scene or a selection, which lets this test look at handle
        // placement alone.
        item.makehandles();
        // updatehandles moves the existing handle objects and does not replace them, so this
        // pointer can be kept and read again after each step.
        ResizeHandle *bottomRight = item.handles.at(7);
        // Assigning the rectangle has no effect on the handles by itself. Handle 7 stays at (100,
        // 40), the old bottom right corner, until updatehandles puts it at (200, 80). Code that
        // changes rect must therefore call updatehandles afterwards.
        item.rect = QRectF(0, 0, 200, 80);
        QCOMPARE(bottomRight->pos, QPointF(100, 40));
        item.updatehandles();
        QCOMPARE(bottomRight->pos, QPointF(200, 80));

        // An inactive item (the background) never moves its handles.
        item.active = false;
        item.rect = QRectF(0, 0, 10, 10);
        item.updatehandles();
        QCOMPARE(bottomRight->pos, QPointF(200, 80));
    }

    void handleSizeReadFromSettings()
    {
        // The key must be spelled exactly as here, since this is the one readHandleSize looks up.
        // Writing the setting changes nothing until readHandleSize is called.
        QSettings().setValue("drawing/hanleSize", 15);
        itemgeometry::readHandleSize(QSettings());
        BasicShapesItem item(QRectF(0, 0, 100, 40), 0, 0, false, colouredValues(Shape::Button));
        item.makehandles();
        // Handle 1 is the one above the middle of the top edge. Its left side would be 50 - 7.5 =
        // 42.5 and comes out as the whole pixel 43; it stands fully above the rectangle, at y -15.
        QCOMPARE(item.handles.at(1)->rect, QRectF(43, -15, 15, 15));
        // The bounds grow by three handle sizes in each direction, one before the rectangle and
        // two after it: 100 + 45 = 145 wide and 40 + 45 = 85 high, starting at -15.
        QCOMPARE(item.boundingRect(), QRectF(-15, -15, 145, 85));
        // A size beyond the limit is cut to maxHandleSize. The same item answers with new bounds
        // although its handles were built at 15, so boundingRect works from the current shared
        // size and not from the handles it holds.
        QSettings().setValue("drawing/hanleSize", 5000);
        itemgeometry::readHandleSize(QSettings());
        QCOMPARE(item.boundingRect(), itemgeometry::boundingRectFor(item.rect, itemgeometry::maxHandleSize, 0));
        // Puts the shared size back to the default, because the tests that run after this one
        // count on 10.
        QSettings().remove("drawing/hanleSize");
        itemgeometry::readHandleSize(QSettings());
    }

    void shapeHoldsHandlesOnlyWhenSelected()
    {
        EditorScene scene(500, 500);
        auto *item = new BasicShapesItem(QRectF(0, 0, 100, 40), 0, 0, false, colouredValues(Shape::Button));
        scene.addItem(item);
        // This point lies outside the rectangle but within handle 0, which sits beyond the top
        // left corner. It therefore hits the item or misses it depending on the selection alone.
        const QPointF onHandle(-5, -5);
        QVERIFY(item->shape().contains(QPointF(50, 20)));
        QVERIFY(!item->shape().contains(onHandle));
        item->setSelected(true);
        QVERIFY(item->shape().contains(onHandle));
        // Qt finds items by their bounding rectangle and uses the shape for the finer test. A part
        // of the shape outside the bounds could not be relied on to receive the mouse or be
        // repainted.
        QVERIFY(item->boundingRect().contains(item->shape().boundingRect()));
    }

    void idleCanvasPaintsOnce()
    {
        // Painting must not ask for another paint, or an idle editor keeps
        // a processor busy redrawing an unchanged canvas.
        Canvas canvas;
        auto *item = new BasicShapesItem(QRectF(0, 0, 80, 40), 4, 2, false, colouredValues(Shape::Button));
        canvas.scene.addItem(item);
        // Before the window is exposed a repaint may draw nothing, and the count below would stay
        // at zero for the wrong reason.
        QVERIFY(QTest::qWaitForWindowExposed(&canvas.view));
        // Adding the item has left changes waiting in the scene. One repaint and a turn of the
        // event loop let them out before the spy starts, so that what it counts comes from the
        // second repaint.
        canvas.view.viewport()->repaint();
        QCoreApplication::processEvents();
        QSignalSpy changed(&canvas.scene, &QGraphicsScene::changed);
        canvas.view.viewport()->repaint();
        // The scene emits changed from the event loop and not from within the paint, so a request
        // made while painting shows up after some rounds of events.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(changed.count(), 0);
        // The counter-check: a real update does reach the spy, which shows that the zero above was
        // not due to a signal that could not arrive.
        item->update();
        QTRY_VERIFY(changed.count() > 0);
    }

    void oneMoveSendsTwoReports()
    {
        EditorScene scene(1000, 600);
        auto *item = new BasicShapesItem(QRectF(0, 0, 100, 40), 0, 0, false, colouredValues(Shape::Button));
        item->setid("4");
        // The position is given before the item enters the scene, and the spy starts after that,
        // so the setPos that follows is the single move being counted.
        item->setPos(10, 20);
        scene.addItem(item);
        QSignalSpy spy(item, &BaseItem::sendpos);
        item->setPos(50, 60);
        QCOMPARE(spy.count(), 2);
        // Position about to change: the old place; position has changed: the new one.
        QCOMPARE(spy.at(0), QVariantList({"4", 10.f, 20.f, 100.f, 40.f}));
        QCOMPARE(spy.at(1), QVariantList({"4", 50.f, 60.f, 100.f, 40.f}));
        // Besides reporting the move, the item keeps its new place in scenepos, which
        // reportsPerHandleStep compares with the last report.
        QCOMPARE(item->scenepos, QPointF(50, 60));
    }

    // Selecting sends one report with the id, the place and the size, and leaves the position
    // alone. Whoever listens to sendpos thus learns which item is current without a move.
    void selectionChangeReports()
    {
        EditorScene scene(1000, 600);
        auto *item = new BasicShapesItem(QRectF(0, 0, 30, 30), 0, 0, false, colouredValues(Shape::Square));
        item->setid("2");
        scene.addItem(item);
        item->setPos(15, 25);
        QSignalSpy spy(item, &BaseItem::sendpos);
        item->setSelected(true);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0), QVariantList({"2", 15.f, 25.f, 30.f, 30.f}));
        QCOMPARE(item->pos(), QPointF(15, 25));
    }

    void outsideASceneTheItemTakesAnyPositionSilently()
    {
        BasicShapesItem item(QRectF(0, 0, 10, 10), 0, 0, false, colouredValues(Shape::Button));
        // Snapping is on with a grid of 10 and the position is far from any usual canvas, yet
        // (-27.9, 5000) is kept to the fraction and nothing is reported. Both the correction and
        // the reports depend on being in a scene.
        item.setsnap(true);
        item.setgridsize(10);
        QSignalSpy spy(&item, &BaseItem::sendpos);
        item.setPos(-27.9, 5000);
        QCOMPARE(item.pos(), QPointF(-27.9, 5000));
        QCOMPARE(spy.count(), 0);
    }

    void positionSnappedAndClampedInScene_data()
    {
        QTest::addColumn<bool>("snap");
        QTest::addColumn<int>("grid");
        QTest::addColumn<QPointF>("asked");
        QTest::addColumn<QPointF>("taken");
        // Whole pixels, rounded up as the map records the place.
        QTest::newRow("free") << false << 10 << QPointF(27.9, 13.2) << QPointF(28, 14);
        // Snapping goes down to the grid line before the point, not to the nearest one: 27.9
        // becomes 20 and 13.2 becomes 10.
        QTest::newRow("snapped") << true << 10 << QPointF(27.9, 13.2) << QPointF(20, 10);
        // A grid of 0 acts as if snapping were off, with the same result as the free row.
        QTest::newRow("grid 0") << true << 0 << QPointF(27.9, 13.2) << QPointF(28, 14);
        // The clamp comes after the snap: 1940 is already on the grid and is then cut to 1925,
        // which is not a multiple of 10. The limit is the scene size itself, without the item's
        // width or height taken off, so the corner may rest on the far edge.
        QTest::newRow("snapped then clamped") << true << 10 << QPointF(1940, 1000) << QPointF(1925, 600);
        QTest::newRow("negative") << false << 10 << QPointF(-5, -5) << QPointF(0, 0);
    }
    void positionSnappedAndClampedInScene()
    {
        QFETCH(bool, snap);
        QFETCH(int, grid);
        QFETCH(QPointF, asked);
        QFETCH(QPointF, taken);
        EditorScene scene(1925, 600);
        auto *item = new BasicShapesItem(QRectF(0, 0, 10, 10), 0, 0, false, colouredValues(Shape::Button));
        scene.addItem(item);
        item->setsnap(snap);
        item->setgridsize(grid);
        // setPos passes the wish through the item's own correction, so the position read back can
        // differ from the one asked for. Snap and grid have to be set before it, as they act at
        // the moment of the move.
        item->setPos(asked);
        QCOMPARE(item->pos(), taken);
    }

    // Ids that yield no menu: zero, a negative number, text that is no number, and the id an item
    // has when none was set.
    void contextMenuOnlyForElements_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("background") << "0";
        // A null string, unlike an empty one, tells the test not to call setid at all, so the item
        // keeps its initial id.
        QTest::newRow("unique text") << QString();
        QTest::newRow("negative") << "-3";
        QTest::newRow("not a number") << "x7";
    }
    void contextMenuOnlyForElements()
    {
        QFETCH(QString, id);
        BasicShapesItem item(QRectF(0, 0, 10, 10), 0, 0, false, colouredValues(Shape::Button));
        if (!id.isNull())
            item.setid(id);
        // The caller owns the returned menu and has to accept null for an item that gets none. The
        // scoped pointer deals with both.
        QScopedPointer<QMenu> menu(item.makecontextmenu());
        QVERIFY(!menu);
    }

    void contextMenuEntriesAndTheirSignals_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("grouped");
        QTest::newRow("plain") << false << false;
        QTest::newRow("locked") << true << false;
        QTest::newRow("group element") << false << true;
    }
    void contextMenuEntriesAndTheirSignals()
    {
        QFETCH(bool, locked);
        QFETCH(bool, grouped);
        BasicShapesItem item(QRectF(0, 0, 10, 10), 0, 0, locked, colouredValues(Shape::Button));
        item.setid("5");
        item.grouped = grouped;
        // The menu reads locked and grouped when it is made, to set the check marks, so grouped is
        // assigned before this call.
        QScopedPointer<QMenu> menu(item.makecontextmenu());
        QVERIFY(menu);
        const QList<QAction *> actions = menu->actions();
        QCOMPARE(actions.size(), 3);
        QCOMPARE(actions.at(0)->text(), QString("Remove"));
        QCOMPARE(actions.at(1)->text(), QString("Lock"));
        QCOMPARE(actions.at(2)->text(), QString("Group"));
        QVERIFY(!actions.at(0)->isCheckable());
        QVERIFY(actions.at(1)->isCheckable());
        QVERIFY(actions.at(2)->isCheckable());
        QCOMPARE(actions.at(1)->isChecked(), locked);
        QCOMPARE(actions.at(2)->isChecked(), grouped);

        // The menu entries do not act on the item. They emit signals that carry its id, and a
        // receiver is expected to do the work. lockitem is overloaded, so the version taking a
        // QString has to be picked by name.
        QSignalSpy removed(&item, &BaseItem::delitem);
        QSignalSpy lockedSpy(&item, qOverload<QString>(&BaseItem::lockitem));
        QSignalSpy groupedSpy(&item, &BaseItem::groupitems);
        actions.at(0)->trigger();
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0).at(0).toString(), QString("5"));
        // Triggering a checkable action flips its own check mark. The item's flag must not follow,
        // which the last two comparisons check.
        actions.at(1)->trigger();
        QCOMPARE(lockedSpy.count(), 1);
        QCOMPARE(lockedSpy.at(0).at(0).toString(), QString("5"));
        actions.at(2)->trigger();
        QCOMPARE(groupedSpy.count(), 1);
        QCOMPARE(groupedSpy.at(0).at(0).toString(), QString("5"));
        // The item's own flags are the store's business.
        QCOMPARE(item.locked, locked);
        QCOMPARE(item.grouped, grouped);
    }

    void dragByTheBodyMovesAndReports()
    {
        Canvas c;
        auto *item = c.place(100, 40, "1", QPointF(100, 100), false);
        QSignalSpy spy(item, &BaseItem::sendpos);
        // The press falls at (50, 20) inside the item, clear of the handles. It selects the item
        // and shows the move cursor, and grabbed stays null, which marks this as a move and not a
        // resize.
        mouse(c.view, QEvent::MouseButtonPress, QPointF(150, 120), Qt::LeftButton, Qt::LeftButton);
        QVERIFY(item->isSelected());
        QCOMPARE(item->cursor().shape(), Qt::SizeAllCursor);
        QVERIFY(!item->grabbed);
        for (int i = 1; i <= 3; ++i)
            mouse(c.view, QEvent::MouseMove, QPointF(150 + 10 * i, 120 + 5 * i), Qt::NoButton, Qt::LeftButton);
        mouse(c.view, QEvent::MouseButtonRelease, QPointF(180, 135), Qt::LeftButton, Qt::NoButton);
        // Three steps of (10, 5) add up to (30, 15), which takes the item from (100, 100) to (130,
        // 115) with its size unchanged.
        QCOMPARE(item->pos(), QPointF(130, 115));
        QCOMPARE(item->rect, QRectF(0, 0, 100, 40));
        QCOMPARE(item->cursor().shape(), Qt::PointingHandCursor);
        // Each of the three moves accounts for two reports, one before and one after the change of
        // place, and two more are expected besides. It is a lower bound, so further reports do no
        // harm; the last one must carry the final place.
        QVERIFY(spy.count() >= 2 + 3 * 2);
        QCOMPARE(spy.last(), QVariantList({"1", 130.f, 115.f, 100.f, 40.f}));
    }

    // Start is a 60 x 40 item at (100, 100), or 60 x 60 for the round button. The columns give the
    // motion of the mouse and the size, position and cursor that should follow. Handles 4, 6, 7, 8
    // and 9 resize and leave the position alone; 0 and 5 move the item and leave the size alone.
    void dragOfAHandle_data()
    {
        QTest::addColumn<Shape>("shapetype");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("ratiomode");
        QTest::addColumn<float>("ratio");
        QTest::addColumn<QPointF>("motion");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QPointF>("pos");
        QTest::addColumn<int>("cursor");
        const QPointF still(100, 100);
        // Both sides grow by the same amount, here the 10 of the motion and not the 30, so 60 x 60
        // becomes 70 x 70.
        QTest::newRow("square handle") << Shape::RoundButton << 8 << 0 << 0.f << QPointF(30, 10) << QSizeF(70, 70) << still
                                       << int(Qt::SizeFDiagCursor);
        // In mode 1 the vertical motion drives both sides: the width takes the 40 in full, 60 + 40
        // = 100, and the height takes it times the ratio, 40 + 40 * 0.25 = 50.
        QTest::newRow("ratio handle, mode 1") << Shape::Image << 9 << 1 << 0.25f << QPointF(0, 40) << QSizeF(100, 50)
                                              << still << int(Qt::SizeFDiagCursor);
        // In mode 0 the ratio is ignored and each side follows its own direction: 60 + 20 = 80 and
        // 40 + 40 = 80.
        QTest::newRow("ratio handle, mode 0") << Shape::Image << 9 << 0 << 0.25f << QPointF(20, 40) << QSizeF(80, 80)
                                              << still << int(Qt::SizeFDiagCursor);
        // An edge handle uses one part of the motion. Handle 4 takes the 30 to the right and drops
        // the 10 down; handle 6 in the next row does the reverse.
        QTest::newRow("middle right") << Shape::Button << 4 << 0 << 0.f << QPointF(30, 10) << QSizeF(90, 40) << still
                                      << int(Qt::SizeHorCursor);
        QTest::newRow("bottom middle") << Shape::Button << 6 << 0 << 0.f << QPointF(30, 10) << QSizeF(60, 50) << still
                                       << int(Qt::SizeVerCursor);
        QTest::newRow("bottom right free") << Shape::Button << 7 << 0 << 0.f << QPointF(30, 10) << QSizeF(90, 50) << still
                                           << int(Qt::SizeFDiagCursor);
        // Pulling the corner 200 back past the origin would give negative sides. They stop at 1,
        // so a resize cannot turn the rectangle over or empty it.
        QTest::newRow("never below one pixel") << Shape::Button << 7 << 0 << 0.f << QPointF(-200, -200) << QSizeF(1, 1)
                                               << still << int(Qt::SizeFDiagCursor);
        QTest::newRow("top left moves") << Shape::Button << 0 << 0 << 0.f << QPointF(30, 10) << QSizeF(60, 40)
                                        << QPointF(130, 110) << int(Qt::SizeAllCursor);
        // The motion is added to the place as it is: 100 - 30 = 70 and 100 + 10 = 110.
        QTest::newRow("bottom left moves") << Shape::Button << 5 << 0 << 0.f << QPointF(-30, 10) << QSizeF(60, 40)
                                           << QPointF(70, 110) << int(Qt::SizeAllCursor);
    }
    void dragOfAHandle()
    {
        QFETCH(Shape, shapetype);
        QFETCH(int, code);
        QFETCH(int, ratiomode);
        QFETCH(float, ratio);
        QFETCH(QPointF, motion);
        QFETCH(QSizeF, size);
        QFETCH(QPointF, pos);
        QFETCH(int, cursor);
        Canvas c;
        auto *item = new BasicShapesItem(QRectF(0, 0, 60, 40), 0, 0, false, colouredValues(shapetype));
        item->setid("3");
        item->setratiomode(ratiomode);
        item->setratio(ratio);
        c.scene.addItem(item);
        item->setPos(100, 100);
        // Selecting builds the handles, so it has to come before handleCentre looks for one.
        item->setSelected(true);
        const QPointF from = handleCentre(*item, code);
        QVERIFY(!from.isNull());

        mouse(c.view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        // The press decides what the drag will do: it stores the handle under the mouse in grabbed
        // and sets the cursor for it. Later moves act on that handle until the release clears it.
        QVERIFY(item->grabbed);
        QCOMPARE(item->grabbed->code, code);
        QCOMPARE(int(item->cursor().shape()), cursor);
        // The motion is delivered in quarters, so the result also shows that small steps add up to
        // the same size or place as the whole motion.
        for (int i = 1; i <= 4; ++i)
            mouse(c.view, QEvent::MouseMove, from + motion * i / 4, Qt::NoButton, Qt::LeftButton);
        mouse(c.view, QEvent::MouseButtonRelease, from + motion, Qt::LeftButton, Qt::NoButton);
        QVERIFY(!item->grabbed);
        QCOMPARE(item->rect.size(), size);
        QCOMPARE(item->pos(), pos);
        // The handles were placed around the new rectangle.
        for (const ResizeHandle *h : item->handles)
            QCOMPARE(h->pos, *itemgeometry::handlePos(h->code, item->rect, 10, 0));
    }

    // Reports sent by one drag step of a grabbed handle.
    void reportsPerHandleStep_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("reports");
        // Position about to change, has changed, after the move, after placing the handles.
        QTest::newRow("moving handle") << 0 << 4;
        // A resize leaves the position alone, so the reports tied to a move drop out and one is
        // left. With handle 0 a single mouse step makes four.
        QTest::newRow("resizing handle") << 7 << 1;
    }
    void reportsPerHandleStep()
    {
        QFETCH(int, code);
        QFETCH(int, reports);
        Canvas c;
        auto *item = c.place(60, 40, "3", QPointF(100, 100), true);
        const QPointF from = handleCentre(*item, code);
        mouse(c.view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        QVERIFY(item->grabbed);
        // The spy starts after the press, so reports sent by the press are not counted as part of
        // the step.
        QSignalSpy spy(item, &BaseItem::sendpos);
        mouse(c.view, QEvent::MouseMove, from + QPointF(10, 10), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(spy.count(), reports);
        // Whatever the number of reports, the last one must agree with the state the item ends up
        // in, since a listener that keeps the latest values relies on it.
        QCOMPARE(spy.last(), QVariantList({"3", float(item->scenepos.x()), float(item->scenepos.y()),
                                           float(item->rect.width()), float(item->rect.height())}));
        mouse(c.view, QEvent::MouseButtonRelease, from + QPointF(10, 10), Qt::LeftButton, Qt::NoButton);
    }

    // The item starts at 950 and is 100 wide, so it ends at 1050 on a canvas of 1000. Pulling its
    // right edge back by 30 would still leave it at 1020, past the canvas, and the resize is
    // refused even though it goes the right way. Handle 4 is centred at x 1055, which the 1100
    // wide view still shows.
    void resizeRefusedWhileReachingPastTheCanvas()
    {
        Canvas c;
        auto *item = c.place(100, 40, "3", QPointF(950, 100), true);
        const QPointF from = handleCentre(*item, 4);
        drag(c.view, from, from - QPointF(30, 0));
        QCOMPARE(item->rect.size(), QSizeF(100, 40));
    }

    // Four reasons to ignore a drag: locked, background id, no id set, inactive. The cursor after
    // the release goes by the id: a numbered element gets the pointing hand even when locked or
    // inactive, the other two get the arrow.
    void itemsThatNeverFollowTheMouse_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("releaseCursor");
        QTest::newRow("locked") << "2" << true << true << int(Qt::PointingHandCursor);
        QTest::newRow("background") << "0" << false << true << int(Qt::ArrowCursor);
        QTest::newRow("unique text") << QString() << false << true << int(Qt::ArrowCursor);
        QTest::newRow("inactive") << "2" << false << false << int(Qt::PointingHandCursor);
    }
    void itemsThatNeverFollowTheMouse()
    {
        QFETCH(QString, id);
        QFETCH(bool, locked);
        QFETCH(bool, active);
        QFETCH(int, releaseCursor);
        Canvas c;
        auto *item = new BasicShapesItem(QRectF(0, 0, 100, 40), 0, 0, locked, colouredValues(Shape::Button));
        if (!id.isNull())
            item->setid(id);
        item->active = active;
        c.scene.addItem(item);
        // Being locked or inactive stops the mouse, not the program: setPos still puts the item at
        // (100, 100), and selecting it still builds the handles used further down.
        item->setPos(100, 100);
        item->setSelected(true);
        // Released over the unmoved item, so no hover leave follows.
        drag(c.view, QPointF(150, 120), QPointF(180, 130));
        QCOMPARE(item->pos(), QPointF(100, 100));
        QCOMPARE(int(item->cursor().shape()), releaseCursor);
        // The body drag is followed by an attempt on handle 7, centred at (205, 145). A refused
        // move alone would not show that resizing is refused as well, so both the rectangle and
        // the position are checked again.
        const QPointF corner = handleCentre(*item, 7);
        mouse(c.view, QEvent::MouseButtonPress, corner, Qt::LeftButton, Qt::LeftButton);
        mouse(c.view, QEvent::MouseMove, corner + QPointF(40, 40), Qt::NoButton, Qt::LeftButton);
        mouse(c.view, QEvent::MouseButtonRelease, corner + QPointF(40, 40), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(item->rect, QRectF(0, 0, 100, 40));
        QCOMPARE(item->pos(), QPointF(100, 100));
    }

    void rightPressSelectsAndKeepsTheSelection()
    {
        Canvas c;
        auto *a = new BasicShapesItem(QRectF(0, 0, 50, 50), 0, 0, false, colouredValues(Shape::Button));
        auto *b = new BasicShapesItem(QRectF(0, 0, 50, 50), 0, 0, false, colouredValues(Shape::Button));
        a->setid("1");
        b->setid("2");
        c.scene.addItem(a);
        c.scene.addItem(b);
        a->setPos(10, 10);
        b->setPos(200, 200);
        // The first item is selected beforehand to see what a right press on the second does to
        // it. Both end up selected, so a context menu can be opened without losing a selection of
        // several items.
        a->setSelected(true);
        QSignalSpy spy(b, &BaseItem::sendpos);
        mouse(c.view, QEvent::MouseButtonPress, QPointF(225, 225), Qt::RightButton, Qt::RightButton);
        QVERIFY(a->isSelected());
        QVERIFY(b->isSelected());
        // At least one report has to name the pressed item, so that a listener knows which item
        // the right press was on. The exact number is left open.
        QVERIFY(spy.count() >= 1);
        QCOMPARE(spy.last().at(0).toString(), QString("2"));
        QVERIFY(!b->grabbed);
        mouse(c.view, QEvent::MouseButtonRelease, QPointF(225, 225), Qt::RightButton, Qt::NoButton);
    }

    void pressWithBothButtonsDoesNothing()
    {
        Canvas c;
        auto *item = c.place(60, 40, "1", QPointF(100, 100), true);
        QSignalSpy spy(item, &BaseItem::sendpos);
        // The left button goes down while the right one is held too. The press lands on a real
        // handle of a selected item, so the missing grab and the missing report come from the pair
        // of buttons and not from the place.
        mouse(c.view, QEvent::MouseButtonPress, handleCentre(*item, 7), Qt::LeftButton,
              Qt::LeftButton | Qt::RightButton);
        QVERIFY(!item->grabbed);
        QCOMPARE(spy.count(), 0);
    }

    void hoverCursors_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<int>("cursor");
        QTest::newRow("element") << "1" << false << int(Qt::PointingHandCursor);
        // A locked element shows the arrow on hover, though it shows the pointing hand after a
        // release, as the row for it in itemsThatNeverFollowTheMouse expects.
        QTest::newRow("locked element") << "1" << true << int(Qt::ArrowCursor);
        QTest::newRow("background") << "0" << false << int(Qt::ArrowCursor);
    }
    void hoverCursors()
    {
        QFETCH(QString, id);
        QFETCH(bool, locked);
        QFETCH(int, cursor);
        EditorScene scene(500, 500);
        auto *item = new BasicShapesItem(QRectF(0, 0, 50, 50), 0, 0, locked, colouredValues(Shape::Button));
        item->setid(id);
        scene.addItem(item);
        // The hover events are built by hand and sent through the scene, so no view and no real
        // mouse pointer can disturb the cursor. Leaving gives the arrow back for all three rows.
        QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
        scene.sendEvent(item, &enter);
        QCOMPARE(int(item->cursor().shape()), cursor);
        QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
        scene.sendEvent(item, &leave);
        QCOMPARE(item->cursor().shape(), Qt::ArrowCursor);
    }

    // Preview pixels, sampled well inside the areas they belong to.
    void previewPixels_data()
    {
        QTest::addColumn<Shape>("shapetype");
        QTest::addColumn<int>("border");
        QTest::addColumn<int>("radius");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("previewstate");
        QTest::addColumn<QPoint>("sample"); // relative to the item's rectangle (200 x 100)
        QTest::addColumn<QColor>("colour");
        // Points in the item's own coordinates. The band point, 4 from the left edge, is in the
        // middle of a border 8 wide; the corner point is close enough to the edge to be cut off by
        // a rounded corner.
        const QPoint centre(100, 50), band(4, 50), corner(3, 3);
        QTest::newRow("button body") << Shape::Button << 8 << 0 << false << 0 << centre << QColor(Qt::red);
        QTest::newRow("button outline") << Shape::Button << 8 << 0 << false << 0 << band << QColor(Qt::blue);
        // The state takes effect on a selected item alone. From the rows: 1 shows On, 2 Over, 3 On
        // and Over together, and 4, the Fader tab, shows the normal colours. Unselected, the body
        // stays red whatever the state.
        QTest::newRow("unselected ignores state") << Shape::Button << 8 << 0 << false << 2 << centre << QColor(Qt::red);
        QTest::newRow("selected On body") << Shape::Button << 8 << 0 << true << 1 << centre << QColor(Qt::green);
        QTest::newRow("selected On outline") << Shape::Button << 8 << 0 << true << 1 << band << QColor(Qt::yellow);
        QTest::newRow("selected Over") << Shape::Button << 8 << 0 << true << 2 << centre << QColor(Qt::cyan);
        QTest::newRow("selected On+Over") << Shape::Button << 8 << 0 << true << 3 << band << QColor(Qt::darkBlue);
        QTest::newRow("selected Fader tab") << Shape::Button << 8 << 0 << true << 4 << centre << QColor(Qt::red);
        QTest::newRow("no border fills all") << Shape::Button << 0 << 0 << false << 0 << corner << QColor(Qt::red);
        // With radius 30 the corner arc is centred at (30, 30). The sample at (3, 3) is about 38
        // away from it, outside the arc, so nothing is painted there.
        QTest::newRow("rounded corner") << Shape::Button << 0 << 30 << false << 0 << corner << sentinel;
        QTest::newRow("round button body") << Shape::RoundButton << 4 << 0 << false << 0 << QPoint(50, 50) << QColor(Qt::red);
        // The round button is made 200 x 200, a circle of radius 100 around (100, 100). The sample
        // (8, 8) is about 130 from the centre and stays unpainted, while (50, 50) in the row above
        // is about 71 away and gets the fill.
        QTest::newRow("round button corner") << Shape::RoundButton << 4 << 0 << false << 0 << QPoint(8, 8) << sentinel;
        QTest::newRow("circle body") << Shape::Circle << 0 << 0 << true << 1 << QPoint(100, 100) << QColor(Qt::green);
        QTest::newRow("circle corner") << Shape::Circle << 0 << 0 << false << 0 << QPoint(15, 15) << sentinel;
        QTest::newRow("square body") << Shape::Square << 6 << 20 << false << 0 << centre << QColor(Qt::red);
        QTest::newRow("square outline") << Shape::Square << 6 << 20 << false << 0 << QPoint(100, 3) << QColor(Qt::blue);
        QTest::newRow("square corner") << Shape::Square << 6 << 20 << false << 0 << corner << sentinel;
        // The colour visuals are drawn white and take neither the state nor the border colour:
        // this sample lies where a button with the same settings would show its On outline.
        QTest::newRow("colour visual white") << Shape::ColorRect << 8 << 0 << true << 1 << band << QColor(Qt::white);
        QTest::newRow("round colour visual") << Shape::ColorRound << 8 << 0 << false << 0 << QPoint(50, 50) << QColor(Qt::white);
        QTest::newRow("round colour visual corner") << Shape::ColorRound << 8 << 0 << false << 0 << QPoint(8, 8) << sentinel;
        QTest::newRow("no drawing steps") << Shape::None << 8 << 0 << false << 0 << centre << sentinel;
    }
    void previewPixels()
    {
        QFETCH(Shape, shapetype);
        QFETCH(int, border);
        QFETCH(int, radius);
        QFETCH(bool, selected);
        QFETCH(int, previewstate);
        QFETCH(QPoint, sample);
        QFETCH(QColor, colour);
        QGraphicsScene scene(0, 0, 400, 300);
        auto *item = new BasicShapesItem(QRectF(0, 0, 200, 100), radius, border, false, colouredValues(shapetype));
        item->previewstate = previewstate;
        // The fields are plain members, and setting one does not refresh what is drawn. updatelook
        // has to follow a change of previewstate for the paint to use it.
        item->updatelook();
        scene.addItem(item);
        item->setPos(50, 50);
        item->setSelected(selected);
        const QImage image = renderScene(scene, QSize(400, 300));
        // The item stands at (50, 50) and the sample is relative to it, hence the offset. Handles
        // of a selected item lie outside its rectangle and do not cover the samples.
        QCOMPARE(at(image, 50 + sample.x(), 50 + sample.y()), colour);
    }

    // The gradient type is read from fillgrad for the On state too, while the colours come from
    // the state shown. So a selected item with fillgrad 3 runs from green to magenta radially, and
    // one with selfillgrad 1 but fillgrad 0 stays solid green.
    void gradientsComeFromTheNormalSet_data()
    {
        QTest::addColumn<int>("fillgrad");
        QTest::addColumn<int>("selfillgrad");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QPoint>("start"); // where the fill colour shows
        QTest::addColumn<QPoint>("end");   // where the fill end colour shows
        QTest::newRow("vertical") << 1 << 0 << false << QPoint(100, 3) << QPoint(100, 96);
        QTest::newRow("horizontal") << 2 << 0 << false << QPoint(3, 50) << QPoint(196, 50);
        QTest::newRow("radial, On state") << 3 << 0 << true << QPoint(100, 50) << QPoint(3, 3);
        QTest::newRow("sel gradient type ignored") << 0 << 1 << true << QPoint(100, 3) << QPoint(100, 96);
        QTest::newRow("unknown type solid") << 7 << 0 << false << QPoint(100, 3) << QPoint(100, 96);
    }
    void gradientsComeFromTheNormalSet()
    {
        QFETCH(int, fillgrad);
        QFETCH(int, selfillgrad);
        QFETCH(bool, selected);
        QFETCH(QPoint, start);
        QFETCH(QPoint, end);
        ItemValues v = colouredValues(Shape::Button);
        v.fillgrad = fillgrad;
        v.selfillgrad = selfillgrad;
        // Has an effect in the selected rows alone; the unselected ones show the normal colours in
        // spite of it.
        v.previewstate = 1;
        QGraphicsScene scene(0, 0, 300, 200);
        auto *item = new BasicShapesItem(QRectF(0, 0, 200, 100), 0, 0, false, v);
        scene.addItem(item);
        item->setPos(20, 20);
        item->setSelected(selected);
        const QImage image = renderScene(scene, QSize(300, 200));
        const QColor from = at(image, 20 + start.x(), 20 + start.y());
        const QColor to = at(image, 20 + end.x(), 20 + end.y());
        const QColor fill = selected ? QColor(Qt::green) : QColor(Qt::red);
        const QColor fillend = selected ? QColor(Qt::magenta) : QColor(Qt::blue);
        // Types 1 to 3 are gradients. Any other number, such as 7, must give a solid fill, so both
        // samples are then expected in the fill colour.
        const bool graded = fillgrad >= 1 && fillgrad <= 3;
        // Near the ends the colours are within a few steps of the stops.
        auto near = [](const QColor &a, const QColor &b) {
            // The samples lie 3 or 4 pixels inside the edges. On a height of 100 that is about 4
            // percent of the way, or some 10 of 255 in a channel, well within the 20 allowed.
            return qAbs(a.red() - b.red()) < 20 && qAbs(a.green() - b.green()) < 20 && qAbs(a.blue() - b.blue()) < 20;
        };
        QVERIFY2(near(from, fill), qPrintable(from.name()));
        QVERIFY2(near(to, graded ? fillend : fill), qPrintable(to.name()));
    }

    void borderGradient_data()
    {
        QTest::addColumn<int>("bordergrad");
        QTest::addColumn<bool>("graded");
        QTest::newRow("vertical") << 1 << true;
        QTest::newRow("radial is not a border type") << 3 << false;
    }
    void borderGradient()
    {
        QFETCH(int, bordergrad);
        QFETCH(bool, graded);
        ItemValues v = colouredValues(Shape::Button);
        v.bordergrad = bordergrad;
        QGraphicsScene scene(0, 0, 300, 200);
        auto *item = new BasicShapesItem(QRectF(0, 0, 200, 100), 0, 10, false, v);
        scene.addItem(item);
        item->setPos(20, 20);
        const QImage image = renderScene(scene, QSize(300, 200));
        // The border is 10 wide, so (5, 5) lies in it near the top, where the blue starts with or
        // without a gradient.
        QCOMPARE(at(image, 20 + 5, 20 + 5).blue() > 200, true); // border starts blue
        const QColor bottom = at(image, 20 + 5, 20 + 95);
        // Near the bottom a vertical gradient has turned from blue to red. Type 3, which is a
        // gradient for the fill, is not one for the border, so the sample stays blue and the
        // comparison expects false.
        QCOMPARE(bottom.red() > 200 && bottom.blue() < 60, graded);
    }

    // An unset fill has to leave the background untouched. An invalid QColor reads as black when
    // it is used as a plain colour, so painting with it would show here as a dark pixel in place
    // of the sentinel.
    void invalidColoursDrawNothing()
    {
        ItemValues v = colouredValues(Shape::Square);
        v.fill = QColor();
        QGraphicsScene scene(0, 0, 300, 200);
        auto *item = new BasicShapesItem(QRectF(0, 0, 200, 100), 0, 0, false, v);
        scene.addItem(item);
        const QImage image = renderScene(scene, QSize(300, 200));
        QCOMPARE(at(image, 100, 50), sentinel);
    }

    void textInTheDisplayedStateColour_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("previewstate");
        QTest::addColumn<QColor>("colour");
        // Unselected, so the text is in the normal colour although the state is set to On.
        QTest::newRow("normal") << false << 1 << QColor(Qt::white);
        QTest::newRow("On") << true << 1 << QColor(Qt::black);
        QTest::newRow("Over") << true << 2 << QColor(Qt::yellow);
    }
    void textInTheDisplayedStateColour()
    {
        QFETCH(bool, selected);
        QFETCH(int, previewstate);
        QFETCH(QColor, colour);
        ItemValues v = colouredValues(Shape::Button);
        v.texttext = "MMM";
        v.previewstate = previewstate;
        // The same fill in the three states leaves the text colour as the thing that changes, and
        // this green equals none of the expected text colours.
        v.fill = v.selfill = v.overfill = QColor(10, 200, 10);
        QGraphicsScene scene(0, 0, 300, 200);
        auto *item = new BasicShapesItem(QRectF(0, 0, 200, 100), 0, 0, false, v);
        scene.addItem(item);
        item->setSelected(selected);
        const QImage image = renderScene(scene, QSize(300, 200));
        // Counts exact matches. Smoothed edges of the letters blend with the fill and do not
        // count, so the limit is set low enough not to depend on the precise glyphs of a font.
        int hits = 0;
        for (int y = 2; y < 98; ++y)
            for (int x = 2; x < 198; ++x)
                hits += at(image, x, y) == colour;
        QVERIFY2(hits > 100, qPrintable(QString::number(hits)));
        QCOMPARE(item->textfont.pixelSize(), 40);
        // 75 is bold on the weight scale of Qt 5.
        QCOMPARE(item->textfont.weight(), 75);
    }

    // The canvas keeps each icon recoloured as it draws it, one pixel a
    // device pixel, not the whole picture: at any zoom and pixel ratio every
    // pixel is the one the whole recoloured picture, drawn scaled into the
    // icon's square, gives, and the copy holds no more pixels than the
    // screen shows (or the picture has, where it is shown larger). Where the
    // square's edges fall between device pixels, the pixels they cross
    // (covered in part, blended by the part) may show the next picture
    // pixel over. An icon larger than the button ends at its box, as its
    // picture in the skin does.
    void iconAsTheWholePictureScaled_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<QSizeF>("button");
        QTest::addColumn<int>("iconsize");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("ratio"); // device pixels a pixel
        // Small and large pictures against three button sizes and three percentages, 45 rows at
        // zoom 1, so that pictures are both enlarged and reduced. 130 percent makes the icon
        // larger than the button and tests the cut at its box.
        for (int side : {1, 7, 37, 64, 300})
            for (const QSizeF &button : {QSizeF(40, 40), QSizeF(71, 33), QSizeF(150, 150)})
                for (int iconsize : {35, 100, 130})
                    QTest::addRow("%d px icon, %gx%g button, icon at %d%%", side, button.width(), button.height(),
                                  iconsize)
                        << side << button << iconsize << 1.0 << 1;
        for (int side : {1500, 2048})
            QTest::addRow("%d px icon, 71x33 button", side) << side << QSizeF(71, 33) << 100 << 1.0 << 1;
        // From a zoom at which the scene shrinks to 9 x 6 pixels up to one at which the 300 pixel
        // icon is drawn larger than it is. Both sides of the size check in the test are reached
        // this way.
        for (double zoom : {0.03, 0.25, 0.6, 1.7, 3.0, 12.0})
            QTest::addRow("300 px icon, 40x40 button, zoom %g", zoom) << 300 << QSizeF(40, 40) << 100 << zoom << 1;
        QTest::newRow("300 px icon, 40x40 button, two device pixels a pixel")
            << 300 << QSizeF(40, 40) << 100 << 1.0 << 2;
        QTest::newRow("300 px icon, 71x33 button, zoom 1.7, two device pixels a pixel")
            << 300 << QSizeF(71, 33) << 100 << 1.7 << 2;
    }
    void iconAsTheWholePictureScaled()
    {
        QFETCH(int, side);
        QFETCH(QSizeF, button);
        QFETCH(int, iconsize);
        QFETCH(double, zoom);
        QFETCH(int, ratio);
        QTemporaryDir dir;
        const QImage icon = noisyIcon(side);
        const QString path = dir.filePath("icon.png");
        // PNG keeps the pixels exactly, so the file read back for the expected image is the same
        // picture the item loads.
        QVERIFY(icon.save(path));
        ItemValues v = colouredValues(Shape::Button);
        v.hasicon = true;
        v.iconfile = path;
        v.iconsize = iconsize;
        v.iconcolor = QColor(200, 30, 90);
        QGraphicsScene scene(0, 0, 300, 200);
        auto *item = new BasicShapesItem(QRectF(QPointF(0, 0), button), 0, 0, false, v);
        scene.addItem(item);
        item->setPos(20, 20);
        const QSize size = (QSizeF(300, 200) * zoom).toSize();
        auto render = [&] {
            // The image gets ratio times as many pixels and is told so, and the painter goes on
            // working in logical units. The same scene call then serves both ratios, and the
            // number of device pixels is what differs.
            QImage image(size * ratio, QImage::Format_ARGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(sentinel);
            QPainter painter(&image);
            scene.render(&painter, QRectF(QPointF(0, 0), size), scene.sceneRect());
            return image;
        };
        const QImage shown = render();
        const QRect target = itemgeometry::iconRect(item->rect, iconsize);
        // The size of the icon's square in device pixels. A 300 pixel icon on a 40 x 40 button at
        // 100 percent covers 40 x 40; with two device pixels a pixel that is 80 x 80, so the kept
        // copy may be at most 81 x 81. At zoom 12 it is 480 x 480, more than the picture has, and
        // the copy must be the full 300 x 300.
        const QSizeF device = QSizeF(target.size()) * zoom * ratio;
        const QSize held = item->caches().icon.recolouredAt(path, v.iconcolor).size();
        if (device.width() * device.height() < icon.width() * icon.height())
            QVERIFY2(held.width() <= qCeil(device.width()) + 1 && held.height() <= qCeil(device.height()) + 1,
                     qPrintable(QString("%1x%2").arg(held.width()).arg(held.height())));
        else
            QCOMPARE(held, icon.size());

        // The expected image starts as the same button drawn without its icon, by the same render
        // function. The whole recoloured picture is then painted on top by hand, so a difference
        // can come from the icon alone.
        item->hasicon = false;
        item->updatelook();
        QImage expected = render();
        QPainter p(&expected);
        p.setRenderHint(QPainter::Antialiasing);
        // Scale first, then translate: the 20 is then in scene units and grows with the zoom, just
        // as the item's position does.
        p.scale(zoom, zoom);
        p.translate(20, 20);
        // Cuts an icon above 100 percent at the button's box. On a 40 x 40 button, 130 percent
        // gives a square of 52, of which the middle 40 may show.
        p.setClipRect(item->rect);
        p.drawImage(target, pictures::recoloured(QImage(path), v.iconcolor));
        p.end();
        // The device pixels the square's edges cross.
        const QRectF square = QRectF(target).translated(20, 20);
        // The icon's square in device pixels, with fractions kept. At zoom 1.7 its edges can fall
        // inside a pixel.
        const QRectF onDevice(square.topLeft() * zoom * ratio, square.size() * zoom * ratio);
        // True for pixels touched by the square but not wholly inside it. These are blended by the
        // part covered and are left out of the comparison; all others must match exactly.
        auto crossed = [&](int x, int y) {
            const QRectF pixel(x, y, 1, 1);
            return onDevice.intersects(pixel) && !onDevice.contains(pixel);
        };
        int differ = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                differ += shown.pixel(x, y) != expected.pixel(x, y) && !crossed(x, y);
        QCOMPARE(differ, 0);
    }

    void iconFollowsThePreviewStateAndIsDecodedOnce()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("icon.png");
        // Opaque black, none of the colours expected below, so a correct result shows that the
        // picture was recoloured and not drawn as it is.
        QImage icon(10, 10, QImage::Format_ARGB32);
        icon.fill(qRgba(0, 0, 0, 255));
        QVERIFY(icon.save(path));

        ItemValues v = colouredValues(Shape::Button);
        v.hasicon = true;
        v.iconfile = path;
        // The icon's square is 50 percent of the shorter side of the 200 x 100 button, so 50 x 50.
        // From the centre it reaches 25 up, which puts the sample at 22 inside and the one at 28
        // outside.
        v.iconsize = 50;
        v.previewstate = 1;
        QGraphicsScene scene(0, 0, 300, 200);
        auto *item = new BasicShapesItem(QRectF(0, 0, 200, 100), 0, 0, false, v);
        scene.addItem(item);
        item->setPos(20, 20);
        // Unselected: the body shows the normal set, the icon the On colour.
        QImage image = renderScene(scene, QSize(300, 200));
        QCOMPARE(at(image, 20 + 100, 20 + 50), QColor(Qt::darkCyan));
        QCOMPARE(at(image, 20 + 100, 20 + 50 - 22), QColor(Qt::darkCyan)); // inside the 50 x 50 square
        QCOMPARE(at(image, 20 + 100, 20 + 50 - 28), QColor(Qt::red));      // outside it
        // The icon takes its colour from the state even when the item is not selected, unlike the
        // body. State 3 asks for iconcoloronover.
        item->previewstate = 3;
        item->updatelook();
        image = renderScene(scene, QSize(300, 200));
        QCOMPARE(at(image, 20 + 100, 20 + 50), QColor(Qt::darkYellow));
        // Two renders in two colours, yet the file was loaded once: a change of state recolours
        // the picture already held.
        QCOMPARE(item->caches().icon.loads(), 1);

        // A file that cannot be read counts as one more load and leaves the button without an
        // icon, showing its red body. The old picture must not stay on screen under the new path.
        item->iconfile = dir.filePath("missing.png");
        item->updatelook();
        image = renderScene(scene, QSize(300, 200));
        QCOMPARE(at(image, 20 + 100, 20 + 50), QColor(Qt::red));
        QCOMPARE(item->caches().icon.loads(), 2);

        item->iconfile.clear();
        item->updatelook();
        image = renderScene(scene, QSize(300, 200));
        QCOMPARE(at(image, 20 + 100, 20 + 50), QColor(Qt::red));
    }

    void selectedItemShowsItsHandles()
    {
        QGraphicsScene scene(0, 0, 300, 200);
        auto *item = new BasicShapesItem(QRectF(0, 0, 100, 50), 0, 0, false, colouredValues(Shape::Button));
        // The colour of the handles, chosen so that it differs from the sentinel and from the
        // button's red and blue.
        item->setcolor(Qt::magenta);
        scene.addItem(item);
        item->setPos(50, 50);
        // The middle of handle 0, which covers 40 to 50 in both directions, just outside the
        // item's corner at (50, 50). Unselected, nothing is drawn there.
        const QPoint handle0(50 - 5, 50 - 5);
        QCOMPARE(at(renderScene(scene, QSize(300, 200)), handle0.x(), handle0.y()), sentinel);
        item->setSelected(true);
        QCOMPARE(at(renderScene(scene, QSize(300, 200)), handle0.x(), handle0.y()), QColor(Qt::magenta));
    }

    void paintWithoutASceneFlipsANegativeRectangle()
    {
        // The sides are negative, as if the rectangle had been pulled up and to the left. Painting
        // rewrites it as the same area with positive sides, starting at (-50, -20).
        BasicShapesItem item(QRectF(0, 0, -50, -20), 0, 2, false, colouredValues(Shape::Button));
        const QRectF bounds = item.boundingRect();
        QImage image(100, 100, QImage::Format_ARGB32);
        image.fill(sentinel);
        QPainter painter(&image);
        painter.translate(60, 30);
        QStyleOptionGraphicsItem option;
        item.paint(&painter, &option, nullptr);
        painter.end();
        QCOMPARE(item.rect, QRectF(-50, -20, 50, 20));
        // The bounds must be the same before and after the paint. Qt has to be told before an
        // item's bounds change, and a change from within paint would leave the scene with stale
        // ones.
        QCOMPARE(item.boundingRect(), bounds);
        // The painter was moved by (60, 30), so the item covers 10 to 60 across and 10 to 30 down.
        // The sample at (35, 20) is its centre.
        QCOMPARE(at(image, 60 - 25, 30 - 10), QColor(Qt::red));
    }

    void destructionLeavesTheScene()
    {
        QGraphicsScene scene;
        auto *item = new BasicShapesItem(QRectF(0, 0, 10, 10), 0, 0, false, colouredValues(Shape::Button));
        scene.addItem(item);
        // Deleting an item takes it out of its scene, so the scene holds no dangling pointer and
        // does not delete it a second time when it is destroyed itself.
        delete item;
        QVERIFY(scene.items().isEmpty());
    }
};

// The class with Q_OBJECT is defined in a .cpp file and not in a header, so the code moc generates
// for it has to be included here, after the class is complete.
LUMAFORM_TEST_MAIN(TstCanvasItem)
#include "tst_canvas_item.moc"
