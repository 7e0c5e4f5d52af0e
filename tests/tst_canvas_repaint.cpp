// Repainting: an item keeps what it derives from its values (brushes, paths,
// the shared pictures of costly previews) and must still show every edit at
// once. Each check compares an edited item with a new item built from the
// same values, pixel for pixel, and the shared pictures with direct drawing.
#include "testenv.h"
#include "colouredvalues.h"
#include "testfiles.h"
#include "editorfixture.h"
#include "addresslimit.h"
#include "faults.h"
#include "palettecommands.h"
#include "scripteddialogs.h"
#include "shownview.h"
#include "viewmouse.h"

#include "app/mainwindow.h"
#include "app/memoryreserve.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "canvas/itemlook.h"
#include "canvas/lookpictures.h"
#include "canvas/pictures.h"
#include "canvas/resizehandle.h"
#include "properties/panelvalues.h"
#include "ui_mainwindow.h"

#include <QBuffer>
#include <QComboBox>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleOptionGraphicsItem>
#include <functional>
#include <optional>

#include "sanitized.h"

namespace {

// An element as its palette command builds it: what its item is made from.
struct Element
{
    QString type;
    ItemValues values;
    QRectF rect;
    int radius = 0;
    int borderwd = 0;
};

// The first element of each palette command, built once in a window of our own.
// Said first by the tests of what a click repaints: without the slot in
// which Qt answers its items' repaints, the scene cannot answer them itself,
// and a selection change repaints its elements whole.
const char *const noAnsweringSlot =
    "this Qt's QGraphicsScene has no slot _q_processDirtyItems() (EditorScene::answersrepaints() is false): the "
    "scene cannot answer its items' repaints itself, so a selection change repaints its elements whole";

const QList<Element> &paletteElements()
{
    static QList<Element> elements;
    if (!elements.isEmpty())
        return elements;
    ScriptedDialogs dialogs;
    MainWindow w;
    for (const registry::Type type : paletteTypes()) {
        const int first = w.properties.size();
        pressPalette(w, type);
        if (w.items.size() <= first)
            continue;
        const BasicShapesItem *item = w.items.at(first);
        elements.append({w.properties.at(first).value("type"), *item, item->rect, item->radius, item->borderwd});
    }
    return elements;
}

const Element &paletteElement(const QString &type)
{
    const auto found = std::find_if(paletteElements().begin(), paletteElements().end(),
                                    [&type](const Element &e) { return e.type == type; });
    if (found == paletteElements().end())
        qFatal("no palette element of type %s", qPrintable(type));
    return *found;
}

// A new item from another item's values, as Open or a palette command would build it.
BasicShapesItem *twin(const BasicShapesItem &item)
{
    auto *copy = new BasicShapesItem(item.rect, item.radius, item.borderwd, item.locked, item);
    copy->setPos(item.pos());
    copy->setcolor(item.handlecolor);
    copy->handlemargin = item.handlemargin;
    return copy;
}

// The canvas part that holds items placed near (20, 20), drawn as a view
// draws it at `zoom`.
QImage paint(QGraphicsScene &scene, double zoom = 1, QPainter::RenderHints hints = {})
{
    const QRectF area(0, 0, 440, 440);
    QImage image((area.size() * zoom).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(sentinel);
    QPainter painter(&image);
    painter.setRenderHints(hints);
    scene.render(&painter, QRectF(image.rect()), area);
    return image;
}

// The item alone, selected or not, as it paints now.
QImage paintAlone(BasicShapesItem *item, bool selected, double zoom = 1)
{
    QGraphicsScene scene(0, 0, 440, 440);
    scene.addItem(item);
    item->setSelected(selected);
    const QImage image = paint(scene, zoom);
    scene.removeItem(item);
    return image;
}

// The largest difference of any channel of any pixel; 256 for pictures of
// different sizes.
int largestDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 256;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q), qAlpha(p) - qAlpha(q)})
                largest = qMax(largest, qAbs(d));
        }
    }
    return largest;
}

QString picturePath(const QString &name, const QColor &colour)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QImage picture(24, 16, QImage::Format_ARGB32);
    picture.fill(colour);
    picture.setPixelColor(3, 3, Qt::white);
    return picture.save(path) ? path : QString();
}

QColor turned(const QColor &c)
{
    if (!c.isValid())
        return QColor(200, 120, 40);
    const QColor hsv = c.toHsv();
    return QColor::fromHsv((qMax(0, hsv.hue()) + 137) % 360, qMax(90, hsv.saturation()), 255 - hsv.value() / 2,
                           qMax(160, c.alpha()));
}

// The item drawn by its own paint call into a picture of its bounds, as a
// view or a scene render calls it.
QImage paintedBy(BasicShapesItem *item)
{
    const QRectF bounds = item->boundingRect();
    QImage image(bounds.size().toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(sentinel);
    QPainter painter(&image);
    painter.translate(-bounds.topLeft());
    QStyleOptionGraphicsItem option;
    item->paint(&painter, &option, nullptr);
    return image;
}

// What a new item with the item's values, selected the same way, paints.
QImage paintedByTwin(BasicShapesItem *item)
{
    QGraphicsScene scene;
    auto *copy = twin(*item);
    scene.addItem(copy);
    copy->setSelected(item->isSelected());
    return paintedBy(copy);
}

// Two items of element `e`'s shape, from values `a` and `b`, selected as
// given, painted one above the other with each in turn painting first (and
// so making any picture they share): the largest difference from drawing
// them directly.
int pairAgainstDirectDrawing(const Element &e, const ItemValues &a, bool selectA, const ItemValues &b, bool selectB)
{
    int largest = 0;
    for (const bool aFirst : {true, false}) {
        auto paintPair = [&](bool cached) {
            lookpictures::setEnabled(cached);
            lookpictures::clear();
            QGraphicsScene scene(0, 0, 440, 440);
            auto *first = new BasicShapesItem(e.rect, e.radius, e.borderwd, false, a);
            auto *second = new BasicShapesItem(e.rect, e.radius, e.borderwd, false, b);
            for (BasicShapesItem *item : {first, second})
                scene.addItem(item);
            first->setPos(20, 20);
            second->setPos(20, 230);
            first->setZValue(aFirst ? 0 : 1);
            second->setZValue(aFirst ? 1 : 0);
            first->setSelected(selectA);
            second->setSelected(selectB);
            const QImage image = paint(scene);
            lookpictures::setEnabled(true);
            return image;
        };
        largest = qMax(largest, largestDifference(paintPair(true), paintPair(false)));
    }
    return largest;
}

// Ways the editor writes an element's item: its handlers, a colour profile
// and a handle drag. `number` names the type's own number field and its value.
struct Writer
{
    const char *name;
    std::function<void(MainWindow &, int, ScriptedDialogs &, const QStringList &number)> write;
};

void typeInto(MainWindow &w, const QString &control, const QString &text)
{
    QWidget *widget = w.findChild<QWidget *>(control);
    QVERIFY2(widget, qPrintable(control));
    if (auto *spin = qobject_cast<QSpinBox *>(widget))
        spin->setValue(text.toInt());
    else if (auto *line = qobject_cast<QLineEdit *>(widget))
        line->setText(text);
}

const QList<Writer> &writers()
{
    static const QList<Writer> list = {
        {"colour dialog", [](MainWindow &w, int, ScriptedDialogs &d, const QStringList &) {
             d.colors << QColor(220, 40, 160);
             w.on_fillcolor_button_clicked();
         }},
        {"gradient choice", [](MainWindow &w, int, ScriptedDialogs &, const QStringList &) {
             auto *box = w.findChild<QComboBox *>("fill_gradience");
             box->setCurrentIndex(box->currentIndex() == 2 ? 1 : 2);
         }},
        {"number field", [](MainWindow &w, int, ScriptedDialogs &, const QStringList &number) {
             typeInto(w, number.at(0), number.at(2));
             QVERIFY(QMetaObject::invokeMethod(&w, qPrintable(number.at(1))));
         }},
        {"width field", [](MainWindow &w, int i, ScriptedDialogs &, const QStringList &) {
             typeInto(w, "item_width", QString::number(w.items.at(i)->rect.width() + 24));
             w.on_item_width_editingFinished();
         }},
        {"preview tab", [](MainWindow &w, int, ScriptedDialogs &, const QStringList &) {
             w.ui->tabWidget->setCurrentIndex(2);
         }},
        {"colour profile", [](MainWindow &w, int i, ScriptedDialogs &, const QStringList &) {
             QTemporaryDir dir;
             const QString path = dir.filePath("green.clr");
             QFile file(path);
             QVERIFY(file.open(QIODevice::WriteOnly));
             file.write("fill=#ff20c040\r\nfillend=#ff104020\r\nfillgrad=1\r\nborder=#ffffff00\r\n");
             file.close();
             w.defaultcolors(path, i);
         }},
        {"handle drag", [](MainWindow &w, int i, ScriptedDialogs &, const QStringList &) {
             BasicShapesItem *item = w.items.at(i);
             QGraphicsView *view = w.ui->graphicsView;
             view->centerOn(item);
             QVERIFY(!item->handles.isEmpty());
             const ResizeHandle *corner = item->handles.last();
             const QPoint from = view->mapFromScene(item->mapToScene(corner->rect.center()));
             viewDrag(*view, from, from + QPoint(30, 30), 3);
         }},
    };
    return list;
}

// Lets the window handle what is pending: reports, repaint requests and
// the painting they lead to.
void settle()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

// Shows the window at a size that holds the panels and some canvas.
bool shownLarge(MainWindow &w)
{
    w.resize(1200, 800);
    w.show();
    return QTest::qWaitForWindowExposed(&w);
}

// Gathers the region of every paint a widget receives while it lives.
struct PaintedRegion : QObject
{
    explicit PaintedRegion(QWidget *widget) { widget->installEventFilter(this); }
    QRegion painted;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

QString rectText(const QRect &r)
{
    return QString("%1, %2, %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Where two pictures of one size differ: how many pixels, and the
// rectangle that holds them.
QString differences(const QImage &a, const QImage &b)
{
    int count = 0;
    QRect where;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++count;
                where |= QRect(x, y, 1, 1);
            }
    return QString("%1 pixels differ in %2").arg(count).arg(rectText(where));
}

// Panel edits that change how the selected element looks, each made the
// way a user makes it; `palette` builds the element.
struct PanelEdit
{
    const char *name;
    const char *palette;
    std::function<void(MainWindow &, ScriptedDialogs &)> edit;
};

const QList<PanelEdit> &panelEdits()
{
    static const QList<PanelEdit> list = {
        {"colour", "onnewbuttonaction_triggered", [](MainWindow &w, ScriptedDialogs &d) {
             d.colors << QColor(220, 40, 160);
             w.ui->fillcolor_button->click();
         }},
        {"text colour", "onnewtextaction_triggered", [](MainWindow &w, ScriptedDialogs &d) {
             d.colors << QColor(40, 220, 60);
             w.ui->item_textcolor_button->click();
         }},
        {"font", "onnewtextaction_triggered", [](MainWindow &w, ScriptedDialogs &d) {
             d.fonts << QFont("Serif", 30, 75);
             w.ui->item_textfont_button->click();
         }},
        {"text", "onnewtextaction_triggered", [](MainWindow &w, ScriptedDialogs &) {
             w.ui->item_text->setText("WIDE TEXT");
             QVERIFY(QMetaObject::invokeMethod(w.ui->item_text, "editingFinished"));
         }},
        {"icon", "onnewbuttonaction_triggered", [](MainWindow &w, ScriptedDialogs &d) {
             w.ui->iconhas_check->click();
             settle();
             d.files << picturePath("icon.png", Qt::black);
             w.ui->icon_select_button->click();
         }},
        {"radio choice", "onnewtextaction_triggered", [](MainWindow &w, ScriptedDialogs &) {
             w.ui->radio_text_left->click();
         }},
    };
    return list;
}

using Edit = std::function<void(BasicShapesItem &)>;

// Every kind of value an item holds, changed the way the edits change it.
const QList<QPair<QString, Edit>> &edits()
{
    static const QList<QPair<QString, Edit>> list = {
        {"colours", [](BasicShapesItem &i) {
             for (const QString &key : panelvalues::colourKeys())
                 i.*panelvalues::colourCopy(key) = turned(i.*panelvalues::colourCopy(key));
         }},
        {"gradient kinds", [](BasicShapesItem &i) {
             for (int ItemValues::*g : {&ItemValues::fillgrad, &ItemValues::bordergrad, &ItemValues::selfillgrad,
                                        &ItemValues::selbordergrad, &ItemValues::overfillgrad,
                                        &ItemValues::overbordergrad, &ItemValues::overselfillgrad,
                                        &ItemValues::overselbordergrad, &ItemValues::faderfillgrad,
                                        &ItemValues::faderbordergrad})
                 i.*g = (i.*g + 1) % 3;
         }},
        {"counts and angles", [](BasicShapesItem &i) {
             for (int ItemValues::*n : {&ItemValues::angle, &ItemValues::lines, &ItemValues::cellsnb,
                                        &ItemValues::barsnumber, &ItemValues::joglogoborderwd})
                 i.*n = i.*n > 6 ? i.*n - 5 : i.*n + 7;
         }},
        {"proportions", [](BasicShapesItem &i) {
             for (double ItemValues::*d :
                  {&ItemValues::faderwidth, &ItemValues::faderheight, &ItemValues::knobsize, &ItemValues::ringsize,
                   &ItemValues::faderlinewidth, &ItemValues::faderlineheight, &ItemValues::cellheight,
                   &ItemValues::margin, &ItemValues::barswidth, &ItemValues::cellradius, &ItemValues::cuemarkerline,
                   &ItemValues::cuemarkersize})
                 i.*d = i.*d > 30 ? i.*d - 17 : i.*d + 13;
             for (int ItemValues::*n : {&ItemValues::faderinwidth, &ItemValues::faderinheight,
                                        &ItemValues::faderfdwidth, &ItemValues::faderfdheight, &ItemValues::iconsize})
                 i.*n = i.*n > 30 ? i.*n - 17 : i.*n + 13;
         }},
        {"widths and radii", [](BasicShapesItem &i) {
             i.radius += 5;
             i.borderwd += 3;
             for (int ItemValues::*n : {&ItemValues::borderring, &ItemValues::borderfader, &ItemValues::innerborderwd,
                                        &ItemValues::faderlinradius, &ItemValues::faderinradius,
                                        &ItemValues::faderfdradius, &ItemValues::cellborderwd,
                                        &ItemValues::faderborderwd})
                 i.*n += 3;
         }},
        {"orientation and alignment", [](BasicShapesItem &i) {
             i.orientation = 1 - qBound(0, i.orientation, 1);
             i.eqbass = (int(i.eqbass) + 1) % 3;
             i.eqmirror = 1 - qBound(0, int(i.eqmirror), 1);
             i.textalign = (i.textalign + 1) % 3;
         }},
        {"flags", [](BasicShapesItem &i) {
             i.frommiddle = !i.frommiddle;
             i.imagezoom = !i.imagezoom;
             i.cuehasline = !i.cuehasline;
             i.cuehascue = !i.cuehascue;
             i.cuehascuedown = !i.cuehascuedown;
             i.hasimage = !i.hasimage;
             i.hasicon = !i.hasicon;
             i.jogcap = !i.jogcap;
         }},
        {"texts and pictures", [](BasicShapesItem &i) {
             i.texttext = picturePath("text.png", Qt::darkCyan);
             i.jogplatter = picturePath("platter.png", Qt::darkMagenta);
             i.iconfile = picturePath("icon.png", Qt::black);
             i.textgroup1 = "One";
             i.textgroup2 = "Two";
             i.textgroup3 = "Three";
             i.textgroup4 = "Four";
         }},
        {"font", [](BasicShapesItem &i) {
             i.textfont = QFont("Serif");
             i.textsize += 6;
             i.textweight = i.textweight > 60 ? 25 : 75;
         }},
        {"size", [](BasicShapesItem &i) {
             const double w = i.rect.width() + 23;
             i.resizerect(w, i.rect.height() == i.rect.width() ? w : i.rect.height() + 17);
             i.updatehandles();
         }},
        {"selection", [](BasicShapesItem &i) { i.setSelected(!i.isSelected()); }},
        {"preview state", [](BasicShapesItem &i) { i.previewstate = (i.previewstate + 1) % 4; }},
    };
    return list;
}

// Shows `w` with a drop zone and a knob whose middle stands over the
// zone's middle: the knob (its last item) over the zone (its item 1).
void showKnobOverZone(MainWindow &w)
{
    QVERIFY(shownLarge(w));
    QVERIFY(QMetaObject::invokeMethod(&w, "onnewdropzoneaction_triggered"));
    QVERIFY(QMetaObject::invokeMethod(&w, "onnewknobaction_triggered"));
    const BasicShapesItem *zone = w.items.at(1);
    BasicShapesItem *knob = w.items.last();
    knob->setPos(zone->mapToScene(zone->rect.center()) - knob->rect.topLeft());
}

} // namespace

class TstCanvasRepaint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        seedSkinSize();
        QVERIFY(paletteElements().size() >= 20);
    }

    // Each palette element, shown once (selected or not) and then edited in
    // one kind of its values, paints exactly what a new item with its values
    // paints. Every kind of edit shows on some elements, so the comparison
    // is not made only between unchanged pictures.
    void editsShowAtOnce_data()
    {
        QTest::addColumn<int>("edit");
        for (int k = 0; k < edits().size(); ++k)
            QTest::newRow(qPrintable(edits().at(k).first)) << k;
    }
    void editsShowAtOnce()
    {
        QFETCH(int, edit);
        QStringList shown;
        for (const Element &e : paletteElements()) {
            for (bool selected : {false, true}) {
                QGraphicsScene scene(0, 0, 440, 440);
                auto *item = new BasicShapesItem(e.rect, e.radius, e.borderwd, false, e.values);
                scene.addItem(item);
                item->setPos(20, 20);
                item->setSelected(selected);
                const QImage before = paint(scene);

                edits().at(edit).second(*item);
                item->updatelook();
                const QImage after = paint(scene);

                const bool nowSelected = item->isSelected();
                scene.removeItem(item);
                const QScopedPointer<BasicShapesItem> edited(item);
                const QScopedPointer<BasicShapesItem> fresh(twin(*item));
                const QString name = e.type + (selected ? ", selected" : "");
                QVERIFY2(after == paintAlone(fresh.data(), nowSelected), qPrintable(name));
                if (after != before)
                    shown << name;
            }
        }
        QVERIFY2(!shown.isEmpty(), "no element shows this edit");
    }

    // The shared pictures of costly previews give what drawing the item
    // directly gives, at whole and fractional places and at other zooms,
    // with thick outlines that reach past the rectangle. Where antialiased
    // edges lie over each other, laying them into a transparent picture
    // first rounds a channel by a step per layer; nothing more may differ.
    void sharedPicturesMatchDirectDrawing_data()
    {
        QTest::addColumn<QPointF>("place");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<bool>("smoothToo"); // also with smooth picture scaling, in turn
        QTest::newRow("zoom 1") << QPointF(20, 20) << 1.0 << false;
        QTest::newRow("zoom 1, a quarter right") << QPointF(20.25, 20) << 1.0 << false;
        QTest::newRow("zoom 1, half right") << QPointF(20.5, 20) << 1.0 << false;
        QTest::newRow("zoom 1, a quarter down") << QPointF(20, 20.25) << 1.0 << false;
        QTest::newRow("zoom 1, half down") << QPointF(20, 20.5) << 1.0 << false;
        QTest::newRow("zoom 2.5, smooth pictures too") << QPointF(20, 20) << 2.5 << true;
        QTest::newRow("zoom 0.3, between pixels") << QPointF(21.3, 20.7) << 0.3 << false;
    }
    void sharedPicturesMatchDirectDrawing()
    {
        QFETCH(QPointF, place);
        QFETCH(double, zoom);
        QFETCH(bool, smoothToo);
        QList<QPainter::RenderHints> hintSets{QPainter::RenderHints()};
        if (smoothToo)
            hintSets << QPainter::SmoothPixmapTransform;
        for (const Element &e : paletteElements()) {
            for (int look = 0; look < 3; ++look) {
                ItemValues v = e.values;
                int border = e.borderwd;
                if (look == 2) {
                    border = 9;
                    v.borderring = v.borderfader = v.innerborderwd = 7;
                }
                auto paintOnce = [&](bool cached, QPainter::RenderHints hints) {
                    lookpictures::setEnabled(cached);
                    QGraphicsScene scene(0, 0, 440, 440);
                    auto *item = new BasicShapesItem(e.rect, e.radius, border, false, v);
                    scene.addItem(item);
                    item->setPos(place);
                    item->setSelected(look == 1);
                    item->previewstate = look == 1 ? 2 : 0;
                    item->updatelook();
                    const QImage image = paint(scene, zoom, hints);
                    lookpictures::setEnabled(true);
                    return image;
                };
                QList<QImage> direct;
                for (QPainter::RenderHints hints : hintSets)
                    direct << paintOnce(false, hints);
                // Twice each: the second time from the picture already made.
                for (int round = 0; round < 2; ++round) {
                    for (int h = 0; h < hintSets.size(); ++h) {
                        const QString name = e.type + " " + QString::number(look) + " " + QString::number(h);
                        QVERIFY2(largestDifference(paintOnce(true, hintSets.at(h)), direct.at(h)) <= 4,
                                 qPrintable(name));
                    }
                }
            }
        }
    }

    // At a zoom where each element lies between pixels in a way of its
    // own, each has a picture of its own. A view of thousands of them
    // repainted shows each from the picture made for it the time before,
    // once the editor has given the pixel cache its room: none is drawn
    // anew, however many pictures (here some 50 MB of them) there are.
    void picturesOfThousandsOfPlacesStay()
    {
        ScriptedDialogs dialogs;
        const MainWindow w; // gives the cache its room
        QImage device(64, 64, QImage::Format_ARGB32_Premultiplied);
        ItemLook look;
        look.rect = QRectF(0, 0, 47, 47);
        const int places = 6000;
        int drawn = 0;
        const auto paintAll = [&] {
            QPainter painter(&device);
            for (int i = 0; i < places; ++i) {
                painter.resetTransform();
                painter.translate(double(i) / places, 0);
                QVERIFY(lookpictures::paint(&painter, look, look.rect, [&](QPainter *p) {
                    ++drawn;
                    p->fillRect(look.rect, Qt::red);
                }));
            }
        };
        paintAll();
        QCOMPARE(drawn, places);
        drawn = 0;
        paintAll();
        QCOMPARE(drawn, 0);
    }

    // A selected element and one not selected share their body's picture
    // where the selection does not show in it: each still shows what
    // drawing it directly shows, in every preview state.
    void selectionSharesAPictureOnlyWhereItShowsNothing()
    {
        for (const Element &e : paletteElements()) {
            for (int state = 0; state <= 4; ++state) {
                ItemValues v = e.values;
                v.previewstate = state;
                const QString name = e.type + ", preview state " + QString::number(state);
                QVERIFY2(pairAgainstDirectDrawing(e, v, true, v, false) <= 4, qPrintable(name));
            }
        }
    }

    // Buttons and drop zones that differ only in their text and icon share
    // their body's picture, and each shows its own text and icon over it.
    void textAndIconDrawnOverASharedBody()
    {
        const QString icon = picturePath("icon.png", Qt::black);
        for (const QString &type : {QString("button"), QString("roundbutton"), QString("dropzone")}) {
            const Element &e = paletteElement(type);
            ItemValues a = e.values;
            a.fill = QColor(30, 30, 120);
            a.text = Qt::white;
            a.textsize = 14;
            a.texttext = "AAA";
            ItemValues b = a;
            b.texttext = "WWW";
            b.hasicon = true;
            b.iconfile = icon;
            b.iconcolor = Qt::yellow;
            b.iconsize = 60;
            QVERIFY2(pairAgainstDirectDrawing(e, a, false, b, false) <= 4, qPrintable(type));
        }
    }

    // A repaint of a few scattered places of the view (as a click repaints
    // the selection it changes) gives there what painting the view afresh
    // gives: texts cut by those places, the shared pictures blitted place by
    // place, and scaled pictures (waveforms, covers) sampled as a whole
    // drawing samples them, for a few places and for many, also once the
    // view has scrolled (the samples kept for each picture serve again).
    void aPartialRepaintShowsWhatAFullPaintShows_data()
    {
        QTest::addColumn<int>("zoomIns");
        QTest::addColumn<int>("gap");
        QTest::addColumn<bool>("shared"); // pictures shared, or each drawn directly
        QTest::newRow("zoom 1") << 0 << 29 << true;
        QTest::newRow("zoomed in") << 2 << 29 << true;
        QTest::newRow("zoom 1, drawn directly, many places") << 0 << 29 << false;
        QTest::newRow("zoom 1, drawn directly, a few places") << 0 << 131 << false;
        QTest::newRow("zoomed in, drawn directly, many places") << 2 << 29 << false;
        QTest::newRow("zoomed in, drawn directly, a few places") << 2 << 131 << false;
        QTest::newRow("zoomed in, drawn directly, dense places") << 2 << 13 << false;
    }
    void aPartialRepaintShowsWhatAFullPaintShows()
    {
        QFETCH(int, zoomIns);
        QFETCH(int, gap);
        QFETCH(bool, shared);
        lookpictures::setEnabled(shared);
        const auto sharedAgain = qScopeGuard([] { lookpictures::setEnabled(true); });
        ScriptedDialogs dialogs;
        MainWindow w;
        QVERIFY(shownLarge(w));
        // Elements overlapping about one point, texts among them.
        const int first = w.items.size();
        for (const char *palette :
             {"onnewdropzoneaction_triggered", "onnewbuttonaction_triggered", "onnewroundbuttonaction_triggered",
              "onnewtextaction_triggered", "onnewtextgroupaction_triggered", "onnewknobaction_triggered",
              "onnewsquareaction_triggered", "onnewcircleaction_triggered", "onnewcolorrectraction_triggered",
              "onnewscratchaction_triggered", "onnewsongposaction_triggered", "onnewcoveraction_triggered"})
            QVERIFY2(QMetaObject::invokeMethod(&w, palette), palette);
        QVector<BasicShapesItem *> placed;
        for (int i = first; i < w.items.size(); ++i) {
            if (w.properties.at(i).value("deck") != "2")
                placed.append(w.items.at(i));
        }
        QVERIFY(placed.size() >= 12);
        for (int k = 0; k < placed.size(); ++k) {
            BasicShapesItem *item = placed.at(k);
            if (item->shapetype == Shape::Button || item->shapetype == Shape::RoundButton) {
                item->texttext = "Wide text";
                item->updatelook();
            }
            item->setPos(QPointF(300 + 23 * k, 200 + 11 * k) - item->rect.topLeft());
        }
        select(w, {w.items.indexOf(placed.at(1))});
        QGraphicsView *view = w.ui->graphicsView;
        for (int i = 0; i < zoomIns; ++i)
            w.ui->zoomin->click();
        view->centerOn(placed.at(placed.size() / 2));
        settle();
        // Small squares scattered over the elements: some cut a text, some
        // miss every text, some hold a shared picture's edge.
        const QRect area = view->mapFromScene(placed.at(0)->mapToScene(placed.at(0)->boundingRect()))
                               .boundingRect()
                               .united(view->mapFromScene(placed.last()->mapToScene(placed.last()->boundingRect()))
                                           .boundingRect());
        QRegion scattered;
        for (int y = area.top(); y < area.bottom(); y += gap * 17 / 29)
            for (int x = area.left() + (y / 17) % 3 * 5; x < area.right(); x += gap)
                scattered += QRect(x, y, 7, 6);
        PaintedRegion paints(view->viewport());
        for (const QPoint scroll : {QPoint(0, 0), QPoint(3, 2)}) {
            view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value() + scroll.x());
            view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + scroll.y());
            settle();
            paints.painted = QRegion();
            view->viewport()->update(scattered);
            settle();
            QCOMPARE(paints.painted, scattered);
            QVERIFY(paints.painted.rectCount() > 1);
            const QImage partly = paintedSoFar(view);
            QVERIFY2(partly == paintedAfresh(view), "a partial repaint differs from a full paint");
        }
    }

    // Pictures of other sizes drawn scaled into one place, at one zoom and
    // at another, each show in a part of the device what a drawing of all of
    // it shows there, however many were drawn there before.
    void scaledPicturesDrawnInPartShowAsDrawnWhole()
    {
        const QRectF target(3.5, 2.25, 210, 60);
        const QRegion part = QRegion(40, 10, 30, 20) + QRegion(150, 40, 60, 9);
        for (const double zoom : {1.0, 1.7, 1.0}) {
            for (const QSize &size : {QSize(420, 30), QSize(97, 133), QSize(420, 31)}) {
                // Each pixel of its own colour.
                QImage picture(size, QImage::Format_ARGB32);
                for (int y = 0; y < size.height(); ++y)
                    for (int x = 0; x < size.width(); ++x)
                        picture.setPixel(x, y, qRgb(x & 255, y & 255, (x >> 8) * 16 + (y >> 8)));
                auto drawn = [&](const QRegion &exposed) {
                    QImage device(480, 160, QImage::Format_ARGB32_Premultiplied);
                    device.fill(Qt::white);
                    device.paintEngine()->setSystemClip(exposed);
                    QPainter painter(&device);
                    painter.scale(zoom, zoom);
                    pictures::drawAsWhole(painter, target, picture);
                    return device;
                };
                const QImage whole = drawn(QRegion()), inPart = drawn(part);
                for (const QRect &r : part)
                    QVERIFY2(whole.copy(r) == inPart.copy(r), qPrintable(QString("%1 x %2 at zoom %3")
                                                                           .arg(size.width())
                                                                           .arg(size.height())
                                                                           .arg(zoom)));
            }
        }
    }

    // Two elements of one look share one picture; editing one of them
    // changes that one only.
    void anEditChangesOnlyItsOwnElement()
    {
        for (const QString &type : {QString("knob"), QString("jog"), QString("eqround"), QString("fader")}) {
            const auto found = std::find_if(paletteElements().begin(), paletteElements().end(),
                                            [&type](const Element &e) { return e.type == type; });
            QVERIFY2(found != paletteElements().end(), qPrintable(type));
            const Element &e = *found;
            QGraphicsScene scene(0, 0, 440, 440);
            auto *a = new BasicShapesItem(e.rect, e.radius, e.borderwd, false, e.values);
            auto *b = new BasicShapesItem(e.rect, e.radius, e.borderwd, false, e.values);
            scene.addItem(a);
            scene.addItem(b);
            a->setPos(10, 10);
            b->setPos(10, 220);
            const QImage before = paint(scene);
            a->fill = a->fill == Qt::green ? Qt::magenta : Qt::green;
            a->fillgrad = 0;
            a->updatelook();
            const QImage after = paint(scene);
            const QRect lower(0, 215, 440, 225), upper(0, 0, 440, 215);
            QVERIFY2(after.copy(lower) == before.copy(lower), qPrintable(type));
            QVERIFY2(after.copy(upper) != before.copy(upper), qPrintable(type));
        }
    }

    // Pictures from files enter a look by what the item decoded, not by
    // their path: a file changed between two items' first paints shows in
    // each item as that item holds it.
    void pictureFilesShowAsEachItemHoldsThem()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("cover.png");
        auto write = [&path](const QColor &colour) {
            QImage picture(40, 40, QImage::Format_ARGB32);
            picture.fill(colour);
            QVERIFY(picture.save(path));
        };
        ItemValues v = colouredBase(Shape::Cover);
        v.previewstate = 1; // the "Loaded" tab shows the picture
        v.texttext = path;
        QGraphicsScene scene(0, 0, 440, 440);
        write(Qt::red);
        auto *a = new BasicShapesItem(QRectF(0, 0, 100, 100), 0, 0, false, v);
        scene.addItem(a);
        a->setPos(10, 10);
        paint(scene);
        write(Qt::blue);
        auto *b = new BasicShapesItem(QRectF(0, 0, 100, 100), 0, 0, false, v);
        scene.addItem(b);
        b->setPos(200, 10);
        const QImage image = paint(scene);
        QCOMPARE(image.pixelColor(60, 60), a->pixmap.toImage().pixelColor(20, 20));
        QCOMPARE(image.pixelColor(250, 60), b->pixmap.toImage().pixelColor(20, 20));
    }

    // A picture file changed behind its path, its size and date kept, and
    // picked again for one element: that element and every other naming the
    // file (its twins, an element picked before) show it as it is now,
    // painting what an item naming a new copy of the file paints, and the
    // canvas shows it at once.
    void aPictureFilePickedAgainShowsAsItIsNow_data()
    {
        QTest::addColumn<registry::Type>("type");
        QTest::addColumn<QString>("button");
        QTest::newRow("icon") << registry::Type::Button << "icon_select_button";
        QTest::newRow("image") << registry::Type::Image << "loadimage_button";
        QTest::newRow("logo") << registry::Type::Logo << "logoload_button";
    }
    void aPictureFilePickedAgainShowsAsItIsNow()
    {
        QFETCH(registry::Type, type);
        QFETCH(QString, button);
        const bool icon = type == registry::Type::Button;
        QString ItemValues::*named = icon ? &ItemValues::iconfile : &ItemValues::texttext;
        // Opaque in one half, of a colour of its own: a recoloured icon
        // shows the change too. Both files as long, padded past their end.
        auto picture = [](bool left) {
            QImage image(24, 16, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            QPainter(&image).fillRect(left ? 0 : 12, 0, 12, 16, left ? Qt::red : Qt::blue);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            return bytes;
        };
        QByteArray was = picture(true), now = picture(false);
        const int length = qMax(was.size(), now.size());
        was.append(QByteArray(length - was.size(), '\0'));
        now.append(QByteArray(length - now.size(), '\0'));
        QTemporaryDir dir;
        const QString path = dir.filePath("picture.png"), copy = dir.filePath("copy.png");
        writeAll(path, was);
        writeAll(copy, now);
        const QDateTime date = QFileInfo(path).lastModified();

        ScriptedDialogs dialogs;
        dialogs.whileOpen = settle;
        MainWindow w;
        QVERIFY(shownLarge(w));
        auto pick = [&](int i) {
            select(w, {i});
            if (icon && !w.items.at(i)->hasicon)
                w.ui->iconhas_check->click();
            dialogs.files << path;
            QVERIFY(QMetaObject::invokeMethod(w.findChild<QPushButton *>(button), "click"));
            settle();
        };
        const int first = w.items.size();
        QVERIFY(pressPalette(w, type));
        const int second = w.items.size();
        QVERIFY(pressPalette(w, type));
        pick(first);
        pick(second);
        QList<int> naming;
        for (int i = first; i < w.items.size(); ++i)
            if (w.items.at(i)->*named == path)
                naming << i;
        QVERIFY(naming.contains(first) && naming.contains(second));

        // What an item naming the new copy paints, selected as the element is.
        auto asItIsNow = [&](BasicShapesItem *item) {
            QGraphicsScene scene;
            auto *fresh = twin(*item);
            fresh->*named = copy;
            fresh->updatelook();
            scene.addItem(fresh);
            fresh->setSelected(item->isSelected());
            return paintedBy(fresh);
        };
        QGraphicsView *view = w.ui->graphicsView;
        view->centerOn(w.items.at(second));
        settle();
        const QImage before = paintedSoFar(view);
        for (int i : naming)
            QVERIFY(paintedBy(w.items.at(i)) != asItIsNow(w.items.at(i)));

        writeAll(path, now);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(date, QFileDevice::FileModificationTime));
        }
        QCOMPARE(QFileInfo(path).lastModified(), date);
        pick(first);
        for (int i : naming)
            QVERIFY2(paintedBy(w.items.at(i)) == asItIsNow(w.items.at(i)), qPrintable(QString::number(i)));
        const QImage after = paintedSoFar(view);
        QVERIFY2(after != before, "the canvas still shows the picture as it was");
        QVERIFY2(after == paintedAfresh(view), "the canvas shows the new picture in part only");
    }

    // Through the editor's own writers, a selected element shows each
    // edit at once: it paints what a new item with its values paints.
    void editorWritesShowAtOnce_data()
    {
        QTest::addColumn<QString>("palette");
        QTest::addColumn<int>("writer");
        QTest::addColumn<QStringList>("number"); // control, handler, value
        QTest::addColumn<bool>("shows");
        const QList<QPair<QString, QStringList>> elements = {
            {"onnewbuttonaction_triggered", {"item_border_radius", "on_item_border_radius_editingFinished", "9"}},
            {"onnewknobaction_triggered", {"knob_angle", "on_knob_angle_editingFinished", "100"}},
            {"onnewjogaction_triggered", {"ring_size", "on_ring_size_editingFinished", "40"}},
            {"onnewfaderaction_triggered", {"fader_lines", "on_fader_lines_editingFinished", "4"}},
        };
        for (const auto &element : elements) {
            for (int k = 0; k < writers().size(); ++k) {
                const QString name = element.first.mid(5).section("action", 0, 0) + ", " + writers().at(k).name;
                // The fader's body has one colour at both ends of its gradient.
                const bool shows = name != "fader, gradient choice";
                QTest::newRow(qPrintable(name)) << element.first << k << element.second << shows;
            }
        }
    }
    void editorWritesShowAtOnce()
    {
        QFETCH(QString, palette);
        QFETCH(int, writer);
        QFETCH(QStringList, number);
        QFETCH(bool, shows);
        ScriptedDialogs dialogs;
        MainWindow w;
        QVERIFY(shownLarge(w));
        QVERIFY(QMetaObject::invokeMethod(&w, qPrintable(palette)));
        const int i = 1;
        select(w, {i});
        QCoreApplication::processEvents();
        BasicShapesItem *item = w.items.at(i);
        const QImage before = paintedBy(item);

        writers().at(writer).write(w, i, dialogs, number);
        QCoreApplication::processEvents();
        const QImage after = paintedBy(item);
        QCOMPARE(after, paintedByTwin(item));
        QCOMPARE(after != before, shows);
    }

    // A panel edit shows on the canvas as soon as its handler returns, also
    // when a dialog ran the event loop meanwhile and the view painted the
    // element as it was then: what the view has painted is what painting it
    // afresh gives, and differs from what it showed before.
    void panelEditsShowOnTheView_data()
    {
        QTest::addColumn<int>("edit");
        for (int k = 0; k < panelEdits().size(); ++k)
            QTest::newRow(panelEdits().at(k).name) << k;
    }
    void panelEditsShowOnTheView()
    {
        QFETCH(int, edit);
        const PanelEdit &e = panelEdits().at(edit);
        ScriptedDialogs dialogs;
        dialogs.whileOpen = settle;
        MainWindow w;
        QVERIFY(shownLarge(w));
        QVERIFY(QMetaObject::invokeMethod(&w, e.palette));
        QGraphicsView *view = w.ui->graphicsView;
        view->centerOn(w.items.at(1));
        select(w, {1});
        settle();
        const QImage before = paintedSoFar(view);
        QCOMPARE(before, paintedAfresh(view));

        e.edit(w, dialogs);
        settle();
        const QImage after = paintedSoFar(view);
        QVERIFY2(after != before, "the canvas still shows the element as before the edit");
        QVERIFY2(after == paintedAfresh(view), "the canvas shows part of the edit only");
    }

    // A click repaints the handles it shows and hides, not the elements it
    // selects and leaves, though they lie over each other: what it paints
    // holds neither element's middle, and the view then shows what painting
    // it afresh gives. So it does at any zoom, when the knob previews
    // another state while selected (its pointer turns back as it is left),
    // and when the knob moved in the same moment as the click.
    void aClickRepaintsTheHandlesOnly_data()
    {
        QTest::addColumn<int>("zoomSteps"); // zoom in (positive) or out
        QTest::addColumn<int>("previewState");
        QTest::addColumn<bool>("movedFirst");
        QTest::addColumn<bool>("handlesOnly");
        QTest::newRow("zoom 1") << 0 << 0 << false << true;
        QTest::newRow("zoomed in") << 30 << 0 << false << true; // about 4 times
        QTest::newRow("zoomed out") << -30 << 0 << false << true; // about a quarter
        QTest::newRow("knob previews a state") << 0 << 1 << false << false;
        QTest::newRow("knob moved as it is clicked") << 0 << 0 << true << false;
    }
    void aClickRepaintsTheHandlesOnly()
    {
        QFETCH(int, zoomSteps);
        QFETCH(int, previewState);
        QFETCH(bool, movedFirst);
        QFETCH(bool, handlesOnly);
        QVERIFY2(!handlesOnly || EditorScene::answersrepaints(), noAnsweringSlot);
        ScriptedDialogs dialogs;
        MainWindow w;
        QVERIFY(shownLarge(w));
        QVERIFY(QMetaObject::invokeMethod(&w, "onnewdropzoneaction_triggered"));
        QVERIFY(QMetaObject::invokeMethod(&w, "onnewknobaction_triggered"));
        const int under = 1, over = w.items.size() - 1;
        QGraphicsView *view = w.ui->graphicsView;
        for (int i = 0; i < qAbs(zoomSteps); ++i)
            (zoomSteps > 0 ? w.ui->zoomin : w.ui->zoomout)->click();
        const auto middle = [view](const BasicShapesItem *item) {
            return view->mapFromScene(item->mapToScene(item->rect.center()));
        };
        // The knob over the drop zone's lower right, clear of its middle and
        // its handles too.
        BasicShapesItem *zone = w.items.at(under);
        BasicShapesItem *knob = w.items.at(over);
        knob->setPos(zone->mapToScene(zone->rect.center()) + QPointF(40, 40) - knob->rect.topLeft());
        QVERIFY(zone->mapRectToScene(zone->rect).intersects(knob->mapRectToScene(knob->rect)));
        knob->angle = 90;
        knob->updatelook();
        // A knob apart from both.
        QVERIFY(QMetaObject::invokeMethod(&w, "onnewknobaction_triggered"));
        BasicShapesItem *apart = w.items.last();
        apart->setPos(knob->pos() + QPointF(knob->rect.width() * 3, 0));
        view->centerOn(zone->mapToScene(zone->rect.center()) + QPointF(20, 20));
        for (const BasicShapesItem *item : {zone, knob})
            QVERIFY(view->viewport()->rect().contains(middle(item)));
        PaintedRegion paints(view->viewport());
        settle();
        for (const int i : {over, under, over}) {
            BasicShapesItem *item = w.items.at(i);
            if (movedFirst && i == over)
                knob->moveBy(40, 0);
            paints.painted = QRegion();
            viewClick(*view, middle(item));
            settle();
            QVERIFY(item->isSelected());
            QVERIFY2(!paints.painted.isEmpty(), qPrintable(QString("element %1: no handle painted").arg(i)));
            if (handlesOnly) {
                for (const int k : {under, over})
                    QVERIFY2(!paints.painted.contains(middle(w.items.at(k))),
                             qPrintable(QString("selecting element %1 repainted element %2").arg(i).arg(k)));
            }
            QVERIFY2(shownMatchesAFreshPaint(view), qPrintable(QString("element %1").arg(i)));
            if (previewState && item == knob) {
                // The colour tab of the state shows it on the canvas.
                w.ui->tabWidget->setCurrentIndex(previewState);
                settle();
                QCOMPARE(knob->previewstate, previewState);
                QVERIFY2(shownMatchesAFreshPaint(view), "the knob's previewed state");
                // Left for an element of its own type apart, it shows its
                // first state again.
                paints.painted = QRegion();
                viewClick(*view, middle(apart));
                settle();
                QVERIFY(apart->isSelected());
                QCOMPARE(knob->previewstate, previewState);
                QVERIFY2(shownMatchesAFreshPaint(view), "the knob left");
            }
        }
    }

    // A rubber band over many overlapping elements, Ctrl+click taking one
    // out of the selection and a click on the bare canvas leaving them all
    // each show on the view what painting it afresh gives.
    void selectionsOfManyShowAsAFreshPaint()
    {
        ScriptedDialogs dialogs;
        MainWindow w;
        QVERIFY(shownLarge(w));
        const char *const kinds[] = {"onnewbuttonaction_triggered", "onnewknobaction_triggered",
                                     "onnewfaderaction_triggered",  "onnewtextaction_triggered",
                                     "onnewsquareaction_triggered", "onnewcircleaction_triggered"};
        const int first = w.items.size();
        for (int i = 0; i < 30; ++i)
            QVERIFY(QMetaObject::invokeMethod(&w, kinds[i % 6]));
        QGraphicsView *view = w.ui->graphicsView;
        const QPointF origin(300, 200);
        QList<BasicShapesItem *> piled;
        for (int i = first; i < w.items.size(); ++i) {
            BasicShapesItem *item = w.items.at(i);
            if (item->getid().contains('_') || !item->isVisible())
                continue; // a deck-2 twin follows its element
            item->setPos(origin + QPointF(piled.size() * 9, piled.size() * 5) - item->rect.topLeft());
            piled << item;
        }
        QVERIFY(piled.size() >= 24);
        view->centerOn(origin + QPointF(120, 80));
        settle();
        const QPoint corner = view->mapFromScene(origin - QPointF(30, 30));
        QVERIFY(w.scene->items(view->mapToScene(corner)).size() <= 1); // the background at most
        viewDrag(*view, corner, view->mapFromScene(origin + QPointF(piled.size() * 9, piled.size() * 5)), 4);
        settle();
        int selected = 0;
        for (const BasicShapesItem *item : qAsConst(piled))
            selected += item->isSelected();
        QVERIFY2(selected >= 20, qPrintable(QString::number(selected)));
        QVERIFY2(shownMatchesAFreshPaint(view), "the band");

        BasicShapesItem *last = piled.last();
        QVERIFY(last->isSelected());
        viewClick(*view, view->mapFromScene(last->mapToScene(last->rect.center())), Qt::ControlModifier);
        settle();
        QVERIFY(!last->isSelected());
        QVERIFY2(shownMatchesAFreshPaint(view), "Ctrl+click");

        viewClick(*view, corner);
        settle();
        QVERIFY(w.scene->selectedItems().isEmpty());
        QVERIFY2(shownMatchesAFreshPaint(view), "the selection left");
    }

    // Everything an item paints lies within its bounds, which are all a
    // repaint of it reaches: each palette element, selected so that its
    // handles show, a text group with texts far longer than its box, with
    // its own outlines and with outlines and rings far thicker than the
    // handles' margin, at zooms from a quarter to eight times (where the
    // largest are drawn directly rather than from a shared picture).
    void everyItemPaintsWithinItsBounds_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("thickness"); // of every outline and ring; 0 for the element's own
        for (const int thickness : {0, 40}) {
            const QString look = thickness ? ", thick outlines" : "";
            QTest::newRow(qPrintable("1" + look)) << 1.0 << thickness;
            QTest::newRow(qPrintable("a quarter" + look)) << 0.25 << thickness;
            QTest::newRow(qPrintable("about 4.5" + look)) << 4.49 << thickness;
            QTest::newRow(qPrintable("8" + look)) << 8.0 << thickness;
        }
    }
    void everyItemPaintsWithinItsBounds()
    {
        QFETCH(double, zoom);
        QFETCH(int, thickness);
        for (const Element &e : paletteElements()) {
            QGraphicsScene scene(0, 0, 440, 440);
            ItemValues v = e.values;
            if (thickness) {
                for (int ItemValues::*width : {&ItemValues::borderring, &ItemValues::borderfader,
                                               &ItemValues::innerborderwd, &ItemValues::cellborderwd,
                                               &ItemValues::faderborderwd, &ItemValues::joglogoborderwd})
                    v.*width = thickness;
            }
            auto *item = new BasicShapesItem(e.rect, e.radius, thickness ? thickness : e.borderwd, false, v);
            scene.addItem(item);
            item->setcolor(Qt::magenta);
            item->textgroup1 = "A GROUP'S FIRST TEXT, FAR LONGER THAN ITS BOX";
            item->textgroup4 = "AND ITS LAST";
            item->updatelook();
            item->setSelected(true);
            // The bounds' corner a little past whole pixels.
            const QRectF bounds = item->boundingRect();
            const QTransform t = QTransform::fromTranslate(-bounds.x(), -bounds.y())
                                 * QTransform::fromScale(zoom, zoom) * QTransform::fromTranslate(8.3, 8.3);
            const QRect inside = t.mapRect(bounds).toAlignedRect();
            // Room for what might be painted past the bounds: a text group's
            // texts run to the right.
            const double right = item->shapetype == Shape::TextGroup ? 600 : 0;
            QImage image(t.mapRect(bounds.adjusted(0, 0, right, 0)).toAlignedRect().adjusted(0, 0, 9, 9).size(),
                         QImage::Format_ARGB32_Premultiplied);
            image.fill(sentinel);
            QPainter painter(&image);
            painter.setTransform(t);
            QStyleOptionGraphicsItem option;
            item->paint(&painter, &option, nullptr);
            painter.end();
            int outside = 0;
            QRect where;
            for (int y = 0; y < image.height(); ++y) {
                const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
                for (int x = 0; x < image.width(); ++x)
                    if (line[x] != sentinel.rgb() && !inside.contains(x, y)) {
                        ++outside;
                        where |= QRect(x, y, 1, 1);
                    }
            }
            QVERIFY2(outside == 0, qPrintable(QString("%1: %2 pixels painted outside its bounds %3, in %4")
                                                  .arg(e.type)
                                                  .arg(outside)
                                                  .arg(rectText(inside))
                                                  .arg(rectText(where))));
        }
    }

    // A seeded run of the user's gestures over a crowded canvas, at three
    // zooms: after each one the view shows what painting it afresh gives.
    // Text groups whose texts run far past their boxes, a waveform larger
    // than the shared pictures take, and twins that Mirror and Clone move
    // are among the elements.
    void everyGestureShowsAsAFreshPaint_data()
    {
        QTest::addColumn<int>("zoomSteps"); // zoom in (positive) or out
        QTest::newRow("zoom 1") << 0;
        QTest::newRow("a quarter") << -30;
        QTest::newRow("about 4.5 times") << 32;
    }
    void everyGestureShowsAsAFreshPaint()
    {
        QFETCH(int, zoomSteps);
        ScriptedDialogs dialogs;
        MainWindow w;
        QVERIFY(shownLarge(w));
        // A narrow skin: the twins Mirror places lie among the elements,
        // those Clone places just right of them.
        enterNumber(w.ui->skinwidth_edit, 760);
        enterNumber(w.ui->skinheight_edit, 500);
        const char *const kinds[] = {"onnewtextgroupaction_triggered", "onnewbuttonaction_triggered",
                                     "onnewtextgroupaction_triggered", "onnewscratchaction_triggered",
                                     "onnewknobaction_triggered",      "onnewtextgroupaction_triggered",
                                     "onnewtextaction_triggered",      "onnewcircleaction_triggered",
                                     "onnewtextgroupaction_triggered", "onnewdropzoneaction_triggered"};
        QVector<int> elements; // deck-1 elements
        for (const char *kind : kinds) {
            const int first = w.items.size();
            QVERIFY2(QMetaObject::invokeMethod(&w, kind), kind);
            for (int i = first; i < w.items.size(); ++i)
                if (w.properties.at(i).value("deck") != "2")
                    elements << i;
        }
        const QPointF origin(250, 160);
        for (int k = 0; k < elements.size(); ++k) {
            const int i = elements.at(k);
            BasicShapesItem *item = w.items.at(i);
            item->setPos(origin + QPointF(k % 3 * 45, k * 19) - item->rect.topLeft());
            if (item->shapetype != Shape::TextGroup)
                continue;
            select(w, {i});
            w.ui->textgroup_text1->setText("FIRST WORDS OF A GROUP");
            w.ui->textgroup_text3->setText("RUNNING FAR PAST ITS BOX");
            w.ui->textgroup_text4->setText("AND ON AND ON");
        }
        w.unselectall();
        QGraphicsView *view = w.ui->graphicsView;
        for (int i = 0; i < qAbs(zoomSteps); ++i)
            (zoomSteps > 0 ? w.ui->zoomin : w.ui->zoomout)->click();
        view->centerOn(origin + QPointF(90, 80));
        settle();
        QVERIFY2(shownMatchesAFreshPaint(view), "the fixture");

        QRandomGenerator random(20261217);
        const QRect viewport = view->viewport()->rect();
        // Elements whose middle the view shows, twins included.
        auto shown = [&]() {
            QVector<int> out;
            for (int i = 1; i < w.items.size(); ++i)
                if (w.items.at(i)->scene() && viewport.contains(centreOnView(*view, w.items.at(i))))
                    out << i;
            return out;
        };
        auto some = [&random](const QVector<int> &from) { return from.at(random.bounded(from.size())); };
        auto step = [&random](int reach) {
            return QPoint(random.bounded(-reach, reach + 1), random.bounded(-reach, reach + 1));
        };
        // A point of the view where the bare canvas shows.
        auto bare = [&]() -> std::optional<QPoint> {
            for (int tries = 0; tries < 200; ++tries) {
                const QPoint p(random.bounded(viewport.width()), random.bounded(viewport.height()));
                const QList<QGraphicsItem *> under = view->items(p);
                if (under.size() == 1 && under.first() == w.items.at(0))
                    return p;
            }
            return std::nullopt;
        };
        const char *const names[] = {"click", "Ctrl+click", "band", "drag", "handle resize", "group choice",
                                     "Mirror or Clone"};
        QMap<QString, int> done;
        for (int gesture = 0; gesture < 40; ++gesture) {
            const QVector<int> candidates = shown();
            QVERIFY(candidates.size() >= 3);
            const int kind = random.bounded(7);
            const int i = some(candidates);
            BasicShapesItem *item = w.items.at(i);
            switch (kind) {
            case 0:
                viewClick(*view, centreOnView(*view, item));
                break;
            case 1:
                viewClick(*view, centreOnView(*view, item), Qt::ControlModifier);
                break;
            case 2: {
                const std::optional<QPoint> from = bare();
                if (!from)
                    continue;
                viewDrag(*view, *from, centreOnView(*view, item) + step(20), 3);
                break;
            }
            case 3: {
                const QPoint from = centreOnView(*view, item);
                viewDrag(*view, from, from + step(60), 3);
                break;
            }
            case 4: {
                viewClick(*view, centreOnView(*view, item));
                settle();
                BasicShapesItem *picked = nullptr;
                for (QGraphicsItem *s : w.scene->selectedItems())
                    picked = static_cast<BasicShapesItem *>(s);
                if (!picked || picked->handles.isEmpty())
                    break;
                const ResizeHandle *corner = picked->handles.last();
                const QPoint from = view->mapFromScene(picked->mapToScene(corner->rect.center()));
                viewDrag(*view, from, from + step(40), 3);
                break;
            }
            case 5:
                viewClick(*view, centreOnView(*view, item));
                settle();
                w.ui->group_combo->setCurrentIndex(random.bounded(1, w.ui->group_combo->count()));
                break;
            case 6:
                // The element's group turns from one mode to the other: its
                // twins move.
                w.ui->group_select_combo->setCurrentIndex(w.properties.at(i).value("group").toInt());
                w.ui->comboBox->setCurrentIndex(1 - w.ui->comboBox->currentIndex());
                break;
            }
            settle();
            ++done[names[kind]];
            const QImage before = paintedSoFar(view);
            const QImage after = paintedAfresh(view);
            QVERIFY2(before == after, qPrintable(QString("gesture %1 (%2 of element %3): %4")
                                                     .arg(gesture)
                                                     .arg(names[kind])
                                                     .arg(i)
                                                     .arg(differences(before, after))));
        }
        QCOMPARE(done.size(), 7);
    }

    // Elements apart from each other, taken by a band and left by a click
    // on the bare canvas: past the few whose handles repaint on their own,
    // their selection changes repaint one box around them all, and the view
    // shows what a fresh paint gives. So it does when the band draws back
    // off some of them before it ends.
    void selectionsOfManyApartShowAsAFreshPaint_data()
    {
        QTest::addColumn<bool>("drawnBack");
        QTest::newRow("band") << false;
        QTest::newRow("band drawn back") << true;
    }
    void selectionsOfManyApartShowAsAFreshPaint()
    {
        QFETCH(bool, drawnBack);
        ScriptedDialogs dialogs;
        MainWindow w;
        QVERIFY(shownLarge(w));
        const int first = w.items.size();
        const int columns = 6, rows = 3;
        for (int i = 0; i < columns * rows; ++i)
            QVERIFY(QMetaObject::invokeMethod(&w, "onnewsquareaction_triggered"));
        QGraphicsView *view = w.ui->graphicsView;
        const QPointF origin(100, 100);
        QList<BasicShapesItem *> grid;
        for (int i = first; i < w.items.size(); ++i) {
            BasicShapesItem *item = w.items.at(i);
            if (w.properties.at(i).value("parent").toInt() > 0 || !item->isVisible())
                continue; // a deck-2 twin follows its element
            item->resizerect(20, 20);
            item->updatehandles();
            const int k = grid.size();
            item->setPos(origin + QPointF(k % columns * 70, k / columns * 70) - item->rect.topLeft());
            grid << item;
        }
        QCOMPARE(grid.size(), columns * rows);
        QRectF all;
        for (const BasicShapesItem *item : qAsConst(grid))
            all |= item->sceneBoundingRect();
        view->centerOn(all.center());
        settle();
        const QPoint corner = view->mapFromScene(all.topLeft() - QPointF(20, 20));
        const QPoint farCorner = view->mapFromScene(all.bottomRight() + QPointF(20, 20));
        QVERIFY(view->viewport()->rect().contains(farCorner));

        viewMouse(*view, QEvent::MouseButtonPress, corner, Qt::LeftButton, Qt::LeftButton);
        viewMouse(*view, QEvent::MouseMove, farCorner, Qt::NoButton, Qt::LeftButton);
        settle();
        for (const BasicShapesItem *item : qAsConst(grid))
            QVERIFY(item->isSelected());
        QVERIFY2(shownMatchesAFreshPaint(view), "the band");
        int left = 0;
        if (drawnBack) {
            // Back to the middle of the fourth column: the last two are left.
            const QPoint back = view->mapFromScene(QPointF(origin.x() + 3 * 70 + 10, all.bottom() + 20));
            viewMouse(*view, QEvent::MouseMove, back, Qt::NoButton, Qt::LeftButton);
            settle();
            for (const BasicShapesItem *item : qAsConst(grid))
                left += !item->isSelected();
            QCOMPARE(left, 2 * rows);
            QVERIFY2(shownMatchesAFreshPaint(view), "the band drawn back");
            viewMouse(*view, QEvent::MouseButtonRelease, back, Qt::LeftButton, Qt::NoButton);
        } else {
            viewMouse(*view, QEvent::MouseButtonRelease, farCorner, Qt::LeftButton, Qt::NoButton);
        }
        settle();
        QVERIFY2(shownMatchesAFreshPaint(view), "the band ended");

        viewClick(*view, corner);
        settle();
        QVERIFY(w.scene->selectedItems().isEmpty());
        QVERIFY2(shownMatchesAFreshPaint(view), "the selection left");
    }

    // What else happens in the same moment as a click keeps its full
    // effect: a call of the editor's own queued to the scene, which here
    // grows the skin and asks for the items at a point (so the scene's index
    // is built again), and an edit repainted through a plain QGraphicsItem
    // pointer just before the click (also with another click before it),
    // just after it (also painted in part, by a few pixels of the view
    // repainted at once or by a render of the scene, before the scene
    // answers the click), or as the scene tells of the selection's change.
    // A later click on the element's body still finds it, and the view
    // shows what painting it afresh gives.
    void aClickKeepsWhatElseHappensWithIt_data()
    {
        QTest::addColumn<int>("with");
        QTest::newRow("queued call to the scene") << 0;
        QTest::newRow("repaint asked before the click") << 1;
        QTest::newRow("repaint asked after the click") << 2;
        QTest::newRow("repaint asked as the selection changes") << 3;
        QTest::newRow("repaint asked between two clicks") << 4;
        QTest::newRow("repaint asked after the click, painted in part before its answer") << 5;
        QTest::newRow("repaint asked after the click, rendered before its answer") << 6;
    }
    void aClickKeepsWhatElseHappensWithIt()
    {
        QFETCH(int, with);
        ScriptedDialogs dialogs;
        MainWindow w;
        showKnobOverZone(w);
        if (QTest::currentTestFailed())
            return;
        BasicShapesItem *zone = w.items.at(1);
        BasicShapesItem *knob = w.items.last();
        QGraphicsView *view = w.ui->graphicsView;
        const QPointF body = knob->mapToScene(knob->rect.center());
        view->centerOn(zone->mapToScene(zone->rect.center()));
        QVERIFY(view->viewport()->rect().contains(view->mapFromScene(body)));
        QVERIFY(w.scene->items(body).contains(zone)); // the knob over the zone
        settle();
        const QPoint at = view->mapFromScene(body);
        // Each selected once, so that the panel shows the knob's page as
        // the click does, then neither: the click changes the knob's
        // selection alone.
        const QPointF bare = zone->mapToScene(zone->rect.bottomLeft()) + QPointF(40, 60);
        QVERIFY(view->viewport()->rect().contains(view->mapFromScene(bare)));
        QVERIFY(w.scene->items(bare).size() <= 1); // the background at most
        for (const QPointF &p : {body, zone->mapToScene(zone->rect.center() - QPointF(30, 30)), bare}) {
            viewClick(*view, view->mapFromScene(p));
            settle();
        }
        QVERIFY(w.scene->selectedItems().isEmpty());
        // The knob's pointer turned, in its map and its item, and a repaint
        // asked through the item's plain pointer.
        auto turnPointer = [&w](QGraphicsItem *item) {
            auto *shape = static_cast<BasicShapesItem *>(item);
            shape->angle = (shape->angle + 120) % 360;
            w.properties[w.items.indexOf(shape)].insert("angle", QString::number(shape->angle));
            item->update();
        };
        if (with == 0) {
            EditorScene *scene = w.scene;
            QMetaObject::invokeMethod(
                scene,
                [scene, body] {
                    scene->setskin(int(scene->width()), int(scene->height()) + 1);
                    scene->items(body);
                },
                Qt::QueuedConnection);
        } else if (with == 1) {
            turnPointer(knob);
        } else if (with == 4) {
            viewClick(*view, view->mapFromScene(zone->mapToScene(zone->rect.center() - QPointF(30, 30))));
            QVERIFY(zone->isSelected());
            turnPointer(knob);
        }
        QMetaObject::Connection selecting;
        if (with == 3) {
            selecting = connect(w.scene, &QGraphicsScene::selectionChanged, [&] {
                if (knob->isSelected())
                    turnPointer(knob);
            });
        }
        viewClick(*view, at);
        disconnect(selecting);
        if (with == 2 || with == 5 || with == 6) {
            for (QGraphicsItem *item : w.scene->selectedItems())
                turnPointer(item);
        }
        if (with == 5) {
            view->viewport()->repaint(QRect(at, QSize(4, 4)));
        } else if (with == 6) {
            QImage rendered(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&rendered);
            const QRectF shown = view->mapToScene(view->viewport()->rect()).boundingRect();
            w.scene->render(&painter, QRectF(rendered.rect()), shown);
        }
        settle();
        QVERIFY(knob->isSelected());
        viewClick(*view, at);
        settle();
        QVERIFY2(knob->isSelected(), "the click on the knob's body missed it");
        QVERIFY2(shownMatchesAFreshPaint(view), "the view differs from a fresh paint");
    }

    // A project's elements are told they are visible as Qt first polishes
    // them after Open, which shows nothing new: no element is left waiting
    // for the scene's next answer, where each would be digested again (every
    // element of a large project at the first click).
    void polishingAnOpenedProjectChangesNoElement()
    {
        QVERIFY2(EditorScene::answersrepaints(), noAnsweringSlot);
        ScriptedDialogs dialogs;
        QTemporaryDir dir;
        const QString path = dir.filePath("polished.lfp");
        {
            MainWindow w;
            for (const char *kind : {"onnewknobaction_triggered", "onnewbuttonaction_triggered",
                                     "onnewdropzoneaction_triggered"})
                QVERIFY(QMetaObject::invokeMethod(&w, kind));
            QVERIFY(w.saveproject(path));
        }
        MainWindow w;
        dialogs.files << path;
        QVERIFY(w.loadproject());
        QVERIFY(w.items.size() >= 4); // the background, three elements and their deck-2 twins
        settle();
        QVERIFY2(!BaseItem::AnsweringRepaints::anyChanged(), "an element opened and polished waits for an answer");
        QVERIFY(shownLarge(w));
        settle();
        QVERIFY2(!BaseItem::AnsweringRepaints::anyChanged(), "an element shown waits for an answer");
        // A real change of visibility still counts.
        w.items.at(1)->setVisible(false);
        QVERIFY(BaseItem::AnsweringRepaints::anyChanged());
    }

    // While the scene answers its items' repaints, an element whose
    // selection alone changed gives the scene a bounds within its handles;
    // a view painting meanwhile (a few pixels of the element's body
    // repainted at once) still paints it whole there.
    void aViewPaintingWhileTheSceneAnswersPaintsElementsWhole()
    {
        ScriptedDialogs dialogs;
        MainWindow w;
        showKnobOverZone(w);
        if (QTest::currentTestFailed())
            return;
        BasicShapesItem *knob = w.items.last();
        QGraphicsView *view = w.ui->graphicsView;
        view->centerOn(knob->mapToScene(knob->rect.center()));
        settle();
        const QPoint at = view->mapFromScene(knob->mapToScene(knob->rect.center()));
        const QRect body(at - QPoint(2, 2), QSize(4, 4));
        viewClick(*view, at);
        QVERIFY(knob->isSelected());
        // Clear of the bounds the knob gives meanwhile.
        QVERIFY(!view->mapFromScene(knob->mapToScene(knob->handles.first()->rect)).boundingRect().intersects(body));
        {
            const BaseItem::AnsweringRepaints answering(w.scene);
            view->viewport()->repaint(body);
        }
        const QImage during = paintedSoFar(view).copy(body);
        settle();
        QCOMPARE(during, paintedAfresh(view).copy(body));
    }

    // Memory running out while the scene answers the repaints of a drag
    // step, at each allocation of the canvas's own in turn, ends that answer
    // alone (the paints it makes at once have the memory lent to them); a
    // paint of the window that cannot have the memory held back for it is
    // not made, the pictures the canvas keeps let go. Once memory is
    // back the editor goes on, the view's painter is closed, every twin
    // stands where its element puts it and the view shows what a fresh
    // paint gives. The drag moves a button with its deck-2 twin over a drop
    // zone, a knob and a song position, whose looks take pictures and texts.
    void memoryRunningOutLeavesTheCanvasWhole_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("the scene's answer") << true;
        QTest::newRow("the paint") << false;
    }
    void memoryRunningOutLeavesTheCanvasWhole()
    {
        QFETCH(bool, answer);
        if (answer) {
            SKIP_UNLESS_FAULTS();
            if (!faults::FailingAllocations::seen())
                QSKIP("the fault library does not see the program's allocations here (a sanitizer's allocator "
                      "takes them)");
        }
#ifdef LUMAFORM_ASAN
        if (!answer)
            QSKIP("the sanitizer's shadow memory needs more addresses than any limit leaves");
#endif
        ScriptedDialogs dialogs;
        MainWindow w;
        showKnobOverZone(w);
        if (QTest::currentTestFailed())
            return;
        BasicShapesItem *knob = w.items.last();
        QVERIFY(pressPalette(w, registry::Type::Songpos));
        BasicShapesItem *song = w.items.last();
        song->setPos(knob->mapToScene(knob->rect.center()) - song->rect.topLeft() - QPointF(20, 10));
        const int left = addElement(w, buttonMap(w, 1));
        const int twin = addElement(w, buttonMap(w, 2), left);
        BasicShapesItem *button = w.items.at(left);
        button->setPos(knob->mapToScene(knob->rect.center()) - button->rect.center());
        w.placetwinsof(left);
        QCOMPARE(w.get_child(left), twin);
        QGraphicsView *view = w.ui->graphicsView;
        view->centerOn(button->mapToScene(button->rect.center()));
        w.unselectall();
        settle();

        // What the painter warns of, were one left open.
        static QStringList warnings;
        static QtMessageHandler previous = nullptr;
        warnings.clear();
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            if (type != QtDebugMsg && type != QtInfoMsg)
                warnings << text;
            previous(type, context, text);
        });
        const auto restore = qScopeGuard([] { qInstallMessageHandler(previous); });

        // A paint the scene's answer makes at once runs in the memory held
        // back for it, which the fault library does not know of.
        struct PaintsInTheirMemory : QObject
        {
            bool inside = false;
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                if (event->type() != QEvent::Paint || inside)
                    return false;
                const faults::FailingAllocations::Paused lent;
                inside = true;
                QCoreApplication::sendEvent(watched, event);
                inside = false;
                return true;
            }
        } lent;
        if (answer)
            view->viewport()->installEventFilter(&lent);
        for (long from = 1;; ++from) {
            QVERIFY2(from < 5000, "the count of allocations ends");
            // One drag step of the button, 3 pixels right or back.
            const QPoint at = view->mapFromScene(button->mapToScene(button->rect.center()));
            const QPoint to = at + QPoint(from % 2 ? 3 : -3, 0);
            viewMouse(*view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
            viewMouse(*view, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
            if (!answer) {
                // Answered, and the pictures of the looks let go, so that
                // the paint makes them again.
                QCoreApplication::sendPostedEvents(w.scene, QEvent::MetaCall);
                lookpictures::clear();
            }
            long made = 0;
            if (answer) {
                const faults::FailingAllocations shortOfMemory(from);
                QCoreApplication::sendPostedEvents(w.scene, QEvent::MetaCall);
                made = shortOfMemory.count();
            } else {
                // The memory held back given up, and less left than it:
                // the paint is refused, and asked again once memory is back.
                const ViewMouseHold *hold = view->findChild<ViewMouseHold *>();
                QVERIFY(hold);
                memoryreserve::giveBackAll();
                QVERIFY(addresslimit::limitAddresses(addresslimit::mappedNow()
                                                     + qint64(memoryreserve::lentSize() / 2)));
                view->viewport()->repaint();
                const bool owed = hold->paintowed();
                addresslimit::limitAddresses(-1);
                QVERIFY(owed);
                QCOMPARE(lookpictures::held(), qint64(0));
                QTRY_VERIFY(!hold->paintowed());
            }
            viewMouse(*view, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
            settle();
            const QString step = QString("memory out from allocation %1 of %2").arg(from).arg(made);
            QVERIFY2(!view->viewport()->paintingActive(), qPrintable(step));
            QVERIFY2(shownMatchesAFreshPaint(view), qPrintable(step + ": the view differs from a fresh paint"));
            const QPointF twinAt = w.items.at(twin)->pos();
            const QMap<QString, QString> twinMap = w.properties.at(twin);
            w.placealltwins();
            QVERIFY2(w.items.at(twin)->pos() == twinAt && w.properties.at(twin) == twinMap,
                     qPrintable(step + ": the twin stood elsewhere than its element puts it"));
            settle();
            QVERIFY2(warnings.isEmpty(), qPrintable(step + ": " + warnings.join("; ")));
            if (!answer || made < from)
                break;
        }
    }

private:
};

LUMAFORM_TEST_MAIN(TstCanvasRepaint)
#include "tst_canvas_repaint.moc"
