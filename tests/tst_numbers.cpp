// Typed numbers mean what they show: a number field takes numbers only,
// fractions typed into the panel land on the same whole pixels in the map, on
// the canvas, on the deck-2 twin and in skin.xml, grouping keeps every
// member's size and place, and a snapped drag at any zoom stands on the grid.
#include "editorfixture.h"
#include "testfiles.h"
#include "scripteddialogs.h"
#include "viewmouse.h"

#include "ui_mainwindow.h"

#include <QClipboard>
#include <QDomDocument>
#include <QLineEdit>
#include <QSpinBox>
#include <QStatusBar>

using Map = QMap<QString, QString>;
Q_DECLARE_METATYPE(Map)

namespace {

// A window as the user has it: shown, large enough for the canvas, no snap.
struct Editor : ShownEditor
{
    ScriptedDialogs dialogs;

    Editor() : ShownEditor(QSize(1400, 900)) { w.gridsnap = false; }

    // Clicks element i and types into one of its geometry fields.
    void typeGeometry(int i, QLineEdit *field, const QString &keys)
    {
        scrollAndClick(i);
        typeAndEnter(field, keys);
    }

    // The element's rectangle as its map records it.
    QRectF mapRect(int i) const
    {
        const Map &m = w.properties.at(i);
        return QRectF(m.value("posx").toDouble(), m.value("posy").toDouble(), m.value("width").toDouble(),
                      m.value("height").toDouble());
    }

    // The element's rectangle on the canvas.
    QRectF itemRect(int i) const
    {
        const BasicShapesItem *item = w.items.at(i);
        return QRectF(item->pos(), item->rect.size());
    }

    // The <pos> and <size> of every element of skin.xml, as the export writes it.
    QList<QRectF> exported()
    {
        QDir().mkpath(w.workpath + "/toexport");
        QString error;
        if (!w.createpng(&error) || !w.createxml(&error))
            qWarning() << error;
        QFile file(w.workpath + "/toexport/skin.xml");
        QDomDocument dom;
        if (!file.open(QIODevice::ReadOnly) || !dom.setContent(&file))
            return {};
        QList<QRectF> rects;
        const QDomNodeList places = dom.elementsByTagName("pos");
        for (int k = 0; k < places.size(); ++k) {
            const QDomElement pos = places.at(k).toElement();
            const QDomElement size = pos.parentNode().firstChildElement("size");
            if (!size.isNull())
                rects << QRectF(pos.attribute("x").toDouble(), pos.attribute("y").toDouble(),
                                size.attribute("width").toDouble(), size.attribute("height").toDouble());
        }
        return rects;
    }
};

QString text(const QRectF &r)
{
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool whole(const QRectF &r)
{
    for (double v : {r.x(), r.y(), r.width(), r.height()})
        if (v != std::trunc(v))
            return false;
    return true;
}

} // namespace

class TstNumbers : public QObject
{
    Q_OBJECT

    // Map, canvas, deck-2 twin and skin.xml hold the same whole pixels for
    // `elements`; the twin mirrors its element across the skin's middle.
    static void agree(Editor &e, const QList<int> &elements, const QString &when)
    {
        const QList<QRectF> exported = e.exported();
        for (int i : elements) {
            const QRectF map = e.mapRect(i);
            const QString what = QString("%1 (%2) %3").arg(i).arg(e.w.properties.at(i).value("type"), when);
            QVERIFY2(whole(map), qPrintable(what + ": the map holds " + text(map)));
            QVERIFY2(e.itemRect(i) == map,
                     qPrintable(what + ": the canvas shows " + text(e.itemRect(i)) + ", the map " + text(map)));
            QVERIFY2(exported.contains(map), qPrintable(what + ": skin.xml lacks " + text(map)));
            const int twin = e.w.get_child(i);
            if (twin < 1)
                continue;
            const QRectF mirrored(e.w.backwidth - map.right(), map.y(), map.width(), map.height());
            QVERIFY2(e.mapRect(twin) == mirrored && e.itemRect(twin) == mirrored && exported.contains(mirrored),
                     qPrintable(QString("%1: its twin's map %2, canvas %3, not the mirror %4")
                                    .arg(what, text(e.mapRect(twin)), text(e.itemRect(twin)), text(mirrored))));
        }
    }

private slots:
    void initTestCase() { seedSkinSize(); }

    // Keys that are no part of a number are refused as they are typed, with
    // a word in the status bar; what remains is the number stored, shown and
    // exported.
    void numberFieldsTakeNumbersOnly_data()
    {
        QTest::addColumn<QString>("command"); // empty: the skin panel
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<double>("copy");    // the canvas item's value
        QTest::addColumn<bool>("refused");   // a key was refused
        QTest::newRow("width, a letter O for a zero") << "onnewbuttonaction_triggered" << "item_width" << "12O"
                                                      << "width" << "12" << 12.0 << true;
        QTest::newRow("width, clean") << "onnewbuttonaction_triggered" << "item_width" << "64" << "width" << "64"
                                      << 64.0 << false;
        QTest::newRow("x, a letter inside") << "onnewbuttonaction_triggered" << "item_xpos" << "1O0" << "posx" << "10"
                                            << 10.0 << true;
        QTest::newRow("height, a comma") << "onnewbuttonaction_triggered" << "item_height" << "4,5" << "height"
                                         << "45" << 45.0 << true;
        QTest::newRow("corner radius, a letter") << "onnewbuttonaction_triggered" << "item_border_radius" << "9x"
                                                 << "radius" << "9" << 9.0 << true;
        QTest::newRow("meter cell radius, whole numbers only")
            << "onnewvumeteraction_triggered" << "item_border_width" << "2.5" << "cellradius" << "25" << 25.0 << true;
        QTest::newRow("cue marker, a fraction and a letter")
            << "onnewsongposaction_triggered" << "cuemarker_size" << "7.5w" << "cuemarkersize" << "7.5" << 7.5
            << true;
        QTest::newRow("skin width, a letter") << "" << "skinwidth_edit" << "1000O" << "width" << "1000" << 1000.0
                                              << true;
    }
    void numberFieldsTakeNumbersOnly()
    {
        QFETCH(QString, command);
        QFETCH(QString, field);
        QFETCH(QString, keys);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(double, copy);
        QFETCH(bool, refused);
        Editor e;
        int i = 0;
        if (!command.isEmpty()) {
            QVERIFY(QMetaObject::invokeMethod(&e.w, qPrintable(command)));
            i = 1;
            e.scrollAndClick(i);
        }
        auto *line = e.w.findChild<QLineEdit *>(field);
        QVERIFY(line && line->isEnabledTo(&e.w));
        e.w.statusBar()->clearMessage();
        typeKeys(line, keys);
        QCOMPARE(e.w.statusBar()->currentMessage().contains("number"), refused);
        QTest::keyClick(line, Qt::Key_Return);

        QCOMPARE(line->text(), stored);
        QCOMPARE(e.w.properties.at(i).value(key), stored);
        const BasicShapesItem *item = e.w.items.at(i);
        const QMap<QString, double> copies = {
            {"width", i == 0 ? double(e.w.backwidth) : item->rect.width()},
            {"posx", item->x()},
            {"height", item->rect.height()},
            {"radius", item->radius},
            {"cellradius", item->cellradius},
            {"cuemarkersize", item->cuemarkersize}};
        QCOMPARE(copies.value(key), copy);
        const int twin = e.w.get_child(i);
        if (twin > 0 && key != "posx")
            QCOMPARE(e.w.properties.at(twin).value(key), stored);
        if (i > 0)
            agree(e, {i}, "after typing " + keys);
    }

    // Text that reaches a number field whole, pasted from the clipboard, is
    // refused: the field, the element and its twin keep their value.
    void pastedTextIsRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("pasted");
        QTest::newRow("a word into the width") << "item_width" << "width" << "wide";
        QTest::newRow("a number with a unit into x") << "item_xpos" << "posx" << "100px";
        QTest::newRow("a letter O into the height") << "item_height" << "height" << "4O";
        QTest::newRow("a word into the radius") << "item_border_radius" << "radius" << "round";
    }
    void pastedTextIsRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, key);
        QFETCH(QString, pasted);
        Editor e;
        e.w.onnewbuttonaction_triggered();
        e.scrollAndClick(1);
        const QList<Map> before = e.w.properties;
        const QRectF rect = e.itemRect(1);
        auto *line = e.w.findChild<QLineEdit *>(field);
        const QString shown = line->text();
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(line, Qt::Key_Return);
        QTest::keyClick(line, Qt::Key_Tab);

        QVERIFY2(e.w.statusBar()->currentMessage().contains("number"),
                 qPrintable("status bar: " + e.w.statusBar()->currentMessage()));
        QCOMPARE(line->text(), shown);
        QCOMPARE(e.w.properties.at(1).value(key), before.at(1).value(key));
        QCOMPARE(e.w.properties.at(2).value(key), before.at(2).value(key));
        QCOMPARE(e.itemRect(1), rect);
    }

    // A number the skin cannot hold is refused as the skin panel refuses a
    // side: a word in the status bar, the field shows the value again, and
    // the element and its twin keep theirs. An element's side is a side by
    // the skin's rule, 1 to 1000000; a radius, a border and a cue line's
    // width are never negative, a cue marker's size is a pixel at least,
    // none larger than a file keeps. The edges are taken, the twin following.
    void valuesNoSkinHoldsAreRefused_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::addColumn<QString>("note");   // of a refusal
        const QString button = "onnewbuttonaction_triggered";
        const QString side = "is not a %1 from 1 to 1000000 pixels";
        for (const char *field : {"item_width", "item_height"}) {
            const QString key = field == QByteArray("item_width") ? "width" : "height";
            for (const char *typed : {"0", "-40", "0.5", "1000000.5", "1000001", "99999999"})
                QTest::addRow("%s %s", field, typed) << button << field << key << typed << "" << side.arg(key);
            QTest::addRow("%s 1", field) << button << field << key << "1" << "1" << "";
            QTest::addRow("%s 1000000", field) << button << field << key << "1000000" << "1e+06" << "";
            QTest::addRow("%s 999999.5", field) << button << field << key << "999999.5" << "1e+06" << "";
        }
        const QString size = "is not a size from 0 to 1000000";
        QTest::newRow("radius -5") << button << "item_border_radius" << "radius" << "-5" << "" << size;
        QTest::newRow("radius -0.5") << button << "item_border_radius" << "radius" << "-0.5" << "" << size;
        QTest::newRow("radius 1000001") << button << "item_border_radius" << "radius" << "1000001" << "" << size;
        QTest::newRow("radius 0") << button << "item_border_radius" << "radius" << "0" << "0" << "";
        QTest::newRow("radius 1000000") << button << "item_border_radius" << "radius" << "1000000" << "1000000"
                                        << "";
        QTest::newRow("border -5") << button << "item_border_width" << "borderwd" << "-5" << "" << size;
        QTest::newRow("border 0") << button << "item_border_width" << "borderwd" << "0" << "0" << "";
        QTest::newRow("fader border -5")
            << "onnewfaderaction_triggered" << "item_border_width" << "borderwd" << "-5" << "" << size;
        QTest::newRow("meter cell radius -1")
            << "onnewvumeteraction_triggered" << "item_border_width" << "cellradius" << "-1" << "" << size;
        // A cue marker is drawn, cut from the sheet and named in skin.xml a
        // whole pixel wide at least.
        const QString drawn = "is not a size from 1 to 1000000";
        for (const char *typed : {"-7.5", "0", "-0", "0.5", "1000001"})
            QTest::addRow("cue marker size %s", typed)
                << "onnewsongposaction_triggered" << "cuemarker_size" << "cuemarkersize" << typed << "" << drawn;
        for (const char *typed : {"1", "1000000"})
            QTest::addRow("cue marker size %s", typed)
                << "onnewsongposaction_triggered" << "cuemarker_size" << "cuemarkersize" << typed << typed << "";
        QTest::newRow("cue marker line -1")
            << "onnewsongposaction_triggered" << "cuemarker_line" << "cuemarkerline" << "-1" << "" << size;
        QTest::newRow("cue marker line 0")
            << "onnewsongposaction_triggered" << "cuemarker_line" << "cuemarkerline" << "0" << "0" << "";
    }
    void valuesNoSkinHoldsAreRefused()
    {
        QFETCH(QString, command);
        QFETCH(QString, field);
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, note);
        Editor e;
        e.setSkinSize(1000000, 900);
        QVERIFY(QMetaObject::invokeMethod(&e.w, qPrintable(command)));
        const int twin = e.w.get_child(1);
        QVERIFY(twin > 1);
        e.scrollAndClick(1);
        const QList<Map> before = e.w.properties;
        const QRectF rect = e.itemRect(1);
        auto *line = e.w.findChild<QLineEdit *>(field);
        QVERIFY2(line && line->isEnabled(), qPrintable(field));
        const QString shown = line->text();
        e.w.statusBar()->clearMessage();
        typeAndEnter(line, typed);
        const QString status = e.w.statusBar()->currentMessage();
        if (stored.isEmpty()) {
            QVERIFY2(status.contains("\"" + typed) && status.contains(note)
                         && status.endsWith(": the value stays as it was"),
                     qPrintable(status));
            QCOMPARE(line->text(), shown);
            QCOMPARE(e.w.properties, before);
            QCOMPARE(e.itemRect(1), rect);
        } else {
            QVERIFY2(!status.contains("stays as it was"), qPrintable(status));
            for (int i : {1, twin})
                QCOMPARE(e.w.properties.at(i).value(key), stored);
            // Shown in plain digits, as typed whole.
            QCOMPARE(line->text(), QString::number(e.w.properties.at(1).value(key).toDouble(), 'f', 0));
        }
    }

    // A field emptied, or left at a lone minus, takes nothing: left with Tab
    // or Enter it shows the element's value again, as the skin's fields do,
    // where it stood empty beside an element that kept its value.
    void fieldsLeftUnfinishedShowTheValueAgain_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("tab"); // left with Tab, not Enter
        const QString button = "onnewbuttonaction_triggered", songpos = "onnewsongposaction_triggered";
        const struct
        {
            QString command;
            const char *field;
        } fields[] = {{button, "item_xpos"},          {button, "item_ypos"},         {button, "item_width"},
                      {button, "item_height"},        {button, "item_border_radius"}, {button, "item_border_width"},
                      {songpos, "cuemarker_size"}, {songpos, "cuemarker_line"}};
        for (const auto &f : fields) {
            QTest::addRow("%s emptied, Tab", f.field) << f.command << f.field << "" << true;
            QTest::addRow("%s emptied, Enter", f.field) << f.command << f.field << "" << false;
        }
        QTest::newRow("item_width minus, Tab") << button << "item_width" << "-" << true;
        QTest::newRow("cuemarker_size minus, Enter") << songpos << "cuemarker_size" << "-" << false;
    }
    void fieldsLeftUnfinishedShowTheValueAgain()
    {
        QFETCH(QString, command);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(bool, tab);
        Editor e;
        QVERIFY(QMetaObject::invokeMethod(&e.w, qPrintable(command)));
        e.scrollAndClick(1);
        const QList<Map> before = e.w.properties;
        const QRectF rect = e.itemRect(1);
        auto *line = e.w.findChild<QLineEdit *>(field);
        QVERIFY2(line && line->isEnabled(), qPrintable(field));
        const QString shown = line->text();
        QVERIFY(!shown.isEmpty());
        e.w.statusBar()->clearMessage();
        QApplication::setActiveWindow(&e.w);
        line->setFocus();
        QVERIFY(line->hasFocus());
        typeKeys(line, typed);
        QCOMPARE(line->text(), typed);
        QTest::keyClick(line, tab ? Qt::Key_Tab : Qt::Key_Return);
        QCOMPARE(line->hasFocus(), !tab);
        QCOMPARE(line->text(), shown);
        QCOMPARE(e.w.properties, before);
        QCOMPARE(e.itemRect(1), rect);
        QCOMPARE(e.w.statusBar()->currentMessage(), QString());
    }

    // A field shows the number it takes in plain digits, whatever text the
    // project file holds; left as it shows (a click into it and Tab, or
    // Enter), it takes nothing: the map keeps the file's text, the twin
    // stays, the project is unchanged and saves as it was opened.
    void fieldsLeftAsShownTakeNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed"); // before the file is saved
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("file"); // what the file then holds instead
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("tab"); // left with Tab, not Enter
        for (const bool tab : {true, false}) {
            const char *how = tab ? "Tab" : "Enter";
            QTest::addRow("x 1e3, %s", how) << "item_xpos" << "1000" << "posx" << "1e3" << "1000" << tab;
            QTest::addRow("x 300.5, %s", how) << "item_xpos" << "300" << "posx" << "300.5" << "300.5" << tab;
            QTest::addRow("y 2.5e2, %s", how) << "item_ypos" << "250" << "posy" << "2.5e2" << "250" << tab;
            QTest::addRow("width 1.2e2, %s", how) << "item_width" << "120" << "width" << "1.2e2" << "120" << tab;
            QTest::addRow("height 4e1, %s", how) << "item_height" << "40" << "height" << "4e1" << "40" << tab;
            QTest::addRow("radius 5e0, %s", how) << "item_border_radius" << "5" << "radius" << "5e0" << "5" << tab;
        }
    }
    void fieldsLeftAsShownTakeNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, key);
        QFETCH(QString, file);
        QFETCH(QString, shown);
        QFETCH(bool, tab);
        const QString path = testenv::home().filePath(QStringLiteral("shown.lfp"));
        {
            Editor e;
            e.w.onnewbuttonaction_triggered();
            e.typeGeometry(1, e.w.findChild<QLineEdit *>(field), typed);
            QCOMPARE(e.w.properties.at(1).value(key), typed);
            QVERIFY(e.w.saveproject(path));
        }
        // The deck-1 element's line says the same number in other words.
        QByteArray bytes = readAll(path);
        const int from = bytes.indexOf("item=0\r\n"), to = bytes.indexOf("item=1\r\n");
        const QByteArray written = "\n" + key.toLatin1() + "=" + typed.toLatin1() + "\r\n";
        const int at = bytes.indexOf(written, from);
        QVERIFY(from > 0 && at > from && at < to);
        bytes.replace(at, written.size(), "\n" + key.toLatin1() + "=" + file.toLatin1() + "\r\n");
        writeAll(path, bytes);

        Editor e;
        e.dialogs.files << path;
        e.w.on_actionOpen_triggered();
        QCOMPARE(e.dialogs.asked.size(), 1); // the file dialog only
        QVERIFY(!e.w.projectchanged());
        const QList<Map> opened = e.w.properties;
        const QRectF twin = e.itemRect(2);
        e.scrollAndClick(1);
        auto *line = e.w.findChild<QLineEdit *>(field);
        QCOMPARE(line->text(), shown);
        QTest::mouseClick(line, Qt::LeftButton);
        QVERIFY(line->hasFocus());
        QTest::keyClick(line, tab ? Qt::Key_Tab : Qt::Key_Return);
        QCOMPARE(e.w.properties, opened);
        QCOMPARE(e.itemRect(2), twin);
        QVERIFY(!e.w.projectchanged());
        QVERIFY(e.w.saveproject(path));
        QCOMPARE(readAll(path), bytes);
    }

    // A spin box shows the number the element takes from a file's value,
    // by its key's rule (a size cuts "40.5" to 40, as the canvas draws it);
    // Open holds the value to the box's range (see tst_elementsides). Left at
    // what it shows it takes nothing, whatever the file holds beyond that; a
    // step takes the number one step from what it showed.
    void spinBoxesShowFileValues_data()
    {
        QTest::addColumn<QString>("spin");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("shows");
        QTest::newRow("angle at the top of its range") << "knob_angle" << "angle" << "180" << 180;
        QTest::newRow("angle with a leading zero") << "knob_angle" << "angle" << "0135" << 135;
        QTest::newRow("angle with a plus sign") << "knob_angle" << "angle" << "+40" << 40;
        QTest::newRow("knob size, a fraction") << "knob_size" << "knobsize" << "40.5" << 40;
        QTest::newRow("knob size, a fraction below the top") << "knob_size" << "knobsize" << "98.5" << 98;
        QTest::newRow("ring size, a fraction with a leading zero") << "ring_size" << "ringsize" << "012.9" << 12;
        QTest::newRow("ring size in exponent form") << "ring_size" << "ringsize" << "4.5e1" << 45;
    }
    void spinBoxesShowFileValues()
    {
        QFETCH(QString, spin);
        QFETCH(QString, key);
        QFETCH(QString, file);
        QFETCH(int, shows);
        const QString path = testenv::home().filePath(QStringLiteral("spin.lfp"));
        {
            Editor e;
            e.w.onnewknobaction_triggered();
            QVERIFY(e.w.saveproject(path));
        }
        QByteArray bytes = readAll(path);
        const int from = bytes.indexOf("item=0\r\n"), to = bytes.indexOf("item=1\r\n");
        const int at = bytes.indexOf("\n" + key.toLatin1() + "=", from) + 1;
        QVERIFY(from > 0 && at > from && at < to);
        bytes.replace(at, bytes.indexOf('\n', at) + 1 - at, key.toLatin1() + "=" + file.toLatin1() + "\r\n");
        writeAll(path, bytes);

        Editor e;
        e.dialogs.files << path;
        e.w.on_actionOpen_triggered();
        QCOMPARE(e.w.properties.at(1).value(key), file);
        const QList<Map> opened = e.w.properties;
        e.scrollAndClick(1);
        auto *box = e.w.findChild<QSpinBox *>(spin);
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->value(), shows);
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(box->hasFocus());
        QTest::keyClick(box, Qt::Key_Tab);
        QCOMPARE(e.w.properties, opened);
        QVERIFY(!e.w.projectchanged());

        // A step goes from what the box showed, down from its top.
        const int step = shows == box->maximum() ? -1 : 1;
        box->setFocus();
        QTest::keyClick(box, step < 0 ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(e.w.properties.at(1).value(key), QString::number(shows + step));
    }

    // The largest place a skin takes shows whole in plain digits, as typed.
    void largestPlaceShowsInPlainDigits()
    {
        Editor e;
        e.setSkinSize(1000000, 900);
        e.w.onnewbuttonaction_triggered();
        e.typeGeometry(1, e.w.ui->item_xpos, "1000000");
        QCOMPARE(e.w.items.at(1)->x(), 1000000.0);
        QCOMPARE(e.w.ui->item_xpos->text(), QString("1000000"));
        e.scrollAndClick(1);
        QCOMPARE(e.w.ui->item_xpos->text(), QString("1000000"));
    }

    // A fraction typed into a geometry field is taken up to the whole pixel
    // the canvas shows, at once everywhere; clicking the element again
    // moves nothing.
    void fractionsAgreeEverywhere_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<Map>("stored");
        const QString button = "onnewbuttonaction_triggered";
        QTest::newRow("width") << button << "item_width" << "12.5" << Map{{"width", "13"}};
        QTest::newRow("x") << button << "item_xpos" << "100.5" << Map{{"posx", "101"}};
        QTest::newRow("y") << button << "item_ypos" << "40.5" << Map{{"posy", "41"}};
        QTest::newRow("height") << button << "item_height" << "20.2" << Map{{"height", "21"}};
        QTest::newRow("round button width") << "onnewroundbuttonaction_triggered" << "item_width" << "50.5"
                                            << Map{{"width", "51"}, {"height", "51"}};
        QTest::newRow("logo width") << "onnewlogoaction_triggered" << "item_width" << "201.5"
                                    << Map{{"width", "202"}, {"height", "51"}};
        QTest::newRow("fader x") << "onnewfaderaction_triggered" << "item_xpos" << "60.7" << Map{{"posx", "61"}};
    }
    void fractionsAgreeEverywhere()
    {
        QFETCH(QString, command);
        QFETCH(QString, field);
        QFETCH(QString, keys);
        QFETCH(Map, stored);
        Editor e;
        QVERIFY(QMetaObject::invokeMethod(&e.w, qPrintable(command)));
        const int twin = e.w.get_child(1);
        auto *line = e.w.findChild<QLineEdit *>(field);
        e.typeGeometry(1, line, keys);
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            QCOMPARE(e.w.properties.at(1).value(it.key()), it.value());
        const QMap<QString, QString> keyOf = {
            {"item_xpos", "posx"}, {"item_ypos", "posy"}, {"item_width", "width"}, {"item_height", "height"}};
        QCOMPARE(line->text(), stored.value(keyOf.value(field)));
        agree(e, {1}, "after typing " + keys);

        const QList<Map> maps = e.w.properties;
        QList<QRectF> rects;
        for (int i : {1, twin})
            rects << (i > 0 ? e.itemRect(i) : QRectF());
        e.scrollAndClick(1);
        for (int n = 0; n < 2; ++n) {
            const int i = QList<int>{1, twin}.at(n);
            if (i < 1)
                continue;
            QCOMPARE(e.itemRect(i), rects.at(n));
            for (const QString &key : {"posx", "posy", "width", "height"})
                QCOMPARE(e.w.properties.at(i).value(key), maps.at(i).value(key));
        }
    }

    // Members keep their whole-pixel size and place when grouped, when the
    // group is clicked, dissolved, and rebuilt by Open.
    void groupingKeepsMembers_data()
    {
        QTest::addColumn<QRectF>("a");
        QTest::addColumn<QRectF>("b");
        QTest::newRow("120 wide beside an element at 401") << QRectF(100, 40, 120, 35) << QRectF(401, 40, 70, 35);
        QTest::newRow("a share double precision alone misses")
            << QRectF(300, 40, 120, 35) << QRectF(401, 80, 50, 35);
        QTest::newRow("120 high above an element at y 401") << QRectF(40, 100, 70, 120) << QRectF(200, 401, 100, 70);
    }
    void groupingKeepsMembers()
    {
        QFETCH(QRectF, a);
        QFETCH(QRectF, b);
        Editor e;
        QTemporaryDir folder;
        const QList<int> members = {1, 3};
        const QList<QRectF> places = {a, b};
        for (int n = 0; n < 2; ++n) {
            const QRectF r = places.at(n);
            e.w.onnewbuttonaction_triggered();
            e.typeGeometry(members.at(n), e.w.ui->item_width, QString::number(r.width()));
            typeAndEnter(e.w.ui->item_height, QString::number(r.height()));
            typeAndEnter(e.w.ui->item_xpos, QString::number(r.x()));
            typeAndEnter(e.w.ui->item_ypos, QString::number(r.y()));
        }
        const auto unchanged = [&](MainWindow &w, const QString &when) {
            for (int n = 0; n < 2; ++n) {
                const int m = members.at(n);
                const Map &map = w.properties.at(m);
                const QRectF got(map.value("posx").toDouble(), map.value("posy").toDouble(),
                                 map.value("width").toDouble(), map.value("height").toDouble());
                QVERIFY2(got == places.at(n),
                         qPrintable(QString("member %1 %2: %3, was %4").arg(m).arg(when, text(got), text(places.at(n)))));
                const BasicShapesItem *item = w.items.at(m);
                QVERIFY2(QRectF(item->pos(), item->rect.size()) == places.at(n),
                         qPrintable(QString("member %1 %2: the canvas shows %3")
                                        .arg(m)
                                        .arg(when, text(QRectF(item->pos(), item->rect.size())))));
            }
        };

        select(e.w, members);
        e.w.ui->actionGroupItems->trigger();
        const int g = e.w.properties.size() - 1;
        QCOMPARE(e.w.get_complex_items(g), members);
        unchanged(e.w, "grouped");
        e.scrollAndClick(g);
        unchanged(e.w, "after a click on the group");
        agree(e, members, "grouped");

        e.dialogs.files << folder.filePath("group.lfp");
        QVERIFY(e.w.on_actionSave_As_triggered());
        Editor opened;
        opened.dialogs.files << folder.filePath("group.lfp");
        opened.w.on_actionOpen_triggered();
        QCOMPARE(opened.w.complexlist, e.w.complexlist);
        opened.scrollAndClick(g);
        unchanged(opened.w, "after Open and a click on the group");

        e.w.ui->actionGroupItems->trigger();
        QVERIFY(e.w.get_complex_items(g).isEmpty());
        unchanged(e.w, "after ungrouping");
        agree(e, members, "ungrouped");
    }

    // With snap on, a drag through a zoomed view ends on a grid line even
    // where the pointer stops a fraction past one.
    void snappedDragStandsOnTheGrid_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("grid");
        for (double zoom : {1.5, 2.5, 0.8})
            for (int grid : {10, 20})
                QTest::addRow("zoom %g, grid %d", zoom, grid) << zoom << grid;
    }
    void snappedDragStandsOnTheGrid()
    {
        QFETCH(double, zoom);
        QFETCH(int, grid);
        Editor e;
        e.w.onnewbuttonaction_triggered();
        e.typeGeometry(1, e.w.ui->item_xpos, "104");
        typeAndEnter(e.w.ui->item_ypos, "104");
        e.w.gridsnap = true;
        e.w.ui->gridsizebox->setValue(grid);
        e.scrollAndClick(1);

        BasicShapesItem *item = e.w.items.at(1);
        QGraphicsView &view = e.view();
        view.setTransform(QTransform::fromScale(zoom, zoom));
        view.centerOn(item);
        const QPoint from = view.mapFromScene(item->mapToScene(item->rect.center()));
        // The pointer stops where the item's corner would be a fraction past
        // a grid line, two lines further on.
        QPoint to = from;
        const auto past = [&](double start, double moved) {
            const double c = start + moved;
            return c - std::floor(c) > 0 && int(std::floor(c)) % grid == 0 && moved > grid;
        };
        bool found = false;
        for (int d = 1; d < 200 && !found; ++d) {
            to = from + QPoint(d, d);
            const QPointF moved = view.mapToScene(to) - view.mapToScene(from);
            found = past(104, moved.x()) && past(104, moved.y());
        }
        QVERIFY(found && view.viewport()->rect().contains(to));
        viewDrag(view, from, to, 4);

        QVERIFY(item->pos() != QPointF(104, 104));
        QVERIFY2(int(item->x()) % grid == 0 && int(item->y()) % grid == 0 && whole(e.itemRect(1)),
                 qPrintable("the element stands at " + text(e.itemRect(1))));
        agree(e, {1}, "after the drag");
    }
};

LUMAFORM_TEST_MAIN(TstNumbers)
#include "tst_numbers.moc"
