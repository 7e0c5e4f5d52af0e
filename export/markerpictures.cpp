// Black-on-white marker pictures: the song position's cue marker, and the
// scratch waveform's cue mask and needle.
#include "pictureparts.h"

#include "model/mapvalues.h"

#include <QPainter>
#include <QPolygonF>

namespace sprite {

using namespace parts;

namespace {

void whiteBox(Sheet &sheet, const QRect &box)
{
    QPainter p;
    sheet.beginPicture(p, box);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(box);
}

// A shape of the picture `picture`, ending at its edge.
void blackShape(Sheet &sheet, const QPolygonF &shape, const QRect &picture)
{
    QPainter p;
    sheet.beginPicture(p, picture);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(shape);
}

} // namespace

QString cueProblem(const Element &e, const QString &name)
{
    // A marker shown below a whole pixel would be cut from the sheet as
    // nothing and named in skin.xml as 0 wide. Every door mends such a size;
    // should one still come here, it is refused rather than written.
    const bool shown = e.value("cuehascue") == "1" || e.value("cuehascuedown") == "1";
    if (shown && mapvalues::truncated(e.value("cuemarkersize")) < 1)
        return QString("the cue marker of %1 has the size \"%2\": give it a size of 1 pixel or more")
            .arg(name, e.value("cuemarkersize").left(64));
    // The line is drawn in the markers' picture, which the canvas does not
    // cut it to: a wider line would show narrower in the skin.
    const double line = real(e, "cuemarkerline");
    const double markers = qMax(0.0, real(e, "cuemarkersize"));
    // Without markers the picture is as wide as the markers would be, so
    // the remedy is their size all the same.
    if (e.value("cuehasline") == "1" && line > markers)
        return QString(shown ? "the cue line of %1 is %2 pixels wide, wider than its cue markers, %3 pixels wide: "
                               "make the line narrower or the markers wider"
                             : "the cue line of %1 is %2 pixels wide, wider than its cue marker size of %3 pixels, "
                               "the width of the picture the line is drawn in: make the line narrower or the cue "
                               "marker size larger")
            .arg(name, QString::number(line, 'g', 10), QString::number(markers, 'g', 10));
    return QString();
}

void drawcuemarker(Element &e, Sheet &sheet, Pictures &)
{
    const int s = sheet.side(e, "cuemarkersize");
    const int h = sheet.side(e, "height");
    const double sr = qMax(0.0, real(e, "cuemarkersize"));
    const double hr = qMax(0.0, real(e, "height"));
    const double line = real(e, "cuemarkerline");

    // The cell holds the markers' white box between its insets.
    const int cell = s + 2 * cueMargin + 2 * inset;
    sheet.growTo(boxGrowth(sheet.cursor, cell, h, sheet.width()));
    // The box's place stands 10 pixels taller than the row reserves.
    const QPoint at = sheet.place(cell, h, h + 10);
    const double x = at.x() + cueMargin, y = at.y() + 5;
    // The markers' picture, as skin.xml names it, white where they are not:
    // a marker taller than the element ends at its edge, and nothing lies
    // around it, which the player never reads.
    const QRect picture(int(x), int(y), s, h);
    whiteBox(sheet, picture);
    if (e.value("cuehascue") == "1")
        blackShape(sheet, QPolygonF({{x, y}, {x + sr / 2, y + sr}, {x + sr, y}}), picture);
    if (e.value("cuehascuedown") == "1")
        blackShape(sheet, QPolygonF({{x + sr / 2, y + hr - sr}, {x, y + hr}, {x + sr, y + hr}}), picture);
    if (e.value("cuehasline") == "1") {
        const QRectF middle(int(x + sr / 2 - line / 2), y, int(line), int(hr));
        blackShape(sheet, QPolygonF(middle), picture);
    }
    e.insert("maskx", number(int(x)));
    e.insert("masky", number(int(y)));
    sheet.advance(cell);
}

void drawscratch(Element &e, Sheet &sheet, Pictures &)
{
    const int h = sheet.side(e, "height");
    sheet.growTo(boxGrowth(sheet.cursor, 47, h, sheet.width()));

    // The cue mask: a small black triangle pointing down, white around it
    // within the mask skin.xml names.
    const QPoint at = sheet.place(34, h, h + 10);
    const double x = at.x() + 5, y = at.y() + 5;
    const QRect mask(int(x), int(y), 14, h);
    whiteBox(sheet, mask);
    blackShape(sheet, QPolygonF({{x, y}, {x + 7, y + 14}, {x + 14, y}}), mask);
    e.insert("maskx", number(int(x)));
    e.insert("masky", number(int(y)));

    // The needle beside it, or at the start of a new row.
    QPoint needle;
    if (sheet.cursor.x + 47 <= sheet.width()) {
        sheet.advance(34);
        needle = sheet.place(13, h);
    } else {
        needle = sheet.place(47, h);
    }
    whiteBox(sheet, QRect(needle, QSize(3, h)));
    e.insert("needlex", number(needle.x()));
    e.insert("needley", number(needle.y()));
    sheet.advance(13);
}

} // namespace sprite
