#pragma once
// The sprite sheet skin.png while it is being composed: the background band,
// then the pictures of every pictured element, row by row. Laid out once
// without drawing, so that its rows are taken at once, then drawn and kept in
// memory for the whole export, and encoded into its file once at the end.
// Each element's renderer asks the sheet to grow for its block, to place each
// picture's cell, and to advance the cursor; the layout arithmetic lives here
// so every renderer shares it.
#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include "export/unusablenote.h"

class QPainter;

namespace savefile {
struct Written;
}

namespace sprite {

// Pictures are cut into cells with a 5-pixel inset on every side.
constexpr int inset = 5;
// The song position's cue markers stand in a white box this much wider on
// either side than the markers themselves, which skin.xml names.
constexpr int cueMargin = 5;
// Neither side of the sheet may exceed this; a taller sheet is refused.
constexpr int maxSide = 32767;

// How the sheet reads a picture's side from an element's map, shared with the
// skin.xml writers so the document names the size that was drawn: the value
// read as a number and cut to a whole one, never below 0. side() reads 0 for
// anything beyond a sheet; heldSide() holds it to maxSide. The export never
// draws such a side: the renderers ask the sheet for their sides
// (Sheet::side), and the export refuses an element whose renderer asked its
// measuring sheet for one past maxSide (Sheet::sideProblem).
int side(const QString &text);
int heldSide(const QString &text);

// Why a picture of the element `name` `pictureWidth` pixels wide cannot
// stand in a sheet `sheetWidth` wide, the skin's width: the part that is too
// wide, and what to do (widening the skin only where a sheet can be as wide).
// `widthKey` is the side its renderer drew that width from (Sheet::widthKey):
// the cue markers' size names them (told at their own width, with the white
// box around them that makes the picture), none a type drawn at a fixed
// width.
QString narrowProblem(const QString &widthKey, const QString &name, int sheetWidth, int pictureWidth);

// What takes up rows of a sheet: the skin's background band (no name) or
// an element's pictures (its name), and how many.
struct Rows
{
    QString name;
    int rows = 0;
};
// Why a sheet `width` wide, its rows taken by `rows` (the background first,
// then every pictured element), would be larger than maxSide on a side: the
// skin's width or height, or the parts that take most of the rows, or else
// how many elements there are, with what to do.
QString tooLargeProblem(int width, const QVector<Rows> &rows);

// Why a part of `element` whose size is a share or a count of the element's
// (a fader's handle, a meter's cells) would be drawn below a pixel on a side,
// named with the part and what to do; empty when it would not.
using PartCheck = QString (*)(const QMap<QString, QString> &element, const QString &name);
QString handleProblem(const QMap<QString, QString> &element, const QString &name);
// A knob's pointer, drawn, below a pixel.
QString pointerProblem(const QMap<QString, QString> &element, const QString &name);
QString cellProblem(const QMap<QString, QString> &element, const QString &name);
// A jog's logo or cover art, or its sticker, below a pixel.
QString jogProblem(const QMap<QString, QString> &element, const QString &name);
// A song position's cue marker, shown, below a pixel, or its cue line, shown,
// wider than the markers' picture that holds it.
QString cueProblem(const QMap<QString, QString> &element, const QString &name);

struct Cursor
{
    int x = 0;   // left edge of the next cell in the current row
    int y = 0;   // top edge of the current row
    int max = 0; // row-break line: 5 pixels below the lowest picture so far
};

// Height of the sheet after growing it for a block `blockWidth` wide (gutters
// included) whose pictures are `pictureHeight` tall, from the cursor as received.
int grownHeight(const Cursor &cursor, int blockWidth, int pictureHeight, int sheetWidth);

class Sheet
{
public:
    // A sheet `width` wide starting with a band `bandHeight` tall filled with `band`;
    // the cursor starts below the band. `rows` are reserved at once: the
    // tallest the sheet becomes, as a measuring sheet finds it; a sheet
    // reserved for fewer grows as it is drawn.
    Sheet(int width, int bandHeight, const QColor &band, int rows = 0);
    // A sheet that lays the blocks out as the one drawn will, without drawing
    // them or holding its pixels (what is painted on its canvas is lost):
    // the renderers run over it first to learn tallest() before drawing.
    static Sheet measuring(int width, int bandHeight);

    int width() const { return m_width; }
    int height() const { return m_height; }
    // The most rows the sheet has had (or was reserved for).
    int tallest() const { return m_tallest; }
    // The sheet's width or height beyond maxSide.
    bool tooLarge() const { return m_tooLarge; }
    // The sheet's rows, or the memory to draw into them, could not be had.
    bool noMemory() const { return m_noMemory; }
    // The memory to draw the next picture could not be had: the sheet is
    // laid out to the end, drawn no further, and its save tells why. The
    // memory held back for the window's repaints meanwhile is told apart
    // (`reserve`): then the sheet itself was had.
    void drawNoFurther(bool reserve = false);
    // The width of the widest picture placed so far: one wider than the
    // sheet would stand partly outside it.
    int widest() const { return m_widest; }
    Cursor cursor;

    // A picture side of `element` for its renderer: side() of the text under
    // `key`. A side past maxSide reads 0, and the first one asked for is
    // noted: whatever a renderer draws from is what the export checks.
    int side(const QMap<QString, QString> &element, const char *key);
    // Why the pictures asked for cannot be drawn: the first side past maxSide
    // a renderer asked the sheet for, told as the refusal of the element the
    // user knows as `name`, with its value and what to do; empty when every
    // side fits.
    QString sideProblem(const QString &name) const;
    // The first side other than the height that a renderer asked for since
    // forgetWidthKey(): what gives its pictures their width; empty for a
    // type drawn at a fixed width.
    QString widthKey() const { return m_widthKey; }
    void forgetWidthKey() { m_widthKey.clear(); }

    // Grows (or trims) the sheet to grownHeight() for the coming block.
    void grow(int blockWidth, int pictureHeight);
    // Grows (or trims) the sheet to `height`, for blocks with growth rules of their own.
    void growTo(int height);
    // Row break for one cell `cellWidth` wide; returns the picture's top-left
    // pixel. Grows the sheet further when a picture would fall below it; a
    // picture drawn taller than the row reserves gives its own `drawnHeight`.
    // A picture as wide as the sheet gives up its left gutter, so it is whole.
    QPoint place(int cellWidth, int pictureHeight, int drawnHeight = -1);
    void advance(int cellWidth) { cursor.x += cellWidth; }

    // Paint target: the sheet's rows as they stand, so that nothing is drawn
    // into rows the sheet does not hold (and they stay zero). Valid only
    // between growth steps (do not keep a painter open across place()).
    QImage &canvas();
    // Begins `p` on the sheet's rows for one picture, antialiased and cut at
    // the picture's rectangle: no stroke of a part reaches a neighbouring
    // picture or the band. Every renderer paints its pictures through it.
    void beginPicture(QPainter &p, const QRect &picture);
    // The sheet as it stands, exactly width() x height(), for tests.
    QImage image() const;
    // Encodes the sheet as PNG (quality 100) straight into its file through
    // the checked write routine. False with a reason when the sheet is empty,
    // too large, lacks a picture past maxSide that a renderer asked for
    // (sideProblem()), had not the memory it needed or cannot be written; on
    // success *written, when asked for, tells what the file holds.
    bool save(const QString &path, QString *error, savefile::Written *written = nullptr) const;

private:
    void setHeight(int height);
    // Goes on laying out only, on a pixel of its own.
    void stopDrawing();

    QImage m_image; // allocated rows may exceed m_height: the sheet is reserved at once
    QImage m_canvas; // m_image's first m_height rows, in place
    int m_width = 0;
    int m_height = 0;
    int m_tallest = 0;
    // Rows handed to painters since the rows below the sheet were last all
    // clear: below the sheet, rows from this one down are zero.
    int m_painted = 0;
    int m_drawn = 0; // bottom of the lowest picture placed: growth never trims above it
    int m_widest = 0;
    // The first side past maxSide a renderer asked for: its key and value.
    QString m_pastKey;
    QString m_widthKey;
    int m_pastValue = 0;
    bool m_tooLarge = false;
    bool m_noMemory = false;
    bool m_noReserve = false;
    bool m_measuring = false;
};

// Element pictures (icons, images) read from resources or regular files, decoded
// once per export and cached by path. A path that names no readable picture
// gives a null image, and is noted with the element that asked for it.
class Pictures
{
public:
    // An export is a pass of its own: a picture whose read failed before is
    // read again, once.
    Pictures();
    // The element the next requests draw for, by the name the user sees.
    void setElement(const QString &name) { m_element = name; }
    QImage picture(const QString &path);
    // The picture in Format_ARGB32, which recolouring keeps: the pixels a
    // recoloured copy of it would draw are its own in another colour.
    QImage recolourable(const QString &path);
    // Every picture asked for that could not be used, with its element,
    // each once, in the order met.
    const QVector<unusablenote::Picture> &unusable() const { return m_unusable; }

private:
    QImage noted(const QString &path, const QImage &image);

    QHash<QString, QImage> m_pictures;
    QHash<QString, QImage> m_recolourable;
    QString m_element;
    QVector<unusablenote::Picture> m_unusable;
    QSet<QPair<QString, QString>> m_told; // m_unusable's entries, looked up at each request
};

// A renderer draws one element's pictures into the sheet and writes their
// sprite-position keys into the element's map.
using Renderer = void (*)(QMap<QString, QString> &element, Sheet &sheet, Pictures &pictures);

// The renderer of an element type, or nullptr for a type without pictures.
Renderer rendererFor(const QString &type);
// Every sprite key the renderer of `type` may write.
QStringList spriteKeys(const QString &type);

// One picture a renderer may draw: the flag ("1") that asks for it and the
// keys it writes the picture's place to.
struct Place
{
    const char *flag, *xkey, *ykey;
};
// The place keys of `places`, x before y.
QStringList placeKeys(const Place *places, int count);

// The knob's pictures in the order the sheet holds them: the body, the ring
// off and on, and the pointer. Its renderer, its skin.xml writer and its
// type's sprite keys all read this one list.
enum KnobPicture { KnobBody, KnobOff, KnobOn, KnobPointer, KnobPictures };
extern const Place knobPictures[KnobPictures];
// Removes the element's sprite keys. An export starts with this, so no place
// of an earlier export (or from a file) outlives a picture no longer drawn.
void forgetPlaces(QMap<QString, QString> &element);

void drawbutton(QMap<QString, QString> &element, Sheet &sheet, Pictures &pictures);
void drawroundbutton(QMap<QString, QString> &element, Sheet &sheet, Pictures &pictures);
void drawimage(QMap<QString, QString> &element, Sheet &sheet, Pictures &pictures);
void drawknob(QMap<QString, QString> &element, Sheet &sheet, Pictures &pictures);
void drawslider(QMap<QString, QString> &element, Sheet &sheet, Pictures &pictures);
void drawmeter(QMap<QString, QString> &element, Sheet &sheet, Pictures &pictures);
void drawroundmeter(QMap<QString, QString> &element, Sheet &sheet, Pictures &pictures);
void drawjog(QMap<QString, QString> &element, Sheet &sheet, Pictures &pictures);
void drawcuemarker(QMap<QString, QString> &element, Sheet &sheet, Pictures &pictures);
void drawscratch(QMap<QString, QString> &element, Sheet &sheet, Pictures &pictures);

} // namespace sprite
