// Where the deck-2 twins stand. Every cause that changes where a twin
// belongs places it at once: its element moved or resized, the skin's size,
// a group's mode, a group's members, a size Open repairs. A selection (a
// click, Ctrl+click, a rubber band, a tree row, an arrow key in the tree,
// Select Group) changes nothing: no map, not whether the project counts as
// changed, not a byte of what Save writes. Open keeps every place the file
// gives. Everything goes through the view and the panels as a user does it.
#include "testenv.h"

#include "editorfixture.h"
#include "knobskins.h"
#include "palettecommands.h"
#include "scripteddialogs.h"
#include "toldrepairs.h"
#include "testfiles.h"
#include "viewmouse.h"

#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "canvas/itemgeometry.h"
#include "canvas/resizehandle.h"
#include "files/customelementfile.h"
#include "model/groups.h"
#include "model/mapvalues.h"
#include "model/placement.h"
#include "ui_mainwindow.h"

#include <QComboBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTreeWidget>

#include <functional>

namespace {

using Map = QMap<QString, QString>;
using mapvalues::real;

constexpr int DefaultWidth = 1366;
constexpr int DefaultHeight = 768;

ScriptedDialogs *script = nullptr;

bool live(const MainWindow &w, int i)
{
    return mapvalues::isLive(w.properties.at(i)) && w.items.at(i)->scene() && w.items.at(i)->isVisible();
}

// The live deck-1 knobs, ascending.
QList<int> knobs(const MainWindow &w)
{
    QList<int> list;
    for (int i = 1; i < w.properties.size(); ++i)
        if (w.properties.at(i).value("type") == "knob" && w.properties.at(i).value("deck") == "1" && live(w, i))
            list << i;
    return list;
}

// The live twins of live elements.
QList<int> twins(const MainWindow &w)
{
    QList<int> list;
    for (int i = 1; i < w.properties.size(); ++i) {
        const int p = placement::parentOf(w.properties, i);
        if (p > 0 && live(w, i) && mapvalues::isLive(w.properties.at(p)))
            list << i;
    }
    return list;
}

// Where the rule puts twin t on this skin by the window's group modes: in No
// Group its element mirrored or shifted by half the skin, in a numbered
// group its place inside the group's block, the block placed as No Group
// places one element; in whole pixels, held on the skin.
QPointF rulePlace(const MainWindow &w, int t)
{
    const int p = placement::parentOf(w.properties, t);
    const Map &element = w.properties.at(p);
    const int group = groupOf(element);
    const float skin = float(w.backwidth);
    const float x = real(element, "posx"), width = real(element, "width");
    const bool boxClone = w.groupmodes.at(0) != 0;
    const float at = group == 0 ? placement::singleX(skin, x, width, boxClone)
                                : placement::groupX(skin, placement::groupBox(w.properties, group), x, width,
                                                    boxClone, w.groupmodes.at(group) != 0);
    return placement::held(QPointF(placement::pixel(at), placement::pixel(real(element, "posy"))), w.skinrect());
}

// Every live twin stands where the rule puts it, in its map and on the
// canvas, at its element's size.
void twinsOnTheirRule(const MainWindow &w, const QString &after)
{
    for (int t : twins(w)) {
        const QPointF rule = rulePlace(w, t);
        const Map &map = w.properties.at(t);
        const BasicShapesItem *item = w.items.at(t);
        const BasicShapesItem *element = w.items.at(placement::parentOf(w.properties, t));
        const bool there = item->pos() == rule && map.value("posx") == placement::geometryText(rule.x())
                           && map.value("posy") == placement::geometryText(rule.y())
                           && item->rect.size() == element->rect.size();
        QVERIFY2(there,
                 qPrintable(QStringLiteral("after %1: twin %2 drawn at %3,%4 (map %5,%6), its rule puts it at %7,%8")
                                .arg(after)
                                .arg(t)
                                .arg(item->x())
                                .arg(item->y())
                                .arg(map.value("posx"), map.value("posy"))
                                .arg(rule.x())
                                .arg(rule.y())));
    }
}

// A click with Ctrl held on element i.
void ctrlClick(ShownEditor &e, int i)
{
    viewClick(e.view(), e.centreOf(i), Qt::ControlModifier);
}

// A click on element i's row of the element tree.
void treeClick(ShownEditor &e, int i)
{
    QTreeWidget *tree = e.w.itemtree;
    QTreeWidgetItem *row = e.w.finditem(QString::number(i));
    QVERIFY(row);
    tree->scrollToItem(row);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(row).center());
}

// The group placement box of the skin panel: group `group` chosen, then
// set to `mode` (0 Mirror, 1 Clone).
void setMode(ShownEditor &e, int group, int mode)
{
    e.w.ui->group_select_combo->setCurrentIndex(group);
    e.w.ui->comboBox->setCurrentIndex(mode);
}

// Element i clicked, then put in `group` with the panel's group choice.
void setGroup(ShownEditor &e, int i, int group)
{
    e.scrollAndClick(i);
    e.w.ui->group_combo->setCurrentIndex(group);
}

// Every way of selecting, one after the other, over the live knobs (at
// least three): after each, no map has changed and the project counts as
// changed exactly as before.
void selectEveryWay(ShownEditor &e, const QString &after)
{
    const QList<Map> maps = e.w.properties;
    const bool changed = e.w.projectchanged();
    const QList<int> k = knobs(e.w);
    QVERIFY2(k.size() >= 3, qPrintable(after));
    e.showWholeSkin();
    const QList<std::pair<const char *, std::function<void()>>> ways = {
        {"a click", [&] { e.click(k.at(0)); }},
        {"a Ctrl+click", [&] { ctrlClick(e, k.at(2)); }},
        {"a band", [&] { band(e, {k.at(1), k.at(2)}); }},
        {"a tree row", [&] { treeClick(e, k.at(1)); }},
        {"an arrow key in the tree", [&] {
             e.w.itemtree->setFocus();
             QTest::keyClick(e.w.itemtree, Qt::Key_Down);
         }},
        {"a group chosen in the selector", [&] { e.w.ui->group_select_combo->setCurrentIndex(1); }},
        {"Select Group", [&] { e.w.ui->selectgroup_button->click(); }},
        {"a click on the skin", [&] { viewClick(e.view(), e.onView(QPointF(e.w.backwidth - 2, e.w.backheight - 2))); }},
    };
    for (const auto &way : ways) {
        way.second();
        for (int i = 0; i < maps.size(); ++i)
            QVERIFY2(e.w.properties.at(i) == maps.at(i),
                     qPrintable(QStringLiteral("after %1, %2 changed %3 of element %4")
                                    .arg(after, way.first, keysChanged(maps.at(i), e.w.properties.at(i)).join(','))
                                    .arg(i)));
        QVERIFY2(e.w.projectchanged() == changed, qPrintable(after + ", " + way.first));
    }
    QCOMPARE(e.w.properties.size(), maps.size());
}

// Saved to `path`, the file's bytes.
QByteArray saveBytes(ShownEditor &e, const QString &path)
{
    return e.w.saveproject(path) ? readAll(path) : QByteArray();
}

QString projectPath(const QString &name)
{
    return home() + "/" + QString(name).replace(' ', '-') + ".lfp";
}

// Five knobs on a skin of 2000 x 1000: a and b in group 1, c in group 2, d
// and e in No Group.
struct Five
{
    int a, b, c, d, e;
};
Five fiveKnobs(ShownEditor &e)
{
    Five k;
    k.a = knobAt(e, 100, 100);
    k.b = knobAt(e, 300, 150);
    k.c = knobAt(e, 600, 400);
    k.d = knobAt(e, 200, 600);
    k.e = knobAt(e, 800, 700);
    setGroup(e, k.a, 1);
    setGroup(e, k.b, 1);
    setGroup(e, k.c, 2);
    return k;
}

using Cause = std::function<void(ShownEditor &, const Five &)>;

QMap<QString, Cause> causes()
{
    return {
        {"No Group set to Clone", [](ShownEditor &e, const Five &) { setMode(e, 0, 1); }},
        {"group 1 set to Mirror", [](ShownEditor &e, const Five &) { setMode(e, 1, 0); }},
        {"both modes changed", [](ShownEditor &e, const Five &) {
             setMode(e, 2, 0);
             setMode(e, 0, 1);
         }},
        {"a knob joins group 1", [](ShownEditor &e, const Five &k) { setGroup(e, k.d, 1); }},
        {"a knob leaves group 1", [](ShownEditor &e, const Five &k) { setGroup(e, k.a, 0); }},
        {"a knob goes from group 1 to 2", [](ShownEditor &e, const Five &k) { setGroup(e, k.b, 2); }},
        {"a member deleted", [](ShownEditor &e, const Five &k) {
             e.scrollAndClick(k.b);
             e.w.ui->action_deleteelement->trigger();
         }},
        {"a member dragged", [](ShownEditor &e, const Five &k) {
             e.zoomOneToOne();
             e.scrollTo(k.a);
             viewDrag(e.view(), e.centreOf(k.a), e.centreOf(k.a) + QPoint(-40, 20), 4);
         }},
        {"a member widened", [](ShownEditor &e, const Five &k) {
             e.scrollAndClick(k.b);
             typeAndEnter(e.w.ui->item_width, "90");
         }},
        {"a member's place typed", [](ShownEditor &e, const Five &k) {
             e.scrollAndClick(k.a);
             typeAndEnter(e.w.ui->item_xpos, "20");
         }},
        {"a member cloned", [](ShownEditor &e, const Five &k) {
             e.scrollAndClick(k.c);
             e.w.ui->action_cloneitem->trigger();
         }},
        {"a member's pair loaded from an older element file", [](ShownEditor &e, const Five &k) {
             // Older files wrote no group for the twin.
             const QString path = home() + "/member.lfu";
             Map twin = e.w.properties.at(e.w.get_child(k.a));
             twin.remove("group");
             writeAll(path, customelementfile::write(e.w.properties.at(k.a), &twin));
             e.w.loadsmartelement(path);
         }},
        {"the skin narrowed", [](ShownEditor &e, const Five &) { e.setSkinSize(1500, 1000); }},
        {"the skin widened", [](ShownEditor &e, const Five &) { e.setSkinSize(3001, 1000); }},
    };
}

// A button from the palette, clicked and typed to the place and size of `r`.
int buttonAt(ShownEditor &e, const QRect &r)
{
    const int i = e.w.properties.size();
    if (!pressPalette(e.w, registry::Type::Button))
        return -1;
    e.click(i);
    enterNumber(e.w.ui->item_xpos, r.x());
    enterNumber(e.w.ui->item_ypos, r.y());
    enterNumber(e.w.ui->item_width, r.width());
    enterNumber(e.w.ui->item_height, r.height());
    return i;
}

// Every live deck-1 element's map says where its item stands, in whole pixels.
void elementsWhereDrawn(const MainWindow &w, const QString &after)
{
    for (int i = 1; i < w.properties.size(); ++i) {
        const Map &map = w.properties.at(i);
        if (placement::parentOf(w.properties, i) != 0 || !live(w, i) || map.value("type") == "complex")
            continue;
        const QPointF at = w.items.at(i)->pos();
        QVERIFY2(map.value("posx") == placement::geometryText(at.x())
                     && map.value("posy") == placement::geometryText(at.y()),
                 qPrintable(QStringLiteral("after %1: element %2 drawn at %3,%4, its map says %5,%6")
                                .arg(after)
                                .arg(i)
                                .arg(at.x())
                                .arg(at.y())
                                .arg(map.value("posx"), map.value("posy"))));
    }
}

// The lines of element `index`'s block in a project file: from the line
// after the previous block's "item" line up to its own "item" line.
QPair<int, int> blockOf(const QByteArray &file, int index)
{
    const int from = index == 0 ? 0 : file.indexOf("item=" + QByteArray::number(index - 1) + "\r\n");
    const int start = index == 0 ? 0 : file.indexOf('\n', from) + 1;
    return {start, file.indexOf("item=" + QByteArray::number(index) + "\r\n", start)};
}

// Element `index`'s `key` line in the file given `line` ("group=2"), or
// taken out when `line` is empty.
void setLine(QByteArray *file, int index, const QByteArray &key, const QByteArray &line)
{
    const QPair<int, int> block = blockOf(*file, index);
    const int at = file->indexOf("\r\n" + key + "=", block.first - 2) + 2;
    QVERIFY(block.first > 0 && at > block.first && at < block.second);
    const int end = file->indexOf("\r\n", at) + 2;
    file->replace(at, end - at, line.isEmpty() ? QByteArray() : line + "\r\n");
}

// Element `index`'s "group" line, as older files wrote a twin without one.
void setGroupLine(QByteArray *file, int index, const QByteArray &line)
{
    setLine(file, index, "group", line);
}

} // namespace

class TstTwins : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        seedSkinSize(DefaultWidth, DefaultHeight);
        script = new ScriptedDialogs;
    }
    void cleanupTestCase() { delete script; }

    // After each cause the twins it concerns stand where the rule puts them,
    // on the canvas and in their maps; then no way of selecting changes a
    // map or whether the project counts as changed, and Save writes the same
    // bytes before and after them.
    void everyCausePlacesAtOnce_data()
    {
        QTest::addColumn<QString>("cause");
        for (const QString &name : causes().keys())
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyCausePlacesAtOnce()
    {
        QFETCH(QString, cause);
        ShownEditor e(2000, 1000);
        const Five k = fiveKnobs(e);
        twinsOnTheirRule(e.w, "the groups were chosen");

        causes().value(cause)(e, k);
        twinsOnTheirRule(e.w, cause);
        QVERIFY(e.w.projectchanged());
        selectEveryWay(e, cause);

        const QString path = projectPath(cause);
        const QByteArray saved = saveBytes(e, path);
        QVERIFY(!saved.isEmpty());
        QVERIFY(!e.w.projectchanged());
        selectEveryWay(e, cause + ", saved");
        QCOMPARE(saveBytes(e, path), saved);
    }

    // A project saved under other group modes than a new window starts
    // with, or with a twin off its rule, opens with every place as its file
    // gives it: selecting in every way then changes nothing, Save writes the
    // file again byte for byte, and an export writes the same skin before
    // and after the selections.
    void openKeepsEveryPlace_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("group"); // whose mode the project was made under, -1: none
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("twinx"); // a twin's "posx" edited by hand, or nothing
        QTest::newRow("group 1 in Mirror") << "group1-mirror" << 1 << 0 << QByteArray();
        QTest::newRow("No Group in Clone") << "nogroup-clone" << 0 << 1 << QByteArray();
        QTest::newRow("a twin off its rule") << "twin-off-rule" << -1 << 0 << QByteArray("1234");
        QTest::newRow("a twin at a fraction") << "twin-fraction" << -1 << 0 << QByteArray("1500.4");
    }
    void openKeepsEveryPlace()
    {
        QFETCH(QString, name);
        QFETCH(int, group);
        QFETCH(int, mode);
        QFETCH(QByteArray, twinx);
        const QString path = projectPath(name);
        {
            ShownEditor e(2000, 1000);
            if (group >= 0)
                setMode(e, group, mode);
            fiveKnobs(e);
            script->files << path;
            QVERIFY(e.w.on_actionSave_As_triggered());
        }
        QByteArray file = readAll(path);
        if (!twinx.isEmpty()) {
            // Element 4, the twin of the second knob, is the block after "item=3".
            const int block = file.indexOf("item=3\r\n");
            const int posx = file.indexOf("\r\nposx=", block) + 2;
            QVERIFY(block > 0 && posx > block && posx < file.indexOf("item=4\r\n"));
            file.replace(posx, file.indexOf("\r\n", posx) - posx, "posx=" + twinx);
            writeAll(path, file);
        }

        ShownEditor e;
        script->files << path;
        e.w.on_actionOpen_triggered();
        QCOMPARE(e.w.backwidth, 2000);
        QVERIFY(!e.w.projectchanged());
        // Drawn where the file says, whatever the window's modes would say.
        for (int t : twins(e.w))
            QCOMPARE(e.w.items.at(t)->pos(),
                     QPointF(placement::pixel(real(e.w.properties.at(t), "posx")),
                             placement::pixel(real(e.w.properties.at(t), "posy"))));
        if (!twinx.isEmpty())
            QCOMPARE(e.w.properties.at(4).value("posx"), QString(twinx));
        QCOMPARE(saveBytes(e, path), file);

        selectEveryWay(e, "Open");
        QCOMPARE(saveBytes(e, path), file);

        const QStringList told = exportAs(*script, e.w, name);
        QVERIFY2(told.contains("Lumaform|Skin is created"), qPrintable(told.join("; ")));
        const QByteArray exported = unzip(packagePath(name)).value("skin.xml");
        selectEveryWay(e, "an export");
        script->answers << QMessageBox::Yes; // the skin exists: overwritten
        const QStringList again = exportAs(*script, e.w, name);
        QVERIFY2(again.contains("Lumaform|Skin is created"), qPrintable(again.join("; ")));
        QCOMPARE(unzip(packagePath(name)).value("skin.xml"), exported);
    }

    // A project whose width Open repairs has its twins placed on the skin it
    // opens onto, and counts as changed, as Save would write another file;
    // selections then change nothing, before and after a Save.
    void repairedWidthPlacesTheTwins_data()
    {
        QTest::addColumn<QByteArray>("width"); // the width line, or nothing
        QTest::newRow("width 0") << QByteArray("width=0\r\n");
        QTest::newRow("width a word") << QByteArray("width=abc\r\n");
        QTest::newRow("no width") << QByteArray();
    }
    void repairedWidthPlacesTheTwins()
    {
        QFETCH(QByteArray, width);
        const QString path = projectPath(QStringLiteral("repaired-") + QTest::currentDataTag());
        {
            ShownEditor e(4000, 1000);
            const int a = knobAt(e, 300, 100), b = knobAt(e, 500, 300);
            knobAt(e, 1200, 500);
            setGroup(e, a, 1);
            setGroup(e, b, 1);
            script->files << path;
            QVERIFY(e.w.on_actionSave_As_triggered());
        }
        QByteArray file = readAll(path);
        const int end = file.indexOf("item=0\r\n");
        QByteArray back = file.left(end);
        QVERIFY(back.contains("width=4000\r\n"));
        back.replace("width=4000\r\n", width);
        writeAll(path, back + file.mid(end));

        ShownEditor e;
        script->asked.clear();
        script->files << path;
        e.w.statusBar()->clearMessage();
        e.w.on_actionOpen_triggered();
        QVERIFY2(toldRepairs(e.w, *script, QString(), 1).contains("no usable size"),
                 qPrintable(script->asked.join("; ")));
        QCOMPARE(e.w.backwidth, DefaultWidth);
        twinsOnTheirRule(e.w, "Open");
        for (int t : twins(e.w))
            QVERIFY(e.w.skinrect().contains(e.w.items.at(t)->pos()));
        QVERIFY(e.w.projectchanged());
        selectEveryWay(e, "Open");

        const QByteArray saved = saveBytes(e, path);
        QVERIFY(saved.contains("width=" + QByteArray::number(DefaultWidth) + "\r\n"));
        QVERIFY(!e.w.projectchanged());
        selectEveryWay(e, "Save");
        QCOMPARE(saveBytes(e, path), saved);

        // Opened again, the repaired file is what it says.
        ShownEditor again;
        script->files << path;
        again.w.on_actionOpen_triggered();
        QVERIFY(!again.w.projectchanged());
        QCOMPARE(saveBytes(again, path), saved);
    }

    // Align's six commands, on two elements of odd or of even sizes whose
    // centre lines fall between pixels, in No Group and in a numbered group,
    // in Mirror and in Clone: each element's map says where it stands, and
    // each twin stands where its rule puts it from that place.
    void alignPlacesTwinsOnTheirRule_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("odd");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("mode");
        for (const char *command : {"action_aligntop", "action_aligncenterhorizontal", "action_alignbottom",
                                    "action_alignleft", "action_aligncentervert", "action_alignright"})
            for (bool odd : {true, false})
                for (int group : {0, 1})
                    for (int mode : {0, 1})
                        QTest::addRow("%s, %s sizes, %s, %s", command + 7, odd ? "odd" : "even",
                                      group ? "group 1" : "No Group", mode ? "Clone" : "Mirror")
                            << command << odd << group << mode;
    }
    void alignPlacesTwinsOnTheirRule()
    {
        QFETCH(QString, command);
        QFETCH(bool, odd);
        QFETCH(int, group);
        QFETCH(int, mode);
        ShownEditor e(2000, 1000);
        setMode(e, 0, mode);
        if (group != 0)
            setMode(e, group, mode);
        // The bounds sum to an odd number on both axes: every centre line
        // lies half a pixel off the whole ones, for odd and for even sizes.
        const int d = odd ? 1 : 0;
        const int a = buttonAt(e, QRect(300, 200, 90 + d, 40 + d));
        const int b = buttonAt(e, QRect(701, 501, 60 + d, 30 + d));
        QCOMPARE(e.w.items.at(a)->rect.size(), QSizeF(90 + d, 40 + d));
        if (group != 0) {
            setGroup(e, a, group);
            setGroup(e, b, group);
        }
        twinsOnTheirRule(e.w, "the elements were placed");

        e.showWholeSkin();
        e.click(a);
        ctrlClick(e, b);
        QCOMPARE(e.w.get_selected_list(), (QList<int>{a, b}));
        e.w.findChild<QAction *>(command)->trigger();
        elementsWhereDrawn(e.w, command);
        twinsOnTheirRule(e.w, command);
        QVERIFY(e.w.projectchanged());
    }

    // An element resized by a handle dragged in a zoomed view, alone or with
    // another element selected, in No Group and in a numbered group, in
    // Mirror and in Clone: its twin lands where the rule puts it from the
    // size stored.
    void zoomedResizePlacesTheTwin_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("zoomin"); // presses of "+" from 1:1; below 0: of "-"
        QTest::addColumn<bool>("both");  // the other element selected too
        for (int group : {0, 1})
            for (int mode : {0, 1})
                for (int zoomin : {2, -2})
                    for (bool both : {false, true})
                        QTest::addRow("%s, %s, zoomed %s%s", group ? "group 1" : "No Group",
                                      mode ? "Clone" : "Mirror", zoomin > 0 ? "in" : "out",
                                      both ? ", both selected" : "")
                            << group << mode << zoomin << both;
    }
    void zoomedResizePlacesTheTwin()
    {
        QFETCH(int, group);
        QFETCH(int, mode);
        QFETCH(int, zoomin);
        QFETCH(bool, both);
        ShownEditor e(2000, 1000);
        setMode(e, 0, mode);
        if (group != 0)
            setMode(e, group, mode);
        const int a = buttonAt(e, QRect(300, 200, 90, 40));
        const int b = buttonAt(e, QRect(700, 500, 60, 30));
        if (group != 0) {
            setGroup(e, a, group);
            setGroup(e, b, group);
        }
        e.zoomOneToOne();
        QAbstractButton *zoom = e.w.findChild<QAbstractButton *>(zoomin > 0 ? "zoomin" : "zoomout");
        QVERIFY(zoom);
        for (int k = 0; k < qAbs(zoomin); ++k)
            zoom->click();
        QVERIFY(e.view().transform().m11() != 1.0);
        e.scrollAndClick(b);
        if (both)
            e.w.items.at(a)->setSelected(true);
        QCOMPARE(e.w.get_selected_list().size(), both ? 2 : 1);
        QVERIFY(e.w.items.at(b)->isSelected());

        // The widest handle on the right and bottom: the corner that resizes.
        BasicShapesItem *item = e.w.items.at(b);
        const ResizeHandle *corner = nullptr;
        for (const ResizeHandle *h : qAsConst(item->handles))
            if (itemgeometry::resizesItem(h->code) && (!corner || h->code > corner->code))
                corner = h;
        QVERIFY(corner);
        const QPoint from = e.onView(item->mapToScene(corner->rect.center()));
        viewDrag(e.view(), from, from + QPoint(23, 17), 5);
        QVERIFY(item->rect.size() != QSizeF(60, 30));
        QCOMPARE(e.w.get_selected_list().size(), both ? 2 : 1);
        QCOMPARE(e.w.properties.at(b).value("width"), placement::geometryText(item->rect.width()));
        twinsOnTheirRule(e.w, "the resize");
    }

    // A file saved before twins kept a group, or edited by hand so that a
    // twin names another group than its element: Open gives each such twin
    // its element's group, says so with the other repairs, and counts the
    // project as changed; then the twin follows every cause of its group,
    // and Save writes its place by the rule.
    void olderFileTwinsFollowTheirGroup_data()
    {
        QTest::addColumn<QByteArray>("twin2");  // the "group" line of a's twin (element 2), or none
        QTest::addColumn<QByteArray>("twin4");  // and of b's (element 4)
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("told");
        const QString one = "A deck-2 twin", two = "2 deck-2 twins";
        for (const QString &cause : {QStringLiteral("group 1 set to Mirror"), QStringLiteral("a member dragged")}) {
            QTest::addRow("no group line, %s", qPrintable(cause)) << QByteArray() << QByteArray("group=1") << cause
                                                                  << one;
            QTest::addRow("another group, %s", qPrintable(cause)) << QByteArray("group=1") << QByteArray("group=2")
                                                                  << cause << one;
            QTest::addRow("both, %s", qPrintable(cause)) << QByteArray() << QByteArray("group=0") << cause << two;
        }
    }
    void olderFileTwinsFollowTheirGroup()
    {
        QFETCH(QByteArray, twin2);
        QFETCH(QByteArray, twin4);
        QFETCH(QString, cause);
        QFETCH(QString, told);
        const QString path = projectPath(QStringLiteral("older-") + QTest::currentDataTag());
        {
            ShownEditor e(2000, 1000);
            const Five k = fiveKnobs(e);
            QCOMPARE((QList<int>{k.a, k.b}), (QList<int>{1, 3}));
            QCOMPARE(e.w.get_child(k.a), 2);
            QCOMPARE(e.w.get_child(k.b), 4);
            script->files << path;
            QVERIFY(e.w.on_actionSave_As_triggered());
        }
        QByteArray file = readAll(path);
        setGroupLine(&file, 2, twin2);
        setGroupLine(&file, 4, twin4);
        writeAll(path, file);

        ShownEditor e;
        script->asked.clear();
        script->files << path;
        e.w.on_actionOpen_triggered();
        QVERIFY2(!script->asked.isEmpty() && script->asked.last().startsWith("Lumaform|" + told)
                     && script->asked.last().contains("now belongs to its element's group"),
                 qPrintable(script->asked.join("; ")));
        QVERIFY(e.w.projectchanged());
        for (int t : {2, 4}) {
            QCOMPARE(e.w.properties.at(t).value("group"), QString("1"));
            QCOMPARE(e.w.items.at(t)->handlecolor, e.w.groupcolors.at(1));
        }
        const Five k{1, 3, 5, 7, 9};
        causes().value(cause)(e, k);
        twinsOnTheirRule(e.w, cause);
        selectEveryWay(e, cause);

        const QByteArray saved = saveBytes(e, path);
        for (int t : {2, 4}) {
            const QPair<int, int> block = blockOf(saved, t);
            QVERIFY(saved.mid(block.first, block.second - block.first).contains("\r\ngroup=1\r\n"));
        }
        // Opened again, it is what it says.
        ShownEditor again;
        script->asked.clear();
        script->files << path;
        again.w.on_actionOpen_triggered();
        QVERIFY2(script->asked.size() == 1, qPrintable(script->asked.join("; ")));
        QVERIFY(!again.w.projectchanged());
        QCOMPARE(saveBytes(again, path), saved);
    }

    // A twin saved as the twin of an element of another type, or of one that
    // is not there (a number no element has, below zero, its own): Open sets
    // it apart, says so, and counts the project as changed, as Save writes
    // it standing on its own; opened again, it is what it says.
    void setApartTwinsAreTold_data()
    {
        QTest::addColumn<QByteArray>("key");   // of element 2, the first knob's twin
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("told");
        const QString dangling = "An element of the project \"%1\" was saved as the twin of an element that is not "
                                 "there (a number no element has, or its own): it now stands on its own.";
        QTest::newRow("a button's twin") << QByteArray("type") << QByteArray("type=button")
                                         << "A deck-2 element of the project \"%1\" was saved as the twin of an "
                                            "element of another type: it now stands on its own.";
        QTest::newRow("parent 999") << QByteArray("parent") << QByteArray("parent=999") << dangling;
        QTest::newRow("parent -1") << QByteArray("parent") << QByteArray("parent=-1") << dangling;
        QTest::newRow("parent itself") << QByteArray("parent") << QByteArray("parent=2") << dangling;
    }
    void setApartTwinsAreTold()
    {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, line);
        QFETCH(QString, told);
        const QString path = projectPath(QStringLiteral("apart-") + QTest::currentDataTag());
        {
            ShownEditor e(2000, 1000);
            fiveKnobs(e);
            QCOMPARE(e.w.get_child(1), 2);
            script->files << path;
            QVERIFY(e.w.on_actionSave_As_triggered());
        }
        QByteArray file = readAll(path);
        setLine(&file, 2, key, line);
        writeAll(path, file);

        ShownEditor e;
        script->asked.clear();
        script->files << path;
        const QString before = e.w.statusBar()->currentMessage();
        e.w.on_actionOpen_triggered();
        // Told after the file dialog, with any other repair (a knob made a
        // button has no text size).
        const QString said = toldRepairs(e.w, *script, before, 1);
        QVERIFY2(said.contains(told.arg(QDir::toNativeSeparators(path))), qPrintable(said));
        QVERIFY(e.w.projectchanged());
        QCOMPARE(e.w.properties.at(2).value("parent"), QString("0"));
        QCOMPARE(placement::childOf(e.w.properties, 1), -1);

        const QByteArray saved = saveBytes(e, path);
        const QPair<int, int> block = blockOf(saved, 2);
        QVERIFY(saved.mid(block.first, block.second - block.first).contains("\r\nparent=0\r\n"));
        ShownEditor again;
        script->asked.clear();
        script->files << path;
        again.w.on_actionOpen_triggered();
        QVERIFY2(script->asked.size() == 1, qPrintable(script->asked.join("; ")));
        QVERIFY(!again.w.projectchanged());
    }

    // Random commands and selections over a small project with groups and
    // both modes, from a fixed seed: after every command each live twin is
    // where the rule puts it, and after every selection no map has changed.
    void seededWalk()
    {
        QRandomGenerator random(20240611);
        ShownEditor e(2400, 1200);
        for (const QPoint &at : {QPoint(100, 100), QPoint(400, 300), QPoint(700, 150), QPoint(250, 800)})
            knobAt(e, at.x(), at.y());
        auto pick = [&] {
            const QList<int> k = knobs(e.w);
            return k.at(int(random.bounded(quint32(k.size()))));
        };
        const QList<std::pair<const char *, std::function<void()>>> commands = {
            {"add a knob", [&] {
                 e.zoomOneToOne();
                 knobAt(e, 50 + int(random.bounded(1000)), 50 + int(random.bounded(900)));
             }},
            {"drag", [&] {
                 const int i = pick();
                 e.zoomOneToOne();
                 e.scrollTo(i);
                 const QPoint by(int(random.bounded(81)) - 40, int(random.bounded(81)) - 40);
                 viewDrag(e.view(), e.centreOf(i), e.centreOf(i) + by, 4);
             }},
            {"type x", [&] {
                 const int i = pick();
                 e.zoomOneToOne();
                 e.scrollAndClick(i);
                 enterNumber(e.w.ui->item_xpos, int(random.bounded(1100)));
             }},
            {"choose a group", [&] {
                 const int i = pick();
                 e.zoomOneToOne();
                 setGroup(e, i, int(random.bounded(3)));
             }},
            {"set a mode", [&] { setMode(e, int(random.bounded(3)), int(random.bounded(2))); }},
            {"delete", [&] {
                 if (knobs(e.w).size() <= 4)
                     return;
                 e.zoomOneToOne();
                 e.scrollAndClick(pick());
                 e.w.ui->action_deleteelement->trigger();
             }},
            {"clone", [&] {
                 if (knobs(e.w).size() >= 9)
                     return;
                 e.zoomOneToOne();
                 e.scrollAndClick(pick());
                 e.w.ui->action_cloneitem->trigger();
             }},
            {"skin size", [&] { e.setSkinSize(2000 + int(random.bounded(1001)), 1200); }},
        };
        const QList<std::pair<const char *, std::function<void()>>> selections = {
            {"click", [&] { e.click(pick()); }},
            {"Ctrl+click", [&] { ctrlClick(e, pick()); }},
            {"band", [&] {
                 // Only from a free point of the skin: a press on an element drags it.
                 const QList<int> over{pick(), pick()};
                 QRectF area;
                 for (int i : over)
                     area |= QRectF(e.w.items.at(i)->pos(), e.w.items.at(i)->rect.size());
                 const QList<QGraphicsItem *> under = e.view().items(e.onView(area.topLeft() - QPointF(16, 16)));
                 if (under.size() == 1 && under.first() == e.w.items.at(0))
                     band(e, over);
             }},
            {"tree row", [&] { treeClick(e, pick()); }},
            {"arrow key", [&] {
                 e.w.itemtree->setFocus();
                 QTest::keyClick(e.w.itemtree, random.bounded(2) ? Qt::Key_Down : Qt::Key_Up);
             }},
            {"Select Group", [&] {
                 e.w.ui->group_select_combo->setCurrentIndex(int(random.bounded(3)));
                 e.w.ui->selectgroup_button->click();
             }},
        };
        for (int step = 0; step < 120; ++step) {
            if (random.bounded(2)) {
                const auto &command = commands.at(int(random.bounded(quint32(commands.size()))));
                command.second();
                twinsOnTheirRule(e.w, QStringLiteral("step %1, %2").arg(step).arg(command.first));
                if (QTest::currentTestFailed())
                    return;
            } else {
                const auto &selection = selections.at(int(random.bounded(quint32(selections.size()))));
                e.showWholeSkin();
                const QList<Map> maps = e.w.properties;
                const bool changed = e.w.projectchanged();
                selection.second();
                for (int i = 0; i < maps.size(); ++i)
                    QVERIFY2(e.w.properties.at(i) == maps.at(i),
                             qPrintable(QStringLiteral("step %1, %2 changed %3 of element %4")
                                            .arg(step)
                                            .arg(selection.first)
                                            .arg(keysChanged(maps.at(i), e.w.properties.at(i)).join(','))
                                            .arg(i)));
                QCOMPARE(e.w.properties.size(), maps.size());
                QVERIFY(e.w.projectchanged() == changed);
            }
        }
    }
};

LUMAFORM_TEST_MAIN(TstTwins)
#include "tst_twins.moc"
