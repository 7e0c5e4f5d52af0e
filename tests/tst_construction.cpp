// Element construction: map preparation per mode, the canvas item's values,
// the constructor frame on the main window, and the background element.
#include "testenv.h"

#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "canvas/graphics_view_zoom.h"
#include "elements/construction.h"
#include "ui_mainwindow.h"

#include <QScrollBar>
#include <QTreeWidget>
#include <QtMath>

using Map = QMap<QString, QString>;
using construction::Mode;

Q_DECLARE_METATYPE(construction::Mode)

namespace {

// A store holding the background, a deck-1 element (1), its deck-2 child (2)
// and a master element (3).
QList<Map> sampleStore()
{
    return {
        {{"type", "back"}},
        {{"type", "button"}, {"deck", "1"}, {"parent", "0"}, {"stack", "4"}},
        {{"type", "button"}, {"deck", "2"}, {"parent", "1"}, {"stack", "4"}},
        {{"type", "button"}, {"deck", "0"}, {"parent", "0"}, {"stack", "7"}},
    };
}

// The keys prepare() wrote or changed, as "key=value".
QStringList written(const Map &before, const Map &after)
{
    QStringList out;
    for (auto it = after.begin(); it != after.end(); ++it) {
        if (before.value(it.key(), "\x01") != it.value())
            out << it.key() + "=" + it.value();
    }
    return out;
}

bool linked(BasicShapesItem *item, MainWindow &w, const char *signal, const char *slot)
{
    // disconnect() tells whether the link existed.
    return QObject::disconnect(item, signal, &w, slot);
}

} // namespace

class TstConstruction : public QObject
{
    Q_OBJECT

    // Empties the store the way clearing a project does, so the background
    // constructor can run again.
    static void clearStore(MainWindow &w)
    {
        for (BasicShapesItem *item : qAsConst(w.items))
            item->hide();
        w.items.clear();
        w.properties.clear();
        w.itemtree->clear();
    }

private slots:
    void prepareByMode_data()
    {
        QTest::addColumn<bool>("fromfile");
        QTest::addColumn<Map>("map");
        QTest::addColumn<bool>("round");
        QTest::addColumn<int>("deck");
        QTest::addColumn<int>("parent");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<int>("checkedParent");
        QTest::addColumn<QStringList>("writes");

        const Map tpl = {{"type", "button"}, {"deck", "2"}, {"parent", "0"}, {"locked", "1"}, {"group", "0"}};
        QTest::newRow("new deck 1 over the template's deck and lock")
            << false << tpl << false << 1 << 0 << Mode::New << false << 0 << QStringList{"deck=1", "locked=0"};
        QTest::newRow("new deck-2 child") << false << tpl << false << 2 << 1 << Mode::New << true << 1
                                          << QStringList{"parent=1"};
        QTest::newRow("new round writes its type")
            << false << tpl << true << 1 << 0 << Mode::New << false << 0
            << QStringList{"deck=1", "locked=0", "type=roundbutton"};
        QTest::newRow("new child of a child") << false << tpl << false << 2 << 2 << Mode::New << false << 0
                                              << QStringList{"locked=0"};
        QTest::newRow("new child of the background")
            << false << tpl << false << 2 << 0 << Mode::New << false << 0 << QStringList{"locked=0"};
        QTest::newRow("new child of a later element")
            << false << tpl << false << 2 << 4 << Mode::New << false << 0 << QStringList{"locked=0"};
        QTest::newRow("new child of a negative index")
            << false << tpl << false << 2 << -3 << Mode::New << false << 0 << QStringList{"locked=0"};
        QTest::newRow("new with empty useritem")
            << false << Map{{"useritem", ""}} << false << 1 << 0 << Mode::New << false << 0
            << QStringList{"deck=1", "locked=0", "parent=0", "type=button"};

        const Map file = {{"type", "roundbutton"}, {"deck", "-1"}, {"parent", "1"}, {"locked", "1"},
                          {"posx", "120.5"},      {"item", "9"}};
        QTest::newRow("file keeps its own keys") << true << file << false << 1 << 0 << Mode::File << true << 1
                                                 << QStringList();
        Map badParent = file;
        badParent.insert("parent", "2");
        QTest::newRow("file parent naming a child") << true << badParent << false << 1 << 0 << Mode::File << true
                                                    << 0 << QStringList{"parent=0"};
        // A deck-1 element made master keeps its hidden child across saving.
        badParent.insert("parent", "3");
        QTest::newRow("file parent naming a master") << true << badParent << false << 1 << 0 << Mode::File << true
                                                     << 3 << QStringList();
        badParent.insert("parent", "77");
        badParent.insert("locked", "true");
        QTest::newRow("file parent out of range") << true << badParent << false << 1 << 0 << Mode::File << false
                                                  << 0 << QStringList{"parent=0"};

        const Map custom = {{"useritem", "2"}, {"deck", "2"}, {"locked", "0"}, {"posx", "300"}, {"posy", "40"}};
        QTest::newRow("custom child") << false << custom << false << 2 << 1 << Mode::Custom << false << 1
                                      << QStringList{"parent=1", "posx=0", "posy=0"};
        QTest::newRow("custom single with stray parent")
            << false << Map{{"useritem", "0"}, {"locked", "1"}} << false << -1 << 2 << Mode::Custom << true << 0
            << QStringList{"parent=0", "posx=0", "posy=0"};
    }

    void prepareByMode()
    {
        QFETCH(bool, fromfile);
        QFETCH(Map, map);
        QFETCH(bool, round);
        QFETCH(int, deck);
        QFETCH(int, parent);
        const Map before = map;
        const construction::Prepared p =
            construction::prepare(map, construction::buttonKind(round), fromfile, deck, parent, sampleStore());
        QTEST(p.mode, "mode");
        QTEST(p.locked, "locked");
        QTEST(p.parent, "checkedParent");
        QTEST(written(before, map), "writes");
    }

    void groupFromOutside_data()
    {
        QTest::addColumn<bool>("fromfile");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("stored");
        for (bool fromfile : {false, true}) {
            const char *mode = fromfile ? "file " : "new ";
            QTest::addRow("%s3", mode) << fromfile << "3" << "3";
            QTest::addRow("%s6", mode) << fromfile << "6" << "6";
            QTest::addRow("%s7", mode) << fromfile << "7" << "0";
            QTest::addRow("%s-1", mode) << fromfile << "-1" << "0";
            QTest::addRow("%snot a number", mode) << fromfile << "blue" << "0";
            QTest::addRow("%sempty", mode) << fromfile << "" << "";
        }
    }

    void groupFromOutside()
    {
        QFETCH(bool, fromfile);
        QFETCH(QString, group);
        QFETCH(QString, stored);
        Map map = {{"group", group}};
        construction::prepare(map, construction::buttonKind(false), fromfile, 1, 0, sampleStore());
        QCOMPARE(map.value("group"), stored);
        QVERIFY(construction::group(map) >= 0 && construction::group(map) <= 6);
    }

    void itemValueConversions()
    {
        const Map map = {{"textalign", "1.0"}, {"text", "#ff3eabf3"}, {"fill", ""},           {"border", "nocolour"},
                         {"textfont", "Verdana"}, {"textsize", "14"}, {"textweight", "75"}, {"texttext", "Play"},
                         {"fillgrad", "2"},    {"iconsize", "24.5"}, {"hasicon", "true"},   {"iconfile", "/x.png"},
                         {"iconcolor", "red"}, {"selfill", "#123"}};
        const ItemValues v = construction::itemValues(map, construction::buttonKind(false));
        QCOMPARE(v.textalign, 0);
        QCOMPARE(v.text, QColor(62, 171, 243));
        QVERIFY(!v.fill.isValid());
        QVERIFY(!v.border.isValid());
        QVERIFY(!v.selborder.isValid());
        QCOMPARE(v.selfill, QColor(0x11, 0x22, 0x33));
        QCOMPARE(v.textfont.family(), QString("Verdana"));
        QCOMPARE(v.textsize, 14);
        QCOMPARE(v.textweight, 75);
        QCOMPARE(v.texttext, QString("Play"));
        QCOMPARE(v.fillgrad, 2);
        QCOMPARE(v.selfillgrad, 0);
        QCOMPARE(v.iconsize, 0);
        QVERIFY(!v.hasicon);
        QCOMPARE(v.iconfile, QString("/x.png"));
        QCOMPARE(v.iconcolor, QColor(Qt::red));
        QCOMPARE(v.iconcoloron, QColor()); // a button reads its icon colours from the map
        QCOMPARE(v.shapetype, 18);
        // Values no button key feeds keep their fixed sources.
        QCOMPARE(v.faderfill, QColor(Qt::black));
        QCOMPARE(v.textgroupcolor4, QColor(Qt::black));
        QCOMPARE(v.knobsize, 0.0);
        QCOMPARE(v.previewstate, 0);
    }

    void iconFlag_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("on");
        QTest::newRow("1") << "1" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("true") << "true" << false;
        QTest::newRow("01") << "01" << false;
        QTest::newRow("space 1") << " 1" << false;
        QTest::newRow("empty") << "" << false;
    }

    void iconFlag()
    {
        QFETCH(QString, text);
        const ItemValues v =
            construction::itemValues({{"hasicon", text}, {"iconsize", "24"}}, construction::buttonKind(true));
        QTEST(v.hasicon, "on");
        QCOMPARE(v.iconsize, 24);
        QCOMPARE(v.shapetype, 16);
    }

    void roundVisualValues()
    {
        const ItemValues v = construction::itemValues({{"knobsize", "60"}, {"hasicon", "1"}, {"iconcolor", "red"}},
                                                      construction::roundVisualKind());
        QCOMPARE(v.knobsize, 60.0);
        QCOMPARE(v.shapetype, 4);
        QVERIFY(!v.hasicon);
        QCOMPARE(v.iconcolor, QColor(Qt::black));
        QCOMPARE(construction::itemValues({}, construction::roundVisualKind()).knobsize, 0.0);
    }

    void numbersFromOutside_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("decimal") << "120.5" << 120.5;
        QTest::newRow("negative") << "-2.5" << -2.5;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("words") << "wide" << 0.0;
        QTest::newRow("infinite") << "inf" << 0.0;
        QTest::newRow("not a number") << "nan" << 0.0;
        QTest::newRow("absurd") << "1e30" << 0.0;
    }

    void numbersFromOutside()
    {
        QFETCH(QString, text);
        QTEST(construction::real(text), "value");
    }

    void treeLabels_data()
    {
        QTest::addColumn<Map>("map");
        QTest::addColumn<bool>("round");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("no name") << Map{{"deck", "1"}} << false << "Button 9" << "Deck 1";
        QTest::newRow("round, empty name") << Map{{"itemname", ""}, {"deck", "2"}} << true << "Button 9" << "Deck 2";
        QTest::newRow("named master") << Map{{"itemname", "Play"}, {"deck", "0"}} << false << "Play" << "Master";
        QTest::newRow("no deck") << Map{{"deck", "-1"}} << false << "Button 9" << "Default";
        QTest::newRow("padded deck") << Map{{"deck", "01"}} << false << "Button 9" << "Default";
        QTest::newRow("missing deck") << Map() << false << "Button 9" << "Default";
    }

    void treeLabels()
    {
        QFETCH(Map, map);
        QFETCH(bool, round);
        QTEST(construction::treeName(map, construction::buttonKind(round), 9), "name");
        QTEST(construction::deckDescription(map), "description");
        QCOMPARE(construction::treeName({}, construction::roundVisualKind(), 9), QString("Round Visual 9"));
    }

    // ---- the frame on the main window --------------------------------------

    void newPairOnTheBackground()
    {
        MainWindow w;
        w.backwidth = 1000;
        const Map tpl = w.defaultleftbutton(false);
        const int left = w.add_button(false, tpl, false, 1, 0);
        const int right = w.add_button(false, w.defaultrightbutton(false), false, 2, left);
        QCOMPARE(left, 1);
        QCOMPARE(right, 2);
        QCOMPARE(w.properties.size(), 3);
        QCOMPARE(w.items.size(), 3);
        QCOMPARE(tpl.value("stack"), QString()); // the caller's map is untouched

        const Map &a = w.properties.at(1);
        QCOMPARE(a.value("stack"), QString("1"));
        QCOMPARE(a.value("locked"), QString("0"));
        QCOMPARE(a.value("parent"), QString("0"));
        QCOMPARE(a.value("deck"), QString("1"));
        QCOMPARE(w.items.at(1)->zValue(), 1.0);
        QVERIFY(!w.items.at(1)->locked);

        const Map &b = w.properties.at(2);
        QCOMPARE(b.value("stack"), QString("1"));
        QCOMPARE(b.value("locked"), QString("1"));
        QCOMPARE(b.value("parent"), QString("1"));
        QCOMPARE(b.value("deck"), QString("2"));
        QCOMPARE(w.items.at(2)->zValue(), 1.0);
        QVERIFY(w.items.at(2)->locked);

        for (int i : {1, 2}) {
            BasicShapesItem *item = w.items.at(i);
            QCOMPARE(item->id, QString::number(i));
            QCOMPARE(item->shapetype, 18);
            QCOMPARE(item->rect, QRectF(0, 0, 70, 35));
            QCOMPARE(item->scene(), nullptr); // the caller puts it on the canvas
            QVERIFY(!item->isSelected());
        }
        // Mirror placement of the child from its deck-1 element at (0, 0).
        QCOMPARE(w.items.at(2)->pos(), QPointF(1000 - 70, 0));
        QCOMPARE(b.value("posx"), QString("930"));
        QCOMPARE(b.value("posy"), QString("0"));
    }

    void newElementGoesOnTop()
    {
        MainWindow w;
        const int first = w.add_button(false, w.defaultleftbutton(false), false, 1, 0);
        w.items.at(first)->setZValue(41);
        const int next = w.add_button(false, w.defaultleftbutton(false), false, 1, 0);
        QCOMPARE(w.items.at(next)->zValue(), 42.0);
        QCOMPARE(w.properties.at(next).value("stack"), QString("42"));
    }

    void stackText_data()
    {
        QTest::addColumn<double>("top");
        QTest::addColumn<QString>("stack");
        QTest::newRow("whole") << 11.0 << "12";
        QTest::newRow("fraction") << 1.25 << "2.25";
        QTest::newRow("a million") << 999999.0 << "1e+06";
    }

    void stackText()
    {
        QFETCH(double, top);
        MainWindow w;
        w.items.at(0)->setZValue(top);
        const int i = w.add_button(false, w.defaultleftbutton(false), false, 1, 0);
        QTEST(w.properties.at(i).value("stack"), "stack");
    }

    void fileMode()
    {
        MainWindow w;
        w.add_button(false, w.defaultleftbutton(false), false, 1, 0);
        Map block = w.defaultleftbutton(true);
        block.insert("type", "roundbutton");
        block.insert("stack", "5.0");
        block.insert("posx", "120.5");
        block.insert("posy", "30");
        block.insert("locked", "1");
        block.insert("deck", "0");
        block.insert("item", "7");
        block.insert("group", "3");
        const int i = w.add_button(true, block, true, 1, 0);
        QCOMPARE(i, 2);
        // Nothing written in file mode; the tree row stores the name it shows.
        Map expected = block;
        expected.insert("itemname", "Button 2");
        QCOMPARE(w.properties.at(i), expected);
        BasicShapesItem *item = w.items.at(i);
        QCOMPARE(item->zValue(), 5.0);
        QCOMPARE(item->pos(), QPointF(120.5, 30));
        QVERIFY(item->locked);
        QCOMPARE(item->shapetype, 16);
        // The id is the index the element really has, not the file's.
        QCOMPARE(item->id, QString("2"));
        QCOMPARE(w.itemtree->topLevelItem(2)->text(1), QString("2"));
        QCOMPARE(w.itemtree->topLevelItem(2)->text(3), QString("Master"));
        QCOMPARE(item->handlecolor, QColor(Qt::blue));
    }

    void fileModeWithHostileIndices()
    {
        MainWindow w;
        Map block = w.defaultleftbutton(false);
        block.insert("parent", "5");
        block.insert("group", "12");
        block.insert("stack", "nan");
        block.insert("posx", "1e300");
        const int i = w.add_button(true, block, false, 1, 0);
        QCOMPARE(w.properties.at(i).value("parent"), QString("0"));
        QCOMPARE(w.properties.at(i).value("group"), QString("0"));
        QCOMPARE(w.items.at(i)->zValue(), 0.0);
        QCOMPARE(w.items.at(i)->pos(), QPointF(0, 0));
        QCOMPARE(w.items.at(i)->handlecolor, w.groupcolors.at(0));
    }

    void customMode()
    {
        MainWindow w;
        w.backwidth = 800;
        Map block = w.defaultleftbutton(false);
        block.insert("useritem", "1");
        block.insert("posx", "300");
        block.insert("deck", "1");
        const int left = w.add_button(false, block, false, 1, 0);
        QCOMPARE(w.properties.at(left).value("posx"), QString("0"));
        QCOMPARE(w.properties.at(left).value("useritem"), QString("1"));

        Map child = w.defaultrightbutton(false);
        child.insert("useritem", "2");
        child.insert("locked", "0"); // the file's value stands
        child.insert("deck", "5");
        const int right = w.add_button(false, child, false, 2, left);
        QCOMPARE(w.properties.at(right).value("locked"), QString("0"));
        QVERIFY(!w.items.at(right)->locked);
        QCOMPARE(w.properties.at(right).value("deck"), QString("5"));
        QCOMPARE(w.properties.at(right).value("parent"), QString::number(left));
        QCOMPARE(w.properties.at(right).value("stack"), w.properties.at(left).value("stack"));
        QCOMPARE(w.items.at(right)->pos(), QPointF(800 - 70, 0));
    }

    void placedAtTheVisibleTopLeft()
    {
        MainWindow w;
        w.scene->setSceneRect(0, 0, 10000, 10000);
        QScrollBar *h = w.ui->graphicsView->horizontalScrollBar();
        QScrollBar *v = w.ui->graphicsView->verticalScrollBar();
        h->setRange(0, 5000);
        v->setRange(0, 5000);
        h->setValue(200);
        v->setValue(100);
        w.zoom->totaldelta = 47;
        w.zoom->inversezoom = qPow(1.001, -47);
        const int i = w.add_button(false, w.defaultleftbutton(false), false, 1, 0);
        QCOMPARE(w.items.at(i)->pos(), QPointF(191, 96));
        QCOMPARE(w.properties.at(i).value("posx"), QString("191"));
        QCOMPARE(w.properties.at(i).value("posy"), QString("96"));

        h->setValue(0);
        v->setValue(0);
        const int j = w.add_button(false, w.defaultleftbutton(false), false, 1, 0);
        QCOMPARE(w.items.at(j)->pos(), QPointF(0, 0));
    }

    void signalsAndTreeRow()
    {
        MainWindow w;
        Map tpl = w.defaultleftbutton(false);
        tpl.insert("itemname", "Play");
        tpl.insert("group", "2");
        const int i = w.add_button(false, tpl, false, 1, 0);
        BasicShapesItem *item = w.items.at(i);
        QCOMPARE(item->handlecolor, QColor(Qt::green));
        QTreeWidgetItem *row = w.itemtree->topLevelItem(w.itemtree->topLevelItemCount() - 1);
        QCOMPARE(row->text(0), QString("Play"));
        QCOMPARE(row->text(1), QString("1"));
        QCOMPARE(row->text(3), QString("Deck 1"));
        QVERIFY(row->flags() & Qt::ItemIsEnabled);
        QCOMPARE(row->icon(2).pixmap(25, 25).toImage(),
                 QIcon("://Resources/add_button_icon.png").pixmap(25, 25).toImage());
        QVERIFY(linked(item, w, SIGNAL(sendpos(QString,float,float,float,float)),
                       SLOT(showtext(QString,float,float,float,float))));
        QVERIFY(linked(item, w, SIGNAL(delitem(QString)), SLOT(deleteitem(QString))));
        QVERIFY(linked(item, w, SIGNAL(lockitem(QString)), SLOT(itemlock(QString))));
        QVERIFY(linked(item, w, SIGNAL(groupitems(QString)), SLOT(itemgroup(QString))));
        QVERIFY(linked(item, w, SIGNAL(sendsel(QString,bool)), SLOT(itemissel(QString,bool))));
    }

    void roundButtonIsSquare()
    {
        MainWindow w;
        Map tpl = w.defaultleftbutton(false); // a plain template, built round
        const int i = w.add_button(false, tpl, true, 1, 0);
        QCOMPARE(w.properties.at(i).value("type"), QString("roundbutton"));
        QCOMPARE(w.items.at(i)->shapetype, 16);
        QCOMPARE(w.items.at(i)->rect, QRectF(0, 0, 70, 70));
    }

    void roundVisualConstructor()
    {
        MainWindow w;
        for (int k = 0; k < 8; ++k)
            w.add_button(false, w.defaultleftbutton(false), false, 1, 0);
        Map tpl = {{"type", "roundmeter"}, {"width", "80"}, {"height", "80"}, {"knobsize", "60"}, {"deck", "1"}};
        const int i = w.add_roundvisual(false, tpl, 1, 0);
        QCOMPARE(i, 9);
        QCOMPARE(w.items.at(i)->knobsize, 60.0);
        QCOMPARE(w.items.at(i)->shapetype, 4);
        QCOMPARE(w.itemtree->topLevelItem(9)->text(0), QString("Round Visual 9"));
        QCOMPARE(w.itemtree->topLevelItem(9)->icon(2).pixmap(25, 25).toImage(),
                 QIcon("://Resources/add_fader_icon.png").pixmap(25, 25).toImage());
        tpl.insert("type", "button");
        const int j = w.add_roundvisual(false, tpl, 1, 0);
        QCOMPARE(w.properties.at(j).value("type"), QString("button")); // it writes no type
    }

    // ---- the background element --------------------------------------------

    void backgroundFromTemplate()
    {
        MainWindow w;
        clearStore(w);
        w.gridsize = 25;
        w.gridshow = true;
        const Map tpl = {{"type", "back"},     {"posx", "100"},     {"posy", "50"},       {"width", "1920"},
                         {"height", "1080"},   {"fill", "#464646"}, {"selfill", "#646464"}, {"hasimage", "0"},
                         {"imagepath", "/p.png"}, {"imagename", ""}, {"imagezoom", "1"},  {"locked", "0"},
                         {"itemname", "Skin"}, {"textfont", "Verdana"}, {"textsize", "11"}};
        w.addbackground(tpl);
        QCOMPARE(w.properties.size(), 1);
        QCOMPARE(w.items.size(), 1);
        // Stored as passed; only the tree row writes back the name it shows.
        Map stored = tpl;
        stored.insert("itemname", "Background ");
        QCOMPARE(w.properties.at(0), stored);
        BasicShapesItem *item = w.items.at(0);
        QCOMPARE(item->rect, QRectF(0, 0, 1920, 1080));
        QCOMPARE(item->pos(), QPointF(0, 0));
        QCOMPARE(item->zValue(), -9999.0);
        QCOMPARE(item->shapetype, 21);
        QVERIFY(item->locked);
        QVERIFY(!item->active);
        QVERIFY(!(item->flags() & QGraphicsItem::ItemIsMovable));
        QVERIFY(!(item->flags() & QGraphicsItem::ItemIsSelectable));
        QCOMPARE(item->id, QString());
        QCOMPARE(item->scene(), static_cast<QGraphicsScene *>(w.scene));
        QCOMPARE(item->gridsize, 25);
        QVERIFY(item->gridvisible);
        QCOMPARE(item->fill, QColor(0x46, 0x46, 0x46));
        QCOMPARE(item->selfill, QColor(0x64, 0x64, 0x64));
        QCOMPARE(item->texttext, QString("/p.png"));
        QVERIFY(!item->frommiddle);
        QVERIFY(item->imagezoom);
        QCOMPARE(item->textfont.family(), QString("Verdana"));
        QCOMPARE(item->textsize, 11);
        for (int g : {item->fillgrad, item->bordergrad, item->selfillgrad, item->overbordergrad,
                      item->faderfillgrad, item->faderbordergrad})
            QCOMPARE(g, 9);
        QCOMPARE(item->overfill, QColor(Qt::black));
        QCOMPARE(item->text, QColor(Qt::black));
        QCOMPARE(item->radius, 0);
        QCOMPARE(item->borderwd, 0);

        QCOMPARE(w.backwidth, 1920);
        QCOMPARE(w.backheight, 1080);
        QCOMPARE(w.ui->skinwidth_edit->text(), QString("1920"));
        QCOMPARE(w.ui->skinheight_edit->text(), QString("1080"));
        QVERIFY(!w.ui->back_color->isEnabled());
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            QCOMPARE(w.ui->back_color->palette().color(group, QPalette::Base), QColor(0x46, 0x46, 0x46));

        QCOMPARE(w.itemtree->topLevelItemCount(), 1);
        QTreeWidgetItem *row = w.itemtree->topLevelItem(0);
        QCOMPARE(row->text(0), QString("Background "));
        QCOMPARE(row->text(1), QString());
        QCOMPARE(row->text(3), QString());
        QVERIFY(row->icon(2).isNull());
        QVERIFY(!(row->flags() & Qt::ItemIsEnabled));
        QVERIFY(linked(item, w, SIGNAL(sendpos(QString,float,float,float,float)),
                       SLOT(showtext(QString,float,float,float,float))));
        QVERIFY(!linked(item, w, SIGNAL(delitem(QString)), SLOT(deleteitem(QString))));
    }

    void backgroundSkinSize_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<double>("itemWidth");
        QTest::addColumn<int>("backwidth");
        QTest::newRow("fraction") << "99.5" << 99.5 << 99;
        QTest::newRow("negative fraction") << "-2.5" << -2.5 << -2;
        QTest::newRow("not a number") << "wide" << 0.0 << 0;
        QTest::newRow("absurd") << "1e20" << 0.0 << 0;
    }

    void backgroundSkinSize()
    {
        QFETCH(QString, width);
        MainWindow w;
        clearStore(w);
        w.gridshow = false;
        w.addbackground({{"width", width}, {"height", "600"}, {"hasimage", " 1"}, {"fill", "nocolour"}});
        QTEST(w.items.at(0)->rect.width(), "itemWidth");
        QTEST(w.backwidth, "backwidth");
        QCOMPARE(w.ui->skinwidth_edit->text(), width);
        QVERIFY(!w.items.at(0)->frommiddle);
        QVERIFY(!w.items.at(0)->gridvisible);
        QVERIFY(!w.items.at(0)->fill.isValid());
        QVERIFY(!w.ui->back_color->isEnabled());
    }

    void secondBackgroundIsIgnored()
    {
        MainWindow w;
        w.add_button(false, w.defaultleftbutton(false), false, 1, 0);
        const Map before = w.properties.at(0);
        w.addbackground({{"type", "back"}, {"width", "10"}, {"height", "10"}});
        QCOMPARE(w.properties.size(), 2);
        QCOMPARE(w.items.size(), 2);
        QCOMPARE(w.properties.at(0), before);
        QCOMPARE(w.backwidth, w.skinwidth);
    }

    void backgroundFromTemplateFile()
    {
        MainWindow w;
        const QString path = w.elementspath + "/tbackgrounddefault.lfd";
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("type=back\r\nwidth=640\r\nheight=480\r\nfill=#ff102030\r\nitem=0\r\n");
        f.close();
        const Map tpl = w.defaultbackground();
        QFile::remove(path);
        QCOMPARE(tpl, (Map{{"type", "back"}, {"width", "640"}, {"height", "480"}, {"fill", "#ff102030"}}));
        clearStore(w);
        w.addbackground(tpl);
        QVERIFY(!w.properties.at(0).contains("item"));
        QCOMPARE(w.backwidth, 640);
        QCOMPARE(w.ui->skinheight_edit->text(), QString("480"));
    }

    void backgroundAtStart()
    {
        MainWindow w;
        const Map &back = w.properties.at(0);
        QCOMPARE(back.value("width"), QString::number(w.skinwidth));
        QCOMPARE(back.value("height"), QString::number(w.skinheight));
        QCOMPARE(back.value("fill"), w.settings.value("skincolor"));
        QCOMPARE(back.value("selfill"), w.settings.value("gridcolor"));
        QCOMPARE(w.ui->back_color->palette().color(QPalette::Base), QColor(w.settings.value("skincolor")));
        QCOMPARE(w.ui->skinwidth_edit->text(), QString::number(w.skinwidth));
        QCOMPARE(w.backheight, w.skinheight);
    }
};

LUMAFORM_TEST_MAIN(TstConstruction)
#include "tst_construction.moc"
