// What the canvas paints of an element is the skin: the pictures of
// skin.png laid over the element where skin.xml names them, each as large as
// skin.xml names it, over the squares and circles skin.xml has the player
// draw, each ending at its box. For every type of the registry that draws
// pictures, and the shapes the player draws, with outlines from none to the
// widest its fields take and every gradient code, each preview the canvas
// shows (unselected, and each colour tab of the selected element) equals
// that skin inside and outside the element's box, at 1:1, 2x and 0.5x. And
// however wide its outlines, no renderer draws past the pictures skin.xml
// names.
#include "testenv.h"

#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "canvas/previewgeometry.h"
#include "canvas/resizehandle.h"
#include "elements/construction.h"
#include "elements/keys.h"
#include "elements/registry.h"
#include "elements/skinsize.h"
#include "export/skinxml.h"
#include "export/spritesheet.h"
#include "properties/editrecords.h"
#include "ui_mainwindow.h"

#include <QDomDocument>
#include <QPainter>
#include <QPainterPath>
#include <QSpinBox>
#include <array>
#include <cmath>
#include <memory>

#include "exportfixture.h"
#include "outlinefields.h"
#include "skincheck.h"
#include "testpictures.h"

using Map = QMap<QString, QString>;

Q_DECLARE_METATYPE(Map)
Q_DECLARE_METATYPE(registry::Record)

namespace {

namespace pg = previewgeometry;

// Where the player shows a fader's handle picture, which travels along the
// box: where the sheet drew it in its element-sized cell (the middle), or
// against either end of the box.
enum class Travel { Drawn, Start, End };

// A picture of the sheet laid over the element: its sprite keys, the turn
// the canvas gives it (a knob's pointer), where a handle stands, and the
// part of skin.xml the player draws itself in its place where the sheet
// holds no such picture (a jog's Turnix logo).
struct Layer
{
    const char *xkey, *ykey;
    double turn = 0;
    Travel travel = Travel::Drawn;
    const char *playersOwn = nullptr;
};

// One preview of the element on the canvas and the pictures that make it,
// bottom first.
struct Look
{
    bool selected;
    int preview;
    QVector<Layer> layers;
};

struct Design
{
    Map values; // over the type's built-in template
    QVector<Look> looks;
};

// Each set's fill, fill end, border and border end: no two alike.
const char *const setColours[5][4] = {
    {"#ff2050d0", "#ffe0a010", "#ff10e030", "#ffd010f0"}, {"#ff306090", "#ff90c040", "#ff40f0b0", "#ffa02060"},
    {"#ff7010a0", "#ff50d070", "#ffc07020", "#ff208040"}, {"#ffb03050", "#ff1090e0", "#ff60b0c0", "#fff04090"},
    {"#ff80e050", "#ffc03080", "#ff0070f0", "#ff50a000"},
};
const QStringList colourSets = {"", "sel", "over", "oversel", "fader"};

const char *const logoPicture = "://Resources/add_knob_icon.png";

// The designs of the pictured types: small elements, each preview with the
// pictures the player shows for that state. A knob's range of 90 degrees
// turns its pointer by whole quarters, which a picture takes pixel for pixel.
QMap<QString, Design> designs()
{
    QMap<QString, Design> d;
    const Look up{false, 0, {{"upposx", "upposy"}}};
    Design button{{{"width", "70"}, {"height", "35"}, {"radius", "6"}, {"texttext", ""}, {"hasicon", "0"},
                   {"hasup", "1"}, {"hassel", "1"}, {"hasover", "1"}, {"hasoversel", "1"}},
                  {up,
                   {true, 0, {{"upposx", "upposy"}}},
                   {true, 1, {{"selposx", "selposy"}}},
                   {true, 2, {{"overposx", "overposy"}}},
                   {true, 3, {{"overselposx", "overselposy"}}}}};
    d.insert("button", button);
    Design round = button;
    round.values = with(button.values, {{"width", "50"}, {"height", "50"}});
    d.insert("roundbutton", round);

    const Layer body{"upposx", "upposy"}, ringOff{"filloffposx", "filloffposy"}, ringOn{"fillonposx", "fillonposy"};
    d.insert("knob", Design{{{"width", "60"}, {"height", "60"}, {"knobsize", "60"}, {"ringsize", "20"},
                             {"angle", "90"}, {"faderwidth", "16"}, {"faderheight", "70"}, {"frommiddle", "0"},
                             {"hasup", "1"}, {"hassel", "1"}, {"hasover", "1"}, {"hasoversel", "1"}},
                            {{false, 0, {ringOff, body, {"faderposx", "faderposy"}}},
                             {true, 0, {ringOff, body, {"faderposx", "faderposy"}}},
                             {true, 1, {ringOff, body, {"faderposx", "faderposy", 270}}},
                             {true, 2, {ringOn, body, {"faderposx", "faderposy", 90}}},
                             {true, 3, {ringOff, body, {"faderposx", "faderposy"}}}}});

    // The handle's picture in the middle, and at the start (Inner) and the
    // end (InnerOn) of its travel.
    const Layer handle{"sliderfaderposx", "sliderfaderposy"};
    const Layer atStart{"sliderfaderposx", "sliderfaderposy", 0, Travel::Start};
    const Layer atEnd{"sliderfaderposx", "sliderfaderposy", 0, Travel::End};
    const Layer off{"slideroffposx", "slideroffposy"}, on{"slideronposx", "slideronposy"};
    d.insert("fader", Design{{{"width", "40"}, {"height", "120"}, {"orientation", "0"}, {"radius", "4"},
                              {"lines", "5"}, {"faderlinewidth", "60"}, {"faderlineheight", "30"},
                              {"faderlinradius", "0"}, {"selborderwd", "0"}, {"faderinwidth", "30"},
                              {"faderinheight", "80"}, {"faderinradius", "2"}, {"faderfdwidth", "70"},
                              {"faderfdheight", "15"}, {"faderfdradius", "3"}, {"frommiddle", "0"}},
                             {{false, 0, {off, handle}},
                              {true, 0, {off, handle}},
                              {true, 1, {off, handle}},
                              {true, 2, {off, atStart}},
                              {true, 3, {on, atEnd}},
                              {true, 4, {off, handle}}}});

    // The back is a square of skin.xml, which the player draws under the cells.
    const Layer cells{"meteroffposx", "meteroffposy"};
    d.insert("meter", Design{{{"width", "30"}, {"height", "120"}, {"orientation", "0"}, {"cellsnb", "6"},
                              {"margin", "70"}, {"cellheight", "70"}, {"cellradius", "2"}, {"radius", "3"}},
                             {{false, 0, {cells}},
                              {true, 0, {cells}},
                              {true, 1, {cells}},
                              {true, 2, {{"meteronposx", "meteronposy"}}},
                              {true, 3, {cells}}}});

    d.insert("roundmeter", Design{{{"width", "60"}, {"height", "60"}, {"knobsize", "40"}},
                                  {up, {true, 0, {{"upposx", "upposy"}}}, {true, 1, {{"selposx", "selposy"}}},
                                   {true, 2, {{"upposx", "upposy"}}}}});

    d.insert("image", Design{{{"width", "60"}, {"height", "40"}, {"texttext", logoPicture}}, {up}});

    const Layer wheel{"upposx", "upposy"}, marker{"faderposx", "faderposy"},
        logo{"uplogoposx", "uplogoposy", 0, Travel::Drawn, "logo"};
    d.insert("jog", Design{{{"width", "80"}, {"height", "80"}, {"knobsize", "30"}, {"ringsize", "20"},
                            {"faderwidth", "10"}, {"faderheight", "60"}, {"customjoglogo", "0"},
                            {"customlogo", "0"}, {"texttext", ""}, {"textaction", ""}},
                           {{false, 0, {wheel, ringOff, marker, logo}},
                            {true, 0, {wheel, ringOff, marker, logo}},
                            {true, 1, {wheel, ringOff, marker, logo}},
                            {true, 2, {wheel, ringOn, marker, logo}},
                            {true, 3, {wheel, ringOff, marker, logo}}}});

    // Shapes the player draws: skin.xml's square or circle alone.
    d.insert("square", Design{{{"width", "70"}, {"height", "40"}, {"radius", "6"}}, {{false, 0, {}}, {true, 0, {}}}});
    d.insert("circle", Design{{{"width", "50"}, {"height", "50"}}, {{false, 0, {}}, {true, 0, {}}}});
    return d;
}

// Types the player draws from skin.xml's attributes alone, with no picture
// in skin.png, and the fields of their outlines.
const QMap<QString, QStringList> &drawnByThePlayer()
{
    static const QMap<QString, QStringList> list = {{"square", {"borderwd"}}, {"circle", {"borderwd"}}};
    return list;
}

// Gradient choices skin.xml holds nothing of: a square or a circle of the
// skin (a meter's back is one) names one border colour.
const QMap<QString, QStringList> &notInTheSkin()
{
    static const QMap<QString, QStringList> list = {
        {"square", {"bordergrad"}}, {"circle", {"bordergrad"}}, {"meter", {"bordergrad"}}};
    return list;
}

// Pictured types whose pictures the canvas does not show, and why.
const QMap<QString, QString> &notShown()
{
    static const QMap<QString, QString> list = {
        {"songpos", "its picture is the cue markers' mask, which the player colours"},
        {"scratch", "its pictures are the cue and needle masks; the player draws the waveform"},
    };
    return list;
}

QString skinXml(const Map &element)
{
    skinxml::Writer out;
    skinxml::writerFor(element.value("type"))(element, out);
    return out.text();
}

// The sheet drawn for the element alone, and the element's map with the
// places the sheet recorded.
QPair<QImage, Map> sheetOf(Map element, sprite::Renderer renderer, int band = 1)
{
    sprite::Sheet sheet(800, band, QColor("#ff406080"));
    sprite::Pictures pictures;
    renderer(element, sheet, pictures);
    return qMakePair(sheet.image().convertToFormat(QImage::Format_ARGB32_Premultiplied), element);
}

QString describe(QRgb c)
{
    return QColor::fromRgba(c).name(QColor::HexArgb);
}

// The top of the field that sets `key` of `type`: a spin box's maximum, the
// largest number a typed field takes; -1 when no field sets it.
int fieldTop(MainWindow &w, const QString &type, const QString &key)
{
    int top = -1;
    const auto &records = edit::records();
    for (auto it = records.begin(); it != records.end(); ++it) {
        const edit::TypeRow *row = edit::rowFor(it->rows, type);
        if (!row || row->key != key || !w.findChild<QWidget *>(it.key()))
            continue;
        auto *spin = w.findChild<QSpinBox *>(it.key());
        top = qMax(top, spin ? spin->maximum() : skinsize::largest);
    }
    return top;
}

// Why the pictures `renderer` draws for `element`, of the type the user
// knows as `name`, reach past the pictures skin.xml names for them (by
// `writer`) or into the background band; empty when none does.
QString strayStrokes(const QString &name, Map element, sprite::Renderer renderer, skinxml::ElementWriter writer)
{
    const int band = 20;
    const auto drawn = sheetOf(element, renderer, band);
    skinxml::Writer out;
    writer(drawn.second, out);
    const QVector<skincheck::Reference> named = skincheck::references(out.text());
    if (named.isEmpty())
        return name + ": skin.xml names no picture";
    const QImage &sheet = drawn.first;
    const QRgb bandColour = QColor("#ff406080").rgba();
    int outside = 0;
    QPoint first;
    for (int y = 0; y < sheet.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(sheet.constScanLine(y));
        for (int x = 0; x < sheet.width(); ++x) {
            const bool own = std::any_of(named.begin(), named.end(),
                                         [&](const skincheck::Reference &n) { return n.sheet.contains(x, y); });
            const bool stray = y < band ? line[x] != bandColour : (!own && line[x] != 0);
            if (stray && outside++ == 0)
                first = QPoint(x, y);
        }
    }
    if (outside == 0)
        return QString();
    return QString("the pictures of %1 draw %2 pixels outside the rectangles skin.xml names for them, the first at "
                   "(%3, %4): cut each picture at its rectangle (Sheet::beginPicture)")
        .arg(name)
        .arg(outside)
        .arg(first.x())
        .arg(first.y());
}

// A new element of the type with every outlined picture shown, in opaque
// colours. (A jog's clip mask, which has no outline, is a white square
// around the disc skin.xml names.)
Map everyPicture(const registry::Record &r)
{
    Map element = with(registry::builtin(r.type, templates::Side::Left),
                       {{"hasup", "1"}, {"hassel", "1"}, {"hasover", "1"}, {"hasoversel", "1"}, {"customlogo", "0"},
                        {"customjoglogo", "0"}, {"type", r.name}});
    for (int set = 0; set < colourSets.size(); ++set) {
        int k = 0;
        for (const char *colour : {"fill", "fillend", "border", "borderend"})
            element.insert(colourSets.at(set) + colour, setColours[set][k++]);
    }
    return element;
}

// Every picture key of every type: where the sheet put a picture, or how
// large.
QStringList pictureKeys()
{
    QStringList all;
    for (const registry::Record &r : registry::all())
        for (const QString &key : r.spriteKeys)
            if (!all.contains(key))
                all << key;
    return all;
}

QString xmlOf(skinxml::ElementWriter writer, const Map &element)
{
    skinxml::Writer out;
    writer(element, out);
    return out.text();
}

// What the record of a type lacks for a new element of its type to be whole,
// each named: a file for each template it has, which a user's file would
// replace; and for a type whose pictures skin.png holds, each outline its
// panel sets drawn in its pictures, all of them at their fields' tops drawn
// inside the rectangles skin.xml names, each picture its writer names drawn
// by its renderer, and each one drawn named by its writer and listed in its
// sprite keys (which an export clears before it draws).
QStringList lacks(MainWindow &w, const registry::Record &r)
{
    QStringList missing;
    if (r.build != registry::Build::Constructor)
        return missing;
    const QString type = QString("the %1 type").arg(r.name);
    const char *const sides[] = {"deck-1", "deck-2", "master"};
    for (const templates::Side side : {templates::Side::Left, templates::Side::Right, templates::Side::Master})
        if (r.templates.bySide[int(side)] && registry::fileName(r.templates, side).isEmpty())
            missing << QString("%1 names no file for its %2 template, which a user's file would replace")
                           .arg(type, sides[int(side)]);
    if (r.palette.icon && !r.templates.bySide[int(templates::Side::Left)])
        missing << type + " has a palette button but no template";
    if (!r.renderer)
        return missing;

    // An outline the panel sets is drawn in the pictures, or named in
    // skin.xml for the player to draw (a meter's back); however wide, it
    // ends at its picture's edge.
    const QStringList outlines = outlineKeys(r);
    Map bare = everyPicture(r);
    for (const QString &key : outlines)
        bare.insert(key, "0");
    const auto drawn0 = sheetOf(bare, r.renderer);
    for (const QString &key : outlines) {
        const auto drawn3 = sheetOf(with(bare, {{key, "3"}}), r.renderer);
        if (drawn3.first == drawn0.first && xmlOf(r.writer, drawn3.second) == xmlOf(r.writer, drawn0.second))
            missing << QString("%1 draws no %2 (%3), which its panel sets, nor does its skin.xml name it")
                           .arg(type, keys::messageName(key), key);
    }
    for (const char *width : {"3", "60", "top"}) {
        Map wide = bare;
        for (const QString &key : outlines)
            wide.insert(key, qstrcmp(width, "top") == 0 ? QString::number(fieldTop(w, r.name, key)) : width);
        const QString stray = outlines.isEmpty() ? QString() : strayStrokes(r.name, wide, r.renderer, r.writer);
        if (!stray.isEmpty()) {
            missing << QString("with its outlines %1 wide, %2").arg(width, stray);
            break;
        }
    }

    Map plain = bare;
    for (const QString &key : pictureKeys())
        plain.remove(key);
    const Map placed = sheetOf(plain, r.renderer).second;
    QStringList drawn;
    for (auto it = placed.begin(); it != placed.end(); ++it)
        if (!plain.contains(it.key()) || plain.value(it.key()) != it.value())
            drawn << it.key();
    const QString xml = xmlOf(r.writer, placed);
    QStringList named;
    for (const QString &key : pictureKeys())
        if (xmlOf(r.writer, with(placed, {{key, "31337"}})) != xml)
            named << key;
    for (const QString &key : named)
        if (!drawn.contains(key))
            missing << QString("the writer of %1 names the picture key %2, which its renderer does not draw")
                           .arg(type, key);
    for (const QString &key : drawn) {
        if (!r.spriteKeys.contains(key))
            missing << QString("the renderer of %1 writes %2, which its sprite keys do not list: an export "
                               "would keep the one an earlier export wrote")
                           .arg(type, key);
    }
    return missing;
}

// Where `shown`, the element painted `zoom` times its size with its
// rectangle at `origin` times the zoom, paints past what the skin holds:
// every device pixel that lies wholly outside the rectangles `held` (the
// element's pictures where the player shows them, the boxes of the shapes
// it draws) shows nothing. The first few, and the count.
QStringList paintedPast(const QImage &shown, double zoom, QPoint origin, const QVector<QRectF> &held,
                        const QString &which)
{
    QStringList out;
    int count = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRectF pixel(x / zoom - origin.x(), y / zoom - origin.y(), 1 / zoom, 1 / zoom);
            const bool inside = std::any_of(held.begin(), held.end(), [&](const QRectF &r) {
                return !(r & pixel).isEmpty();
            });
            if (!inside && qAlpha(shown.pixel(x, y)) != 0 && count++ < 3)
                out << QString("%1 at %2x: (%3, %4) is painted %5, past what the skin holds")
                           .arg(which)
                           .arg(zoom)
                           .arg(pixel.x())
                           .arg(pixel.y())
                           .arg(describe(shown.pixel(x, y)));
        }
    }
    if (count > 3)
        out << QString("... %1 pixels in all").arg(count);
    return out;
}

// A round type as a new one would come: its renderer draws a ring with its
// outline and forgets to cut it at its picture.
void drawTrialRound(Map &e, sprite::Sheet &sheet, sprite::Pictures &)
{
    const int w = sheet.side(e, "width");
    sheet.grow(w + 10, w);
    const QPoint at = sheet.place(w + 10, w);
    QPainter p(&sheet.canvas());
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::red);
    p.setPen(QPen(Qt::blue, e.value("borderwd").toInt()));
    p.drawEllipse(QRect(at, QSize(w, w)));
    p.end();
    e.insert("upposx", QString::number(at.x()));
    e.insert("upposy", QString::number(at.y()));
    sheet.advance(w + 10);
}

void writeTrialRound(const Map &e, skinxml::Writer &out)
{
    out.line(QString("<visual><pos x=\"0\" y=\"0\" /><size width=\"%1\" height=\"%1\" /><on x=\"%2\" y=\"%3\" "
                     "/></visual>")
                 .arg(e.value("width"), e.value("upposx"), e.value("upposy")));
}

} // namespace

class TstCanvasSkin : public QObject
{
    Q_OBJECT

    // One window holds every element the rows build.
    std::unique_ptr<MainWindow> window;

    // The element built from `values` as Open builds it, on the canvas alone.
    BasicShapesItem *built(const Map &values)
    {
        MainWindow &w = *window;
        const int index = registry::constructor(values.value("type"))(w, true, values, 1, 0);
        BasicShapesItem *item = w.items.at(index);
        if (!item->scene())
            w.scene->addItem(item);
        item->setVisible(true);
        return item;
    }

    // The element painted alone as `look` shows it, `zoom` times its size,
    // without the handles of its selection; the painting and where its
    // rectangle starts in it. A selected element's preview is chosen on its
    // colour tab.
    QImage painted(BasicShapesItem *item, const Look &look, QPoint *origin, QString *problem, double zoom = 1)
    {
        MainWindow &w = *window;
        w.scene->clearSelection();
        item->setSelected(look.selected);
        if (look.selected) {
            // Previewed as the user previews it, on the panel's colour tab.
            w.ui->tabWidget->setCurrentIndex(look.preview);
            if (item->previewstate != look.preview)
                *problem = QString("tab %1 previews state %2").arg(look.preview).arg(item->previewstate);
        } else {
            item->previewstate = look.preview;
            item->updatelook();
        }
        const auto handles = item->handles;
        item->handles.clear();
        const QImage image = itemPicture(item, QImage::Format_ARGB32_Premultiplied, zoom);
        item->handles = handles;
        *origin = item->rect.topLeft().toPoint() - item->boundingRect().toAlignedRect().topLeft();
        return image;
    }

    // The squares and circles of `xml`, which the player draws from their
    // attributes: each as the editor draws that shape, ending at the box
    // skin.xml gives it; `p` stands at the skin's origin. The boxes go to
    // `boxes`.
    void drawShapes(QPainter &p, const QString &xml, QVector<QRectF> *boxes)
    {
        QDomDocument dom;
        QVERIFY(dom.setContent("<skin>" + xml + "</skin>"));
        for (QDomElement e = dom.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            if (e.tagName() != "square" && e.tagName() != "circle")
                continue;
            const Map shape = skincheck::drawnShape(e);
            QPoint at;
            QString problem;
            const QImage image = painted(built(shape), Look{false, 0, {}}, &at, &problem);
            const QRect box(shape.value("posx").toInt(), shape.value("posy").toInt(), shape.value("width").toInt(),
                            shape.value("height").toInt());
            p.save();
            p.setClipRect(box);
            p.drawImage(box.topLeft() - at, image);
            p.restore();
            *boxes << box;
        }
    }

    // Draws the part tagged `tag` of `xml` that the player draws itself,
    // its logo: the Turnix logo over the box skin.xml gives it, within the
    // circle in it where skin.xml says so; `p` stands at the skin's origin.
    // The box goes to `box`; false when `xml` has no such part.
    static bool drawPlayersOwn(QPainter &p, const QString &xml, const QString &tag, QRectF *box)
    {
        QDomDocument dom;
        if (!dom.setContent("<skin>" + xml + "</skin>"))
            return false;
        const QDomElement e = dom.documentElement().firstChildElement(tag);
        if (e.isNull())
            return false;
        const QDomElement pos = e.firstChildElement("pos"), size = e.firstChildElement("size");
        *box = QRectF(pos.attribute("x").toInt(), pos.attribute("y").toInt(), size.attribute("width").toInt(),
                      size.attribute("height").toInt());
        p.save();
        if (e.attribute("circle") == "true") {
            QPainterPath circle;
            circle.addEllipse(*box);
            p.setClipPath(circle, Qt::IntersectClip);
        }
        p.drawImage(*box, QImage(construction::turnixLogo));
        p.restore();
        return true;
    }

private slots:
    void initTestCase() { window = std::make_unique<MainWindow>(); }
    void cleanupTestCase() { window.reset(); }

    // Every pictured type and every shape the player draws, every outline
    // width from none to its fields' top (all its outlines at once), every
    // gradient code (all its gradient choices skin.xml holds at once); and
    // the designs users met.
    void canvasIsTheSkin_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<Map>("values");
        const QMap<QString, Design> all = designs();
        for (const registry::Record &r : registry::all()) {
            const bool pictured = r.renderer && !notShown().contains(r.name);
            if (!pictured && !drawnByThePlayer().contains(r.name))
                continue;
            QVERIFY2(all.contains(r.name),
                     qPrintable(QString("the %1 type draws pictures but has no design here: add one to designs(), "
                                        "with the pictures of each preview, or list it in notShown() with why")
                                    .arg(r.name)));
            const QStringList outlines = pictured ? outlineKeys(r) : drawnByThePlayer().value(r.name);
            for (const char *width : {"0", "1", "3", "20", "60", "top"}) {
                for (int code = 0; code < 4; ++code) {
                    Map values;
                    for (const QString &key : outlines) {
                        const int top = fieldTop(*window, r.name, key);
                        QVERIFY2(top > 0, qPrintable(r.name + " " + key + ": no field sets it"));
                        values.insert(key, qstrcmp(width, "top") == 0 ? QString::number(top) : QString(width));
                    }
                    for (const QString &key : registry::builtin(r.type, templates::Side::Left).keys())
                        if (key.endsWith("grad"))
                            values.insert(key, notInTheSkin().value(r.name).contains(key) ? QString("0")
                                                                                          : QString::number(code));
                    QTest::addRow("%s outlines %s, gradients %d", qPrintable(r.name), width, code)
                        << r.name << values;
                    if (outlines.isEmpty())
                        break;
                }
                if (outlines.isEmpty())
                    break;
            }
        }
        const Map none = {{"borderknob", "0"}, {"borderring", "0"}, {"borderfader", "0"}, {"borderwd", "0"},
                          {"innerborderwd", "0"}, {"faderborderwd", "0"}, {"joglogoborderwd", "0"}};
        QTest::newRow("button 70 x 35, Border 60") << "button" << with(none, {{"borderwd", "60"}});
        QTest::newRow("circular visual 70, Border 20")
            << "roundmeter" << with(none, {{"width", "70"}, {"height", "70"}, {"borderwd", "20"}});
        for (const char *border : {"1", "20"}) {
            QTest::addRow("fader handle, Border %s", border) << "fader" << with(none, {{"faderborderwd", border}});
            QTest::addRow("fader lying, handle Border %s", border)
                << "fader"
                << with(none, {{"faderborderwd", border}, {"orientation", "1"}, {"width", "120"}, {"height", "40"},
                               {"faderfdwidth", "15"}, {"faderfdheight", "70"}});
        }
        QTest::newRow("meter cells outlined") << "meter" << with(none, {{"cellborderwd", "4"}});
        for (const char *border : {"1", "15", "60", "99"})
            QTest::addRow("meter lying, back Border %s", border)
                << "meter"
                << with(none, {{"borderwd", border}, {"orientation", "1"}, {"width", "120"}, {"height", "30"}});
        QTest::newRow("square 30 x 30, Border 99")
            << "square" << with(none, {{"width", "30"}, {"height", "30"}, {"borderwd", "99"}});
        QTest::newRow("jog, Custom logo") << "jog"
                                          << with(none, {{"customlogo", "2"}, {"texttext", logoPicture},
                                                         {"faderborder", "#ff000000"}, {"joglogoborderwd", "6"}});
        // The Turnix logo is the player's own, drawn without the cap under
        // it; a Custom logo chosen before a picture is loaded shows the
        // picture the element still names (a new one's, the Turnix one), or
        // nothing where it names none.
        for (const char *logo : {"1", "2"})
            QTest::addRow("jog, logo %s, Turnix picture", logo)
                << "jog"
                << with(none, {{"customlogo", logo}, {"texttext", construction::turnixLogo}, {"joglogoborderwd", "6"}});
        QTest::newRow("jog, Custom logo, no picture")
            << "jog" << with(none, {{"customlogo", "2"}, {"texttext", ""}, {"joglogoborderwd", "6"}});
        // Icons of 21 and of 14 pixels (the template's size) on a 70 x 35
        // button and a 50 x 50 round one, from pictures smaller, as large and
        // larger, each pixel of them telling which one it shows, and from an
        // icon of the resources.
        const Map icon = with(none, {{"hasicon", "1"}, {"iconcolor", "#ffd02040"}, {"iconcoloron", "#ff20d040"},
                                     {"iconcolorover", "#ff4020d0"}, {"iconcoloronover", "#ffd0d020"}});
        QStringList pictures;
        for (const QSize &size : {QSize(7, 10), QSize(21, 21), QSize(21, 24), QSize(48, 51), QSize(300, 303)}) {
            const QString path = testenv::home().path() + QString("/icon%1x%2.png").arg(size.width()).arg(size.height());
            QVERIFY(QFile::exists(path) || noisyIcon(size.width()).copy(QRect(QPoint(0, 0), size)).save(path));
            pictures << path;
        }
        pictures << "://Resources/add_knob_icon.png";
        for (const QString &path : pictures) {
            const QSize picture = QImage(path).size();
            for (const char *size : {"60", "40"}) {
                const int side = 35 * QByteArray(size).toInt() / 100;
                QTest::addRow("button 70 x 35, %d-pixel icon of a %dx%d picture", side, picture.width(),
                              picture.height())
                    << "button" << with(icon, {{"iconfile", path}, {"iconsize", size}});
                QTest::addRow("round button 50, %d-pixel icon of a %dx%d picture", side, picture.width(),
                              picture.height())
                    << "roundbutton"
                    << with(icon, {{"iconfile", path}, {"iconsize", QString::number(side * 100 / 50)}});
            }
        }
    }

    void canvasIsTheSkin()
    {
        QFETCH(QString, type);
        QFETCH(Map, values);
        const registry::Record &record = *registry::find(type);
        const Design design = designs().value(type);
        Map element = with(with(registry::builtin(record.type, templates::Side::Left), design.values), values);
        for (int set = 0; set < colourSets.size(); ++set) {
            int k = 0;
            for (const char *colour : {"fill", "fillend", "border", "borderend"}) {
                const QString key = colourSets.at(set) + colour;
                if (!design.values.contains(key) && !values.contains(key))
                    element.insert(key, setColours[set][k]);
                ++k;
            }
        }
        element = with(element, {{"posx", "0"}, {"posy", "0"}, {"deck", "1"}, {"parent", "0"}});

        // The shapes the player draws have no pictures.
        const auto drawn = record.renderer ? sheetOf(element, record.renderer) : qMakePair(QImage(), element);
        const Map &placed = drawn.second;
        const QString xml = skinXml(placed);
        const QVector<skincheck::Reference> named = skincheck::references(xml);
        QStringList differ;
        BasicShapesItem *item = built(element);
        for (const Look &look : design.looks) {
            QPoint origin;
            QString problem;
            const QImage canvas = painted(item, look, &origin, &problem);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            const QRectF rect(0, 0, element.value("width").toDouble(), element.value("height").toDouble());
            QImage skin(canvas.size(), QImage::Format_ARGB32_Premultiplied);
            skin.fill(Qt::transparent);
            QPainter p(&skin);
            p.translate(origin);
            QVector<QRectF> held;
            drawShapes(p, xml, &held);
            for (const Layer &layer : look.layers) {
                if (layer.playersOwn && !placed.contains(layer.xkey)) {
                    QRectF box;
                    QVERIFY2(drawPlayersOwn(p, xml, layer.playersOwn, &box),
                             qPrintable(QString("skin.xml names neither a picture at %1 nor a <%2> the player draws")
                                            .arg(layer.xkey, layer.playersOwn)));
                    held << box;
                    continue;
                }
                const QPoint at(placed.value(layer.xkey).toInt(), placed.value(layer.ykey).toInt());
                QVERIFY2(placed.contains(layer.xkey), qPrintable(QString("no %1 drawn").arg(layer.xkey)));
                const auto found = std::find_if(named.begin(), named.end(),
                                                [&](const skincheck::Reference &n) { return n.sheet.topLeft() == at; });
                QVERIFY2(found != named.end(), qPrintable(QString("skin.xml names no picture at %1").arg(layer.xkey)));
                QPointF place = found->place;
                if (QByteArray(layer.xkey) == "sliderfaderposx") {
                    // Where the handle stands in its cell, the one after the
                    // on picture's; at either end of its travel its picture
                    // meets that end of the box (a standing fader starts at
                    // the bottom, a lying one at the left).
                    const QPoint cell(placed.value("slideronposx").toInt() + int(rect.width()) + 10,
                                      placed.value("slideronposy").toInt());
                    place = at - cell;
                    const QSizeF picture = found->sheet.size();
                    const bool lying = element.value("orientation") == "1";
                    if (layer.travel == Travel::Start)
                        place = lying ? QPointF(0, place.y()) : QPointF(place.x(), rect.height() - picture.height());
                    else if (layer.travel == Travel::End)
                        place = lying ? QPointF(rect.width() - picture.width(), place.y()) : QPointF(place.x(), 0);
                }
                p.save();
                if (layer.turn != 0) {
                    const QPointF centre = pg::turnCentre(rect);
                    p.translate(centre);
                    p.rotate(layer.turn);
                    p.translate(-centre);
                }
                p.drawImage(place, drawn.first, found->sheet);
                held << p.transform().mapRect(QRectF(place, found->sheet.size())).translated(-origin);
                p.restore();
            }
            p.end();
            const QString which =
                QString("%1 preview %2").arg(look.selected ? "selected" : "unselected").arg(look.preview);
            int count = 0;
            for (int y = 0; y < canvas.height(); ++y) {
                for (int x = 0; x < canvas.width(); ++x) {
                    const QRgb a = canvas.pixel(x, y), b = skin.pixel(x, y);
                    const bool near = qAbs(qAlpha(a) - qAlpha(b)) <= 4 && qAbs(qRed(a) - qRed(b)) <= 4
                                      && qAbs(qGreen(a) - qGreen(b)) <= 4 && qAbs(qBlue(a) - qBlue(b)) <= 4;
                    if (!near && count++ < 4)
                        differ << QString("%1 (%2, %3): canvas %4 skin %5")
                                      .arg(which)
                                      .arg(x - origin.x())
                                      .arg(y - origin.y())
                                      .arg(describe(a), describe(b));
                }
            }
            if (count > 4)
                differ << QString("... %1 pixels in all").arg(count);
            // Zoomed, the canvas draws its parts at the screen's pixels, which
            // no picture of the skin holds, but nothing past them.
            for (double zoom : {2.0, 0.5})
                differ << paintedPast(painted(item, look, &origin, &problem, zoom), zoom, origin, held, which);
        }
        QVERIFY2(differ.isEmpty(), qPrintable(differ.join("\n")));
    }

    // However wide its outline, no element paints past its box, over its
    // neighbours, at 1:1, 2x and 0.5x: every type whose panel sets
    // "borderwd", the pictured ones and those whose square the player draws
    // (a cover's, a video's, a browser's) alike, and a drop zone's hairline.
    // Nor do the parts that stand past the box by their own rule: an
    // equalizer's bars (with bass at the left the first is a step taller
    // than the element, with bass in the middle an odd count's middle one),
    // whether they stand on the bottom or about the middle line, and a round
    // equalizer's few wide bars, whose corners turn past it.
    void nothingPastTheBox_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("width");
        QTest::addColumn<Map>("values"); // over the 40 x 40 element
        for (const registry::Record &r : registry::all()) {
            // The group element's frame is its members' box.
            if (!r.hasLayout || r.build == registry::Build::Group || fieldTop(*window, r.name, "borderwd") <= 0)
                continue;
            for (const char *width : {"0", "1", "3", "20", "60", "top"})
                QTest::addRow("%s outline %s", qPrintable(r.name), width) << r.name << QString(width) << Map();
        }
        const Map wide = {{"width", "80"}, {"height", "40"}, {"barswidth", "100"}};
        for (const char *bars : {"1", "3", "5"})
            for (const char *margin : {"10", "50"})
                QTest::addRow("round equalizer, %s bars, margin %s", bars, margin)
                    << "eqround" << "0" << Map{{"barsnumber", bars}, {"margin", margin}, {"barswidth", "100"}};
        for (const char *bass : {"0", "2"})
            for (const char *bars : {"1", "3", "10"})
                for (const char *mirror : {"0", "1"})
                    QTest::addRow("equalizer 80 x 40, bass %s, %s bars, mirror %s", bass, bars, mirror)
                        << "eq" << "0"
                        << with(wide, {{"eqbass", bass}, {"barsnumber", bars}, {"eqmirror", mirror}});
    }

    void nothingPastTheBox()
    {
        QFETCH(QString, type);
        QFETCH(QString, width);
        QFETCH(Map, values);
        const registry::Record &record = *registry::find(type);
        Map element = with(with(registry::builtin(record.type, templates::Side::Left),
                                {{"width", "40"}, {"height", "40"}, {"posx", "0"}, {"posy", "0"}, {"deck", "1"},
                                 {"parent", "0"}, {"texttext", ""}, {"hasicon", "0"},
                                 {"borderwd", width == "top" ? QString::number(fieldTop(*window, type, "borderwd"))
                                                             : width}}),
                           values);
        for (int set = 0; set < colourSets.size(); ++set) {
            int k = 0;
            for (const char *colour : {"fill", "fillend", "border", "borderend"})
                element.insert(colourSets.at(set) + colour, setColours[set][k++]);
        }
        BasicShapesItem *item = built(element);
        const QVector<QRectF> box = {QRectF(0, 0, element.value("width").toDouble(), element.value("height").toDouble())};
        QStringList differ;
        for (double zoom : {1.0, 2.0, 0.5}) {
            QPoint origin;
            QString problem;
            const QImage shown = painted(item, Look{false, 0, {}}, &origin, &problem, zoom);
            differ << paintedPast(shown, zoom, origin, box, type);
        }
        QVERIFY2(differ.isEmpty(), qPrintable(differ.join("\n")));
    }

    // However wide its outlines, each pictured type draws nothing past the
    // pictures skin.xml names, nor into the background band; a type whose
    // renderer forgets the cut is named. Nor do the masks the player colours
    // or clips by, which have no outline: a song position's cue markers,
    // taller than the element too, a scratch waveform's cue mask and needle,
    // and a jog's clip mask for the cover art, whose disc may begin within a
    // pixel.
    void picturesEndAtTheirRectangles_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("width");
        QTest::addColumn<Map>("values"); // over a new element's
        for (const registry::Record &r : registry::all()) {
            if (!r.renderer || outlineKeys(r).isEmpty())
                continue;
            for (const char *width : {"1", "3", "20", "60", "top"})
                QTest::addRow("%s outlines %s", qPrintable(r.name), width) << r.name << QString(width) << Map();
        }
        const Map allMarkers = {{"cuehascue", "1"}, {"cuehascuedown", "1"}, {"cuehasline", "1"}};
        for (const char *size : {"10", "45"})
            QTest::addRow("songpos 200 x 30, markers %s", size)
                << "songpos" << "0" << with(allMarkers, {{"width", "200"}, {"height", "30"}, {"cuemarkersize", size}});
        for (const char *orientation : {"0", "1"})
            QTest::addRow("scratch, orientation %s", orientation)
                << "scratch" << "0" << Map{{"orientation", orientation}};
        for (const char *ring : {"20", "15"})
            QTest::addRow("jog 70, ring %s, cover art", ring)
                << "jog" << "1" << Map{{"width", "70"}, {"height", "70"}, {"ringsize", ring}, {"customjoglogo", "1"}};
    }

    void picturesEndAtTheirRectangles()
    {
        QFETCH(QString, type);
        QFETCH(QString, width);
        QFETCH(Map, values);
        const registry::Record &record = *registry::find(type);
        Map element = with(everyPicture(record), values);
        for (const QString &key : outlineKeys(record))
            element.insert(key, width == "top" ? QString::number(fieldTop(*window, type, key)) : width);
        const QString problem = strayStrokes(type, element, record.renderer, record.writer);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // A song position's cue markers are a mask the player colours: the
    // canvas shows them white where the mask is black, in the markers'
    // picture as skin.xml names it, however large the markers (a marker
    // taller than the element ends at its edge) and nothing past it.
    void cueMarkersAreTheirMask_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("line");
        for (const char *size : {"10", "20", "30", "60"})
            for (const char *line : {"0", "1"})
                QTest::addRow("markers %s, line %s", size, line) << QString(size) << QString(line);
    }

    void cueMarkersAreTheirMask()
    {
        QFETCH(QString, size);
        QFETCH(QString, line);
        const registry::Record &record = *registry::find("songpos");
        // No bands and no played part: the markers alone.
        const Map element = with(registry::builtin(record.type, templates::Side::Left),
                                 {{"width", "200"}, {"height", "20"}, {"cuemarkersize", size}, {"cuehascue", "1"},
                                  {"cuehascuedown", "1"}, {"cuehasline", line}, {"cuemarkerline", "2"},
                                  {"fill", ""}, {"selfill", ""}, {"overfill", ""}, {"overselfill", ""},
                                  {"posx", "0"}, {"posy", "0"}, {"deck", "1"}, {"parent", "0"}});
        const auto drawn = sheetOf(element, record.renderer);
        const QVector<skincheck::Reference> named = skincheck::references(skinXml(drawn.second));
        QCOMPARE(named.size(), 1);
        const QRect mask = named.first().sheet;
        QPoint origin;
        QString problem;
        const QImage canvas = painted(built(element), Look{false, 0, {}}, &origin, &problem);
        // The markers stand at three quarters of the element.
        const QPoint at = origin + QPoint(150 - size.toInt() / 2, 0);
        QStringList differ;
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                const QPoint in = QPoint(x, y) - at + mask.topLeft();
                const int expected = mask.contains(in) ? 255 - qRed(drawn.first.pixel(in)) : 0;
                const QRgb shown = canvas.pixel(x, y);
                if (qAbs(qAlpha(shown) - expected) > 4 && differ.size() < 5)
                    differ << QString("(%1, %2): canvas %3, mask %4")
                                  .arg(x - origin.x())
                                  .arg(y - origin.y())
                                  .arg(describe(shown))
                                  .arg(expected);
            }
        }
        QVERIFY2(differ.isEmpty(), qPrintable(differ.join("; ")));
    }

    // Every type's record holds what a new element of its type needs; the
    // walk names what one lacks, as records broken on purpose show.
    void everyTypeIsWhole_data()
    {
        QTest::addColumn<registry::Record>("record");
        QTest::addColumn<QString>("lacking"); // empty: nothing
        for (const registry::Record &r : registry::all())
            QTest::addRow("%s", qPrintable(r.name)) << r << QString();
        using registry::Type;
        registry::Record knob = registry::record(Type::Knob);
        for (const char *&file : knob.templates.files)
            file = nullptr;
        QTest::newRow("knob without template files")
            << knob << "the knob type names no file for its deck-1 template, which a user's file would replace";
        knob = registry::record(Type::Knob);
        knob.templates.bySide = {};
        QTest::newRow("knob without a template") << knob << "the knob type has a palette button but no template";
        knob = registry::record(Type::Knob);
        knob.renderer = [](Map &e, sprite::Sheet &sheet, sprite::Pictures &pictures) {
            e.insert("borderring", "0");
            sprite::drawknob(e, sheet, pictures);
        };
        QTest::newRow("knob whose ring has no outline")
            << knob << "the knob type draws no ring border width (borderring), which its panel sets";
        registry::Record round = registry::record(Type::RoundMeter);
        round.renderer = drawTrialRound;
        round.writer = writeTrialRound;
        round.spriteKeys = QStringList{"upposx", "upposy"};
        QTest::newRow("round visual that forgets its cut") << round << ", the pictures of roundmeter draw ";
        knob = registry::record(Type::Knob);
        knob.writer = [](const Map &e, skinxml::Writer &out) {
            skinxml::xmlexportknob(e, out);
            out.line(QString("<logo x=\"%1\" />").arg(e.value("uplogoposx")));
        };
        QTest::newRow("knob naming a picture it does not draw")
            << knob << "the writer of the knob type names the picture key uplogoposx, which its renderer does not draw";
        knob = registry::record(Type::Knob);
        const QString dropped = knob.spriteKeys.takeLast();
        QTest::newRow("knob with a sprite key left out")
            << knob << "the renderer of the knob type writes " + dropped + ", which its sprite keys do not list";
    }

    void everyTypeIsWhole()
    {
        QFETCH(registry::Record, record);
        QFETCH(QString, lacking);
        const QString missing = lacks(*window, record).join('\n');
        if (lacking.isEmpty())
            QVERIFY2(missing.isEmpty(), qPrintable(missing));
        else
            QVERIFY2(missing.contains(lacking), qPrintable(missing.isEmpty() ? "nothing named" : missing));
    }

    void aRendererThatForgetsItsCutIsNamed()
    {
        const Map element = {{"type", "trialround"}, {"width", "40"}, {"height", "40"}, {"borderwd", "30"}};
        const QString problem = strayStrokes("trialround", element, drawTrialRound, writeTrialRound);
        QVERIFY2(problem.startsWith("the pictures of trialround draw "), qPrintable(problem));
    }
};

LUMAFORM_TEST_MAIN(TstCanvasSkin)
#include "tst_canvasskin.moc"
