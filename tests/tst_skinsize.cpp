// The skin's size is one fact, and always one a skin can have. A project
// file or a background template without a usable size gives the skin the
// default size for that side and says so; the skin panel refuses a side no
// skin can have; the export refuses a skin below a pixel. When the size
// changes, every deck-2 twin follows it at once, so that a later click or
// rubber band moves nothing and Save writes the same either way. The editor
// starts on a skin of 1366 x 768, the default size of these tests.
#include "testenv.h"

#include "editorfixture.h"
#include "knobskins.h"
#include "palettecommands.h"
#include "scripteddialogs.h"
#include "toldrepairs.h"
#include "testfiles.h"
#include "viewmouse.h"
#include "zipentries.h"

#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "elements/skinsize.h"
#include "ui_mainwindow.h"

#include <QComboBox>
#include <QDomDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace {

using Map = QMap<QString, QString>;

constexpr int DefaultWidth = 1366;
constexpr int DefaultHeight = 768;

ScriptedDialogs *script = nullptr;

QString templatePath()
{
    return home() + "/Documents/Lumaform/Custom Elements/tbackgrounddefault.lfd";
}

// The deck-2 twins on the canvas.
QList<int> twins(const MainWindow &w)
{
    QList<int> list;
    for (int i = 1; i < w.properties.size(); ++i)
        if (w.properties.at(i).value("deck") == "2" && w.items.at(i)->scene())
            list << i;
    return list;
}

// Every element on the canvas stands where its map says.
void drawnAsRecorded(const ShownEditor &e)
{
    for (int i = 1; i < e.w.items.size(); ++i) {
        if (!e.w.items.at(i)->scene())
            continue;
        QVERIFY2(e.w.items.at(i)->pos() == e.placeOf(i),
                 qPrintable(QStringLiteral("element %1 is drawn at %2,%3, its map says %4,%5")
                                .arg(i)
                                .arg(e.w.items.at(i)->x())
                                .arg(e.w.items.at(i)->y())
                                .arg(e.placeOf(i).x())
                                .arg(e.placeOf(i).y())));
    }
}

// The background block of a project file's text (its lines up to "item=0").
QByteArray backgroundBlock(const QByteArray &project)
{
    return project.left(project.indexOf("item=0\r\n"));
}

// A project of a skin of 1366 x 768 with a knob at (500, 300), saved; its
// background block's size lines then replaced by `size` (CR LF lines, or
// nothing), as a hand or another tool edits it.
QString projectWithSize(const QString &name, const QByteArray &size)
{
    const QString path = home() + "/" + name + ".lfp";
    {
        ShownEditor e;
        knobAt(e, 500, 300);
        script->files << path;
        if (!e.w.on_actionSave_As_triggered())
            qFatal("cannot save %s", qPrintable(path));
    }
    QByteArray text = readAll(path);
    const int end = text.indexOf("item=0\r\n");
    QByteArray back = text.left(end);
    back.replace("width=" + QByteArray::number(DefaultWidth) + "\r\n", "");
    back.replace("height=" + QByteArray::number(DefaultHeight) + "\r\n", "");
    writeAll(path, back + size + text.mid(end));
    return path;
}

// A drag of element i 10 view pixels right at 1:1 moves it those pixels.
void dragMovesTenPixels(ShownEditor &e, int i)
{
    e.zoomOneToOne();
    e.scrollTo(i);
    const QPointF before = e.w.items.at(i)->pos();
    viewDrag(e.view(), e.centreOf(i), e.centreOf(i) + QPoint(10, 0), 5);
    const double step = e.w.items.at(i)->x() - before.x();
    QVERIFY2(step > 0 && step <= 10 + e.w.gridsize,
             qPrintable(QStringLiteral("a 10 px drag moved it %1 px").arg(step)));
    QCOMPARE(e.w.items.at(i)->y(), before.y());
    drawnAsRecorded(e);
}

QStringList exportAs(MainWindow &w, const QString &name)
{
    return exportAs(*script, w, name);
}

// The <skin> element's width and height in a package's skin.xml.
QSize exportedSize(const QString &name)
{
    QDomDocument xml;
    xml.setContent(unzip(packagePath(name)).value("skin.xml"));
    const QDomElement skin = xml.documentElement();
    return QSize(skin.attribute("width").toInt(), skin.attribute("height").toInt());
}

} // namespace

class TstSkinSize : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        seedSkinSize(DefaultWidth, DefaultHeight);
        script = new ScriptedDialogs;
    }
    void cleanupTestCase() { delete script; }
    void cleanup() { QFile::remove(templatePath()); }

    // Opened, a project whose skin has no usable width or height takes the
    // default for that side, says so, and the canvas is the skin: its knob
    // drags as on any skin, and Save writes the size it now has.
    void openWithoutUsableSize_data()
    {
        QTest::addColumn<QByteArray>("size");
        QTest::addColumn<QSize>("skin");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("no size") << QByteArray() << QSize(DefaultWidth, DefaultHeight)
                                 << QStringList{"had no width", "had no height"};
        QTest::newRow("a word") << QByteArray("width=wide\r\nheight=900\r\n") << QSize(DefaultWidth, 900)
                                << QStringList{"width \"wide\""};
        QTest::newRow("negative") << QByteArray("width=-100\r\nheight=900\r\n") << QSize(DefaultWidth, 900)
                                  << QStringList{"width \"-100\""};
        QTest::newRow("height 0") << QByteArray("width=2000\r\nheight=0\r\n") << QSize(2000, DefaultHeight)
                                  << QStringList{"height \"0\""};
        QTest::newRow("below a pixel") << QByteArray("width=2000\r\nheight=0.5\r\n") << QSize(2000, DefaultHeight)
                                       << QStringList{"height \"0.5\""};
        // Told as the file has it, though the reader holds 0 for it.
        QTest::newRow("too large") << QByteArray("width=5000000\r\nheight=900\r\n") << QSize(DefaultWidth, 900)
                                   << QStringList{"width \"5000000\""};
        QTest::newRow("a fraction too large") << QByteArray("width=1000000.5\r\nheight=900\r\n")
                                              << QSize(DefaultWidth, 900) << QStringList{"width \"1000000.5\""};
        QTest::newRow("a percent sign") << QByteArray("width=%2%1\r\nheight=900\r\n") << QSize(DefaultWidth, 900)
                                        << QStringList{"width \"%2%1\" is not a size from 1 to 1000000"};
        // Quoted by its beginning: whole, it took the message seconds to lay out.
        QTest::newRow("five million digits") << "width=" + QByteArray(5000000, '9') + "\r\nheight=900\r\n"
                                             << QSize(DefaultWidth, 900)
                                             << QStringList{"width \"" + QString(24, '9') + QChar(0x2026) + "\""};
    }
    void openWithoutUsableSize()
    {
        QFETCH(QByteArray, size);
        QFETCH(QSize, skin);
        QFETCH(QStringList, told);
        const QString path = projectWithSize(QTest::currentDataTag(), size);
        ShownEditor e;
        script->asked.clear();
        script->files << path;
        e.w.statusBar()->clearMessage();
        e.w.on_actionOpen_triggered();
        const QString repaired = toldRepairs(e.w, *script, QString(), 1);
        for (const QString &said : told)
            QVERIFY2(repaired.contains(said), qPrintable(repaired.left(1000)));
        QVERIFY2(repaired.size() < 1000, qPrintable(repaired.left(1000)));
        QCOMPARE(QSize(e.w.backwidth, e.w.backheight), skin);
        QCOMPARE(e.w.scene->sceneRect(), QRectF(QPointF(0, 0), skin));
        QCOMPARE(e.w.items.at(0)->rect, QRectF(QPointF(0, 0), skin));
        QCOMPARE(e.w.ui->skinwidth_edit->text(), QString::number(skin.width()));
        QCOMPARE(e.w.ui->skinheight_edit->text(), QString::number(skin.height()));

        const int knob = 1;
        QCOMPARE(e.w.items.at(knob)->pos(), QPointF(500, 300));
        dragMovesTenPixels(e, knob);

        QVERIFY(e.w.saveproject(path));
        const QByteArray back = backgroundBlock(readAll(path));
        QVERIFY(back.contains("width=" + QByteArray::number(skin.width()) + "\r\n"));
        QVERIFY(back.contains("height=" + QByteArray::number(skin.height()) + "\r\n"));
    }

    // A background template without a usable size gives New, and the start,
    // the default size for that side, told in the status bar.
    void templateWithoutUsableSize_data()
    {
        QTest::addColumn<bool>("atStart");
        QTest::addColumn<QByteArray>("size");
        QTest::addColumn<QSize>("skin");
        QTest::addColumn<QString>("told"); // the template's own text
        for (bool atStart : {false, true}) {
            const char *when = atStart ? "start" : "New";
            QTest::addRow("%s, no size", when) << atStart << QByteArray() << QSize(DefaultWidth, DefaultHeight)
                                               << "no width and no height";
            QTest::addRow("%s, a word", when) << atStart << QByteArray("width=wide\r\nheight=1000\r\n")
                                              << QSize(DefaultWidth, 1000) << "width \"wide\"";
            QTest::addRow("%s, negative", when) << atStart << QByteArray("width=2400\r\nheight=-100\r\n")
                                                << QSize(2400, DefaultHeight) << "height \"-100\"";
            // Numbers no file keeps, which every reader of a template takes as 0.
            for (const char *side : {"1000001", "1000000.5", "NaN", "inf"})
                QTest::addRow("%s, %s", when, side)
                    << atStart << QByteArray("width=2400\r\nheight=") + side + "\r\n" << QSize(2400, DefaultHeight)
                    << QStringLiteral("height \"%1\"").arg(side);
            QTest::addRow("%s, a million digits", when)
                << atStart << "width=" + QByteArray(1000000, '7') + "\r\nheight=900\r\n" << QSize(DefaultWidth, 900)
                << "width \"" + QString(24, '7') + QChar(0x2026) + "\"";
        }
    }
    void templateWithoutUsableSize()
    {
        QFETCH(bool, atStart);
        QFETCH(QByteArray, size);
        QFETCH(QSize, skin);
        QFETCH(QString, told);
        writeAll(templatePath(), "type=back\r\nposx=0\r\nposy=0\r\n" + size + "fill=#ff202020\r\n");
        script->asked.clear();
        ShownEditor e;
        if (!atStart) {
            e.setSkinSize(3000, 2000);
            e.w.statusBar()->clearMessage();
            script->asked.clear();
            e.w.on_actionNew_triggered();
        }
        const QString note = toldRepairs(e.w, *script, atStart ? "Status :" : "");
        QVERIFY2(note.contains("tbackgrounddefault.lfd gives the skin " + told + ": it takes the default"),
                 qPrintable(note));
        // Read whole in the status bar of the window as it first shows.
        if (note == e.w.statusBar()->currentMessage()) {
            const int wide = e.w.statusBar()->fontMetrics().horizontalAdvance(note);
            QVERIFY2(wide < e.w.statusBar()->width() - 20,
                     qPrintable(QStringLiteral("%1 pixels of text in %2").arg(wide).arg(e.w.statusBar()->width())));
        }
        QCOMPARE(QSize(e.w.backwidth, e.w.backheight), skin);
        QCOMPARE(e.w.scene->sceneRect(), QRectF(QPointF(0, 0), skin));
        QCOMPARE(e.w.properties.at(0).value("width"), QString::number(skin.width()));
        QCOMPARE(e.w.properties.at(0).value("height"), QString::number(skin.height()));
        dragMovesTenPixels(e, knobAt(e, 500, 300));
    }

    // The skin panel takes a side from 1 to 1,000,000 pixels. Anything else
    // typed is refused with a word in the status bar, as letters are, and
    // the field shows the skin's side again; an emptied field too, once left.
    void panelRefusesSidesNoSkinHas_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("said");
        QTest::addColumn<bool>("left"); // left with Tab, not Enter
        for (const char *field : {"skinwidth_edit", "skinheight_edit"}) {
            for (const char *typed : {"0", "-5", "-500", "0.5", "0.99999999", "1000000.5", "1000001", "5000000",
                                      "999999999"})
                QTest::addRow("%s %s", field, typed) << field << typed << true << false;
            QTest::addRow("%s emptied", field) << field << "" << false << false;
            QTest::addRow("%s emptied and left", field) << field << "" << false << true;
            QTest::addRow("%s 0 and left", field) << field << "0" << true << true;
        }
    }
    void panelRefusesSidesNoSkinHas()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(bool, said);
        QFETCH(bool, left);
        ShownEditor e;
        const int knob = knobAt(e, 500, 300);
        const QList<Map> maps = e.w.properties;
        auto *edit = e.w.findChild<QLineEdit *>(field);
        const QString shown = edit->text();
        e.w.statusBar()->clearMessage();
        if (left) {
            QApplication::setActiveWindow(&e.w);
            edit->setFocus();
            QVERIFY(edit->hasFocus());
            typeKeys(edit, typed);
            QTest::keyClick(edit, Qt::Key_Tab);
            QVERIFY(!edit->hasFocus());
        } else {
            typeAndEnter(edit, typed);
        }
        QCOMPARE(edit->text(), shown);
        QCOMPARE(QSize(e.w.backwidth, e.w.backheight), QSize(DefaultWidth, DefaultHeight));
        QCOMPARE(e.w.scene->sceneRect(), QRectF(0, 0, DefaultWidth, DefaultHeight));
        QCOMPARE(e.w.properties, maps);
        const QString status = e.w.statusBar()->currentMessage();
        QVERIFY2(status.contains("is not a skin") == said, qPrintable(status));
        QVERIFY2(status.contains("the value stays as it was") == said, qPrintable(status));
        dragMovesTenPixels(e, knob);
    }

    // A side a skin can have is taken, with a fraction as typed; the canvas
    // follows.
    void panelTakesASkinSide()
    {
        ShownEditor e;
        typeAndEnter(e.w.ui->skinwidth_edit, "1000000");
        typeAndEnter(e.w.ui->skinheight_edit, "640.7");
        QCOMPARE(QSize(e.w.backwidth, e.w.backheight), QSize(1000000, 640));
        QCOMPARE(e.w.properties.at(0).value("height"), QString("640.7"));
        QCOMPARE(e.w.scene->sceneRect(), QRectF(0, 0, 1000000, 640));
        typeAndEnter(e.w.ui->skinwidth_edit, "1");
        QCOMPARE(e.w.backwidth, 1);
        // Its range and its pixels are read from the same value.
        typeAndEnter(e.w.ui->skinwidth_edit, "999999.99");
        QCOMPARE(e.w.backwidth, 999999);
        QCOMPARE(e.w.scene->sceneRect(), QRectF(0, 0, 999999, 640));
        QCOMPARE(e.w.properties.at(0).value("width"), QString("999999.99"));
    }

    // One rule for a side wherever it is given: the number as written, from
    // 1 to 1,000,000, its whole part the skin's pixels.
    void sideRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value"); // 0: no side
        QTest::addColumn<int>("pixels");
        QTest::newRow("whole") << "1366" << 1366.0 << 1366;
        QTest::newRow("a fraction") << "640.7" << 640.7 << 640;
        QTest::newRow("just below the largest") << "999999.99" << 999999.99 << 999999;
        QTest::newRow("the largest") << "1000000" << 1e6 << 1000000;
        QTest::newRow("the least") << "1" << 1.0 << 1;
        QTest::newRow("an exponent") << "1.536e3" << 1536.0 << 1536;
        QTest::newRow("a space before") << " 12" << 12.0 << 12;
        QTest::newRow("a plus") << "+12" << 12.0 << 12;
        for (const char *none : {"0.99999999", "0", "-5", "1000000.5", "1000001", "NaN", "inf", "", "wide", "12O"})
            QTest::newRow(none) << none << 0.0 << 0;
    }
    void sideRule()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(int, pixels);
        const std::optional<double> side = skinsize::side(text);
        QCOMPARE(bool(side), value > 0);
        if (side) {
            QCOMPARE(*side, value);
            QCOMPARE(skinsize::pixels(*side), pixels);
        }
    }

    // A side that the reader takes but the field would not take as typed
    // (an exponent, a space, a plus) shows as the skin's number, without a
    // word in the status bar, and the skin keeps the text it was given until
    // the user changes that side.
    void sideInAnotherForm_data()
    {
        QTest::addColumn<bool>("opened"); // from a project; else from the template at the start
        QTest::addColumn<QByteArray>("size");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("told"); // the start's word in the status bar
        QTest::newRow("template, height 1.536e3, width a word")
            << false << QByteArray("width=wide\r\nheight=1.536e3\r\n") << "height" << "1.536e3" << "1536"
            << "tbackgrounddefault.lfd gives the skin width \"wide\"";
        QTest::newRow("template, width 1e3") << false << QByteArray("width=1e3\r\nheight=700\r\n") << "width"
                                             << "1e3" << "1000" << "Status :";
        QTest::newRow("template, width 6.407e2") << false << QByteArray("width=6.407e2\r\nheight=700\r\n")
                                                 << "width" << "6.407e2" << "640.7" << "Status :";
        QTest::newRow("project, height 1.536e3") << true << QByteArray("width=2000\r\nheight=1.536e3\r\n")
                                                 << "height" << "1.536e3" << "1536" << QString();
        QTest::newRow("project, width with a space") << true << QByteArray("width= 1200\r\nheight=900\r\n")
                                                     << "width" << " 1200" << "1200" << QString();
        QTest::newRow("project, width with a plus") << true << QByteArray("width=+1200\r\nheight=900\r\n")
                                                    << "width" << "+1200" << "1200" << QString();
    }
    void sideInAnotherForm()
    {
        QFETCH(bool, opened);
        QFETCH(QByteArray, size);
        QFETCH(QString, key);
        QFETCH(QString, written);
        QFETCH(QString, shown);
        QFETCH(QString, told);
        QString path;
        if (opened)
            path = projectWithSize(QTest::currentDataTag(), size);
        else
            writeAll(templatePath(), "type=back\r\nposx=0\r\nposy=0\r\n" + size + "fill=#ff202020\r\n");
        script->asked.clear();
        ShownEditor e;
        if (opened) {
            script->asked.clear();
            script->files << path;
            e.w.on_actionOpen_triggered();
            QCOMPARE(script->asked.size(), 1); // the file dialog only
        }
        const QString status = e.w.statusBar()->currentMessage();
        QVERIFY2(!status.contains("takes a number"), qPrintable(status));
        if (!told.isNull())
            QVERIFY2(status.contains(told), qPrintable(status));
        const bool width = key == "width";
        QLineEdit *field = width ? e.w.ui->skinwidth_edit : e.w.ui->skinheight_edit;
        QLineEdit *other = width ? e.w.ui->skinheight_edit : e.w.ui->skinwidth_edit;
        QCOMPARE(field->text(), shown);
        QVERIFY(field->hasAcceptableInput());
        QCOMPARE(e.w.properties.at(0).value(key), written);
        const int pixels = int(shown.toDouble());
        QCOMPARE(width ? e.w.backwidth : e.w.backheight, pixels);

        // Enter in the field as it shows, and a new value for the other side:
        // the side keeps its text.
        QTest::keyClick(field, Qt::Key_Return);
        typeAndEnter(other, "2222");
        QCOMPARE(e.w.properties.at(0).value(key), written);
        QCOMPARE(field->text(), shown);
        QCOMPARE(width ? e.w.backheight : e.w.backwidth, 2222);
        if (opened) {
            QVERIFY(e.w.saveproject(path));
            QVERIFY(backgroundBlock(readAll(path)).contains("\r\n" + key.toLatin1() + "=" + written.toLatin1() + "\r\n"));
        }
        // Changed by the user, it takes the new text.
        typeAndEnter(field, "1300");
        QCOMPARE(e.w.properties.at(0).value(key), QString("1300"));
        QCOMPARE(width ? e.w.backwidth : e.w.backheight, 1300);
    }

    // A refusal note stays only until a new value is taken, in that field or
    // another.
    void refusalNoteGoesOnceAValueIsTaken_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("refused"); // typed
        QTest::addColumn<bool>("entered");    // and Enter pressed
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("next");    // the field given a value after; empty: Enter in the same
        QTest::addColumn<QString>("value");
        const QString letters = "This field takes a number only";
        QTest::newRow("a letter in W, W 1 taken") << "skinwidth_edit" << "1x" << false << letters << "" << "";
        QTest::newRow("too wide, then a width") << "skinwidth_edit" << "5000000" << true << "is not a skin width"
                                                << "skinwidth_edit" << "1000000";
        QTest::newRow("too high, then W") << "skinheight_edit" << "0" << true << "is not a skin height"
                                          << "skinwidth_edit" << "2000";
        QTest::newRow("a letter in X, X 12 taken") << "item_xpos" << "12x" << false << letters << "" << "";
        QTest::newRow("a letter in H, then X") << "skinheight_edit" << "x" << false << letters << "item_xpos"
                                               << "700";
    }
    void refusalNoteGoesOnceAValueIsTaken()
    {
        QFETCH(QString, field);
        QFETCH(QString, refused);
        QFETCH(bool, entered);
        QFETCH(QString, note);
        QFETCH(QString, next);
        QFETCH(QString, value);
        ShownEditor e;
        const int knob = knobAt(e, 500, 300);
        e.scrollAndClick(knob);
        auto *line = e.w.findChild<QLineEdit *>(field);
        typeKeys(line, refused);
        if (entered)
            QTest::keyClick(line, Qt::Key_Return);
        QVERIFY2(e.w.statusBar()->currentMessage().contains(note), qPrintable(e.w.statusBar()->currentMessage()));
        const QList<Map> before = e.w.properties;
        if (next.isEmpty())
            QTest::keyClick(line, Qt::Key_Return);
        else
            typeAndEnter(e.w.findChild<QLineEdit *>(next), value);
        QVERIFY(e.w.properties != before);
        const QString status = e.w.statusBar()->currentMessage();
        QVERIFY2(!status.contains(note), qPrintable(status));
    }

    // A skin below a pixel wide or high never ships: typed, it is refused
    // and the export takes the skin as it was; should the editor ever hold
    // one, the export says so and writes no package.
    void exportRefusesASkinBelowAPixel()
    {
        ShownEditor e;
        knobAt(e, 100, 100);
        typeAndEnter(e.w.ui->skinheight_edit, "0");
        QVERIFY(exportAs(e.w, "typed").contains("Lumaform|Skin is created"));
        QCOMPARE(exportedSize("typed"), QSize(DefaultWidth, DefaultHeight));

        for (const QSize &size : {QSize(DefaultWidth, 0), QSize(DefaultWidth, -5), QSize(0, DefaultHeight)}) {
            e.w.backwidth = size.width();
            e.w.backheight = size.height();
            const QString name = QStringLiteral("held-%1x%2").arg(size.width()).arg(size.height());
            const QStringList asked = exportAs(e.w, name);
            const QString why = size.height() < 1 ? QStringLiteral("the skin is %1 pixels high").arg(size.height())
                                                  : QStringLiteral("the skin is %1 pixels wide").arg(size.width());
            QVERIFY2(asked.last().startsWith("Lumaform|The skin was not created") && asked.last().contains(why),
                     qPrintable(asked.join("; ")));
            QVERIFY(!QFile::exists(packagePath(name)));
        }
    }

    // A skin made narrower or wider places every twin again at once, by its
    // group's rule, held on the skin: the canvas, the maps, Save and Export
    // agree right away, and a later click or band moves nothing and leaves
    // the project unchanged. Deck-1 elements stay where they are.
    void twinsFollowANewSize_data()
    {
        QTest::addColumn<QSize>("skin");
        QTest::addColumn<int>("mode");       // group 0: Mirror 0, Clone 1
        QTest::addColumn<bool>("grouped");   // two pairs in group 1
        QTest::addColumn<QPointF>("first");  // the first twin's place on the new skin, -1: by its width
        QTest::newRow("narrowed, mirror") << QSize(1024, 600) << 0 << false << QPointF(0, 600);
        QTest::newRow("narrowed, clone") << QSize(1024, 600) << 1 << false << QPointF(1024, 600);
        QTest::newRow("narrowed, a group") << QSize(1024, 600) << 0 << true << QPointF(0, 600);
        QTest::newRow("widened, mirror") << QSize(6000, 1536) << 0 << false << QPointF(-1, 1300);
        QTest::newRow("widened, clone") << QSize(6000, 1536) << 1 << false << QPointF(6000, 1300);
        QTest::newRow("widened, a group") << QSize(6000, 1536) << 0 << true << QPointF(-1, 1300);
        QTest::newRow("taller only") << QSize(4096, 2000) << 0 << true << QPointF(-1, 1300);
    }
    void twinsFollowANewSize()
    {
        QFETCH(QSize, skin);
        QFETCH(int, mode);
        QFETCH(bool, grouped);
        QFETCH(QPointF, first);
        const QString path = home() + "/five-" + QTest::currentDataTag() + ".lfp";
        QList<int> knobs;
        {
            ShownEditor e(4096, 1536);
            e.w.ui->comboBox->setCurrentIndex(mode);
            for (const QPoint &at : {QPoint(3000, 1300), QPoint(200, 100), QPoint(2000, 700), QPoint(3900, 1400),
                                     QPoint(1000, 1000)})
                knobs << knobAt(e, at.x(), at.y());
            if (grouped) {
                for (int i : {knobs.at(1), knobs.at(4)}) {
                    e.scrollAndClick(i);
                    e.w.ui->group_combo->setCurrentIndex(1);
                }
            }
            script->files << path;
            QVERIFY(e.w.on_actionSave_As_triggered());
        }

        // The group modes belong to the window, not to the project.
        ShownEditor e;
        e.w.ui->comboBox->setCurrentIndex(mode);
        script->files << path;
        e.w.on_actionOpen_triggered();
        QCOMPARE(e.w.backwidth, 4096);
        const QList<Map> opened = e.w.properties;
        e.setSkinSize(skin.width(), skin.height());
        QCOMPARE(QSize(e.w.backwidth, e.w.backheight), skin);

        // Right away: every twin drawn where its map says, on the skin, the
        // first where its rule puts it; no deck-1 element moved.
        drawnAsRecorded(e);
        const QRectF onSkin(QPointF(0, 0), skin);
        for (int t : twins(e.w))
            QVERIFY2(onSkin.contains(e.placeOf(t)), qPrintable(QStringLiteral("twin %1 is off the skin").arg(t)));
        const int firstTwin = e.w.get_child(knobs.first());
        const double knobWidth = e.w.properties.at(knobs.first()).value("width").toDouble();
        QCOMPARE(e.placeOf(firstTwin),
                 QPointF(first.x() < 0 ? skin.width() - 3000 - knobWidth : first.x(), first.y()));
        for (int k : knobs)
            QCOMPARE(e.w.properties.at(k), opened.at(k));

        QVERIFY(e.w.saveproject(path));
        const QByteArray saved = readAll(path);
        QVERIFY(!e.w.projectchanged());

        // A click that only selects, then a band over two elements: nothing
        // moves, and the project is still as saved.
        const QList<Map> placed = e.w.properties;
        e.showWholeSkin();
        e.click(knobs.at(2));
        band(e, {knobs.at(1), knobs.at(2)});
        QCOMPARE(e.w.get_selected_list().size(), 2);
        QCOMPARE(e.w.properties, placed);
        QVERIFY(!e.w.projectchanged());
        QVERIFY(e.w.saveproject(path));
        QCOMPARE(readAll(path), saved);

        // The export writes every knob where the canvas has it.
        const QString name = QStringLiteral("five-%1").arg(QTest::currentDataTag()).replace(' ', '-').remove(',');
        QVERIFY(exportAs(e.w, name).contains("Lumaform|Skin is created"));
        QList<QPointF> exported = sliderPlaces(packagePath(name)), drawn;
        for (int i = 1; i < e.w.items.size(); ++i)
            if (e.w.properties.at(i).value("type") == "knob")
                drawn << e.w.items.at(i)->pos();
        auto order = [](const QPointF &p, const QPointF &q) { return qMakePair(p.x(), p.y()) < qMakePair(q.x(), q.y()); };
        std::sort(exported.begin(), exported.end(), order);
        std::sort(drawn.begin(), drawn.end(), order);
        QCOMPARE(exported, drawn);
    }

    // On a skin as wide as the panel takes, a numbered group far right keeps
    // its twin on the mirror of its box, on a size change, at a click and in
    // the export; Align lines far elements up on their own edge.
    void placesFarRight_data()
    {
        QTest::addColumn<QSize>("skin");
        QTest::addColumn<int>("top");       // the aligned knobs' least y
        QTest::addColumn<bool>("exported"); // the sprite sheet, as wide as the skin, holds at most 32,767
        QTest::newRow("30,000 x 900") << QSize(30000, 900) << 300 << true;
        QTest::newRow("40,000 x 20,000") << QSize(40000, 20000) << 15000 << false;
        QTest::newRow("1,000,000 x 1,000,000") << QSize(1000000, 1000000) << 990000 << false;
    }
    void placesFarRight()
    {
        QFETCH(QSize, skin);
        QFETCH(int, top);
        QFETCH(bool, exported);
        ShownEditor e(skin.width(), skin.height());
        const int x = skin.width() / 2;
        const int knob = knobAt(e, x, 200);
        e.scrollAndClick(knob);
        e.w.ui->group_combo->setCurrentIndex(1);
        QCOMPARE(e.w.properties.at(knob).value("group"), QString("1"));
        const int twin = e.w.get_child(knob);
        const double width = e.w.properties.at(knob).value("width").toDouble();
        const QPointF mirrored(skin.width() - x - width, 200);

        // Lower only: the size change places every twin again.
        e.setSkinSize(skin.width(), skin.height() - 100);
        QCOMPARE(e.placeOf(twin), mirrored);
        QCOMPARE(e.w.items.at(twin)->pos(), mirrored);
        e.scrollAndClick(knob);
        QCOMPARE(e.placeOf(twin), mirrored);
        QCOMPARE(e.w.items.at(twin)->pos(), mirrored);
        if (exported) {
            const QString name = QStringLiteral("far-%1").arg(skin.width());
            const QStringList asked = exportAs(e.w, name);
            QVERIFY2(asked.contains("Lumaform|Skin is created"), qPrintable(asked.join("; ")));
            QVERIFY2(sliderPlaces(packagePath(name)).contains(mirrored), qPrintable(name));
        }

        // Two knobs beyond x 9,999, the upper left one added second.
        const int from = skin.width() * 3 / 8;
        const int right = knobAt(e, from + 1000, top + 100);
        const int left = knobAt(e, from, top);
        e.scrollAndClick(right);
        e.scrollTo(left);
        viewClick(e.view(), e.centreOf(left), Qt::ControlModifier);
        QCOMPARE(e.w.get_selected_list().size(), 2);
        e.w.ui->action_alignleft->trigger();
        QCOMPARE(e.placeOf(right).x(), double(from));
        QCOMPARE(e.placeOf(left).x(), double(from));
        QCOMPARE(e.w.items.at(right)->x(), double(from));
        e.w.ui->action_aligntop->trigger();
        QCOMPARE(e.placeOf(right).y(), double(top));
        QCOMPARE(e.placeOf(left).y(), double(top));
    }

    // Open keeps every place the file gives, a twin's too, even where its
    // rule would put it elsewhere on that skin: the project saves again byte
    // for byte.
    void openKeepsThePlacesOfTheFile()
    {
        const QString path = home() + "/moved-twin.lfp";
        {
            ShownEditor e(2000, 1000);
            knobAt(e, 300, 200);
            script->files << path;
            QVERIFY(e.w.on_actionSave_As_triggered());
        }
        // The twin, element 2, is the block after "item=1".
        QByteArray text = readAll(path);
        const int block = text.indexOf("item=1\r\n");
        const int posx = text.indexOf("\r\nposx=", block) + 2;
        QVERIFY(block > 0 && posx > block && posx < text.indexOf("item=2\r\n"));
        text.replace(posx, text.indexOf("\r\n", posx) - posx, "posx=1234");
        writeAll(path, text);

        ShownEditor e;
        script->files << path;
        e.w.on_actionOpen_triggered();
        QCOMPARE(e.w.backwidth, 2000);
        const int child = e.w.get_child(1);
        QCOMPARE(e.placeOf(child).x(), 1234.0);
        QCOMPARE(e.w.items.at(child)->x(), 1234.0);
        QVERIFY(e.w.saveproject(path));
        QCOMPARE(readAll(path), text);
    }
};

LUMAFORM_TEST_MAIN(TstSkinSize)
#include "tst_skinsize.moc"
