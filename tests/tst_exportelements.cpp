// The pictures and skin XML blocks of every element type beyond buttons and
// images: where each renderer places its pictures, what it paints, the exact
// bytes of each writer, and one export holding every type.
#include "testenv.h"

#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "elements/registry.h"
#include "elements/templates.h"
#include "export/savew.h"
#include "export/skinxml.h"
#include "export/spritesheet.h"
#include "scripteddialogs.h"
#include "skincheck.h"
#include "ui_mainwindow.h"

#include <QComboBox>
#include <QDomDocument>
#include <QImage>
#include <QBuffer>
#include <QImageWriter>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <functional>

#include "exportfixture.h"

using Map = QMap<QString, QString>;

// Table columns travel through QVariant, so their type is declared to Qt's meta-type system, and
// the macro has to stand at global scope. The alias also spares the macro the comma inside
// QMap<QString, QString>, which the preprocessor would take for a second argument.
Q_DECLARE_METATYPE(Map)

namespace {

using registry::Type;
using templates::Side;

// Deck-1 elements as their templates make them, with the few values the
// tables below are worked out for.
Map knob()
{
    // The tables below count on this template being 50 x 50 with all four pictures on and an angle
    // of 145. Each picture takes a cell of 60, the side plus a gutter of 5 on both sides, so four
    // of them move the cursor by 240.
    return registry::builtin(Type::Knob, Side::Left);
}

// Counted on below as 30 x 100 with a handle of 27 x 10 and a handle outline of 1. The off and on
// strips and the handle each take a cell of 40 x 110.
Map fader()
{
    return registry::builtin(Type::Fader, Side::Left);
}

// The position (10, 20) is neither zero nor the same in both directions, so a swapped or forgotten
// coordinate shows. With a size of 20 x 100 the strip lies 2 pixels inside the element: 12, 22 and
// 16 x 96.
Map meter()
{
    return with(registry::builtin(Type::Meter, Side::Left), {{"posx", "10"}, {"posy", "20"}});
}

// Solid fills let the pixel tests compare exact colours, and the two fills differ so that swapped
// rings show. The hole takes 60 % of 70, a diameter of 42 around the middle of the cell.
Map roundmeter()
{
    return with(registry::builtin(Type::RoundMeter, Side::Left),
                {{"width", "70"}, {"height", "70"}, {"knobsize", "60"}, {"borderwd", "1"}, {"fillgrad", "0"},
                 {"fill", "#ff3eabf3"}, {"selfill", "#ff282828"}, {"click", "nothing"}});
}

// Wheel, ring, marker and centre cap each get their own solid colour, so a pixel tells which part
// was painted there. At 100 x 100 a cell is 110 wide, and the pictures start at 5, 115, 225 and so
// on.
Map jog()
{
    return with(registry::builtin(Type::Jog, Side::Left),
                {{"posx", "10"}, {"posy", "20"}, {"fillgrad", "0"}, {"fill", "#ff282828"}, {"selfill", "#ff141414"},
                 {"overselfill", "#ffffffff"}, {"overselfillgrad", "0"}, {"faderfill", "#ff464646"},
                 {"faderfillgrad", "0"}, {"joglogoborderwd", "1"}});
}

// Four different colours, because the writer hands them to four attributes: fill to colorHigh,
// selfill to colorMed, overfill to colorBass and overselfill to colorPlayed. With equal colours a
// mix-up would go unseen.
Map songpos()
{
    return with(registry::builtin(Type::Songpos, Side::Left), {{"fill", "#ffffffff"}, {"selfill", "#ffc8c8c8"},
                                                      {"overfill", "#ff969696"}, {"overselfill", "#ff3eabf3"}});
}

Map scratch()
{
    return with(registry::builtin(Type::Scratch, Side::Left), {{"deck", "1"}, {"posx", "0"}, {"posy", "0"}});
}

// Keys as placed: the sprite positions a renderer wrote.
Map placed(const Map &element, const QStringList &keys)
{
    Map out;
    for (const QString &key : keys) {
        // An absent key is left out, not inserted as empty, so a table can tell a picture that was
        // not placed from one placed wrongly. The knob without pictures therefore compares equal
        // to an empty map.
        if (element.contains(key))
            out.insert(key, element.value(key));
    }
    return out;
}

// The list serves three checks: placement compares these keys, lets them alone change among the
// keys an element came with, and hostileNumbers requires the added ones to be numbers. A renderer
// that writes a new place needs its key here, or no table row can see it.
const QStringList spriteKeys = {
    "upposx", "upposy", "selposx", "selposy", "filloffposx", "filloffposy", "fillonposx", "fillonposy",
    "faderposx", "faderposy", "slideroffposx", "slideroffposy", "slideronposx", "slideronposy",
    "sliderfaderposx", "sliderfaderposy", "sliderfaderwidth", "sliderfaderheight", "meterposx", "meterposy",
    "meterwidth", "meterheight", "meteroffposx", "meteroffposy", "meteronposx", "meteronposy", "clipmaskx",
    "clipmasky", "clipmaskw", "clipmaskh", "logowidth", "logoheight", "uplogoposx", "uplogoposy", "maskx",
    "masky", "needlex", "needley"};

} // namespace

// Checks the export in layers. The sheet tests compare a measured layout with drawn ones,
// placement and pixels look at single renderers, blocks compares the writers' text, and
// exportEveryType runs the window's own export and reads the result back. Renderers take the
// element by reference and write sprite positions into it, which the writers later copy into the
// XML, so drawing has to come before writing. Each function with a _data partner runs once for
// each row of that table.
class TstExportElements : public QObject
{
    Q_OBJECT

    static int add(MainWindow &w, const Map &map, int stack)
    {
        // Both flags are set to 0 whatever the template holds. The stack number starts at 1 here,
        // because entry 0 of the window's properties is the skin itself.
        return addElement(w, with(map, {{"delete", "0"}, {"remove", "0"}}), stack);
    }

private slots:
    // ---- the sheet's rows ----------------------------------------------

    // The sheet is laid out once without drawing, to take the rows it needs
    // at once: that layout must be the drawn one, place for place, and a
    // sheet reserved by it must draw what one grown as it is drawn draws.
    void measuredLayoutIsTheDrawnOne_data()
    {
        // At 300 pixels many elements cannot share a row, so the run goes through the wrapping
        // code. At 1280 several stand side by side, which tests the row's height when neighbours
        // differ in size.
        QTest::addColumn<int>("width");
        QTest::newRow("narrow sheet, a row for each") << 300;
        QTest::newRow("skin-wide sheet") << 1280;
    }

    void measuredLayoutIsTheDrawnOne()
    {
        QFETCH(int, width);
        QList<Map> elements;
        // Three rounds put the same types at different places in a row. The middle round takes the
        // right-hand templates, and the extra round meter gets outlines of 0, 8 and 16.
        for (int round = 0; round < 3; ++round) {
            for (const registry::Record &r : registry::all()) {
                // Types without a renderer, such as the text zone, have no pictures and take no
                // part in the layout.
                if (r.renderer)
                    elements << registry::builtin(r.type, round == 1 ? Side::Right : Side::Left);
            }
            elements << with(roundmeter(), {{"borderwd", QString::number(8 * round)}});
        }
        // Renderers write into the maps they are given, so each sheet gets its own copy of the
        // list. What is compared afterwards is where each run placed every picture.
        auto drawAll = [&](sprite::Sheet &sheet, QList<Map> &maps) {
            sprite::Pictures pictures;
            for (Map &e : maps) {
                sprite::rendererFor(e.value("type"))(e, sheet, pictures);
                // This gap between elements must be the same in all three runs, or the rows would
                // break at different places.
                sheet.cursor.x += 10;
            }
        };
        QList<Map> measured = elements, reserved = elements, grown = elements;
        sprite::Sheet layout = sprite::Sheet::measuring(width, 40);
        drawAll(layout, measured);
        QVERIFY(layout.image().isNull()); // nothing held
        // The fourth argument reserves rows up front. It takes tallest() and not height(), since
        // the sheet can be taller for a while than it is at the end, when a shorter picture has
        // trimmed its row.
        sprite::Sheet atOnce(width, 40, Qt::darkGray, layout.tallest());
        drawAll(atOnce, reserved);
        sprite::Sheet asDrawn(width, 40, Qt::darkGray);
        drawAll(asDrawn, grown);
        // Equal maps mean equal positions for every element. Comparing measured with reserved and
        // reserved with grown ties all three runs together.
        QCOMPARE(measured, reserved);
        QCOMPARE(reserved, grown);
        QCOMPARE(layout.height(), atOnce.height());
        QCOMPARE(layout.tallest(), atOnce.tallest());
        QCOMPARE(atOnce.tallest(), asDrawn.tallest());
        // Positions alone would not show paint lost or left over when the image grows, so the
        // pixels are compared as well.
        QVERIFY(atOnce.image() == asDrawn.image());
    }

    // Every pictured type of the registry: one whose pictures keep their
    // shape whatever its height, drawn from its width alone (circles and
    // squares), is as high as wide wherever its size is given, so that no
    // height is typed that the skin would not show; one whose pictures take
    // its height keeps the height it is given.
    void heightFollowsWidthAsDrawn_data()
    {
        QTest::addColumn<Type>("type");
        for (const registry::Record &r : registry::all())
            if (r.renderer)
                QTest::newRow(r.name.toLatin1()) << r.type;
    }

    void heightFollowsWidthAsDrawn()
    {
        QFETCH(Type, type);
        const Map element = registry::builtin(type, Side::Left);
        const int width = element.value("width").toInt();
        // With a width of 0 both heights tried below would be 0 too, and the comparison would
        // prove nothing.
        QVERIFY(width > 0);
        // Where the pictures cover the sheet, which holds them in one row.
        auto coverage = [&](int height) {
            // Only the height changes between the two calls; the width stays the template's.
            // Reducing the sheet to its alpha keeps the shape and drops the colours.
            Map e = with(element, {{"height", QString::number(height)}});
            sprite::Sheet sheet(2000, 1, Qt::transparent);
            sprite::Pictures pictures;
            sprite::rendererFor(e.value("type"))(e, sheet, pictures);
            return sheet.image().convertToFormat(QImage::Format_Alpha8);
        };
        // A knob of 50 gives the same circles at heights 50 and 100. A fader, drawn to its height,
        // comes out longer in the second picture.
        const QImage square = coverage(width), tall = coverage(2 * width);
        // The second condition keeps the copy below inside the tall image. QImage::copy would fill
        // rows past the end with transparent pixels and could hide a difference.
        QVERIFY(square.height() > 1 && tall.height() >= square.height());
        bool same = tall.copy(square.rect()) == square;
        // The taller sheet may have extra rows as long as they are empty: reserving more room is
        // not the same as drawing more. The loop stops at the first row with paint.
        for (int y = square.height(); same && y < tall.height(); ++y) {
            const uchar *line = tall.constScanLine(y);
            same = std::all_of(line, line + tall.width(), [](uchar alpha) { return alpha == 0; });
        }
        // The flag is compared in both directions, so a type wrongly marked and a type wrongly
        // left unmarked both fail.
        QCOMPARE(registry::record(type).heightFollowsWidth, same);
    }

    // An outline wider than its picture ends at the picture's edge: the row
    // below the sheet's last stays transparent as the sheet takes it.
    void rowsBelowTheSheetStayClear()
    {
        // The sheet is 600 wide. The first meter ends near 170, and the 500-wide one no longer
        // fits beside it, so it has to open a new row and make the sheet grow.
        Map ring = with(roundmeter(), {{"borderwd", "16"}});
        Map next = with(roundmeter(), {{"width", "500"}, {"height", "500"}});
        auto draw = [&](sprite::Sheet &sheet, int *below) {
            sprite::Pictures pictures;
            sprite::drawroundmeter(ring, sheet, pictures);
            *below = sheet.height();
            // The height is noted before this step, while the first meter is still the last thing
            // on the sheet. Its value is the index of the first row beyond that sheet: 10 + 80 =
            // 90, so rows 0 to 89 are in it.
            sheet.cursor.x += 10;
            sprite::drawroundmeter(next, sheet, pictures);
        };
        int below = 0;
        sprite::Sheet layout = sprite::Sheet::measuring(600, 10);
        draw(layout, &below);
        // With all rows reserved, the memory below row 90 is already there while the first outline
        // is painted. Paint running over the edge would land in it and show up later.
        sprite::Sheet sheet(600, 10, Qt::darkGray, layout.tallest());
        draw(sheet, &below);
        // The next picture starts a row further down, past the gutter.
        QVERIFY(next.value("upposy").toInt() > below);
        const QImage image = sheet.image();
        for (int x = 0; x < image.width(); ++x)
            QVERIFY2(qAlpha(image.pixel(x, below)) == 0, qPrintable(QString("x %1").arg(x)));
        // The outline's own rows are drawn.
        QVERIFY(qAlpha(image.pixel(ring.value("upposx").toInt() + 35, below - 6)) > 0);
    }

    // Rows the sheet gives up when it is trimmed start transparent when it
    // takes them back, whatever was painted into them before; rows it kept
    // keep their paint. The same whether the rows were reserved at once or
    // grown into.
    void rowsBackInTheSheetStartClear_data()
    {
        QTest::addColumn<bool>("reserved");
        QTest::newRow("reserved at once") << true;
        QTest::newRow("grown as drawn") << false;
    }

    void rowsBackInTheSheetStartClear()
    {
        QFETCH(bool, reserved);
        // The outline doubles as a marker: rings with an outline of 40 get a probe below, the
        // others only take up room.
        auto ring = [](int side, int outline) {
            return with(roundmeter(), {{"width", QString::number(side)}, {"height", QString::number(side)},
                                       {"borderwd", QString::number(outline)}});
        };
        const Map dot = {{"type", "image"}, {"width", "10"}, {"height", "10"}};
        // Twice over: a ring with paint 10 rows below it, in rows the sheet
        // grew ahead; a dot in its row that trims them away; a large ring
        // whose growth takes them back.
        const QList<Map> elements = {ring(70, 1), ring(70, 40), dot, ring(100, 1),
                                     ring(40, 1), ring(110, 40), dot, ring(100, 1)};
        auto drawAll = [&](sprite::Sheet &sheet, const std::function<void(const Map &)> &drawn) {
            sprite::Pictures pictures;
            // The loop works on a copy, because the renderer writes positions into the element and
            // the list is drawn twice when rows are reserved.
            for (Map e : elements) {
                sprite::rendererFor(e.value("type"))(e, sheet, pictures);
                // The callback runs after the element is drawn and before the cursor moves on, so
                // it sees the positions just written and the height this element left behind.
                drawn(e);
                sheet.cursor.x += 10;
            }
        };
        int rows = 0;
        // Without the measuring pass rows stays 0, so nothing is reserved and the sheet grows as
        // it draws. Both ways must end in the same picture.
        if (reserved) {
            sprite::Sheet layout = sprite::Sheet::measuring(300, 10);
            drawAll(layout, [](const Map &) {});
            rows = layout.tallest();
        }
        // Ten rows below each marked ring: the paint put there through the
        // sheet's canvas and the fewest rows the sheet had since.
        struct Probe
        {
            QPoint at;
            int alpha, fewest;
        };
        QList<Probe> probes;
        sprite::Sheet sheet(300, 10, Qt::transparent, rows);
        drawAll(sheet, [&](const Map &e) {
            // Existing probes are updated after each element, marked or not, which is why this
            // comes before the early return: the dot that trims the sheet is itself unmarked.
            for (Probe &p : probes)
                p.fewest = qMin(p.fewest, sheet.height());
            if (e.value("borderwd") != "40")
                return;
            const int side = e.value("width").toInt();
            for (const QString ring : {"up", "sel"}) {
                const QPoint at(e.value(ring + "posx").toInt() + side / 2, e.value(ring + "posy").toInt() + side + 10);
                // The painter is a temporary and ends with this statement. It has to be finished
                // before the image is read on the next line.
                QPainter(&sheet.canvas()).fillRect(QRect(at, QSize(1, 1)), Qt::black);
                // The alpha is read back at once, and a probe that left no paint fails below.
                // Without that check a point outside the canvas would pass as a cleared row.
                probes.append({at, pixel(sheet.image(), at.x(), at.y()).alpha(), sheet.height()});
            }
        });
        const QImage image = sheet.image();
        int back = 0;
        for (const Probe &p : probes) {
            const QString where = QString("(%1, %2)").arg(p.at.x()).arg(p.at.y());
            QVERIFY2(p.alpha > 0, qPrintable(where));
            const int now = pixel(image, p.at.x(), p.at.y()).alpha();
            // A sheet of height h holds rows 0 to h - 1, so row y stayed in it throughout only if
            // the fewest rows were more than y. In that case the paint must be unchanged.
            if (p.fewest > p.at.y()) {
                QVERIFY2(now == p.alpha, qPrintable(where));
            } else {
                // The row was given up at some point and taken back, so the probe's paint must be
                // gone.
                ++back;
                QVERIFY2(now == 0, qPrintable(where));
            }
        }
        // Two marked rings with two pictures each make four probes, and three of them must go
        // through the trim. The count proves that the list really causes trimming; a changed
        // layout could otherwise leave the test with nothing to check.
        QCOMPARE(back, 3);
    }

    // A sheet whose layout is taller than any sheet may be is told as such,
    // before any memory is taken for it.
    void tooTallIsToldBeforeDrawing()
    {
        sprite::Sheet layout = sprite::Sheet::measuring(400, 10);
        sprite::Pictures pictures;
        // A picture 300 wide leaves no room for a second one on a sheet of 400, so each ring gets
        // its own row. Three meters make six rows of 15000 each, and three rows, 45000 pixels, are
        // already past the limit.
        for (int k = 0; k < 3; ++k) {
            Map e = with(roundmeter(), {{"width", "300"}, {"height", "15000"}});
            sprite::drawroundmeter(e, layout, pictures);
        }
        QVERIFY(layout.tooLarge());
        QString error;
        // A measuring sheet holds no image, so the refusal can come from the height alone. It must
        // come before the file is opened, or an empty tall.png would stay behind.
        QVERIFY(!layout.save(testenv::home().path() + "/tall.png", &error));
        QVERIFY2(error.contains("larger than 32767 pixels"), qPrintable(error));
        QVERIFY(!QFileInfo::exists(testenv::home().path() + "/tall.png"));
    }

    // skin.png goes straight into its file: byte for byte what the encoder
    // makes of the sheet in memory, at quality 100.
    void savedSheetIsTheEncodedSheet()
    {
        // A half-clear colour for the band makes the alpha channel part of the comparison.
        sprite::Sheet sheet(640, 30, QColor(10, 20, 30, 200));
        sprite::Pictures pictures;
        for (Map e : {knob(), fader(), meter(), roundmeter(), jog(), songpos(), scratch()}) {
            sprite::rendererFor(e.value("type"))(e, sheet, pictures);
            sheet.cursor.x += 10;
        }
        const QString path = testenv::home().path() + "/sheet.png";
        QString error;
        QVERIFY2(sheet.save(path, &error), qPrintable(error));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        // For PNG, Qt turns the quality into a compression level. Pixels do not depend on it but
        // the bytes do, so it has to match what save() uses.
        writer.setQuality(100);
        QVERIFY(writer.write(sheet.image()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll() == bytes);
    }

    // ---- placement ---------------------------------------------------

    void placement_data()
    {
        QTest::addColumn<Map>("element");
        QTest::addColumn<int>("sheetWidth");
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("startX");
        QTest::addColumn<Map>("keys");
        // The three numbers are cursor.x, cursor.y and cursor.max: the next free column, the top
        // of the current row and the row's lower end. For the knob they are 4 x 60 = 240, the
        // band's 100, and 100 + 60 = 160.
        QTest::addColumn<QList<int>>("cursor");
        QTest::addColumn<int>("sheetHeight");

        // The pictures start 5 pixels inside their cells, hence x = 5, 65, 125 and 185, and y =
        // 100 + 5.
        QTest::newRow("knob, four pictures")
            << knob() << 1920 << 100 << 0
            << Map{{"upposx", "5"}, {"upposy", "105"}, {"filloffposx", "65"}, {"filloffposy", "105"},
                   {"fillonposx", "125"}, {"fillonposy", "105"}, {"faderposx", "185"}, {"faderposy", "105"}}
            << QList<int>{240, 100, 160} << 160;
        // Pictures that are switched off take no cell, so the pointer moves up to the first one.
        // The old value in upposx stays: a renderer writes the keys of what it draws and does not
        // clear the rest.
        QTest::newRow("knob, pointer only")
            << with(knob(), {{"hasup", "0"}, {"hassel", "0"}, {"hasover", "0"}, {"upposx", "old"}}) << 1920 << 100
            << 0 << Map{{"upposx", "old"}, {"faderposx", "5"}, {"faderposy", "105"}} << QList<int>{60, 100, 160}
            << 160;
        // Cursor and row end stay where they were, but the sheet has already grown to 160, because
        // the row is reserved before it is known whether anything is drawn.
        QTest::newRow("knob, no picture") << with(knob(), {{"hasup", "0"}, {"hassel", "0"}, {"hasover", "0"},
                                                          {"hasoversel", "0"}})
                                          << 1920 << 100 << 0 << Map{} << QList<int>{0, 100, 100} << 160;
        // Its squares are as tall as it is wide: the row reserves the width.
        QTest::newRow("knob wider than tall")
            << with(knob(), {{"width", "60"}, {"height", "30"}, {"hassel", "0"}, {"hasover", "0"},
                             {"hasoversel", "0"}})
            << 1920 << 100 << 0 << Map{{"upposx", "5"}, {"upposy", "105"}} << QList<int>{70, 100, 170} << 170;
        // The handle, 27 x 10 at (86.5, 150), with its outline of 1 in whole
        // pixels.
        QTest::newRow("fader, handle with its outline")
            << fader() << 1920 << 100 << 0
            << Map{{"slideroffposx", "5"}, {"slideroffposy", "105"}, {"slideronposx", "45"},
                   {"slideronposy", "105"}, {"sliderfaderposx", "86"}, {"sliderfaderposy", "149"},
                   {"sliderfaderwidth", "28"}, {"sliderfaderheight", "12"}}
            << QList<int>{120, 100, 210} << 210;
        // Two cells of 40 fill 80 of the 100 pixels, so the handle's cell wraps. The new row
        // starts at 10 + 110 + 5 = 125. The handle, 10 high in 100, stands at 125 + 5 + 45 = 175;
        // half the outline moves its top to 174.5 and its bottom to 185.5, which whole pixels
        // widen to 174 and a height of 12.
        QTest::newRow("fader, handle on the next row")
            << fader() << 100 << 10 << 0
            << Map{{"slideroffposx", "5"}, {"slideroffposy", "15"}, {"slideronposx", "45"}, {"slideronposy", "15"},
                   {"sliderfaderposx", "6"}, {"sliderfaderposy", "174"}, {"sliderfaderwidth", "28"},
                   {"sliderfaderheight", "12"}}
            << QList<int>{40, 125, 235} << 230;
        // The strip keeps its inset of 2 on the sheet too: 5 + 2 = 7 in the first cell and 30 + 7
        // = 37 in the second. The same inset gives the size of 16 x 96 from 20 x 100.
        QTest::newRow("meter, vertical")
            << meter() << 1920 << 100 << 0
            << Map{{"meterposx", "12"}, {"meterposy", "22"}, {"meterwidth", "16"}, {"meterheight", "96"},
                   {"meteroffposx", "7"}, {"meteroffposy", "107"}, {"meteronposx", "37"}, {"meteronposy", "107"}}
            << QList<int>{60, 100, 210} << 210;
        // The cell is now 110 wide, so the on strip moves to 110 + 7 = 117, and the row needs 30
        // pixels instead of 110.
        QTest::newRow("meter, horizontal")
            << with(meter(), {{"orientation", "1"}, {"width", "100"}, {"height", "20"}}) << 1920 << 100 << 0
            << Map{{"meterposx", "12"}, {"meterposy", "22"}, {"meterwidth", "96"}, {"meterheight", "16"},
                   {"meteroffposx", "7"}, {"meteroffposy", "107"}, {"meteronposx", "117"}, {"meteronposy", "107"}}
            << QList<int>{220, 100, 130} << 130;
        // Without cells the strip's length along the meter is 0, while its width and both places
        // on the sheet stay as they were.
        QTest::newRow("meter, no cells")
            << with(meter(), {{"cellsnb", "0"}}) << 1920 << 100 << 0
            << Map{{"meterposx", "12"}, {"meterposy", "22"}, {"meterwidth", "16"}, {"meterheight", "0"},
                   {"meteroffposx", "7"}, {"meteroffposy", "107"}, {"meteronposx", "37"}, {"meteronposy", "107"}}
            << QList<int>{60, 100, 210} << 210;
        // The off strip's cell ends at 1880 + 30 = 1910, and another 30 would pass 1920. The on
        // strip goes to a new row at 100 + 110 + 5 = 215, and with its inset to x = 7, y = 222.
        QTest::newRow("meter, on strip on the next row")
            << meter() << 1920 << 100 << 1880
            << Map{{"meterposx", "12"}, {"meterposy", "22"}, {"meterwidth", "16"}, {"meterheight", "96"},
                   {"meteroffposx", "1887"}, {"meteroffposy", "107"}, {"meteronposx", "7"}, {"meteronposy", "222"}}
            << QList<int>{30, 215, 325} << 320;
        // Each ring's cell is 80 wide, 70 plus the two gutters, so the second ring starts at 85
        // and the cursor ends at 160.
        QTest::newRow("round meter, both rings")
            << roundmeter() << 1920 << 100 << 0
            << Map{{"upposx", "5"}, {"upposy", "105"}, {"selposx", "85"}, {"selposy", "105"}}
            << QList<int>{160, 100, 180} << 180;
        // The cells are the wheel, the mask, two rings and the marker. The mask takes 80 % of the
        // side in the middle of its cell: 110 + 5 + 10 = 125. The default logo has a size but no
        // picture, so uplogoposx is not written.
        QTest::newRow("jog, default logo: five cells")
            << jog() << 1920 << 100 << 0
            << Map{{"upposx", "5"}, {"upposy", "105"}, {"clipmaskx", "125"}, {"clipmasky", "115"},
                   {"clipmaskw", "80"}, {"clipmaskh", "80"}, {"logowidth", "25"}, {"logoheight", "25"},
                   {"filloffposx", "225"}, {"filloffposy", "105"}, {"fillonposx", "335"}, {"fillonposy", "105"},
                   {"faderposx", "445"}, {"faderposy", "105"}}
            << QList<int>{550, 100, 210} << 210;
        // An odd side makes the mask fractional: 111 + 5 + 10.1 = 126.1 becomes 127, and 80.8
        // becomes 81. The logo's own cell at 227 pushes the rings and the marker one cell on, and
        // six cells of 111 end at 666.
        QTest::newRow("jog, own logo: six cells, mask rounded up")
            << with(jog(), {{"width", "101"}, {"height", "101"}, {"customlogo", "0"}}) << 1920 << 100 << 0
            << Map{{"upposx", "5"}, {"upposy", "105"}, {"clipmaskx", "127"}, {"clipmasky", "116"},
                   {"clipmaskw", "81"}, {"clipmaskh", "81"}, {"logowidth", "25"}, {"logoheight", "25"},
                   {"uplogoposx", "227"}, {"uplogoposy", "105"}, {"filloffposx", "338"}, {"filloffposy", "105"},
                   {"fillonposx", "449"}, {"fillonposy", "105"}, {"faderposx", "560"}, {"faderposy", "105"}}
            << QList<int>{666, 100, 211} << 211;
        // The mask starts at 10 instead of 5, with 10 clear pixels on each side: 10 + 10 + 10 = 30
        // for the cursor. The sheet reaches 150, below the row's 140, because the mask also stands
        // 5 pixels lower.
        QTest::newRow("song position") << songpos() << 1920 << 100 << 0 << Map{{"maskx", "10"}, {"masky", "110"}}
                                        << QList<int>{30, 100, 140} << 150;
        // The mask, 14 wide, takes 34 with its margins, so the needle starts at 34 + 5 = 39. It is
        // 3 wide, and its cell of 13 ends at 47.
        QTest::newRow("scratch waveform")
            << scratch() << 1920 << 100 << 0
            << Map{{"maskx", "10"}, {"masky", "110"}, {"needlex", "39"}, {"needley", "105"}}
            << QList<int>{47, 100, 150} << 160;
        // From column 20 the mask's 34 reach 54, and the needle's 13 would pass 60. The needle
        // goes to the row at 10 + 50 + 5 = 65, at x = 5 and y = 70.
        QTest::newRow("scratch waveform, needle on the next row")
            << scratch() << 60 << 10 << 20
            << Map{{"maskx", "30"}, {"masky", "20"}, {"needlex", "5"}, {"needley", "70"}} << QList<int>{13, 65, 115}
            << 120;
    }

    void placement()
    {
        QFETCH(Map, element);
        QFETCH(int, sheetWidth);
        QFETCH(int, band);
        QFETCH(int, startX);
        QFETCH(Map, keys);
        QFETCH(QList<int>, cursor);
        QFETCH(int, sheetHeight);

        sprite::Sheet sheet(sheetWidth, band, Qt::transparent);
        sheet.cursor.x = startX;
        sprite::Pictures pictures;
        const sprite::Renderer render = sprite::rendererFor(element.value("type"));
        QVERIFY(render);
        // The renderer changes the element in place, so a copy is kept to show what it touched.
        const Map before = element;
        render(element, sheet, pictures);
        // Other than the sprite keys nothing is compared here, and a key that appears without
        // being expected fails just like a missing one.
        QCOMPARE(placed(element, spriteKeys), keys);
        QCOMPARE(QList<int>({sheet.cursor.x, sheet.cursor.y, sheet.cursor.max}), cursor);
        QCOMPARE(sheet.height(), sheetHeight);
        // Nothing but sprite keys changes.
        for (auto it = before.begin(); it != before.end(); ++it) {
            if (!spriteKeys.contains(it.key()))
                QCOMPARE(element.value(it.key()), it.value());
        }
    }

    // Numbers from a project file are outside input: no value may crash the
    // renderers, hang them, or make them write a key that is no number.
    void hostileNumbers_data()
    {
        QTest::addColumn<QString>("value");
        // The values cover a negative size, numbers that are not finite, one far outside the range
        // of int, sizes wider than the sheet and past its limit of 32767, both ends of int, and
        // text after a number.
        for (const char *value : {"-50", "nan", "inf", "-1e308", "3000", "40000", "-2147483648", "2147483647", "12.5x"})
            QTest::newRow(value) << QString(value);
    }

    void hostileNumbers()
    {
        QFETCH(QString, value);
        for (const Map &element : {knob(), fader(), meter(), roundmeter(), jog(), songpos(), scratch()}) {
            Map e = element;
            for (auto it = e.begin(); it != e.end(); ++it) {
                const QString key = it.key();
                // The type has to stay to find the renderer, and the switches stay so that the
                // pictures remain on and the bad numbers reach the drawing code. All other values
                // are replaced, colours included.
                if (key != "type" && !key.startsWith("has") && !key.startsWith("cuehas") && !key.startsWith("custom"))
                    it.value() = value;
            }
            sprite::Sheet sheet(400, 10, Qt::transparent);
            sprite::Pictures pictures;
            sprite::rendererFor(e.value("type"))(e, sheet, pictures);
            for (const QString &key : spriteKeys) {
                // A key the element already had carries the value put in above, so only keys added
                // by the renderer say anything about what it writes.
                if (e.contains(key) && !element.contains(key)) {
                    bool ok = false;
                    e.value(key).toDouble(&ok);
                    QVERIFY2(ok, qPrintable(e.value("type") + " " + key + " = " + e.value(key)));
                }
            }
            // The 10-pixel band is there from the start and must remain, whatever sizes were asked
            // for.
            QVERIFY(sheet.height() >= 10);
        }
    }

    // A mask drawn lower than its row keeps its last rows when a shorter
    // picture follows in the same row.
    void boxesKeepTheirBottomRows_data()
    {
        QTest::addColumn<Map>("element");
        QTest::newRow("song position") << songpos();
        QTest::newRow("scratch waveform") << scratch();
    }

    void boxesKeepTheirBottomRows()
    {
        QFETCH(Map, element);
        sprite::Sheet sheet(1920, 10, Qt::transparent);
        sprite::Pictures pictures;
        sprite::rendererFor(element.value("type"))(element, sheet, pictures);
        sheet.cursor.x += 10;
        Map shorter = {{"type", "image"}, {"width", "10"}, {"height", "10"}};
        // The dot is shorter than either mask, so it is the picture that could make the sheet trim
        // its row too far.
        sprite::drawimage(shorter, sheet, pictures);
        // Were the dot to wrap, it would end up below the mask and the test would no longer cover
        // a shared row. The value is the band's 10 plus the gutter of 5.
        QCOMPARE(shorter.value("upposy"), QString("15")); // the same row
        // The mask stands 5 pixels below its row's top, as tall as the
        // element, white where it shows nothing; nothing lies around it.
        const int bottom = element.value("masky").toInt() + element.value("height").toInt();
        // For the song position the mask runs from 20 to 50 and the sheet has 60 rows, so row 49
        // is the mask's last and row 50 can still be read to show that nothing lies below it.
        QVERIFY2(sheet.height() > bottom, qPrintable(QString("%1 <= %2").arg(sheet.height()).arg(bottom)));
        QCOMPARE(pixel(sheet.image(), element.value("maskx").toInt(), bottom - 1), QColor(Qt::white));
        QCOMPARE(pixel(sheet.image(), element.value("maskx").toInt(), bottom).alpha(), 0);
    }

    // ---- pixels ------------------------------------------------------

    void pixels_data()
    {
        QTest::addColumn<Map>("element");
        QTest::addColumn<QList<QPoint>>("points");
        QTest::addColumn<QStringList>("colours"); // "" for transparent

        // Sheets 1920 wide with a transparent 100-pixel band: the first cell at (5, 105).
        QTest::newRow("knob") << with(knob(), {{"fillgrad", "0"}})
                              << QList<QPoint>{{30, 130}, {6, 106}, {90, 107}, {90, 153}, {210, 120}, {210, 135}}
                              << QStringList{"#ff464646", "", "#ff282828", "", "#ff3eabf3", ""};
        // The points are the body beside the groove, the groove, the on strip, the handle, and the
        // empty part of the handle's cell above it.
        QTest::newRow("fader") << with(fader(), {{"overselfillgrad", "0"}, {"faderfillgrad", "0"}})
                               << QList<QPoint>{{9, 150}, {20, 150}, {60, 150}, {99, 155}, {87, 110}}
                               << QStringList{"#ff323232", "#ff000000", "#ff3eabf3", "#ff6e6e6e", ""};
        // One point lies on a scale line and one between two lines, so a moved line or a changed
        // line count is noticed.
        QTest::newRow("fader lines") << fader() << QList<QPoint>{{10, 126}, {10, 118}}
                                     << QStringList{"#ffb4b4b4", "#ff323232"};
        // The middle point, x = 5, lies in the 2 pixels between the cell's edge and the strip,
        // which must stay clear.
        QTest::newRow("meter") << meter() << QList<QPoint>{{15, 115}, {5, 150}, {45, 115}}
                               << QStringList{"#ff0a0a0a", "", "#ff3eabf3"};
        // Two points lie on the upper edge of each ring and one in the middle of the first hole,
        // at 5 + 35 = 40 and 105 + 35 = 140.
        QTest::newRow("round meter") << roundmeter() << QList<QPoint>{{40, 108}, {40, 140}, {120, 108}}
                                     << QStringList{"#ff3eabf3", "", "#ff282828"};
        // In order these are the wheel's middle, the mask cell outside its circle, the mask's
        // middle, the first ring and its open middle, then the marker above the centre and the
        // clear part below it.
        QTest::newRow("jog") << with(jog(), {{"customjoglogo", "1"}})
                             << QList<QPoint>{{55, 155}, {120, 110}, {165, 155}, {275, 108}, {275, 155}, {495, 130},
                                              {495, 170}}
                             << QStringList{"#ff282828", "", "#ff000000", "#ff141414", "", "#ffffffff", ""};
        // With customlogo at 0 the third cell holds the cap and not a ring, so the same point
        // (275, 155) that was clear above now has the cap's colour.
        QTest::newRow("jog centre cap") << with(jog(), {{"customlogo", "0"}})
                                        << QList<QPoint>{{275, 155}, {240, 115}}
                                        << QStringList{"#ff464646", ""};
        Map capless = with(jog(), {{"customlogo", "0"}});
        // Removing the key differs from an empty picture size: the cap keeps its cell, but without
        // a colour nothing may be painted into it.
        capless.remove("faderfill");
        QTest::newRow("jog centre cap without a colour") << capless << QList<QPoint>{{275, 155}} << QStringList{""};
        // The mask covers 10 to 20 across and 110 to 140 down. The switches turn on the line and
        // the lower mark, tested at (14, 130) and (18, 139); the clear points lie left and right
        // of the mask.
        QTest::newRow("song position") << with(songpos(), {{"cuehasline", "1"}, {"cuehascuedown", "1"}})
                                       << QList<QPoint>{{15, 112}, {7, 140}, {14, 130}, {18, 139}, {26, 110}}
                                       << QStringList{"#ff000000", "", "#ff000000", "#ff000000", ""};
        // The needle covers columns 39 to 41, so 40 is white and 43 is already past it.
        QTest::newRow("scratch waveform") << scratch() << QList<QPoint>{{17, 112}, {8, 150}, {40, 140}, {43, 140}}
                                          << QStringList{"#ff000000", "", "#ffffffff", ""};
    }

    void pixels()
    {
        QFETCH(Map, element);
        QFETCH(QList<QPoint>, points);
        QFETCH(QStringList, colours);
        sprite::Sheet sheet(1920, 100, Qt::transparent);
        sprite::Pictures pictures;
        sprite::rendererFor(element.value("type"))(element, sheet, pictures);
        const QImage image = sheet.image();
        for (int k = 0; k < points.size(); ++k) {
            const QColor got = pixel(image, points[k].x(), points[k].y());
            if (colours[k].isEmpty())
                QVERIFY2(got.alpha() == 0, qPrintable(QString("point %1: %2").arg(k).arg(got.name(QColor::HexArgb))));
            else
                QCOMPARE(got.name(QColor::HexArgb), colours[k]);
        }
    }

    // The knob ring's conical gradient: the end colour at the ring's right-hand
    // end, the first colour at its left-hand end; past 180 degrees the first
    // colour's stop falls away.
    void ringGradient_data()
    {
        // The ring is the only picture left on, so it stands in the first cell with its centre at
        // (30, 130). At 145 degrees to each side of the top it ends low on the right, near (44,
        // 147), and low on the left, near (15, 147).
        QTest::addColumn<QString>("angle");
        QTest::addColumn<QList<QPoint>>("points");
        QTest::addColumn<QStringList>("dominant"); // "red" or "blue"
        QTest::newRow("145 degrees") << "145" << QList<QPoint>{{44, 147}, {15, 147}} << QStringList{"blue", "red"};
        // At 200 degrees to each side the ring would cover 400 degrees and closes over itself. Top
        // and lower left must then both be near the end colour.
        QTest::newRow("200 degrees") << "200" << QList<QPoint>{{30, 108}, {15, 147}} << QStringList{"blue", "blue"};
    }

    void ringGradient()
    {
        QFETCH(QString, angle);
        QFETCH(QList<QPoint>, points);
        QFETCH(QStringList, dominant);
        Map ring = with(knob(), {{"hasup", "0"}, {"hasover", "0"}, {"hasoversel", "0"}, {"angle", angle},
                                 {"selfillgrad", "1"}, {"selfill", "#ffff0000"}, {"selfillend", "#ff0000ff"}});
        sprite::Sheet sheet(1920, 100, Qt::transparent);
        sprite::Pictures pictures;
        sprite::drawknob(ring, sheet, pictures);
        for (int k = 0; k < points.size(); ++k) {
            const QColor c = pixel(sheet.image(), points[k].x(), points[k].y());
            QCOMPARE(c.alpha(), 255);
            // The sampled pixels lie close to the gradient's ends but not exactly on them, so each
            // channel gets a tolerance of 35 instead of an exact colour.
            if (dominant[k] == "red")
                QVERIFY2(c.red() > 220 && c.blue() < 35, qPrintable(c.name()));
            else
                QVERIFY2(c.blue() > 220 && c.red() < 35, qPrintable(c.name()));
        }
    }


    // The round meter's hole: a whole-number diameter (75 × 50 % = 37, not
    // 37.5) at a real offset (18.75), so its edges fall inside pixels 23 and 60
    // while pixels 22 and 61 stay fully ringed.
    void roundMeterHole()
    {
        // An odd width brings out the rounding, and without an outline nothing but the ring's own
        // edge is measured. The hole runs from 5 + 18.75 = 23.75 to 60.75.
        Map ring = with(roundmeter(), {{"width", "75"}, {"height", "75"}, {"knobsize", "50"}, {"borderwd", "0"}});
        sprite::Sheet sheet(1920, 100, Qt::transparent);
        sprite::Pictures pictures;
        sprite::drawroundmeter(ring, sheet, pictures);
        const QImage image = sheet.image();
        // The first ring's cell starts at (5, 105); the hole's middle row is 142.
        QCOMPARE(pixel(image, 22, 142).alpha(), 255);
        // A hole of 37.5 would end at 61.25 and take a quarter of this pixel, so full alpha here
        // proves the whole-number diameter.
        QCOMPARE(pixel(image, 61, 142).alpha(), 255);
        // Pixel 23 is ring for three quarters, an alpha of about 191, and pixel 60 for one
        // quarter, about 64. The limits leave room for how the painter smooths edges.
        const int left = pixel(image, 23, 142).alpha(), right = pixel(image, 60, 142).alpha();
        QVERIFY2(left > 150 && left < 240, qPrintable(QString::number(left)));
        QVERIFY2(right > 20 && right < 110, qPrintable(QString::number(right)));
        QCOMPARE(pixel(image, 42, 142).alpha(), 0);
    }
    // ---- XML blocks --------------------------------------------------

    void blocks_data()
    {
        QTest::addColumn<Map>("element");
        QTest::addColumn<QString>("block");

        // Deck 1 is written as left and alignment 1 as left. Weight 50 adds no attribute, and the
        // rightclick value must not appear in the block.
        const Map text = {{"type", "text"}, {"deck", "1"}, {"posx", "10"}, {"posy", "20"}, {"width", "80"},
                          {"height", "20"}, {"text", "#ffffffff"}, {"textfont", "Arial"}, {"textsize", "14"},
                          {"textweight", "50"}, {"texttext", "TEXT"}, {"textalign", "1"}, {"textaction", ""},
                          {"click", ""}, {"rightclick", "never"}};
        QTest::newRow("text zone")
            << text
            << "\t\t<textzone deck=\"left\"  >\n\t\t\t<pos x=\"10\" y=\"20\" />\n"
               "\t\t\t<size width=\"80\" height=\"20\" />\n"
               "\t\t\t<text size=\"14\" font=\"Arial\" align=\"left\" color=\"#ffffffff\" text=\"TEXT\" />\n"
               "\t\t</textzone>\n";
        // Deck -1 leaves the attribute out, the click is trimmed, and the quote in the visibility
        // is escaped. A text action replaces the fixed text, weight 75 becomes bold, and an
        // alignment of 5 has no word and is left out.
        QTest::newRow("text zone, action wins, click and visibility")
            << with(text, {{"deck", "-1"}, {"textaction", "get_title"}, {"click", " play "},
                           {"visibility", "a\"b"}, {"textweight", "75"}, {"textalign", "5"}})
            << "\t\t<textzone action=\"play\"   visibility=\"a&quot;b\">\n\t\t\t<pos x=\"10\" y=\"20\" />\n"
               "\t\t\t<size width=\"80\" height=\"20\" />\n"
               "\t\t\t<text size=\"14\" font=\"Arial\" weight=\"bold\" color=\"#ffffffff\" action=\"get_title\" />\n"
               "\t\t</textzone>\n";
        // Entry 2 is empty and has no action, so it gets no line, while entry 4 has no text but is
        // written for its action. The size 12.5 is rounded to 13, and a click of blanks counts as
        // none.
        QTest::newRow("text group")
            << Map{{"type", "textgroup"}, {"deck", "1"}, {"posx", "0"}, {"posy", "0"}, {"width", "80"},
                   {"height", "20"}, {"textfont", "Arial"}, {"textsize", "12.5"}, {"textweight", "50"},
                   {"textalign", "0"}, {"click", " "}, {"textgroup1", "TEXT 1"}, {"textgroup2", ""},
                   {"textgroup3", "T3"}, {"textgroupaction4", "get_bpm"}, {"textgroupcolor1", "#ffffffff"},
                   {"textgroupcolor2", "#ffbebebe"}, {"textgroupcolor3", "#ff010101"}, {"textgroupcolor4", "#ffbebebe"}}
            << "\t\t<textzone group=\"horizontal\" scroll=\"yes\" deck=\"left\" align=\"center\"  >\n"
               "\t\t\t<pos x=\"0\" y=\"0\" />\n\t\t\t<size width=\"80\" height=\"20\" />\n"
               "\t\t\t<text size=\"13\" font=\"Arial\" color=\"#ffffffff\" text=\"TEXT 1\" />\n"
               "\t\t\t<text size=\"13\" font=\"Arial\" color=\"#ff010101\" text=\"T3\" />\n"
               "\t\t\t<text size=\"13\" font=\"Arial\" color=\"#ffbebebe\" action=\"get_bpm\" />\n"
               "\t\t</textzone>\n";

        const Map video = {{"type", "video"}, {"deck", "1"}, {"posx", "10"}, {"posy", "20"}, {"width", "200"},
                           {"height", "100"}, {"borderwd", "4"}, {"border", "#ff000000"}, {"fillgrad", "0"},
                           {"fill", "#ff101010"}, {"fillend", "#ff202020"}, {"click", "ignored"}};
        // A border of 4 moves the video in by 4 on each side: 10 becomes 14, and 200 becomes 192.
        // The button over it keeps the full area, and its actions follow from the deck, not from
        // the element's click.
        QTest::newRow("video, deck 1 with border")
            << video
            << "\t\t<square border=\"4\" border_color=\"#ff000000\" color=\"#ff101010\" >\n"
               "\t\t\t<pos x=\"10\" y=\"20\" />\n\t\t\t<size width=\"200\" height=\"100\" />\n\t\t</square>\n"
               "\t\t<video  source=\"channel\" chan=\"leftvideo\" >\n"
               "\t\t\t<pos x=\"14\" y=\"24\" />\n\t\t\t<size width=\"192\" height=\"92\" />\n\t\t</video>\n"
               "\t\t<button  action=\"deck leftvideo video_transition\" dblclick=\"video_crossfader 0%\" "
               "rightclick=\"video_crossfader 0% while_pressed\" >\n"
               "\t\t\t<pos x=\"10\" y=\"20\" />\n\t\t\t<size width=\"200\" height=\"100\" />\n\t\t</button>\n";
        // Deck 0 turns the source to master and changes the button's actions. Without a border the
        // video fills the whole square, and the visibility goes to the square and the video but
        // not to the button.
        QTest::newRow("video, master with gradient and visibility")
            << with(video, {{"deck", "0"}, {"borderwd", "0"}, {"fillgrad", "3"}, {"visibility", "v"}})
            << "\t\t<square visibility=\"v\" >\n"
               "\t\t\t<pos x=\"10\" y=\"20\" />\n\t\t\t<size width=\"200\" height=\"100\" />\n"
               "\t\t\t<gradient type=\"circular\" color1=\"#ff101010\" color2=\"#ff202020\" />\n\t\t</square>\n"
               "\t\t<video  source=\"master\" visibility=\"v\" >\n"
               "\t\t\t<pos x=\"10\" y=\"20\" />\n\t\t\t<size width=\"200\" height=\"100\" />\n\t\t</video>\n"
               "\t\t<button  action=\"video\" rightclick=\"video_output\" >\n"
               "\t\t\t<pos x=\"10\" y=\"20\" />\n\t\t\t<size width=\"200\" height=\"100\" />\n\t\t</button>\n";

        // The sprite places are typed in here because the writer copies what the keys hold. That
        // keeps this table apart from the renderers, whose own placement is tested above.
        const Map slider = with(fader(), {{"posx", "5"}, {"posy", "6"}, {"inverted", "1"}, {"slideroffposx", "5"},
                                          {"slideroffposy", "105"}, {"slideronposx", "45"},
                                          {"slideronposy", "105"}, {"sliderfaderposx", "87"},
                                          {"sliderfaderposy", "150"}, {"sliderfaderwidth", "27"},
                                          {"sliderfaderheight", "10"}});
        const QString sliderBody = "\t\t\t<pos x=\"5\" y=\"6\" />\n\t\t\t<size width=\"30\" height=\"100\" />\n"
                                   "\t\t\t<off x=\"5\" y=\"105\" />\n\t\t\t<on x=\"45\" y=\"105\" />\n"
                                   "\t\t\t<fader>\n\t\t\t\t<size width=\"27\" height=\"10\" />\n"
                                   "\t\t\t\t<pos x=\"87\" y=\"150\" />\n\t\t\t</fader>\n\t\t</slider>\n";
        QTest::newRow("fader, inverted vertical")
            << slider << "\t\t<slider deck=\"left\" orientation=\"vertical\"  action=\"nothing\"  direction=\"down\" >\n"
                             + sliderBody;
        // An inverted slider points down when vertical and left when horizontal. The blank double
        // click is left out, since an attribute with nothing in it would still be an action.
        QTest::newRow("fader, inverted horizontal with actions and visibility")
            << with(slider, {{"orientation", "1"}, {"rightclick", "cue"}, {"doubleclick", "  "}, {"visibility", "x"}})
            << "\t\t<slider deck=\"left\" orientation=\"horizontal\"  action=\"nothing\" rightclick=\"cue\"  "
               "direction=\"left\"  visibility=\"x\">\n"
                   + sliderBody;
        // Off, on and mouse mask all refer to the knob's one body picture. The two rings go into
        // the fill part, and the angle 145 becomes the range from -145 to +145.
        QTest::newRow("knob")
            << with(knob(), {{"deck", "2"}, {"upposx", "5"}, {"upposy", "105"}, {"faderposx", "185"},
                             {"faderposy", "105"}, {"filloffposx", "65"}, {"filloffposy", "105"},
                             {"fillonposx", "125"}, {"fillonposy", "105"}})
            << "\t\t<slider deck=\"right\" orientation=\"round\" action=\"nothing\"  >\n"
               "\t\t\t<pos x=\"0\" y=\"0\" />\n\t\t\t<size width=\"50\" height=\"50\" />\n"
               "\t\t\t<off x=\"5\" y=\"105\" />\n\t\t\t<on x=\"5\" y=\"105\" />\n"
               "\t\t\t<mousemask x=\"5\" y=\"105\" />\n"
               "\t\t\t<fader anglemin=\"-145\" anglemax=\"+145\" >\n"
               "\t\t\t\t<size width=\"50\" height=\"50\" />\n\t\t\t\t<pos x=\"185\" y=\"105\" />\n\t\t\t</fader>\n"
               "\t\t\t<fill>\n\t\t\t\t<off x=\"65\" y=\"105\" />\n\t\t\t\t<on x=\"125\" y=\"105\" />\n\t\t\t</fill>\n"
               "\t\t</slider>\n";

        // The meter's block leaves the visibility out, and the value put in here would show at
        // once if it were written. The empty click still gives a source attribute, as an empty
        // one.
        const Map meterPlaced = with(meter(), {{"click", ""}, {"meterposx", "12"}, {"meterposy", "22"},
                                               {"meterwidth", "16"}, {"meterheight", "96"}, {"meteroffposx", "7"},
                                               {"meteroffposy", "107"}, {"meteronposx", "37"},
                                               {"meteronposy", "107"}, {"visibility", "never written"}});
        const QString meterVisual = "\t\t\t<pos x=\"12\" y=\"22\" />\n\t\t\t<size width=\"16\" height=\"96\" />\n"
                                    "\t\t\t<off x=\"7\" y=\"107\" />\n\t\t\t<on x=\"37\" y=\"107\" />\n\t\t</visual>\n";
        QTest::newRow("meter")
            << meterPlaced
            << "\t\t<square radius=\"0\" border=\"1\" border_color=\"#ff000000\" color=\"#ff323232\" >\n"
               "\t\t\t<pos x=\"10\" y=\"20\" />\n\t\t\t<size width=\"20\" height=\"100\" />\n\t\t</square>\n"
               "\t\t<visual deck=\"left\" type=\"linear\" source=\"\" orientation=\"vertical\" >\n"
                   + meterVisual;
        // Deck -1 drops the attribute from the visual. The source is trimmed and its quotes
        // escaped, and a gradient replaces the color attribute with a line of its own.
        QTest::newRow("meter, gradient, no deck, horizontal")
            << with(meterPlaced, {{"borderwd", "0"}, {"fillgrad", "1"}, {"deck", "-1"}, {"orientation", "1"},
                                  {"click", " a \"b\""}})
            << "\t\t<square radius=\"0\" >\n"
               "\t\t\t<pos x=\"10\" y=\"20\" />\n\t\t\t<size width=\"20\" height=\"100\" />\n"
               "\t\t\t<gradient type=\"vertical\" color1=\"#ff323232\" color2=\"#ff323232\" />\n\t\t</square>\n"
               "\t\t<visual type=\"linear\" source=\"a &quot;b&quot;\" orientation=\"horizontal\" >\n"
                   + meterVisual;

        // The back takes every fill a square takes.
        const char *const backGradients[][2] = {{"2", "horizontal"}, {"3", "circular"}};
        // The rows cover the values 2 and 3; 0, the solid fill, and 1, the vertical gradient, are
        // covered by the two rows above.
        for (const auto &gradient : backGradients)
            QTest::addRow("meter, %s gradient", gradient[1])
                << with(meterPlaced, {{"fillgrad", gradient[0]}, {"fillend", "#ff646464"}})
                << "\t\t<square radius=\"0\" border=\"1\" border_color=\"#ff000000\" >\n"
                   "\t\t\t<pos x=\"10\" y=\"20\" />\n\t\t\t<size width=\"20\" height=\"100\" />\n"
                   "\t\t\t<gradient type=\"" + QString(gradient[1]) + "\" color1=\"#ff323232\" color2=\"#ff646464\" />\n"
                   "\t\t</square>\n"
                   "\t\t<visual deck=\"left\" type=\"linear\" source=\"\" orientation=\"vertical\" >\n"
                       + meterVisual;

        // The first ring, upposx, is the lit one and is written as on; the second, selposx, is
        // written as off.
        const Map roundPlaced = with(roundmeter(), {{"upposx", "5"}, {"upposy", "105"}, {"selposx", "85"},
                                                    {"selposy", "105"}});
        const QString roundBody = "\t\t\t<pos x=\"0\" y=\"0\" />\n\t\t\t<size width=\"70\" height=\"70\" />\n"
                                  "\t\t\t<on x=\"5\" y=\"105\" />\n\t\t\t<off x=\"85\" y=\"105\" />\n\t\t</visual>\n";
        QTest::newRow("round meter")
            << roundPlaced << "\t\t<visual deck=\"left\" type=\"circle\" source=\"nothing\" >\n" + roundBody;
        // Here a missing deck becomes master, unlike the meter above, where the attribute is left
        // out. Blank visibility is written as an empty attribute and not dropped.
        QTest::newRow("round meter, no deck is master, blank visibility")
            << with(roundPlaced, {{"deck", "-1"}, {"visibility", "  "}})
            << "\t\t<visual deck=\"master\" type=\"circle\" source=\"nothing\" visibility=\"\" >\n" + roundBody;

        // The logo's place, 600 and 700, is far from the others, so it is easy to see that it
        // appears only in the row where the logo is a picture.
        const Map jogPlaced = with(jog(), {{"upposx", "5"}, {"upposy", "105"}, {"clipmaskx", "125"},
                                           {"clipmasky", "115"}, {"clipmaskw", "80"}, {"clipmaskh", "80"},
                                           {"logowidth", "25"}, {"logoheight", "25"}, {"filloffposx", "225"},
                                           {"filloffposy", "105"}, {"fillonposx", "335"}, {"fillonposy", "105"},
                                           {"faderposx", "445"}, {"faderposy", "105"}, {"uplogoposx", "600"},
                                           {"uplogoposy", "700"}});
        // The wheel comes first and the scratch area last in both jog rows, and every part repeats
        // the element's own place. The shared pieces are put together here so the rows show just
        // what differs.
        const QString jogPlace = "\t\t\t<pos x=\"10\" y=\"20\" />\n\t\t\t<size width=\"100\" height=\"100\" />\n";
        const QString wheel = "\t\t<visual>\n" + jogPlace + "\t\t\t<off x=\"5\" y=\"105\" />\n\t\t</visual>\n";
        const QString rings = jogPlace + "\t\t\t<off x=\"225\" y=\"105\" />\n\t\t\t<on x=\"335\" y=\"105\" />\n"
                                         "\t\t</visual>\n";
        const QString marker = jogPlace + "\t\t\t<on x=\"445\" y=\"105\" />\n\t\t</visual>\n";
        const QString scratchArea = jogPlace + "\t\t\t<mousemask x=\"5\" y=\"105\" />\n\t\t</scratch>\n";
        // The logo of 25 stands in the middle of the 100-wide jog: 10 + 37.5 is cut to 47, and 20
        // + 37.5 to 57.
        QTest::newRow("jog, default logo")
            << jogPlaced
            << wheel + "\t\t<visual deck=\"left\" type=\"circle\" source=\"get position\">\n" + rings
                   + "\t\t<visual deck=\"left\" type=\"rotation\" source=\"get rotation\">\n" + marker
                   + "\t\t<logo circle=\"true\" >\n\t\t\t<pos x=\"47\" y=\"57\" />\n"
                     "\t\t\t<size width=\"25\" height=\"25\" />\n\t\t</logo>\n"
                     "\t\t<scratch  deck=\"left\">\n"
                   + scratchArea;
        // With a visibility all parts go into one group, so the condition is written once. The
        // cover takes the mask's area, 10 pixels inside the wheel, and the logo becomes a visual
        // with its own picture.
        QTest::newRow("jog, cover, logo picture, visibility, no deck")
            << with(jogPlaced, {{"customjoglogo", "1"}, {"rotatelogo", "1"}, {"customlogo", "2"},
                                {"visibility", "v"}, {"deck", "-1"}})
            << "\t<group visibility=\"v\">\n" + wheel
                   + "\t\t<cover  rotate=\"yes\">\n\t\t\t<pos x=\"20\" y=\"30\" />\n"
                     "\t\t\t<size width=\"80\" height=\"80\" />\n"
                     "\t\t\t<clipmask x=\"125\" y=\"115\" width=\"80\" height=\"80\" />\n\t\t</cover>\n"
                     "\t\t<visual type=\"circle\" source=\"get position\">\n"
                   + rings + "\t\t<visual type=\"rotation\" source=\"get rotation\">\n" + marker + "\t\t<visual>\n"
                   + jogPlace + "\t\t\t<off x=\"600\" y=\"700\" />\n\t\t</visual>\n\t\t<scratch >\n" + scratchArea
                   + "\t</group>\n";

        // The cue size is the mask's 10 pixels by the element's height, and the clip mask is the
        // place the renderer wrote.
        QTest::newRow("song position")
            << with(songpos(), {{"deck", "2"}, {"maskx", "10"}, {"masky", "110"}, {"visibility", " \"v\" "}})
            << "\t\t<songpos deck=\"right\" colorPlayed=\"#ff3eabf3\" colorBass=\"#ff969696\" colorMed=\"#ffc8c8c8\" "
               "colorHigh=\"#ffffffff\" visibility=\"&quot;v&quot;\" >\n"
               "\t\t\t<pos x=\"0\" y=\"0\" />\n\t\t\t<size width=\"300\" height=\"30\" />\n\t\t\t<cues>\n"
               "\t\t\t\t<size width=\"10\" height=\"30\" />\n\t\t\t\t<clipmask x=\"10\" y=\"110\" />\n"
               "\t\t\t</cues>\n\t\t</songpos>\n";
        // The needle is 3 wide and stands in the middle: 500 / 2 - 1 = 249. The height of 40
        // returns in the grid's position, the cue, the mask and the overlay.
        QTest::newRow("scratch waveform")
            << with(scratch(), {{"maskx", "10"}, {"masky", "110"}, {"needlex", "39"}, {"needley", "105"}})
            << "\t\t<scratchwave deck=\"left\" orientation=\"horizontal\" >\n"
               "\t\t\t<pos x=\"0\" y=\"0\" />\n\t\t\t<size width=\"500\" height=\"40\" />\n"
               "\t\t\t<grid mirrored=\"yes\" pos=\"+40\" background=\"no\" backgroundshaded=\"no\" height=\"5\" "
               "size=\"1\" mainsize=\"3\"  />\n"
               "\t\t\t<cue y=\"-3\" height=\"40+6\">\n\t\t\t\t<text dx=\"15\" dy=\"-1\" size=\"15\" />\n"
               "\t\t\t\t<mask width=\"14\" height=\"40\" x=\"10\" y=\"110\" />\n\t\t\t</cue>\n"
               "\t\t\t<overlay>\n\t\t\t\t<size width=\"3\" height=\"40\"/>\n\t\t\t\t<pos x=\"249\" y=\"0\"/>\n"
               "\t\t\t\t<background x=\"39\" y=\"105\"/>\n\t\t\t</overlay>\n\t\t</scratchwave>\n";
        // An odd width tests the middle again: (501 - 3) / 2 = 249, and with the position of 10
        // that makes 259.
        QTest::newRow("scratch waveform, vertical, odd width, no deck")
            << with(scratch(), {{"orientation", "1"}, {"deck", "-1"}, {"width", "501"}, {"posx", "10"},
                                {"height", "x"}})
            // A height that is no number is the 0 the sheet drew; keys never drawn read 0.
            << "\t\t<scratchwave orientation=\"vertical\" >\n"
               "\t\t\t<pos x=\"10\" y=\"0\" />\n\t\t\t<size width=\"501\" height=\"0\" />\n"
               "\t\t\t<grid mirrored=\"yes\" pos=\"+0\" background=\"no\" backgroundshaded=\"no\" height=\"5\" "
               "size=\"1\" mainsize=\"3\"  />\n"
               "\t\t\t<cue y=\"-3\" height=\"0+6\">\n\t\t\t\t<text dx=\"15\" dy=\"-1\" size=\"15\" />\n"
               "\t\t\t\t<mask width=\"14\" height=\"0\" x=\"0\" y=\"0\" />\n\t\t\t</cue>\n"
               "\t\t\t<overlay>\n\t\t\t\t<size width=\"3\" height=\"0\"/>\n\t\t\t\t<pos x=\"259\" y=\"0\"/>\n"
               "\t\t\t\t<background x=\"0\" y=\"0\"/>\n\t\t\t</overlay>\n\t\t</scratchwave>\n";

        // Squares and circles: the same lines, the square with its radius.
        const Map shape = {{"radius", "4"}, {"borderwd", "3"}, {"border", "#ff000000"}, {"fillgrad", "0"},
                           {"fill", "#ff101010"}, {"fillend", "#ff202020"}, {"posx", "1"}, {"posy", "2"},
                           {"width", "30"}, {"height", "40"}, {"deck", "2"}};
        const QString place = "\t\t\t<pos x=\"1\" y=\"2\" />\n\t\t\t<size width=\"30\" height=\"40\" />\n";
        const QString horizontal = "\t\t\t<gradient type=\"horizontal\" color1=\"#ff101010\" color2=\"#ff202020\" />\n";
        struct ShapeRow
        {
            const char *name;
            Map changes;
            QString squareHead, circleHead, gradient;
        };
        // One set of changes yields both a square and a circle row. The cases are a normal border,
        // a border that is no number, and a negative one; the last two count as no border. An
        // empty fillgrad gives neither colour nor gradient, and an empty radius reads as 0.
        const ShapeRow shapeRows[] = {
            {"border and solid fill", {},
             "<square radius=\"4\" border=\"3\" border_color=\"#ff000000\" color=\"#ff101010\" >",
             "<circle border=\"3\" border_color=\"#ff000000\" color=\"#ff101010\" >", ""},
            {"gradient and visibility", {{"borderwd", "x"}, {"fillgrad", "2"}, {"visibility", "a \"b\""}},
             "<square radius=\"4\"  visibility=\"a &quot;b&quot;\">", "<circle  visibility=\"a &quot;b&quot;\">",
             horizontal},
            {"nothing", {{"borderwd", "-2"}, {"fillgrad", ""}, {"radius", ""}}, "<square radius=\"0\" >",
             "<circle >", ""},
        };
        for (const ShapeRow &row : shapeRows) {
            QTest::addRow("square, %s", row.name) << with(with(shape, row.changes), {{"type", "square"}})
                                                  << "\t\t" + row.squareHead + "\n" + place + row.gradient
                                                         + "\t\t</square>\n";
            QTest::addRow("circle, %s", row.name) << with(with(shape, row.changes), {{"type", "circle"}})
                                                  << "\t\t" + row.circleHead + "\n" + place + row.gradient
                                                         + "\t\t</circle>\n";
        }

        const Map cover = {{"type", "cover"}, {"deck", "1"}, {"posx", "10"}, {"posy", "20"}, {"width", "80"},
                           {"height", "80"}, {"borderwd", "2"}, {"border", "#ff000000"}, {"fillgrad", "0"},
                           {"fill", "#ff101010"}, {"click", ""}};
        QTest::newRow("cover")
            << cover
            << "\t\t<square border=\"2\" border_color=\"#ff000000\" color=\"#ff101010\" >\n"
               "\t\t\t<pos x=\"10\" y=\"20\" />\n\t\t\t<size width=\"80\" height=\"80\" />\n\t\t</square>\n"
               "\t\t<cover deck=\"left\" >\n\t\t\t<pos x=\"12\" y=\"22\" />\n\t\t\t<size width=\"76\" height=\"76\" />\n"
               "\t\t</cover>\n";
        // The square keeps the position 1.5 as it was typed, while the cover, whose place is
        // calculated from the border, gets the whole number 1.
        QTest::newRow("cover, visibility and source")
            << with(cover, {{"deck", "0"}, {"borderwd", "0"}, {"fillgrad", ""}, {"visibility", "v"},
                            {"click", " get \"x\" "}, {"posx", "1.5"}})
            << "\t\t<square visibility=\"v\"  >\n"
               "\t\t\t<pos x=\"1.5\" y=\"20\" />\n\t\t\t<size width=\"80\" height=\"80\" />\n\t\t</square>\n"
               "\t\t<cover deck=\"master\" visibility=\"v\"  source=\"get &quot;x&quot;\"  >\n"
               "\t\t\t<pos x=\"1\" y=\"20\" />\n\t\t\t<size width=\"80\" height=\"80\" />\n\t\t</cover>\n";

        const Map eq = {{"type", "eq"}, {"deck", "1"}, {"barsnumber", "16"}, {"barswidth", "80"},
                        {"fill", "#ffc8c8c8"}, {"eqmirror", "0"}, {"eqbass", "1"}, {"margin", "30"}, {"posx", "0"},
                        {"posy", "0"}, {"width", "200"}, {"height", "50"}};
        const QString eqPlace = "\t\t\t<pos x=\"0\" y=\"0\" />\n\t\t\t<size width=\"200\" height=\"50\" />\n"
                                "\t\t</equalizer>\n";
        QTest::newRow("equalizer")
            << eq
            << "\t\t<equalizer type=\"horizontal\" deck=\"left\" nb=\"16\" color=\"#ffc8c8c8\" width=\"80%\" "
               "mirror=\"false\" bass=\"outside\" canstretch=\"true\">\n"
                   + eqPlace;
        // An empty bass value leaves the attribute out, and deck -1 does the same for the deck.
        QTest::newRow("equalizer, mirrored, no bass, visibility")
            << with(eq, {{"eqmirror", "1"}, {"eqbass", ""}, {"visibility", "v"}, {"deck", "-1"}})
            << "\t\t<equalizer type=\"horizontal\" nb=\"16\" color=\"#ffc8c8c8\" width=\"80%\" "
               "mirror=\"true\" visibility=\"v\" canstretch=\"true\">\n"
                   + eqPlace;
        // The same bass value 1 is outside in the flat equalizer and bottom in the round one. The
        // margin appears as the offset here, and the flat one ignores it.
        QTest::newRow("round equalizer")
            << with(eq, {{"type", "eqround"}, {"deck", "2"}, {"eqbass", "1"}})
            << "\t\t<equalizer type=\"circle\" deck=\"right\" nb=\"16\" offset=\"30%\" color=\"#ffc8c8c8\" "
               "width=\"80%\" bass=\"bottom\" >\n"
                   + eqPlace;
        // An empty deck reads as 0 and so becomes master, which is not the same as the -1 that
        // leaves the attribute out.
        QTest::newRow("round equalizer, middle bass has no word, visibility")
            << with(eq, {{"type", "eqround"}, {"deck", ""}, {"eqbass", "2"}, {"visibility", "v"}})
            << "\t\t<equalizer type=\"circle\" deck=\"master\" nb=\"16\" offset=\"30%\" color=\"#ffc8c8c8\" "
               "width=\"80%\" visibility=\"v\" >\n"
                   + eqPlace;

        const Map browser = {{"type", "browser"}, {"posx", "0"}, {"posy", "300"}, {"width", "1280"},
                             {"height", "400"}, {"borderwd", "4"}, {"border", "#ff000000"}, {"fillgrad", "0"},
                             {"fill", "#ff101010"}, {"deck", "1"}};
        // The browser lies inside the border of 4: 300 becomes 304, and 1280 x 400 becomes 1272 x
        // 392. Its deck is ignored.
        QTest::newRow("browser")
            << browser
            << "\t\t<square border=\"4\" border_color=\"#ff000000\" color=\"#ff101010\" >\n"
               "\t\t\t<pos x=\"0\" y=\"300\" />\n\t\t\t<size width=\"1280\" height=\"400\" />\n\t\t</square>\n"
               "\t\t<browser>\n\t\t\t<pos x=\"4\" y=\"304\" />\n\t\t\t<size width=\"1272\" height=\"392\" />\n"
               "\t\t\t\t<colors background=\"transparent\"/>\n\t\t</browser>\n";
        QTest::newRow("browser, visibility")
            << with(browser, {{"borderwd", "0"}, {"visibility", "v"}})
            << "\t\t<square color=\"#ff101010\" visibility=\"v\" >\n"
               "\t\t\t<pos x=\"0\" y=\"300\" />\n\t\t\t<size width=\"1280\" height=\"400\" />\n\t\t</square>\n"
               "\t\t<browser visibility=\"v\">\n\t\t\t<pos x=\"0\" y=\"300\" />\n"
               "\t\t\t<size width=\"1280\" height=\"400\" />\n"
               "\t\t\t\t<colors background=\"transparent\"/>\n\t\t</browser>\n";

        // Visibility and fill are set although these two types write neither, so an attribute that
        // slipped in would break the comparison.
        const Map plain = {{"posx", "7"}, {"posy", "8"}, {"width", "9"}, {"height", "10"}, {"visibility", "v"},
                           {"fill", "#ff101010"}};
        const QString plainPlace = "\t\t\t<pos x=\"7\" y=\"8\" />\n\t\t\t<size width=\"9\" height=\"10\" />\n";
        QTest::newRow("logo") << with(plain, {{"type", "logo"}, {"deck", "1"}})
                              << "\t\t<logo>\n" + plainPlace + "\t\t</logo>\n";
        QTest::newRow("drop zone, deck 1") << with(plain, {{"type", "dropzone"}, {"deck", "1"}})
                                           << "\t\t<dropzone deck=\"left\">\n" + plainPlace + "\t\t</dropzone>\n";
        QTest::newRow("drop zone, no deck") << with(plain, {{"type", "dropzone"}, {"deck", "-1"}})
                                            << "\t\t<dropzone>\n" + plainPlace + "\t\t</dropzone>\n";
        QTest::newRow("drop zone, master") << with(plain, {{"type", "dropzone"}, {"deck", "0"}})
                                           << "\t\t<dropzone deck=\"master\">\n" + plainPlace + "\t\t</dropzone>\n";
    }

    void blocks()
    {
        QFETCH(Map, element);
        QFETCH(QString, block);
        const skinxml::ElementWriter write = skinxml::writerFor(element.value("type"));
        // A type without a writer would otherwise be called through a null pointer.
        QVERIFY(write);
        skinxml::Writer out;
        write(element, out);
        QCOMPARE(out.text(), block);
        // Every block stands on its own as well-formed XML.
        QDomDocument dom;
        QString error;
        // Several blocks consist of more than one element, and an XML document allows a single
        // root, hence the skin element around them.
        QVERIFY2(dom.setContent("<skin>" + out.text() + "</skin>", &error), qPrintable(error));
    }

    // ---- numbers as the canvas reads them ------------------------------

    // A whole-number key holding a fraction ("20.5", from a hand-edited file)
    // reads 0 on the canvas and in the panel; the skin's pictures and lines
    // are those of a 0 there too, so the skin shows what the editor showed.
    void fractionsInWholeNumberKeys_data()
    {
        QTest::addColumn<Map>("element");
        QTest::addColumn<QString>("key");
        // The icon has to be on and its file has to load from the resources, or the icon size
        // would have no effect on the picture.
        const Map button = with(registry::builtin(Type::Button, Side::Left),
                                {{"hasicon", "1"}, {"iconfile", "://Resources/add_button_icon.png"}});
        QTest::newRow("meter cells") << meter() << "cellsnb";
        QTest::newRow("meter cell width") << meter() << "margin";
        QTest::newRow("meter cell outline") << meter() << "cellborderwd";
        QTest::newRow("fader lines") << fader() << "lines";
        QTest::newRow("fader line radius") << fader() << "faderlinradius";
        QTest::newRow("fader inner width") << fader() << "faderinwidth";
        QTest::newRow("fader handle height") << fader() << "faderfdheight";
        QTest::newRow("fader handle outline") << fader() << "faderborderwd";
        QTest::newRow("knob angle") << knob() << "angle";
        QTest::newRow("knob ring outline") << knob() << "borderring";
        // The cap is drawn only with its own logo setting, and the red border makes the outline's
        // width visible in the pixels.
        QTest::newRow("jog cap outline") << with(jog(), {{"customlogo", "0"}, {"faderborder", "#ffff0000"}})
                                         << "joglogoborderwd";
        QTest::newRow("button icon size") << button << "iconsize";
        QTest::newRow("equalizer bars") << registry::builtin(Type::Eq, Side::Left) << "barsnumber";
        QTest::newRow("round equalizer offset") << registry::builtin(Type::EqRound, Side::Left) << "margin";
    }

    void fractionsInWholeNumberKeys()
    {
        QFETCH(Map, element);
        QFETCH(QString, key);
        // The pictures the type's renderer draws (with the places it writes)
        // and the element's skin lines.
        auto exported = [](Map e) {
            QImage picture;
            // Types without a renderer leave the picture null; two null images compare equal, so
            // those rows test the XML alone.
            if (const sprite::Renderer draw = sprite::rendererFor(e.value("type"))) {
                sprite::Sheet sheet(1920, 100, Qt::transparent);
                sprite::Pictures pictures;
                draw(e, sheet, pictures);
                picture = sheet.image();
            }
            skinxml::Writer out;
            // The writer gets the element after the renderer has added its places, so a picture
            // that moved shows up in the text too.
            skinxml::writerFor(e.value("type"))(e, out);
            return qMakePair(picture, out.text());
        };
        const QString own = element.value(key);
        // QString::toInt gives 0 for text such as 20.5. Reading it as a real number and cutting it
        // would give 20, a different result. An own value of 0 or nothing is replaced by 2,
        // because 0.5 cut to 0 would pass either way.
        const QString fraction = (own.isEmpty() || own == "0" ? QString("2") : own) + ".5";
        const auto withFraction = exported(with(element, {{key, fraction}}));
        const auto withZero = exported(with(element, {{key, "0"}}));
        QCOMPARE(withFraction.second, withZero.second);
        QVERIFY2(withFraction.first == withZero.first, qPrintable(key + "=" + fraction + " draws another picture"));
    }

    // ---- one export with every type -----------------------------------

    void exportEveryType()
    {
        ScriptedDialogs script;
        MainWindow w;
        w.setskinsize(800, 600);
        w.ui->skinwidth_edit->setText("800");
        w.ui->skinheight_edit->setText("600");
        w.properties[0].insert("fill", "#ff203040");
        w.skintype = 0;

        // Every type as its deck-1 (or only) template makes it; no template files exist.
        const QString none = testenv::home().path() + "/no-templates";
        // The order matters below: the tags are compared in it, shapeitem(3) is the text zone, and
        // the round meter has to stay last for the final checks.
        const QList<Map> elements = {
            templates::button(none, Side::Left, false),
            templates::button(none, Side::Right, true),
            registry::builtin(Type::Text, Side::Left),
            registry::builtin(Type::TextGroup, Side::Right),
            knob(),
            jog(),
            meter(),
            fader(),
            registry::builtin(Type::Square, Side::Left),
            registry::builtin(Type::Eq, Side::Left),
            registry::builtin(Type::EqRound, Side::Right),
            with(registry::builtin(Type::Square, Side::Left), {{"type", "circle"}}),
            songpos(),
            registry::builtin(Type::Dropzone, Side::Left),
            registry::builtin(Type::Image, Side::Left),
            scratch(),
            registry::builtin(Type::Video, Side::Left),
            registry::builtin(Type::Cover, Side::Left),
            registry::builtin(Type::Logo, Side::Left),
            registry::builtin(Type::Browser, Side::Left),
            roundmeter(),
        };
        for (int k = 0; k < elements.size(); ++k)
            add(w, elements.at(k), k + 1);
        // The text zone's size is the one its canvas item shows.
        w.shapeitem(3)->textsize = 18;

        // The answer is queued before the export starts, because the dialog runs inside that call
        // and would otherwise wait for a user.
        script.execs << [](QDialog *d) {
            auto *dialog = static_cast<savew *>(d);
            dialog->findChild<QComboBox *>("skintype_combo")->setCurrentIndex(0);
            dialog->findChild<QLineEdit *>("skinname")->setText("Every type");
            dialog->findChild<QPushButton *>("pushButton")->click();
            return dialog->result();
        };
        w.on_actionExport_triggered();
        // The list shows that exactly these two dialogs came up, in this order, so an extra
        // warning fails the test.
        QCOMPARE(script.asked, QStringList({"Lumaform - Export", "Lumaform|Skin is created"}));

        const QMap<QString, QByteArray> entries =
            unzip(testenv::home().path() + "/Documents/Turnix/skins/Every type.zip");
        QCOMPARE(entries.keys(), QStringList({"skin.png", "skin.xml"}));
        const QImage png = QImage::fromData(entries.value("skin.png"), "PNG");
        QVERIFY(!png.isNull());
        QCOMPARE(png.width(), 800);
        // Checks the XML against the picture it refers to, which neither the block texts nor the
        // placement numbers can show alone.
        const QStringList problems = skincheck::problems(entries.value("skin.xml"), png);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        // Setting the variable keeps a copy of the sheet, as the test's own home is no place to
        // look for it later.
        if (qEnvironmentVariableIsSet("LUMAFORM_SKIN_COPY"))
            png.save(qEnvironmentVariable("LUMAFORM_SKIN_COPY"));

        QDomDocument dom;
        QString error;
        QVERIFY2(dom.setContent(entries.value("skin.xml"), &error), qPrintable(error));
        const QDomElement root = dom.documentElement();
        QCOMPARE(root.tagName(), QString("skin"));
        QStringList tags;
        for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            tags << e.tagName();
        // The 21 elements make 30 tags, since some write several: the jog gives three visuals, a
        // logo and a scratch area, the video a square, a video and a button. Their order is the
        // stacking order of the elements.
        QCOMPARE(tags, QStringList({"button", "button", "textzone", "textzone", "slider", "visual", "visual",
                                    "visual", "logo", "scratch", "square", "visual", "slider", "square",
                                    "equalizer", "equalizer", "circle", "songpos", "dropzone", "visual",
                                    "scratchwave", "square", "video", "button", "square", "cover", "logo",
                                    "square", "browser", "visual"}));
        const QDomElement textzone = root.elementsByTagName("textzone").at(0).toElement();
        QCOMPARE(textzone.firstChildElement("text").attribute("size"), QString("18"));

        // Every picture key the XML refers to was set by this export.
        const QMap<QString, QStringList> pictureKeys = {
            {"button", {"upposx", "upposy", "selposx", "selposy"}},
            {"roundbutton", {"upposx", "upposy", "selposx", "selposy"}},
            {"knob", {"upposx", "upposy", "filloffposx", "filloffposy", "fillonposx", "fillonposy", "faderposx",
                      "faderposy"}},
            {"jog", {"upposx", "upposy", "clipmaskx", "clipmasky", "clipmaskw", "clipmaskh", "logowidth",
                     "logoheight", "filloffposx", "filloffposy", "fillonposx", "fillonposy", "faderposx",
                     "faderposy"}},
            {"meter", {"meterposx", "meterposy", "meterwidth", "meterheight", "meteroffposx", "meteroffposy",
                       "meteronposx", "meteronposy"}},
            {"fader", {"slideroffposx", "slideroffposy", "slideronposx", "slideronposy", "sliderfaderposx",
                       "sliderfaderposy", "sliderfaderwidth", "sliderfaderheight"}},
            {"songpos", {"maskx", "masky"}},
            {"image", {"upposx", "upposy"}},
            {"scratch", {"maskx", "masky", "needlex", "needley"}},
            {"roundmeter", {"upposx", "upposy", "selposx", "selposy"}},
        };
        int pictured = 0;
        // Starts at 1 because entry 0 is the skin and has no picture keys.
        for (int k = 1; k < w.properties.size(); ++k) {
            const Map &e = w.properties.at(k);
            const QStringList keys = pictureKeys.value(e.value("type"));
            pictured += !keys.isEmpty();
            for (const QString &key : keys) {
                bool ok = false;
                const int value = e.value(key).toInt(&ok);
                // A key the export did not set reads as empty, and toInt reports that through ok.
                QVERIFY2(ok && value >= 0 && value <= png.height(),
                         qPrintable(e.value("type") + " " + key + " = " + e.value(key)));
            }
        }
        // Each type in the map must be met once. If one were dropped from the list above, its keys
        // would otherwise go untested without notice.
        QCOMPARE(pictured, pictureKeys.size());
        // The last picture, the round meter's second ring, lies whole inside the sheet.
        const Map &last = w.properties.last();
        // The ring is 70 high, so its last row also has to be in the saved picture. This would
        // fail if the sheet were trimmed too early.
        QVERIFY(last.value("selposy").toInt() + 70 <= png.height());
        // Column 35 is the ring's middle, and 3 rows down lies past the outline of 1 but before
        // the hole, which starts at 14. The colour is the second ring's own fill.
        QCOMPARE(pixel(png, last.value("selposx").toInt() + 35, last.value("selposy").toInt() + 3).name(QColor::HexArgb),
                 QString("#ff282828"));
    }
};

// The class is declared in a source file, so the moc output has to be included after it; without
// that the meta-object that Qt Test uses to find the slots would be undefined.
LUMAFORM_TEST_MAIN(TstExportElements)
#include "tst_exportelements.moc"
