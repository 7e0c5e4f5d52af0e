// The arithmetic of canvas items: handle places, snapping and the canvas
// clamp, resize drags, preview rectangles and states, and pictures.
#include "testenv.h"

#include "canvas/itemgeometry.h"
#include "canvas/pictures.h"
#include "canvas/shape.h"
#include "elements/registry.h"

#include <QFileInfo>
#include <QSettings>

using namespace itemgeometry;

// handleSets passes lists of handle codes through a data column, and a column's type has to be
// known to Qt's meta-type system.
Q_DECLARE_METATYPE(QVector<int>)

// Writes a picture of one colour into `dir`; its path.
static QString solidPicture(const QTemporaryDir &dir, const QString &name, int side, const QColor &colour)
{
    // ARGB32 keeps unpremultiplied 8-bit channels, so an opaque fill colour can be compared
    // exactly with a pixel read back from a PNG or BMP.
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    // The file format follows the suffix of `name`. A failed save gives a null string, so a caller
    // that rewrites a file can compare the result with the path it expects.
    return image.save(path) ? path : QString();
}

// Most tests come in pairs: a slot ending in _data fills a table, and Qt Test then calls the slot
// of the same name once per row, where QFETCH looks the columns up by name. The geometry functions
// get their input as arguments, except for the handle size, which is kept between calls. The
// picture tests also touch state shared by the whole process, so they compare the renewal counter
// with a value taken beforehand and work on files in their own temporary directory.
class TstCanvasGeometry : public QObject
{
    Q_OBJECT

private slots:
    // The place is the top left corner of the handle's square, which lies outside the rectangle.
    // Along a side, the handle starts at the midpoint less the whole half of its size: for code 1,
    // 100 / 2 = 50 less 15 / 2 = 7 gives 43, and for code 3, 20 - 7 gives 13.
    void handlePlaces_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("margin");
        QTest::addColumn<QPointF>("pos");
        const QRectF r(0, 0, 100, 40);
        QTest::newRow("0 top left") << 0 << r << 15 << 0 << QPointF(-15, -15);
        QTest::newRow("1 top middle") << 1 << r << 15 << 0 << QPointF(43, -15);
        QTest::newRow("2 top right") << 2 << r << 15 << 0 << QPointF(100, -15);
        QTest::newRow("3 middle left") << 3 << r << 15 << 0 << QPointF(-15, 13);
        QTest::newRow("4 middle right") << 4 << r << 15 << 0 << QPointF(100, 13);
        QTest::newRow("5 bottom left") << 5 << r << 15 << 0 << QPointF(-15, 40);
        QTest::newRow("6 bottom middle") << 6 << r << 15 << 0 << QPointF(43, 40);
        // Codes 7, 8 and 9 share the bottom right corner. They differ in how a drag resizes the
        // item, which resizeSteps covers.
        QTest::newRow("7 bottom right") << 7 << r << 15 << 0 << QPointF(100, 40);
        QTest::newRow("8 bottom right") << 8 << r << 15 << 0 << QPointF(100, 40);
        QTest::newRow("9 bottom right") << 9 << r << 15 << 0 << QPointF(100, 40);
        // Odd sizes and half-pixel midpoints: the odd pixel goes right / down.
        QTest::newRow("1 odd width") << 1 << QRectF(10, 20, 31, 9) << 10 << 0 << QPointF(20.5, 10);
        // The midpoint keeps its fraction: 20 + 4.5 = 24.5, less 5, gives 19.5. A place is
        // therefore not always a whole pixel.
        QTest::newRow("3 odd height") << 3 << QRectF(10, 20, 31, 9) << 10 << 0 << QPointF(0, 19.5);
        // The margin pushes handles away from the rectangle: right edge 25 + 3 = 28 here, and left
        // edge 5 - 3 - 10 = -8 in the next row.
        QTest::newRow("margin") << 7 << QRectF(5, 5, 20, 20) << 10 << 3 << QPointF(28, 28);
        QTest::newRow("margin left") << 0 << QRectF(5, 5, 20, 20) << 10 << 3 << QPointF(-8, -8);
    }
    void handlePlaces()
    {
        QFETCH(int, code);
        QFETCH(QRectF, rect);
        QFETCH(int, size);
        QFETCH(int, margin);
        QFETCH(QPointF, pos);
        // handlePos returns an optional. The check before the dereference ends the row on failure,
        // so an empty result is never read.
        const auto place = handlePos(code, rect, size, margin);
        QVERIFY(place.has_value());
        QCOMPARE(*place, pos);
    }

    void codesOutsideTheTableHaveNoPlace()
    {
        // 10 and -1 are the direct neighbours of the valid range 0 to 9, so an off-by-one in the
        // range check shows here.
        QVERIFY(!handlePos(10, QRectF(0, 0, 10, 10), 10, 0));
        QVERIFY(!handlePos(-1, QRectF(0, 0, 10, 10), 10, 0));
    }

    void boundingRectHoldsEveryHandle()
    {
        const QRectF r(0, 0, 100, 40);
        // The bounds reach x = 130 and y = 70, one handle size further than the right and bottom
        // handles, which end at 115 and 55.
        const QRectF bounds = boundingRectFor(r, 15, 0);
        QCOMPARE(bounds, QRectF(-15, -15, 145, 85));
        // The dereference without a check relies on every code from 0 to 9 having a place, which
        // the rows of handlePlaces establish.
        for (int code = 0; code <= 9; ++code)
            QVERIFY(bounds.contains(QRectF(*handlePos(code, r, 15, 0), QSizeF(15, 15))));
    }

    // The handles of the shapes no type draws as. Each type's shape gets the
    // handles its record names (tst_canvas_item's
    // everyTypeGetsTheHandlesOfItsRecord, the one test of that): the numbers
    // here are taken from the registry, so a new type's shape is never among
    // them, whatever number it takes.
    void handleSets_data()
    {
        QTest::addColumn<int>("shapetype");
        QTest::addColumn<QVector<int>>("codes");
        QTest::addRow("middle pair %d", int(Shape::MiddlePair)) << int(Shape::MiddlePair) << QVector<int>{3, 4};
        // The scan below runs to one past the highest shape number in the registry, so it also
        // covers the first number that no record uses.
        int highest = 0;
        for (const registry::Record &r : registry::all())
            highest = qMax(highest, int(r.shape));
        // Two values far outside the usual numbers: handleCodes must answer with an empty list for
        // any integer cast to Shape, not just for named ones.
        QVector<int> none{-1, 1000};
        // MiddlePair has no record either, but it does have handles, so it is kept out of the
        // empty set and gets its own row above.
        for (int code = 0; code <= highest + 1; ++code)
            if (!registry::byShape(Shape(code)) && Shape(code) != Shape::MiddlePair)
                none.append(code);
        // Guards the collection itself: if a record ever claimed Shape::None, the loop would
        // silently drop it and its row would vanish without a failure.
        QVERIFY(none.contains(int(Shape::None)));
        for (int code : none)
            QTest::addRow("none %d", code) << code << QVector<int>();
    }
    void handleSets()
    {
        QFETCH(int, shapetype);
        QFETCH(QVector<int>, codes);
        // Vectors compare element by element, so the order of the codes counts as well as their
        // presence.
        QCOMPARE(handleCodes(Shape(shapetype)), codes);
    }

    // Each code from 0 to 9 either moves the item or resizes it, not both. The resizing ones, 4
    // and 6 to 9, sit on the right, the bottom or their corner, so a resize can leave the top left
    // corner in place.
    void handleRoles_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("moves");
        QTest::addColumn<bool>("resizes");
        QTest::addColumn<int>("cursor");
        for (int code : {0, 1, 2, 3, 5})
            QTest::addRow("%d", code) << code << true << false << int(Qt::SizeAllCursor);
        // The cursor shows which way the drag works: 4 changes the width alone, 6 the height
        // alone, and the corner codes 7 to 9 are shown with the diagonal cursor.
        QTest::newRow("4") << 4 << false << true << int(Qt::SizeHorCursor);
        QTest::newRow("6") << 6 << false << true << int(Qt::SizeVerCursor);
        for (int code : {7, 8, 9})
            QTest::addRow("%d", code) << code << false << true << int(Qt::SizeFDiagCursor);
    }
    void handleRoles()
    {
        QFETCH(int, code);
        QFETCH(bool, moves);
        QFETCH(bool, resizes);
        QFETCH(int, cursor);
        QCOMPARE(movesItem(code), moves);
        QCOMPARE(resizesItem(code), resizes);
        QCOMPARE(int(handleCursor(code)), cursor);
    }

    void handleSizeSetting_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("size");
        // An invalid QVariant stands for a key that is not stored. It gives the same size as text
        // that is no number, while numbers out of range are brought to the nearest limit instead.
        QTest::newRow("absent") << QVariant() << 10;
        QTest::newRow("start-up value") << QVariant(15) << 15;
        QTest::newRow("zero") << QVariant(0) << minHandleSize;
        QTest::newRow("negative") << QVariant(-20) << minHandleSize;
        QTest::newRow("huge") << QVariant(100000) << maxHandleSize;
        QTest::newRow("not a number") << QVariant("big") << 10;
    }
    void handleSizeSetting()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, size);
        {
            // The inner scope destroys the writing QSettings before another one reads, so the
            // value is handed over by then.
            QSettings settings;
            // The key must match, letter for letter, the one readHandleSize looks up. Spelled
            // differently here alone, it would make each row behave like the absent one.
            if (stored.isValid())
                settings.setValue("drawing/hanleSize", stored);
            else
                settings.remove("drawing/hanleSize");
        }
        // Starts one off the default, so a read that left the size untouched could not pass for
        // one that applied the default.
        setHandleSize(defaultHandleSize + 1);
        readHandleSize(QSettings());
        QCOMPARE(handleSize(), size);
        // The handle size outlives this test, so the key is removed and read once more to bring
        // back the size that an absent key gives.
        QSettings().remove("drawing/hanleSize");
        readHandleSize(QSettings());
    }

    // The coordinate loses its fraction and then goes to the grid line toward zero, not to the
    // nearest one: 27.9 becomes 27 and then 20, and -17.2 becomes -17 and then -10.
    void snapping_data()
    {
        QTest::addColumn<double>("c");
        QTest::addColumn<int>("grid");
        QTest::addColumn<double>("snapped");
        QTest::newRow("brought down") << 27.9 << 10 << 20.0;
        QTest::newRow("on grid, the fraction dropped") << 20.6 << 10 << 20.0;
        QTest::newRow("negative toward zero") << -7.5 << 10 << 0.0;
        QTest::newRow("negative past a line") << -17.2 << 10 << -10.0;
        QTest::newRow("exact") << 30.0 << 10 << 30.0;
        // Grid 0 means no grid: the value comes back with its fraction, and there must be no
        // division by the grid size.
        QTest::newRow("grid 0") << 27.9 << 0 << 27.9;
        QTest::newRow("grid 7") << 15.0 << 7 << 14.0;
        // 5e12 is far above what a 32-bit int holds, about 2.1e9, so a detour through int would
        // give a wholly different number.
        QTest::newRow("beyond int range") << 5e12 + 3 << 10 << 5e12;
    }
    void snapping()
    {
        QFETCH(double, c);
        QFETCH(int, grid);
        QFETCH(double, snapped);
        QCOMPARE(snapCoordinate(c, grid), snapped);
    }

    void snapThenClamp_data()
    {
        QTest::addColumn<QPointF>("p");
        QTest::addColumn<bool>("snap");
        QTest::addColumn<int>("grid");
        QTest::addColumn<QPointF>("result");
        // Whole pixels, rounded up as the map records the place.
        QTest::newRow("inside, unsnapped") << QPointF(27.9, 13.5) << false << 10 << QPointF(28, 14);
        QTest::newRow("inside, snapped") << QPointF(27.9, 13.5) << true << 10 << QPointF(20, 10);
        // With grid 0 the snap has no effect, so the result is the same as with snapping off: only
        // the rounding up to whole pixels remains.
        QTest::newRow("snap on, grid 0") << QPointF(27.9, 13.5) << true << 0 << QPointF(28, 14);
        QTest::newRow("on the grid with a fraction") << QPointF(20.5, -0.5) << true << 10 << QPointF(20, 0);
        // Clamped after snapping, so the edge need not lie on the grid.
        QTest::newRow("past the right edge") << QPointF(1940, 50) << true << 10 << QPointF(1925, 50);
        QTest::newRow("past the bottom edge") << QPointF(10, 2000) << false << 10 << QPointF(10, 1080);
        QTest::newRow("left of the canvas") << QPointF(-30.5, -2) << false << 10 << QPointF(0, 0);
        QTest::newRow("on the edges") << QPointF(1925, 1080) << false << 10 << QPointF(1925, 1080);
    }
    void snapThenClamp()
    {
        QFETCH(QPointF, p);
        QFETCH(bool, snap);
        QFETCH(int, grid);
        QFETCH(QPointF, result);
        // The canvas width 1925 is no multiple of 10, which makes the order of steps visible: 1940
        // snapped and then clamped gives 1925, whereas clamping first would end at 1920.
        QCOMPARE(snapAndClamp(p, snap, grid, QRectF(0, 0, 1925, 1080)), result);
    }

    void nonFinitePositionsLandOnTheCanvas()
    {
        const double inf = std::numeric_limits<double>::infinity();
        const QRectF canvas(0, 0, 100, 50);
        // Which point comes out is left open. It only has to lie on the canvas, and contains()
        // counts the edges as inside.
        QVERIFY(canvas.contains(snapAndClamp(QPointF(inf, -inf), true, 10, canvas)));
        QVERIFY(canvas.contains(snapAndClamp(QPointF(qQNaN(), qQNaN()), true, 10, canvas)));
    }

    // Each row starts from a 100 by 40 rectangle at the origin on a 1000 by 500 canvas. `motion`
    // is how far the pointer went since the press, and `scenepos` is where the item lies on the
    // canvas, which decides whether the handle may act at all.
    void resizeSteps_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QPointF>("motion");
        QTest::addColumn<int>("ratiomode");
        QTest::addColumn<float>("ratio");
        QTest::addColumn<QPointF>("scenepos");
        QTest::addColumn<QSizeF>("size");
        const QPointF at(100, 100);
        QTest::newRow("4 width by x") << 4 << QPointF(30, 10) << 0 << 0.f << at << QSizeF(130, 40);
        QTest::newRow("6 height by y") << 6 << QPointF(30, 10) << 0 << 0.f << at << QSizeF(100, 50);
        QTest::newRow("7 free") << 7 << QPointF(30, 10) << 0 << 0.f << at << QSizeF(130, 50);
        // Code 8 ignores x and adds the vertical motion to both sides: 100 + 10 and 40 + 10. The
        // result is square only if the start was.
        QTest::newRow("8 square by y") << 8 << QPointF(30, 10) << 0 << 0.f << at << QSizeF(110, 50);
        QTest::newRow("9 mode 0 as free") << 9 << QPointF(15, 40) << 0 << 0.25f << at << QSizeF(115, 80);
        // In modes 1 and 2 the vertical motion drives both sides, and the ratio scales the part
        // added to the height: 100 + 40 = 140 and 40 + 40 * 0.25 = 50. The horizontal 15 is
        // ignored.
        QTest::newRow("9 mode 1 ratio") << 9 << QPointF(15, 40) << 1 << 0.25f << at << QSizeF(140, 50);
        QTest::newRow("9 mode 2 ratio") << 9 << QPointF(15, 40) << 2 << 0.5f << at << QSizeF(140, 60);
        // An unknown mode still widens by the vertical motion but leaves the height alone.
        QTest::newRow("9 other mode width only") << 9 << QPointF(15, 40) << 3 << 0.5f << at << QSizeF(140, 40);
        QTest::newRow("shrinking") << 7 << QPointF(-20, -5) << 0 << 0.f << at << QSizeF(80, 35);
        // Past the opposite edge the size stops at one pixel.
        QTest::newRow("4 floor") << 4 << QPointF(-300, 0) << 0 << 0.f << at << QSizeF(1, 40);
        QTest::newRow("6 floor") << 6 << QPointF(0, -300) << 0 << 0.f << at << QSizeF(100, 1);
        QTest::newRow("7 floor") << 7 << QPointF(-300, -300) << 0 << 0.f << at << QSizeF(1, 1);
        QTest::newRow("8 floor") << 8 << QPointF(0, -300) << 0 << 0.f << at << QSizeF(1, 1);
        // 40 + 40 * -5 = -160, so a negative ratio can drive the height below zero even while the
        // width grows. The floor of one pixel applies to each side separately.
        QTest::newRow("9 negative ratio floor") << 9 << QPointF(0, 40) << 1 << -5.f << at << QSizeF(140, 1);
        // Already past the canvas edge: those handles do nothing, narrowing included.
        QTest::newRow("4 refused past right") << 4 << QPointF(-30, 0) << 0 << 0.f << QPointF(950, 0)
                                              << QSizeF(100, 40);
        // Each handle looks at the edge it moves: the item's right edge is at 1050, past 1000,
        // which stops code 4 but not code 6.
        QTest::newRow("6 allowed past right") << 6 << QPointF(0, 10) << 0 << 0.f << QPointF(950, 0)
                                              << QSizeF(100, 50);
        QTest::newRow("6 refused past bottom") << 6 << QPointF(0, -10) << 0 << 0.f << QPointF(0, 490)
                                               << QSizeF(100, 40);
        // The corner handle moves both edges, so one of them past the canvas (490 + 40 = 530, over
        // 500) is enough to refuse the whole step, width included.
        QTest::newRow("7 refused past bottom") << 7 << QPointF(-10, -10) << 0 << 0.f << QPointF(0, 490)
                                               << QSizeF(100, 40);
        QTest::newRow("moving handle") << 0 << QPointF(30, 30) << 0 << 0.f << at << QSizeF(100, 40);
    }
    void resizeSteps()
    {
        QFETCH(int, code);
        QFETCH(QPointF, motion);
        QFETCH(int, ratiomode);
        QFETCH(float, ratio);
        QFETCH(QPointF, scenepos);
        QFETCH(QSizeF, size);
        ResizeStep step;
        step.code = code;
        step.rect = QRectF(0, 0, 100, 40);
        // The press lies 4 pixels outside the corner, as it does when a handle is grabbed. Only
        // the difference to the press may count: a motion of 30 must give 130, not 134.
        step.presspos = QPointF(104, 44);
        step.pressright = 100;
        step.pressbottom = 40;
        step.pos = step.presspos + motion;
        step.scenepos = scenepos;
        step.canvas = QSizeF(1000, 500);
        step.ratiomode = ratiomode;
        step.ratio = ratio;
        const QRectF result = resizedRect(step);
        // A resize keeps the top left corner. The item's place on the canvas is not changed by
        // this function.
        QCOMPARE(result.topLeft(), QPointF(0, 0));
        QCOMPARE(result.size(), size);
    }

    void middleRightHandleCutsFractions()
    {
        // The right edge at the press and the press point lose their fractions;
        // the new width is rounded up to whole pixels, as its map records it.
        ResizeStep step;
        step.code = 4;
        step.rect = QRectF(0, 0, 50.75, 20);
        step.pressright = 50.75;
        step.pressbottom = 20;
        step.presspos = QPointF(55.6, 10);
        step.pos = QPointF(60.25, 10);
        step.canvas = QSizeF(500, 500);
        // 50 + 60.25 - 55 = 55.25, which is rounded up to 56.
        QCOMPARE(resizedRect(step).width(), 56.0);
        step.code = 6;
        step.pos = QPointF(60.25, 12.4);
        // The height is 20 + 12.4 - 10 = 22.4, rounded up to 23. The width, which code 6 does not
        // touch, keeps its fraction.
        QCOMPARE(resizedRect(step).size(), QSizeF(50.75, 23));
    }

    // A negative side is flipped, not cut off: the rectangle covers the same area with its origin
    // moved, as with left 10 and width -4, which becomes left 6 and width 4.
    void normalising_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<QRectF>("result");
        QTest::newRow("positive") << QRectF(1, 2, 3, 4) << QRectF(1, 2, 3, 4);
        QTest::newRow("negative width") << QRectF(10, 2, -4, 5) << QRectF(6, 2, 4, 5);
        QTest::newRow("negative height") << QRectF(1, 10, 3, -6) << QRectF(1, 4, 3, 6);
        QTest::newRow("both") << QRectF(0, 0, -8, -9) << QRectF(-8, -9, 8, 9);
    }
    void normalising()
    {
        QFETCH(QRectF, rect);
        QFETCH(QRectF, result);
        QCOMPARE(normalised(rect), result);
    }

    // The origin moves in by the whole half of the border and the size shrinks by the full border:
    // for 3, 3 / 2 = 1 gives 11 and 21, and 100 - 3 = 97. A border below zero counts as none.
    void insetRectangles_data()
    {
        QTest::addColumn<int>("border");
        QTest::addColumn<QRectF>("result");
        QTest::newRow("no border") << 0 << QRectF(10, 20, 100, 50);
        QTest::newRow("1") << 1 << QRectF(10, 20, 99, 49);
        QTest::newRow("3") << 3 << QRectF(11, 21, 97, 47);
        QTest::newRow("5") << 5 << QRectF(12, 22, 95, 45);
        QTest::newRow("6") << 6 << QRectF(13, 23, 94, 44);
        QTest::newRow("negative as none") << -4 << QRectF(10, 20, 100, 50);
    }
    void insetRectangles()
    {
        QFETCH(int, border);
        QFETCH(QRectF, result);
        QCOMPARE(insetRect(QRectF(10, 20, 100, 50), border), result);
    }

    // The icon is a square whose side is a percentage of the shorter side of the rectangle,
    // centred in it: 50% of 100 is 50, with left (200 - 50) / 2 = 75 and top 25.
    void iconRectangles_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<int>("iconsize");
        QTest::addColumn<QRect>("result");
        QTest::newRow("50% of 200x100") << QRectF(0, 0, 200, 100) << 50 << QRect(75, 25, 50, 50);
        QTest::newRow("offset rect") << QRectF(10, 20, 200, 100) << 50 << QRect(85, 45, 50, 50);
        QTest::newRow("tall") << QRectF(0, 0, 40, 100) << 100 << QRect(0, 30, 40, 40);
        // Halves round upward: left 25.5 -> 26; side 24.5 -> 25 with left 37.75 and top 12.75.
        QTest::newRow("left half") << QRectF(0, 0, 101, 50) << 100 << QRect(26, 0, 50, 50);
        QTest::newRow("side half") << QRectF(0, 0, 100, 50) << 49 << QRect(38, 13, 25, 25);
        // A size of 0 gives an empty rectangle at the centre, not a null one at the origin.
        QTest::newRow("zero") << QRectF(0, 0, 100, 50) << 0 << QRect(50, 25, 0, 0);
    }
    void iconRectangles()
    {
        QFETCH(QRectF, rect);
        QFETCH(int, iconsize);
        QFETCH(QRect, result);
        QCOMPARE(iconRect(rect, iconsize), result);
    }

    // States 0 to 3 are passed on and anything else falls back to 0. The shown state also needs
    // the item to be selected, while the icon follows the preview state whether or not it is, so
    // the two differ for unselected items.
    void displayedStates_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("previewstate");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("icon");
        QTest::newRow("selected off") << true << 0 << 0 << 0;
        QTest::newRow("selected on") << true << 1 << 1 << 1;
        QTest::newRow("selected over") << true << 2 << 2 << 2;
        QTest::newRow("selected on+over") << true << 3 << 3 << 3;
        QTest::newRow("selected fader tab") << true << 4 << 0 << 0;
        QTest::newRow("selected negative") << true << -1 << 0 << 0;
        QTest::newRow("unselected over") << false << 2 << 0 << 2;
        QTest::newRow("unselected on") << false << 1 << 0 << 1;
        QTest::newRow("unselected fader tab") << false << 4 << 0 << 0;
    }
    void displayedStates()
    {
        QFETCH(bool, selected);
        QFETCH(int, previewstate);
        QFETCH(int, shown);
        QFETCH(int, icon);
        QCOMPARE(displayedState(selected, previewstate), shown);
        QCOMPARE(iconState(previewstate), icon);
    }

    void textAlignments_data()
    {
        QTest::addColumn<int>("textalign");
        QTest::addColumn<int>("flags");
        QTest::newRow("centre") << 0 << int(Qt::AlignHCenter | Qt::AlignVCenter);
        QTest::newRow("left") << 1 << int(Qt::AlignLeft | Qt::AlignVCenter);
        QTest::newRow("right") << 2 << int(Qt::AlignRight | Qt::AlignVCenter);
        // An unknown value centres the text, as 0 does. The vertical alignment is centred in every
        // row.
        QTest::newRow("other centres") << 5 << int(Qt::AlignHCenter | Qt::AlignVCenter);
    }
    void textAlignments()
    {
        QFETCH(int, textalign);
        QFETCH(int, flags);
        QCOMPARE(int(textAlignment(textalign)), flags);
    }

    void recolouringKeepsAlpha()
    {
        QImage source(3, 1, QImage::Format_ARGB32);
        source.setPixel(0, 0, qRgba(10, 20, 30, 255));
        source.setPixel(1, 0, qRgba(200, 100, 50, 128));
        source.setPixel(2, 0, qRgba(1, 2, 3, 0));
        // The alpha of 40 in the colour must have no effect: red, green and blue come from the
        // colour, and alpha comes from each source pixel.
        const QImage out = pictures::recoloured(source, QColor(0, 128, 255, 40));
        QCOMPARE(out.pixel(0, 0), qRgba(0, 128, 255, 255));
        QCOMPARE(out.pixel(1, 0), qRgba(0, 128, 255, 128));
        // Fully transparent pixels are left as they are.
        QCOMPARE(out.pixel(2, 0), qRgba(1, 2, 3, 0));
        QVERIFY(pictures::recoloured(QImage(), Qt::red).isNull());
    }

    void picturesOnlyFromResourcesAndRegularFiles()
    {
        QTemporaryDir dir;
        const QString file = solidPicture(dir, "icon.png", 4, Qt::red);

        QVERIFY(!pictures::load(file).isNull());
        // Both spellings of a resource path, with one slash and with two, have to load.
        QVERIFY(!pictures::load(":/Resources/cover_image.png").isNull());
        QVERIFY(!pictures::load("://Resources/cover_image.png").isNull());
        QVERIFY(pictures::load(QString()).isNull());
        QVERIFY(pictures::load(dir.path()).isNull());
        QVERIFY(pictures::load(dir.filePath("missing.png")).isNull());
        // These device paths can be opened but are no regular files. Reading /dev/zero never
        // reaches an end and reading stdin can block, so the kind of file must be checked before
        // any read.
        QVERIFY(!pictures::isReadableSource("/dev/zero"));
        QVERIFY(!pictures::isReadableSource("/dev/stdin"));
        QVERIFY(pictures::load("/dev/zero").isNull());
    }

    void pictureCacheDecodesOncePerPath()
    {
        QTemporaryDir dir;
        const QString a = solidPicture(dir, "a.png", 2, Qt::red), b = solidPicture(dir, "b.png", 2, Qt::blue);

        pictures::Cache cache;
        QCOMPARE(cache.image(a).pixel(0, 0), QColor(Qt::red).rgb());
        // Switches between two colours, as repainting in changing states does. The picture behind
        // them is already held, so the count of loads stays at 1.
        for (int i = 0; i < 5; ++i)
            cache.recolouredImage(a, i % 2 ? Qt::green : Qt::yellow);
        QCOMPARE(cache.loads(), 1);
        QCOMPARE(cache.recolouredImage(a, Qt::green).pixel(1, 1), QColor(Qt::green).rgb());
        // A new path is read; the old one is read again when it comes back.
        QCOMPARE(cache.image(b).pixel(0, 0), QColor(Qt::blue).rgb());
        QCOMPARE(cache.loads(), 2);
        // A cache holds the picture of one path at a time, so going back to the first path counts
        // as a new load.
        cache.image(a);
        QCOMPARE(cache.loads(), 3);
        // A path that cannot be read is not retried at every paint either.
        cache.image(dir.path());
        cache.image(dir.path());
        // The directory gives a null image, yet the failure is remembered for its path: two
        // requests add one load.
        QCOMPARE(cache.loads(), 4);
    }

    void picturesAreSharedBetweenItems()
    {
        QTemporaryDir dir;
        const QString a = solidPicture(dir, "a.png", 8, Qt::red);

        // Every item showing the same picture, or the same recoloured
        // picture, holds the same pixels rather than a copy of its own.
        pictures::Cache first, second;
        // Equal addresses prove shared pixels. constBits() is used because bits() would detach the
        // image and make a copy of its own.
        QCOMPARE(first.image(a).constBits(), second.image(a).constBits());
        QCOMPARE(first.recolouredImage(a, Qt::green).constBits(), second.recolouredImage(a, Qt::green).constBits());
        QVERIFY(first.recolouredImage(a, Qt::blue).constBits() != second.recolouredImage(a, Qt::green).constBits());
        QCOMPARE(first.recolouredImage(a, Qt::blue).pixel(0, 0), QColor(Qt::blue).rgb());
        QCOMPARE(pictures::sharedPixmap(a).cacheKey(), pictures::sharedPixmap(a).cacheKey());
        const QString resource = ":/Resources/cover_image.png";
        QCOMPARE(pictures::shared(resource).constBits(), pictures::shared(resource).constBits());

        // A file changed on disk is read again by the next item that asks;
        // the items holding the old picture take the new one at their next
        // request, recoloured anew, without reading the file themselves.
        const quint64 renewals = pictures::renewals();
        // The side of 9 instead of 8 lets the size check below tell the new picture from the old
        // one.
        QCOMPARE(solidPicture(dir, "a.png", 9, Qt::blue), a);
        pictures::Cache third;
        QCOMPARE(third.image(a).pixel(0, 0), QColor(Qt::blue).rgb());
        QCOMPARE(third.recolouredImage(a, Qt::green).size(), QSize(9, 9));
        QCOMPARE(pictures::renewals(), renewals + 1);
        // `first` still holds the replaced picture, so it is due for a renewal. `third` was made
        // after the change and took the new one straight away.
        QVERIFY(first.renewed());
        QVERIFY(!third.renewed());
        // With the file gone, `first` can get the blue picture only from the shared store, which
        // proves that its renewal does no reading of its own.
        QFile::remove(a);
        QCOMPARE(first.image(a).constBits(), third.image(a).constBits());
        QCOMPARE(first.recolouredImage(a, Qt::green).constBits(), third.recolouredImage(a, Qt::green).constBits());
        // One load for the first request and one for taking the renewed picture. The recoloured
        // request after it adds none.
        QCOMPARE(first.loads(), 2);
        QVERIFY(!first.renewed());
        QVERIFY(pictures::shared(dir.filePath("missing.png")).isNull());
        QVERIFY(pictures::sharedPixmap(dir.filePath("missing.png")).isNull());
    }

    // A file rewritten at its size and date looks unchanged by them: a pick
    // reads it again, and every item holding it takes what it holds now.
    // The same pixels read again leave every item sharing what it holds.
    void aPickReadsTheFileAgain()
    {
        QTemporaryDir dir;
        // Of one size whatever their colour.
        const QString a = solidPicture(dir, "a.bmp", 4, Qt::red);
        // Size and date are noted before the rewrite, so that both can be matched afterwards.
        const QDateTime date = QFileInfo(a).lastModified();
        const qint64 length = QFileInfo(a).size();
        pictures::Cache first, second;
        // This copy keeps the old pixels alive, so the address compared after the reread cannot
        // have been freed and used again.
        const QImage held = first.image(a);
        QCOMPARE(second.recolouredImage(a, Qt::green).pixel(0, 0), QColor(Qt::green).rgb());
        const quint64 renewals = pictures::renewals();
        pictures::reread(a);
        // Reading the same pixels again is no renewal: the counter stays, no cache is told to
        // refresh, and the shared image keeps its address.
        QCOMPARE(pictures::renewals(), renewals);
        QVERIFY(!first.renewed());
        QCOMPARE(pictures::shared(a).constBits(), held.constBits());

        QCOMPARE(solidPicture(dir, "a.bmp", 4, Qt::blue), a);
        {
            QFile file(a);
            // ReadWrite leaves the content in place, while WriteOnly alone would truncate the
            // file. setFileTime needs the file open, and the scope closes it before size and date
            // are checked.
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(date, QFileDevice::FileModificationTime));
        }
        QCOMPARE(QFileInfo(a).size(), length);
        QCOMPARE(QFileInfo(a).lastModified(), date);
        // Still red: with size and date unchanged, an ordinary request trusts the picture in
        // memory. This is the case that makes reread necessary.
        QCOMPARE(pictures::shared(a).pixel(0, 0), QColor(Qt::red).rgb());

        pictures::reread(a);
        QCOMPARE(pictures::renewals(), renewals + 1);
        QVERIFY(first.renewed() && second.renewed());
        QCOMPARE(first.image(a).pixel(0, 0), QColor(Qt::blue).rgb());
        // `second` has asked for nothing but recoloured pictures so far. Its next request must
        // also move it to the new source, which the address check below confirms.
        QCOMPARE(second.recolouredImage(a, Qt::yellow).pixel(0, 0), QColor(Qt::yellow).rgb());
        QCOMPARE(second.image(a).constBits(), first.image(a).constBits());
        QCOMPARE(pictures::shared(a).constBits(), first.image(a).constBits());
        QCOMPARE(pictures::sharedPixmap(a).toImage().pixel(0, 0), QColor(Qt::blue).rgb());
        // Passing the image already in hand must lead to the same shared pixmap as asking by path
        // alone, not to a second conversion.
        QCOMPARE(pictures::sharedPixmap(a, first.image(a)).cacheKey(), pictures::sharedPixmap(a).cacheKey());
    }
};

// The class is declared in a .cpp file, so its generated meta-object code has to be included at
// the end, after the class is complete.
LUMAFORM_TEST_MAIN(TstCanvasGeometry)
#include "tst_canvas_geometry.moc"
