// Previews of texts, pictures, circular controls, faders, level visuals,
// equalizers and waveforms: their layouts checked exactly, and a few pixels
// of each family rendered offscreen.
#include "testenv.h"
#include "colouredvalues.h"

#include "canvas/basicshapesitem.h"
#include "canvas/previewgeometry.h"

#include <QGraphicsView>
#include <QPainter>
#include <QSignalSpy>

using namespace previewgeometry;

// Pins down where the canvas draws its parts and which colour set each part takes. The layout
// tests call the previewgeometry functions with fixed rectangles and compare the results with
// worked numbers, without building an item. The pixel tests fill an ItemValues with distinct
// colours, build a BasicShapesItem from it, paint it into an image and sample points chosen to lie
// well inside one part. The two halves lean on each other: many sample points hold because of the
// rectangles checked earlier. The metatype declarations let these types travel as data columns
// from a _data slot to its test.
Q_DECLARE_METATYPE(QVector<double>)
Q_DECLARE_METATYPE(QVector<QRectF>)
Q_DECLARE_METATYPE(previewgeometry::TrackBrush)

namespace {

// Starts from the shared base values and adds the second track colours and the fader handle
// colours. Parts that a test must tell apart carry different colours, so a sampled pixel shows
// which part, and which state's colour set, was painted there. Changing a colour here changes what
// the pixel rows below expect.
ItemValues colouredValues(Shape shapetype)
{
    ItemValues v = colouredBase(shapetype);
    v.overfillend = Qt::darkCyan;
    v.overselfillend = Qt::darkRed;
    v.faderfill = Qt::white;
    v.faderfillend = Qt::black;
    v.faderborder = Qt::darkYellow;
    v.faderborderend = Qt::darkYellow;
    return v;
}

// Renders one item at (20, 20) of a 300 x 300 canvas.
QImage render(BasicShapesItem *item, bool selected = false)
{
    // The scene lives for this one call, so an item can be rendered again later in a fresh scene,
    // as picturedElements does.
    QGraphicsScene scene(0, 0, 300, 300);
    scene.addItem(item);
    item->setPos(20, 20);
    // Selection matters as much as the preview state: many rows below expect the On or Over
    // colours for a selected item and the normal ones otherwise.
    item->setSelected(selected);
    QImage image(300, 300, QImage::Format_ARGB32);
    // The sentinel colour marks canvas that nobody painted. Tests compare with it to prove that a
    // part leaves a hole or stays within its bounds.
    image.fill(sentinel);
    QPainter painter(&image);
    // Source and target rectangles have the same size, so one scene unit is one image pixel and
    // item coordinates can be sampled directly.
    scene.render(&painter, QRectF(0, 0, 300, 300), QRectF(0, 0, 300, 300));
    painter.end();
    // A QGraphicsScene deletes the items it still holds when it is destroyed. Taking the item out
    // leaves it with the caller, which matters for renderedAt, whose item is on the stack, and for
    // tests that delete the item themselves.
    scene.removeItem(item);
    return image;
}

// Colour at a point of the item rectangle.
QColor at(const QImage &image, int x, int y)
{
    // The offset of 20 must match the setPos call in render. With a 300 pixel image it allows item
    // coordinates up to 279, enough for the largest item here, 260 wide. QColor built from a pixel
    // value ignores the alpha, so the comparisons concern red, green and blue.
    return QColor(image.pixel(20 + x, 20 + y));
}

// Colour at a point of a new item of the given size, rendered alone.
QColor renderedAt(const ItemValues &v, const QSizeF &size, bool selected, const QPoint &sample)
{
    // The item sits on the stack and its scene is gone when render returns, so nothing needs
    // deleting. Use this for a single sample; tests that look at several pixels or at the item
    // afterwards create the item themselves.
    BasicShapesItem item(QRectF(QPointF(0, 0), size), 0, 0, false, v);
    return at(render(&item, selected), sample.x(), sample.y());
}

QString solidPicture(QTemporaryDir &dir, const QString &name, const QSize &size, const QColor &colour)
{
    // Writes a one-colour picture file and returns its path, or an empty string if saving failed.
    // The file disappears with the QTemporaryDir, so the caller must keep that directory alive
    // until the item has loaded the picture.
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(colour);
    const QString path = dir.filePath(name);
    return picture.save(path) ? path : QString();
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills a table first,
// and the slot of the same name without the ending then runs once per row, fetching the columns by
// name and type. A column name or type that differs between the two makes the fetch fail at run
// time, not at compile time.
class TstCanvasPreview : public QObject
{
    Q_OBJECT

private slots:
    // --- Layouts -----------------------------------------------------------

    void backgroundPicture_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("fit");
        QTest::addColumn<QRect>("target");
        // Fitting takes the smaller of the two scales: 1000 / 400 = 2.5 against 1000 / 200 = 5.
        // The picture becomes 1000 x 500 and is centred, which leaves (1000 - 500) / 2 = 250 above
        // it.
        QTest::newRow("fit, wide picture") << QRectF(0, 0, 1000, 1000) << QSize(400, 200) << true
                                           << QRect(0, 250, 1000, 500);
        // Here the height limits the scale: 500 / 200 = 2.5 gives 250 x 500, and centring puts the
        // left edge at (1000 - 250) / 2 = 375.
        QTest::newRow("fit, tall picture") << QRectF(0, 0, 1000, 500) << QSize(100, 200) << true
                                           << QRect(375, 0, 250, 500);
        // Without fitting, the picture's own size plays no part and the four numbers of the
        // rectangle are cut to whole pixels. Rounding would give (1, 1, 101, 51) instead.
        QTest::newRow("stretched, cut") << QRectF(0.7, 0.7, 100.9, 50.9) << QSize(10, 10) << false
                                        << QRect(0, 0, 100, 50);
        // A default QSize is -1 x -1 and the next row uses 0 x 0. Both count as no picture and
        // must give a null rectangle, since no scale can be computed from them.
        QTest::newRow("fit, empty picture") << QRectF(0, 0, 100, 100) << QSize() << true << QRect();
        QTest::newRow("stretched, empty picture") << QRectF(0, 0, 100, 100) << QSize(0, 0) << false << QRect();
    }
    void backgroundPicture()
    {
        QFETCH(QRectF, rect);
        QFETCH(QSize, picture);
        QFETCH(bool, fit);
        QFETCH(QRect, target);
        QCOMPARE(backgroundPictureRect(rect, picture, fit), target);
    }

    void gridLines_data()
    {
        QTest::addColumn<double>("extent");
        QTest::addColumn<int>("grid");
        QTest::addColumn<QVector<int>>("positions");
        // Lines start one step in, not at 0, and a line that falls exactly on the extent is kept.
        // The next row stops at 900 because 1200 lies outside.
        QTest::newRow("last line on the edge") << 1000.0 << 100 << QVector<int>{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
        QTest::newRow("uneven") << 1000.0 << 300 << QVector<int>{300, 600, 900};
        QTest::newRow("grid larger than canvas") << 50.0 << 100 << QVector<int>{};
        // A step of 0 would never advance and a negative one would run away from the edge, so both
        // must give no lines at all.
        QTest::newRow("grid 0") << 1000.0 << 0 << QVector<int>{};
        QTest::newRow("negative grid") << 1000.0 << -5 << QVector<int>{};
    }
    void gridLines()
    {
        QFETCH(double, extent);
        QFETCH(int, grid);
        QFETCH(QVector<int>, positions);
        QCOMPARE(gridPositions(extent, grid), positions);
    }

    void absurdCountsAreBounded()
    {
        // A step of 1 over a billion units asks for a billion lines. The result must be cut to the
        // limit, not refused: the size has to equal maxGridLines exactly.
        QCOMPARE(gridPositions(1e9, 1).size(), maxGridLines);
        // Two billion still fits in a 32-bit int, so the count reaches the function unchanged. The
        // four part layouts share the limit maxParts, which keeps a mistyped count from building a
        // list of that length.
        QCOMPARE(equalizerBars(QRectF(0, 0, 100, 100), 2000000000, 50, 0, 0).size(), maxParts);
        QCOMPARE(levelCells(QRectF(0, 0, 100, 100), 2000000000, 50, 50, 0).size(), maxParts);
        QCOMPARE(faderLines(QRectF(0, 0, 100, 100), 2000000000, 50, 50, 0).size(), maxParts);
        QCOMPARE(circularEqualizer(QRectF(0, 0, 100, 100), 2000000000, 50, 50).turns.size(), maxParts);
    }

    void textGroupLayout()
    {
        // The baseline is the top plus half the height plus a third of the text size: 0 + 50 + 30
        // / 3 = 60. The third is an integer division, which is what the size 32 in the next line
        // checks; a fractional third would land near 60.67.
        QCOMPARE(textGroupBaseline(QRectF(0, 0, 300, 100), 30), 60);
        QCOMPARE(textGroupBaseline(QRectF(0, 0, 300, 100), 32), 60); // 32 / 3 = 10
        QCOMPARE(textGroupBaseline(QRectF(0, 0.5, 300, 11), 3), 7);  // 0.5 + 5.5 + 1 = 7
        // Entry i holds what stands before text i, counted from 0, and its width tells where that
        // text starts. Three texts give four entries, because a fourth text begins after all three
        // and their spaces.
        QCOMPARE(textGroupPrefixes("A", "B", "C"), (QStringList{"", "A ", "A B ", "A B C "}));
        // Empty texts still count their separating space.
        QCOMPARE(textGroupPrefixes("A", "", "C"), (QStringList{"", "A ", "A  ", "A  C "}));
    }

    void pictureRectangles_data()
    {
        QTest::addColumn<QRectF>("computed");
        QTest::addColumn<QRectF>("expected");
        QTest::newRow("cover inside the border") << QRectF(coverPictureRect(QRectF(0, 0, 100.8, 60.8), 3))
                                                 << QRectF(3, 3, 94, 54);
        // The square is centred: 100 - 15 = 85 across and 50 - 15 = 35 down. The pixel test
        // placeholdersStayInTheirSquare relies on these same numbers.
        QTest::newRow("video placeholder") << videoPlaceholder(QRectF(0, 0, 200, 100)) << QRectF(85, 35, 30, 30);
        // The odd height shows that the fraction is kept: 100.5 / 2 - 10 = 40.25.
        QTest::newRow("browser placeholder") << browserPlaceholder(QRectF(0, 0, 200, 100.5))
                                             << QRectF(90, 40.25, 20, 20);
        // Position and size are rounded separately, with halves going up: 0.5 to 1, 1.49 to 1,
        // 10.5 to 11 and 9.5 to 10. Rounding the right edge instead would give a width of 10, as
        // 0.5 + 10.5 = 11 and 11 - 1 = 10.
        QTest::newRow("rounded, halves upward") << QRectF(roundedRect(QRectF(0.5, 1.49, 10.5, 9.5)))
                                                << QRectF(1, 1, 11, 10);
    }
    void pictureRectangles()
    {
        QFETCH(QRectF, computed);
        QFETCH(QRectF, expected);
        QCOMPARE(computed, expected);
    }

    void circularRectangles_data()
    {
        QTest::addColumn<QRectF>("computed");
        QTest::addColumn<QRectF>("expected");
        const QRectF r(0, 0, 200, 200);
        // The size is a percentage of the width: 50 % of 200 is 100, centred on (100, 100). Size 0
        // in the next row leaves an empty rectangle at the centre, not a null one at the origin.
        QTest::newRow("body") << bodyRect(r, 50) << QRectF(50, 50, 100, 100);
        QTest::newRow("no body") << bodyRect(r, 0) << QRectF(100, 100, 0, 0);
        QTest::newRow("ring inner") << ringInnerRect(r, 20) << QRectF(20, 20, 160, 160);
        // A width of 10 gives 10 % of 200 = 20, centred on the middle. The length of 60 runs from
        // y = 40 down to y = 100, so the pointer stands on the centre and can be turned about it.
        QTest::newRow("pointer") << pointerRect(r, 10, 60) << QRectF(90, 40, 20, 60);
        // A knob rectangle taller than wide still takes both sides from the width.
        QTest::newRow("body from the width") << bodyRect(QRectF(0, 0, 100, 300), 50) << QRectF(25, 25, 50, 50);
    }
    void circularRectangles()
    {
        QFETCH(QRectF, computed);
        QFETCH(QRectF, expected);
        QCOMPARE(computed, expected);
    }

    void knobRing()
    {
        const QRectF r(0, 0, 200, 200);
        // 135 degrees each side of the top: open at the bottom, band 20 wide.
        const QPainterPath ring = knobRingPath(r, 135, 20);
        // The band lies between radius 80 and 100. This point and the next two are at radius 90:
        // at the top and at 90 degrees to either side, all within the 135 degrees.
        QVERIFY(ring.contains(QPointF(100, 10)));
        QVERIFY(ring.contains(QPointF(10, 100)));
        QVERIFY(ring.contains(QPointF(190, 100)));
        // Straight down is 180 degrees from the top, beyond the 135 where the ring ends. The next
        // two points lie in the hole, at radius 0 and 70.
        QVERIFY(!ring.contains(QPointF(100, 190)));
        QVERIFY(!ring.contains(QPointF(100, 100)));
        QVERIFY(!ring.contains(QPointF(100, 30)));
        // An angle of 0 or a band of width 0 must leave nothing at the top, not a closed ring.
        QVERIFY(!knobRingPath(r, 0, 20).contains(QPointF(100, 10)));
        QVERIFY(!knobRingPath(r, 135, 0).contains(QPointF(100, 10)));
    }

    void knobPointerTurns_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("previewstate");
        QTest::addColumn<double>("turn");
        // Turns are clockwise from the top. The range spans 135 degrees to each side, so its start
        // is 360 - 135 = 225 and its end is 135. The other preview states, and an unselected knob,
        // keep the pointer upright.
        QTest::newRow("On: start of the range") << true << 1 << 225.0;
        QTest::newRow("Over: end of the range") << true << 2 << 135.0;
        QTest::newRow("Knob tab") << true << 0 << 0.0;
        QTest::newRow("Fader tab") << true << 3 << 0.0;
        QTest::newRow("unselected") << false << 1 << 0.0;
    }
    void knobPointerTurns()
    {
        QFETCH(bool, selected);
        QFETCH(int, previewstate);
        QFETCH(double, turn);
        QCOMPARE(knobPointerTurn(selected, previewstate, 135), turn);
    }

    void roundEqualizer_data()
    {
        QTest::addColumn<int>("bars");
        QTest::addColumn<double>("faderwidth");
        QTest::addColumn<QRectF>("bar");
        QTest::addColumn<QVector<double>>("turns");
        // Width: (1 - 0.4) * 200 * 3.14 / 4 * 50 % = 47.1; length 100 * 0.4.
        QTest::newRow("four bars") << 4 << 50.0 << QRectF(100 - 23.55, 0, 47.1, 40) << QVector<double>{90, 180, 270, 360};
        // The same formula with one bar at 1 %: 0.6 * 200 * 3.14 / 1 * 0.01 = 3.768, half of it on
        // each side of 100. The factor is 3.14 and not a finer value of pi, which the comparison
        // would notice. Turns run in steps of 360 / bars and end at 360, so the last bar stands at
        // the top.
        QTest::newRow("one bar at the top") << 1 << 1.0 << QRectF(100 - 1.884, 0, 3.768, 40) << QVector<double>{360};
        QTest::newRow("never below a pixel") << 4 << 0.0 << QRectF(99.5, 0, 1, 40) << QVector<double>{90, 180, 270, 360};
        // With no bars, or a negative count, the share of the circumference per bar cannot be
        // computed. The bar must then be a null rectangle and the list of turns empty.
        QTest::newRow("no bars") << 0 << 50.0 << QRectF() << QVector<double>{};
        QTest::newRow("negative count") << -3 << 50.0 << QRectF() << QVector<double>{};
    }
    void roundEqualizer()
    {
        QFETCH(int, bars);
        QFETCH(double, faderwidth);
        QFETCH(QRectF, bar);
        QFETCH(QVector<double>, turns);
        const CircularBars b = circularEqualizer(QRectF(0, 0, 200, 200), bars, faderwidth, 40);
        QCOMPARE(b.bar, bar);
        QCOMPARE(b.turns, turns);
    }

    void faderHandle_data()
    {
        QTest::addColumn<int>("previewstate");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QRectF>("handle");
        // 100 x 200 fader, handle 80 % x 10 %: 80 x 20.
        QTest::newRow("centre") << 0 << 0 << QRectF(10, 90, 80, 20);
        QTest::newRow("Fader tab: centre") << 4 << 0 << QRectF(10, 90, 80, 20);
        // The handle moves to the end of its travel without leaving the fader: the bottom is 200 -
        // 20 = 180, the top is 0. In the horizontal rows y stays centred at 90 and the right end
        // is 100 - 80 = 20.
        QTest::newRow("Over: bottom") << 2 << 0 << QRectF(10, 180, 80, 20);
        QTest::newRow("On+Over: top") << 3 << 0 << QRectF(10, 0, 80, 20);
        QTest::newRow("horizontal Over: left") << 2 << 1 << QRectF(0, 90, 80, 20);
        QTest::newRow("horizontal On+Over: right") << 3 << 1 << QRectF(20, 90, 80, 20);
    }
    void faderHandle()
    {
        QFETCH(int, previewstate);
        QFETCH(int, orientation);
        QFETCH(QRectF, handle);
        // faderHandlePlace turns the preview state into a place without asking for the selection,
        // so an unselected fader moves its handle too; faderPixels checks that on a rendered item.
        QCOMPARE(faderHandleRect(QRectF(0, 0, 100, 200), 80, 10, orientation, faderHandlePlace(previewstate)), handle);
        // The track does not depend on the row: 10 % of 100 by 90 % of 200 is 10 x 180, centred at
        // (45, 10).
        QCOMPARE(faderTrackRect(QRectF(0, 0, 100, 200), 10, 90), QRectF(45, 10, 10, 180));
    }

    void faderScaleLines_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QVector<QRectF>>("rects");
        // 100 x 200, lines 60 % long, each filling 50 % of its slot.
        QTest::newRow("vertical") << 4 << 0
                                  << QVector<QRectF>{{20, 12.5, 60, 25}, {20, 62.5, 60, 25}, {20, 112.5, 60, 25}, {20, 162.5, 60, 25}};
        // Each line gets a slot of 100 / 2 = 50 and fills half of it, 25, leaving 12.5 on either
        // side. The length is 60 % of the height: 120, starting at 40.
        QTest::newRow("horizontal") << 2 << 1 << QVector<QRectF>{{12.5, 40, 25, 120}, {62.5, 40, 25, 120}};
        QTest::newRow("none") << 0 << 0 << QVector<QRectF>{};
    }
    void faderScaleLines()
    {
        QFETCH(int, lines);
        QFETCH(int, orientation);
        QFETCH(QVector<QRectF>, rects);
        QCOMPARE(faderLines(QRectF(0, 0, 100, 200), lines, 60, 50, orientation), rects);
    }

    void faderTrack_data()
    {
        using L = TrackLook;
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("previewstate");
        QTest::addColumn<bool>("frommiddle");
        QTest::addColumn<int>("overfillgrad");
        QTest::addColumn<int>("overselfillgrad");
        QTest::addColumn<TrackBrush>("brush");
        // The set is 2 for the off colours and 3 for the on colours. An unselected fader shows the
        // off track whatever its preview state, and its look follows overfillgrad: 1 is vertical,
        // 2 horizontal, while 3, radial, falls back to solid.
        QTest::newRow("unselected vertical") << false << 2 << false << 1 << 0 << TrackBrush{L::Vertical, 2};
        QTest::newRow("unselected radial is solid") << false << 0 << false << 3 << 0 << TrackBrush{L::Solid, 2};
        QTest::newRow("unselected from middle") << false << 0 << true << 0 << 0 << TrackBrush{L::SplitBrushOffOn, 2};
        QTest::newRow("On+Over vertical") << true << 3 << false << 0 << 1 << TrackBrush{L::Vertical, 3};
        // In On+Over, overselfillgrad picks the look. A split brush names its upper half first, so
        // On+Over has the on colours above and Over has them below; faderPixels samples both
        // halves for Over.
        QTest::newRow("On+Over from middle") << true << 3 << true << 0 << 1 << TrackBrush{L::SplitGradientOnOff, 3};
        QTest::newRow("On+Over radial is plain oversel") << true << 3 << false << 0 << 3 << TrackBrush{L::Solid, 3};
        // The two gradient codes must not be mixed up: overfillgrad is 2 here, but On+Over reads
        // overselfillgrad, which is 0, and stays solid. The row "Over by its own code" checks the
        // reverse.
        QTest::newRow("On+Over by its own code") << true << 3 << false << 2 << 0 << TrackBrush{L::Solid, 3};
        QTest::newRow("On+Over solid from middle") << true << 3 << true << 0 << 0 << TrackBrush{L::SplitBrushOnOff, 3};
        QTest::newRow("Over from middle") << true << 2 << true << 1 << 0 << TrackBrush{L::SplitGradientOffOn, 2};
        QTest::newRow("Over radial is plain over") << true << 2 << false << 3 << 0 << TrackBrush{L::Solid, 2};
        QTest::newRow("Over by its own code") << true << 2 << false << 0 << 2 << TrackBrush{L::Solid, 2};
        QTest::newRow("Over solid from middle") << true << 2 << true << 0 << 0 << TrackBrush{L::SplitBrushOffOn, 2};
        // On the tabs that preview no fader value, states 0, 1 and 4, the track is not split even
        // with frommiddle set. It shows the off set with the look from overfillgrad.
        QTest::newRow("Back tab from middle: the whole off track")
            << true << 0 << true << 1 << 0 << TrackBrush{L::Vertical, 2};
        QTest::newRow("Lines tab shows the off track") << true << 1 << false << 0 << 2 << TrackBrush{L::Solid, 2};
        QTest::newRow("Back tab horizontal off track") << true << 0 << false << 2 << 1 << TrackBrush{L::Horizontal, 2};
        QTest::newRow("Fader tab radial off track") << true << 4 << false << 3 << 1 << TrackBrush{L::Solid, 2};
        QTest::newRow("Fader tab from middle: the whole off track")
            << true << 4 << true << 0 << 0 << TrackBrush{L::Solid, 2};
    }
    void faderTrack()
    {
        QFETCH(bool, selected);
        QFETCH(int, previewstate);
        QFETCH(bool, frommiddle);
        QFETCH(int, overfillgrad);
        QFETCH(int, overselfillgrad);
        QFETCH(TrackBrush, brush);
        const TrackBrush got = faderTrackBrush(selected, previewstate, frommiddle, overfillgrad, overselfillgrad);
        // Compared as int so that a failing row prints both numbers.
        QCOMPARE(int(got.look), int(brush.look));
        QCOMPARE(got.set, brush.set);
    }

    void levelLayout_data()
    {
        QTest::addColumn<int>("cells");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QVector<QRectF>>("rects");
        // 100 x 200, cells 80 % across (g = 10), each filling 50 %: the gap
        // uses the whole length, the slot the length less 2g.
        QTest::newRow("column") << 2 << 0 << QVector<QRectF>{{10, 35, 80, 40}, {10, 125, 80, 40}};
        QTest::newRow("none") << 0 << 0 << QVector<QRectF>{};
    }
    void levelLayout()
    {
        QFETCH(int, cells);
        QFETCH(int, orientation);
        QFETCH(QVector<QRectF>, rects);
        // Traced for the column: two slots of (200 - 2 * 10) / 2 = 90, and a gap of 50 % of 200 /
        // 2 = 50, so a cell is 90 - 50 = 40 high. The first starts at 10 + 50 / 2 = 35 and the
        // second one slot later, at 125.
        QCOMPARE(levelCells(QRectF(0, 0, 100, 200), cells, 80, 50, orientation), rects);
        // A row: the same arithmetic across.
        QCOMPARE(levelCells(QRectF(0, 0, 200, 100), 2, 80, 50, 1),
                 (QVector<QRectF>{{35, 10, 40, 80}, {125, 10, 40, 80}}));
        // A border of 3 moves the back in by half, 1.5 cut to 1, and takes the whole 3 off the
        // size: 97.7 and 47.7, cut to 97 and 47.
        QCOMPARE(levelBackRect(QRectF(0, 0, 100.7, 50.7), 3), QRect(1, 1, 97, 47));
    }

    void equalizerHeights_data()
    {
        QTest::addColumn<double>("bass");
        QTest::addColumn<QVector<double>>("tenths");
        // With the bass at the left, bar i of n has the height (n + 1 - i) / n of the element. The
        // first of ten is thus 11 tenths, taller than the element itself;
        // equalizerStaysInsideItsBounds covers what becomes of that when it is painted.
        QTest::newRow("bass left") << 0.0 << QVector<double>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
        QTest::newRow("bass outside") << 1.0 << QVector<double>{10, 8, 6, 4, 2, 2, 4, 6, 8, 10};
        QTest::newRow("bass middle") << 2.0 << QVector<double>{2, 4, 6, 8, 10, 10, 8, 6, 4, 2};
    }
    void equalizerHeights()
    {
        QFETCH(double, bass);
        QFETCH(QVector<double>, tenths);
        const QVector<QRectF> bars = equalizerBars(QRectF(0, 0, 200, 100), 10, 50, bass, 0);
        // The size is checked before the loop because a failed QCOMPARE leaves the test, so a
        // short list is never indexed past its end.
        QCOMPARE(bars.size(), 10);
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(bars[i].height(), tenths[i] * 10);
            QCOMPARE(bars[i].bottom(), 100.0); // standing on the bottom edge
            // Ten bars share 200, so a slot is 20 wide. At 50 % the bar is 10 wide and starts 5
            // into its slot.
            QCOMPARE(bars[i].left(), 5.0 + 20 * i);
            QCOMPARE(bars[i].width(), 10.0);
        }
    }

    void equalizerPlacement()
    {
        // Mirrored about the middle line.
        const QVector<QRectF> mirrored = equalizerBars(QRectF(0, 0, 200, 100), 10, 100, 1, 1);
        // Bar 1 with the bass outside has 8 tenths of the height, 80. Mirroring centres it on y =
        // 50, so it runs from 10 to 90.
        QCOMPARE(mirrored[1], QRectF(20, 10, 20, 80));
        // Edge to edge at 100 %.
        QCOMPARE(mirrored[1].left(), mirrored[0].right());
        // An odd count with the bass in the middle: the middle bar is taller.
        QCOMPARE(equalizerBars(QRectF(0, 0, 50, 50), 5, 50, 2, 0)[2].height(), 60.0);
        QVERIFY(equalizerBars(QRectF(0, 0, 50, 50), 0, 50, 2, 0).isEmpty());
    }

    void songAndScratch()
    {
        // The played part is the first third: 301 / 3 = 100.33, cut to 100.
        QCOMPARE(songPlayedRect(QRectF(0, 0, 301, 40)), QRect(0, 0, 100, 40));
        const QRectF r(0, 0, 400, 80);
        // The cue sits at three quarters of the width, x = 300. The size of 20 is both the
        // marker's width, from 290 to 310, and its depth. Polygons compare point by point, so the
        // order of the corners is part of the expectation.
        QCOMPARE(songTopMarker(r, 20), QPolygonF({QPointF(290, 0), QPointF(300, 20), QPointF(310, 0)}));
        QCOMPARE(songBottomMarker(r, 20), QPolygonF({QPointF(300, 60), QPointF(290, 80), QPointF(310, 80)}));
        QCOMPARE(songCueLine(r, 4), QRectF(298, 0, 4, 80));
        // The needle is 2 wide and centred, from 149 to 151. With orientation 1 it lies across
        // instead, and its thickness is measured along the height.
        QCOMPARE(scratchNeedle(QRectF(0, 0, 300, 80), 0), QRect(149, 0, 2, 80));
        QCOMPARE(scratchNeedle(QRectF(0, 0, 80, 300), 1), QRect(0, 149, 80, 2));
        QCOMPARE(scratchPicture(1), QString("://Resources/rizazizazuv_pic_vert.png"));
        QCOMPARE(scratchPicture(0), QString("://Resources/rizazizazuv_pic.png"));
        // Any orientation other than 1, even an unexpected one such as 7, takes the horizontal
        // picture.
        QCOMPARE(scratchPicture(7), QString("://Resources/rizazizazuv_pic.png"));
    }

    // --- Pixels ------------------------------------------------------------

    void textPreviews()
    {
        // A text shows its normal colour even previewed On, and no background.
        ItemValues v = colouredValues(Shape::Text);
        // Wide letters with thick strokes leave many pixels fully covered. Smoothed edges are
        // mixed colours and do not count as white.
        v.texttext = "MMMM";
        v.previewstate = 1;
        auto *text = new BasicShapesItem(QRectF(0, 0, 200, 100), 0, 4, false, v);
        QImage image = render(text, true);
        int white = 0, black = 0;
        for (int y = 2; y < 98; ++y)
            for (int x = 2; x < 198; ++x) {
                white += at(image, x, y) == QColor(Qt::white);
                black += at(image, x, y) == QColor(Qt::black);
            }
        QVERIFY(white > 100);
        QCOMPARE(black, 0);
        // The corner is free of letters, so it would show a background fill if the text painted
        // one.
        QCOMPARE(at(image, 3, 3), sentinel);
        // render has taken the item out of its scene, so the test owns it and must delete it
        // before it sets up the next item.
        delete text;

        // A drop zone shows the normal set in every state.
        v = colouredValues(Shape::Dropzone);
        v.previewstate = 1;
        auto *zone = new BasicShapesItem(QRectF(0, 0, 200, 100), 0, 8, false, v);
        image = render(zone, true);
        QCOMPARE(at(image, 100, 50), QColor(Qt::red));
        QCOMPARE(at(image, 100, 2), QColor(Qt::blue));
        delete zone;
    }

    void textGroupDrawsEachTextInItsColour()
    {
        ItemValues v = colouredValues(Shape::TextGroup);
        v.textgroup1 = "MM";
        // Texts 2 and 3 are not set here, yet their separating spaces still push text 4 along, as
        // textGroupLayout shows for the prefixes.
        v.textgroup4 = "MM";
        v.textgroupcolor1 = Qt::yellow;
        v.textgroupcolor4 = Qt::cyan;
        v.textsize = 30;
        auto *group = new BasicShapesItem(QRectF(0, 0, 260, 100), 0, 0, false, v);
        const QImage image = render(group);
        // Text 4 starts after "MM" and three spaces.
        int firstCyan = -1, lastYellow = -1;
        // The columns are the outer loop, so the first cyan hit is the leftmost one and the last
        // yellow hit the rightmost. The rows 30 to 61 cover the letters above the baseline, which
        // for size 30 in a height of 100 is 60.
        for (int x = 0; x < 260; ++x)
            for (int y = 30; y < 62; ++y) {
                if (at(image, x, y) == QColor(Qt::yellow))
                    lastYellow = x;
                if (firstCyan < 0 && at(image, x, y) == QColor(Qt::cyan))
                    firstCyan = x;
            }
        QVERIFY(lastYellow > 0);
        // The measuring font must have the size and weight the item paints with, or the expected
        // start would be off.
        QFont font = v.textfont;
        font.setPixelSize(30);
        font.setWeight(75);
        const int start = QFontMetrics(font).size(Qt::TextSingleLine, "MM   ").width();
        // The slack of 4 allows for the blank space before the letter's stroke and for smoothed
        // edge pixels, which are not pure cyan.
        QVERIFY2(qAbs(firstCyan - start) <= 4, qPrintable(QString("%1 %2").arg(firstCyan).arg(start)));
        QVERIFY(firstCyan > lastYellow);
        delete group;
    }

    void backgroundPictureAndGrid_data()
    {
        QTest::addColumn<bool>("haspicture");
        QTest::addColumn<bool>("fit");
        QTest::addColumn<bool>("grid");
        QTest::addColumn<QPoint>("sample");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("fill") << false << false << false << QPoint(50, 50) << QColor(Qt::red);
        QTest::newRow("stretched picture") << true << false << false << QPoint(50, 20) << QColor(Qt::cyan);
        // The 200 x 100 picture fitted into 260 x 260 becomes 260 x 130 and covers y = 65 to 195.
        // The point (130, 130) is on it, while (130, 20) in the next row lies in the strip above,
        // where the fill shows.
        QTest::newRow("fitted picture") << true << true << false << QPoint(130, 130) << QColor(Qt::cyan);
        QTest::newRow("fitted picture leaves the fill") << true << true << false << QPoint(130, 20) << QColor(Qt::red);
        QTest::newRow("grid line") << false << false << true << QPoint(100, 30) << QColor(Qt::green);
        QTest::newRow("between grid lines") << false << false << true << QPoint(75, 30) << QColor(Qt::red);
        // The centre line is at 260 / 2 = 130, which is not a multiple of the grid size 50, so its
        // grey cannot be confused with a green grid line.
        QTest::newRow("centre line") << false << false << true << QPoint(130, 30) << QColor(140, 140, 140);
        QTest::newRow("grid hidden") << false << false << false << QPoint(100, 30) << QColor(Qt::red);
    }
    void backgroundPictureAndGrid()
    {
        QFETCH(bool, haspicture);
        QFETCH(bool, fit);
        QFETCH(bool, grid);
        QFETCH(QPoint, sample);
        QFETCH(QColor, colour);
        QTemporaryDir dir;
        ItemValues v = colouredValues(Shape::Background);
        v.hasimage = haspicture;
        v.imagezoom = fit;
        // The path is set in every row, even without a picture. Rows with hasimage false therefore
        // prove that the flag decides, and the null pixmap checked at the end shows that the file
        // was not even kept.
        v.texttext = solidPicture(dir, "back.png", QSize(200, 100), Qt::cyan);
        auto *back = new BasicShapesItem(QRectF(0, 0, 260, 260), 0, 0, false, v);
        back->setgridvisible(grid);
        back->setgridsize(50);
        const QImage image = render(back);
        QCOMPARE(at(image, sample.x(), sample.y()), colour);
        QCOMPARE(back->pixmap.isNull(), !haspicture);
        delete back;
    }

    void picturedElements_data()
    {
        QTest::addColumn<Shape>("shapetype");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("previewstate");
        QTest::addColumn<QColor>("centre");
        QTest::newRow("image") << Shape::Image << true << 0 << QColor(Qt::cyan);
        // An image or logo has no fill behind it, so a missing file leaves the canvas bare. A
        // cover falls back to its fill in the same case.
        QTest::newRow("image, missing file") << Shape::Image << false << 0 << sentinel;
        QTest::newRow("logo") << Shape::Logo << true << 0 << QColor(Qt::cyan);
        QTest::newRow("cover loaded") << Shape::Cover << true << 1 << QColor(Qt::cyan);
        QTest::newRow("cover empty") << Shape::Cover << true << 0 << QColor(Qt::red);
        QTest::newRow("cover, missing file") << Shape::Cover << false << 1 << QColor(Qt::red);
    }
    void picturedElements()
    {
        QFETCH(Shape, shapetype);
        QFETCH(bool, found);
        QFETCH(int, previewstate);
        QFETCH(QColor, centre);
        QTemporaryDir dir;
        ItemValues v = colouredValues(shapetype);
        // The missing path points into the temporary directory but is never written, so it cannot
        // exist by accident.
        v.texttext = found ? solidPicture(dir, "p.png", QSize(20, 20), Qt::cyan) : dir.filePath("missing.png");
        v.previewstate = previewstate;
        auto *item = new BasicShapesItem(QRectF(0, 0, 120, 80), 0, 6, false, v);
        // Unselected: the cover shows its picture by the preview state alone.
        QImage image = render(item);
        QCOMPARE(at(image, 60, 40), centre);
        if (shapetype == Shape::Cover) // the picture sits inside the whole border width
            QCOMPARE(at(image, 60, 4), QColor(Qt::blue));
        // Decoded once, and kept as the item's picture.
        const int loads = item->caches().picture.loads();
        image = render(item);
        QCOMPARE(item->caches().picture.loads(), loads);
        // An item keeps a pixmap only if it showed one. In the row "cover empty" the file exists,
        // but preview state 0 does not use it, so the pixmap must stay null.
        QCOMPARE(item->pixmap.isNull(), !(found && centre == QColor(Qt::cyan)));
        delete item;
    }

    void coverFill_data()
    {
        QTest::addColumn<int>("fillgrad");
        QTest::addColumn<QPoint>("sample");
        QTest::addColumn<QColor>("colour");
        // The gradient codes differ from those of the fader track: for a cover 2 is radial and 3
        // is solid, while the track reads 2 as horizontal.
        QTest::newRow("radial, centre") << 2 << QPoint(60, 40) << QColor(Qt::red);
        QTest::newRow("radial, rim") << 2 << QPoint(1, 40) << QColor(Qt::blue);
        QTest::newRow("3 is solid") << 3 << QPoint(1, 40) << QColor(Qt::red);
        QTest::newRow("vertical, bottom") << 1 << QPoint(60, 79) << QColor(Qt::blue);
    }
    void coverFill()
    {
        // Selected and previewed On, the cover still shows the normal colours.
        QFETCH(int, fillgrad);
        QFETCH(QPoint, sample);
        QFETCH(QColor, colour);
        ItemValues v = colouredValues(Shape::Cover);
        v.fillgrad = fillgrad;
        // Both codes get the same value, so only the colours can tell which set was painted. This
        // keeps the test about colours and not about the gradient chosen.
        v.selfillgrad = fillgrad;
        v.previewstate = 1; // no picture: texttext is empty
        const QColor c = renderedAt(v, QSizeF(120, 80), true, sample);
        // A gradient does not quite reach its end colour at the centre of an edge pixel: in the
        // bottom row of 80 it is about 0.5 / 80 short, some 2 of 255. The tolerance of 12 covers
        // this and still keeps red and blue far apart.
        QVERIFY2(qAbs(c.red() - colour.red()) < 12 && qAbs(c.blue() - colour.blue()) < 12,
                 qPrintable(c.name()));
    }

    void knobPixels_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("previewstate");
        QTest::addColumn<bool>("frommiddle");
        QTest::addColumn<QPoint>("sample"); // in a 200 x 200 knob
        QTest::addColumn<QColor>("colour");
        // The two diagonal points are 64 off the centre both ways, a radius of about 90.5. That is
        // inside the band from 80 to 100, at 45 degrees left and right of the top.
        const QPoint top(100, 10), upperLeft(36, 36), upperRight(164, 36);
        QTest::newRow("ring, default") << false << 2 << false << top << QColor(Qt::green);
        QTest::newRow("ring, Over") << true << 2 << false << top << QColor(Qt::cyan);
        QTest::newRow("ring open at the bottom") << false << 0 << false << QPoint(100, 192) << sentinel;
        QTest::newRow("body") << false << 0 << false << QPoint(100, 130) << QColor(Qt::red);
        QTest::newRow("pointer upright") << false << 1 << false << QPoint(100, 70) << QColor(Qt::darkGreen);
        // Turned by 135 degrees, the pointer aims to the lower right. The point is 32 off the
        // centre both ways, a radius of about 45, inside the pointer's length of 60. The next row
        // makes sure it is no longer drawn upright as well.
        QTest::newRow("pointer turned Over") << true << 2 << false << QPoint(132, 132) << QColor(Qt::darkGreen);
        QTest::newRow("turned pointer leaves the top") << true << 2 << false << QPoint(100, 70) << QColor(Qt::red);
        QTest::newRow("from middle On, left half") << true << 1 << true << upperLeft << QColor(Qt::cyan);
        QTest::newRow("from middle On, right half") << true << 1 << true << upperRight << QColor(Qt::green);
        QTest::newRow("from middle default") << false << 1 << true << upperLeft << QColor(Qt::green);
    }
    void knobPixels()
    {
        QFETCH(bool, selected);
        QFETCH(int, previewstate);
        QFETCH(bool, frommiddle);
        QFETCH(QPoint, sample);
        QFETCH(QColor, colour);
        ItemValues v = colouredValues(Shape::Knob);
        v.angle = 135;
        v.ringsize = 20;
        v.knobsize = 50;
        v.faderwidth = 10;
        v.faderheight = 60;
        v.frommiddle = frommiddle;
        v.previewstate = previewstate;
        auto *knob = new BasicShapesItem(QRectF(0, 0, 200, 120), 0, 0, false, v);
        // The item is created 200 x 120 and must become square, with its height taken from the
        // width. The sample points are chosen for 200 x 200 and would miss their parts otherwise.
        QCOMPARE(knob->rect.height(), 200.0);
        const QImage image = render(knob, selected);
        QCOMPARE(at(image, sample.x(), sample.y()), colour);
        delete knob;
    }

    void jogPixels_data()
    {
        QTest::addColumn<bool>("platter");
        QTest::addColumn<bool>("logo");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QPoint>("sample"); // in a 200 x 200 jog
        QTest::addColumn<QColor>("colour");
        QTest::newRow("ring") << false << false << false << QPoint(100, 10) << QColor(Qt::green);
        QTest::newRow("ring, Over") << false << false << true << QPoint(100, 10) << QColor(Qt::cyan);
        QTest::newRow("no platter: disc fill") << false << false << false << QPoint(100, 50) << QColor(Qt::red);
        QTest::newRow("platter") << true << false << false << QPoint(100, 50) << QColor(Qt::magenta);
        QTest::newRow("centre disc") << false << false << false << QPoint(100, 110) << QColor(Qt::white);
        QTest::newRow("logo") << false << true << false << QPoint(100, 110) << QColor(Qt::yellow);
        // The point is 27 off the centre both ways, a radius of about 38. It is outside the disc
        // of radius 30 but inside its enclosing square from 70 to 130, so a logo drawn without
        // clipping would show yellow here.
        QTest::newRow("logo clipped to the disc") << false << true << false << QPoint(73, 73) << QColor(Qt::red);
    }
    void jogPixels()
    {
        QFETCH(bool, platter);
        QFETCH(bool, logo);
        QFETCH(bool, selected);
        QFETCH(QPoint, sample);
        QFETCH(QColor, colour);
        QTemporaryDir dir;
        ItemValues v = colouredValues(Shape::Jog);
        v.ringsize = 20;  // ring band from radius 80 to 100
        v.knobsize = 30;  // centre disc of radius 30
        v.faderwidth = 0; // no pointer
        // The Over state is previewed in all rows, so the ring's change from green to cyan depends
        // on the selection alone.
        v.previewstate = 2;
        if (platter)
            v.jogplatter = solidPicture(dir, "platter.png", QSize(10, 10), Qt::magenta);
        // The cap shows where no logo is chosen; a logo stands alone.
        if (logo)
            v.texttext = solidPicture(dir, "logo.png", QSize(10, 10), Qt::yellow);
        v.jogcap = !logo;
        QCOMPARE(renderedAt(v, QSizeF(200, 200), selected, sample), colour);
    }

    void circularVisualPixels_data()
    {
        QTest::addColumn<Shape>("shapetype");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("previewstate");
        QTest::addColumn<QPoint>("sample"); // in a 200 x 200 item
        QTest::addColumn<QColor>("colour");
        QTest::newRow("level ring") << Shape::RoundMeter << false << 1 << QPoint(100, 10) << QColor(Qt::red);
        QTest::newRow("level ring On") << Shape::RoundMeter << true << 1 << QPoint(100, 10) << QColor(Qt::green);
        // The level ring has an On colour but none for Over, so state 2 goes back to the normal
        // fill even when selected.
        QTest::newRow("level ring Over shows normal") << Shape::RoundMeter << true << 2 << QPoint(100, 10) << QColor(Qt::red);
        QTest::newRow("level hole") << Shape::RoundMeter << false << 0 << QPoint(100, 100) << sentinel;
        QTest::newRow("equalizer top bar") << Shape::EqRound << false << 0 << QPoint(100, 20) << QColor(Qt::red);
        QTest::newRow("equalizer bottom bar") << Shape::EqRound << false << 0 << QPoint(100, 180) << QColor(Qt::red);
        // The four bars stand at the top, right, bottom and left, about 47 wide. This point lies
        // on the diagonal, clear of all of them.
        QTest::newRow("equalizer between bars") << Shape::EqRound << false << 0 << QPoint(30, 30) << sentinel;
    }
    void circularVisualPixels()
    {
        QFETCH(Shape, shapetype);
        QFETCH(bool, selected);
        QFETCH(int, previewstate);
        QFETCH(QPoint, sample);
        QFETCH(QColor, colour);
        ItemValues v = colouredValues(shapetype);
        v.knobsize = 50;
        v.barsnumber = 4;
        v.barswidth = 50;
        // For the round equalizer this is the bar length: 40 % of the radius 100, so the top bar
        // covers y = 0 to 40 and the bottom one 160 to 200. Both samples lie in the middle of
        // their bar.
        v.margin = 40;
        v.previewstate = previewstate;
        QCOMPARE(renderedAt(v, QSizeF(200, 200), selected, sample), colour);
    }

    void faderPixels_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("previewstate");
        QTest::addColumn<bool>("frommiddle");
        QTest::addColumn<QPoint>("sample"); // in a 100 x 200 fader
        QTest::addColumn<QColor>("colour");
        QTest::newRow("back") << false << 0 << false << QPoint(5, 50) << QColor(Qt::red);
        QTest::newRow("scale line") << false << 0 << false << QPoint(25, 25) << QColor(Qt::green);
        QTest::newRow("between lines") << false << 0 << false << QPoint(25, 50) << QColor(Qt::red);
        // The track covers x = 40 to 60 and y = 10 to 190. The point must also avoid the handle,
        // which covers y = 90 to 110 when centred.
        QTest::newRow("track off") << false << 0 << false << QPoint(50, 40) << QColor(Qt::cyan);
        QTest::newRow("handle centred") << false << 0 << false << QPoint(50, 100) << QColor(Qt::white);
        QTest::newRow("handle at the bottom, unselected") << false << 2 << false << QPoint(50, 190) << QColor(Qt::white);
        // In On+Over the handle is at the top, y = 0 to 20, so the middle of the fader shows the
        // track in its on colour and not the handle.
        QTest::newRow("On+Over track") << true << 3 << false << QPoint(50, 100) << QColor(Qt::darkGreen);
        QTest::newRow("split, upper half") << true << 2 << true << QPoint(50, 40) << QColor(Qt::cyan);
        QTest::newRow("split, lower half") << true << 2 << true << QPoint(50, 150) << QColor(Qt::darkGreen);
    }
    void faderPixels()
    {
        QFETCH(bool, selected);
        QFETCH(int, previewstate);
        QFETCH(bool, frommiddle);
        QFETCH(QPoint, sample);
        QFETCH(QColor, colour);
        ItemValues v = colouredValues(Shape::Fader);
        v.lines = 4;            // slots of 50, lines 60 wide and 25 high from 12.5
        v.faderlinewidth = 60;
        v.faderlineheight = 50;
        v.faderinwidth = 20;    // track 20 x 180
        v.faderinheight = 90;
        v.faderfdwidth = 80;    // handle 80 x 20
        v.faderfdheight = 10;
        v.frommiddle = frommiddle;
        v.previewstate = previewstate;
        QCOMPARE(renderedAt(v, QSizeF(100, 200), selected, sample), colour);
    }

    void levelAndEqualizerPixels_data()
    {
        QTest::addColumn<Shape>("shapetype");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("previewstate");
        QTest::addColumn<QPoint>("sample"); // in a 100 x 200 item
        QTest::addColumn<QColor>("colour");
        QTest::newRow("level back") << Shape::Meter << false << 0 << QPoint(4, 100) << QColor(Qt::red);
        QTest::newRow("level cell") << Shape::Meter << false << 2 << QPoint(50, 55) << QColor(Qt::green);
        QTest::newRow("level cell Over") << Shape::Meter << true << 2 << QPoint(50, 55) << QColor(Qt::cyan);
        QTest::newRow("level cell On+Over") << Shape::Meter << true << 3 << QPoint(50, 55) << QColor(Qt::green);
        // The cells cover y = 35 to 75 and 125 to 165. A point at 100 lies between them and shows
        // the back.
        QTest::newRow("level between cells") << Shape::Meter << false << 0 << QPoint(50, 100) << QColor(Qt::red);
        QTest::newRow("equalizer bar") << Shape::Eq << false << 0 << QPoint(12, 190) << QColor(Qt::red);
        QTest::newRow("equalizer gap") << Shape::Eq << false << 0 << QPoint(3, 190) << sentinel;
        // The last of five bars is 2 / 5 of 200 = 80 high with the bass at the left, so it starts
        // at y = 120. The point at 100 is above it, and no background is painted there.
        QTest::newRow("equalizer above a short bar") << Shape::Eq << false << 0 << QPoint(87, 100) << sentinel;
    }
    void levelAndEqualizerPixels()
    {
        QFETCH(Shape, shapetype);
        QFETCH(bool, selected);
        QFETCH(int, previewstate);
        QFETCH(QPoint, sample);
        QFETCH(QColor, colour);
        ItemValues v = colouredValues(shapetype);
        v.cellsnb = 2; // level: cells (10, 35, 80, 40) and (10, 125, 80, 40)
        v.margin = 80;
        v.cellheight = 50;
        v.barsnumber = 5;
        v.barswidth = 50;
        v.previewstate = previewstate;
        QCOMPARE(renderedAt(v, QSizeF(100, 200), selected, sample), colour);
    }

    void equalizerStaysInsideItsBounds()
    {
        // Two bars with the bass at the left: the first is 1.5 times the
        // element's height and would reach 50 pixels above it; it ends at the
        // element's top, within the box the player draws its bars in, and
        // paints nothing over the neighbours above.
        ItemValues v = colouredValues(Shape::Eq);
        v.barsnumber = 2;
        v.barswidth = 50;
        auto *eq = new BasicShapesItem(QRectF(0, 0, 100, 100), 0, 0, false, v);
        // The scene keeps the item to the end and deletes it, so there is no delete here, unlike
        // in the tests that go through render.
        QGraphicsScene scene(0, 0, 300, 300);
        scene.addItem(eq);
        eq->setPos(20, 100);
        QImage image(300, 300, QImage::Format_ARGB32);
        image.fill(sentinel);
        QPainter painter(&image);
        scene.render(&painter, QRectF(0, 0, 300, 300), QRectF(0, 0, 300, 300));
        painter.end();
        const int top = 100;
        // With two bars of 50 % the first covers x = 12.5 to 37.5 of the item, so the scene x of
        // 45 is its middle. One sample is 2 pixels below the element's top and one 2 pixels above
        // it, clear of a smoothed edge.
        QCOMPARE(QColor(image.pixel(45, top + 2)), QColor(Qt::red));
        QCOMPARE(QColor(image.pixel(45, top - 2)), sentinel);
    }

    void placeholdersStayInTheirSquare_data()
    {
        QTest::addColumn<Shape>("shapetype");
        QTest::addColumn<QRect>("square");
        QTest::newRow("video") << Shape::Video << QRect(85, 35, 30, 30);
        QTest::newRow("browser") << Shape::Browser << QRect(90, 40, 20, 20);
    }
    void placeholdersStayInTheirSquare()
    {
        // The compiled-in placeholder is found, drawn, and clipped to its square.
        QFETCH(Shape, shapetype);
        QFETCH(QRect, square);
        auto *item = new BasicShapesItem(QRectF(0, 0, 200, 100), 0, 0, false, colouredValues(shapetype));
        const QImage image = render(item);
        int inside = 0, outside = 0;
        for (int y = 1; y < 99; ++y)
            for (int x = 1; x < 199; ++x) {
                const bool fill = at(image, x, y) == QColor(Qt::red);
                // The square is widened by one pixel so that a smoothed or rounded edge does not
                // count as drawn outside. Inside, one pixel that differs from the fill is enough
                // to show that the placeholder was found.
                if (square.adjusted(-1, -1, 1, 1).contains(x, y))
                    inside += !fill;
                else
                    outside += !fill;
            }
        QVERIFY(inside > 0);
        QCOMPARE(outside, 0);
        delete item;
    }

    void songPositionBandTakesItsColour()
    {
        // Only the high band, in the fill colour: every pixel drawn is that colour
        // (or the canvas blended with it), nothing else.
        ItemValues v = colouredValues(Shape::Songpos);
        v.fill = Qt::green;
        // An invalid QColor switches its band off, which leaves the high band alone.
        v.selfill = v.overfill = v.overselfill = QColor();
        auto *song = new BasicShapesItem(QRectF(0, 0, 200, 80), 0, 0, false, v);
        const QImage image = render(song);
        int green = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 200; ++x) {
                const QColor c = at(image, x, y);
                green += c == QColor(Qt::green);
                // Pure green has no red or blue, so blending it over the canvas can only lower
                // these two. A pixel with more of either came from another colour.
                QVERIFY(c.red() <= sentinel.red() && c.blue() <= sentinel.blue());
            }
        QVERIFY(green > 0);

        // With no colours at all nothing is drawn, not even a dark played part.
        delete song;
        v.fill = QColor();
        song = new BasicShapesItem(QRectF(0, 0, 200, 80), 0, 0, false, v);
        const QImage blank = render(song);
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 200; ++x)
                QCOMPARE(at(blank, x, y), sentinel);
        delete song;
    }

    void songPositionMarksAndScratchNeedle()
    {
        ItemValues v = colouredValues(Shape::Songpos);
        v.fill = v.selfill = v.overfill = QColor(); // no band pictures
        // This colour paints the played part and not a band picture, so it can stay set while the
        // three band colours are switched off.
        v.overselfill = Qt::blue;
        v.cuehascue = v.cuehascuedown = v.cuehasline = true;
        v.cuemarkersize = 20;
        v.cuemarkerline = 4;
        auto *song = new BasicShapesItem(QRectF(0, 0, 200, 80), 0, 0, false, v);
        QImage image = render(song);
        QCOMPARE(at(image, 150, 40), QColor(Qt::white)); // cue line at three quarters
        // The marker spans x = 140 to 160 at the top edge and narrows to a tip at y = 20. At y = 3
        // it still reaches from about 141.5 to 158.5, so 144 is inside it, yet outside the cue
        // line from 148 to 152.
        QCOMPARE(at(image, 144, 3), QColor(Qt::white));  // top marker
        QCOMPARE(at(image, 144, 77), QColor(Qt::white)); // bottom marker
        QCOMPARE(at(image, 144, 40), sentinel);
        // The played part ends at 200 / 3, about 66. The point at 30 is tinted, and the one at 90
        // must be untouched canvas. The colour is translucent, so only the direction of the change
        // is checked.
        const QColor played = at(image, 30, 40); // blue at alpha 120 over the canvas
        QVERIFY(played.blue() > sentinel.blue() && played.red() < sentinel.red());
        QCOMPARE(at(image, 90, 40), sentinel);
        delete song;

        v = colouredValues(Shape::Scratch);
        auto *scratch = new BasicShapesItem(QRectF(0, 0, 200, 80), 0, 0, false, v);
        image = render(scratch);
        // The needle covers x = 99 to 101, which is exactly the pixels 99 and 100.
        QCOMPARE(at(image, 99, 40), QColor(Qt::red));
        QCOMPARE(at(image, 100, 40), QColor(Qt::red));
        QVERIFY(!scratch->pixmap.isNull()); // the picture stays in the item
        delete scratch;
    }

    void paintingNeverAsksForMore_data()
    {
        QTest::addColumn<Shape>("shapetype");
        for (int code : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 19, 20, 21, 22, 23})
            QTest::newRow(qPrintable(QString::number(code))) << Shape(code);
    }
    void paintingNeverAsksForMore()
    {
        // Neither a repaint nor a geometry change may come out of a paint,
        // or an idle canvas keeps redrawing.
        QFETCH(Shape, shapetype);
        QGraphicsScene scene(0, 0, 400, 300);
        QGraphicsView view(&scene);
        view.resize(420, 320);
        ItemValues v = colouredValues(shapetype);
        // Large, nonzero values give the optional parts of the different shapes something to draw,
        // so that more of the painting code runs. Fields that a shape does not use do no harm.
        v.angle = v.lines = v.cellsnb = v.barsnumber = v.joglogoborderwd = 8;
        v.faderwidth = v.faderlinewidth = v.margin = v.barswidth = v.cuemarkerline = 50;
        v.faderheight = v.faderlineheight = v.cellheight = 50;
        v.ringsize = v.cellradius = v.eqbass = v.cuemarkersize = 10;
        v.knobsize = v.eqmirror = 30;
        v.texttext = "://Resources/cover_image.png";
        v.frommiddle = v.cuehascue = v.hasimage = true;
        v.previewstate = 1;
        auto *item = new BasicShapesItem(QRectF(0, 0, 150, 150), 4, 2, false, v);
        scene.addItem(item);
        item->setSelected(true);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // This first paint may still load pictures and settle the updates caused by adding and
        // selecting the item. Processing the events lets those finish before anything is counted.
        view.viewport()->repaint();
        QCoreApplication::processEvents();
        const QRectF bounds = item->boundingRect();
        // The spy must come after that settling, or it would count changes that have nothing to do
        // with painting.
        QSignalSpy changed(&scene, &QGraphicsScene::changed);
        view.viewport()->repaint();
        // The scene reports changes later, through the event loop, not during the paint itself.
        // Several rounds give an update requested by the paint time to arrive.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(changed.count(), 0);
        // Bounds that move during a paint would leave the scene's record of the item out of date,
        // so they must equal those read before the counted repaint.
        QCOMPARE(item->boundingRect(), bounds);
    }
};

LUMAFORM_TEST_MAIN(TstCanvasPreview)
#include "tst_canvas_preview.moc"
