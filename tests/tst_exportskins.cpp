// Whole skins through the Export command: every palette type, every library
// entry and the sample project, hostile numbers from templates and projects,
// and exports that depend on the project alone. Each package is checked by
// the one skin checker.
#include "testenv.h"

#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "canvas/graphics_view_zoom.h"
#include "elements/elementsides.h"
#include "elements/keys.h"
#include "elements/skinsize.h"
#include "files/customelementfile.h"
#include "files/projectfile.h"
#include "export/skinxml.h"
#include "model/mapvalues.h"
#include "properties/editrecords.h"
#include "scripteddialogs.h"
#include "heldkeys.h"
#include "outlinefields.h"
#include "skincheck.h"
#include "testpictures.h"
#include "testfiles.h"
#include "ui_mainwindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>

#include "exportfixture.h"
#include "palettecommands.h"
#include "viewmouse.h"

using Map = QMap<QString, QString>;

Q_DECLARE_METATYPE(Map)

namespace {

void run(MainWindow &w, const char *command)
{
    QVERIFY2(QMetaObject::invokeMethod(&w, command), command);
}

// Sets the skin size as the skin panel does.
void skinSize(MainWindow &w, int width, int height)
{
    w.ui->skinwidth_edit->setText(QString::number(width));
    w.on_skinwidth_edit_editingFinished();
    w.ui->skinheight_edit->setText(QString::number(height));
    w.on_skinheight_edit_editingFinished();
}

// The library menu's ready-made elements.
QList<QAction *> libraryMenu(MainWindow &w)
{
    QList<QAction *> entries;
    const QList<QAction *> bar = w.ui->mainToolBar->actions();
    for (QAction *a : bar) {
        auto *button = qobject_cast<QToolButton *>(w.ui->mainToolBar->widgetForAction(a));
        if (!button || !button->menu())
            continue;
        for (QAction *group : button->menu()->actions()) {
            if (group->menu())
                entries << group->menu()->actions();
        }
    }
    return entries;
}

// The keys of a map that hold a number a hostile file may replace: not the
// type, the structure (deck pair, stacking, marks) or the picture switches.
bool replaceable(const QString &key, const QString &value)
{
    static const QSet<QString> structure = {"type", "parent", "locked", "group", "deck", "delete", "remove",
                                            "stack", "panel", "complex"};
    bool ok = false;
    value.toDouble(&ok);
    return ok && !structure.contains(key) && !key.startsWith("has") && !key.startsWith("cuehas")
           && !key.startsWith("custom");
}


// The keys that size the parts a hostile file may leave below a pixel, by
// type: a fader's handle, a linear meter's cells (laid along its length,
// which its orientation picks), what a border leaves inside a cover, video
// or browser, a knob's pointer, a jog's logo, sticker and the cover art
// inside its ring (a knob's and a jog's with their sides, which a hostile
// file may leave too small for the built-in shares).
const QMap<QString, QStringList> partKeys = {{"fader", {"faderfdwidth", "faderfdheight"}},
                                             {"meter", {"cellsnb", "margin", "cellheight", "orientation"}},
                                             {"cover", {"borderwd"}},
                                             {"video", {"borderwd"}},
                                             {"browser", {"borderwd"}},
                                             {"knob", {"faderwidth", "faderheight", "width", "height"}},
                                             {"jog",
                                              {"knobsize", "ringsize", "faderwidth", "faderheight", "width", "height"}}};

// How a refusal of a part below a pixel in skin.png goes on.
const QString belowAPixel = ", and skin.png holds no picture smaller than a pixel on a side";

// The index of the first element of type `type`; 0 when there is none.
int firstOf(const QList<Map> &elements, const QString &type)
{
    for (int i = 1; i < elements.size(); ++i) {
        if (elements.at(i).value("type") == type)
            return i;
    }
    return 0;
}

// The pictures skin.xml names for the element `e`, as its writer names them
// after an export: their rectangles in skin.png.
QVector<QRect> picturesOf(const Map &e)
{
    skinxml::Writer out;
    skinxml::writerFor(e.value("type"))(e, out);
    QVector<QRect> rects;
    for (const skincheck::Reference &r : skincheck::references(out.text()))
        rects << r.sheet;
    return rects;
}

// The field that sets `key` of `type`: the first by name whose edit writes it.
QString fieldOf(const QString &type, const QString &key)
{
    QStringList fields;
    const auto &records = edit::records();
    for (auto it = records.begin(); it != records.end(); ++it) {
        const edit::TypeRow *row = edit::rowFor(it->rows, type);
        if (row && row->key == key)
            fields << it.key();
    }
    std::sort(fields.begin(), fields.end());
    return fields.value(0);
}

} // namespace

class TstExportSkins : public QObject
{
    Q_OBJECT

    QString docs() const { return testenv::home().path() + "/Documents"; }

    // Exports `w` through the Export command as a plain skin (or `type`),
    // replacing an earlier package of the same name; the package's entries.
    QMap<QString, QByteArray> exportSkin(MainWindow &w, ScriptedDialogs &script, int type = 0)
    {
        script.asked.clear();
        script.execs << [type](QDialog *d) {
            d->findChild<QComboBox *>("skintype_combo")->setCurrentIndex(type);
            d->findChild<QLineEdit *>("skinname")->setText("Checked");
            d->findChild<QPushButton *>("pushButton")->click();
            return d->result();
        };
        const QString zip = docs() + "/Turnix/" + (type == 0 ? "skins" : "videoskins") + "/Checked.zip";
        if (QFile::exists(zip))
            script.answers << QMessageBox::Yes;
        w.on_actionExport_triggered();
        if (!script.asked.contains("Lumaform|Skin is created"))
            qWarning() << script.asked;
        return unzip(zip);
    }

    // The package passes the skin checker; the references at `mayBeEmpty`
    // may name pictures of no pixels.
    static void check(const QMap<QString, QByteArray> &package, const QSet<QString> &mayBeEmpty = {})
    {
        QVERIFY2(package.contains("skin.xml") && package.contains("skin.png"), "no package");
        const QStringList problems = skincheck::problems(
            package.value("skin.xml"), QImage::fromData(package.value("skin.png"), "PNG"), mayBeEmpty);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // Two packages hold the same skin.xml and the same skin.png pixels.
    static void same(const QMap<QString, QByteArray> &a, const QMap<QString, QByteArray> &b)
    {
        QCOMPARE(QString::fromUtf8(a.value("skin.xml")), QString::fromUtf8(b.value("skin.xml")));
        QCOMPARE(QImage::fromData(a.value("skin.png"), "PNG"), QImage::fromData(b.value("skin.png"), "PNG"));
    }

    // Opens the project `elements` as the user does, from a file.
    void openProject(MainWindow &w, ScriptedDialogs &script, const QList<Map> &elements)
    {
        const QString path = testenv::home().path() + "/hostile.lfp";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(projectfile::write(elements, {}, {}));
        file.close();
        script.files << path;
        w.on_actionOpen_triggered();
        QCOMPARE(w.projectfile, path);
    }

    // A hostile file left pictured parts below a pixel, the first of them
    // `refused` (empty: none): the export is refused, naming it, with
    // nothing written; then those parts of every element are made as the
    // built-in template has them, as the user would.
    void refusedThenMended(MainWindow &w, ScriptedDialogs &script, const QString &refused)
    {
        if (refused.isEmpty())
            return;
        exportSkin(w, script);
        const QString told = "Lumaform|The skin was not created: " + refused + ": ";
        QVERIFY2(script.asked.last().contains(told), qPrintable(script.asked.join('\n')));
        QVERIFY(!QFile::exists(checkedZip()));
        QVERIFY(QDir(docs() + "/Lumaform/toexport").entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        for (int i = 1; i < w.properties.size(); ++i) {
            Map &e = w.properties[i];
            const registry::Record *record = registry::find(e.value("type"));
            for (const QString &key : partKeys.value(e.value("type")))
                e.insert(key, registry::builtin(record->type, templates::Side::Left).value(key));
        }
    }

    QString checkedZip() const { return docs() + "/Turnix/skins/Checked.zip"; }

    // A new element of `type` at index 1, exported once (that package in
    // `old`), then given `value` under `key` through `door`: typed into the
    // panel field or spin box of that name after a click on the element, read
    // from a project, or put in the store ("store").
    void madeThrough(std::unique_ptr<MainWindow> &w, ScriptedDialogs &script, registry::Type type,
                     const QString &door, const QString &key, const QString &value, QByteArray *old)
    {
        auto made = std::make_unique<MainWindow>();
        skinSize(*made, 1280, 720);
        QVERIFY(pressPalette(*made, type));
        check(exportSkin(*made, script));
        *old = readAll(checkedZip());
        QVERIFY(!old->isEmpty());

        if (door == "project") {
            QList<Map> elements = made->properties;
            elements[1].insert(key, value);
            w = std::make_unique<MainWindow>();
            openProject(*w, script, elements);
        } else if (door == "store") {
            w = std::move(made);
            w->properties[1].insert(key, value);
        } else {
            // Clicked on the canvas and typed into the panel, as the user does.
            w = std::move(made);
            w->resize(1400, 900);
            w->show();
            QCoreApplication::processEvents();
            QGraphicsView &view = *w->zoom->view;
            view.centerOn(w->items.at(1));
            viewClick(view, view.mapFromScene(w->items.at(1)->mapToScene(w->items.at(1)->rect.center())));
            QCOMPARE(w->get_selected(1), 1);
            auto *field = w->findChild<QWidget *>(door);
            QVERIFY2(field, qPrintable(door));
            // A spin box on one of the panel's sub-tabs: its tab clicked first.
            for (QTabWidget *tabs : w->findChildren<QTabWidget *>()) {
                for (int t = 0; t < tabs->count(); ++t) {
                    if (tabs->widget(t)->isAncestorOf(field) && tabs->currentIndex() != t)
                        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(t).center());
                }
            }
            QVERIFY2(field->isVisible(), qPrintable(door));
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, value);
            QTest::keyClick(field, Qt::Key_Return);
        }
        QCOMPARE(w->properties.at(1).value(key), value);
    }

    // The export of `w` is refused before anything is written, telling
    // `reason`; the package `old` stays byte for byte, and the project as it
    // was.
    void refusedAsTold(MainWindow &w, ScriptedDialogs &script, const QString &reason, const QByteArray &old)
    {
        const QList<Map> before = w.properties;
        exportSkin(w, script);
        QCOMPARE(script.asked,
                 QStringList({"Lumaform - Export", "Lumaform|Skin already exists. Do you want to overwrite ?",
                              "Lumaform|The skin was not created: " + reason + "."}));
        QCOMPARE(readAll(checkedZip()), old);
        QCOMPARE(QDir(docs() + "/Turnix/skins").entryList(QDir::Files), QStringList({"Checked.zip"}));
        QVERIFY(QDir(docs() + "/Lumaform/toexport").entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        QCOMPARE(w.properties, before);
    }

private slots:
    void cleanup()
    {
        QDir(docs() + "/Turnix").removeRecursively();
        QDir(docs() + "/Lumaform/Custom Elements").removeRecursively();
    }

    // ---- what ships and what the palette makes --------------------------

    void paletteTypes_data()
    {
        paletteRows();
    }

    void paletteTypes()
    {
        QFETCH(registry::Type, type);
        ScriptedDialogs script;
        MainWindow w;
        skinSize(w, 1280, 720);
        QVERIFY(pressPalette(w, type));
        QVERIFY(w.properties.size() > 1);
        check(exportSkin(w, script));
    }

    void libraryEntries_data()
    {
        QTest::addColumn<QString>("entry");
        MainWindow w;
        for (QAction *entry : libraryMenu(w))
            QTest::newRow(qPrintable(entry->text())) << entry->text();
    }

    void libraryEntries()
    {
        QFETCH(QString, entry);
        ScriptedDialogs script;
        MainWindow w;
        skinSize(w, 1280, 720);
        for (QAction *a : libraryMenu(w)) {
            if (a->text() == entry)
                a->trigger();
        }
        QVERIFY(w.properties.size() > 1);
        QVERIFY2(script.asked.isEmpty(), qPrintable(script.asked.join('\n')));
        check(exportSkin(w, script));
    }

    void sampleProject()
    {
        ScriptedDialogs script;
        MainWindow w;
        script.files << ":/Resources/project_karaoke.lfp";
        w.on_actionOpen_triggered();
        QCOMPARE(w.properties.size(), 27);
        const QMap<QString, QByteArray> first = exportSkin(w, script, 2);
        check(first);
        same(exportSkin(w, script, 2), first);
    }

    // ---- numbers no skin can hold ---------------------------------------

    // A template whose numbers are not finite or absurdly large builds an
    // element as a project file would: those numbers read "0", and sides no
    // skin has are the built-in template's.
    void hostileTemplates_data()
    {
        QTest::addColumn<registry::Type>("type");
        for (const registry::Type type : ::paletteTypes())
            QTest::newRow(paletteName(type)) << type;
    }

    void hostileTemplates()
    {
        QFETCH(registry::Type, type);
        const QString file = registry::fileName(type, templates::Side::Left);
        ScriptedDialogs script;
        MainWindow w;
        skinSize(w, 1280, 720);
        QFile out(w.elementspath + "/" + file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("width=1e30\r\nheight=nan\r\nposx=-inf\r\nborderwd=1e300\r\nradius=1e7\r\n");
        out.close();
        QVERIFY(pressPalette(w, type));
        const Map &made = w.properties.at(1);
        const Map builtin = registry::builtin(type, templates::Side::Left);
        QCOMPARE(made.value("width"), builtin.value("width"));
        QCOMPARE(made.value("height"), builtin.value("height"));
        QCOMPARE(made.value("radius"), QString("0"));
        // The template names no share of the handle, no cells, pointer or
        // sticker: the new element takes the built-in template's, which the
        // export draws.
        for (const QString &key : elementsides::partKeys(type))
            QCOMPARE(made.value(key), builtin.value(key));
        check(exportSkin(w, script));
    }

    // Projects whose numbers no editor wrote: every number of every palette
    // type replaced, or the geometry missing.
    void hostileProjects_data()
    {
        QTest::addColumn<Map>("changes"); // key -> value; "*" stands for every replaceable number
        QTest::addColumn<QStringList>("dropped");
        // The first part the file leaves below a pixel, of the first element
        // of type `refusedType` (%1 its name); empty: none.
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("refusedType");
        QTest::newRow("negative sizes") << Map{{"width", "-500"}, {"height", "-300"}} << QStringList() << QString()
                                        << QString();
        QTest::newRow("no geometry keys") << Map() << QStringList{"posx", "posy", "width", "height"} << QString()
                                          << QString();
        QTest::newRow("geometry that is no number")
            << Map{{"posx", "left"}, {"posy", "1,5"}, {"width", "wide"}, {"height", ""}} << QStringList() << QString()
            << QString();
        QTest::newRow("absurd geometry") << Map{{"width", "1e30"}, {"height", "nan"}, {"posx", "inf"}}
                                         << QStringList() << QString() << QString();
        // Every number a panel control holds to a range is mended at Open,
        // the fader's handle with them.
        QTest::newRow("every number negative") << Map{{"*", "-50"}} << QStringList() << QString() << QString();
        // A border as wide as the element leaves nothing inside it.
        QTest::newRow("every number large")
            << Map{{"*", "250"}} << QStringList()
            << "the artwork of %1 is less than a pixel wide inside its border of 250 pixels" << "cover";
        // A knob 12 pixels wide, its pointer 12.5 % of its half high.
        QTest::newRow("every number a fraction")
            << Map{{"*", "12.5"}} << QStringList()
            << "the pointer of %1 is less than a pixel high" + belowAPixel << "knob";
        QTest::newRow("every number no number") << Map{{"*", "x"}} << QStringList() << QString() << QString();
    }

    void hostileProjects()
    {
        QFETCH(Map, changes);
        QFETCH(QStringList, dropped);
        QFETCH(QString, refused);
        QFETCH(QString, refusedType);
        QList<Map> elements;
        {
            MainWindow made;
            skinSize(made, 1280, 720);
            for (const registry::Type type : ::paletteTypes())
                QVERIFY(pressPalette(made, type));
            elements = made.properties;
        }
        for (int i = 1; i < elements.size(); ++i) {
            Map &e = elements[i];
            for (auto it = e.begin(); it != e.end(); ++it) {
                if (changes.contains("*") && replaceable(it.key(), it.value()))
                    it.value() = changes.value("*");
            }
            for (auto it = changes.begin(); it != changes.end(); ++it) {
                if (it.key() != "*")
                    e.insert(it.key(), it.value());
            }
            for (const QString &key : dropped)
                e.remove(key);
        }

        ScriptedDialogs script;
        MainWindow w;
        openProject(w, script, elements);
        QCOMPARE(w.properties.size(), elements.size());
        const int first = firstOf(elements, refusedType);
        refusedThenMended(w, script,
                          refused.arg(first ? construction::treeName(w.properties.at(first),
                                                                     registry::find(refusedType)->kind, first)
                                            : QString()));
        if (QTest::currentTestFailed())
            return;
        check(exportSkin(w, script));
    }

    // The skin's size in skin.xml is the size the canvas and the sheet took
    // from the project, however the background's numbers are written.
    void skinSizeAsTheCanvasTookIt_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::newRow("fractions") << "640.7" << "360.2";
        QTest::newRow("more digits than the canvas keeps") << "1000.9999999" << "719.99999999";
        QTest::newRow("signs and blanks") << "+800" << " 600 ";
    }

    void skinSizeAsTheCanvasTookIt()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QList<Map> elements;
        {
            MainWindow made;
            run(made, "onnewbuttonaction_triggered");
            elements = made.properties;
        }
        elements[0].insert("width", width);
        elements[0].insert("height", height);
        ScriptedDialogs script;
        MainWindow w;
        openProject(w, script, elements);
        const QRectF canvas = w.shapeitem(0)->rect;
        const QMap<QString, QByteArray> package = exportSkin(w, script);
        check(package);
        QDomDocument dom;
        QVERIFY(dom.setContent(package.value("skin.xml")));
        QCOMPARE(dom.documentElement().attribute("width"), QString::number(int(canvas.width())));
        QCOMPARE(dom.documentElement().attribute("height"), QString::number(int(canvas.height())));
    }

    // ---- sides past what skin.png holds ---------------------------------

    // A pictured element with a picture side past what skin.png can hold,
    // typed into its panel, read from a project, or standing in the store
    // however it came there: the export refuses it before it writes
    // anything, naming the element, the side and what to do; the package
    // exported before stays byte for byte, and the project as it was.
    void sidesPastTheSheet_data()
    {
        QTest::addColumn<registry::Type>("type");
        QTest::addColumn<QString>("door"); // a panel field, "project" or "store"
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("told");
        using registry::Type;
        const struct
        {
            Type type;
            const char *field, *key, *value, *told;
        } rows[] = {
            {Type::Button, "item_width", "width", "40000", "Button 1 is 40000 pixels wide"},
            {Type::Button, "item_height", "height", "32768", "Button 1 is 32768 pixels high"},
            {Type::RoundButton, "item_width", "width", "32768", "Button 1 is 32768 pixels wide"},
            {Type::Knob, "item_width", "width", "40000", "Knob 1 is 40000 pixels wide"},
            {Type::Knob, "item_width", "width", "32768", "Knob 1 is 32768 pixels wide"},
            {Type::Fader, "item_width", "width", "32768", "Fader 1 is 32768 pixels wide"},
            {Type::Fader, "item_height", "height", "40000", "Fader 1 is 40000 pixels high"},
            {Type::Meter, "item_width", "width", "40000", "Meter 1 is 40000 pixels wide"},
            {Type::Meter, "item_height", "height", "40000", "Meter 1 is 40000 pixels high"},
            {Type::RoundMeter, "item_width", "width", "40000", "Round Visual 1 is 40000 pixels wide"},
            {Type::Image, "item_width", "width", "40000", "Image 1 is 40000 pixels wide"},
            {Type::Image, "item_height", "height", "32768", "Image 1 is 32768 pixels high"},
            {Type::Jog, "item_width", "width", "40000", "Jog 1 is 40000 pixels wide"},
            {Type::Jog, "item_width", "width", "32768", "Jog 1 is 32768 pixels wide"},
            {Type::Songpos, "item_height", "height", "40000", "Songpos 1 is 40000 pixels high"},
            {Type::Scratch, "item_height", "height", "40000", "RizazizAzuv 1 is 40000 pixels high"},
        };
        for (const auto &r : rows) {
            for (const QString door : {QString(r.field), QString("project")})
                QTest::addRow("%s %s %s, %s", paletteName(r.type).constData(), r.key, r.value,
                              qPrintable(door == "project" ? door : "typed"))
                    << r.type << door << r.key << r.value << r.told;
        }
        QTest::newRow("songpos cue markers 40000")
            << Type::Songpos << "store" << "cuemarkersize" << "40000"
            << "the cue markers of Songpos 1 are 40000 pixels wide";
    }

    void sidesPastTheSheet()
    {
        QFETCH(registry::Type, type);
        QFETCH(QString, door);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, told);
        ScriptedDialogs script;
        std::unique_ptr<MainWindow> w;
        QByteArray old;
        madeThrough(w, script, type, door, key, value, &old);
        if (QTest::currentTestFailed())
            return;
        const QString remedy = key == "width" ? "make the element narrower"
                               : key == "height" ? "make the element lower"
                                                 : "make the cue markers smaller";
        refusedAsTold(*w, script,
                      told + ", and skin.png holds no picture larger than 32767 pixels on a side: " + remedy, old);
    }

    // Every pictured type of the registry and every side a key gives it: a
    // side its renderer draws from, past what skin.png holds, refuses the
    // export naming the element, the side and what to do, leaving the
    // project as it was; a side it does not draw from leaves skin.png as
    // it was. What a renderer draws from is told by what it draws: a side
    // a few pixels larger changes the sheet.
    void everySideARendererDraws_data()
    {
        QTest::addColumn<registry::Type>("type");
        for (const registry::Record &r : registry::all())
            if (r.renderer)
                QTest::newRow(r.name.toLatin1()) << r.type;
    }

    void everySideARendererDraws()
    {
        QFETCH(registry::Type, type);
        // The refusal's words for each side: %1 the element, %2 the value.
        const QMap<QString, QPair<QString, QString>> words = {
            {"width", {"%1 is %2 pixels wide", "make the element narrower"}},
            {"height", {"%1 is %2 pixels high", "make the element lower"}},
            {"cuemarkersize", {"the cue markers of %1 are %2 pixels wide", "make the cue markers smaller"}},
        };
        ScriptedDialogs script;
        MainWindow w;
        skinSize(w, 640, 360);
        QVERIFY(pressPalette(w, type));
        const Map made = w.properties.at(1);
        const QString name = construction::treeName(made, registry::record(type).kind, 1);
        const QString png = w.workpath + "/toexport/skin.png";
        // skin.png with the element's `key` at `value`; null when refused, *error telling why.
        auto exported = [&](const QString &key, const QString &value, QString *error) {
            w.properties[1] = with(made, {{key, value}});
            QFile::remove(png);
            error->clear();
            return w.createpng(error) ? QImage(png) : QImage();
        };
        QString error;
        const QImage asMade = exported("width", made.value("width"), &error);
        QVERIFY2(!asMade.isNull(), qPrintable(error));
        int drawnFrom = 0;
        for (const keys::Key &k : keys::all()) {
            if (k.range != keys::Range::Side && k.range != keys::Range::Drawn)
                continue;
            const QString larger = QString::number(mapvalues::truncated(made.value(k.name)) + 17);
            const QImage probe = exported(k.name, larger, &error);
            QVERIFY2(!probe.isNull(), qPrintable(k.name + ": " + error));
            const bool draws = probe != asMade;
            drawnFrom += draws;
            for (const char *value : {"32768", "40000"}) {
                const QString row = k.name + " " + value;
                w.properties[1] = with(made, {{k.name, value}});
                const QList<Map> before = w.properties;
                const QImage past = exported(k.name, value, &error);
                if (!draws) {
                    QVERIFY2(past == asMade, qPrintable(row + ": " + error));
                    continue;
                }
                QVERIFY2(words.contains(k.name), qPrintable(row + ": no words for this side"));
                QVERIFY2(past.isNull(), qPrintable(row));
                QCOMPARE(error, words.value(k.name).first.arg(name, value)
                                    + ", and skin.png holds no picture larger than 32767 pixels on a side: "
                                    + words.value(k.name).second);
                QVERIFY2(!QFile::exists(png), qPrintable(row));
                QCOMPARE(w.properties, before);
            }
        }
        QVERIFY(drawnFrom > 0);
    }

    // ---- parts below a pixel --------------------------------------------

    // A fader's handle or a linear meter's cells, sized by a share or a count
    // that leaves them below a pixel on a side, typed into the panel or read
    // from a project: the export refuses the element before it writes
    // anything, naming the part and what to do, and the package exported
    // before stays. At a pixel they export. The rows of each door are a
    // function of their own, so that each runs in a CTest entry of its own.
    void partsBelowAPixelTyped_data() { partsBelowAPixelRows(false); }
    void partsBelowAPixelTyped() { partsBelowAPixel(); }
    void partsBelowAPixelFromAProject_data() { partsBelowAPixelRows(true); }
    void partsBelowAPixelFromAProject() { partsBelowAPixel(); }

private:
    // The rows typed into the panel or, `project`, read from a project.
    void partsBelowAPixelRows(bool project)
    {
        QTest::addColumn<registry::Type>("type");
        QTest::addColumn<QString>("door");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("told"); // empty: exported
        using registry::Type;
        const QString below = ", and skin.png holds no picture smaller than a pixel on a side: ";
        const QString larger = "make the border narrower or the element larger";
        const QString cellsLow = "the cells of Meter 1 are less than a pixel high" + below
                                 + "raise Cell Size, give the meter fewer cells or make the element higher";
        // The templates' fader is 30 x 100, its meter 20 x 100 with 6 cells,
        // 80 % thick, 90 % of their slots long.
        const struct
        {
            Type type;
            const char *field, *key, *value;
            QString told;
        } rows[] = {
            {Type::Fader, "fader_fader_width", "faderfdwidth", "0",
             "the handle of Fader 1 is less than a pixel wide" + below + "make the handle wider"},
            {Type::Fader, "fader_fader_width", "faderfdwidth", "3",
             "the handle of Fader 1 is less than a pixel wide" + below + "make the handle wider"},
            {Type::Fader, "fader_fader_width", "faderfdwidth", "4", QString()},
            {Type::Fader, "fader_fader_height", "faderfdheight", "0",
             "the handle of Fader 1 is less than a pixel high" + below + "make the handle higher"},
            {Type::Fader, "fader_fader_height", "faderfdheight", "1", QString()},
            {Type::Meter, "meter_cell_nb", "cellsnb", "0", "Meter 1 has no cells" + below + "give the meter cells"},
            {Type::Meter, "meter_cell_nb", "cellsnb", "180", cellsLow},
            {Type::Meter, "meter_cell_nb", "cellsnb", "86", QString()},
            {Type::Meter, "meter_width", "margin", "0",
             "the cells of Meter 1 are less than a pixel wide" + below + "make the cells wider (Cells %)"},
            {Type::Meter, "meter_width", "margin", "4",
             "the cells of Meter 1 are less than a pixel wide" + below + "make the cells wider (Cells %)"},
            {Type::Meter, "meter_width", "margin", "5", QString()},
            {Type::Meter, "meter_height", "cellheight", "0", cellsLow},
            {Type::Meter, "meter_height", "cellheight", "9", cellsLow},
            {Type::Meter, "meter_height", "cellheight", "10", QString()},
            // The cover's template is 80 x 80, the video's 160 x 90, the
            // browser's 300 x 200; the jog's 100 wide with the built-in logo.
            {Type::Cover, "item_border_width", "borderwd", "40",
             "the artwork of Cover 1 is less than a pixel wide inside its border of 40 pixels: " + larger},
            {Type::Cover, "item_border_width", "borderwd", "39", QString()},
            {Type::Video, "item_border_width", "borderwd", "45",
             "the video of Video 1 is less than a pixel high inside its border of 45 pixels: " + larger},
            {Type::Video, "item_border_width", "borderwd", "44", QString()},
            {Type::Browser, "item_border_width", "borderwd", "100",
             "the track list of Browser 1 is less than a pixel high inside its border of 100 pixels: " + larger},
            {Type::Browser, "item_border_width", "borderwd", "99", QString()},
            {Type::Jog, "knob_size", "knobsize", "0",
             "the logo of Jog 1 is less than a pixel wide: give the jog a larger logo"},
            {Type::Jog, "knob_size", "knobsize", "1", QString()},
            // The knob's template is 50 wide, its pointer drawn; the jog's
            // sticker is always drawn, half as high as its share says.
            {Type::Knob, "fader_width", "faderwidth", "0",
             "the pointer of Knob 1 is less than a pixel wide" + below + "make the pointer wider (Fader W%)"},
            {Type::Knob, "fader_width", "faderwidth", "1",
             "the pointer of Knob 1 is less than a pixel wide" + below + "make the pointer wider (Fader W%)"},
            {Type::Knob, "fader_width", "faderwidth", "2", QString()},
            {Type::Knob, "fader_height", "faderheight", "0",
             "the pointer of Knob 1 is less than a pixel high" + below + "make the pointer higher (Fader H%)"},
            {Type::Knob, "fader_height", "faderheight", "4", QString()},
            {Type::Jog, "fader_width", "faderwidth", "0",
             "the sticker of Jog 1 is less than a pixel wide" + below + "make the sticker wider (Sticker W%)"},
            {Type::Jog, "fader_width", "faderwidth", "1", QString()},
            {Type::Jog, "fader_height", "faderheight", "1",
             "the sticker of Jog 1 is less than a pixel high" + below + "make the sticker higher (Sticker H%)"},
            {Type::Jog, "fader_height", "faderheight", "2", QString()},
        };
        for (const auto &r : rows) {
            const QString door = project ? QString("project") : QString(r.field);
            QTest::addRow("%s %s %s, %s", paletteName(r.type).constData(), r.key, r.value,
                          qPrintable(project ? door : "typed"))
                << r.type << door << r.key << r.value << r.told;
        }
        if (!project)
            return;
        // Lying, the template's meter lays its cells along its 20 pixels,
        // which its cross inset of 10 on each side leaves no room.
        QTest::newRow("meter lying, project")
            << Type::Meter << "project" << "orientation" << "1"
            << "the cells of Meter 1 are less than a pixel wide" + below
                   + "raise Cell Size, give the meter fewer cells or make the element wider";
        // Standing, as the canvas and skin.xml read any other orientation;
        // put into the store, as Open gives such a meter a new one's.
        for (const char *orientation : {"", "2"})
            QTest::addRow("meter orientation \"%s\", store", orientation)
                << Type::Meter << "store" << "orientation" << orientation << QString();
    }

    void partsBelowAPixel()
    {
        QFETCH(registry::Type, type);
        QFETCH(QString, door);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, told);
        ScriptedDialogs script;
        std::unique_ptr<MainWindow> w;
        QByteArray old;
        madeThrough(w, script, type, door, key, value, &old);
        if (QTest::currentTestFailed())
            return;
        if (told.isEmpty()) {
            // This export's package, not the one before it.
            const QMap<QString, QByteArray> package = exportSkin(*w, script);
            QVERIFY2(script.asked.contains("Lumaform|Skin is created"), qPrintable(script.asked.join('\n')));
            check(package);
        } else {
            refusedAsTold(*w, script, told, old);
        }
    }

private slots:
    // A hand-edited project or custom element file whose element holds a
    // choice its panel does not offer, its twin too: opened, each takes a
    // new element's, and the panel shows what Save writes and skin.xml says.
    // A deck mended stands where the file put it: the mend moves nothing.
    void choicesOpenAsTheSkinShowsThem_data()
    {
        QTest::addColumn<registry::Type>("type");
        QTest::addColumn<QString>("door"); // "project" or "custom element"
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("control"); // a check box or radio button of the panel
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QStringList>("saved"); // the value Save writes, element by element (the last for the rest)
        QTest::addColumn<QString>("tag");       // the start of the element's lines in skin.xml
        QTest::addColumn<QStringList>("holds"); // what each of them holds, in turn (the last for the rest)
        using registry::Type;
        const QString project = "project";
        QTest::newRow("fader orientation 7") << Type::Fader << project << "orientation" << "7" << "orientation"
                                             << false << QStringList{"0"} << "<slider"
                                             << QStringList{"orientation=\"vertical\""};
        QTest::newRow("meter orientation 1.0") << Type::Meter << project << "orientation" << "1.0" << "orientation"
                                               << false << QStringList{"0"} << "<visual"
                                               << QStringList{"orientation=\"vertical\""};
        QTest::newRow("scratch orientation 7") << Type::Scratch << project << "orientation" << "7" << "orientation"
                                               << true << QStringList{"0"} << "<scratchwave"
                                               << QStringList{"orientation=\"horizontal\""};
        QTest::newRow("circular equalizer bass 500") << Type::EqRound << project << "eqbass" << "500"
                                                     << "eq_bass_bottom_radio" << true << QStringList{"1"}
                                                     << "<equalizer" << QStringList{"bass=\"bottom\""};
        QTest::newRow("equalizer bass 7") << Type::Eq << project << "eqbass" << "7" << "eqbass_middle_radio" << true
                                          << QStringList{"2"} << "<equalizer" << QStringList{"bass=\"middle\""};
        QTest::newRow("equalizer mirror 2") << Type::Eq << project << "eqmirror" << "2" << "eqmirror_no_radio"
                                            << true << QStringList{"0"} << "<equalizer"
                                            << QStringList{"mirror=\"false\""};
        QTest::newRow("text alignment 9") << Type::Text << project << "textalign" << "9" << "radio_text_center"
                                          << true << QStringList{"0"} << "<text" << QStringList{"align=\"center\""};
        QTest::newRow("jog logo 5") << Type::Jog << project << "customlogo" << "5" << "logodefault_radio" << true
                                    << QStringList{"1"} << "<logo" << QStringList{"circle=\"true\""};
        // The deck: an element of two decks is deck 1, its twin deck 2; an
        // element the palette builds alone is master.
        for (const QString &door : {project, QString("custom element")}) {
            QTest::addRow("fader deck 7, %s", qPrintable(door))
                << Type::Fader << door << "deck" << "7" << "typedeck_radio" << true << QStringList{"1", "2"}
                << "<slider" << QStringList{"deck=\"left\"", "deck=\"right\""};
            QTest::addRow("video deck 1.0, %s", qPrintable(door))
                << Type::Video << door << "deck" << "1.0" << "typedeck_radio" << true << QStringList{"1", "2"}
                << "<video" << QStringList{"chan=\"leftvideo\"", "chan=\"rightvideo\""};
            // A browser's skin.xml names no deck.
            QTest::addRow("browser deck -2, %s", qPrintable(door))
                << Type::Browser << door << "deck" << "-2" << "globaltype_radio" << true << QStringList{"0"}
                << "<browser" << QStringList{"<browser"};
        }
    }
    void choicesOpenAsTheSkinShowsThem()
    {
        QFETCH(registry::Type, type);
        QFETCH(QString, door);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, control);
        QFETCH(bool, checked);
        QFETCH(QStringList, saved);
        QFETCH(QString, tag);
        QFETCH(QStringList, holds);
        ScriptedDialogs script;
        QList<Map> elements;
        {
            MainWindow made;
            skinSize(made, 1280, 720);
            QVERIFY(pressPalette(made, type));
            elements = made.properties;
        }
        for (int i = 1; i < elements.size(); ++i)
            elements[i].insert(key, value);
        // The twin a step off its place by the rule: a twin placed again
        // would move.
        if (elements.size() > 2)
            elements[2].insert("posx", QString::number(elements.at(2).value("posx").toInt() + 7));
        MainWindow w;
        skinSize(w, 1280, 720);
        if (door == "project") {
            openProject(w, script, elements);
        } else {
            const QString file = testenv::home().path() + "/choices.lfu";
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(customelementfile::write(elements.at(1), elements.size() > 2 ? &elements.at(2) : nullptr));
            out.close();
            script.files << file;
            w.loadelement();
            QCOMPARE(w.properties.size(), elements.size());
        }
        const QString told = script.asked.join('\n') + '\n' + w.statusBar()->currentMessage();
        QVERIFY2(told.contains(QString("\"%1\" is not one of").arg(value)), qPrintable(told));
        const QList<Map> opened = w.properties;
        // Selected on the canvas, as the user does.
        w.resize(1400, 900);
        w.show();
        QCoreApplication::processEvents();
        QGraphicsView &view = *w.zoom->view;
        view.centerOn(w.items.at(1));
        viewClick(view, view.mapFromScene(w.items.at(1)->mapToScene(w.items.at(1)->rect.center())));
        QCOMPARE(w.get_selected(1), 1);
        auto *button = w.findChild<QAbstractButton *>(control);
        QVERIFY2(button && button->isVisible(), qPrintable(control));
        QCOMPARE(button->isChecked(), checked);
        const QString path = testenv::home().path() + "/choices.lfp";
        QVERIFY(w.saveproject(path));
        projectfile::Project written;
        QString error;
        QVERIFY2(projectfile::readFile(path, &written, &error), qPrintable(error));
        QCOMPARE(written.elements.size(), elements.size());
        for (int i = 1; i < written.elements.size(); ++i) {
            QCOMPARE(written.elements.at(i).value(key), saved.value(i - 1, saved.last()));
            for (const char *place : {"posx", "posy"}) {
                const Map &from = door == "project" ? elements.at(i) : opened.at(i);
                QCOMPARE(written.elements.at(i).value(place), from.value(place));
            }
        }
        const QString xml = QString::fromUtf8(exportSkin(w, script).value("skin.xml"));
        QStringList lines;
        for (const QString &line : xml.split('\n'))
            if (line.trimmed().startsWith(tag + " ") || line.trimmed() == tag + ">")
                lines << line;
        QVERIFY2(!lines.isEmpty(), qPrintable(xml));
        for (int n = 0; n < lines.size(); ++n)
            QVERIFY2(lines.at(n).contains(holds.value(n, holds.last())), qPrintable(lines.at(n)));
    }

    // A file written by hand or by an older editor may lack a choice's
    // key: the element then shows, draws and exports what the missing key
    // means, the choice's 0. Shown after an element holding another option
    // of every choice, each field of the panel shows the option 0; the
    // project exports the same skin.xml and skin.png, and the canvas paints
    // each element in every state the same, as the project whose elements
    // hold 0 for every such key.
    void aMissingChoiceIsItsFirst_data()
    {
        QTest::addColumn<registry::Type>("type");
        for (const registry::Type type : ::paletteTypes())
            if (!panel::choices(type).isEmpty())
                QTest::newRow(paletteName(type)) << type;
    }
    void aMissingChoiceIsItsFirst()
    {
        QFETCH(registry::Type, type);
        const QVector<panel::Choice> &choices = panel::choices(type);
        QList<Map> made;
        {
            MainWindow m;
            skinSize(m, 1280, 720);
            QVERIFY(pressPalette(m, type));
            QVERIFY(pressPalette(m, type));
            made = m.properties;
        }
        // The first press's elements hold each choice's last option (never
        // its 0), the second's none of the keys, or 0.
        const int pair = (made.size() - 1) / 2;
        QList<Map> lacking = made, zero = made;
        for (int i = 1; i < made.size(); ++i)
            for (const panel::Choice &c : choices) {
                if (i <= pair) {
                    lacking[i].insert(c.key, c.options.last().value);
                    zero[i].insert(c.key, c.options.last().value);
                } else {
                    lacking[i].remove(c.key);
                    zero[i].insert(c.key, "0");
                }
            }
        ScriptedDialogs script;
        MainWindow w, held;
        skinSize(w, 1280, 720);
        skinSize(held, 1280, 720);
        openProject(w, script, lacking);
        openProject(held, script, zero);
        QCOMPARE(w.properties.size(), made.size());
        w.resize(1400, 900);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTreeWidget *tree = w.itemtree;
        for (int k = 1; k <= pair; ++k) {
            for (const int i : {k, k + pair}) {
                QTreeWidgetItem *row = w.finditem(QString::number(i));
                QVERIFY(row);
                tree->scrollToItem(row);
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(row).center());
                QCOMPARE(w.get_selected(1), i);
                verifyPanelShowsChoices(w, type, i);
                if (QTest::currentTestFailed())
                    return;
            }
        }
        // Painted unselected, as the other window's.
        w.scene->clearSelection();
        for (int i = pair + 1; i < made.size(); ++i)
            QVERIFY2(previewPictures(w.shapeitem(i)) == previewPictures(held.shapeitem(i)),
                     qPrintable(QString("element %1 draws otherwise without its choices than with 0").arg(i)));
        // The elements holding other options leave the skins, which then
        // show the elements in question alone.
        for (MainWindow *window : {&w, &held})
            for (int i = 1; i <= pair; ++i)
                window->properties[i].insert("delete", "1");
        const QMap<QString, QByteArray> without = exportSkin(w, script);
        QVERIFY2(script.asked.contains("Lumaform|Skin is created"), qPrintable(script.asked.join('\n')));
        const QMap<QString, QByteArray> with = exportSkin(held, script);
        QVERIFY2(script.asked.contains("Lumaform|Skin is created"), qPrintable(script.asked.join('\n')));
        const QStringList a = QString::fromUtf8(without.value("skin.xml")).split('\n');
        const QStringList b = QString::fromUtf8(with.value("skin.xml")).split('\n');
        QCOMPARE(a.size(), b.size());
        for (int n = 0; n < a.size(); ++n)
            QCOMPARE(a.at(n), b.at(n));
        QVERIFY2(without.value("skin.png") == with.value("skin.png"), "skin.png differs");
    }

    // A jog that shows the cover art inside its ring, read from a project
    // with a ring that leaves the art no pixel: refused as the parts above.
    void jogCoverArtBelowAPixel_data()
    {
        QTest::addColumn<QString>("ringsize");
        QTest::addColumn<bool>("stored"); // put into the store after Open, as no door takes it
        QTest::addColumn<QString>("told"); // empty: exported
        QTest::newRow("ring 100 %, stored")
            << "100" << true
            << "the cover art inside the ring of Jog 1 is less than a pixel wide: give the jog a narrower ring";
        QTest::newRow("ring 100 %, mended at Open") << "100" << false << QString();
        QTest::newRow("ring 99 %") << "99" << false << QString();
    }

    void jogCoverArtBelowAPixel()
    {
        QFETCH(QString, ringsize);
        QFETCH(bool, stored);
        QFETCH(QString, told);
        ScriptedDialogs script;
        QList<Map> elements;
        QByteArray old;
        {
            MainWindow made;
            skinSize(made, 1280, 720);
            QVERIFY(pressPalette(made, registry::Type::Jog));
            check(exportSkin(made, script));
            old = readAll(checkedZip());
            elements = made.properties;
        }
        elements[1].insert("customjoglogo", "1");
        elements[1].insert("ringsize", ringsize);
        MainWindow w;
        openProject(w, script, elements);
        if (stored)
            w.properties[1].insert("ringsize", ringsize);
        if (told.isEmpty()) {
            const QMap<QString, QByteArray> package = exportSkin(w, script);
            QVERIFY2(script.asked.contains("Lumaform|Skin is created"), qPrintable(script.asked.join('\n')));
            check(package);
        } else {
            refusedAsTold(w, script, told, old);
        }
    }

    // ---- outlines stay in their pictures --------------------------------

    // Every outline width its panel field takes, from the smallest odd one
    // to the field's top, read from a project for an element exported
    // beside others (its deck twin and a button after it, its first
    // picture right under the background band): only the element's own
    // pictures differ from the skin exported with no outline; the band and
    // every other picture stay as they were. A cue line wider than the cue
    // markers' picture, which the canvas shows whole, is refused.
    void outlinesStayInTheirPictures_data()
    {
        QTest::addColumn<registry::Type>("type");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value"); // "top": the field's own
        QTest::addColumn<Map>("shown");     // the switches that show the outlined part
        QTest::addColumn<QString>("told");  // empty: exported
        using registry::Type;
        // The switches that show an outlined part its type's template hides:
        // the centre cap the sheet draws rather than a logo, outlined in a colour.
        const QMap<QString, Map> shownBy = {
            {"jog joglogoborderwd", {{"customlogo", "0"}, {"faderborder", "#ff000000"}}}};
        for (const registry::Record &r : registry::all()) {
            if (!r.renderer)
                continue;
            for (const QString &key : outlineKeys(r)) {
                const QString field = fieldOf(r.name, key);
                QVERIFY2(!field.isEmpty(), qPrintable(QString("no field sets %1 of a %2").arg(key, r.name)));
                for (const char *value : {"3", "20", "60", "top"})
                    QTest::addRow("%s %s %s", paletteName(r.type).constData(), qPrintable(key), value)
                        << r.type << field << key << value << shownBy.value(r.name + " " + key) << QString();
            }
        }
        // The template's song position has cue markers 10 pixels wide; its
        // line is switched on.
        const Map line = {{"cuehasline", "1"}, {"cuehascuedown", "1"}};
        const QString wider = "the cue line of Songpos 1 is %1 pixels wide, wider than its cue markers, 10 pixels "
                              "wide: make the line narrower or the markers wider";
        for (const char *value : {"1", "10"})
            QTest::addRow("songpos cuemarkerline %s", value)
                << Type::Songpos << "cuemarker_line" << "cuemarkerline" << value << line << QString();
        for (const char *value : {"10.5", "100"})
            QTest::addRow("songpos cuemarkerline %s", value)
                << Type::Songpos << "cuemarker_line" << "cuemarkerline" << value << line << wider.arg(value);
        QTest::newRow("songpos cuemarkerline top")
            << Type::Songpos << "cuemarker_line" << "cuemarkerline" << "top" << line
            << wider.arg(skinsize::largest);
        // With no marker shown the line is drawn in a picture as wide as the
        // markers' size all the same; no marker is there to widen.
        const Map lineAlone = {{"cuehasline", "1"}, {"cuehascue", "0"}, {"cuehascuedown", "0"}};
        QTest::newRow("songpos cuemarkerline 1, no marker")
            << Type::Songpos << "cuemarker_line" << "cuemarkerline" << "1" << lineAlone << QString();
        QTest::newRow("songpos cuemarkerline 12, no marker")
            << Type::Songpos << "cuemarker_line" << "cuemarkerline" << "12" << lineAlone
            << "the cue line of Songpos 1 is 12 pixels wide, wider than its cue marker size of 10 pixels, the "
               "width of the picture the line is drawn in: make the line narrower or the cue marker size larger";
    }

    void outlinesStayInTheirPictures()
    {
        QFETCH(registry::Type, type);
        QFETCH(QString, field);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(Map, shown);
        QFETCH(QString, told);
        ScriptedDialogs script;
        QList<Map> elements;
        {
            MainWindow made;
            skinSize(made, 640, 40);
            QVERIFY(pressPalette(made, type));
            QVERIFY(pressPalette(made, registry::Type::Button));
            elements = made.properties;
            QVERIFY2(made.findChild<QWidget *>(field), qPrintable(field));
            if (value == "top") {
                auto *spin = made.findChild<QSpinBox *>(field);
                value = QString::number(spin ? spin->maximum() : skinsize::largest);
            }
        }
        const int index = firstOf(elements, paletteName(type));
        QVERIFY(index > 0);
        elements[index] = with(elements.at(index), shown);
        // Exported once with no outline, then with it, each as a project opened.
        auto exported = [&](const QString &width, Map *element) {
            QList<Map> project = elements;
            project[index].insert(key, width);
            MainWindow w;
            openProject(w, script, project);
            const QMap<QString, QByteArray> package = exportSkin(w, script);
            *element = w.properties.at(index);
            return package;
        };
        Map plain, outlined;
        const QMap<QString, QByteArray> without = exported("0", &plain);
        QCOMPARE(plain.value(key), QString("0"));
        check(without);
        if (!told.isEmpty()) {
            QList<Map> project = elements;
            project[index].insert(key, value);
            MainWindow w;
            openProject(w, script, project);
            refusedAsTold(w, script, told, readAll(checkedZip()));
            return;
        }
        const QMap<QString, QByteArray> stroked = exported(value, &outlined);
        QCOMPARE(outlined.value(key), value);
        check(stroked);
        const QImage a = QImage::fromData(without.value("skin.png"), "PNG").convertToFormat(QImage::Format_ARGB32);
        const QImage b = QImage::fromData(stroked.value("skin.png"), "PNG").convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(b.size(), a.size());
        // The element's pictures start the first row, under the band; a
        // picture that holds its whole outline grows with it.
        const int band = 40;
        const QVector<QRect> pictures = picturesOf(outlined) + picturesOf(plain);
        QVERIFY(!pictures.isEmpty());
        const int highest = std::min_element(pictures.begin(), pictures.end(), [](const QRect &a, const QRect &b) {
                                return a.y() < b.y();
                            })->y();
        QVERIFY2(highest < band + 5 + outlined.value("height").toInt(),
                 "the element's pictures do not start the first row");

        // Every pixel that differs lies in a picture of the element.
        int outside = 0, inBand = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < a.height(); ++y) {
            const auto *was = reinterpret_cast<const QRgb *>(a.constScanLine(y));
            const auto *now = reinterpret_cast<const QRgb *>(b.constScanLine(y));
            for (int x = 0; x < a.width(); ++x) {
                if (was[x] == now[x])
                    continue;
                inBand += y < band;
                const bool own = std::any_of(pictures.begin(), pictures.end(),
                                             [&](const QRect &r) { return r.contains(x, y); });
                if (!own && outside++ == 0)
                    first = QPoint(x, y);
            }
        }
        QVERIFY2(outside == 0, qPrintable(QString("%1 pixels changed outside the pictures, %2 of them in the "
                                                  "background band, the first at (%3, %4)")
                                              .arg(outside)
                                              .arg(inBand)
                                              .arg(first.x())
                                              .arg(first.y())));
    }

    // ---- the skin depends on the project alone --------------------------

    // Exported once with a picture, then with it switched off: the same skin
    // as a project that never had it, however often it is exported.
    void exportDependsOnlyOnTheProject_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<Map>("on");
        QTest::addColumn<Map>("off");
        const QString button = "onnewbuttonaction_triggered", knob = "onnewknobaction_triggered";
        QTest::newRow("button, up state")
            << button << Map{{"hasup", "1"}} << Map{{"hasup", "0"}};
        QTest::newRow("button, every state")
            << button << Map{{"hasup", "1"}, {"hassel", "1"}, {"hasover", "1"}, {"hasoversel", "1"}}
            << Map{{"hasup", "0"}, {"hassel", "0"}, {"hasover", "0"}, {"hasoversel", "0"}};
        QTest::newRow("round button, selected state")
            << "onnewroundbuttonaction_triggered" << Map{{"hassel", "1"}} << Map{{"hassel", "0"}};
        QTest::newRow("knob, body") << knob << Map{{"hasup", "1"}} << Map{{"hasup", "0"}};
        QTest::newRow("knob, rings") << knob << Map{{"hassel", "1"}, {"hasover", "1"}}
                                     << Map{{"hassel", "0"}, {"hasover", "0"}};
        QTest::newRow("knob, pointer") << knob << Map{{"hasoversel", "1"}} << Map{{"hasoversel", "0"}};
        QTest::newRow("jog, logo picture")
            << "onnewjogaction_triggered" << Map{{"customlogo", "0"}} << Map{{"customlogo", "1"}};
        QTest::newRow("jog, cover")
            << "onnewjogaction_triggered" << Map{{"customjoglogo", "1"}} << Map{{"customjoglogo", "0"}};
        QTest::newRow("song position, markers")
            << "onnewsongposaction_triggered" << Map{{"cuehascue", "1"}, {"cuehasline", "1"}}
            << Map{{"cuehascue", "0"}, {"cuehasline", "0"}};
    }

    void exportDependsOnlyOnTheProject()
    {
        QFETCH(QString, command);
        QFETCH(Map, on);
        QFETCH(Map, off);
        auto build = [&](MainWindow &w, const Map &values) {
            skinSize(w, 640, 360);
            run(w, command.toLatin1());
            // A second pair after it, so later pictures would show any shift.
            run(w, "onnewfaderaction_triggered");
            for (int i = 1; i < w.properties.size(); ++i) {
                if (w.properties.at(i).value("type") != "fader")
                    w.properties[i] = with(w.properties.at(i), values);
            }
        };

        ScriptedDialogs script;
        QMap<QString, QByteArray> never;
        {
            MainWindow w;
            build(w, off);
            never = exportSkin(w, script);
        }
        check(never);

        MainWindow w;
        build(w, on);
        check(exportSkin(w, script));
        for (int i = 1; i < w.properties.size(); ++i) {
            if (w.properties.at(i).value("type") != "fader")
                w.properties[i] = with(w.properties.at(i), off);
        }
        same(exportSkin(w, script), never);
        same(exportSkin(w, script), never);
    }
};

LUMAFORM_TEST_MAIN(TstExportSkins)
#include "tst_exportskins.moc"
