// Custom element files: the file format, saving the selected element with its
// deck-2 child, loading files back next to the existing elements, the
// ready-made library, and files that must be refused.
#include "testenv.h"
#include "editorfixture.h"
#include "testfiles.h"
#include "scripteddialogs.h"
#include "toldrepairs.h"

#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "files/customelementfile.h"
#include "files/projectfile.h"
#include "model/groups.h"
#include "palettecommands.h"
#include "ui_mainwindow.h"

#include <QGroupBox>
#include <QMenu>
#include <QTreeWidget>

using Map = QMap<QString, QString>;
using customelementfile::Block;

namespace {

const QString savedText = "Lumaform|Skin Element has been saved succesfully.";

// A window with a 1000 pixel wide skin holding one button pair (1, 2).
void withPair(MainWindow &w)
{
    w.setskinsize(1000, w.backheight);
    w.onnewbuttonaction_triggered();
}

// The built-in template of a library type for deck 1, deck 2 or master (0).
Map templateOf(MainWindow &w, const QString &type, const QString &deck)
{
    const int side = deck == "1" ? 0 : deck == "2" ? 1 : 2;
    if (type == "button")
        return QList<Map>{w.defaultleftbutton(false), w.defaultrightbutton(false), w.defaultmasterbutton(false)}.at(side);
    if (type == "knob")
        return QList<Map>{w.defaultleftknob(), w.defaultrightknob(), w.defaultmasterknob()}.at(side);
    if (type == "fader")
        return QList<Map>{w.defaultleftfader(), w.defaultrightfader(), w.defaultmasterfader()}.at(side);
    if (type == "meter")
        return QList<Map>{w.defaultleftvumeter(), w.defaultrightvumeter(), w.defaultmastervumeter()}.at(side);
    if (type == "text")
        return QList<Map>{w.defaultlefttext(), w.defaultrighttext(), w.defaultmastertext()}.at(side);
    if (type == "textgroup" && side < 2)
        return QList<Map>{w.defaultlefttextgroup(), w.defaultrighttextgroup()}.at(side);
    return Map();
}

// Every entry of the library menu, as the tool bar's library button offers it.
QList<QAction *> libraryEntries(MainWindow &w)
{
    QList<QAction *> entries;
    for (QToolButton *button : w.ui->mainToolBar->findChildren<QToolButton *>())
        if (button->menu())
            for (QAction *submenu : button->menu()->actions())
                if (submenu->menu())
                    entries += submenu->menu()->actions();
    return entries;
}

// The names the element tree shows for the elements that are not deleted,
// by element.
QHash<int, QString> shownNames(MainWindow &w)
{
    QHash<int, QString> names;
    for (int r = 1; r < w.itemtree->topLevelItemCount(); ++r) {
        const QTreeWidgetItem *row = w.itemtree->topLevelItem(r);
        const int i = row->text(1).toInt();
        if (i > 0 && i < w.properties.size() && w.properties.at(i).value("remove") != "1")
            names.insert(i, row->text(0));
    }
    return names;
}

bool refused(const ScriptedDialogs &d)
{
    return !d.asked.isEmpty() && d.asked.last().startsWith("Lumaform|The element file");
}

} // namespace

class TstCustomElement : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QDir(home() + "/files").removeRecursively();
        QDir().mkpath(home() + "/files");
    }

    // The writer: keys in order, the marker closing each block, CR LF.
    void writeBytes_data()
    {
        QTest::addColumn<Map>("element");
        QTest::addColumn<bool>("haschild");
        QTest::addColumn<Map>("child");
        QTest::addColumn<QByteArray>("bytes");
        const Map element{{"type", "button"}, {"deck", "1"}, {"click", "deck 1 play ? a=b : c"}, {"Zed", "Z"}};
        QTest::newRow("alone") << element << false << Map()
                               << crlf("Zed=Z\nclick=deck 1 play ? a=b : c\ndeck=1\ntype=button\nuseritem=0\n");
        QTest::newRow("with its deck-2 child")
            << element << true << Map{{"type", "button"}, {"deck", "2"}, {"parent", "1"}, {"delete", "1"}}
            << crlf("Zed=Z\nclick=deck 1 play ? a=b : c\ndeck=1\ntype=button\nuseritem=1\n"
                    "deck=2\ndelete=1\nparent=1\ntype=button\nuseritem=2\n");
        // A stray marker in a map must not end its block early.
        QTest::newRow("marker key skipped") << Map{{"type", "knob"}, {"useritem", "2"}} << false << Map()
                                            << crlf("type=knob\nuseritem=0\n");
    }

    void writeBytes()
    {
        QFETCH(Map, element);
        QFETCH(bool, haschild);
        QFETCH(Map, child);
        QFETCH(QByteArray, bytes);
        QCOMPARE(customelementfile::write(element, haschild ? &child : nullptr), bytes);
    }

    // The reader: what each block becomes, and what it refuses.
    void readText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("markers"); // empty: refused
        QTest::addColumn<Map>("first");           // keys checked in the first block

        QTest::newRow("pair, LF ends") << QByteArray("type=button\nuseritem=1\ntype=button\nparent=9\nuseritem=2\n")
                                       << QStringList{"1", "2"} << Map{{"type", "button"}};
        QTest::newRow("pair, CR LF ends, blank lines")
            << QByteArray("type=button\r\n\r\nuseritem=1\r\n\r\ntype=button\r\nuseritem=2\r\n") << QStringList{"1", "2"}
            << Map{{"type", "button"}};
        QTest::newRow("trailing lines dropped")
            << QByteArray("type=button\nuseritem=0\ntype=knob\nwidth=3\n") << QStringList{"0"} << Map{{"type", "button"}};
        QTest::newRow("second equals sign kept")
            << QByteArray("type=button\nclick=a == b ? x : y\nuseritem=0\n") << QStringList{"0"}
            << Map{{"click", "a == b ? x : y"}};
        QTest::newRow("line without equals skipped")
            << QByteArray("type=button\ngarbage\nuseritem=0\n") << QStringList{"0"} << Map{{"type", "button"}};
        QTest::newRow("indices of another project reset")
            << QByteArray("type=button\nparent=3\npanel=4\ncomplex=7\ngroup=12\nitem=5\nuseritem=0\n")
            << QStringList{"0"}
            << Map{{"parent", "0"}, {"panel", "0"}, {"complex", ""}, {"group", "0"}, {"item", "<none>"}};
        QTest::newRow("group in range kept")
            << QByteArray("type=button\ngroup=6\nuseritem=0\n") << QStringList{"0"} << Map{{"group", "6"}};
        QTest::newRow("absurd numbers reset")
            << QByteArray("type=button\nwidth=1e999\nheight=nan\nradius=-inf\nborderwd=99999999\ntexttext=1e999\nuseritem=0\n")
            << QStringList{"0"}
            << Map{{"width", "0"}, {"height", "0"}, {"radius", "0"}, {"borderwd", "0"}, {"texttext", "1e999"}};
        // Each child block follows the latest element, however many there are.
        QTest::newRow("two children for one element")
            << QByteArray("type=button\nuseritem=1\ntype=button\nuseritem=2\ntype=knob\nuseritem=3\n")
            << QStringList{"1", "2", "3"} << Map{{"type", "button"}};
        QTest::newRow("empty marker is a child")
            << QByteArray("type=button\nuseritem=0\ntype=button\nuseritem=\n") << QStringList{"0", ""}
            << Map{{"type", "button"}};

        QTest::newRow("empty") << QByteArray() << QStringList() << Map();
        QTest::newRow("no marker") << QByteArray("type=button\nwidth=3\n") << QStringList() << Map();
        QTest::newRow("child first") << QByteArray("type=button\nuseritem=2\n") << QStringList() << Map();
        QByteArray flood;
        for (int i = 0; i <= customelementfile::maxBlocks; ++i)
            flood += "type=button\nuseritem=0\n";
        QTest::newRow("too many blocks") << flood << QStringList() << Map();
    }

    void readText()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, markers);
        QFETCH(Map, first);
        QList<Block> blocks;
        QString error;
        const bool ok = customelementfile::read(QString::fromUtf8(text), &blocks, &error);
        QCOMPARE(ok, !markers.isEmpty());
        if (!ok) {
            QVERIFY(!error.isEmpty());
            return;
        }
        QStringList got;
        for (const Block &b : qAsConst(blocks)) {
            got << b.marker;
            QVERIFY(!b.map.contains("useritem"));
        }
        QCOMPARE(got, markers);
        for (auto it = first.begin(); it != first.end(); ++it)
            QCOMPARE(blocks.first().map.value(it.key(), "<none>"), it.value());
    }

    void saveElement_data()
    {
        QTest::addColumn<int>("selected"); // element to select, 0 for none
        QTest::addColumn<QByteArray>("bytes"); // empty: no dialog at all

        QTest::newRow("deck-1 element with its child")
            << 1 << crlf("click=play=1\ndeck=1\nparent=0\ntype=button\nuseritem=1\n"
                         "deck=2\ndelete=1\nparent=1\ntype=button\nuseritem=2\n");
        QTest::newRow("deck-2 child alone") << 2 << crlf("deck=2\ndelete=1\nparent=1\ntype=button\nuseritem=0\n");
        QTest::newRow("master element") << 3 << crlf("deck=0\nparent=0\ntype=roundbutton\nuseritem=0\n");
        QTest::newRow("nothing selected") << 0 << QByteArray();
    }

    void saveElement()
    {
        QFETCH(int, selected);
        QFETCH(QByteArray, bytes);
        MainWindow w;
        ScriptedDialogs d;
        withPair(w);
        w.scene->addItem(w.items.at(w.add_button(false, w.defaultmasterbutton(true), true, 0, 0)));
        if (selected)
            w.items.at(selected)->setSelected(true);
        // Maps of known content; a hidden child is saved all the same.
        w.properties[1] = Map{{"type", "button"}, {"deck", "1"}, {"parent", "0"}, {"click", "play=1"}};
        w.properties[2] = Map{{"type", "button"}, {"deck", "2"}, {"parent", "1"}, {"delete", "1"}};
        w.properties[3] = Map{{"type", "roundbutton"}, {"deck", "0"}, {"parent", "0"}};
        const QList<Map> before = w.properties;
        const QString path = home() + "/files/saved.lfu";
        d.files << path;
        w.onnewsavecustomaction_triggered();
        QCOMPARE(w.properties, before);
        if (bytes.isEmpty()) {
            QVERIFY(d.asked.isEmpty());
            QVERIFY(!QFile::exists(path));
            return;
        }
        QCOMPARE(w.currentitem, selected);
        QCOMPARE(readAll(path), bytes);
        QCOMPARE(d.asked, (QStringList{"Save your Skin Element", savedText}));
    }

    void saveFailures()
    {
        MainWindow w;
        ScriptedDialogs d;
        withPair(w);
        w.items.at(1)->setSelected(true);

        // Cancelled: nothing written, nothing said.
        w.onnewsavecustomaction_triggered();
        QCOMPARE(d.asked, QStringList{"Save your Skin Element"});

        // A file that cannot be written is reported, never confirmed.
        d.asked.clear();
        d.files << home() + "/files/missing folder/x.lfu";
        w.onnewsavecustomaction_triggered();
        QCOMPARE(d.asked.size(), 2);
        QVERIFY(d.asked.last().startsWith("Lumaform|The element could not be saved"));
        QVERIFY(!d.asked.contains(savedText));

        // The background is never saved as an element.
        d.asked.clear();
        w.saveelement(0);
        w.saveelement(99);
        QVERIFY(d.asked.isEmpty());
    }

    // Save a designed pair, load it back: two new elements at the end of the
    // store, the first at the visible top-left corner on top of everything,
    // its child following it; every other key as saved.
    void saveThenLoad()
    {
        MainWindow w;
        ScriptedDialogs d;
        withPair(w);
        w.properties[1].insert("itemname", "Play");
        w.properties[1].insert("click", "deck 1 play ? a=b : c");
        // The pair in group 3, as the group choice puts both.
        w.properties[1].insert("group", "3");
        w.properties[2].insert("group", "3");
        w.properties[2].insert("textalign", "2");
        w.properties[2].insert("selfill", "#ff00ff00");
        w.items.at(1)->setPos(120, 40);
        w.properties[1].insert("posx", "120");
        w.properties[1].insert("posy", "40");
        w.items.at(1)->setSelected(true);
        const QString path = home() + "/files/pair.lfu";
        d.files << path;
        w.onnewsavecustomaction_triggered();
        w.items.at(1)->setSelected(false);
        const Map first = w.properties.at(1);
        const Map child = w.properties.at(2);

        w.ui->groupBox->setEnabled(true);
        const QString title = w.windowTitle();
        d.asked.clear();
        d.files << path;
        const QString before = w.statusBar()->currentMessage();
        w.onnewloadcustomaction_triggered();
        // Loading adds to the project; it is no other project.
        QCOMPARE(w.windowTitle(), title);
        QVERIFY(w.projectfile.isEmpty());
        QVERIFY(!w.ui->actionSave->isEnabled());
        QCOMPARE(d.asked.first(), QString("Select a Custom Skin Element"));
        QCOMPARE(toldRepairs(w, d, before, 1),
                 "The elements added from \"" + QDir::toNativeSeparators(path)
                     + "\" are named Button 3 and Button 4: the project already has elements named Play and "
                       "Button 2.");
        QVERIFY(!w.ui->groupBox->isEnabled()); // the property area was reset
        QCOMPARE(w.properties.size(), 5);

        const Map &newfirst = w.properties.at(3);
        const Map &newchild = w.properties.at(4);
        for (const auto &pair : {qMakePair(first, newfirst), qMakePair(child, newchild)}) {
            QCOMPARE(pair.second.keys(), pair.first.keys());
            for (const QString &key : pair.first.keys()) {
                if (!QStringList{"posx", "posy", "parent", "stack", "itemname"}.contains(key))
                    QCOMPARE(pair.second.value(key), pair.first.value(key));
            }
        }
        QCOMPARE(newfirst.value("parent"), QString("0"));
        QCOMPARE(newchild.value("parent"), QString("3"));
        QCOMPARE(newfirst.value("stack"), QString("2"));
        QCOMPARE(newchild.value("stack"), QString("2"));
        QCOMPARE(w.items.at(3)->pos(), QPointF(0, 0));
        QCOMPARE(newfirst.value("posx"), QString("0"));
        // Group 0 mirrors: the child sits at the right edge.
        QCOMPARE(w.items.at(4)->pos(), QPointF(1000 - 70, 0));
        QCOMPARE(w.get_child(3), 4);
        for (int i : {3, 4}) {
            QCOMPARE(w.items.at(i)->scene(), static_cast<QGraphicsScene *>(w.scene));
            QCOMPARE(w.itemtree->topLevelItem(i)->text(1), QString::number(i));
            QVERIFY(!w.items.at(i)->isSelected());
        }
        // The project has the pair's names: the pair added takes names of
        // its own, as new elements do.
        QCOMPARE(w.itemtree->topLevelItem(3)->text(0), QString("Button 3"));
        QCOMPARE(w.itemtree->topLevelItem(4)->text(0), QString("Button 4"));
        QCOMPARE(newfirst.value("itemname"), QString("Button 3"));

        // The same file again gives an independent pair.
        d.files << path;
        w.loadelement();
        QCOMPARE(w.properties.size(), 7);
        QCOMPARE(w.itemtree->topLevelItem(5)->text(0), QString("Button 5"));
        QCOMPARE(w.properties.at(6).value("parent"), QString("5"));
        QCOMPARE(w.properties.at(5).value("stack"), QString("3"));
    }

    // An element added is named as no element of the project is, so that a
    // message naming it names one element: a name the project has gives way
    // to the type's label and the element's index, as a new element's, or
    // the next number free; told once. A name the project does not have is
    // kept, the pair sharing it as the library's pairs do, with no word.
    void namesTheProjectHasAreGivenAnew()
    {
        MainWindow w;
        ScriptedDialogs d;
        for (int k = 0; k < 3; ++k)
            w.onnewknobaction_triggered();
        QCOMPARE(w.itemtree->topLevelItem(5)->text(0), QString("Knob 5"));
        Map knob = w.properties.at(5), twin = w.properties.at(6);
        const QString path = home() + "/files/knob.lfu";
        // Loads the pair named `name` (none: the knob's own names; an empty
        // one: no name) and returns what was told.
        auto load = [&](const QString &name) {
            Map first = knob, second = twin;
            for (Map *map : {&first, &second})
                if (name.isEmpty() && !name.isNull())
                    map->remove("itemname");
                else if (!name.isNull())
                    map->insert("itemname", name);
            writeAll(path, customelementfile::write(first, &second));
            d.asked.clear();
            const QString before = w.statusBar()->currentMessage();
            w.loadsmartelement(path);
            const QString told = toldRepairs(w, d, before);
            return told == before ? QString() : told;
        };
        const QString from = "The element%1 added from \"" + QDir::toNativeSeparators(path) + "\" ";

        QCOMPARE(load(QString()), from.arg("s") + "are named Knob 7 and Knob 8: the project already has elements "
                                                   "named Knob 5 and Knob 6.");
        QCOMPARE(w.properties.size(), 9);
        QCOMPARE(w.itemtree->topLevelItem(7)->text(0), QString("Knob 7"));
        QCOMPARE(w.itemtree->topLevelItem(8)->text(0), QString("Knob 8"));
        QCOMPARE(w.properties.at(7).value("itemname"), QString("Knob 7"));

        QCOMPARE(load("Gain"), QString());
        QCOMPARE(w.itemtree->topLevelItem(9)->text(0), QString("Gain"));
        QCOMPARE(w.itemtree->topLevelItem(10)->text(0), QString("Gain"));

        // Without a name the element would show its label and index, which
        // the user gave another element: it takes the next number free.
        w.itemtree->topLevelItem(1)->setText(0, "Knob 11");
        QCOMPARE(w.properties.at(1).value("itemname"), QString("Knob 11"));
        QCOMPARE(load(""), from.arg("") + "is named Knob 13: the project already has an element named Knob 11.");
        QCOMPARE(w.itemtree->topLevelItem(11)->text(0), QString("Knob 13"));
        QCOMPARE(w.itemtree->topLevelItem(12)->text(0), QString("Knob 12"));
        QSet<QString> names;
        for (int i = 1; i < w.itemtree->topLevelItemCount(); ++i)
            names.insert(w.itemtree->topLevelItem(i)->text(0));
        QCOMPARE(names.size(), w.itemtree->topLevelItemCount() - 2); // the two "Gain"
    }

    // A hidden deck-2 child comes back hidden: in the store, off the canvas.
    // Whatever comes in what order (the tool bar's knob, a custom element
    // named "Knob 5" and "Knob 6" or with no names, the library's gain knob,
    // a clone, a row renamed to nothing, a deletion, after Open of a project
    // whose elements took names), a name the editor gives is one no other
    // element goes by. A clone keeps its source's name.
    void givenNamesNeverMeet_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::newRow("a knob pair, a named pair thrice, a knob") << "kfffk";
        QTest::newRow("a named pair, knobs") << "fkk";
        QTest::newRow("knobs, a named pair, a knob") << "kkkfk";
        QTest::newRow("unnamed pairs between knobs") << "kukuk";
        QTest::newRow("an unnamed pair, a named one") << "uffk";
        QTest::newRow("the library twice, knobs") << "llkk";
        QTest::newRow("knobs, the library, a named pair") << "kklfk";
        QTest::newRow("a clone between") << "kfcfk";
        QTest::newRow("a row renamed to nothing") << "kffrk";
        QTest::newRow("a deletion between") << "kfxfk";
        QTest::newRow("opened, then a knob") << "okk";
        QTest::newRow("opened, then a named pair") << "offk";
        QTest::newRow("opened, the library, a renamed row") << "olkrk";
        // A file's names that show nothing give way to names given.
        QTest::newRow("blank-named pairs between named ones") << "fbkbf";
        QTest::newRow("opened, then blank-named pairs") << "obbk";
        QTest::newRow("named pairs thrice, a blank-named template") << "ffftk";
    }

    void givenNamesNeverMeet()
    {
        QFETCH(QString, steps);
        MainWindow w;
        ScriptedDialogs d;
        w.setskinsize(1000, 600);
        const QString named = home() + "/files/named.lfu", unnamed = home() + "/files/unnamed.lfu";
        const QString opened = home() + "/files/opened.lfp", blank = home() + "/files/blank.lfu";
        {
            Map knob = w.defaultleftknob(), twin = w.defaultrightknob();
            for (Map *map : {&knob, &twin})
                map->insert("type", "knob");
            knob.insert("deck", "1");
            twin.insert("deck", "2");
            writeAll(unnamed, customelementfile::write(knob, &twin));
            knob.insert("itemname", "Knob 5");
            twin.insert("itemname", "Knob 6");
            writeAll(named, customelementfile::write(knob, &twin));
            knob.insert("itemname", "   ");
            twin.insert("itemname", QString(QChar(0x200B)));
            writeAll(blank, customelementfile::write(knob, &twin));
            // A project whose first pair took the names of elements 5 and 6,
            // as a project saved after deletions does.
            MainWindow made;
            made.onnewknobaction_triggered();
            made.itemtree->topLevelItem(1)->setText(0, "Knob 5");
            made.itemtree->topLevelItem(2)->setText(0, "Knob 6");
            writeAll(opened, projectfile::write(made.properties, {}, {}));
        }
        QAction *gain = nullptr;
        for (QAction *entry : libraryEntries(w))
            if (entry->text() == "Gain knob")
                gain = entry;
        QVERIFY(gain);

        QSet<int> given;  // elements whose name the editor gave
        QSet<int> copies; // clones
        int last = 0;     // the last deck-1 element added
        for (const QChar step : steps) {
            const int before = w.properties.size();
            // The names the file gives its elements: one taken as it is was
            // not given by the editor.
            QStringList file;
            switch (step.toLatin1()) {
            case 'k': QVERIFY(pressPalette(w, registry::Type::Knob)); break;
            case 'f':
                w.loadsmartelement(named);
                file = QStringList{"Knob 5", "Knob 6"};
                break;
            case 'u': w.loadsmartelement(unnamed); break;
            case 'b': w.loadsmartelement(blank); break;
            case 't': {
                // The knob's templates name their elements with blanks.
                QStringList written;
                for (const templates::Side side : {templates::Side::Left, templates::Side::Right}) {
                    Map map = registry::builtin(registry::Type::Knob, side);
                    map.insert("itemname", side == templates::Side::Left ? "  " : QString(QChar(0x200E)));
                    QByteArray bytes;
                    for (auto it = map.cbegin(); it != map.cend(); ++it)
                        bytes += (it.key() + "=" + it.value() + "\r\n").toUtf8();
                    written << w.elementspath + "/" + registry::fileName(registry::Type::Knob, side);
                    writeAll(written.last(), bytes);
                }
                QVERIFY(pressPalette(w, registry::Type::Knob));
                for (const QString &file : written)
                    QVERIFY(QFile::remove(file));
                break;
            }
            case 'l':
                gain->trigger();
                file = QStringList{"Gain", "Gain"};
                break;
            case 'c':
                select(w, {last});
                w.clone_element();
                break;
            case 'r':
                w.itemtree->topLevelItem(1)->setText(0, QString());
                given.insert(1);
                break;
            case 'x':
                select(w, {last});
                w.on_action_deleteelement_triggered();
                break;
            case 'o':
                d.files << opened;
                w.on_actionOpen_triggered();
                QCOMPARE(w.properties.size(), 3);
                break;
            }
            for (int i = before; i < w.properties.size(); ++i) {
                if (step == 'c')
                    copies.insert(i);
                else if (w.properties.at(i).value("itemname") != file.value(i - before))
                    given.insert(i);
                if (w.properties.at(i).value("deck") == "1")
                    last = i;
            }
        }
        const QHash<int, QString> shown = shownNames(w);
        QHash<QString, QList<int>> holders;
        for (auto it = shown.begin(); it != shown.end(); ++it)
            if (!copies.contains(it.key()))
                holders[it.value()].append(it.key());
        for (int i : given) {
            if (!shown.contains(i))
                continue;
            QCOMPARE(w.properties.at(i).value("itemname"), shown.value(i));
            QVERIFY2(holders.value(shown.value(i)).size() == 1,
                     qPrintable(QString("%1 is the name of elements %2").arg(shown.value(i), [&] {
                         QStringList l;
                         for (int h : holders.value(shown.value(i)))
                             l << QString::number(h);
                         return l.join(", ");
                     }())));
        }
    }

    // The note of an element renamed as it is added from the library names
    // the entry the user chose, as its menu shows it.
    void libraryNoteNamesTheEntry()
    {
        MainWindow w;
        ScriptedDialogs d;
        const QList<QAction *> entries = libraryEntries(w);
        QVERIFY(!entries.isEmpty());
        for (QAction *entry : entries) {
            entry->trigger();
            const QString before = w.statusBar()->currentMessage();
            d.asked.clear();
            entry->trigger();
            const QString told = toldRepairs(w, d, before);
            const QString from = "added from the library's \"" + entry->text() + "\" ";
            QVERIFY2(told.contains(from) && !told.contains(":/"), qPrintable(entry->text() + ": " + told));
        }
    }

    void hiddenChildStaysHidden()
    {
        MainWindow w;
        ScriptedDialogs d;
        withPair(w);
        const QString path = home() + "/files/hidden.lfu";
        Map first = w.properties.at(1);
        first.insert("deck", "0");
        Map child = w.properties.at(2);
        child.insert("delete", "1");
        // Named as no element of the project is.
        first.insert("itemname", "Master");
        child.insert("itemname", "Hidden");
        writeAll(path, customelementfile::write(first, &child));
        w.loadsmartelement(path);
        QCOMPARE(w.properties.size(), 5);
        QCOMPARE(w.items.at(3)->scene(), static_cast<QGraphicsScene *>(w.scene));
        QVERIFY(w.items.at(4)->scene() == nullptr);
        QCOMPARE(w.properties.at(4).value("delete"), QString("1"));
        QCOMPARE(w.properties.at(4).value("parent"), QString("3"));
        QVERIFY(d.asked.isEmpty()); // no message on success
    }

    // Child blocks follow the latest element of the same file, whatever
    // parent they name and however many there are.
    void childrenFollowTheirElement()
    {
        MainWindow w;
        ScriptedDialogs d;
        withPair(w);
        const QString path = home() + "/files/several.lfu";
        writeAll(path, "type=button\ndeck=1\nwidth=80\nheight=30\ntextsize=12\nuseritem=1\n"
                       "type=button\ndeck=2\nparent=1\nwidth=80\nheight=30\ntextsize=12\nuseritem=2\n"
                       "type=button\ndeck=2\nparent=2\nwidth=80\nheight=30\ntextsize=12\nuseritem=2\n"
                       "type=knob\ndeck=1\nwidth=50\nheight=50\nuseritem=0\n"
                       "type=knob\ndeck=2\nparent=1\nwidth=50\nheight=50\nuseritem=7\n");
        w.loadsmartelement(path);
        QVERIFY(d.asked.isEmpty());
        QCOMPARE(w.properties.size(), 8);
        const QStringList parents{"0", "3", "3", "0", "6"};
        for (int i = 0; i < parents.size(); ++i) {
            QCOMPARE(w.properties.at(3 + i).value("parent"), parents.at(i));
            QVERIFY(!w.properties.at(3 + i).contains("useritem"));
        }
        QCOMPARE(w.get_child(3), 4);
        QCOMPARE(w.get_child(6), 7);
        QCOMPARE(w.get_child(1), 2);
    }

    // A file whose deck-2 child names no group (older files) or another one
    // than its element: the child takes its element's group, and the handle
    // colour of that group.
    void childTakesItsElementsGroup_data()
    {
        QTest::addColumn<QByteArray>("element"); // the element's group line
        QTest::addColumn<QByteArray>("child");   // the child's
        QTest::addColumn<QString>("group");      // the child's group once loaded
        QTest::newRow("child without a group") << QByteArray("group=2\n") << QByteArray() << "2";
        QTest::newRow("child in another group") << QByteArray("group=2\n") << QByteArray("group=5\n") << "2";
        QTest::newRow("child grouped, element not") << QByteArray() << QByteArray("group=4\n") << "0";
        QTest::newRow("the same group") << QByteArray("group=3\n") << QByteArray("group=3\n") << "3";
        QTest::newRow("neither grouped") << QByteArray() << QByteArray() << "<none>";
    }
    void childTakesItsElementsGroup()
    {
        QFETCH(QByteArray, element);
        QFETCH(QByteArray, child);
        QFETCH(QString, group);
        const QByteArray text = "type=button\ndeck=1\nwidth=70\nheight=30\ntextsize=12\n" + element + "useritem=1\n"
                                + "type=button\ndeck=2\nwidth=70\nheight=30\ntextsize=12\n" + child + "useritem=2\n";
        QList<Block> blocks;
        QString error;
        QVERIFY(customelementfile::read(QString::fromUtf8(text), &blocks, &error));
        QCOMPARE(blocks.size(), 2);
        QCOMPARE(blocks.last().map.value("group", "<none>"), group);

        MainWindow w;
        ScriptedDialogs d;
        withPair(w);
        const QString path = home() + "/files/grouped.lfu";
        writeAll(path, text);
        w.loadsmartelement(path);
        QVERIFY(d.asked.isEmpty());
        QCOMPARE(w.properties.size(), 5);
        QCOMPARE(w.get_child(3), 4);
        QCOMPARE(w.properties.at(4).value("group", "<none>"), group);
        QCOMPARE(w.items.at(4)->handlecolor, w.groupcolors.at(groupOf(w.properties.at(3))));
    }

    // A deck-2 child of another type than its element (a button's twin
    // saved as a fader) is added on its own, in its own group, and told, as
    // Open sets such a twin apart; a child of its element's type is its twin
    // without a word.
    void childOfAnotherTypeSetApart_data()
    {
        QTest::addColumn<QByteArray>("type"); // the child's
        QTest::addColumn<QString>("parent");  // the child's once added
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("told");
        QTest::newRow("a button's twin") << QByteArray("button") << "3" << "2" << QString();
        QTest::newRow("a button's twin saved as a fader")
            << QByteArray("fader") << "0" << "5"
            << "A deck-2 element of the element file \"%1\" was saved as the twin of an element of another "
               "type: it now stands on its own.";
    }
    void childOfAnotherTypeSetApart()
    {
        QFETCH(QByteArray, type);
        QFETCH(QString, told);
        MainWindow w;
        ScriptedDialogs d;
        withPair(w);
        const QString path = home() + "/files/pair.lfu";
        writeAll(path, "type=button\ndeck=1\nwidth=70\nheight=35\ntextsize=14\ngroup=2\nuseritem=1\n"
                       "type=" + type + "\ndeck=2\nparent=1\nwidth=70\nheight=35\ntextsize=14\ngroup=5\nuseritem=2\n");
        const QString before = w.statusBar()->currentMessage();
        w.loadsmartelement(path);
        QCOMPARE(toldRepairs(w, d, before), told.isEmpty() ? before : told.arg(QDir::toNativeSeparators(path)));
        QCOMPARE(w.properties.size(), 5);
        QTEST(w.properties.at(4).value("parent"), "parent");
        QTEST(w.properties.at(4).value("group"), "group");
        QCOMPARE(w.get_child(3), told.isEmpty() ? 4 : -1);
        QCOMPARE(w.items.at(4)->scene(), static_cast<QGraphicsScene *>(w.scene));
    }

    void loadCancelled()
    {
        MainWindow w;
        ScriptedDialogs d;
        withPair(w);
        w.ui->groupBox->setEnabled(true);
        const QList<Map> before = w.properties;
        w.onnewloadcustomaction_triggered();
        w.loadsmartelement(QString());
        QCOMPARE(w.properties, before);
        QVERIFY(w.ui->groupBox->isEnabled());
    }

    // Every entry of the library menu: the file's content, and what loading
    // it builds.
    void library_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("blocks");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<Map>("telling");
        QTest::addColumn<int>("keys"); // at least the type's template keys

        const int button = 54, knob = 56, fader = 68, meter = 47, text = 20;
        auto icon = [](const QString &name, const QString &click) {
            return Map{{"click", click}, {"hasicon", "1"}, {"iconfile", ":/Icons/" + name}, {"iconname", name}};
        };
        auto caption = [](const QString &t, const QString &click) {
            return Map{{"click", click}, {"texttext", t}, {"hasicon", "0"}};
        };
        auto knobMap = [](const QString &click, const QString &dbl) {
            return Map{{"click", click}, {"doubleclick", dbl}};
        };
        QTest::newRow("Play button") << "deck_play" << "button" << 2 << QSize(71, 30)
                                     << icon("Triangle Right.png", "play_pause") << button;
        QTest::newRow("Stop button") << "deck_stop" << "button" << 2 << QSize(71, 30)
                                     << icon("Square.png", "stop_button") << button;
        QTest::newRow("Cue button") << "deck_cue" << "button" << 2 << QSize(71, 30) << caption("CUE", "cue_button")
                                    << button;
        Map loop = caption("8", "loop");
        loop.insert("textaction", "get_loop");
        loop.insert("rightclick", "loop_select");
        QTest::newRow("Loop button") << "loop_active" << "button" << 2 << QSize(62, 35) << loop << button;
        QTest::newRow("Loop Half button") << "loop_half" << "button" << 2 << QSize(27, 35)
                                          << icon("Triangle Left.png", "loop_half") << button;
        QTest::newRow("Loop Double button") << "loop_double" << "button" << 2 << QSize(27, 35)
                                            << icon("Triangle Right.png", "loop_double") << button;
        QTest::newRow("Loop In button") << "loop_in" << "button" << 2 << QSize(53, 38) << caption("IN", "loop_in")
                                        << button;
        QTest::newRow("Loop Out button") << "loop_out" << "button" << 2 << QSize(53, 38)
                                         << caption("OUT", "loop_out") << button;
        Map fx = caption("EFFECT", "effect_active");
        fx.insert("textaction", "get_effect_name & param_uppercase");
        QTest::newRow("FX Active button") << "fx_active" << "button" << 2 << QSize(119, 27) << fx << button;
        QTest::newRow("FX Select button") << "fx_select" << "button" << 2 << QSize(30, 27)
                                          << icon("Triangle Down.png", "effect_select") << button;
        QTest::newRow("FX Parameter knob") << "fx_slider_1" << "knob" << 2 << QSize(50, 50)
                                           << knobMap("effect_slider", "effect_slider_reset") << knob;
        QTest::newRow("Volume fader") << "mixer_volume" << "fader" << 2 << QSize(39, 141)
                                      << Map{{"click", "nothing"}} << fader;
        QTest::newRow("PFL button") << "mixer_pfl" << "button" << 2 << QSize(47, 28) << caption("PFL", "pfl")
                                    << button;
        QTest::newRow("VU Meter visual") << "mixer_vumeter" << "meter" << 2 << QSize(34, 178)
                                         << Map{{"click", "get_level"}} << meter;
        QTest::newRow("Crossfader") << "mixer_crossfader" << "fader" << 1 << QSize(196, 62)
                                    << Map{{"click", "crossfader"}, {"doubleclick", "crossfader 50%"}, {"deck", "0"}}
                                    << fader;
        for (const QString &k : {"gain", "filter", "eq_low", "eq_mid", "eq_high"}) {
            QTest::newRow(qPrintable(k + " knob")) << "mixer_" + k << "knob" << 2 << QSize(50, 50)
                                                   << knobMap(k, k + " 50%") << knob;
        }
        QTest::newRow("Track's Artist text")
            << "info_artist" << "text" << 2 << QSize(355, 22)
            << Map{{"click", "scroll"}, {"texttext", "TRACK'S ARTIST"}, {"textaction", "get_artist"}} << text;
        QTest::newRow("Track's Title text")
            << "info_title" << "text" << 2 << QSize(355, 22)
            << Map{{"click", "scroll"}, {"texttext", "TRACK'S TITLE"}, {"textaction", "get_title"}} << text;
        // In the resources, though no menu entry offers it.
        QTest::newRow("Artist - Title text group")
            << "info_artistft" << "textgroup" << 2 << QSize(80, 20)
            << Map{{"textgroup1", "ARTIST"}, {"textgroup2", " - "}, {"textgroup3", "TITLE"}} << 20;
    }

    void library()
    {
        QFETCH(QString, file);
        QFETCH(QString, type);
        QFETCH(int, blocks);
        QFETCH(QSize, size);
        QFETCH(Map, telling);
        QFETCH(int, keys);
        const QString path = ":/Custom Elements/" + file + ".lfu";
        MainWindow w;
        ScriptedDialogs d;
        withPair(w);

        // The file: one element, or a deck-1 element and its locked deck-2
        // child, each with the whole key set of its type.
        QList<Block> read;
        QString error;
        QVERIFY2(customelementfile::readFile(path, &read, &error), qPrintable(error));
        QCOMPARE(read.size(), blocks);
        QCOMPARE(read.first().marker, QString("1"));
        if (blocks == 2) {
            QCOMPARE(read.last().marker, QString("2"));
            QCOMPARE(read.first().map.value("deck"), QString("1"));
            QCOMPARE(read.last().map.value("deck"), QString("2"));
            QCOMPARE(read.last().map.value("locked"), QString("1"));
        }
        for (const Block &b : qAsConst(read)) {
            const Map &m = b.map;
            QCOMPARE(m.value("type"), type);
            QCOMPARE(QSize(m.value("width").toInt(), m.value("height").toInt()), size);
            QVERIFY2(m.size() >= keys, qPrintable(QString::number(m.size())));
            for (auto it = telling.begin(); it != telling.end(); ++it)
                QCOMPARE(m.value(it.key()), it.value());
            if (m.value("hasicon") == "1")
                QVERIFY(!QImage(m.value("iconfile")).isNull());
            const Map templ = templateOf(w, type, m.value("deck"));
            QVERIFY(!templ.isEmpty());
            for (const QString &key : templ.keys())
                QVERIFY2(m.contains(key), qPrintable(key));
        }
        // Written as the editor writes it; the single crossfader is closed
        // by "useritem=1" all the same.
        QByteArray written = customelementfile::write(read.first().map, blocks == 2 ? &read.last().map : nullptr);
        if (blocks == 1)
            written.replace("useritem=0", "useritem=1");
        QCOMPARE(written, readAll(path));

        QVERIFY(w.hasconstructor(type));
        w.loadsmartelement(path);
        QVERIFY(d.asked.isEmpty());
        QCOMPARE(w.properties.size(), 3 + blocks);
        const Map &first = w.properties.at(3);
        QCOMPARE(first.value("stack"), QString("2"));
        QCOMPARE(w.items.at(3)->pos(), QPointF(0, 0));
        QVERIFY(!first.contains("useritem"));
        if (blocks == 2) {
            QCOMPARE(w.properties.at(4).value("parent"), QString("3"));
            QCOMPARE(w.properties.at(4).value("stack"), QString("2"));
            QCOMPARE(w.items.at(4)->pos().x(), 1000.0 - size.width());
        } else {
            QCOMPARE(w.get_child(3), -1);
        }
        for (int i = 3; i < w.items.size(); ++i) {
            QCOMPARE(w.items.at(i)->scene(), static_cast<QGraphicsScene *>(w.scene));
            QVERIFY(w.items.at(i)->isVisible());
        }
    }

    // Files the loader must refuse whole, and values it must tame.
    void hostileFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("added"); // -1: refused
        QTest::addColumn<Map>("checks"); // keys of the first new element

        QTest::newRow("unknown type") << QByteArray("type=hologram\nuseritem=0\n") << -1 << Map();
        QTest::newRow("background") << QByteArray("type=back\nuseritem=0\n") << -1 << Map();
        QTest::newRow("group element") << QByteArray("type=complex\nuseritem=0\n") << -1 << Map();
        QTest::newRow("no type") << QByteArray("width=4\nuseritem=0\n") << -1 << Map();
        QTest::newRow("unknown child type")
            << QByteArray("type=button\nuseritem=1\ntype=hologram\nuseritem=2\n") << -1 << Map();
        QTest::newRow("child first") << QByteArray("type=button\nuseritem=2\n") << -1 << Map();
        QTest::newRow("empty") << QByteArray() << -1 << Map();
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe=\x01\n\x00", 7) << -1 << Map();
        // A first element never attaches to an element of this project.
        QTest::newRow("parent of another project")
            << QByteArray("type=button\ndeck=2\nparent=1\nlocked=1\nuseritem=0\n") << 1
            << Map{{"parent", "0"}, {"deck", "2"}};
        QTest::newRow("indices of another project")
            << QByteArray("type=button\ngroup=40\npanel=3\ncomplex=1\nitem=1\nuseritem=0\n") << 1
            << Map{{"group", "0"}, {"panel", "0"}, {"complex", ""}, {"item", "<none>"}};
        // A size no skin holds is a new button's (the built-in template's).
        QTest::newRow("absurd size")
            << QByteArray("type=button\nwidth=1e300\nheight=inf\nuseritem=0\n") << 1
            << Map{{"width", "70"}, {"height", "35"}};
        // A deck the panel does not offer: a new element's, deck 1.
        QTest::newRow("hostile deck") << QByteArray("type=roundbutton\ndeck=banana\nuseritem=0\n") << 1
                                      << Map{{"deck", "1"}};
    }

    void hostileFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, added);
        QFETCH(Map, checks);
        MainWindow w;
        ScriptedDialogs d;
        withPair(w);
        const QString path = home() + "/files/hostile.lfu";
        writeAll(path, bytes);
        const QList<Map> before = w.properties;
        const int sceneItems = w.scene->items().size();
        d.files << path;
        w.loadelement();
        if (added < 0) {
            QVERIFY(refused(d));
            QCOMPARE(w.properties, before);
            QCOMPARE(w.items.size(), before.size());
            QCOMPARE(w.itemtree->topLevelItemCount(), before.size());
            QCOMPARE(w.scene->items().size(), sceneItems);
            return;
        }
        QCOMPARE(w.properties.size(), before.size() + added);
        for (int i = 0; i < before.size(); ++i)
            QCOMPARE(w.properties.at(i), before.at(i));
        const Map &first = w.properties.at(before.size());
        for (auto it = checks.begin(); it != checks.end(); ++it)
            QCOMPARE(first.value(it.key(), "<none>"), it.value());
        QVERIFY(w.get_child(1) == 2); // the pair keeps its own child
    }

    void unreadableFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing") << home() + "/files/none.lfu";
        QTest::newRow("folder") << home() + "/files";
    }

    void unreadableFiles()
    {
        QFETCH(QString, path);
        MainWindow w;
        ScriptedDialogs d;
        withPair(w);
        w.ui->groupBox->setEnabled(true);
        const QList<Map> before = w.properties;
        d.files << path;
        w.loadelement();
        QVERIFY(refused(d));
        QCOMPARE(w.properties, before);
        QVERIFY(!w.ui->groupBox->isEnabled());
    }
};

LUMAFORM_TEST_MAIN(TstCustomElement)
#include "tst_customelement.moc"
