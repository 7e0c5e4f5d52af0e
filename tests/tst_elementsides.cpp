// Element sizes from files: a project or custom element file whose element
// has a width or height no skin holds, or a round element whose sides differ,
// opens with sizes the canvas shows and the export writes; each mend is told,
// the project counts as changed, and a selection then writes nothing. Every
// size a skin holds opens as it is.
#include "testenv.h"
#include "testfiles.h"
#include "editorfixture.h"
#include "heldkeys.h"
#include "palettecommands.h"
#include "scripteddialogs.h"
#include "toldrepairs.h"

#include "elements/keys.h"
#include "elements/registry.h"
#include "files/customelementfile.h"
#include "model/mapvalues.h"
#include "model/placement.h"
#include "properties/panelchoices.h"
#include "properties/panellayouts.h"
#include "ui_mainwindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTreeWidget>

using Map = QMap<QString, QString>;

namespace {

QString projectPath(const QString &name)
{
    return home() + "/" + name + ".lfp";
}

// Where block `block` of a project's bytes begins, and where its "item" line does.
QPair<int, int> blockAt(const QByteArray &bytes, int block)
{
    const int from = block == 0 ? 0 : bytes.indexOf("\nitem=" + QByteArray::number(block - 1) + "\r\n") + 1;
    const int to = bytes.indexOf("\nitem=" + QByteArray::number(block) + "\r\n", from) + 1;
    return {block == 0 ? 0 : bytes.indexOf('\n', from) + 1, to};
}

// Gives `key` of block `block` the value `value`, or takes its line away
// for a null value. A new line goes where the editor writes it, in key order.
void setLine(QByteArray &bytes, int block, const QByteArray &key, const QByteArray &value)
{
    const QPair<int, int> at = blockAt(bytes, block);
    QVERIFY(at.second > at.first);
    const QByteArray line = value.isNull() ? QByteArray() : key + "=" + value + "\r\n";
    int start = bytes.indexOf("\n" + key + "=", at.first - 1);
    if (start >= 0 && start < at.second) {
        ++start;
        bytes.replace(start, bytes.indexOf('\n', start) + 1 - start, line);
        return;
    }
    int next = at.first;
    while (next < at.second && bytes.mid(next, bytes.indexOf('=', next) - next) < key)
        next = bytes.indexOf('\n', next) + 1;
    bytes.insert(next, line);
}

// The map's side in whole pixels, as the canvas draws it.
double pixels(const Map &map, const QString &key)
{
    return placement::pixel(mapvalues::real(map, key));
}

// Every element's canvas item as large as its map says.
void verifyCanvasAgrees(const MainWindow &w)
{
    for (int i = 1; i < w.properties.size(); ++i) {
        const Map &map = w.properties.at(i);
        QVERIFY2(w.items.at(i)->rect.size() == QSizeF(pixels(map, "width"), pixels(map, "height")),
                 qPrintable(QStringLiteral("element %1 (%2) is drawn %3 x %4, its map says %5 x %6")
                                .arg(i)
                                .arg(map.value("type"))
                                .arg(w.items.at(i)->rect.width())
                                .arg(w.items.at(i)->rect.height())
                                .arg(map.value("width"), map.value("height"))));
    }
}

// Clicks every element on the canvas, then its row of the element tree.
void selectEach(ShownEditor &e)
{
    QTreeWidget *tree = e.w.itemtree;
    for (int i = 1; i < e.w.items.size(); ++i) {
        if (!e.w.items.at(i)->isVisible())
            continue;
        e.scrollAndClick(i);
        QTreeWidgetItem *row = e.w.finditem(QString::number(i));
        QVERIFY(row);
        tree->scrollToItem(row);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(row).center());
    }
}

// The name element i's tree row shows, which a message calls it by.
QString nameOf(MainWindow &w, int i)
{
    QTreeWidgetItem *row = w.finditem(QString::number(i));
    return row ? row->text(0) : QString();
}

// What a door opened by a file dialog told of its repairs, as
// "Lumaform|<text>" wherever the editor told it (in a message, or in the
// status bar, cleared before); nothing when nothing was told.
QString toldAfterOpen(MainWindow &w, const ScriptedDialogs &d)
{
    const QString told = toldRepairs(w, d, QString(), 1);
    return told.isEmpty() ? told : "Lumaform|" + told;
}

} // namespace

class TstElementSides : public QObject
{
    Q_OBJECT

    ScriptedDialogs *dialogs = nullptr;

    // A project of one element of `type` and its twin (the logo alone), as
    // the palette makes them, saved.
    QByteArray saved(registry::Type type)
    {
        ShownEditor e;
        const int element = e.w.properties.size();
        if (!pressPalette(e.w, type))
            return QByteArray();
        e.scrollAndClick(element);
        const QString path = projectPath("palette");
        if (!e.w.saveproject(path))
            return QByteArray();
        return readAll(path);
    }

    // Opens `bytes` as a project in a new shown editor.
    void open(ShownEditor &e, const QByteArray &bytes, const QString &name)
    {
        const QString path = projectPath(name);
        writeAll(path, bytes);
        dialogs->asked.clear();
        dialogs->files << path;
        e.w.statusBar()->clearMessage();
        e.w.on_actionOpen_triggered();
    }

    // After Open: the canvas agrees with every map, the project counts as
    // changed exactly when something was told, a selection of any element
    // writes nothing, and Save writes what now stands, which opens without
    // a word.
    void verifyOpened(ShownEditor &e, const QString &told, const QString &name)
    {
        verifyCanvasAgrees(e.w);
        QCOMPARE(e.w.projectchanged(), !told.isEmpty());
        const QList<Map> opened = e.w.properties;
        selectEach(e);
        QCOMPARE(e.w.properties, opened);
        const QString path = projectPath(name);
        QVERIFY(e.w.saveproject(path));
        ShownEditor again;
        dialogs->asked.clear();
        dialogs->files << path;
        again.w.on_actionOpen_triggered();
        QCOMPARE(dialogs->asked.size(), 1);
        QCOMPARE(again.w.properties, opened);
    }

    // The rows of the choices' tests: each type whose panel offers
    // choices, with the kind of value its file gives them.
    static void choiceRows()
    {
        QTest::addColumn<registry::Type>("type");
        QTest::addColumn<int>("kind"); // of unoffered(); -1, -2: offered values
        for (const registry::Type type : paletteTypes()) {
            if (panel::choices(type).isEmpty())
                continue;
            const int kinds = registry::record(type).palette.master ? unofferedKinds : unofferedKinds / 2;
            for (int kind = -2; kind < kinds; ++kind)
                QTest::addRow("%s, %s", paletteName(type).constData(),
                              kind < 0 ? qPrintable("offered " + QString::number(-kind))
                                       : qPrintable("unoffered " + QString::number(kind)))
                    << type << kind;
        }
    }

    // An element of `type` and its twin, given choices of `kind` by a
    // project (else a custom element file), opened as the user opens it.
    void heldChoices(registry::Type type, bool project, int kind)
    {
        const QVector<panel::Choice> &choices = panel::choices(type);
        const bool master = registry::record(type).palette.master;
        // Unoffered: the element's choices, each of a kind in turn, and its
        // twin's each of a kind half the kinds on, so that every kind meets
        // every choice (a master element, without a twin, has a row of each
        // kind). Offered: the element's and the twin's options in turn, so
        // that the two rows give every option.
        auto valueOf = [&](int k, bool twin) {
            const panel::Choice &c = choices.at(k);
            if (kind >= 0)
                return unoffered(c, kind + k + (twin ? unofferedKinds / 2 : 0));
            return c.options.at((k - kind - 1 + (twin ? 2 : 0)) % c.options.size()).value;
        };
        auto line = [](const QString &value) { return value.isNull() ? QByteArray() : QByteArray("") + value.toUtf8(); };
        const Map left = registry::builtin(type, templates::Side::Left);
        const Map right = registry::builtin(type, templates::Side::Right);
        ShownEditor e;
        int first = 1;
        QByteArray bytes;
        if (project) {
            {
                MainWindow made;
                QVERIFY(pressPalette(made, type));
                const QString path = projectPath("choices-made");
                QVERIFY(made.saveproject(path));
                bytes = readAll(path);
            }
            for (int k = 0; k < choices.size(); ++k) {
                setLine(bytes, 1, choices.at(k).key.toLatin1(), line(valueOf(k, false)));
                if (!master)
                    setLine(bytes, 2, choices.at(k).key.toLatin1(), line(valueOf(k, true)));
            }
            open(e, bytes, "choices");
        } else {
            Map element = left, twin = right;
            element.insert("deck", master ? "0" : "1");
            twin.insert("deck", "2");
            for (int k = 0; k < choices.size(); ++k)
                for (Map *m : {&element, &twin}) {
                    const QString value = valueOf(k, m == &twin);
                    if (value.isNull())
                        m->remove(choices.at(k).key);
                    else
                        m->insert(choices.at(k).key, value);
                }
            const QString path = home() + "/choices.lfu";
            writeAll(path, customelementfile::write(element, master ? nullptr : &twin));
            first = e.w.properties.size();
            dialogs->asked.clear();
            dialogs->files << path;
            e.w.statusBar()->clearMessage();
            e.w.loadelement();
            QCOMPARE(e.w.properties.size(), first + (master ? 1 : 2));
        }
        const QString said = toldAfterOpen(e.w, *dialogs);
        if (kind < 0) {
            QCOMPARE(said, QString());
            if (project) {
                QVERIFY(!e.w.projectchanged());
                const QString path = projectPath("choices-saved");
                QVERIFY(e.w.saveproject(path));
                QCOMPARE(readAll(path), bytes);
            }
        }
        for (const bool twin : {false, true}) {
            if (twin && master)
                continue;
            const int i = first + (twin ? 1 : 0);
            const Map &map = e.w.properties.at(i);
            const QString name = nameOf(e.w, i);
            for (int k = 0; k < choices.size(); ++k) {
                const panel::Choice &c = choices.at(k);
                const QString value = valueOf(k, twin);
                // A missing key reads as 0, which every choice offers.
                const bool kept = kind < 0 || value.isNull();
                // A new element's: its template's, a check box or combo box
                // its template lacks read as "0".
                QString fresh = (twin ? right : left).value(c.key, "0");
                if (!panel::offers(c, fresh))
                    fresh = c.options.first().value;
                const QString element = e.w.properties.at(first).value(c.key);
                const bool followed = twin && c.mirrored && panel::offers(c, element);
                const QString now = kept ? value : followed ? element : fresh;
                QVERIFY2(map.contains(c.key) == !now.isNull() && map.value(c.key) == now,
                         qPrintable(QString("%1%2: \"%3\" is now \"%4\", not \"%5\"")
                                        .arg(twin ? "the twin's " : "", c.key, value, map.value(c.key, "(none)"),
                                             now.isNull() ? "(none)" : now)));
                if (kept)
                    continue;
                const QString what =
                    QString("%1's %2 \"%3\" is not one of %4: ").arg(name, c.word, value, offeredOptions(c));
                const QString sentence = what
                                         + (followed ? QString("it takes its deck-1 element's, %1.")
                                                               : QString("it takes the %1 of a new element of its type, %2.")
                                                                     .arg(c.word))
                                               .arg(optionName(c, now));
                QVERIFY2(said.count(sentence) == 1, qPrintable(said + "\nlacks once: " + sentence));
            }
            e.scrollAndClick(i);
            verifyPanelShowsChoices(e.w, type, i);
        }
        if (project && kind >= 0) {
            QVERIFY(said.startsWith("Lumaform|Elements of the project"));
            verifyOpened(e, said, "choices-saved");
            // Saved again, the file is the same.
            QVERIFY(e.w.saveproject(projectPath("choices-again")));
            QCOMPARE(readAll(projectPath("choices-again")), readAll(projectPath("choices-saved")));
        }
    }

private slots:
    void initTestCase()
    {
        seedSkinSize();
        dialogs = new ScriptedDialogs;
    }
    void cleanupTestCase() { delete dialogs; }

    // A round element saved with unequal sides (hand-edited, or by an older
    // build that took a typed width alone) opens as high as wide, as the
    // canvas draws it, with its twin; the logo keeps its quarter height and
    // other elements keep unequal sides.
    void roundElementsOpenRound_data()
    {
        QTest::addColumn<registry::Type>("type");
        QTest::addColumn<bool>("round");
        for (const registry::Record &r : registry::all())
            if (r.palette.icon && (r.heightFollowsWidth || r.type == registry::Type::Logo
                                   || r.type == registry::Type::Button || r.type == registry::Type::Square))
                QTest::newRow(r.name.toLatin1()) << r.type << r.heightFollowsWidth;
    }
    void roundElementsOpenRound()
    {
        QFETCH(registry::Type, type);
        QFETCH(bool, round);
        QByteArray bytes = saved(type);
        QVERIFY(!bytes.isEmpty());
        setLine(bytes, 1, "width", "150");
        setLine(bytes, 1, "height", "80");
        ShownEditor e;
        open(e, bytes, "unequal");
        const QString told = toldAfterOpen(e.w, *dialogs);
        const Map &element = e.w.properties.at(1);
        QCOMPARE(element.value("width"), QString("150"));
        QCOMPARE(element.value("height"), QString(round ? "150" : "80"));
        if (round) {
            QVERIFY2(told.contains(nameOf(e.w, 1) + " is as high as wide: its height \"80\" takes its width, 150 pixels."),
                     qPrintable(told));
            const int twin = e.w.get_child(1);
            QVERIFY(twin > 1);
            QCOMPARE(e.w.properties.at(twin).value("height"), QString("150"));
        } else {
            QVERIFY2(told.isEmpty(), qPrintable(told));
        }
        verifyOpened(e, told, "unequal-saved");
    }

    // A width or height no skin holds (negative, not a number, missing, 0,
    // below a pixel or over 1000000) takes the side a new element of its type
    // gets from its template, quoted as the file holds it; a twin takes its
    // element's. The twin follows a mended element. Every side from 1 to
    // 1000000 opens as it is.
    void sidesNoSkinHolds_data()
    {
        QTest::addColumn<int>("block");       // 1 the button, 2 its twin
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("value"); // null: no such line
        QTest::addColumn<QString>("now");      // empty: the template's
        QTest::addColumn<QString>("told");     // empty: nothing; NAME and SIDE stand for the element's
        const QString notASize = "NAME's KEY \"VALUE\" is not a size from 1 to 1000000: it takes the KEY of a new "
                                 "element of its type, SIDE pixels.";
        for (const QByteArray key : {QByteArray("width"), QByteArray("height")}) {
            for (const QByteArray value : {QByteArray("-40"), QByteArray("abc"), QByteArray("0"),
                                           QByteArray("0.5"), QByteArray("-0.5"), QByteArray("1000000.5"),
                                           QByteArray("1000001"), QByteArray("1e+09"), QByteArray("nan"),
                                           QByteArray("inf"), QByteArray("")})
                QTest::addRow("%s %s", key.constData(), value.constData())
                    << 1 << key << value << ""
                    << QString(notASize).replace("KEY", key).replace("VALUE", value);
            QTest::addRow("no %s", key.constData())
                << 1 << key << QByteArray() << ""
                << QStringLiteral("NAME had no KEY: it takes the KEY of a new element of its type, SIDE pixels.")
                       .replace("KEY", key);
            for (const QByteArray value : {QByteArray("1"), QByteArray("1000000"), QByteArray("999999.5"),
                                           QByteArray("1e2"), QByteArray("0.99999999e1")})
                QTest::addRow("%s %s", key.constData(), value.constData())
                    << 1 << key << value << QString(value) << "";
        }
        QTest::newRow("the twin's width -40")
            << 2 << QByteArray("width") << QByteArray("-40") << "80"
            << "NAME's width \"-40\" is not a size from 1 to 1000000: it takes its deck-1 element's, SIDE pixels.";
    }
    void sidesNoSkinHolds()
    {
        QFETCH(int, block);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        QFETCH(QString, now);
        QFETCH(QString, told);
        QByteArray bytes = saved(registry::Type::Button);
        QVERIFY(!bytes.isEmpty());
        setLine(bytes, 1, "width", "80");
        setLine(bytes, 2, "width", "80");
        setLine(bytes, block, key, value);
        ShownEditor e;
        const QString side = e.w.defaultleftbutton(false).value(key);
        open(e, bytes, "sides");
        const QString said = toldAfterOpen(e.w, *dialogs);
        const QString expected = now.isEmpty() ? side : now;
        QCOMPARE(e.w.properties.at(block).value(key), expected);
        const Map &element = e.w.properties.at(1), &twin = e.w.properties.at(2);
        if (told.isEmpty()) {
            QVERIFY2(said.isEmpty(), qPrintable(said));
            return verifyOpened(e, told, "sides-saved");
        }
        const QString sentence = QString(told).replace("NAME", nameOf(e.w, block)).replace("SIDE", expected);
        QVERIFY2(said.startsWith("Lumaform|Elements of the project") && said.contains(sentence),
                 qPrintable(said + "\nlacks: " + sentence));
        // The twin stands by its element's new size.
        QCOMPARE(twin.value(key), element.value(key));
        QCOMPARE(pixels(twin, "posx"), e.w.backwidth - pixels(element, "posx") - pixels(element, "width"));
        verifyOpened(e, told, "sides-saved");
    }

    // An element whose name holds markup is named as written in Open's
    // message, and every repair told after it is still there to read.
    void aNameHoldingMarkupIsToldAsWritten()
    {
        QByteArray bytes = saved(registry::Type::Button);
        QVERIFY(!bytes.isEmpty());
        setLine(bytes, 1, "itemname", "<b>Knob</b> <!-- A");
        setLine(bytes, 1, "width", "-40");
        setLine(bytes, 2, "width", "-40");
        ShownEditor e;
        dialogs->readBoxes = true;
        dialogs->shown.clear();
        open(e, bytes, "markup");
        dialogs->readBoxes = false;
        const QString said = toldAfterOpen(e.w, *dialogs);
        const QString element = "<b>Knob</b> <!-- A's width \"-40\" is not a size";
        const QString twin = nameOf(e.w, 2) + "'s width \"-40\" is not a size from 1 to 1000000: it takes its "
                                              "deck-1 element's";
        QVERIFY2(said.indexOf(element) > 0 && said.indexOf(twin) > said.indexOf(element), qPrintable(said));
        QCOMPARE(dialogs->shown, QStringList{said.mid(QStringLiteral("Lumaform|").size())});
    }

    // A name that shows nothing is no name: where a project, a custom
    // element file or a template brings one, the element takes the name a
    // new element of its kind gets, told; Save keeps it, and the project
    // opens again without a word.
    void namesThatShowNothingTakeANewName_data()
    {
        QTest::addColumn<QString>("door");
        QTest::addColumn<QString>("name");
        const QStringList names = {"   ",
                                   QString(QChar(0x200E)) + QChar(0x200F),
                                   QString(QChar(0x200B)),
                                   "\t" + QString(QChar(0x00A0)) + QChar(0x3000),
                                   QString(QChar(0x2066)) + QChar(0x2069)};
        const QStringList tags = {"spaces", "direction marks", "a zero-width space", "a tab and wide spaces",
                                  "an empty isolate"};
        for (const QString door : {"Open", "custom element", "template"})
            for (int k = 0; k < names.size(); ++k)
                QTest::addRow("%s, %s", qPrintable(door), qPrintable(tags.at(k))) << door << names.at(k);
    }
    void namesThatShowNothingTakeANewName()
    {
        QFETCH(QString, door);
        QFETCH(QString, name);
        using registry::Type;
        ShownEditor e;
        int element = 0;
        QString whose;
        const QString path = door == "Open" ? projectPath("blank") : home() + "/blank.lfu";
        if (door == "Open") {
            QByteArray bytes = saved(Type::Knob);
            setLine(bytes, 1, "itemname", name.toUtf8());
            open(e, bytes, "blank");
            element = 1;
            whose = "of the project \"" + path + "\"";
        } else if (door == "custom element") {
            Map map = registry::builtin(Type::Knob, templates::Side::Left);
            Map twin = registry::builtin(Type::Knob, templates::Side::Right);
            map.insert("type", "knob");
            twin.insert("type", "knob");
            map.insert("deck", "1");
            twin.insert("deck", "2");
            map.insert("itemname", name);
            writeAll(path, customelementfile::write(map, &twin));
            element = e.w.properties.size();
            dialogs->asked.clear();
            dialogs->files << path;
            e.w.statusBar()->clearMessage();
            e.w.loadelement();
            whose = "added from \"" + path + "\"";
        } else {
            const QString file = registry::fileName(Type::Knob, templates::Side::Left);
            Map map = registry::builtin(Type::Knob, templates::Side::Left);
            map.insert("itemname", name);
            QByteArray bytes;
            for (auto it = map.cbegin(); it != map.cend(); ++it)
                bytes += (it.key() + "=" + it.value() + "\r\n").toUtf8();
            writeAll(e.w.elementspath + "/" + file, bytes);
            element = e.w.properties.size();
            dialogs->asked.clear();
            e.w.statusBar()->clearMessage();
            QVERIFY(pressPalette(e.w, Type::Knob));
            QVERIFY(QFile::remove(e.w.elementspath + "/" + file));
            whose = "from the template " + file;
        }
        const QString now = "Knob " + QString::number(element);
        QCOMPARE(e.w.properties.at(element).value("itemname"), now);
        QCOMPARE(nameOf(e.w, element), now);
        // The template door asks for no file first.
        QCOMPARE(toldRepairs(e.w, *dialogs, QString(), door == "template" ? 0 : 1),
                 "An element " + whose + " had a name that shows nothing (only spaces or invisible "
                 "characters): it is named " + now + ", as a new element of its type is.");
        // Saved as it is named now, and opened again as saved, untold.
        if (door == "Open")
            QVERIFY(e.w.projectchanged());
        const QString again = projectPath("named");
        QVERIFY(e.w.saveproject(again));
        QVERIFY(readAll(again).contains("itemname=" + now.toUtf8() + "\r\n"));
        ShownEditor reopened;
        dialogs->asked.clear();
        dialogs->files << again;
        reopened.w.statusBar()->clearMessage();
        reopened.w.on_actionOpen_triggered();
        QCOMPARE(toldAfterOpen(reopened.w, *dialogs), QString());
        QCOMPARE(reopened.w.properties.at(element).value("itemname"), now);
    }

    // A file of many broken elements is told in a few lines.
    void manyMendsAreToldInAFewLines()
    {
        QByteArray bytes = crlf("height=720\ntype=back\nwidth=1280\nitem=0\n");
        for (int i = 1; i <= 300; ++i)
            bytes += crlf("deck=-1\nheight=-1\nparent=0\nposx=" + QByteArray::number(i) + "\nposy=" +
                          QByteArray::number(i) + "\ntype=square\nwidth=-1\nitem=" + QByteArray::number(i) + "\n");
        ShownEditor e;
        open(e, bytes, "many");
        const QString said = toldAfterOpen(e.w, *dialogs);
        QVERIFY2(said.contains("Rectangle 4's height \"-1\"") && !said.contains("Rectangle 5")
                     && said.contains("The sides of 296 more elements were mended likewise."),
                 qPrintable(said));
        QVERIFY2(said.size() < 1500, qPrintable(said));
        const QString side = e.w.defaultsquare().value("width");
        QCOMPARE(e.w.properties.at(300).value("width"), side);
        verifyCanvasAgrees(e.w);
        QVERIFY(e.w.projectchanged());
    }

    // Many elements whose choices the panel does not offer are told in a
    // few lines too, the rest counted by what was mended.
    void manyChoiceMendsAreToldInAFewLines_data()
    {
        QTest::addColumn<QByteArray>("lines"); // of each square
        QTest::addColumn<QString>("counted");
        QTest::newRow("choices") << QByteArray("fillgrad=7\n") << "The choices of 296 more elements";
        QTest::newRow("sizes, numbers and choices")
            << QByteArray("fillgrad=7\nradius=-1\n") << "The sizes and choices of 296 more elements";
    }
    void manyChoiceMendsAreToldInAFewLines()
    {
        QFETCH(QByteArray, lines);
        QFETCH(QString, counted);
        QByteArray bytes = crlf("height=720\ntype=back\nwidth=1280\nitem=0\n");
        for (int i = 1; i <= 300; ++i)
            bytes += crlf("deck=-1\nheight=20\nparent=0\nposx=" + QByteArray::number(i) + "\nposy="
                          + QByteArray::number(i) + "\n" + lines + "type=square\nwidth=20\nitem="
                          + QByteArray::number(i) + "\n");
        ShownEditor e;
        open(e, bytes, "many-choices");
        const QString said = toldAfterOpen(e.w, *dialogs);
        QVERIFY2(said.contains("Rectangle 4's fill gradient \"7\" is not one of") && !said.contains("Rectangle 5")
                     && said.contains(counted + " were mended likewise."),
                 qPrintable(said));
        QVERIFY2(said.size() < 1500, qPrintable(said));
        QCOMPARE(e.w.properties.at(300).value("fillgrad"), e.w.defaultsquare().value("fillgrad"));
        QVERIFY(e.w.projectchanged());
    }

    // A corner radius, border width, cell radius or cue size the panel would
    // refuse (negative, a cue marker below a pixel, no number, beyond
    // 1000000, missing where 0 draws nothing) takes a new element's of its
    // type, a twin's radius its deck-1 element's; told, quoted as the file
    // holds it, the project changed, and the panel shows the value the
    // element takes. The edges of each range open as they are, unchanged.
    void sizesThePanelRefuses_data()
    {
        QTest::addColumn<registry::Type>("type");
        QTest::addColumn<int>("block"); // 1 the element, 2 its twin
        QTest::addColumn<QString>("field");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("value"); // null: no such line
        QTest::addColumn<QString>("now");      // empty: the template's; "none": still missing
        QTest::addColumn<QString>("told");     // empty: nothing; NAME and NOW stand for the element's
        using registry::Type;
        const QString refused = "NAME's WORD \"VALUE\" is not a size from LOW to 1000000: it takes the WORD of a "
                                "new element of its type, NOW pixels.";
        struct Size
        {
            Type type;
            const char *field, *key, *word, *low;
            QVector<const char *> refused, kept;
        };
        const QVector<Size> sizes = {
            {Type::Button, "item_border_radius", "radius", "radius", "0",
             {"-5", "-0.5", "abc", "", "1000001", "1e+09", "nan"}, {"0", "1000000", "9.7", "1e2"}},
            {Type::Button, "item_border_width", "borderwd", "border width", "0", {"-3", "1000000.5", "x1"},
             {"0", "1000000"}},
            {Type::Fader, "item_border_width", "borderwd", "border width", "0", {"-3", "2.5"}, {"0", "7"}},
            {Type::Meter, "item_border_width", "cellradius", "cell radius", "0", {"-1", "1.5"}, {"0", "1000000"}},
            {Type::Songpos, "cuemarker_size", "cuemarkersize", "cue marker size", "1",
             {"0", "-5", "-0", "0.5", "abc", "1000001", "1e+09"}, {"1", "1.5", "1000000"}},
            {Type::Songpos, "cuemarker_line", "cuemarkerline", "cue line width", "0", {"-1", "-0.5", "inf"},
             {"0", "1000000"}},
        };
        for (const Size &size : sizes) {
            const QByteArray name = registry::record(size.type).name.toLatin1();
            for (const char *value : size.refused)
                QTest::addRow("%s %s \"%s\"", name.constData(), size.key, value)
                    << size.type << 1 << size.field << QByteArray(size.key) << QByteArray(value) << ""
                    << QString(refused).replace("WORD", size.word).replace("VALUE", value).replace("LOW", size.low);
            for (const char *value : size.kept)
                QTest::addRow("%s %s %s", name.constData(), size.key, value)
                    << size.type << 1 << size.field << QByteArray(size.key) << QByteArray(value) << QString(value)
                    << "";
        }
        QTest::newRow("no cue marker size")
            << Type::Songpos << 1 << "cuemarker_size" << QByteArray("cuemarkersize") << QByteArray() << ""
            << "NAME had no cue marker size: it takes the cue marker size of a new element of its type, NOW pixels.";
        QTest::newRow("no radius") << Type::Button << 1 << "item_border_radius" << QByteArray("radius")
                                   << QByteArray() << "none" << "";
        QTest::newRow("the twin's cue marker size 0")
            << Type::Songpos << 2 << "cuemarker_size" << QByteArray("cuemarkersize") << QByteArray("0") << ""
            << QString(refused).replace("WORD", "cue marker size").replace("VALUE", "0").replace("LOW", "1");
        QTest::newRow("the twin's radius -5")
            << Type::Button << 2 << "item_border_radius" << QByteArray("radius") << QByteArray("-5") << "4"
            << "NAME's radius \"-5\" is not a size from 0 to 1000000: it takes its deck-1 element's, NOW pixels.";
        QTest::newRow("the twin's border -3")
            << Type::Button << 2 << "item_border_width" << QByteArray("borderwd") << QByteArray("-3") << ""
            << QString(refused).replace("WORD", "border width").replace("VALUE", "-3").replace("LOW", "0");
    }
    void sizesThePanelRefuses()
    {
        QFETCH(registry::Type, type);
        QFETCH(int, block);
        QFETCH(QString, field);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        QFETCH(QString, now);
        QFETCH(QString, told);
        QByteArray bytes = saved(type);
        QVERIFY(!bytes.isEmpty());
        // The element's radius, which its twin may take.
        if (type == registry::Type::Button)
            setLine(bytes, 1, "radius", "4");
        setLine(bytes, block, key, value);
        ShownEditor e;
        open(e, bytes, "sizes");
        const QString said = toldAfterOpen(e.w, *dialogs);
        const QString expected = now.isEmpty()
                                     ? registry::builtin(type, block == 2 ? templates::Side::Right
                                                                          : templates::Side::Left)
                                           .value(key)
                                     : now == "none" ? QString() : now;
        QCOMPARE(e.w.properties.at(block).contains(key), now != "none");
        QCOMPARE(e.w.properties.at(block).value(key), expected);
        if (told.isEmpty()) {
            QVERIFY2(said.isEmpty(), qPrintable(said));
        } else {
            const QString sentence =
                QString(told)
                    .replace("NAME", nameOf(e.w, block))
                    .replace("NOW pixels", expected == "1" ? QString("1 pixel") : expected + " pixels");
            QVERIFY2(said.startsWith("Lumaform|Elements of the project") && said.contains(sentence),
                     qPrintable(said + "\nlacks: " + sentence));
        }
        // The panel shows the number the element takes.
        e.scrollAndClick(block);
        auto *line = e.w.findChild<QLineEdit *>(field);
        QVERIFY(line);
        QCOMPARE(line->text().toDouble(), expected.toDouble());
        verifyOpened(e, told, "sizes-saved");
    }

    // A project whose sizes all lie at the edges the panel takes opens
    // without a word and saves byte for byte as it was read.
    void sizesInRangeSaveAsRead()
    {
        QByteArray bytes = saved(registry::Type::Songpos);
        QVERIFY(!bytes.isEmpty());
        setLine(bytes, 1, "cuemarkersize", "1");
        setLine(bytes, 2, "cuemarkersize", "1000000");
        setLine(bytes, 1, "cuemarkerline", "0");
        setLine(bytes, 2, "cuemarkerline", "1000000");
        setLine(bytes, 1, "radius", "1000000");
        setLine(bytes, 2, "borderwd", "0");
        setLine(bytes, 1, "borderwd", "1000000");
        ShownEditor e;
        open(e, bytes, "edges");
        QCOMPARE(toldAfterOpen(e.w, *dialogs), QString());
        QVERIFY(!e.w.projectchanged());
        const QString path = projectPath("edges");
        QVERIFY(e.w.saveproject(path));
        QCOMPARE(readAll(path), bytes);
    }

    // Many elements whose radius the panel would refuse are told in a few
    // lines too, the rest counted as sizes mended.
    void manySizeMendsAreToldInAFewLines()
    {
        QByteArray bytes = crlf("height=720\ntype=back\nwidth=1280\nitem=0\n");
        for (int i = 1; i <= 300; ++i)
            bytes += crlf("deck=-1\nheight=20\nparent=0\nposx=" + QByteArray::number(i) + "\nposy=" +
                          QByteArray::number(i) + "\nradius=-1\ntype=square\nwidth=20\nitem=" +
                          QByteArray::number(i) + "\n");
        ShownEditor e;
        open(e, bytes, "many-radii");
        const QString said = toldAfterOpen(e.w, *dialogs);
        QVERIFY2(said.contains("Rectangle 4's radius \"-1\"") && !said.contains("Rectangle 5")
                     && said.contains("The sizes of 296 more elements were mended likewise."),
                 qPrintable(said));
        QVERIFY2(said.size() < 1500, qPrintable(said));
        QCOMPARE(e.w.properties.at(300).value("radius"), e.w.defaultsquare().value("radius"));
        QVERIFY(e.w.projectchanged());
    }

    // Every number a type's panel holds to a range (a spin box, the font
    // dialog's sizes) is held to it at Open and at the custom element load:
    // a value beyond it (below, above, no number, 1e9) takes a new element's,
    // told with the range, quoted as the file holds it; values at both ends
    // come without a word, and a project of them saves byte for byte.
    void heldNumbersFromFiles_data()
    {
        QTest::addColumn<registry::Type>("type");
        QTest::addColumn<bool>("project"); // else a custom element file
        QTest::addColumn<int>("kind");     // of beyond(); -1: both ends
        for (const registry::Type type : paletteTypes()) {
            if (heldKeys(type).isEmpty())
                continue;
            for (const bool project : {true, false}) {
                const char *door = project ? "project" : "custom element";
                for (int kind = -1; kind < beyondKinds; ++kind)
                    QTest::addRow("%s, %s, %s", paletteName(type).constData(), door,
                                  kind < 0 ? "both ends" : qPrintable("beyond " + QString::number(kind)))
                        << type << project << kind;
            }
        }
    }
    void heldNumbersFromFiles()
    {
        QFETCH(registry::Type, type);
        QFETCH(bool, project);
        QFETCH(int, kind);
        const QVector<HeldKey> held = heldKeys(type);
        const bool master = registry::record(type).palette.master;
        // Beyond: the element's keys, each of a kind in turn; at the ends:
        // the element's at the least, its twin's at the most.
        auto valueOf = [&](int k, bool twin) {
            const HeldKey &h = held.at(k);
            if (kind >= 0)
                return beyond(h.range, kind + k);
            return QString::number(twin ? h.range.most : h.range.least);
        };
        const Map builtin = registry::builtin(type, templates::Side::Left);
        ShownEditor e;
        int first = 1;
        if (project) {
            QByteArray bytes;
            {
                MainWindow made;
                QVERIFY(pressPalette(made, type));
                const QString path = projectPath("held-made");
                QVERIFY(made.saveproject(path));
                bytes = readAll(path);
            }
            for (int k = 0; k < held.size(); ++k) {
                setLine(bytes, 1, held.at(k).key.toLatin1(), valueOf(k, false).toLatin1());
                if (kind < 0 && !master)
                    setLine(bytes, 2, held.at(k).key.toLatin1(), valueOf(k, true).toLatin1());
            }
            open(e, bytes, "held");
            if (kind < 0) {
                QCOMPARE(toldAfterOpen(e.w, *dialogs), QString());
                QVERIFY(!e.w.projectchanged());
                const QString path = projectPath("held-saved");
                QVERIFY(e.w.saveproject(path));
                QCOMPARE(readAll(path), bytes);
            }
        } else {
            Map element = builtin, twin = registry::builtin(type, templates::Side::Right);
            element.insert("deck", master ? "0" : "1");
            twin.insert("deck", "2");
            for (int k = 0; k < held.size(); ++k) {
                element.insert(held.at(k).key, valueOf(k, false));
                if (kind < 0)
                    twin.insert(held.at(k).key, valueOf(k, true));
            }
            const QString path = home() + "/held.lfu";
            writeAll(path, customelementfile::write(element, master ? nullptr : &twin));
            first = e.w.properties.size();
            dialogs->asked.clear();
            dialogs->files << path;
            e.w.loadelement();
            if (kind < 0) {
                QCOMPARE(dialogs->asked.size(), 1);
                for (int k = 0; k < held.size(); ++k)
                    QCOMPARE(e.w.properties.at(first + 1).value(held.at(k).key), valueOf(k, true));
            }
        }
        const QString said = dialogs->asked.size() > 1 ? dialogs->asked.last() : QString();
        const QString name = nameOf(e.w, first);
        for (int k = 0; k < held.size(); ++k) {
            const HeldKey &h = held.at(k);
            const QString value = valueOf(k, false);
            const QString now = e.w.properties.at(first).value(h.key);
            if (kind < 0) {
                QCOMPARE(now, value);
                continue;
            }
            QCOMPARE(now, newValue(builtin, h.key));
            const QString word = keys::messageName(h.key);
            const QString sentence = QStringLiteral("%1's %2 \"%3\" is not a number from %4 to %5: it takes the %2 of a "
                                                    "new element of its type, %6")
                                         .arg(name, word, value)
                                         .arg(h.range.least)
                                         .arg(h.range.most)
                                         .arg(now);
            QVERIFY2(said.contains(sentence), qPrintable(said + "\nlacks: " + sentence));
        }
        if (kind >= 0 && project)
            QVERIFY(e.w.projectchanged());
    }

    // Every choice a type's panel offers (a check box, radio buttons, a
    // combo box) is held to its options at Open and at the custom element
    // door: a value it does not offer (a number beyond them, a negative one,
    // a word, an option written otherwise, nothing) takes a new element's,
    // a twin's its deck-1 element's where an edit gives the twin the same,
    // told once with what the choice offers; no line reads as 0 and is kept.
    // The panel then shows what Save writes, and a file saved twice is the
    // same. A file whose choices are all offered opens without a word and
    // saves byte for byte.
    void choicesFromProjects_data() { choiceRows(); }
    void choicesFromProjects()
    {
        QFETCH(registry::Type, type);
        QFETCH(int, kind);
        heldChoices(type, true, kind);
    }
    void choicesFromCustomElements_data() { choiceRows(); }
    void choicesFromCustomElements()
    {
        QFETCH(registry::Type, type);
        QFETCH(int, kind);
        heldChoices(type, false, kind);
    }

    // What a user meets: a knob's angle, a jog's logo, a meter's cells and a
    // button's text size from a file, each told with its unit.
    void heldNumbersAreToldInTheirUnits_data()
    {
        QTest::addColumn<registry::Type>("type");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("told"); // NAME stands for the element's
        using registry::Type;
        QTest::newRow("knob angle 1000")
            << Type::Knob << QByteArray("angle") << QByteArray("1000")
            << "NAME's angle \"1000\" is not a number from 0 to 180: it takes the angle of a new element of its "
               "type, 145 degrees.";
        QTest::newRow("knob angle -45")
            << Type::Knob << QByteArray("angle") << QByteArray("-45")
            << "NAME's angle \"-45\" is not a number from 0 to 180: it takes the angle of a new element of its "
               "type, 145 degrees.";
        QTest::newRow("jog logo 400")
            << Type::Jog << QByteArray("knobsize") << QByteArray("400")
            << "NAME's knob size \"400\" is not a number from 0 to 99: it takes the knob size of a new element of "
               "its type, " + registry::builtin(Type::Jog, templates::Side::Left).value("knobsize") + " %.";
        QTest::newRow("meter 200 cells")
            << Type::Meter << QByteArray("cellsnb") << QByteArray("200")
            << "NAME's cell count \"200\" is not a number from 0 to 180: it takes the cell count of a new element "
               "of its type, " + registry::builtin(Type::Meter, templates::Side::Left).value("cellsnb") + ".";
        // A new jog has no logo border: 0 pixels, though its template names none.
        for (const char *value : {"-5", "100", "500", "abc", "1e9"})
            QTest::addRow("jog logo border width %s", value)
                << Type::Jog << QByteArray("joglogoborderwd") << QByteArray(value)
                << QString("NAME's logo border width \"%1\" is not a number from 0 to 99: it takes the logo border "
                           "width of a new element of its type, 0 pixels.")
                       .arg(value);
        for (const registry::Type type : {Type::Button, Type::Text, Type::TextGroup})
            for (const char *value : {"0", "-5", "abc", "1e9"})
                QTest::addRow("%s text size %s", paletteName(type).constData(), value)
                    << type << QByteArray("textsize") << QByteArray(value)
                    << QString("NAME's text size \"%1\" is not a number from 1 to 512: it takes the text size of a "
                               "new element of its type, %2 pixels.")
                           .arg(value, registry::builtin(type, templates::Side::Left).value("textsize"));
    }
    void heldNumbersAreToldInTheirUnits()
    {
        QFETCH(registry::Type, type);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        QFETCH(QString, told);
        QByteArray bytes;
        {
            MainWindow made;
            QVERIFY(pressPalette(made, type));
            const QString path = projectPath("unit-made");
            QVERIFY(made.saveproject(path));
            bytes = readAll(path);
        }
        setLine(bytes, 1, key, value);
        ShownEditor e;
        open(e, bytes, "unit");
        const QString said = toldAfterOpen(e.w, *dialogs);
        const QString sentence = QString(told).replace("NAME", nameOf(e.w, 1));
        QVERIFY2(said.startsWith("Lumaform|Elements of the project") && said.contains(sentence),
                 qPrintable(said + "\nlacks: " + sentence));
        verifyOpened(e, told, "unit-saved");
    }

    // What Open or the custom element door told of the repairs of an
    // element of `type` named `name`, whose `lines` ("key=value") are put
    // over those the palette gives it; `door` is set to what the message
    // calls the file ("Elements of the project \"...\"").
    QString toldOfElement(bool project, registry::Type type, const QString &name, const QStringList &lines,
                          QString *door)
    {
        ShownEditor e;
        QString path;
        if (project) {
            QByteArray bytes = saved(type);
            setLine(bytes, 1, "itemname", name.toUtf8());
            for (const QString &line : lines)
                setLine(bytes, 1, line.section('=', 0, 0).toUtf8(), line.section('=', 1).toUtf8());
            open(e, bytes, "named");
            path = projectPath("named");
            *door = "Elements of the project \"" + path + "\"";
        } else {
            Map element = registry::builtin(type, templates::Side::Left);
            Map twin = registry::builtin(type, templates::Side::Right);
            element.insert("type", registry::record(type).name);
            twin.insert("type", registry::record(type).name);
            element.insert("deck", "1");
            twin.insert("deck", "2");
            element.insert("itemname", name);
            for (const QString &line : lines)
                element.insert(line.section('=', 0, 0), line.section('=', 1));
            path = home() + "/named.lfu";
            writeAll(path, customelementfile::write(element, &twin));
            dialogs->asked.clear();
            dialogs->files << path;
            e.w.statusBar()->clearMessage();
            e.w.loadelement();
            *door = "Elements added from \"" + path + "\"";
        }
        return toldAfterOpen(e.w, *dialogs).mid(QStringLiteral("Lumaform|").size());
    }

    // Open and the custom element door tell each repair in a paragraph of
    // its own, after one that says whose elements they are and what was
    // wrong with them: sizes, numbers outside the panel's ranges, or both.
    // A single repair is told in one paragraph with it.
    void eachRepairIsAParagraph_data()
    {
        QTest::addColumn<bool>("project"); // else a custom element file
        QTest::addColumn<registry::Type>("type");
        QTest::addColumn<QStringList>("lines"); // "key=value" over the element's
        QTest::addColumn<QString>("faults");
        QTest::addColumn<QStringList>("told"); // a sentence a repair, after "Gain's "
        using registry::Type;
        const QString sizes = "had sizes a skin cannot hold or the canvas cannot show";
        const QString numbers = "had numbers outside the ranges the panel holds them to";
        const QString width = "width \"-50\" is not a size from 1 to 1000000: it takes the width of a new element "
                              "of its type, %1 pixels.";
        const QString angle = "angle \"181\" is not a number from 0 to 180: it takes the angle of a new element of "
                              "its type, 145 degrees.";
        const QString orientation = "orientation \"7\" is not one of Vertical (0), Horizontal (1): it takes the "
                                    "orientation of a new element of its type, Vertical.";
        for (const bool project : {true, false}) {
            const char *door = project ? "Open" : "custom element";
            QTest::addRow("%s, a side", door) << project << Type::Button << QStringList{"width=-50"} << sizes
                                              << QStringList{width.arg(70)};
            QTest::addRow("%s, two sides", door)
                << project << Type::Button << QStringList{"width=-50", "height=0"} << sizes
                << QStringList{width.arg(70), "height \"0\" is not a size from 1 to 1000000: it takes the height of "
                                              "a new element of its type, 35 pixels."};
            QTest::addRow("%s, a number", door) << project << Type::Knob << QStringList{"angle=181"} << numbers
                                                << QStringList{angle};
            QTest::addRow("%s, two numbers", door)
                << project << Type::Meter << QStringList{"cellsnb=200", "cellheight=101"} << numbers
                << QStringList{"cell size \"101\" is not a number from 0 to 100: it takes the cell size of a new "
                               "element of its type, 90 %.",
                               "cell count \"200\" is not a number from 0 to 180: it takes the cell count of a new "
                               "element of its type, 6."};
            QTest::addRow("%s, a side and a number", door)
                << project << Type::Knob << QStringList{"width=-50", "angle=181"}
                << sizes + ", and numbers outside the ranges the panel holds them to"
                << QStringList{width.arg(50), angle};
            QTest::addRow("%s, a choice", door)
                << project << Type::Fader << QStringList{"orientation=7"} << "had choices the panel does not offer"
                << QStringList{orientation};
            QTest::addRow("%s, a side, a number and a choice", door)
                << project << Type::Knob << QStringList{"width=-50", "angle=181", "fillgrad=9"}
                << sizes + ", numbers outside the ranges the panel holds them to, and choices the panel does not offer"
                << QStringList{width.arg(50), angle,
                               "Knob fill gradient \"9\" is not one of None (0), Linear Vert (1), Linear Hor (2), "
                               "Radial (3): it takes the Knob fill gradient of a new element of its type, Linear Vert."};
        }
    }
    void eachRepairIsAParagraph()
    {
        QFETCH(bool, project);
        QFETCH(registry::Type, type);
        QFETCH(QStringList, lines);
        QFETCH(QString, faults);
        QFETCH(QStringList, told);
        QString door;
        const QString said = toldOfElement(project, type, "Gain", lines, &door);
        for (QString &sentence : told)
            sentence.prepend("Gain's ");
        const QString opening = door + " " + faults + ".";
        QCOMPARE(said, told.size() == 1 ? opening + " " + told.first() : (QStringList(opening) + told).join("\n\n"));
    }

    // Every repair names its element by the rule a refusal of the export
    // names it by: its first 120 characters, on the line of its sentence (a
    // tab a space, a mark that would turn the writing direction of the
    // words after it left out), markup as written; cut at whole characters
    // (a letter keeps its marks); right-to-left writing isolated in its own
    // direction; a beginning that shows nothing skipped.
    void namesAreQuotedByTheRefusalsRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("quoted");
        const QString words = QString("Deck A <i>loop</i> ").repeated(110);
        QTest::newRow("2,000 characters in words") << words << words.left(120) + QChar(0x2026);
        const QString word = QString("DeckAloopW").repeated(200);
        QTest::newRow("2,000 characters without spaces") << word << word.left(120) + QChar(0x2026);
        QTest::newRow("a tab") << "Cells\tleft" << "Cells left";
        QTest::newRow("a right-to-left override") << QString("Gain ") + QChar(0x202E) + "left" << "Gain left";
        QTest::newRow("markup") << "<b>Knob</b> <!-- A" << "<b>Knob</b> <!-- A";
        const QString face = QString(119, 'a') + QString::fromUtf8("\xF0\x9F\x98\x80") + QString(50, 'b');
        QTest::newRow("a character of two units at the cut") << face << QString(119, 'a') + QChar(0x2026);
        const QChar fsi(0x2068), pdi(0x2069), more(0x2026);
        const QString hebrew = QString::fromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D evil knob"); // shalom
        QTest::newRow("a name in Hebrew") << hebrew << fsi + hebrew + pdi;
        const QString arabic = QString::fromUtf8("\xD9\x85\xD9\x81\xD8\xAA\xD8\xA7\xD8\xAD"); // miftah
        QTest::newRow("Arabic with an override") << arabic + QChar(0x202E) + "x" << fsi + arabic + "x" + pdi;
        QTest::newRow("a right-to-left mark")
            << "Gain" + QString(QChar(0x200F)) << fsi + QString("Gain") + QChar(0x200F) + pdi;
        QTest::newRow("an isolate") << "Gain " + QString(QChar(0x2067)) + "left" + QChar(0x2069) << "Gain left";
        QTest::newRow("a line separator") << "Gain" + QString(QChar(0x2028)) + "left" << "Gain left";
        const QString accent = QString::fromUtf8("e\xCC\x81");
        QTest::newRow("an accent just past the cut") << QString(119, 'a') + accent + "nd" << QString(119, 'a') + more;
        QTest::newRow("a letter and its three marks across the cut")
            << QString(118, 'a') + QString::fromUtf8("o\xCC\x81\xCC\x82\xCC\x83") + "n" << QString(118, 'a') + more;
        QTest::newRow("a Hebrew point just past the cut")
            << QString(118, 'b') + QString::fromUtf8(" \xD7\xA9\xD7\x81\xD7\x9C") << QString(118, 'b') + " " + more;
        QTest::newRow("accents within the cut") << accent.repeated(60) + "x" << accent.repeated(60) + "x";
        QTest::newRow("spaces before the name") << QString(150, ' ') + "Gain" << more + QString("Gain");
        QTest::newRow("zero-width spaces before a long name")
            << QString(200, QChar(0x200B)) + word << more + word.left(120) + more;
    }
    void namesAreQuotedByTheRefusalsRule()
    {
        QFETCH(QString, name);
        QFETCH(QString, quoted);
        for (const bool project : {true, false}) {
            QString door;
            const QString said = toldOfElement(project, registry::Type::Meter, name, {"cellsnb=200"}, &door);
            QCOMPARE(said, door + " had numbers outside the ranges the panel holds them to. " + quoted
                               + "'s cell count \"200\" is not a number from 0 to 180: it takes the cell count of a "
                                 "new element of its type, 6.");
        }
    }

    // A custom element file holding sizes no skin holds, or a round element
    // with unequal sides, adds its elements with the sizes the canvas shows,
    // and says so once they are added; sizes a skin holds come as they are.
    void customElementSides_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("child");      // the line is the twin's
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("now");     // empty: the template's
        QTest::addColumn<QString>("told");    // empty: nothing; NAME and SIDE stand for the element's
        const QString notASize = "NAME's KEY \"VALUE\" is not a size from 1 to 1000000: it takes the KEY of a new "
                                 "element of its type, SIDE pixels.";
        for (const QByteArray value : {QByteArray("-50"), QByteArray("abc"), QByteArray("1e9"), QByteArray("0")})
            QTest::addRow("width %s", value.constData())
                << "button" << false << QByteArray("width") << value << ""
                << QString(notASize).replace("KEY", "width").replace("VALUE", value);
        QTest::newRow("height -50") << "button" << false << QByteArray("height") << QByteArray("-50") << ""
                                    << QString(notASize).replace("KEY", "height").replace("VALUE", "-50");
        QTest::newRow("the twin's width -5")
            << "button" << true << QByteArray("width") << QByteArray("-5") << "80"
            << "NAME's width \"-5\" is not a size from 1 to 1000000: it takes its deck-1 element's, SIDE pixels.";
        QTest::newRow("a knob 50 x 80") << "knob" << false << QByteArray("height") << QByteArray("80") << "50"
                                        << "NAME is as high as wide: its height \"80\" takes its width, SIDE pixels.";
        QTest::newRow("width 1000000") << "button" << false << QByteArray("width") << QByteArray("1000000")
                                       << "1000000" << "";
        QTest::newRow("width 1") << "button" << false << QByteArray("width") << QByteArray("1") << "1" << "";
    }
    void customElementSides()
    {
        QFETCH(QString, type);
        QFETCH(bool, child);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        QFETCH(QString, now);
        QFETCH(QString, told);
        ShownEditor e;
        const bool knob = type == "knob";
        Map element = knob ? e.w.defaultleftknob() : e.w.defaultleftbutton(false);
        Map twin = knob ? e.w.defaultrightknob() : e.w.defaultrightbutton(false);
        for (Map *m : {&element, &twin}) {
            m->insert("type", type);
            m->insert("width", knob ? "50" : "80");
            m->insert("height", knob ? "50" : "30");
        }
        element.insert("deck", "1");
        twin.insert("deck", "2");
        (child ? twin : element).insert(key, value);
        const QString path = home() + "/element.lfu";
        writeAll(path, customelementfile::write(element, &twin));

        const int first = e.w.properties.size();
        dialogs->asked.clear();
        dialogs->files << path;
        e.w.statusBar()->clearMessage();
        e.w.loadelement();
        QCOMPARE(e.w.properties.size(), first + 2);
        const int mended = child ? first + 1 : first;
        const Map side = knob ? e.w.defaultleftknob() : e.w.defaultleftbutton(false);
        const QString expected = now.isEmpty() ? side.value(key) : now;
        QCOMPARE(e.w.properties.at(mended).value(key), expected);
        // The twin of a mended element stands by its new size.
        if (!told.isEmpty())
            QCOMPARE(e.w.properties.at(first + 1).value(key), e.w.properties.at(first).value(key));
        const QString said = toldAfterOpen(e.w, *dialogs);
        if (told.isEmpty()) {
            QVERIFY2(said.isEmpty(), qPrintable(said));
        } else {
            const QString sentence = QString(told).replace("NAME", nameOf(e.w, mended)).replace("SIDE", expected);
            QVERIFY2(said.startsWith("Lumaform|Elements added from") && said.contains(sentence),
                     qPrintable(said + "\nlacks: " + sentence));
        }
        verifyCanvasAgrees(e.w);
        const QList<Map> added = e.w.properties;
        selectEach(e);
        QCOMPARE(e.w.properties, added);
    }

    // A custom element file's radius, border width or cue sizes that the
    // panel would refuse take a new element's, a twin's radius its deck-1
    // element's, told once the elements are added; the edges come as they
    // are, without a word, and so do sizes an element never takes.
    void customElementSizes_data()
    {
        QTest::addColumn<registry::Type>("type");
        QTest::addColumn<bool>("child"); // the line is the twin's
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value"); // null: no such line
        QTest::addColumn<QString>("now");   // empty: the template's
        QTest::addColumn<QString>("told");  // empty: nothing; NAME and NOW stand for the element's
        using registry::Type;
        const QString refused = "NAME's WORD \"VALUE\" is not a size from LOW to 1000000: it takes the WORD of a "
                                "new element of its type, NOW.";
        auto row = [&](Type type, bool child, const char *key, const char *word, const char *low, const char *value) {
            QTest::addRow("%s%s %s \"%s\"", child ? "twin " : "", key, word, value)
                << type << child << QString(key) << QString(value) << ""
                << QString(refused).replace("WORD", word).replace("VALUE", value).replace("LOW", low);
        };
        row(Type::Button, false, "radius", "radius", "0", "-5");
        row(Type::Button, false, "radius", "radius", "0", "1e9");
        row(Type::Button, false, "borderwd", "border width", "0", "-3");
        row(Type::Button, true, "borderwd", "border width", "0", "abc");
        row(Type::Songpos, false, "cuemarkersize", "cue marker size", "1", "0");
        row(Type::Songpos, false, "cuemarkersize", "cue marker size", "1", "-5");
        row(Type::Songpos, true, "cuemarkersize", "cue marker size", "1", "0.5");
        row(Type::Songpos, false, "cuemarkerline", "cue line width", "0", "-2");
        QTest::newRow("no cue marker size")
            << Type::Songpos << false << "cuemarkersize" << QString() << ""
            << "NAME had no cue marker size: it takes the cue marker size of a new element of its type, NOW.";
        QTest::newRow("twin radius -5")
            << Type::Button << true << "radius" << "-5" << "4"
            << "NAME's radius \"-5\" is not a size from 0 to 1000000: it takes its deck-1 element's, NOW.";
        for (const char *value : {"0", "1000000"})
            QTest::addRow("radius %s", value) << Type::Button << false << "radius" << value << value << "";
        for (const char *value : {"1", "1000000"})
            QTest::addRow("cue marker size %s", value)
                << Type::Songpos << true << "cuemarkersize" << value << value << "";
        QTest::newRow("cue line width 0") << Type::Songpos << false << "cuemarkerline" << "0" << "0" << "";
        // A knob keeps a radius and a border width it never draws nor shows.
        QTest::newRow("knob radius -5") << Type::Knob << false << "radius" << "-5" << "-5" << "";
        QTest::newRow("knob borderwd -3") << Type::Knob << false << "borderwd" << "-3" << "-3" << "";
    }
    void customElementSizes()
    {
        QFETCH(registry::Type, type);
        QFETCH(bool, child);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, now);
        QFETCH(QString, told);
        ShownEditor e;
        Map element = registry::builtin(type, templates::Side::Left);
        Map twin = registry::builtin(type, templates::Side::Right);
        element.insert("deck", "1");
        twin.insert("deck", "2");
        element.insert("radius", "4");
        twin.insert("radius", "4");
        Map &changed = child ? twin : element;
        if (value.isNull())
            changed.remove(key);
        else
            changed.insert(key, value);
        const QString path = home() + "/sizes.lfu";
        writeAll(path, customelementfile::write(element, &twin));

        const int first = e.w.properties.size();
        dialogs->asked.clear();
        dialogs->files << path;
        e.w.statusBar()->clearMessage();
        e.w.loadelement();
        QCOMPARE(e.w.properties.size(), first + 2);
        const int mended = child ? first + 1 : first;
        const QString expected =
            now.isEmpty() ? registry::builtin(type, child ? templates::Side::Right : templates::Side::Left).value(key)
                          : now;
        QCOMPARE(e.w.properties.at(mended).value(key), expected);
        const QString said = toldAfterOpen(e.w, *dialogs);
        if (told.isEmpty()) {
            QVERIFY2(said.isEmpty(), qPrintable(said));
        } else {
            const QString sentence = QString(told)
                                         .replace("NAME", nameOf(e.w, mended))
                                         .replace("NOW", expected + (expected == "1" ? " pixel" : " pixels"));
            QVERIFY2(said.startsWith("Lumaform|Elements added from") && said.contains(sentence),
                     qPrintable(said + "\nlacks: " + sentence));
        }
        const QList<Map> added = e.w.properties;
        selectEach(e);
        QCOMPARE(e.w.properties, added);
    }
};

LUMAFORM_TEST_MAIN(TstElementSides)
#include "tst_elementsides.moc"
