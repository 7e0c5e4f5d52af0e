// The skin's sheet draws each picture as the canvas shows it: for every type
// with pictures in skin.png and every gradient choice its panel offers, each
// picture that follows the choice is compared with the canvas's painting of
// the element where the canvas shows that part. Each colour tab of a fader
// previews the pictures of its state, and a meter's back, which skin.xml has
// the player draw as a square, looks on the canvas as that square does.
#include "testenv.h"

#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "canvas/gradients.h"
#include "canvas/resizehandle.h"
#include "elements/registry.h"
#include "export/skinxml.h"
#include "export/spritesheet.h"
#include "properties/panellayouts.h"
#include "ui_mainwindow.h"

#include <QComboBox>
#include <QDomDocument>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <cmath>
#include <memory>

#include "exportfixture.h"
#include "skincheck.h"
#include "testpictures.h"

using Map = QMap<QString, QString>;

Q_DECLARE_METATYPE(Map)

namespace {

// The colour sets by their keys' prefix.
const QStringList colourSets = {"", "sel", "over", "oversel", "fader"};

// Each colour distinct in every channel, so that any blend tells where it
// was taken.
const QColor fillFirst("#ff2050d0"), fillEnd("#ffe0a010");
const QColor lineFirst("#ff10e030"), lineEnd("#ffd010f0");

// One picture of the sheet and where the canvas shows the same part.
struct Part
{
    QString name;
    QString set;                  // the prefix of its colour keys
    QString fillKey, outlineKey;  // the gradient keys it follows; empty: none
    QString xkey, ykey;           // its sprite keys
    QPointF origin;               // where they point, in the element's coordinates
    bool selected = false;        // the canvas look that shows the part
    int preview = 0;
    // Points in the element's coordinates, each a pixel or more inside the
    // part's fill or inside its outline's stroke and away from every other
    // edge, so that no antialiasing blends them.
    QVector<QPointF> fill, outline;
};

struct Fixture
{
    Map values;        // over the type's template
    QVector<Part> parts;
};

QVector<QPointF> points(std::initializer_list<QPointF> list)
{
    return QVector<QPointF>(list);
}

// Points on a circle of `radius` about `centre` at each angle in degrees,
// counter-clockwise from 3 o'clock.
QVector<QPointF> around(QPointF centre, double radius, std::initializer_list<double> angles)
{
    QVector<QPointF> out;
    for (double a : angles)
        out << centre + QPointF(radius * std::cos(qDegreesToRadians(a)), -radius * std::sin(qDegreesToRadians(a)));
    return out;
}

// The fixtures: large elements with outlines 8 pixels wide, so that every
// point lies well inside a part. Geometry in the comments.
QMap<QString, Fixture> fixtures()
{
    QMap<QString, Fixture> f;
    const QPointF c(100, 100);

    // 240 x 100, no corners: the shape on (4, 4, 232, 92), its outline
    // covering 0..8 from each edge; Radial reaches out to 120.
    Part state{"up", "", "fillgrad", "bordergrad", "upposx", "upposy", {}, true, 0,
               points({{120, 50}, {12, 30}, {228, 70}, {60, 12}, {180, 88}}),
               points({{4, 25}, {236, 75}, {180, 4}, {60, 96}})};
    Fixture button{{{"width", "240"}, {"height", "100"}, {"radius", "0"}, {"borderwd", "8"}, {"texttext", ""},
                    {"hasicon", "0"}, {"hasup", "1"}, {"hassel", "1"}, {"hasover", "1"}, {"hasoversel", "1"}},
                   {}};
    const char *stateNames[4][3] = {{"up", "", "upposx"}, {"on", "sel", "selposx"}, {"over", "over", "overposx"},
                                    {"on+over", "oversel", "overselposx"}};
    for (int s = 0; s < 4; ++s) {
        state.name = stateNames[s][0];
        state.set = stateNames[s][1];
        state.xkey = stateNames[s][2];
        state.ykey = state.xkey.left(state.xkey.size() - 1) + "y";
        state.preview = s;
        button.parts << state;
    }
    f.insert("button", button);

    // 200 x 200: the circle on (4, 4, 192, 192), radius 96 about the centre.
    Fixture round = button;
    round.values.insert("width", "200");
    round.values.insert("height", "200");
    for (Part &p : round.parts) {
        p.fill = points({{100, 100}, {15, 100}, {185, 100}, {100, 185}, {40, 40}});
        p.outline = around(c, 96, {45, 135, 225, 315});
    }
    f.insert("roundbutton", round);

    // 200 x 200: the body of radius 70, the ring between 80 and 100 over
    // 135 degrees either side of the top, the pointer (80, 40, 40, 60).
    Fixture knob{{{"width", "200"}, {"height", "200"}, {"knobsize", "70"}, {"ringsize", "20"}, {"angle", "135"},
                  {"faderwidth", "20"}, {"faderheight", "60"}, {"borderknob", "8"}, {"borderring", "8"},
                  {"borderfader", "8"}, {"frommiddle", "0"}, {"hasup", "1"}, {"hassel", "1"}, {"hasover", "1"},
                  {"hasoversel", "1"}},
                 {}};
    const QVector<QPointF> knobRing = around(c, 90, {90, 150, 180, 210, 30, 0, 330});
    const QVector<QPointF> knobRingEdges = around(c, 98, {90, 180, 0}) + around(c, 80, {90, 180, 0});
    const QVector<QPointF> pointer = points({{100, 70}, {87, 70}, {113, 70}, {100, 48}, {100, 92}});
    const QVector<QPointF> pointerEdges = points({{80, 70}, {120, 70}, {100, 40}});
    knob.parts = {
        {"body", "", "fillgrad", "bordergrad", "upposx", "upposy", {}, false, 0,
         points({{100, 100}, {40, 100}, {160, 100}, {100, 162}, {55, 55}}), around(c, 70, {0, 90, 180, 270})},
        {"ring", "sel", "selfillgrad", "selbordergrad", "filloffposx", "filloffposy", {}, false, 0, knobRing,
         knobRingEdges},
        {"ring on", "over", "overfillgrad", "overbordergrad", "fillonposx", "fillonposy", {}, true, 2, knobRing,
         knobRingEdges},
        {"pointer", "oversel", "overselfillgrad", "overselbordergrad", "faderposx", "faderposy", {}, false, 0,
         pointer, pointerEdges},
    };
    f.insert("knob", knob);

    // 200 x 200: the wheel of radius 100 (its ring between 80 and 100), the
    // centre cap of radius 30, the pointer (80, 40, 40, 60). The ring's
    // gradient blends over 16 degrees at the top, from 82 degrees (its
    // outline's from 71), as the cap's outline is 8 wide.
    Fixture jog{{{"width", "200"}, {"height", "200"}, {"knobsize", "30"}, {"ringsize", "20"}, {"faderwidth", "20"},
                 {"faderheight", "60"}, {"borderknob", "8"}, {"borderring", "8"}, {"borderfader", "8"},
                 {"joglogoborderwd", "8"}, {"customjoglogo", "0"}, {"customlogo", "0"}, {"texttext", ""},
                 {"textaction", ""}},
                {}};
    const QVector<QPointF> jogRing = around(c, 90, {86, 90, 94, 180, 0, 270, 45});
    const QVector<QPointF> jogRingEdges = around(c, 98, {80, 180, 0}) + around(c, 80, {78, 180, 0});
    jog.parts = {
        {"wheel", "", "fillgrad", "bordergrad", "upposx", "upposy", {}, false, 0,
         points({{100, 100}, {20, 100}, {180, 100}, {100, 185}, {100, 15}}), around(c, 98, {0, 90, 180, 270})},
        {"cap", "fader", "faderfillgrad", "faderbordergrad", "uplogoposx", "uplogoposy", {}, false, 0,
         points({{100, 100}, {80, 100}, {120, 100}, {100, 120}, {100, 80}}), around(c, 30, {0, 90, 180, 270})},
        {"ring", "sel", "selfillgrad", "selbordergrad", "filloffposx", "filloffposy", {}, false, 0, jogRing,
         jogRingEdges},
        {"ring on", "over", "overfillgrad", "overbordergrad", "fillonposx", "fillonposy", {}, true, 2, jogRing,
         jogRingEdges},
        {"pointer", "oversel", "overselfillgrad", "overselbordergrad", "faderposx", "faderposy", {}, false, 0,
         pointer, pointerEdges},
    };
    f.insert("jog", jog);

    // 200 x 200: the ring between radius 40 and 100; its Radial gradient
    // turns from the top, where no point lies.
    Fixture roundmeter{{{"width", "200"}, {"height", "200"}, {"knobsize", "40"}, {"borderwd", "8"}}, {}};
    const QVector<QPointF> levelRing = points({{30, 100}, {170, 100}, {100, 170}, {50, 50}, {150, 50}});
    const QVector<QPointF> levelEdges = around(c, 40, {0, 180, 270}) + around(c, 98, {0, 180, 270});
    roundmeter.parts = {
        {"on", "", "fillgrad", "bordergrad", "upposx", "upposy", {}, false, 0, levelRing, levelEdges},
        {"off", "sel", "fillgrad", "bordergrad", "selposx", "selposy", {}, true, 1, levelRing, levelEdges},
    };
    f.insert("roundmeter", roundmeter);

    // 100 x 200, vertical: four cells 80 x 35 at (10, 15 + 45 k); the sheet
    // records the cell column at (10, 10), 80 x 175, which cuts the cells'
    // outlines.
    Fixture meter{{{"width", "100"}, {"height", "200"}, {"orientation", "0"}, {"cellsnb", "4"}, {"margin", "80"},
                   {"cellheight", "80"}, {"cellradius", "0"}, {"cellborderwd", "8"}, {"borderwd", "0"}},
                  {}};
    const QVector<QPointF> cells = points({{50, 32}, {18, 77}, {82, 122}, {50, 167}, {50, 178}});
    const QVector<QPointF> cellEdges = points({{10, 32}, {88, 122}, {50, 15}, {50, 183}});
    meter.parts = {
        {"cells", "sel", "selfillgrad", "selbordergrad", "meteroffposx", "meteroffposy", {10, 10}, false, 0, cells,
         cellEdges},
        {"cells on", "over", "overfillgrad", "overbordergrad", "meteronposx", "meteronposy", {10, 10}, true, 2,
         cells, cellEdges},
    };
    f.insert("meter", meter);

    // 100 x 300, vertical: five lines (10, 18 + 60 k, 80, 24), the inner
    // track (30, 30, 40, 240), the handle (20, 120, 60, 60), whose picture
    // holds its outline: (16, 116, 68, 68).
    Fixture fader{{{"width", "100"}, {"height", "300"}, {"orientation", "0"}, {"radius", "0"}, {"borderwd", "8"},
                   {"lines", "5"}, {"faderlinewidth", "80"}, {"faderlineheight", "40"}, {"faderlinradius", "0"},
                   {"faderinwidth", "40"}, {"faderinheight", "80"}, {"faderinradius", "0"}, {"innerborderwd", "8"},
                   {"faderfdwidth", "60"}, {"faderfdheight", "20"}, {"faderfdradius", "0"}, {"faderborderwd", "8"},
                   {"frommiddle", "0"}},
                  {}};
    const QVector<QPointF> track = points({{50, 150}, {36, 150}, {64, 150}, {50, 36}, {50, 264}});
    const QVector<QPointF> trackEdges = points({{30, 150}, {70, 150}, {50, 30}, {50, 270}});
    fader.parts = {
        {"back", "", "fillgrad", "bordergrad", "slideroffposx", "slideroffposy", {}, false, 0,
         points({{50, 150}, {8, 150}, {92, 150}, {50, 8}, {50, 292}}),
         points({{2, 150}, {98, 150}, {50, 2}, {50, 298}})},
        {"lines", "sel", "selfillgrad", "", "slideroffposx", "slideroffposy", {}, false, 0,
         points({{50, 150}, {12, 150}, {88, 150}, {50, 30}, {50, 270}}), {}},
        {"track", "over", "overfillgrad", "overbordergrad", "slideroffposx", "slideroffposy", {}, false, 0, track,
         trackEdges},
        {"track on", "oversel", "overselfillgrad", "overselbordergrad", "slideronposx", "slideronposy", {}, true, 3,
         track, trackEdges},
        {"handle", "fader", "faderfillgrad", "faderbordergrad", "sliderfaderposx", "sliderfaderposy", {16, 116},
         false, 0, points({{50, 150}, {26, 150}, {74, 150}, {50, 126}, {50, 174}}),
         points({{20, 150}, {80, 150}, {50, 120}, {50, 180}})},
    };
    f.insert("fader", fader);

    // The same fader lying: 300 x 100, everything turned.
    Fixture lying = fader;
    lying.values = with(fader.values, {{"width", "300"}, {"height", "100"}, {"orientation", "1"},
                                       {"faderinwidth", "80"}, {"faderinheight", "40"}, {"faderfdwidth", "20"},
                                       {"faderfdheight", "60"}});
    for (Part &p : lying.parts) {
        p.origin = p.origin.transposed();
        for (QPointF &q : p.fill)
            q = q.transposed();
        for (QPointF &q : p.outline)
            q = q.transposed();
    }
    f.insert("fader lying", lying);
    return f;
}

// Where a fader's parts show in every colour tab, in the fixtures of the same
// name: points clear of the handle wherever a tab puts it (at the centre, at
// the start for Inner, at the end for InnerOn), and the handle's top-left in
// each tab. The handle's points are taken from its top-left.
struct FaderTabs
{
    QVector<QPointF> back, backEdges, lines, track, trackEdges;
    QVector<QPointF> handleAt; // by tab
};

const QVector<QPointF> handleFill = points({{30, 30}, {6, 30}, {54, 30}, {30, 6}, {30, 54}});
const QVector<QPointF> handleEdges = points({{0, 14}, {60, 46}, {8, 0}, {52, 60}});

QMap<QString, FaderTabs> faderTabLayouts()
{
    // 100 x 300: the handle (60 x 60) and its outline cover y 116..184 at
    // the centre, 232..300 at the start and 0..68 at the end, its picture
    // meeting that end of the fader; lines 1 and 3 lie on y 78..102 and
    // 198..222.
    FaderTabs standing{points({{16, 70}, {84, 110}, {8, 240}, {92, 180}, {8, 150}}),
                       points({{2, 70}, {98, 110}, {2, 240}, {98, 180}}),
                       points({{14, 90}, {86, 84}, {18, 210}, {82, 216}}),
                       points({{50, 70}, {36, 90}, {64, 110}, {50, 190}, {40, 230}}),
                       points({{30, 80}, {70, 100}, {30, 200}, {70, 220}}),
                       points({{20, 120}, {20, 120}, {20, 236}, {20, 4}, {20, 120}})};
    // Lying, the start is at the left and the end at the right.
    FaderTabs lying;
    for (auto [from, to] : {std::pair{&standing.back, &lying.back}, {&standing.backEdges, &lying.backEdges},
                            {&standing.lines, &lying.lines}, {&standing.track, &lying.track},
                            {&standing.trackEdges, &lying.trackEdges}})
        for (const QPointF &p : *from)
            *to << p.transposed();
    lying.handleAt = points({{120, 20}, {120, 20}, {4, 20}, {236, 20}, {120, 20}});
    return {{"fader", standing}, {"fader lying", lying}};
}

// Each set's fill, fill end, border and border end: no two alike, so that a
// part in another set's colours shows.
const char *const setColours[5][4] = {
    {"#ff2050d0", "#ffe0a010", "#ff10e030", "#ffd010f0"}, {"#ff306090", "#ff90c040", "#ff40f0b0", "#ffa02060"},
    {"#ff7010a0", "#ff50d070", "#ffc07020", "#ff208040"}, {"#ffb03050", "#ff1090e0", "#ff60b0c0", "#fff04090"},
    {"#ff80e050", "#ffc03080", "#ff0070f0", "#ff50a000"},
};

// A gradient choice of the panel: the keys it sets and the codes it offers.
struct Choice
{
    QStringList keys;
    int codes = 0;
};

// The choices the panel offers for `type`: on each colour tab it enables, the
// fill and the border choice, writing the state's own key for a type whose
// states each have their own gradient and the shared key otherwise; keys
// that one choice sets together count once.
QVector<Choice> offered(MainWindow &w, const QString &type)
{
    QVector<Choice> out;
    const panel::Layout *layout = panel::layout(type);
    const registry::Record *record = registry::find(type);
    if (!layout || !layout->colours || !layout->shown.contains("boxcolors"))
        return out;
    const QVector<panel::GradientRow> &rows = panel::gradientRows();
    for (int tab = 0; tab < 5; ++tab) {
        if (!layout->colourTabs.value(tab))
            continue;
        for (int border = 0; border < 2; ++border) {
            const panel::GradientRow &row = tab < 4 ? rows.at(tab + 4 * border) : rows.at(8 + border);
            const QString key = record->perStateGradients || tab == 4 ? row.key : row.sharedKey;
            const QStringList keys = record->jointGradients.contains(key) ? record->jointGradients : QStringList{key};
            auto *combo = w.findChild<QComboBox *>(row.combo);
            if (!combo)
                return {};
            if (std::none_of(out.begin(), out.end(), [&](const Choice &c) { return c.keys == keys; }))
                out << Choice{keys, combo->count()};
        }
    }
    return out;
}

// Choices whose codes no picture of the sheet follows, and why.
const QMap<QString, QString> &notInTheSheet()
{
    static const QMap<QString, QString> list = {
        {"meter fillgrad", "the meter's back is a square of the skin, which the player draws"},
        {"meter bordergrad", "the meter's back is a square of the skin, which the player draws"},
        {"fader selbordergrad", "the fader's lines have no outline on the canvas"},
        {"songpos fillgrad", "the song position's bar is drawn by the player; its picture is a mask"},
        {"songpos bordergrad", "the song position's bar is drawn by the player; its picture is a mask"},
        {"scratch fillgrad", "the waveform is drawn by the player; its pictures are masks"},
        {"scratch bordergrad", "the waveform is drawn by the player; its pictures are masks"},
    };
    return list;
}

QString describe(const QColor &c)
{
    return c.name(QColor::HexArgb);
}

} // namespace

class TstSheetCanvas : public QObject
{
    Q_OBJECT

    // One window holds every element the rows build.
    std::unique_ptr<MainWindow> window;

    // The element built from `values` as Open builds it, painted alone in
    // the look that shows `part`; the painting and where the element's
    // rectangle starts in it.
    // With `tabs`, the preview is chosen as the user chooses it, on the
    // panel's colour tabs.
    static QImage canvas(MainWindow &w, const Map &values, const Part &part, QPoint *origin, QString *problem,
                         bool tabs = false)
    {
        const int index = registry::constructor(values.value("type"))(w, true, values, 1, 0);
        BasicShapesItem *item = w.items.at(index);
        if (!item->scene())
            w.scene->addItem(item);
        item->setVisible(true);
        // Selected as a click selects it; the preview is the colour tab's.
        w.scene->clearSelection();
        item->setSelected(part.selected);
        if (tabs) {
            w.ui->tabWidget->setCurrentIndex(part.preview);
            if (item->previewstate != part.preview)
                *problem = QString("tab %1 previews state %2").arg(part.preview).arg(item->previewstate);
        } else {
            item->previewstate = part.preview;
            item->updatelook();
        }
        const QImage image = itemPicture(item, QImage::Format_ARGB32_Premultiplied);
        *origin = item->rect.topLeft().toPoint() - item->boundingRect().toAlignedRect().topLeft();
        // A selected item shows its handles over the element: no point may
        // lie under one.
        for (const ResizeHandle *handle : qAsConst(item->handles))
            for (const QPointF &p : part.fill + part.outline)
                if (part.selected && handle->rect.adjusted(-2, -2, 2, 2).contains(item->rect.topLeft() + p))
                    *problem = QString("point (%1, %2) lies under a handle").arg(p.x()).arg(p.y());
        return image;
    }

    // The sheet drawn for the element alone, and the element's map with the
    // places the sheet recorded.
    static QPair<QImage, Map> sheetOf(Map element)
    {
        sprite::Sheet sheet(1600, 1, Qt::transparent);
        sprite::Pictures pictures;
        sprite::rendererFor(element.value("type"))(element, sheet, pictures);
        return qMakePair(sheet.image().convertToFormat(QImage::Format_ARGB32), element);
    }

    // The codes the panel offers for the choice of `key` on `type`.
    static int codesOf(MainWindow &w, const QString &type, const QString &key)
    {
        for (const Choice &choice : offered(w, type))
            if (choice.keys.contains(key))
                return choice.codes;
        return 0;
    }

    // Opaque and the same colour, one step of a gradient apart at most: a
    // gradient's colour is looked up at a place worked out in floating point
    // from where the part starts, so a part that stands elsewhere on the
    // canvas than in its cell of the sheet (the handle the Inner and InnerOn
    // tabs move) may round to the neighbouring step.
    static bool alike(const QColor &canvas, const QColor &sheet)
    {
        return canvas.alpha() == 255 && sheet.alpha() == 255 && qAbs(canvas.red() - sheet.red()) <= 1
               && qAbs(canvas.green() - sheet.green()) <= 1 && qAbs(canvas.blue() - sheet.blue()) <= 1;
    }

    // The pixel of `image` at `origin` plus the point taken to its nearest
    // whole pixel, the same in both pictures.
    static QColor at(const QImage &image, QPoint origin, QPointF p)
    {
        const QPoint q = origin + p.toPoint();
        if (!image.rect().contains(q))
            return QColor();
        return QColor::fromRgba(image.pixel(q));
    }

private slots:
    void initTestCase() { window = std::make_unique<MainWindow>(); }
    void cleanupTestCase() { window.reset(); }

    void pictures_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("code");

        MainWindow &w = *window;
        const QMap<QString, Fixture> all = fixtures();
        QStringList pictured;
        for (const registry::Record &r : registry::all()) {
            if (!r.renderer)
                continue;
            const QVector<Choice> choices = offered(w, r.name);
            for (const Choice &choice : choices) {
                const QString name = r.name + " " + choice.keys.join('+');
                // A fader's lines take their gradient's direction from its orientation.
                for (const QString &which : r.name == "fader" ? QStringList{"fader", "fader lying"}
                                                               : QStringList{r.name}) {
                    for (int code = 0; code < choice.codes; ++code)
                        QTest::newRow(qPrintable(QString("%1 %2=%3").arg(which, choice.keys.join('+')).arg(code)))
                            << r.name << which << choice.keys << code;
                }
                pictured << name;
            }
        }
        // Every pictured type with choices has a fixture, and each choice
        // reaches a picture or is listed as none.
        for (const QString &name : pictured) {
            const QString type = name.section(' ', 0, 0);
            const QString key = name.section(' ', 1).section('+', 0, 0);
            const bool follows =
                all.contains(type) && std::any_of(all[type].parts.begin(), all[type].parts.end(), [&](const Part &p) {
                    return p.fillKey == key || p.outlineKey == key;
                });
            QVERIFY2(follows != notInTheSheet().contains(type + " " + key), qPrintable(name));
        }
    }

    // Each picture that follows the choice shows, at every point, the
    // colour the canvas shows there; a choice no picture follows leaves the
    // sheet as it draws without it.
    void pictures()
    {
        QFETCH(QString, type);
        QFETCH(QString, fixture);
        QFETCH(QStringList, keys);
        QFETCH(int, code);

        MainWindow &w = *window;
        Map base = with(registry::builtin(registry::find(type)->type, templates::Side::Left),
                        fixtures().value(fixture).values);
        base.insert("deck", "1");
        base.insert("parent", "0");
        for (const QString &set : colourSets)
            for (const char *colour : {"fill", "fillend", "border", "borderend"})
                base.insert(set + colour, "#00000000");
        for (const QString &key : keys)
            base.insert(key, QString::number(code));

        if (notInTheSheet().contains(type + " " + keys.first())) {
            for (const QString &set : colourSets)
                base = with(base, {{set + "fill", describe(fillFirst)}, {set + "fillend", describe(fillEnd)},
                                   {set + "border", describe(lineFirst)}, {set + "borderend", describe(lineEnd)}});
            Map plain = base;
            for (const QString &key : keys)
                plain.insert(key, "0");
            QCOMPARE(sheetOf(base).first, sheetOf(plain).first);
            return;
        }

        QVERIFY2(fixtures().contains(fixture),
                 qPrintable(QString("the %1 type draws pictures but has no fixture: add a \"%2\" fixture to "
                                    "fixtures(), with its values and the points of each part")
                                .arg(type, fixture)));
        int compared = 0;
        for (const Part &part : fixtures().value(fixture).parts) {
            const bool fill = keys.contains(part.fillKey), outline = keys.contains(part.outlineKey);
            if (!fill && !outline)
                continue;
            Map element = with(base, {{part.set + "fill", describe(fillFirst)}, {part.set + "fillend", describe(fillEnd)},
                                      {part.set + "border", describe(lineFirst)},
                                      {part.set + "borderend", describe(lineEnd)}});
            QPoint canvasOrigin;
            QString problem;
            const QImage painted =
                canvas(w, element, part, &canvasOrigin, &problem).convertToFormat(QImage::Format_ARGB32);
            QVERIFY2(problem.isEmpty(), qPrintable(part.name + ": " + problem));
            // The map as the element keeps it, with the code chosen.
            Map stored = w.properties.last();
            for (const QString &key : keys)
                stored.insert(key, QString::number(code));
            const auto drawn = sheetOf(stored);
            const QImage &sheetImage = drawn.first;
            const QPoint sheetOrigin =
                QPoint(drawn.second.value(part.xkey).toInt(), drawn.second.value(part.ykey).toInt())
                - part.origin.toPoint();
            QVERIFY2(drawn.second.contains(part.xkey), qPrintable(part.name + ": no place"));
            QStringList differ;
            for (const QPointF &p : (fill ? part.fill : QVector<QPointF>()) + (outline ? part.outline : QVector<QPointF>())) {
                const QColor shown = at(painted, canvasOrigin, p), sheet = at(sheetImage, sheetOrigin, p);
                QVERIFY2(shown.alpha() == 255, qPrintable(QString("%1: the canvas shows no part at (%2, %3)")
                                                               .arg(part.name)
                                                               .arg(p.x())
                                                               .arg(p.y())));
                // The same brush over the same shape, a whole number of pixels
                // away: the raster engine gives the very same colour.
                if (shown.rgba() != sheet.rgba())
                    differ << QString("(%1, %2) canvas %3 sheet %4")
                                  .arg(p.x())
                                  .arg(p.y())
                                  .arg(describe(shown), describe(sheet));
                ++compared;
            }
            QVERIFY2(differ.isEmpty(), qPrintable(part.name + ": " + differ.join("; ")));
        }
        QVERIFY2(compared > 0,
                 qPrintable(QString("no part of the \"%1\" fixture follows %2: add the part that follows it to "
                                    "the fixture, with its points, or list the choice in notInTheSheet() with why")
                                .arg(fixture, keys.join('+'))));
    }

    // Each colour tab of a selected fader previews the pictures the sheet
    // draws for its state: the back, the lines and the track of the off
    // picture (the on picture for InnerOn), each part by its own codes and in
    // its own colours, and the handle's picture where the tab puts the handle.
    void faderTabs_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("code");
        const char *const tabs[] = {"Back", "Lines", "Inner", "InnerOn", "Fader"};
        const int codes = codesOf(*window, "fader", "fillgrad");
        QVERIFY(codes > 1);
        for (const QString &fixture : faderTabLayouts().keys())
            for (int tab = 0; tab < 5; ++tab)
                for (int code = 0; code < codes; ++code)
                    QTest::addRow("%s, %s tab, fill code %d", qPrintable(fixture), tabs[tab], code)
                        << fixture << tab << code;
    }
    void faderTabs()
    {
        QFETCH(QString, fixture);
        QFETCH(int, tab);
        QFETCH(int, code);
        MainWindow &w = *window;
        const int fillCodes = codesOf(w, "fader", "fillgrad");
        const int borderCodes = codesOf(w, "fader", "bordergrad");
        QVERIFY(borderCodes > 1);

        Map values = with(registry::builtin(registry::find("fader")->type, templates::Side::Left),
                          fixtures().value(fixture).values);
        values.insert("deck", "1");
        values.insert("parent", "0");
        for (int set = 0; set < colourSets.size(); ++set) {
            int k = 0;
            for (const char *colour : {"fill", "fillend", "border", "borderend"})
                values.insert(colourSets.at(set) + colour, setColours[set][k++]);
        }
        // The parts the tab shows take the row's codes; the track it does
        // not show takes others.
        const bool on = tab == 3;
        const QString shown = on ? "oversel" : "over", hidden = on ? "over" : "oversel";
        for (const QString &set : {QString(), QString("sel"), shown, QString("fader")}) {
            values.insert(set + "fillgrad", QString::number(code));
            values.insert(set + "bordergrad", QString::number(code % borderCodes));
        }
        values.insert(hidden + "fillgrad", QString::number((code + 2) % fillCodes));
        values.insert(hidden + "bordergrad", QString::number((code + 1) % borderCodes));

        const FaderTabs layout = faderTabLayouts().value(fixture);
        QVector<QPointF> handle;
        for (const QPointF &p : handleFill + handleEdges)
            handle << layout.handleAt.at(tab) + p;
        const Part look{"tab", {}, {}, {}, {}, {}, {}, true, tab,
                        layout.back + layout.backEdges + layout.lines + layout.track + layout.trackEdges, handle};
        QPoint canvasOrigin;
        QString problem;
        const QImage painted =
            canvas(w, values, look, &canvasOrigin, &problem, true).convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));

        const auto drawn = sheetOf(w.properties.last());
        const Map &placed = drawn.second;
        const QString picture = on ? "slideron" : "slideroff";
        QVERIFY(placed.contains(picture + "posx") && placed.contains("sliderfaderposx"));
        const QPoint stateOrigin(placed.value(picture + "posx").toInt(), placed.value(picture + "posy").toInt());
        // The handle's picture holds its outline, 8 wide: it starts 4
        // pixels before the handle's rectangle.
        const QPoint handleOrigin =
            QPoint(placed.value("sliderfaderposx").toInt(), placed.value("sliderfaderposy").toInt())
            - layout.handleAt.at(tab).toPoint() + QPoint(4, 4);
        QStringList differ;
        auto compare = [&](const char *part, const QVector<QPointF> &where, QPoint sheetOrigin) {
            for (const QPointF &p : where) {
                const QColor shownColour = at(painted, canvasOrigin, p), sheet = at(drawn.first, sheetOrigin, p);
                if (!alike(shownColour, sheet))
                    differ << QString("%1 (%2, %3) canvas %4 sheet %5")
                                  .arg(part)
                                  .arg(p.x())
                                  .arg(p.y())
                                  .arg(describe(shownColour), describe(sheet));
            }
        };
        compare("back", layout.back + layout.backEdges, stateOrigin);
        compare("lines", layout.lines, stateOrigin);
        compare("track", layout.track + layout.trackEdges, stateOrigin);
        compare("handle", handle, handleOrigin);
        QVERIFY2(differ.isEmpty(), qPrintable(differ.join("; ")));
    }

    // A meter's back is a square of skin.xml, which the player draws: for
    // every fill code the panel offers, standing and lying, the canvas shows
    // the back pixel for pixel as it shows the editor's square made from that
    // square of skin.xml.
    void meterBack_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("code");
        const int codes = codesOf(*window, "meter", "fillgrad");
        QVERIFY(codes > 1);
        for (int orientation : {0, 1})
            for (int code = 0; code < codes; ++code)
                QTest::addRow("%s, fill code %d", orientation ? "lying" : "standing", code) << orientation << code;
    }
    void meterBack()
    {
        QFETCH(int, orientation);
        QFETCH(int, code);
        MainWindow &w = *window;
        const QSize size = orientation ? QSize(240, 100) : QSize(100, 240);
        // No cells: the canvas shows the back alone.
        const Map meter = with(registry::builtin(registry::find("meter")->type, templates::Side::Left),
                               {{"width", QString::number(size.width())},
                                {"height", QString::number(size.height())},
                                {"orientation", QString::number(orientation)},
                                {"cellsnb", "0"},
                                {"radius", "12"},
                                {"borderwd", "6"},
                                {"fillgrad", QString::number(code)},
                                {"bordergrad", "0"},
                                {"fill", setColours[0][0]},
                                {"fillend", setColours[0][1]},
                                {"border", setColours[0][2]},
                                {"borderend", setColours[0][3]},
                                {"posx", "40"},
                                {"posy", "30"},
                                {"deck", "1"},
                                {"parent", "0"}});
        const Part rest{"back", {}, {}, {}, {}, {}, {}, false, 0, {}, {}};
        QPoint meterOrigin, squareOrigin;
        QString problem;
        const QImage back = canvas(w, meter, rest, &meterOrigin, &problem).convertToFormat(QImage::Format_ARGB32);

        skinxml::Writer out;
        skinxml::writerFor("meter")(w.properties.last(), out);
        QDomDocument dom;
        QVERIFY(dom.setContent("<skin>" + out.text() + "</skin>"));
        const QDomElement square = dom.documentElement().firstChildElement("square");
        QVERIFY(!square.isNull());
        const QImage player = canvas(w, skincheck::drawnShape(square), rest, &squareOrigin, &problem)
                                  .convertToFormat(QImage::Format_ARGB32);

        // Both drawn at the same place: the same brush over the same shape
        // gives the very same pixels.
        QCOMPARE(squareOrigin, meterOrigin);
        QStringList differ;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const QColor a = at(back, meterOrigin, QPointF(x, y)), b = at(player, squareOrigin, QPointF(x, y));
                if (a.rgba() != b.rgba() && differ.size() < 6)
                    differ << QString("(%1, %2) canvas %3 skin %4").arg(x).arg(y).arg(describe(a), describe(b));
            }
        QVERIFY2(differ.isEmpty(), qPrintable(out.text().section('\n', 0, 4) + "\n" + differ.join("; ")));
    }

    // A button's, a round button's and a circular visual's picture is the
    // whole element as the canvas paints it: with an outline of any width
    // its border field takes, the sheet's picture is the canvas's, pixel
    // for pixel, inside the element's box, however far the outline reaches
    // past it: a gradient's colour may round to the neighbouring step, which
    // an edge pixel's partial alpha makes up to three apart.
    void wideOutlines_data()
    {
        QTest::addColumn<Map>("values");
        const Map fills = {{"fill", describe(fillFirst)}, {"fillend", describe(fillEnd)},
                           {"border", describe(lineFirst)}, {"borderend", describe(lineEnd)}};
        const Map button = with(fills, {{"type", "button"}, {"width", "90"}, {"height", "40"}, {"radius", "6"},
                                        {"texttext", ""}, {"hasicon", "0"}, {"hasup", "1"}, {"hassel", "0"},
                                        {"hasover", "0"}, {"hasoversel", "0"}});
        const Map round = with(button, {{"type", "roundbutton"}, {"width", "50"}, {"height", "50"}});
        const Map ring = with(fills, {{"type", "roundmeter"}, {"width", "60"}, {"height", "60"}, {"knobsize", "40"}});
        for (const char *width : {"3", "20", "60", "1000000"}) {
            for (const char *code : {"0", "1"}) {
                const Map look = {{"borderwd", width}, {"fillgrad", code}, {"bordergrad", code}};
                QTest::addRow("button border %s, gradients %s", width, code) << with(button, look);
                QTest::addRow("round button border %s, gradients %s", width, code) << with(round, look);
                QTest::addRow("circular visual border %s, gradients %s", width, code) << with(ring, look);
            }
        }
    }

    void wideOutlines()
    {
        QFETCH(Map, values);
        MainWindow &w = *window;
        Map base = with(registry::builtin(registry::find(values.value("type"))->type, templates::Side::Left), values);
        base.insert("deck", "1");
        base.insert("parent", "0");
        QPoint canvasOrigin;
        QString problem;
        Part up;
        const QImage painted =
            canvas(w, base, up, &canvasOrigin, &problem).convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const auto drawn = sheetOf(w.properties.last());
        const QPoint sheetOrigin(drawn.second.value("upposx").toInt(), drawn.second.value("upposy").toInt());
        const QSize box(base.value("width").toInt(), base.value("height").toInt());
        QStringList differ;
        for (int y = 0; y < box.height(); ++y) {
            for (int x = 0; x < box.width(); ++x) {
                const QColor shown = at(painted, canvasOrigin, QPointF(x, y));
                const QColor sheet = at(drawn.first, sheetOrigin, QPointF(x, y));
                const bool near = qAbs(shown.alpha() - sheet.alpha()) <= 1 && qAbs(shown.red() - sheet.red()) <= 3
                                  && qAbs(shown.green() - sheet.green()) <= 3
                                  && qAbs(shown.blue() - sheet.blue()) <= 3;
                if (!near && differ.size() < 5)
                    differ << QString("(%1, %2) canvas %3 sheet %4").arg(x).arg(y).arg(describe(shown), describe(sheet));
            }
        }
        QVERIFY2(differ.isEmpty(), qPrintable(differ.join("; ")));
    }
};

LUMAFORM_TEST_MAIN(TstSheetCanvas)
#include "tst_sheetcanvas.moc"
