// Skin export: sprite sheet layout and button pictures, the skin XML, the
// export dialog and the whole Export command down to the zip package.
#include "testenv.h"
#include "testpictures.h"

#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "canvas/pictures.h"
#include "export/package.h"
#include "export/savew.h"
#include "export/skinxml.h"
#include "files/xmltext.h"
#include "export/spritesheet.h"
#include "elements/skinsize.h"
#include "export/unusablenote.h"
#include "scratchdisk.h"
#include "scripteddialogs.h"
#include "skincheck.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QDomDocument>
#include <QImage>
#include <QPainter>
#include <QStatusBar>

#include <memory>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "exportfixture.h"

using Map = QMap<QString, QString>;
using Positions = QList<QPoint>;

// Qt Test keeps table cells in QVariant, so a type used in addColumn has to be known to the
// metatype system first. A macro argument cannot hold the bare comma of QMap<QString, QString>,
// which is why the alias is what gets declared.
Q_DECLARE_METATYPE(Map)
Q_DECLARE_METATYPE(QList<Map>)

namespace {

// The deck-1 button as a new one comes from the palette.
Map leftButton(bool round = false)
{
    // Every property is text, numbers and flags included, because that is the form in which the
    // renderers and XML writers take an element. Colours are #AARRGGBB. Three of the four states
    // are switched on here, hasoversel being 0, so a test that wants the fourth picture has to set
    // that flag. The round variant differs in its type and its 50 x 50 size alone.
    return {
        {"type", round ? "roundbutton" : "button"}, {"width", round ? "50" : "70"}, {"height", round ? "50" : "35"},
        {"parent", "0"}, {"locked", "0"}, {"group", "0"}, {"deck", "1"}, {"delete", "0"}, {"remove", "0"},
        {"posx", "0"}, {"posy", "0"}, {"borderwd", "1"}, {"radius", "0"}, {"fillgrad", "1"}, {"bordergrad", "0"},
        {"hasup", "1"}, {"hassel", "1"}, {"hasover", "1"}, {"hasoversel", "0"},
        {"fill", "#ff464646"}, {"fillend", "#ff141414"}, {"border", "#ff000000"}, {"borderend", "#ff000000"},
        {"selfill", "#ff3eabf3"}, {"selfillend", "#ff18324a"}, {"selborder", "#ff000000"},
        {"selborderend", "#ff000000"}, {"overfill", "#ff8ba0ad"}, {"overfillend", "#ff0c2332"},
        {"overborder", "#ff000000"}, {"overborderend", "#ff000000"}, {"overselfill", "#ff3eabf3"},
        {"overselfillend", "#ff18324a"}, {"overselborder", "#ff000000"}, {"overselborderend", "#ff000000"},
        {"text", "#ffc8c8c8"}, {"seltext", "#ffffffff"}, {"overtext", "#ffc8c8c8"}, {"overseltext", "#ffffffff"},
        {"iconcolor", "#ffc8c8c8"}, {"iconcoloron", "#ffffffff"}, {"iconcolorover", "#ffc8c8c8"},
        {"iconcoloronover", "#ffffffff"}, {"iconsize", "40"}, {"hasicon", "0"}, {"textfont", "Arial"},
        {"textsize", "14"}, {"textweight", "75"}, {"texttext", ""}, {"textalign", "0"}, {"textaction", ""},
        {"click", "nothing"}, {"rightclick", ""}, {"doubleclick", ""},
    };
}

// A button of the given size whose states are set by a flag string such as "1010".
Map sized(int w, int h, const QString &flags)
{
    // The flags stand in the order up, selected, over, over-selected: "1010" draws up and over. A
    // string shorter than four characters leaves the remaining flags empty, which does not count
    // as "1".
    return with(leftButton(), {{"width", QString::number(w)}, {"height", QString::number(h)},
                               {"hasup", flags.mid(0, 1)}, {"hassel", flags.mid(1, 1)},
                               {"hasover", flags.mid(2, 1)}, {"hasoversel", flags.mid(3, 1)}});
}

// One pair of keys for each state, in the same order as the flags array in written(); the two are
// read with one index, so reordering one of them alone would pair a flag with another state's
// position.
const char *const positionKeys[][2] = {
    {"upposx", "upposy"}, {"selposx", "selposy"}, {"overposx", "overposy"}, {"overselposx", "overselposy"}};

// The positions a button wrote for its drawn states, in state order.
Positions written(const Map &e)
{
    Positions out;
    const char *const flags[] = {"hasup", "hassel", "hasover", "hasoversel"};
    for (int s = 0; s < 4; ++s) {
        // A state that is switched off is left out rather than given as a blank point, so the
        // result has as many points as there are pictures. A drawn state whose keys are missing
        // reads as (0, 0), since toInt gives 0 for an empty text.
        if (e.value(flags[s]) == "1")
            out << QPoint(e.value(positionKeys[s][0]).toInt(), e.value(positionKeys[s][1]).toInt());
    }
    return out;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, just as an empty file does. A comparison with
    // this result proves something when the expected bytes are not empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    // The folder is made first, so tests can plant a file in the skins or staging folder before
    // any export has created it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // Inside a helper QVERIFY returns from the helper alone: the test is marked as failed but its
    // caller runs on with the next statement.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A widget of the export dialog, by its object name.
template <typename T>
T *part(QObject *dialog, const char *name)
{
    T *child = dialog->findChild<T *>(name);
    // A renamed widget stops the whole run with its name in the output, instead of the null
    // pointer being used by the caller.
    if (!child)
        qFatal("export dialog has no %s", name);
    return child;
}
QLineEdit *edit(QObject *d, const char *name) { return part<QLineEdit>(d, name); }
// pushButton is EXPORT: pressing it checks the fields and accepts the dialog if they pass.
// preview_button opens the file picker.
QPushButton *button(QObject *d, const char *name) { return part<QPushButton>(d, name); }
QComboBox *typeCombo(QObject *d) { return part<QComboBox>(d, "skintype_combo"); }
QLabel *previewLabel(QObject *d) { return part<QLabel>(d, "preview_name"); }

} // namespace

// Tests from the single placement formula up to complete exports. ScriptedDialogs stands in for
// the user: execs holds one function for each modal dialog to come, files the answers of the file
// picker, answers the buttons of message boxes. Its asked list records in order what was shown, a
// dialog as its title and a message box as "title|text", so one comparison proves both what the
// user was told and that nothing else popped up.
class TstExport : public QObject
{
    Q_OBJECT

    QString docs() const { return testenv::home().path() + "/Documents"; }
    // init() deletes the whole Documents folder, with staging and skins in it, so no test may
    // count on a package or a staged picture left by an earlier one.
    QString staging() const { return docs() + "/Lumaform/toexport"; }
    QString skins() const { return docs() + "/Turnix/skins"; }
    QString preview() const { return testenv::home().path() + "/Pictures/preview.png"; }

    // Appends an element with its canvas item at stacking value `stack`.
    static int add(MainWindow &w, const Map &map, int stack) { return addElement(w, map, stack); }

    // A 400 x 300 skin with a deck-1 button, a deck-2 round button, a text and
    // a button whose texts are hostile to XML.
    void fixture(MainWindow &w)
    {
        // The background is element 0 and the four elements added below become 1 to 4, the same as
        // their stacking values. Several tests address them by these indexes, so anything new
        // belongs after the fourth.
        w.setskinsize(400, 300);
        w.ui->skinwidth_edit->setText("400");
        w.ui->skinheight_edit->setText("300");
        w.properties[0].insert("fill", "#ff204060");
        w.skintype = 0;
        // A flat fill (fillgrad 0) gives each state picture one colour throughout, so
        // exportFixture() can probe its middle and compare with the property itself; with a
        // gradient the colour would depend on the pixel.
        add(w, with(leftButton(), {{"posx", "20"}, {"posy", "30"}, {"fillgrad", "0"}, {"fill", "#ff102030"},
                                   {"click", "deck 1 play"}, {"texttext", "PLAY"}}),
            1);
        add(w, with(leftButton(true), {{"deck", "2"}, {"posx", "200"}, {"posy", "30"}}), 2);
        // The text carries no state flags and takes no room in the sprite sheet, so written()
        // gives an empty list for it.
        add(w, {{"type", "text"}, {"width", "100"}, {"height", "20"}, {"deck", "1"}, {"texttext", "hello"}}, 3);
        // One picture only, as all flags but hasup are 0. The x position is no number, the action
        // has blanks to trim at both ends and a tab to keep inside, and deck -1 stands for no
        // deck. The text literal is split after \x01 because a hex escape would otherwise swallow
        // the C as another digit.
        add(w, with(leftButton(), {{"hassel", "0"}, {"hasover", "0"}, {"posx", "1\"2"},
                                   {"click", " say \"hi\" & <b>\tnow "}, {"visibility", "x > 1 && y"},
                                   {"texttext", "A\"B\x01" "C"}, {"deck", "-1"}}),
            4);
    }

    // Fills the export dialog and presses EXPORT; returns the dialog's result.
    static std::function<int(QDialog *)> fill(const QString &name, const QString &previewPath = QString(),
                                              int type = 0)
    {
        // Everything is captured by value: the function runs later, from inside the modal dialog,
        // when the arguments of fill() are long gone.
        return [=](QDialog *d) {
            auto *dialog = static_cast<savew *>(d);
            typeCombo(dialog)->setCurrentIndex(type);
            edit(dialog, "skinname")->setText(name);
            edit(dialog, "skincomment")->setText("say \"hi\" <now>");
            edit(dialog, "skinauthor")->setText(QString::fromUtf8("Zoë & B"));
            // The preview is set on the dialog directly, past the file picker, so callers need not
            // queue a file answer; the picker itself is covered by dialogValuesAndPicker().
            dialog->previewpath = previewPath;
            dialog->previewname = QFileInfo(previewPath).fileName();
            button(dialog, "pushButton")->click();
            // If the dialog refuses the input, click() leaves it open and its result is still 0,
            // which is QDialog::Rejected; the export then sees a cancelled dialog.
            return dialog->result();
        };
    }

    QStringList statusTexts;

private slots:
    void init()
    {
        // Runs before each test and each data row. The preview picture is written anew every time
        // because movedPreviewIsNamed() renames it.
        QDir(docs()).removeRecursively();
        QImage picture(8, 8, QImage::Format_ARGB32);
        picture.fill(Qt::yellow);
        QDir().mkpath(QFileInfo(preview()).absolutePath());
        QVERIFY(picture.save(preview()));
        statusTexts.clear();
    }

    // ---- sprite sheet --------------------------------------------------

    void growth_data()
    {
        // x, y and max describe the cursor before an element: the next free column, the top of the
        // current row and the lowest edge any row has reached. block is the width wanted by all
        // pictures of the element together.
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("expected");
        // The picture is 40 high and has 5 empty rows above and below, so the sheet must reach 100
        // + 40 + 10 = 150.
        QTest::newRow("row start, fits") << 0 << 100 << 100 << 200 << 40 << 150;
        // A block of 2000 cannot stand in 1920 columns, so two rows are provided for: 100 + 2 x 50
        // = 200.
        QTest::newRow("row start, too wide") << 0 << 100 << 100 << 2000 << 40 << 200;
        // 500 + 200 fits the row. The row now needs 100 + 50 = 150, more than the 120 reached so
        // far, so the greater value wins.
        QTest::newRow("in row, fits, taller") << 500 << 100 << 120 << 200 << 40 << 150;
        // The same 150 is needed, but a taller neighbour already reaches 180; the height must not
        // shrink below that.
        QTest::newRow("in row, fits, lower") << 500 << 100 << 180 << 200 << 40 << 180;
        // 1720 + 200 is exactly 1920, which still counts as fitting.
        QTest::newRow("in row, fits exactly") << 1720 << 100 << 150 << 200 << 40 << 150;
        // 1800 + 200 passes the edge. The row already reaches 100 below its top, and the new row
        // is placed under it: 200 + 50 = 250.
        QTest::newRow("new row, room below") << 1800 << 100 << 200 << 200 << 40 << 250;
        // Same overflow, but the current row reaches just 50 below its top, and the sheet grows by
        // 140 to 290 instead of by the 50 of the row above.
        QTest::newRow("new row, tight") << 1800 << 100 << 150 << 200 << 40 << 290;
    }

    // Only the formula is called, with a cursor built by hand and no sheet, so a wrong height here
    // points at the arithmetic and not at the drawing.
    void growth()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, max);
        QFETCH(int, block);
        QFETCH(int, height);
        QFETCH(int, expected);
        sprite::Cursor c;
        c.x = x;
        c.y = y;
        c.max = max;
        QCOMPARE(sprite::grownHeight(c, block, height, 1920), expected);
    }

    // Buttons laid out one after another as the export does it; every
    // position is checked against the placement rules.
    void buttonPlacement_data()
    {
        // The numbers follow from these rules. The band at the top is the background. A picture
        // stands 5 pixels right of and below the cursor, and the cursor then moves by its width +
        // 10. If a picture does not fit, the next row begins 5 below the lowest edge reached.
        QTest::addColumn<int>("sheetWidth");
        QTest::addColumn<int>("band");
        QTest::addColumn<QList<Map>>("buttons");
        QTest::addColumn<QList<Positions>>("expected");
        QTest::addColumn<int>("sheetHeight");

        // Each picture takes 110 columns, hence 5, 115, 225 and 335, and the sheet ends at 100 +
        // 40 + 10 = 150.
        QTest::newRow("four states in a row") << 1920 << 100 << QList<Map>{sized(100, 40, "1111")}
                                              << QList<Positions>{{{5, 105}, {115, 105}, {225, 105}, {335, 105}}}
                                              << 150;
        QTest::newRow("only over") << 1920 << 100 << QList<Map>{sized(100, 40, "0010")}
                                   << QList<Positions>{{{5, 105}}} << 150;
        // The height grows for the element before its states are looked at, so a button with no
        // state writes no position and still costs a row.
        QTest::newRow("no state grows all the same") << 1920 << 100 << QList<Map>{sized(100, 40, "0000")}
                                                     << QList<Positions>{{}} << 150;
        // The third picture ends at column 235. Its own gutter of 5, the 10 added between elements
        // and the gutter of the next picture put that one at 255, which leaves 20 empty columns.
        QTest::newRow("next button 20 columns on")
            << 1920 << 1080 << QList<Map>{sized(70, 35, "1110"), sized(70, 35, "1110")}
            << QList<Positions>{{{5, 1085}, {85, 1085}, {165, 1085}}, {{255, 1085}, {335, 1085}, {415, 1085}}}
            << 1125;
        // The cursor stands at 220 after two pictures and 220 + 110 passes 300. The first row
        // reaches 10 + 50 = 60, so the next begins at 65 and its pictures stand at 70. A group is
        // split where it overflows, not moved down whole.
        QTest::newRow("group split over two rows") << 300 << 10 << QList<Map>{sized(100, 40, "1111")}
                                                   << QList<Positions>{{{5, 15}, {115, 15}, {5, 70}, {115, 70}}}
                                                   << 110;
        // After the first button the cursor is at 110 + 10 = 120, and 120 + 130 + 10 = 260 is just
        // the width of the sheet.
        QTest::newRow("equal fit stays in the row")
            << 260 << 10 << QList<Map>{sized(100, 20, "1000"), sized(130, 20, "1000")}
            << QList<Positions>{{{5, 15}}, {{125, 15}}} << 40;
        // 120 + 141 = 261 is one column too many. The first row reaches 40, so the new one begins
        // at 45 and the picture stands at 50. The sheet height of 120 is the room provided for,
        // not the picture's lower edge at 70.
        QTest::newRow("one pixel wider breaks the row")
            << 260 << 10 << QList<Map>{sized(100, 20, "1000"), sized(131, 20, "1000")}
            << QList<Positions>{{{5, 15}}, {{5, 50}}} << 120;
        // Even an empty row cannot hold it, yet the renderer moves on by a row first: 10 + 5 + 5
        // gives y = 20. The height comes from the two rows provided for, 10 + 2 x 30 = 70.
        QTest::newRow("wider than the sheet") << 1920 << 10 << QList<Map>{sized(2000, 20, "1000")}
                                              << QList<Positions>{{{5, 20}}} << 70;
        // Beyond what the growth provides for, the sheet grows so no picture is cut.
        QTest::newRow("third row") << 130 << 10 << QList<Map>{sized(100, 20, "1111")}
                                   << QList<Positions>{{{5, 15}, {5, 50}, {5, 85}, {5, 120}}} << 140;
        // A video skin's sheet begins with a single background row, so the picture stands at y = 1
        // + 5 and the height is 1 + 60 = 61.
        QTest::newRow("video band") << 1920 << 1 << QList<Map>{sized(50, 50, "1000")}
                                    << QList<Positions>{{{5, 6}}} << 61;
        // The round button's first two pictures fit at 255 and 315; the third would end beyond 400
        // and goes to the next row, at 360 + 5 + 5 = 370. Providing for that overflow makes the
        // sheet higher than needed. The last button fits beside it at x = 75, the lowest edge is
        // 365 + 60 = 425, and the sheet comes back to that.
        QTest::newRow("shorter row trims the spare growth")
            << 400 << 300
            << QList<Map>{sized(70, 35, "1110"), with(sized(50, 50, "1110"), {{"type", "roundbutton"}}),
                          sized(70, 35, "1000")}
            << QList<Positions>{{{5, 305}, {85, 305}, {165, 305}}, {{255, 305}, {315, 305}, {5, 370}}, {{75, 370}}}
            << 425;
    }

    // One sheet and one cursor serve all buttons of a row of the table, since each position
    // depends on everything placed before.
    void buttonPlacement()
    {
        QFETCH(int, sheetWidth);
        QFETCH(int, band);
        QFETCH(QList<Map>, buttons);
        QFETCH(QList<Positions>, expected);
        QFETCH(int, sheetHeight);

        sprite::Sheet sheet(sheetWidth, band, Qt::black);
        sprite::Pictures pictures;
        for (int b = 0; b < buttons.size(); ++b) {
            sprite::Renderer render = sprite::rendererFor(buttons[b].value("type"));
            // A type without pictures in skin.png has no renderer and gives an empty function, so
            // it has to be tested before the call.
            QVERIFY(render);
            render(buttons[b], sheet, pictures);
            // A renderer leaves the cursor just behind its last picture. The 10 columns between
            // two elements are added by the caller, here as in the export.
            sheet.cursor.x += 10;
            QCOMPARE(written(buttons[b]), expected.at(b));
        }
        QCOMPARE(sheet.height(), sheetHeight);
        // The height the sheet claims and the size of the image it hands out are checked apart,
        // because the sheet could count rows that its image does not have.
        QCOMPARE(sheet.image().size(), QSize(sheetWidth, sheetHeight));
    }

    // Shows what a renderer leaves behind: the cursor moved by four pictures of 110, row top
    // unchanged, lowest edge at 100 + 50.
    void buttonCursorAndUntouchedKeys()
    {
        sprite::Sheet sheet(1920, 100, Qt::black);
        sprite::Pictures pictures;
        Map b = with(sized(100, 40, "1111"), {});
        sprite::drawbutton(b, sheet, pictures);
        QCOMPARE(sheet.cursor.x, 440);
        QCOMPARE(sheet.cursor.y, 100);
        QCOMPARE(sheet.cursor.max, 150);

        // A state that is not drawn keeps what an earlier export wrote.
        Map over = with(sized(100, 40, "0010"), {{"upposx", "old"}, {"selposy", "old"}});
        // The cursor was not moved between the two buttons, so this picture follows directly: 440
        // + 5 = 445. The old values survive because a renderer writes the keys of drawn states and
        // removes none.
        sprite::drawbutton(over, sheet, pictures);
        QCOMPARE(over.value("upposx"), QString("old"));
        QCOMPARE(over.value("selposy"), QString("old"));
        QVERIFY(!over.contains("overselposx"));
        QCOMPARE(over.value("overposx"), QString("445"));
    }

    // One state is on in each row, so the test finds exactly one position and the probe counts
    // from that picture's corner. A probe of -1 therefore lies in the gutter.
    void buttonPixels_data()
    {
        QTest::addColumn<Map>("button");
        QTest::addColumn<QPoint>("probe"); // relative to the picture's top-left pixel
        QTest::addColumn<QColor>("colour");

        // Flat red without an outline is the base from which the other rows change one thing each,
        // so a wrong colour points at that one change.
        const Map solid = with(sized(40, 20, "1000"), {{"fillgrad", "0"}, {"fill", "#ffff0000"}, {"borderwd", "0"}});
        QTest::newRow("no outline fills the top-left pixel") << solid << QPoint(0, 0) << QColor(Qt::red);
        QTest::newRow("no outline fills the bottom-right pixel") << solid << QPoint(39, 19) << QColor(Qt::red);
        QTest::newRow("gutter stays transparent") << solid << QPoint(-1, 0) << QColor(Qt::transparent);
        // A gradient outline takes another way through the drawing than a plain one; with width 0
        // it too must leave the corner red.
        QTest::newRow("gradient outline of width 0 draws none")
            << with(solid, {{"bordergrad", "1"}, {"border", "#ff0000ff"}}) << QPoint(0, 0) << QColor(Qt::red);
        // The outline reaches column 1 and the middle stays red, so the outline lies on the
        // button's edge and does not replace the fill.
        const Map outlined = with(solid, {{"borderwd", "3"}, {"border", "#ff0000ff"}});
        QTest::newRow("outline 3: inset by one") << outlined << QPoint(1, 10) << QColor(Qt::blue);
        QTest::newRow("outline 3: inside is filled") << outlined << QPoint(20, 10) << QColor(Qt::red);
        QTest::newRow("outline 3: solid for kind 3")
            << with(outlined, {{"bordergrad", "3"}, {"borderend", "#ff00ff00"}}) << QPoint(1, 10) << QColor(Qt::blue);
        // The corner of a 40 x 40 picture lies outside the circle and stays transparent, so skins
        // can place round buttons over other things.
        const Map round = with(solid, {{"type", "roundbutton"}, {"height", "40"}});
        QTest::newRow("round: corner is empty") << round << QPoint(1, 1) << QColor(Qt::transparent);
        QTest::newRow("round: centre is filled") << round << QPoint(20, 20) << QColor(Qt::red);
        // The circle follows the width; the lower part of a taller picture stays empty.
        QTest::newRow("round: height plays no part in the circle")
            << with(round, {{"height", "60"}}) << QPoint(20, 50) << QColor(Qt::transparent);
        QTest::newRow("selected state uses its own colour")
            << with(sized(40, 20, "0100"), {{"fillgrad", "0"}, {"selfill", "#ff00ff00"}, {"borderwd", "0"}})
            << QPoint(20, 10) << QColor(Qt::green);
        // A colour the map lacks is no colour, as on the canvas: nothing is painted.
        Map noFill = solid;
        noFill.remove("fill");
        QTest::newRow("missing fill paints nothing") << noFill << QPoint(20, 10) << QColor(Qt::transparent);
        QTest::newRow("missing icon file draws the button alone")
            << with(solid, {{"hasicon", "1"}, {"iconfile", "/nonexistent/icon.png"}, {"iconsize", "50"}})
            << QPoint(20, 10) << QColor(Qt::red);
    }

    // The transparent background with its single row keeps unpainted pixels at alpha 0, so
    // "nothing drawn" can be told apart from any colour.
    void buttonPixels()
    {
        QFETCH(Map, button);
        QFETCH(QPoint, probe);
        QFETCH(QColor, colour);
        sprite::Sheet sheet(200, 1, Qt::transparent);
        sprite::Pictures pictures;
        sprite::rendererFor(button.value("type"))(button, sheet, pictures);
        const Positions at = written(button);
        // Guards first() below, which may not be called on an empty list.
        QCOMPARE(at.size(), 1);
        const QColor got = pixel(sheet.image(), at.first().x() + probe.x(), at.first().y() + probe.y());
        QCOMPARE(got.rgba(), colour.rgba());
    }

    void buttonGradients()
    {
        // 400 columns hold all three buttons in one row, as each takes 110 + 10. The image is
        // fetched once, after the last of them.
        sprite::Sheet sheet(400, 1, Qt::transparent);
        sprite::Pictures pictures;
        auto draw = [&](const QString &kind) {
            Map b = with(sized(100, 40, "1000"),
                         {{"fillgrad", kind}, {"fill", "#ff000000"}, {"fillend", "#ffffffff"}, {"borderwd", "0"}});
            sprite::drawbutton(b, sheet, pictures);
            sheet.cursor.x += 10;
            // Returns where the picture went, so the probes below can be written relative to each
            // button.
            return written(b).first();
        };
        const QPoint v = draw("1"), h = draw("2"), r = draw("3");
        const QImage img = sheet.image();
        auto grey = [&](QPoint at, int x, int y) { return pixel(img, at.x() + x, at.y() + y).red(); };
        // Top to bottom, left to right, and, as on the canvas, from the centre
        // out to half the width.
        QVERIFY(grey(v, 50, 2) < 30 && grey(v, 50, 37) > 225);
        // Two pixels of the same row far apart must match: a top to bottom gradient does not
        // change from left to right.
        QCOMPARE(grey(v, 5, 20), grey(v, 95, 20));
        // Column 2 has its middle at 2.5 of 100, which gives about 6 of 255, and column 97 about
        // 249; the bounds leave a few steps for rounding.
        QVERIFY(grey(h, 2, 20) < 10 && grey(h, 97, 20) > 245);
        QCOMPARE(grey(h, 50, 2), grey(h, 50, 37));
        QVERIFY(grey(r, 50, 20) < 10);
        // The pixel's middle is 40.5 columns from the centre and the radius is 50, so 40.5 / 50 x
        // 255 is about 207. Likewise 25.5 / 50 x 255 gives 130 below.
        QVERIFY(qAbs(grey(r, 90, 20) - 207) < 10); // 40.5 of 50 pixels out
        QVERIFY(qAbs(grey(r, 75, 20) - 130) < 10);
    }

    void buttonIcon()
    {
        QTemporaryDir dir;
        QImage icon(10, 10, QImage::Format_ARGB32);
        icon.fill(Qt::black);
        // One transparent corner pixel in an otherwise black icon shows that the icon's own alpha
        // decides where colour goes.
        icon.setPixel(0, 0, qRgba(0, 0, 0, 0));
        const QString path = dir.filePath("icon.png");
        QVERIFY(icon.save(path));

        sprite::Sheet sheet(200, 1, Qt::transparent);
        sprite::Pictures pictures;
        // 50 % of the shorter side 20: a 10-pixel square centred in the picture.
        Map b = with(sized(40, 20, "1000"), {{"fillgrad", "0"}, {"fill", "#ffff0000"}, {"borderwd", "0"},
                                             {"hasicon", "1"}, {"iconfile", path}, {"iconsize", "50"},
                                             {"iconcolor", "#80ff00ff"}});
        // The icon has 10 pixels a side and is drawn 10 pixels wide, so no scaling blurs the
        // probes. Its square covers columns 15 to 24 and rows 5 to 14 of the 40 x 20 picture.
        sprite::drawbutton(b, sheet, pictures);
        const QPoint at = written(b).first();
        const QImage img = sheet.image();
        // The icon colour's red, green and blue at the icon's own alpha.
        QCOMPARE(pixel(img, at.x() + 20, at.y() + 10).rgba(), QColor(Qt::magenta).rgba());
        // The first icon pixel is the transparent one, so the button's red shows through. The
        // probes below take the last pixel inside the square and its neighbours just outside.
        QCOMPARE(pixel(img, at.x() + 15, at.y() + 5).rgba(), QColor(Qt::red).rgba());
        QCOMPARE(pixel(img, at.x() + 24, at.y() + 14).rgba(), QColor(Qt::magenta).rgba());
        QCOMPARE(pixel(img, at.x() + 25, at.y() + 15).rgba(), QColor(Qt::red).rgba());
        QCOMPARE(pixel(img, at.x() + 14, at.y() + 10).rgba(), QColor(Qt::red).rgba());

        // Without a colour for its state the icon shows nothing, as on the canvas.
        sheet.cursor.x += 50;
        // Removed, not emptied: the renderer must cope with a map that lacks the key.
        b.remove("iconcolor");
        sprite::drawbutton(b, sheet, pictures);
        const QPoint blank = written(b).first();
        // Makes sure the second picture has its own cell; probing the first one again would show
        // its magenta icon.
        QVERIFY(blank != at);
        QCOMPARE(pixel(sheet.image(), blank.x() + 20, blank.y() + 10).rgba(), QColor(Qt::red).rgba());
    }

    // The icon is drawn without a recoloured copy of the whole picture, yet
    // every pixel is the one that copy, drawn scaled into the icon square,
    // gives: skins keep their bytes, whatever the icon's size. An icon
    // larger than its button ends at the picture's edge.
    void buttonIconAsItsRecolouredCopy_data()
    {
        // side is the icon file's size, from far smaller than the drawn square to far larger, so
        // both enlarging and shrinking are compared. The cursor offsets make the pictures start at
        // different columns; from 250 the three pictures of a 70-pixel button no longer fit in 400
        // and wrap.
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("cursor");
        for (int side : {1, 7, 20, 61, 300, 1500})
            for (int cursor : {0, 13, 250})
                QTest::addRow("%d px icon, cursor at %d", side, cursor) << side << cursor;
    }
    // Draws each button twice, once by the exporter with its icon and once without, onto which the
    // test paints the recoloured copy itself. The two sheets have to agree in every pixel.
    void buttonIconAsItsRecolouredCopy()
    {
        QFETCH(int, side);
        QFETCH(int, cursor);
        QTemporaryDir dir;
        const QImage icon = noisyIcon(side);
        const QString path = dir.filePath("icon.png");
        QVERIFY(icon.save(path));
        // Read back from the file, so both sides start from the same decoded picture and not from
        // whatever format the generated one has.
        const QImage decoded(path);
        const QStringList colours = {"#ffc81e5a", "#80ffffff", "#ff000000"};
        for (const QSize &size : {QSize(20, 20), QSize(70, 35), QSize(33, 57)}) {
            for (const char *iconsize : {"40", "65", "100", "130"}) {
                // Three states with three colours, one of them half transparent and one black, let
                // a mix-up of state and colour show. States and colours are listed in the same
                // order, so index k serves for both below.
                Map b = with(sized(size.width(), size.height(), "1110"),
                             {{"hasicon", "1"}, {"iconfile", path}, {"iconsize", iconsize},
                              {"iconcolor", colours.at(0)}, {"iconcoloron", colours.at(1)},
                              {"iconcolorover", colours.at(2)}});
                // Separate sheets with equal cursors: the pictures land in the same places, which
                // the comparison of the written positions confirms before any painting.
                sprite::Sheet drawn(400, 1, Qt::transparent), expected(400, 1, Qt::transparent);
                drawn.cursor.x = expected.cursor.x = cursor;
                sprite::Pictures pictures;
                sprite::drawbutton(b, drawn, pictures);
                Map plain = with(b, {{"hasicon", "0"}});
                sprite::drawbutton(plain, expected, pictures);
                const Positions at = written(plain);
                QCOMPARE(written(b), at);
                QPainter p(&expected.canvas());
                p.setRenderHint(QPainter::Antialiasing);
                // The icon square is a percentage of the shorter side: a 70 x 35 button at 65
                // gives 22.75, drawn as 23 pixels. The position is rounded from the unrounded
                // size, in the same way for both axes.
                const double s = qMin(size.width(), size.height()) * QString(iconsize).toDouble() / 100.0;
                for (int k = 0; k < at.size(); ++k) {
                    // At 130 percent the square is larger than the shorter side, so without the
                    // clip the copy would spill into the gutter and neighbouring pictures.
                    p.setClipRect(QRect(at.at(k), size));
                    const QRect target(qRound(at.at(k).x() + size.width() / 2.0 - s / 2),
                                       qRound(at.at(k).y() + size.height() / 2.0 - s / 2), qRound(s), qRound(s));
                    p.drawImage(target, pictures::recoloured(decoded, QColor(colours.at(k))));
                }
                p.end();
                // The whole sheets are compared, gutters and band included, so a pixel painted
                // outside a button is caught as well. The message tells which icon size differed.
                QVERIFY2(drawn.image() == expected.image(), iconsize);
            }
        }
    }

    // Covers the band alone, a half transparent background kept as it is, and two sheets that
    // cannot be saved.
    void sheetBandAndLimits()
    {
        sprite::Sheet sheet(20, 10, QColor("#80ff0000"));
        const QImage img = sheet.image();
        QCOMPARE(img.size(), QSize(20, 10));
        QCOMPARE(pixel(img, 19, 9).rgba(), QColor("#80ff0000").rgba());

        QString error;
        // A sheet without columns has no image to write; the save has to return false and give a
        // reason instead of leaving an unusable file.
        QVERIFY(!sprite::Sheet(0, 10, Qt::red).save(QDir::tempPath() + "/never.png", &error));
        QVERIFY(!error.isEmpty());

        // An absurd picture height fails the save instead of taking all memory.
        sprite::Sheet tall(20, 10, Qt::red);
        sprite::Pictures pictures;
        Map b = sized(10, 1000000000, "1000");
        // Drawing reports nothing itself: the renderer returns as usual, and the excess height
        // comes to light when the sheet is saved.
        sprite::drawbutton(b, tall, pictures);
        error.clear();
        QVERIFY(!tall.save(QDir::tempPath() + "/never.png", &error));
        QVERIFY(error.contains("larger"));
    }

    // Image elements laid out one after another as the export does it.
    void imagePlacement_data()
    {
        // Images follow the rules of the buttons with one difference, the left gutter, which gives
        // way when the picture nearly fills the sheet.
        QTest::addColumn<int>("sheetWidth");
        QTest::addColumn<int>("band");
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::addColumn<Positions>("expected");
        QTest::addColumn<int>("sheetHeight");
        QTest::newRow("video band") << 1920 << 1 << QList<QSize>{{50, 50}} << Positions{{5, 6}} << 61;
        // 1910 + 10 = 1920 fits exactly, so the picture stays in the first row at 10 + 5.
        QTest::newRow("first fills the row exactly") << 1920 << 10 << QList<QSize>{{1910, 20}} << Positions{{5, 15}}
                                                     << 40;
        // One column more no longer fits. Although the row is still empty a new one is begun, 5
        // lower, which puts the picture at y = 20; two rows are provided for: 10 + 2 x 30 = 70.
        QTest::newRow("first wider than the row starts a new one")
            << 1920 << 10 << QList<QSize>{{1911, 20}} << Positions{{5, 20}} << 70;
        // With the usual gutter of 5 the last columns would be cut off, so the picture starts at
        // column 0.
        QTest::newRow("as wide as the sheet: whole, without its left gutter")
            << 1920 << 10 << QList<QSize>{{1920, 20}} << Positions{{0, 20}} << 70;
        // 1920 - 1917 leaves 3 columns, and the whole rest goes to the left.
        QTest::newRow("nearly as wide: the gutter shrinks") << 1920 << 10 << QList<QSize>{{1917, 20}}
                                                            << Positions{{3, 20}} << 70;
        // No start column could show all of it, so the usual gutter of 5 stays.
        QTest::newRow("wider than the sheet: cut on the right") << 1920 << 10 << QList<QSize>{{2000, 20}}
                                                                << Positions{{5, 20}} << 70;
        QTest::newRow("equal fit stays in the row")
            << 260 << 10 << QList<QSize>{{100, 20}, {130, 20}} << Positions{{5, 15}, {125, 15}} << 40;
        QTest::newRow("one pixel wider breaks the row")
            << 260 << 10 << QList<QSize>{{100, 20}, {131, 20}} << Positions{{5, 15}, {5, 50}} << 120;
        // The row grows with its tallest picture: 10 + 60 + 10 = 80, while both pictures keep the
        // same top.
        QTest::newRow("taller second picture in the row")
            << 400 << 10 << QList<QSize>{{100, 20}, {50, 60}} << Positions{{5, 15}, {125, 15}} << 80;
    }

    void imagePlacement()
    {
        QFETCH(int, sheetWidth);
        QFETCH(int, band);
        QFETCH(QList<QSize>, sizes);
        QFETCH(Positions, expected);
        QFETCH(int, sheetHeight);
        sprite::Sheet sheet(sheetWidth, band, Qt::black);
        sprite::Pictures pictures;
        Positions got;
        for (const QSize &size : sizes) {
            // The file does not exist, which is enough here: placement depends on the size in the
            // map and not on the picture.
            Map image = {{"type", "image"}, {"width", QString::number(size.width())},
                         {"height", QString::number(size.height())}, {"texttext", "/nonexistent/picture.png"}};
            sprite::Renderer render = sprite::rendererFor("image");
            QVERIFY(render);
            render(image, sheet, pictures);
            sheet.cursor.x += 10;
            // An image has a single picture and uses the keys of a button's up state.
            got << QPoint(image.value("upposx").toInt(), image.value("upposy").toInt());
        }
        QCOMPARE(got, expected);
        QCOMPARE(sheet.height(), sheetHeight);
    }

    void imagePixels()
    {
        // Left half red, right half green: stretched, the halves meet in the middle.
        QTemporaryDir dir;
        // Two colours side by side show the stretching: a 4 x 2 source fills a 100 x 20 cell, so
        // its first pixel must be red and its last one green.
        QImage source(4, 2, QImage::Format_ARGB32);
        source.fill(Qt::red);
        for (int y = 0; y < 2; ++y)
            for (int x = 2; x < 4; ++x)
                source.setPixel(x, y, qRgb(0, 255, 0));
        const QString path = dir.filePath("picture.png");
        QVERIFY(source.save(path));

        sprite::Sheet sheet(400, 1, Qt::transparent);
        sprite::Pictures pictures;
        // The same file twice shows that a second use of an already loaded picture draws like the
        // first. The third has an old position, which has to be replaced although its file is
        // missing.
        QList<Map> images = {{{"width", "100"}, {"height", "20"}, {"texttext", path}},
                             {{"width", "100"}, {"height", "20"}, {"texttext", path}},
                             {{"width", "40"}, {"height", "20"}, {"texttext", dir.filePath("missing.png")},
                              {"upposx", "old"}}};
        for (Map &image : images) {
            sprite::drawimage(image, sheet, pictures);
            sheet.cursor.x += 10;
        }
        const QImage img = sheet.image();
        auto at = [&](int i) {
            return QPoint(images.at(i).value("upposx").toInt(), images.at(i).value("upposy").toInt());
        };
        // The first picture stands 5 right of and 5 below the cursor at (0, 1). The second follows
        // 100 + 10 + 10 columns later, at 125.
        QCOMPARE(at(0), QPoint(5, 6));
        QCOMPARE(at(1), QPoint(125, 6));
        QCOMPARE(pixel(img, 5, 6).rgba(), QColor(Qt::red).rgba());
        QCOMPARE(pixel(img, 104, 25).rgba(), QColor(Qt::green).rgba());
        // The cell covers rows 6 to 25, so row 26 is the first one below it.
        QCOMPARE(pixel(img, 5, 26).alpha(), 0);
        // 20 transparent columns between the two pictures.
        QCOMPARE(pixel(img, 105, 15).alpha(), 0);
        QCOMPARE(pixel(img, 124, 15).alpha(), 0);
        QCOMPARE(pixel(img, 125, 15).rgba(), QColor(Qt::red).rgba());
        // A missing picture leaves its cell transparent but still gets its keys.
        QCOMPARE(at(2), QPoint(245, 6));
        QCOMPARE(pixel(img, 265, 15).alpha(), 0);
    }

    // ---- skin XML ------------------------------------------------------

    void escaping_data()
    {
        // escaped is the text with special characters replaced; parsed is what xmlparse gives,
        // which trims blanks at both ends before it does the same.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::addColumn<QString>("parsed");
        QTest::newRow("markup") << "a & <b> \"c\"" << "a &amp; &lt;b&gt; &quot;c&quot;"
                                << "a &amp; &lt;b&gt; &quot;c&quot;";
        // In an attribute an XML parser turns a literal tab or line break into a space. Written as
        // &#9;, &#10; and &#13; they come back as they were.
        QTest::newRow("white space kept, trimmed by xmlparse")
            << " \tx\ny\r " << " &#9;x&#10;y&#13; " << "x&#10;y";
        // The literals are split so that the hex escape ends after its two digits; b and c are
        // themselves hex digits.
        QTest::newRow("control characters dropped") << QString("a\x01" "b\x1f" "c") << "abc" << "abc";
        QTest::newRow("C1 controls as references") << QString(QChar(0x9F)) << "&#159;" << "&#159;";
        QTest::newRow("other text unchanged") << QString::fromUtf8("Ünïcödé 🎧 ' =") << QString::fromUtf8("Ünïcödé 🎧 ' =")
                                              << QString::fromUtf8("Ünïcödé 🎧 ' =");
        // A lone surrogate is no character and has no UTF-8 form, so it is left out while the text
        // around it stays.
        QTest::newRow("half a surrogate pair dropped") << QString("a") + QChar(0xD800) + "b" << "ab" << "ab";
        QTest::newRow("U+FFFE and U+FFFF dropped") << QString("a") + QChar(0xFFFE) + QChar(0xFFFF) + "b" << "ab"
                                                   << "ab";
    }

    // Checks the exact output first and then reads it back through Qt's own XML parser, so the
    // escaping is tested against a reader as well as against the table.
    void escaping()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QFETCH(QString, parsed);
        QCOMPARE(skinxml::escape(text), escaped);
        QCOMPARE(skinxml::xmlparse(text), parsed);
        // Nothing written holds a character the file cannot hold.
        QCOMPARE(xmltext::unholdable(skinxml::escape(text)), -1);
        // Whatever the text, the attribute reads back as it was written.
        QDomDocument doc;
        QVERIFY(doc.setContent("<a " + skinxml::attr("v", text) + "/>"));
        QString kept;
        // Builds the text that should survive: all characters XML can hold, unchanged. A surrogate
        // pair is judged as one code point and kept or dropped whole, and the index then skips its
        // second unit.
        for (int i = 0; i < text.size(); ++i) {
            const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
            const uint code = pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
            if (xmltext::holdable(code))
                kept += text.mid(i, pair ? 2 : 1);
            i += pair ? 1 : 0;
        }
        QCOMPARE(doc.documentElement().attribute("v"), kept);
    }

    // The blocks are compared byte for byte, tabs, blanks and line ends included. The first map
    // already has its positions, because a writer takes them from the map and does not compute
    // any.
    void buttonBlock_data()
    {
        QTest::addColumn<Map>("button");
        QTest::addColumn<QString>("block");

        const Map placed = with(leftButton(), {{"posx", "10"}, {"posy", "20"}, {"upposx", "5"}, {"upposy", "105"},
                                               {"selposx", "85"}, {"selposy", "105"}, {"overposx", "165"},
                                               {"overposy", "105"}, {"click", ""}});
        // The action attribute is written even when empty, whereas empty right and double clicks
        // are left out. Without a text or a text action no text line appears.
        QTest::newRow("deck 1, no action, no text")
            << placed
            << "\t\t<button deck=\"left\" action=\"\" >\n"
               "\t\t\t<pos x=\"10\" y=\"20\" />\n"
               "\t\t\t<size width=\"70\" height=\"35\" />\n"
               "\t\t\t<up x=\"5\" y=\"105\" />\n"
               "\t\t\t<selected x=\"85\" y=\"105\" />\n"
               "\t\t\t<over x=\"165\" y=\"105\" />\n"
               "\t\t</button>\n";
        // Each state adds its picture line and its text line. Deck 2 becomes "right", alignment 1
        // "left" and weight 75 "bold"; the colour is the state's own.
        QTest::newRow("all states, text, actions and visibility")
            << with(placed, {{"hasoversel", "1"}, {"overselposx", "245"}, {"overselposy", "105"}, {"deck", "2"},
                             {"click", "play"}, {"rightclick", "cue"}, {"doubleclick", "stop"},
                             {"visibility", "deck 2 loaded"}, {"texttext", "GO"}, {"textalign", "1"}})
            << "\t\t<button deck=\"right\" action=\"play\" rightclick=\"cue\" doubleclick=\"stop\" "
               "visibility=\"deck 2 loaded\" >\n"
               "\t\t\t<pos x=\"10\" y=\"20\" />\n"
               "\t\t\t<size width=\"70\" height=\"35\" />\n"
               "\t\t\t<up x=\"5\" y=\"105\" />\n"
               "\t\t\t<selected x=\"85\" y=\"105\" />\n"
               "\t\t\t<over x=\"165\" y=\"105\" />\n"
               "\t\t\t<overselected x=\"245\" y=\"105\" />\n"
               "\t\t\t<text size=\"14\" font=\"Arial\" weight=\"bold\" align=\"left\" color=\"#ffc8c8c8\" text=\"GO\" />\n"
               "\t\t\t<textselected size=\"14\" font=\"Arial\" weight=\"bold\" align=\"left\" color=\"#ffffffff\" text=\"GO\" />\n"
               "\t\t\t<textover size=\"14\" font=\"Arial\" weight=\"bold\" align=\"left\" color=\"#ffc8c8c8\" text=\"GO\" />\n"
               "\t\t\t<textoverselected size=\"14\" font=\"Arial\" weight=\"bold\" align=\"left\" color=\"#ffffffff\" text=\"GO\" />\n"
               "\t\t</button>\n";
        // The plain text line is written although no state is drawn. The text action takes the
        // place of the text, 12.5 becomes 13, and an unknown alignment as well as weight 50 give
        // no attribute. Blank clicks vanish, while a blank visibility stays as an empty one.
        QTest::newRow("no state, action text wins, half size rounds up, odd align and weight")
            << with(placed, {{"hasup", "0"}, {"hassel", "0"}, {"hasover", "0"}, {"deck", "-1"},
                             {"texttext", "ignored"}, {"textaction", "get_time"}, {"textsize", "12.5"},
                             {"textalign", "7"}, {"textweight", "50"}, {"rightclick", "  \t"},
                             {"doubleclick", " "}, {"visibility", "  "}})
            << "\t\t<button action=\"\" visibility=\"\" >\n"
               "\t\t\t<pos x=\"10\" y=\"20\" />\n"
               "\t\t\t<size width=\"70\" height=\"35\" />\n"
               "\t\t\t<text size=\"13\" font=\"Arial\" color=\"#ffc8c8c8\" action=\"get_time\" />\n"
               "\t\t</button>\n";
        // Deck 0 is "master". A size or position that is no number is written as 0, so a quote in
        // a position cannot end the attribute and start a new element.
        QTest::newRow("hostile texts are escaped, scripts trimmed, a place that is no number is 0")
            << with(placed, {{"hasup", "0"}, {"hassel", "0"}, {"hasover", "0"}, {"deck", "0"},
                             {"click", "  a \"b\" & <c>\n"}, {"texttext", " x\"<y> "}, {"textsize", "abc"},
                             {"posx", "1\"/><evil"}, {"textfont", "A&B"}})
            << "\t\t<button deck=\"master\" action=\"a &quot;b&quot; &amp; &lt;c&gt;\" >\n"
               "\t\t\t<pos x=\"0\" y=\"20\" />\n"
               "\t\t\t<size width=\"70\" height=\"35\" />\n"
               "\t\t\t<text size=\"0\" font=\"A&amp;B\" weight=\"bold\" align=\"center\" color=\"#ffc8c8c8\" "
               "text=\"x&quot;&lt;y&gt;\" />\n"
               "\t\t</button>\n";
    }

    // Runs the writer found by type name on a fresh Writer, so the result holds this one block and
    // nothing around it.
    void buttonBlock()
    {
        QFETCH(Map, button);
        QFETCH(QString, block);
        skinxml::Writer out;
        skinxml::writerFor("button")(button, out);
        QCOMPARE(out.text(), block);
        // A round button with the same keys gives the same block.
        skinxml::Writer round;
        skinxml::writerFor("roundbutton")(with(button, {{"type", "roundbutton"}}), round);
        QCOMPARE(round.text(), block);
    }

    // Covers the three skin types: 0 is a plain skin, 1 a video skin and 2 a karaoke skin.
    void rootLine_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("width");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<QString>("line");
        // Without a preview its place stays empty, which leaves two blanks before version. The
        // line ends with a blank after the bracket.
        QTest::newRow("skin without preview")
            << 0 << "1920" << false
            << "<skin name=\"N\" comment=\"K\" author=\"A\"  version=\"8\" nbdecks=\"2\" width=\"1920\" height=\"1080\"> ";
        QTest::newRow("skin with preview")
            << 0 << "1920" << true
            << "<skin name=\"N\" comment=\"K\" author=\"A\" preview=\"p.png\" version=\"8\" nbdecks=\"2\" "
               "width=\"1920\" height=\"1080\"> ";
        // The two break lines lie 10 on either side of the middle: 960 - 10 and 960 + 10.
        QTest::newRow("video skin")
            << 1 << "1920" << false
            << "<skin name=\"N\" comment=\"K\" author=\"A\"  version=\"8\" nbdecks=\"2\" width=\"1920\" height=\"1080\""
               " breaklineV=\"950\" breaklineV2=\"970\"> ";
        // 1921 / 2 is cut to 960, so an odd width gives the same break lines as 1920.
        QTest::newRow("video skin, odd width")
            << 1 << "1921" << false
            << "<skin name=\"N\" comment=\"K\" author=\"A\"  version=\"8\" nbdecks=\"2\" width=\"1921\" height=\"1080\""
               " breaklineV=\"950\" breaklineV2=\"970\"> ";
        QTest::newRow("karaoke skin")
            << 2 << "1920" << false
            << "<skin name=\"N\" comment=\"K\" author=\"A\"  version=\"8\" nbdecks=\"2\" width=\"1920\" height=\"1080\""
               " breaklineV=\"960\"  karaoke=\"true\"> ";
        // The width is a text and is turned into a number here. What is no number becomes 0, and
        // the break line follows it.
        QTest::newRow("width that is no number")
            << 2 << "wide" << false
            << "<skin name=\"N\" comment=\"K\" author=\"A\"  version=\"8\" nbdecks=\"2\" width=\"0\" height=\"1080\""
               " breaklineV=\"0\"  karaoke=\"true\"> ";
    }

    // The preview's name is set in every row, so the rows without a preview show that hasPreview
    // decides and not the presence of a name.
    void rootLine()
    {
        QFETCH(int, type);
        QFETCH(QString, width);
        QFETCH(bool, preview);
        QFETCH(QString, line);
        skinxml::Skin skin;
        skin.info = {{"skinname", "N"}, {"skincomment", "K"}, {"skinauthor", "A"}, {"skinpreviewname", "p.png"}};
        skin.hasPreview = preview;
        skin.type = type;
        skin.width = width;
        skin.height = "1080";
        QCOMPARE(skinxml::rootLine(skin), line);
    }

    // Elements of a panel are written together, where its first member stands in the order. E4
    // therefore moves up behind E2, and E3 follows after the panel.
    void documentOrderAndPanels()
    {
        // E1 (no panel), E2 (panel 1), E3 (no panel), E4 (panel 1), E5 (panel 9, which does not exist).
        QList<Map> properties = {{{"type", "back"}, {"panel", "1"}}};
        // Each element gets its number as action and x position, so the order can be read from the
        // actions in the document.
        for (int i = 1; i <= 5; ++i) {
            Map e = with(sized(10, 10, "0000"), {{"posx", QString::number(i)}, {"click", "e" + QString::number(i)}});
            e.insert("panel", i == 2 || i == 4 ? "1" : i == 5 ? "9" : "");
            properties << e;
        }
        const QList<Map> panels = {{{"name", "P\"1"}, {"visibility", "a < b"}}};
        int asked = 0;
        // Stands in for the editor's list of a panel's members. Panels are counted from 1, so
        // panel 1 is the first entry of the list above, while the members are indexes into the
        // element list.
        auto members = [&](int p) {
            ++asked;
            return p == 1 ? QStringList{"2", "4"} : QStringList();
        };
        skinxml::Skin skin;
        skin.type = 2;
        skin.width = "1920";
        skin.backwidth = 1920;
        const QString doc = QString::fromUtf8(skinxml::document(skin, properties, panels, {0, 1, 2, 3, 4, 5}, members));

        QStringList actions;
        for (const QString &line : doc.split('\n'))
            if (line.contains("<button"))
                actions << line.section("action=\"", 1).section('"', 0, 0);
        // The background's panel value neither moves the block nor stalls the walk;
        // a panel number without a panel counts as none.
        QCOMPARE(actions, QStringList({"e1", "e2", "e4", "e3", "e5"}));
        QCOMPARE(doc.count("\t<panel name=\"P&quot;1\" visibility=\"a &lt; b\">\n"), 1);
        QCOMPARE(doc.count("\t</panel>\n"), 1);
        // The member list is looked up twice in the whole document, so the walk does not ask again
        // for each element it meets.
        QCOMPARE(asked, 2);
        // A karaoke skin wraps all its elements in one more panel, opened directly after the head
        // line.
        QVERIFY(doc.contains("> \r\n<panel visibility=\"karaoke ? is_karaoke_idle ? automix_skip 'pos' : false : "
                             "false\">\r\n\t\t<button "));
        // The panel opens right after the block of E1, which proves that a preceding element
        // without a panel stays outside it.
        QVERIFY(doc.contains("e1\" >\n\t\t\t<pos x=\"1\" y=\"0\" />\n\t\t\t<size width=\"10\" height=\"10\" />\n"
                             "\t\t</button>\n\t<panel "));
        QVERIFY(doc.endsWith("\t</button>\n</panel>\n<logo visibility=\"not has_logo 'videoskin'\">\n"
                             "\t<pos x=\"1920-32-172\" y=\"32\"/>\n\t<size width=\"172\" height=\"43\" />\n"
                             "</logo>\n</skin>\n"));
        // Two lines end in a carriage return and a line feed, the head line and the opening line
        // of the karaoke panel; the rest end in a line feed alone.
        QCOMPARE(doc.count('\r'), 2);
        QDomDocument dom;
        // The pieces compared above are fragments. This shows that all opened elements are closed
        // again and the whole is well-formed.
        QVERIFY(dom.setContent(doc));
    }

    void documentSkipsDeletedAndPictureless()
    {
        // In turn: the background, a deleted button, a type without a writer, and a name that
        // differs from a known type in its capital letter, since types are matched exactly.
        const QList<Map> properties = {{{"type", "back"}},
                                       with(sized(10, 10, "0000"), {{"delete", "1"}}),
                                       {{"type", "colorrect"}},
                                       {{"type", "Button"}}};
        skinxml::Skin skin;
        // The order also holds 7 and -1, which are outside the list and have to be passed over. No
        // element is in a panel, so the member function is not needed and may be null.
        const QByteArray doc = skinxml::document(skin, properties, {}, {0, 1, 2, 3, 7, -1}, nullptr);
        QVERIFY(doc.endsWith("> \r\n</skin>\n"));
    }

    void imageBlock_data()
    {
        // With a visibility two blanks follow the tag name, without one a single blank; both are
        // part of the expected bytes.
        QTest::addColumn<QString>("visibility");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("no visibility") << "" << "\t\t<visual >\n";
        QTest::newRow("visibility, escaped and trimmed")
            << " deck 1 \"loaded\" " << "\t\t<visual  visibility=\"deck 1 &quot;loaded&quot;\">\n";
    }

    // The map also holds a deck and an action, and neither reaches the block: an image has a
    // place, a size and a picture, but no script to run.
    void imageBlock()
    {
        QFETCH(QString, visibility);
        QFETCH(QString, firstLine);
        Map image = {{"type", "image"}, {"posx", "1"}, {"posy", "2"}, {"width", "30"}, {"height", "20"},
                     {"upposx", "5"}, {"upposy", "105"}, {"deck", "1"}, {"click", "play"}};
        if (!visibility.isEmpty())
            image.insert("visibility", visibility);
        skinxml::Writer out;
        skinxml::ElementWriter write = skinxml::writerFor("image");
        QVERIFY(write);
        write(image, out);
        QCOMPARE(out.text(), firstLine
                                 + "\t\t\t<pos x=\"1\" y=\"2\" />\n"
                                   "\t\t\t<size width=\"30\" height=\"20\" />\n"
                                   "\t\t\t<off x=\"5\" y=\"105\" />\n"
                                   "\t\t</visual>\n");
    }

    // An image element reaches skin.png and skin.xml through the export passes.
    void imageThroughTheExport()
    {
        // Leaves out the dialog and the package and runs the two passes by hand, so a failure lies
        // in drawing or in writing.
        QTemporaryDir dir;
        QImage source(2, 2, QImage::Format_ARGB32);
        source.fill(Qt::cyan);
        const QString path = dir.filePath("picture.png");
        QVERIFY(source.save(path));
        ScriptedDialogs script;
        MainWindow w;
        w.setskinsize(200, 100);
        w.ui->skinwidth_edit->setText("200");
        w.ui->skinheight_edit->setText("100");
        w.properties[0].insert("fill", "#ff000000");
        add(w, {{"type", "image"}, {"width", "30"}, {"height", "20"}, {"posx", "7"}, {"posy", "8"},
                {"texttext", path}, {"delete", "0"}, {"remove", "0"}},
            1);
        w.emptydir(staging());
        // Has to run before createxml(): it writes upposx and upposy into the element's map, and
        // the XML takes them from there.
        QVERIFY(w.createpng());
        QCOMPARE(w.properties.at(1).value("upposx"), QString("5"));
        QCOMPARE(w.properties.at(1).value("upposy"), QString("105"));
        const QImage png(staging() + "/skin.png");
        // 100 rows of background and one row of pictures of 20 + 10.
        QCOMPARE(png.size(), QSize(200, 130));
        // The middle of the 30 x 20 picture at (5, 105).
        QCOMPARE(pixel(png, 20, 115).rgba(), QColor(Qt::cyan).rgba());
        QVERIFY(w.createxml());
        QVERIFY(readAll(staging() + "/skin.xml")
                    .endsWith("> \r\n\t\t<visual >\n\t\t\t<pos x=\"7\" y=\"8\" />\n"
                              "\t\t\t<size width=\"30\" height=\"20\" />\n\t\t\t<off x=\"5\" y=\"105\" />\n"
                              "\t\t</visual>\n</skin>\n"));
    }

    // Uses the element of imageThroughTheExport(), so the one difference is that it enters as a
    // placeholder.
    void placeholdersStayOutOfTheSkin()
    {
        // A block kept from a project file only to hold its index must not
        // reach skin.png or skin.xml, even when its type has an exporter.
        QTemporaryDir dir;
        QImage source(2, 2, QImage::Format_ARGB32);
        source.fill(Qt::cyan);
        const QString path = dir.filePath("picture.png");
        QVERIFY(source.save(path));
        ScriptedDialogs script;
        MainWindow w;
        w.setskinsize(200, 100);
        w.ui->skinwidth_edit->setText("200");
        w.ui->skinheight_edit->setText("100");
        w.addplaceholder({{"type", "image"}, {"width", "30"}, {"height", "20"}, {"posx", "7"}, {"posy", "8"},
                          {"texttext", path}, {"stack", "1"}, {"delete", "0"}, {"remove", "0"}});
        QVERIFY(w.isplaceholder(1));
        // Index 0 is the background. The placeholder keeps index 1 in the element list, but the
        // export goes by this list and does not meet it.
        QCOMPARE(w.exportlist(), QList<int>({0}));
        w.emptydir(staging());
        QVERIFY(w.createpng());
        QVERIFY(!w.properties.at(1).contains("upposx"));
        // No row was added for it: the sheet ends with the 100 rows of the background.
        QCOMPARE(QImage(staging() + "/skin.png").size(), QSize(200, 100));
        QVERIFY(w.createxml());
        QVERIFY(!readAll(staging() + "/skin.xml").contains("<visual"));
    }

    // ---- package and dialog --------------------------------------------

    void skinNames_data()
    {
        // The same rows test the name check alone and the dialog that uses it, so the two cannot
        // drift apart.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rule"); // a piece of the reason given; empty when the name is accepted
        // The reason is compared as a part of the message, so a row names what matters for it and
        // the wording around it may change.
        QTest::newRow("plain") << "My Skin" << "";
        QTest::newRow("dots inside") << "v1.2 final" << "";
        QTest::newRow("digits and spaces") << "My Skin 2" << "";
        QTest::newRow("non-ASCII letters") << QString::fromUtf8("Ünïcode-ök") << "";
        QTest::newRow("one dot") << "a.b" << "";
        // A reserved device name counts as the whole part before the first dot, so a longer word
        // beginning with CON is accepted.
        QTest::newRow("device name inside a longer one") << "CONSOLE" << "";
        QTest::newRow("COM0 is no device") << "COM0" << "";
        QTest::newRow("empty") << "" << "empty";
        QTest::newRow("slash") << "a/b" << "character /";
        QTest::newRow("backslash") << "a\\b" << "character \\";
        QTest::newRow("parent") << "..x" << "begin with a dot";
        QTest::newRow("dot dot inside") << "a..b" << "\"..\"";
        QTest::newRow("leading dot") << ".hidden" << "begin with a dot";
        QTest::newRow("control character") << "a\tb" << "control character (U+0009)";
        QTest::newRow("delete character") << QString("a") + QChar(0x7f) << "control character (U+007F)";
        // One row for each punctuation character Windows does not allow in a file name; the
        // message has to name the character found.
        for (const char c : QByteArray("<>:\"|?*"))
            QTest::newRow(qPrintable(QString("character ") + c)) << QString("my") + c + "skin"
                                                                  << QString("character ") + c;
        QTest::newRow("right-to-left override") << QString("name") + QChar(0x202E) + "gnp.exe" << "U+202E";
        QTest::newRow("zero-width space") << QString("my") + QChar(0x200B) + "skin" << "U+200B";
        QTest::newRow("format character past the first plane")
            << QString("tag") + QString::fromUcs4(U"\U000E0041") << "U+E0041";
        QTest::newRow("lone surrogate") << QString("a") + QChar(0xD800) << "lone surrogate";
        QTest::newRow("ends with a dot") << "skin." << "end with a dot or a space";
        QTest::newRow("ends with a space") << "skin " << "end with a dot or a space";
        QTest::newRow("only spaces") << "   " << "only spaces";
        QTest::newRow("line separator") << QString("my") + QChar(0x2028) + "skin" << "line or paragraph separator (U+2028)";
        QTest::newRow("paragraph separator") << QString("my skin") + QChar(0x2029) << "line or paragraph separator (U+2029)";
        QTest::newRow("console device inside a longer name") << "CONINPUT" << "";
        // Case, an extension and blanks before the dot make no difference: "LPT3 .txt" still means
        // the device.
        for (const char *device : {"CON", "prn", "Aux", "nul", "COM1", "com9", "LPT1", "lpt9", "NUL.zip",
                                   "con.tar.gz", "LPT3 .txt", "CONIN$", "conout$", "Conin$.zip", "CONOUT$ .txt"})
            QTest::newRow(device) << QString(device) << "Windows device";
        QTest::newRow("superscript COM") << QString("COM") + QChar(0x00B9) << "Windows device";
    }

    // A name is asked about twice, first through package::nameProblem() and then by pressing
    // EXPORT in a dialog that holds it.
    void skinNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, rule);
        const bool accepted = rule.isEmpty();
        const QString problem = package::nameProblem(name);
        QVERIFY2(problem.isEmpty() == accepted, qPrintable(problem));
        QVERIFY2(problem.contains(rule), qPrintable(problem));

        // The dialog says why and stays open.
        ScriptedDialogs script;
        savew dialog;
        edit(&dialog, "skinname")->setText(name);
        button(&dialog, "pushButton")->click();
        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
        // An accepted name brings no message at all; a refused one brings exactly one, with the
        // text the check gave.
        QCOMPARE(script.asked, accepted ? QStringList() : QStringList{"Lumaform|" + problem});
        if (!accepted)
            QVERIFY(script.asked.first().startsWith("Lumaform|The skin name"));
    }

    void previewNames_data()
    {
        // The preview is packed beside skin.png and skin.xml, so one with either name would clash
        // with them. The comparison ignores case.
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("none") << "" << true;
        QTest::newRow("picture") << "/p/look.png" << true;
        QTest::newRow("skin.png") << "/p/skin.png" << false;
        QTest::newRow("SKIN.XML") << "/p/SKIN.XML" << false;
    }

    void previewNames()
    {
        QFETCH(QString, path);
        QFETCH(bool, accepted);
        QCOMPARE(package::previewProblem(path).isEmpty(), accepted);
        ScriptedDialogs script;
        savew dialog;
        // The preview's name is given as "whatever" on purpose: the refusal has to come from the
        // file name in the path.
        dialog.setvalues(0, "ok", "", "", "whatever", path);
        button(&dialog, "pushButton")->click();
        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    }

    // A character skin.xml cannot hold, pasted into a field of the export
    // dialog or brought in with the preview's path, is refused when EXPORT
    // is pressed: the note names the field and the character, the dialog
    // stays open and nothing is exported. Characters XML holds are exported
    // as typed, and read back from skin.xml.
    void charactersSkinXmlCannotHoldAreRefused_data()
    {
        QTest::addColumn<QString>("field"); // a line edit, or "preview" for the picture's path
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("refused"); // the character as the note names it; empty: exported
        // Built from the test's home folder so that the paths look like real choices; the files
        // themselves need not exist, as a refusal comes before anything is read.
        const QString pictures = testenv::home().path() + "/Pictures/";
        QTest::newRow("name, U+FFFE") << "skinname" << QString("My") + QChar(0xfffe) + "Skin" << "U+FFFE";
        QTest::newRow("name, U+FFFF") << "skinname" << QString("My Skin") + QChar(0xffff) << "U+FFFF";
        QTest::newRow("comment, U+FFFE") << "skincomment" << QString(QChar(0xfffe)) << "U+FFFE";
        QTest::newRow("comment, control character") << "skincomment" << QString("a") + QChar(0x01) + "b"
                                                    << "U+0001";
        QTest::newRow("comment, lone high surrogate")
            << "skincomment" << QString("a") + QChar(0xd83d) + "b" << "U+D83D";
        QTest::newRow("author, lone low surrogate") << "skinauthor" << QChar(0xde00) + QString("Me") << "U+DE00";
        QTest::newRow("author, escape") << "skinauthor" << QString(QChar(0x1b)) << "U+001B";
        QTest::newRow("preview, lone surrogate in its name")
            << "preview" << pictures + "look" + QChar(0xd800) + ".png" << "U+D800";
        QTest::newRow("preview, U+FFFF in its folder")
            << "preview" << pictures + QChar(0xffff) + "/look.png" << "U+FFFF";
        // A whole surrogate pair stands for one character that XML can hold, in contrast to the
        // halves in the rows above.
        QTest::newRow("comment, beyond the basic plane")
            << "skincomment" << QString::fromUtf8("Mine \xf0\x9f\x98\x80") << "";
        QTest::newRow("author, a noncharacter XML holds") << "skinauthor" << QString(QChar(0xfdd0)) << "";
        QTest::newRow("comment, tab") << "skincomment" << "a\tb" << "";
    }

    // Enters the value the way a user would, by pasting it or through the picker, and then runs
    // the whole Export command.
    void charactersSkinXmlCannotHoldAreRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, refused);
        const bool isPreview = field == "preview";
        ScriptedDialogs script;
        MainWindow w;
        fixture(w);
        // Compared again after a refusal: a dialog that was not accepted must leave the stored
        // skin details as they were.
        const Map before = w.skininfo;
        bool open = false;
        QString focused;
        script.execs << [&](QDialog *d) {
            auto *dialog = static_cast<savew *>(d);
            dialog->show();
            // Key events and focus need an active window, which a test window does not become by
            // being shown alone.
            QApplication::setActiveWindow(dialog);
            dialog->setvalues(0, "Pasted", "comment", "author", "", "");
            if (isPreview) {
                script.files << value;
                button(dialog, "preview_button")->click();
            } else {
                QLineEdit *line = edit(dialog, qPrintable(field));
                line->setFocus();
                QGuiApplication::clipboard()->setText(value);
                // Select all and paste, so the old text is replaced and the value passes through
                // the line edit's own handling of pasted text, which setText() would skip.
                QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
                if (line->text() != value)
                    qWarning("pasted %s", qPrintable(line->text()));
            }
            button(dialog, "pushButton")->click();
            // Taken before this function returns, because afterwards the dialog is closed whatever
            // it decided.
            open = dialog->isVisible();
            focused = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
            return dialog->result();
        };
        w.on_actionExport_triggered();
        // Keeps the message boxes and leaves out the dialog titles, which have no "|" behind the
        // program's name.
        const QStringList told = script.asked.filter("Lumaform|");
        const QStringList packages = QDir(skins()).entryList(QDir::Files);
        if (!refused.isEmpty()) {
            // The field names begin with "skin", so mid(4) turns "skinname" into the "name" used
            // in the message. The preview has a wording of its own.
            QCOMPARE(told, QStringList{"Lumaform|"
                                       + (isPreview ? QStringLiteral("The preview picture's path holds a character "
                                                                     "that skin.xml and the skin's file cannot hold "
                                                                     "(%1): choose another picture.")
                                                          .arg(refused)
                                                    : QStringLiteral("The skin %1 holds a character that skin.xml "
                                                                     "cannot hold (%2): the skin is not exported.")
                                                          .arg(field.mid(4), refused))});
            QVERIFY(open);
            // The focus moves to what has to be changed: the field, or for the preview the button
            // that picks another picture.
            QCOMPARE(focused, isPreview ? QString("preview_button") : field);
            QVERIFY2(packages.isEmpty(), qPrintable(packages.join(", ")));
            QCOMPARE(w.skininfo, before);
            return;
        }
        QCOMPARE(told, QStringList{"Lumaform|Skin is created"});
        const QString zip = skins() + "/" + (field == "skinname" ? value : QString("Pasted")) + ".zip";
        QDomDocument doc;
        QVERIFY(doc.setContent(unzip(zip).value("skin.xml")));
        // The attribute has the field's name without "skin" too. Reading it back proves that the
        // character survived and was not dropped on the way.
        QCOMPARE(doc.documentElement().attribute(field.mid(4)), value);
        QFile::remove(zip);
    }

    // Video and karaoke skins share the videoskins folder; plain skins have their own.
    void packageFolder()
    {
        QCOMPARE(package::skinsFolder("/d", 0), QString("/d/Turnix/skins"));
        QCOMPARE(package::skinsFolder("/d", 1), QString("/d/Turnix/videoskins"));
        QCOMPARE(package::skinsFolder("/d", 2), QString("/d/Turnix/videoskins"));
        // True for a direct child alone. A path that climbs out with ".." and one that lies a
        // folder deeper are both refused, although the first begins with the folder's name.
        QVERIFY(package::liesIn("/d/Turnix/skins/a.zip", "/d/Turnix/skins"));
        QVERIFY(!package::liesIn("/d/Turnix/skins/../a.zip", "/d/Turnix/skins"));
        QVERIFY(!package::liesIn("/d/Turnix/skins/x/a.zip", "/d/Turnix/skins"));
    }

    // The values come back in the order name, comment, author, preview name, preview path and
    // type, all as text.
    void dialogValuesAndPicker()
    {
        ScriptedDialogs script;
        savew dialog;
        QCOMPARE(dialog.windowTitle(), QString("Lumaform - Export"));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
        QCOMPARE(previewLabel(&dialog)->text(), QString("Preview Image ..."));
        // Setting an empty preview clears the label, which showed an inviting text before.
        dialog.setvalues(2, "N", "C", "A", "", "");
        QCOMPARE(previewLabel(&dialog)->text(), QString());
        QCOMPARE(dialog.getvalues(), QStringList({"N", "C", "A", "", "", "2"}));
        typeCombo(&dialog)->setCurrentIndex(1);
        QCOMPARE(dialog.getvalues().last(), QString("1"));

        // Two answers for two clicks: the empty one is a cancelled picker and must leave the
        // preview as it was, the second is a choice.
        script.files << QString() << "/pics/holiday/sun.jpg";
        button(&dialog, "preview_button")->click(); // cancelled: nothing changes
        QCOMPARE(dialog.previewpath, QString());
        button(&dialog, "preview_button")->click();
        QCOMPARE(script.asked, QStringList({"Select an Image", "Select an Image"}));
        QCOMPARE(previewLabel(&dialog)->text(), QString("sun.jpg"));
        QCOMPARE(dialog.getvalues(), QStringList({"N", "C", "A", "sun.jpg", "/pics/holiday/sun.jpg", "1"}));

        // A file name holding markup is shown as written.
        script.files << "/pics/<b>sun <!-- 2.jpg";
        button(&dialog, "preview_button")->click();
        QCOMPARE(ScriptedDialogs::labelShows(*previewLabel(&dialog)), QString("<b>sun <!-- 2.jpg"));
    }

    // ---- the Export command --------------------------------------------

    void exportFixture()
    {
        // The longest way through the export: old staging files, dialog, sheet, XML and package,
        // and then the package is opened and each part compared.
        ScriptedDialogs script;
        MainWindow w;
        fixture(w);
        // Status messages replace one another while the export runs, so they are collected as they
        // pass.
        connect(w.statusBar(), &QStatusBar::messageChanged, this, [this](const QString &t) { statusTexts << t; });
        // A picture from an earlier export has to disappear, while the file without an ending and
        // the folder are not the export's own and stay.
        writeAll(staging() + "/stale.png", "old");
        writeAll(staging() + "/readme", "not ours");
        QDir().mkpath(staging() + "/sub");
        writeAll(staging() + "/sub/x.txt", "not ours");
        script.execs << fill("Rock & Roll", preview());
        w.on_actionExport_triggered();

        QCOMPARE(script.asked, QStringList({"Lumaform - Export", "Lumaform|Skin is created"}));
        QVERIFY(statusTexts.contains("Done with png 4"));
        QVERIFY(statusTexts.contains("Done with xml"));
        QCOMPARE(w.skininfo.value("skinname"), QString("Rock & Roll"));
        QCOMPARE(w.skininfo.value("skinpreviewname"), QString("preview.png"));

        const QString zip = skins() + "/Rock & Roll.zip";
        const QMap<QString, QByteArray> entries = unzip(zip);
        QCOMPARE(entries.keys(), QStringList({"preview.png", "skin.png", "skin.xml"}));
        // The preview is packed as it is, not decoded and saved again.
        QCOMPARE(entries.value("preview.png"), readAll(preview()));
        QCOMPARE(QDir(skins()).entryList(QDir::Files), QStringList({"Rock & Roll.zip"}));
        // The staging folder is emptied of our files; what others put there stays.
        QCOMPARE(QDir(staging()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList({"readme", "sub"}));

        // The sheet: the band, then every state picture where its keys say.
        const QImage png = QImage::fromData(entries.value("skin.png"), "PNG");
        // The same layout as "shorter row trims the spare growth" in buttonPlacement_data(): 300
        // rows of background and pictures down to 425.
        QCOMPARE(png.size(), QSize(400, 425));
        QCOMPARE(pixel(png, 0, 0).rgba(), QColor("#ff204060").rgba());
        QCOMPARE(pixel(png, 399, 299).rgba(), QColor("#ff204060").rgba());
        QCOMPARE(pixel(png, 0, 300).alpha(), 0);
        // One list for each of elements 1 to 4. The third belongs to the text, which has no
        // pictures, and the last button stands beside the round button's third picture.
        const QList<Positions> expected = {
            {{5, 305}, {85, 305}, {165, 305}}, {{255, 305}, {315, 305}, {5, 370}}, {}, {{75, 370}}};
        for (int e = 1; e <= 4; ++e)
            QCOMPARE(written(w.properties.at(e)), expected.at(e - 1));
        const QStringList fills = {"fill", "selfill", "overfill"};
        // The middle of each 70 x 35 picture has the flat colour of its state, which proves that
        // the keys lead to the right picture and not merely to some picture.
        for (int s = 0; s < 3; ++s) {
            const QPoint at = expected.at(0).at(s);
            QCOMPARE(pixel(png, at.x() + 35, at.y() + 17).rgba(), QColor(w.properties.at(1).value(fills.at(s))).rgba());
            // Column 72 is past the 70 columns of the picture and before the next one begins.
            QCOMPARE(pixel(png, at.x() + 72, at.y() + 17).alpha(), 0); // the gutter
        }
        for (const QPoint &at : expected.at(1))
            QCOMPARE(pixel(png, at.x() + 25, at.y() + 25).alpha(), 255);

        // The document: its head line and the first button's block, byte for byte.
        const QByteArray xml = entries.value("skin.xml");
        QVERIFY(xml.startsWith("<skin name=\"Rock &amp; Roll\" comment=\"say &quot;hi&quot; &lt;now&gt;\" "
                               "author=\"Zoë &amp; B\" preview=\"preview.png\" version=\"8\" nbdecks=\"2\" "
                               "width=\"400\" height=\"300\"> \r\n"));
        // The positions in the XML are those read from the map above, so skin.png and skin.xml
        // agree on where each state is.
        QVERIFY(xml.contains("> \r\n\t\t<button deck=\"left\" action=\"deck 1 play\" >\n"
                             "\t\t\t<pos x=\"20\" y=\"30\" />\n"
                             "\t\t\t<size width=\"70\" height=\"35\" />\n"
                             "\t\t\t<up x=\"5\" y=\"305\" />\n"
                             "\t\t\t<selected x=\"85\" y=\"305\" />\n"
                             "\t\t\t<over x=\"165\" y=\"305\" />\n"
                             "\t\t\t<text size=\"14\" font=\"Arial\" weight=\"bold\" align=\"center\" "
                             "color=\"#ffc8c8c8\" text=\"PLAY\" />\n"
                             "\t\t\t<textselected size=\"14\" font=\"Arial\" weight=\"bold\" align=\"center\" "
                             "color=\"#ffffffff\" text=\"PLAY\" />\n"
                             "\t\t\t<textover size=\"14\" font=\"Arial\" weight=\"bold\" align=\"center\" "
                             "color=\"#ffc8c8c8\" text=\"PLAY\" />\n"
                             "\t\t</button>\n\t\t<button deck=\"right\""));
        QVERIFY(xml.endsWith("\t\t</button>\n</skin>\n"));

        // Hostile texts come back as they were (scripts trimmed).
        QDomDocument dom;
        // From here on the document is read as a program would read it, which shows that quotes,
        // brackets and the tab come through the escaping unharmed.
        QVERIFY(dom.setContent(xml));
        const QDomNodeList buttons = dom.elementsByTagName("button");
        // The two rectangular buttons and the round one; the text element is no button.
        QCOMPARE(buttons.size(), 3);
        const QDomElement hostile = buttons.at(2).toElement();
        QCOMPARE(hostile.attribute("action"), QString("say \"hi\" & <b>\tnow"));
        QCOMPARE(hostile.attribute("visibility"), QString("x > 1 && y"));
        QVERIFY(!hostile.hasAttribute("deck"));
        QCOMPARE(hostile.firstChildElement("pos").attribute("x"), QString("0")); // no number: what the canvas took
        QCOMPARE(hostile.firstChildElement("text").attribute("text"), QString("A\"BC"));
        QCOMPARE(dom.documentElement().attribute("name"), QString("Rock & Roll"));
        // A last check of the XML against the picture it refers to, independent of the expected
        // values above.
        const QStringList problems = skincheck::problems(xml, png);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // Changes the name in the dialog and then cancels, so a value that slipped through without
    // acceptance would show.
    void cancelChangesNothing()
    {
        ScriptedDialogs script;
        MainWindow w;
        fixture(w);
        w.skininfo.insert("skinname", "before");
        writeAll(staging() + "/a.png", "x");
        script.execs << [](QDialog *d) {
            edit(d, "skinname")->setText("after");
            return int(QDialog::Rejected);
        };
        w.on_actionExport_triggered();
        QCOMPARE(w.skininfo.value("skinname"), QString("before"));
        QCOMPARE(w.skintype, 0);
        // Old pictures are cleared from the staging folder even by a cancelled export; nothing is
        // drawn, as the missing position key below shows.
        QVERIFY(QDir(staging()).entryList(QDir::Files).isEmpty());
        QVERIFY(!QDir(docs() + "/Turnix").exists());
        QCOMPARE(w.properties.at(1).value("upposx"), QString());
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("previewName");
        // From Documents/Turnix/skins two steps up lead to Documents, so this name would put
        // evil.zip there. The test looks for it at exactly that place.
        QTest::newRow("name climbing out") << "../../evil" << "";
        QTest::newRow("empty name") << "" << "";
        QTest::newRow("preview named skin.png") << "fine" << "skin.png";
        QTest::newRow("preview named skin.xml") << "fine" << "skin.xml";
    }

    // Tries the same values twice: once through EXPORT in the dialog, and once with a dialog that
    // claims to be accepted.
    void refusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, previewName);
        QString path;
        if (!previewName.isEmpty()) {
            path = testenv::home().path() + "/Pictures/" + previewName;
            // A real picture under the forbidden name, so the refusal is due to its name and not
            // to a missing file.
            writeAll(path, readAll(preview()));
        }
        ScriptedDialogs script;
        MainWindow w;
        fixture(w);
        // Pressing EXPORT is refused; the user then closes the dialog.
        script.execs << [&](QDialog *d) {
            const int first = fill(name, path)(d);
            // A pass that was accepted by mistake is handed on as accepted, so the export would go
            // on and the checks below would notice.
            return first == QDialog::Accepted ? first : int(QDialog::Rejected);
        };
        w.on_actionExport_triggered();
        // The title of the dialog and one message. A refusal that came twice or not at all changes
        // the count.
        QCOMPARE(script.asked.size(), 2);
        QVERIFY(script.asked.at(1).startsWith("Lumaform|The "));
        QVERIFY(!QDir(docs() + "/Turnix").exists());
        QVERIFY(!QFile::exists(docs() + "/evil.zip"));

        // The command refuses the same values when they reach it by other means.
        script.asked.clear();
        // Sets the values and returns Accepted without pressing the button, so the dialog's own
        // checks never run and the command has to refuse by itself.
        script.execs << [&](QDialog *d) {
            static_cast<savew *>(d)->setvalues(0, name, "", "", previewName, path);
            return int(QDialog::Accepted);
        };
        w.on_actionExport_triggered();
        QCOMPARE(script.asked.size(), 2);
        QVERIFY(!script.asked.contains("Lumaform|Skin is created"));
        QVERIFY(!QDir(docs() + "/Turnix").exists());
        QVERIFY(!QFile::exists(docs() + "/evil.zip"));
        if (!previewName.isEmpty())
            QFile::remove(path);
    }

    // The first row gives no answer to the question, so the box falls back to its default button,
    // which has to be the one that keeps the package.
    void overwrite_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("default answer keeps the old package") << false;
        QTest::newRow("yes replaces it") << true;
    }

    // The old package is a plain text and no archive, so reading it back shows at once whether it
    // was replaced.
    void overwrite()
    {
        QFETCH(bool, yes);
        const QString zip = skins() + "/Mine.zip";
        writeAll(zip, "old package");
        ScriptedDialogs script;
        MainWindow w;
        fixture(w);
        connect(w.statusBar(), &QStatusBar::messageChanged, this, [this](const QString &t) { statusTexts << t; });
        // Type 1 goes to another folder, where Mine.zip does not exist yet. The same name in the
        // skins folder must not matter.
        script.execs << fill("Mine", QString(), 1);
        // A video skin goes to videoskins: no question there.
        w.on_actionExport_triggered();
        QCOMPARE(script.asked.last(), QString("Lumaform|Skin is created"));
        QVERIFY(QFile::exists(docs() + "/Turnix/videoskins/Mine.zip"));
        QVERIFY(statusTexts.contains("Done with xml"));

        statusTexts.clear();
        script.asked.clear();
        script.execs << fill("Mine");
        // Without a queued answer the question is answered by its default.
        if (yes)
            script.answers << QMessageBox::Yes;
        w.on_actionExport_triggered();
        QCOMPARE(script.asked.at(1), QString("Lumaform|Skin already exists. Do you want to overwrite ?"));
        if (!yes) {
            QCOMPARE(script.asked.size(), 2);
            QCOMPARE(readAll(zip), QByteArray("old package"));
            // Saying no keeps the package, but the details typed into the dialog are already
            // stored, and so is the type, which the first export had set to 1.
            QCOMPARE(w.skininfo.value("skinauthor"), QString::fromUtf8("Zoë & B"));
            QCOMPARE(w.skintype, 0);
        } else {
            QCOMPARE(script.asked.last(), QString("Lumaform|Skin is created"));
            // An export that replaces a package reports its XML with capital letters, the first
            // one in small letters; the comparison is exact.
            QVERIFY(statusTexts.contains("Done with XML"));
            QCOMPARE(unzip(zip).keys(), QStringList({"skin.png", "skin.xml"}));
        }
        QCOMPARE(QDir(skins()).entryList(QDir::Files), QStringList({"Mine.zip"}));
    }

    // Lets the last step fail after the sheet and the XML were made, so the clean-up of the
    // staging folder is tested too.
    void failureIsReported()
    {
        // The skins folder cannot be made: a file stands in its place.
        writeAll(skins(), "in the way");
        ScriptedDialogs script;
        MainWindow w;
        fixture(w);
        script.execs << fill("Broken", preview());
        w.on_actionExport_triggered();
        QCOMPARE(script.asked.size(), 2);
        // The message names the step that failed, and there is no word of success.
        QVERIFY(script.asked.at(1).startsWith("Lumaform|The skin was not created: writing the archive"));
        QVERIFY(!script.asked.contains("Lumaform|Skin is created"));
        QVERIFY(QDir(staging()).entryList(QDir::Files).isEmpty());
        QCOMPARE(readAll(skins()), QByteArray("in the way"));
    }

    // A skin narrower than a picture it holds is not exported: that picture
    // would stand partly outside skin.png, where Turnix would read its cell.
    // The message names the element as the user knows it, whatever its name
    // holds; widened, the skin is created.
    void narrowerThanAPicture_data()
    {
        // The percent signs would be taken as places to fill if the name went into a text before
        // later values are; the markup would vanish if the box read it as rich text.
        QTest::addColumn<QString>("name"); // empty: the element's numbered name
        QTest::newRow("numbered") << QString();
        QTest::newRow("named with %2 and %3") << "Play %3 %2 %1";
        QTest::newRow("named with markup") << "<b>Play</b> <!-- A";
    }

    // The button is 70 pixels wide and the skin 8, so even the first picture cannot stand in a
    // sheet as wide as the skin.
    void narrowerThanAPicture()
    {
        QFETCH(QString, name);
        ScriptedDialogs script;
        MainWindow w;
        w.setskinsize(8, 600);
        w.properties[0].insert("fill", "#ff204060");
        w.skintype = 0;
        Map button = leftButton();
        if (!name.isEmpty())
            button.insert("itemname", name);
        const int index = add(w, button, 1);
        // Without a name of its own an element is called by its type and its index in the element
        // list.
        if (name.isEmpty())
            name = "Button " + QString::number(index);
        script.execs << fill("Narrow");
        // Makes the script also record what a message box really displays, which can differ from
        // the text it was given.
        script.readBoxes = true;
        w.on_actionExport_triggered();
        QCOMPARE(script.asked.size(), 2);
        const QString told = "The skin was not created: the skin is 8 pixels wide, narrower than a picture of " + name
                             + " (70 pixels wide), which would not fit in skin.png: widen the skin or make the "
                               "element narrower.";
        QCOMPARE(script.asked.at(1), "Lumaform|" + told);
        // The box shows the name as typed, and every word after it.
        QCOMPARE(script.shown, QStringList{told});
        script.readBoxes = false;
        QVERIFY(!QFileInfo::exists(skins() + "/Narrow.zip"));
        QVERIFY(QDir(staging()).entryList(QDir::Files).isEmpty());

        // Widens the same skin and exports again, which shows that the refusal left nothing behind
        // that would stop the next try.
        w.setskinsize(400, w.backheight);
        script.asked.clear();
        script.execs << fill("Narrow");
        w.on_actionExport_triggered();
        QCOMPARE(script.asked.last(), QString("Lumaform|Skin is created"));
        const QMap<QString, QByteArray> entries = unzip(skins() + "/Narrow.zip");
        QVERIFY(skincheck::problems(entries.value("skin.xml"), QImage::fromData(entries.value("skin.png"), "PNG"))
                    .isEmpty());
    }

    // A skin that cannot be made as it stands is refused before anything is
    // written, told as a refusal (no file was saved), naming the part that
    // does not fit and what to change; a remedy that could not help is not
    // offered. "#1" and "#2" stand for the first and second element's index.
    void refusalsNameWhatToChange_data()
    {
        // told is the reason without its opening words and its final full stop, which the test
        // adds.
        QTest::addColumn<QSize>("skin");
        QTest::addColumn<QList<Map>>("elements");
        QTest::addColumn<QString>("told");
        // A window is needed just for the default maps of the elements, so the rows start from
        // what a new element looks like.
        MainWindow w;
        auto typed = [](Map map, const QString &type, const Map &changes) {
            map.insert("type", type);
            return with(map, changes);
        };
        const Map songpos = typed(w.defaultleftsongpos(), "songpos", {});
        const Map image = typed(w.defaultimage(), "image", {{"width", "1000"}, {"height", "1000"}});
        // The markers are as wide as their size, as skin.xml names them; the
        // white box around them is what does not fit.
        QTest::newRow("cue markers wider than the skin")
            << QSize(1366, 768) << QList<Map>{with(songpos, {{"cuemarkersize", "2000"}})}
            << "the skin is 1366 pixels wide, narrower than the cue markers of Songpos #1, 2000 pixels wide in a "
               "white box of 2010 pixels, which would not fit in skin.png: widen the skin or make the cue markers "
               "smaller";
        // The box is 10 pixels wider than the marker: 1357 + 10 = 1367, one more than the skin.
        // The marker alone would fit.
        QTest::newRow("cue markers narrower than the skin, their box wider")
            << QSize(1366, 768) << QList<Map>{with(songpos, {{"cuemarkersize", "1357"}})}
            << "the skin is 1366 pixels wide, narrower than the cue markers of Songpos #1, 1357 pixels wide in a "
               "white box of 1367 pixels, which would not fit in skin.png: widen the skin or make the cue markers "
               "smaller";
        // The skin is as wide as skin.png can be, so widening is no remedy and is not offered.
        QTest::newRow("cue markers wider than any skin.png")
            << QSize(32767, 100) << QList<Map>{with(songpos, {{"cuemarkersize", "32767"}})}
            << "the skin is 32767 pixels wide, narrower than the cue markers of Songpos #1, 32767 pixels wide in a "
               "white box of 32777 pixels, which would not fit in skin.png, and skin.png holds no picture larger "
               "than 32767 pixels on a side: make the cue markers smaller";
        // A scratch is drawn at its own width of 37 pixels, so making it narrower would not help
        // and the advice is to widen the skin alone.
        QTest::newRow("a scratch, drawn at its own width, on a narrow skin")
            << QSize(20, 400) << QList<Map>{typed(w.defaultscratch(), "scratch", {})}
            << "the skin is 20 pixels wide, narrower than a picture of RizazizAzuv #1 (37 pixels wide), which would "
               "not fit in skin.png: widen the skin";
        QTest::newRow("a knob past any skin.png, named with markup")
            << QSize(1280, 720)
            << QList<Map>{typed(w.defaultleftknob(), "knob", {{"width", "40000"}, {"itemname", "<b>Knob</b> <!-- A"}})}
            << "<b>Knob</b> <!-- A is 40000 pixels wide, and skin.png holds no picture larger than 32767 pixels on "
               "a side: make the element narrower";
        // The image is small enough; the skin itself is past the limit, since skin.png is as wide
        // as the skin.
        QTest::newRow("a skin wider than any skin.png")
            << QSize(40000, 100) << QList<Map>{image}
            << "the skin is 40000 pixels wide, and skin.png, as wide as the skin, holds no more than 32767 pixels "
               "on a side: make the skin narrower";
        // The sheet begins with the whole background, so its height alone is already too much.
        QTest::newRow("a skin higher than any skin.png")
            << QSize(1280, 40000) << QList<Map>{image}
            << "the skin is 40000 pixels high, and skin.png, which begins with the skin's background, holds no more "
               "than 32767 pixels on a side: make the skin lower";
        // 32767 + 10 = 32777 rows for one picture. No wider skin would change that, so the advice
        // is to make the element lower.
        QTest::newRow("one image as high as a skin.png")
            << QSize(1280, 720) << QList<Map>{with(image, {{"height", "32767"}})}
            << "skin.png would be more than 32767 pixels high, the most it holds, its rows taken most by Image #1 "
               "(32777 pixels): make that element lower";
        // Two pictures of 1000 columns do not fit beside each other in 1280, so their heights add
        // up: 720 + 17010 + 16015 is over 32767. In a wider skin they could share a row, which is
        // why that is offered here.
        QTest::newRow("two tall images")
            << QSize(1280, 720) << QList<Map>{with(image, {{"height", "17000"}}), with(image, {{"height", "16000"}})}
            << "skin.png would be more than 32767 pixels high, the most it holds, its rows taken most by Image #1 "
               "(17010 pixels): make that element lower or widen the skin so that more pictures share a row";
        // The background takes more rows than the picture, so it is the part named, although 30000
        // on its own would fit.
        QTest::newRow("a high skin and a tall image")
            << QSize(1280, 30000) << QList<Map>{with(image, {{"height", "3000"}})}
            << "skin.png would be more than 32767 pixels high, the most it holds, its rows taken most by the skin's "
               "background (30000 pixels): make the skin lower";
        // Each image needs a row of its own, 1000 + 10 and 5 to step to the next row, at most
        // 1015. Forty of them come to over 40000 rows, and no single one is to blame.
        QList<Map> many;
        for (int k = 0; k < 40; ++k)
            many << image;
        QTest::newRow("many images")
            << QSize(1280, 720) << many
            << "skin.png would be more than 32767 pixels high, the most it holds, its rows taken by the pictures of "
               "40 elements, none taking more than 1015 pixels: widen the skin so that more pictures share a row, "
               "make elements lower or remove some of them";
    }
    // The texts in the table name elements by place, as their indexes are known only once they
    // have been added.
    void refusalsNameWhatToChange()
    {
        QFETCH(QSize, skin);
        QFETCH(QList<Map>, elements);
        QFETCH(QString, told);
        ScriptedDialogs script;
        script.readBoxes = true;
        MainWindow w;
        w.setskinsize(skin.width(), skin.height());
        w.skintype = 0;
        QList<int> added;
        for (const Map &element : elements)
            added << add(w, element, added.size() + 1);
        // value() gives 0 where there is no such element, so rows with one element need no case of
        // their own.
        told.replace("#1", QString::number(added.value(0))).replace("#2", QString::number(added.value(1)));
        script.execs << fill("Refused");
        w.on_actionExport_triggered();
        const QString message = "The skin was not created: " + told + ".";
        // Exactly the dialog and one message: the refusal comes without a question and without a
        // second box.
        QCOMPARE(script.asked, QStringList({"Lumaform - Export", "Lumaform|" + message}));
        QCOMPARE(script.shown, QStringList{message});
        QVERIFY(!QFileInfo::exists(skins() + "/Refused.zip"));
        QVERIFY(QDir(staging()).entryList(QDir::Files).isEmpty());
    }

    // A cue marker shown below a whole pixel is not exported as one 0 pixels
    // wide: the export is refused, naming the element and its size. The
    // panel and every file door refuse such a size, so the map is given it
    // here directly. A song position that shows no marker is exported.
    void cueMarkerBelowAPixelIsNotExported_data()
    {
        // top and bottom switch the two cue markers on; the size counts when at least one of them
        // is shown.
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("bottom");
        QTest::addColumn<bool>("refused");
        QTest::newRow("0, top") << "0" << "1" << "0" << true;
        QTest::newRow("-5, bottom") << "-5" << "0" << "1" << true;
        // Above zero and still refused: the bound is one whole pixel, not zero.
        QTest::newRow("0.5, both") << "0.5" << "1" << "1" << true;
        QTest::newRow("no number, top") << "abc" << "1" << "0" << true;
        // The size is as bad as in the first row, but no marker is drawn with it, so there is
        // nothing to refuse.
        QTest::newRow("0, no marker shown") << "0" << "0" << "0" << false;
        QTest::newRow("1, top") << "1" << "1" << "0" << false;
    }
    // Exports one song position and looks at the message; an accepted size needs no look into the
    // package.
    void cueMarkerBelowAPixelIsNotExported()
    {
        QFETCH(QString, size);
        QFETCH(QString, top);
        QFETCH(QString, bottom);
        QFETCH(bool, refused);
        ScriptedDialogs script;
        MainWindow w;
        w.setskinsize(400, 300);
        w.skintype = 0;
        Map songpos = w.defaultleftsongpos();
        songpos.insert("type", "songpos");
        songpos.insert("cuemarkersize", size);
        songpos.insert("cuehascue", top);
        songpos.insert("cuehascuedown", bottom);
        const int element = add(w, songpos, 1);
        script.execs << fill("Cue");
        w.on_actionExport_triggered();
        QCOMPARE(script.asked.size(), 2);
        if (!refused) {
            QCOMPARE(script.asked.at(1), QString("Lumaform|Skin is created"));
            return;
        }
        // Compared up to the size, so the advice that follows in the message may change. The size
        // is quoted as it stands in the map, even when it is no number.
        QVERIFY2(script.asked.at(1).startsWith(QString("Lumaform|The skin was not created: the cue marker of "
                                                       "Songpos %1 has the size \"%2\"")
                                                   .arg(element)
                                                   .arg(size)),
                 qPrintable(script.asked.at(1)));
        QVERIFY(!QFileInfo::exists(skins() + "/Cue.zip"));
        QVERIFY(QDir(staging()).entryList(QDir::Files).isEmpty());
    }

    // A picture that cannot be used leaves its cell (or the state picture's
    // icon) empty, as the canvas shows it; the skin is still written, and the
    // closing message names each such picture with its element, once.
    void unusablePicturesAreNamed()
    {
        // Exports the skin once with both pictures readable and once without them, so the second
        // sheet can be compared with the first.
        QTemporaryDir dir;
        QImage source(4, 4, QImage::Format_ARGB32);
        source.fill(Qt::cyan);
        const QString logo = dir.filePath("logo.png"), icon = dir.filePath("play.png");
        const QString moved = dir.filePath("elsewhere/logo.png");
        QVERIFY(source.save(logo) && source.save(icon));
        ScriptedDialogs script;
        MainWindow w;
        fixture(w);
        // The image has a name of its own and the button has none, so the message has to use both
        // kinds of name.
        const int image = add(w, {{"type", "image"}, {"width", "64"}, {"height", "64"}, {"texttext", logo},
                                  {"itemname", "Logo"}, {"delete", "0"}, {"remove", "0"}},
                              5);
        const int button = add(w, with(leftButton(), {{"hasicon", "1"}, {"iconfile", icon}}), 6);
        // Both readable: the skin as ever.
        script.execs << fill("Holes");
        w.on_actionExport_triggered();
        QCOMPARE(script.asked.last(), QString("Lumaform|Skin is created"));
        // Kept for the comparison, as it shows what the cells look like when the pictures can be
        // read.
        const QByteArray whole = unzip(skins() + "/Holes.zip").value("skin.png");

        // The picture moved after it was placed, the icon file gone.
        QVERIFY(QDir().mkpath(dir.filePath("elsewhere")) && QFile::rename(logo, moved));
        QVERIFY(QFile::remove(icon));
        script.asked.clear();
        script.execs << fill("Holes 2");
        w.on_actionExport_triggered();
        QCOMPARE(script.asked.size(), 2);
        // Two pictures with short paths are all named in the message, so there are no details.
        QCOMPARE(script.asked.last(),
                 "Lumaform|Skin is created, but without these pictures, which could not be read:\n" + logo
                     + " (Logo)\n" + icon + " (Button " + QString::number(button) + ")");
        QCOMPARE(script.details.last(), QString());
        const QMap<QString, QByteArray> entries = unzip(skins() + "/Holes 2.zip");
        QCOMPARE(entries.keys(), QStringList({"skin.png", "skin.xml"}));
        const QImage png = QImage::fromData(entries.value("skin.png"), "PNG");
        const QImage before = QImage::fromData(whole, "PNG");
        // A missing picture keeps its cell; otherwise the ones behind it would move and the sheets
        // could not be compared pixel by pixel.
        QCOMPARE(png.size(), before.size());
        // The cell transparent, the state pictures without their icon.
        const Map &e = w.properties.at(image);
        // The middle of the 64 x 64 cell, found through the keys the export has just written.
        const QPoint cell(e.value("upposx").toInt() + 32, e.value("upposy").toInt() + 32);
        QCOMPARE(pixel(before, cell.x(), cell.y()).rgba(), QColor(Qt::cyan).rgba());
        QCOMPARE(pixel(png, cell.x(), cell.y()).alpha(), 0);
        const QPoint up = written(w.properties.at(button)).first() + QPoint(35, 17);
        // The button's middle shows the icon in one sheet and the bare button in the other. The
        // exact colours depend on the gradient, so a difference is enough.
        QVERIFY(pixel(before, up.x(), up.y()) != pixel(png, up.x(), up.y()));
        // The XML still refers to the empty cell, so the element stays in the skin.
        QVERIFY(entries.value("skin.xml").contains("<off x=\"" + e.value("upposx").toLatin1() + "\""));
    }

    // The preview picture chosen at an export and moved before the next is
    // named in the closing message, as a picture of an element is, where
    // the skin went without it and the message said all was well.
    void movedPreviewIsNamed()
    {
        // Exports twice from one window, because the second dialog has to be filled with the
        // preview remembered from the first.
        ScriptedDialogs script;
        MainWindow w;
        fixture(w);
        script.execs << fill("Shown", preview());
        w.on_actionExport_triggered();
        QCOMPARE(script.asked.last(), QString("Lumaform|Skin is created"));
        // The picture stays in the same folder under another name, so just the remembered path is
        // wrong and the folder can still be read.
        const QString moved = QFileInfo(preview()).absolutePath() + "/renamed.png";
        QVERIFY(QFile::rename(preview(), moved));
        script.asked.clear();
        // The dialog opens with the preview chosen before; EXPORT as it stands.
        QString offered;
        script.execs << [&offered](QDialog *d) {
            auto *dialog = static_cast<savew *>(d);
            // Read before anything is changed in the dialog; it proves that the old path was
            // offered again and not entered by the test.
            offered = dialog->previewpath;
            edit(dialog, "skinname")->setText("Shown 2");
            button(dialog, "pushButton")->click();
            return dialog->result();
        };
        w.on_actionExport_triggered();
        QCOMPARE(offered, preview());
        QCOMPARE(script.asked,
                 QStringList({"Lumaform - Export",
                              "Lumaform|Skin is created, but without these pictures, which could not be read:\n"
                                  + QDir::toNativeSeparators(preview()) + " (preview picture)"}));
        const QMap<QString, QByteArray> entries = unzip(skins() + "/Shown 2.zip");
        QCOMPARE(entries.keys(), QStringList({"skin.png", "skin.xml"}));
        // The attribute goes together with the picture: a skin naming a preview that is not in its
        // package would point at nothing.
        QVERIFY(!entries.value("skin.xml").contains("preview="));
    }

    // However many pictures could not be used, the closing message names the
    // first few and counts the rest; the details, which scroll, hold every
    // one in the order met. A name too long for a line is shortened in the
    // text, never in the details.
    void unusableNoteNamesAFewAndListsAll_data()
    {
        // Rows vary either the number of pictures or the length of their paths; the last row does
        // both.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("length"); // of each path, in characters; 0: a short one
        QTest::newRow("1") << 1 << 0;
        QTest::newRow("5, all named") << 5 << 0;
        QTest::newRow("6") << 6 << 0;
        QTest::newRow("20") << 20 << 0;
        QTest::newRow("300") << 300 << 0;
        QTest::newRow("5,000") << 5000 << 0;
        // The two rows around the limit: longestQuote + 1 characters are still shown whole, one
        // more is shortened.
        QTest::newRow("2 of the longest length named whole") << 2 << skinsize::longestQuote + 1;
        QTest::newRow("2 just longer") << 2 << skinsize::longestQuote + 2;
        QTest::newRow("2 of 3,000 characters") << 2 << 3000;
        QTest::newRow("40 of 3,000 characters") << 40 << 3000;
    }

    // Builds the pictures from a counter, so that each expected line can be worked out again from
    // its index.
    void unusableNoteNamesAFewAndListsAll()
    {
        QFETCH(int, count);
        QFETCH(int, length);
        QVector<unusablenote::Picture> pictures;
        QStringList whole;
        for (int k = 0; k < count; ++k) {
            QString path = QStringLiteral("/home/me/Pictures/icon %1.png").arg(k);
            // Position 18 is just after "/home/me/Pictures/", so the filling lengthens the file
            // name and leaves its beginning and its ending recognisable. The path ends up exactly
            // length characters long.
            if (length)
                path.insert(18, QString(length - path.size(), 'f'));
            const QString element = QStringLiteral("Button %1").arg(k + 1);
            pictures.append({path, element});
            whole << path + " (" + element + ")";
        }
        const unusablenote::Note note = unusablenote::compose(pictures);
        const QStringList lines = note.text.split('\n');
        QCOMPARE(lines.first(), QString("Skin is created, but without these pictures, which could not be read:"));
        // The text names at most this many pictures; with more, a line follows that counts the
        // rest.
        const int named = qMin(count, unusablenote::named);
        const bool shortened = length > skinsize::longestQuote + 1;
        for (int k = 0; k < named; ++k) {
            const QString &line = lines.at(1 + k);
            const QString element = QStringLiteral(" (Button %1)").arg(k + 1);
            // A shortened path, its ellipsis included, is no longer than the longest one shown
            // whole. The element's name comes on top and is not cut.
            QVERIFY2(line.size() <= skinsize::longestQuote + 1 + element.size(), qPrintable(line));
            if (!shortened) {
                QCOMPARE(line, whole.at(k));
            } else {
                // The start of the folder and the file with its element stay.
                QVERIFY2(line.startsWith("/home/me/") && line.contains(QChar(0x2026))
                             && line.endsWith(QStringLiteral("icon %1.png").arg(k) + element),
                         qPrintable(line));
            }
        }
        // What is left after the heading and the named pictures is at most one closing line. A
        // count of further pictures goes before the hint about shortened names, as it already
        // points to the details.
        QStringList after = lines.mid(1 + named);
        if (count > named)
            QCOMPARE(after.takeFirst(), QString::fromUtf8("\u2026 and %1 more (see the details for all %2).")
                                           .arg(count - named)
                                           .arg(count));
        else if (shortened)
            QCOMPARE(after.takeFirst(), QString("The details give each name in full."));
        QVERIFY2(after.isEmpty(), qPrintable(after.join('|')));
        // All of them, whole, where the text does not give them all whole.
        QCOMPARE(note.details, count > named || shortened ? whole.join('\n') : QString());

        // The box the editor shows offers them.
        const std::unique_ptr<QMessageBox> box = dialogs::messageBox(
            QMessageBox::Warning, nullptr, "Lumaform", note.text, QMessageBox::Ok, QMessageBox::NoButton, note.details);
        // Shown in a real message box, which shows whether the ellipsis and the line breaks arrive
        // as composed.
        QCOMPARE(ScriptedDialogs::shownText(*box), note.text);
        QCOMPARE(box->detailedText(), note.details);
    }

    // A path is never cut inside a character: neither inside one written
    // with two UTF-16 units nor between a letter and its accent, at the
    // beginning it keeps or at its end.
    void unusableNoteShortensWholeCharacters_data()
    {
        // A character here is what the reader sees as one, made of two or four UTF-16 units.
        // Cutting between the units would leave half a surrogate pair or an accent without its
        // letter.
        QTest::addColumn<QString>("character");
        QTest::addColumn<int>("shift"); // where the characters stand against the cuts
        const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E"); // U+1D11E, two units
        const QString accented = QString::fromUtf8("e\xCC\x81");     // e and a combining acute accent
        const QString stacked = QString::fromUtf8("a\xCC\x81\xCC\x82\xCC\x83"); // a letter with three marks
        // One and two extra units before the characters move them against the places of the cuts,
        // so a cut that happens to fall between two of them at one shift falls inside one at
        // another.
        for (int shift = 0; shift < 3; ++shift) {
            const char *where = shift == 0 ? "on the cuts" : shift == 1 ? "shifted by one unit" : "by two units";
            QTest::addRow("a surrogate pair, %s", where) << clef << shift;
            QTest::addRow("a letter and its mark, %s", where) << accented << shift;
            QTest::addRow("a letter and three marks, %s", where) << stacked << shift;
        }
    }

    // The path is long enough to be shortened at any shift, with 400 equal characters, so the
    // pieces left can be compared with a repetition.
    void unusableNoteShortensWholeCharacters()
    {
        QFETCH(QString, character);
        QFETCH(int, shift);
        // The slash and the x's are the only units before the characters; the first side is
        // checked after skipping 1 + shift of them.
        const QString path = "/" + QString(shift, 'x') + character.repeated(400) + ".png";
        const QString line = unusablenote::line({path, "Button 1"});
        const int cut = line.indexOf(QChar(0x2026));
        QVERIFY2(cut > 0, qPrintable(line));
        // The end of the path is what tells files apart, so the last character stays whole
        // together with the ending.
        QVERIFY(line.endsWith(character + ".png (Button 1)"));
        // Each side of the ellipsis holds whole characters only.
        for (const QString &side : {line.left(cut).mid(1 + shift), line.mid(cut + 1).chopped(15)}) {
            // chopped(15) has taken off ".png (Button 1)", 4 + 11 units. A remainder in the
            // division means that a character was cut apart.
            QVERIFY2(side.size() % character.size() == 0, qPrintable(side));
            QCOMPARE(side, character.repeated(side.size() / character.size()));
        }
    }

    // Twenty icon buttons whose icon folder moved: the export names five
    // with their elements, counts the rest and gives all twenty in the
    // details.
    void manyUnusablePicturesAreListedInTheDetails()
    {
        // Does with a real export what unusableNoteNamesAFewAndListsAll() does with made-up paths.
        QTemporaryDir dir;
        QImage source(4, 4, QImage::Format_ARGB32);
        source.fill(Qt::cyan);
        QVERIFY(QDir().mkpath(dir.filePath("icons")));
        ScriptedDialogs script;
        MainWindow w;
        fixture(w);
        QStringList expected;
        for (int k = 0; k < 20; ++k) {
            const QString icon = dir.filePath(QStringLiteral("icons/icon %1.png").arg(k));
            QVERIFY(source.save(icon));
            const int button = add(w, with(leftButton(), {{"hasicon", "1"}, {"iconfile", icon}}), 5 + k);
            expected << icon + " (Button " + QString::number(button) + ")";
        }
        // Renaming the folder makes all twenty paths wrong at once. It happens after the elements
        // were added and before the export reads the icons.
        QVERIFY(QDir().rename(dir.filePath("icons"), dir.filePath("moved")));
        script.execs << fill("Twenty");
        w.on_actionExport_triggered();
        QCOMPARE(script.asked.size(), 2);
        // Five names in the order of the elements and 20 - 5 = 15 counted.
        QCOMPARE(script.asked.last(),
                 "Lumaform|Skin is created, but without these pictures, which could not be read:\n"
                     + expected.mid(0, 5).join('\n') + QString::fromUtf8("\n\u2026 and 15 more (see the details for all 20)."));
        QCOMPARE(script.details.last(), expected.join('\n'));
        QVERIFY(QFile::exists(skins() + "/Twenty.zip"));
    }

    // The staging folder is emptied at every export: a link in its place, or
    // links inside it, must never lead the export to delete or write anything
    // outside it.
    void stagingNeverFollowsLinks_data()
    {
        // The rows differ in what is planted and when, and in whether the user goes on with the
        // export.
        QTest::addColumn<QString>("staged");   // "link" to the outside folder, "file", "links inside", or
                                               // "link while asking": linked while the dialog is open
        QTest::addColumn<bool>("accept");      // the export dialog accepted or cancelled
        QTest::addColumn<QString>("told");     // what the export says last
        const QString refused = "Lumaform|The skin cannot be exported: ";
        // The refusal is the last thing said whichever way the scripted dialog would have been
        // answered.
        QTest::newRow("staging folder linked, export cancelled") << "link" << false << refused;
        QTest::newRow("staging folder linked, export completed") << "link" << true << refused;
        QTest::newRow("a file in its place") << "file" << true << refused;
        // At the start the staging folder is in order, so the first check passes. The export has
        // to look again before it writes, and then reports another failure.
        QTest::newRow("staging folder linked while the dialog is open")
            << "link while asking" << true
            << "Lumaform|The skin was not created: preparing the staging folder failed (";
        QTest::newRow("links inside, export completed") << "links inside" << true << "Lumaform|Skin is created";
        QTest::newRow("links inside, export cancelled") << "links inside" << false << "Lumaform - Export";
    }

    // The outside folder holds files with names the export deletes or writes, a picture and
    // skin.png among them, so following a link even once would change one of them.
    void stagingNeverFollowsLinks()
    {
        QFETCH(QString, staged);
        QFETCH(bool, accept);
        QFETCH(QString, told);
        const QString outside = testenv::home().path() + "/outside";
        QDir(outside).removeRecursively();
        const QMap<QString, QByteArray> theirs = {
            {"photo.png", "theirs 1"}, {"notes.txt", "theirs 2"}, {"skin.png", "theirs 3"}};
        for (auto it = theirs.begin(); it != theirs.end(); ++it)
            writeAll(outside + "/" + it.key(), it.value());

        ScriptedDialogs script;
        MainWindow w;
        fixture(w);
        // A link can be made only where nothing stands, so an existing staging folder has to go
        // first.
        QVERIFY(QDir(staging()).removeRecursively());
        if (staged == "link") {
            QVERIFY(QFile::link(outside, staging()));
        } else if (staged == "file") {
            writeAll(staging(), "in the way");
        } else {
            QVERIFY(QDir().mkpath(staging()));
            // Links inside the real folder: clearing it must remove the links and leave their
            // targets.
            for (const QString &name : theirs.keys())
                QVERIFY(QFile::link(outside + "/" + name, staging() + "/" + name));
            // A link to nothing yet, where skin.xml goes.
            QVERIFY(QFile::link(outside + "/skin.xml", staging() + "/skin.xml"));
        }
        // The function for a cancelled dialog returns at once and presses nothing.
        script.execs << (accept ? fill("Linked") : [](QDialog *) { return int(QDialog::Rejected); });
        if (staged == "link while asking") {
            // The prepared answer is taken back and wrapped, so the folder is swapped for a link
            // first and the dialog is accepted after that.
            const auto accepted = script.execs.takeLast();
            script.execs << [this, accepted, outside](QDialog *d) {
                if (!QDir(staging()).removeRecursively() || !QFile::link(outside, staging()))
                    return int(QDialog::Rejected);
                return accepted(d);
            };
        }
        w.on_actionExport_triggered();

        QCOMPARE(script.asked.last().left(told.size()), told);
        if (staged != "links inside")
            QVERIFY2(script.asked.last().contains(staged == "file" ? "not a folder" : "symbolic link"),
                     qPrintable(script.asked.last()));
        // The list of names shows two things: none of the files was deleted, and no skin.xml
        // appeared through the dangling link.
        QCOMPARE(QDir(outside).entryList(QDir::Files), QStringList(theirs.keys()));
        for (auto it = theirs.begin(); it != theirs.end(); ++it)
            QCOMPARE(readAll(outside + "/" + it.key()), it.value());
        const bool exported = told == "Lumaform|Skin is created";
        QCOMPARE(QFile::exists(skins() + "/Linked.zip"), exported);
        if (exported) {
            const QMap<QString, QByteArray> entries = unzip(skins() + "/Linked.zip");
            // The package holds the picture the export has drawn, 400 pixels wide, and not the
            // bytes the planted link leads to.
            QVERIFY(QImage::fromData(entries.value("skin.png"), "PNG").width() == 400);
            QVERIFY(entries.value("skin.xml").startsWith("<skin name=\"Linked\""));
        }
        if (staged == "file")
            QCOMPARE(readAll(staging()), QByteArray("in the way"));
        // Takes away a link or a file standing in place of the folder; a real folder is left to
        // init(), as QFile::remove() does not delete folders.
        QFile::remove(staging());
    }

    // Whatever stands at a name the export writes in its staging folder,
    // left there by another program (a folder, a pipe, a device, a link to a
    // folder or a file elsewhere), is cleared before the export writes there,
    // and the skin is created: a link goes as a link, its target untouched,
    // and a folder goes with all it holds, no link in it followed. What
    // cannot be cleared (a disk, or a folder of the same disk, mounted there)
    // is named with what to remove, and nothing is written.
    void leftoversAtStagedNamesAreCleared_data()
    {
        // Each row pairs one of the three names the export writes with one kind of thing standing
        // there.
        QTest::addColumn<QString>("name");  // in the staging folder
        QTest::addColumn<QString>("there"); // what stands under it
        QTest::newRow("a folder at skin.png, with files, a folder and links out") << "skin.png" << "folder";
        QTest::newRow("a folder at the preview picture") << "preview.png" << "folder";
        QTest::newRow("a pipe at skin.xml") << "skin.xml" << "pipe";
        QTest::newRow("a device at skin.png") << "skin.png" << "device";
        QTest::newRow("a link to a folder elsewhere at skin.xml") << "skin.xml" << "link to folder";
        QTest::newRow("a link to a file elsewhere at the preview picture") << "preview.png" << "link to file";
        // The last two rows cannot be cleared, because removing a mounted folder would mean
        // emptying what is mounted.
        QTest::newRow("a disk mounted at skin.png") << "skin.png" << "disk";
        QTest::newRow("a folder elsewhere on the same disk bound at skin.xml") << "skin.xml" << "bound folder";
    }

    // Places the leftover, exports with a preview so that all three names are used, and then
    // checks what lies outside, the message and the package.
    void leftoversAtStagedNamesAreCleared()
    {
        QFETCH(QString, name);
        QFETCH(QString, there);
        // Theirs, outside the staging folder: a file and a folder with a file.
        const QString outside = testenv::home().path() + "/outside";
        QDir(outside).removeRecursively();
        writeAll(outside + "/theirs.txt", "theirs");
        writeAll(outside + "/folder/inside.txt", "inside");
        // Checks contents and names, so a deleted, a changed and an added file are all noticed.
        auto theirsKept = [&] {
            return readAll(outside + "/theirs.txt") == "theirs" && readAll(outside + "/folder/inside.txt") == "inside"
                   && QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                          == QStringList({"folder", "theirs.txt"});
        };

        ScriptedDialogs script;
        MainWindow w;
        fixture(w);
        const QString at = staging() + "/" + name;
        const QByteArray node = QFile::encodeName(at);
        std::unique_ptr<ScratchDisk> disk;
        // Unmounts when the test ends in any way, a failed check included. The mount has to be
        // gone before init() deletes Documents, which would otherwise reach through it into the
        // outside folder. With MNT_DETACH this works even while something still has the folder
        // open.
        struct Bound
        {
            QByteArray at;
            ~Bound()
            {
                if (!at.isEmpty())
                    ::umount2(at.constData(), MNT_DETACH);
            }
        } bound;
        // Two levels deep, with a link at each level, so the folder has to be removed recursively
        // without a step through a link.
        if (there == "folder") {
            writeAll(at + "/left.png", "left");
            writeAll(at + "/deeper/left.xml", "left");
            QVERIFY(QFile::link(outside + "/theirs.txt", at + "/to a file.txt"));
            QVERIFY(QFile::link(outside + "/folder", at + "/deeper/to a folder"));
        } else if (there == "pipe") {
            // Opening a pipe for writing waits for a reader, so an export that wrote here without
            // clearing the name would hang instead of failing.
            QCOMPARE(::mkfifo(node.constData(), 0600), 0);
        } else if (there == "device") {
            // Making a device needs rights the test may not have; it is skipped then, not failed.
            if (::mknod(node.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
                QSKIP("no device can be made here (only root may)");
        } else if (there == "link to folder") {
            QVERIFY(QFile::link(outside + "/folder", at));
        } else if (there == "link to file") {
            QVERIFY(QFile::link(outside + "/theirs.txt", at));
        } else if (there == "bound folder") {
            QVERIFY(QDir().mkpath(at));
            if (::mount(QFile::encodeName(outside + "/folder").constData(), node.constData(), nullptr, MS_BIND,
                        nullptr)
                != 0)
                QSKIP(qPrintable("binding a folder was refused (" + qt_error_string(errno) + "): only root may"));
            // Set once the mount has worked, so a refused mount is not undone by the destructor.
            bound.at = node;
        } else {
            disk.reset(new ScratchDisk(at));
            // The disk has to be mounted before the file is written, or the file would land in the
            // folder beneath it.
            SKIP_UNLESS_MOUNTED(*disk);
            writeAll(at + "/on the disk.txt", "kept");
        }
        script.execs << fill("Left", preview());
        w.on_actionExport_triggered();

        // Comes before the cases part, as it holds for each of them, whether the export succeeded
        // or not.
        QVERIFY(theirsKept());
        const QString zip = skins() + "/Left.zip";
        if (there == "disk" || there == "bound folder") {
            // The whole message is compared, since it has to say which folder is in the way, what
            // it blocks and what to do.
            QCOMPARE(script.asked.last(),
                     "Lumaform|The skin was not created: preparing the staging folder failed ("
                         + QDir::toNativeSeparators(at) + " is a folder that stands where the export writes its "
                         + name + ", and it cannot be removed (a disk or another folder is mounted there, which "
                                  "the export does not empty): remove it and try again.).");
            if (there == "disk")
                QCOMPARE(readAll(at + "/on the disk.txt"), QByteArray("kept"));
            QVERIFY(!QFileInfo::exists(zip));
            return;
        }
        QCOMPARE(script.asked.last(), QString("Lumaform|Skin is created"));
        const QMap<QString, QByteArray> entries = unzip(zip);
        QCOMPARE(entries.keys(), QStringList({"preview.png", "skin.png", "skin.xml"}));
        QCOMPARE(entries.value("preview.png"), readAll(preview()));
        QCOMPARE(QImage::fromData(entries.value("skin.png"), "PNG").width(), 400);
        QVERIFY(entries.value("skin.xml").startsWith("<skin name=\"Left\""));
        // Hidden entries and system entries are listed too: pipes, devices and dangling links do
        // not appear among ordinary files.
        QCOMPARE(QDir(staging()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden),
                 QStringList());
    }

    // Only a regular file under the skin's name in the skins folder is
    // replaced: a link (to a file elsewhere, to a pipe standing in for a
    // device, to nothing) is never written through, and a folder, pipe or
    // device there is never written over. The export says what stands there
    // and writes nothing, also when the name changes hands while the skin is
    // drawn.
    void packageNeverWrittenThroughALink_data()
    {
        // what is a piece of the message, so the user is told which kind of thing stands under the
        // name.
        QTest::addColumn<QString>("there"); // what stands under "Linked.zip"
        QTest::addColumn<QString>("what");  // how the message names it
        QTest::addColumn<bool>("late");     // put there while the skin is drawn
        QTest::newRow("a link to a file elsewhere") << "link to file" << "symbolic link" << false;
        QTest::newRow("a dangling link") << "dangling link" << "symbolic link" << false;
        QTest::newRow("a link to a pipe elsewhere") << "link to pipe" << "symbolic link" << false;
        QTest::newRow("a folder") << "folder" << "a folder" << false;
        QTest::newRow("a pipe") << "pipe" << "a pipe" << false;
        QTest::newRow("a device") << "device" << "a device" << false;
        // The name is free when the export begins, so a check at the start is not enough: it has
        // to be looked at again when the package is put in place.
        QTest::newRow("a link to a file, made while the skin is drawn") << "link to file" << "symbolic link" << true;
        QTest::newRow("a dangling link, made while the skin is drawn") << "dangling link" << "symbolic link" << true;
    }

    // Compares the thing under the name before and after the export by inode and mode, so
    // something put back with the same content does not pass for the old one.
    void packageNeverWrittenThroughALink()
    {
        QFETCH(QString, there);
        QFETCH(QString, what);
        QFETCH(bool, late);
        const QString outside = testenv::home().path() + "/outside";
        QDir(outside).removeRecursively();
        QVERIFY(QDir().mkpath(outside));
        QVERIFY(QDir().mkpath(skins()));
        const QString zip = skins() + "/Linked.zip";
        const QByteArray name = QFile::encodeName(zip);
        // Puts the thing in place and tells whether that worked. It is called before the export
        // or, in the late rows, from a status message during it.
        auto place = [&]() -> bool {
            if (there == "link to file") {
                writeAll(outside + "/theirs.zip", "theirs");
                return QFile::link(outside + "/theirs.zip", zip);
            }
            if (there == "dangling link")
                return QFile::link(outside + "/nothing.zip", zip);
            // A pipe stands in for a device here because it needs no special rights; writing to it
            // through the link would block for want of a reader.
            if (there == "link to pipe")
                return ::mkfifo(QFile::encodeName(outside + "/pipe").constData(), 0600) == 0
                       && QFile::link(outside + "/pipe", zip);
            if (there == "folder")
                return QDir().mkpath(zip) && QFile(zip + "/inside.txt").open(QIODevice::WriteOnly);
            if (there == "pipe")
                return ::mkfifo(name.constData(), 0600) == 0;
            // The device /dev/null is, in a folder of the test's own.
            return ::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
        };
        struct stat before;
        if (!late) {
            // Being unable to make a device skips the row. For the other kinds the lstat() below
            // fails and with it the test.
            if (!place() && there == "device")
                QSKIP("no device can be made here (only root may)");
            QCOMPARE(::lstat(name.constData(), &before), 0);
        }

        ScriptedDialogs script;
        MainWindow w;
        fixture(w);
        script.execs << fill("Linked");
        // Says yes to a question that must not come. Should the export ask after all, it would go
        // on and do the damage the checks below look for.
        script.answers << QMessageBox::Yes; // should the export ask to overwrite
        QMetaObject::Connection drawing;
        // "Done with png" appears after the sheet was drawn and before the package is written,
        // which is the moment these rows need.
        if (late) {
            drawing = connect(w.statusBar(), &QStatusBar::messageChanged, [&](const QString &message) {
                if (message == "Done with png" && place())
                    ::lstat(name.constData(), &before);
            });
        }
        w.on_actionExport_triggered();
        // The handler refers to local variables and would plant the link again if the message came
        // once more.
        disconnect(drawing);

        const QString told = script.asked.last();
        QVERIFY2(told.contains(QDir::toNativeSeparators(zip)) && told.contains(what), qPrintable(told));
        QVERIFY(!script.asked.contains("Lumaform|Skin is created"));
        // Offering to overwrite would promise something the export refuses to do.
        QVERIFY2(script.asked.filter("already exists").isEmpty(), qPrintable(script.asked.join('\n')));
        // What stood there stands there still, and nothing else was made.
        struct stat after;
        // lstat() looks at the link itself, where stat() would follow it and fail on a dangling
        // one.
        QCOMPARE(::lstat(name.constData(), &after), 0);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(QDir(skins()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden),
                 QStringList{"Linked.zip"});
        if (there == "link to file")
            QCOMPARE(readAll(outside + "/theirs.zip"), QByteArray("theirs"));
        if (there == "dangling link")
            QVERIFY(!QFileInfo::exists(outside + "/nothing.zip"));
        if (there == "folder")
            QCOMPARE(QDir(zip).entryList(QDir::Files), QStringList{"inside.txt"});
        if (there == "link to pipe") {
            struct stat pipe;
            QCOMPARE(::lstat(QFile::encodeName(outside + "/pipe").constData(), &pipe), 0);
            QVERIFY(S_ISFIFO(pipe.st_mode));
        }
        QDir(skins()).removeRecursively();
        QFile::remove(zip);
    }

    // The export handles events while it works, so a second command could arrive halfway through.
    // The test gives one at that moment, in the handler of a status message.
    void noSecondCommandWhileExporting()
    {
        ScriptedDialogs script;
        MainWindow w;
        fixture(w);
        QList<bool> enabled;
        bool reentered = false;
        // The flag lets the handler act once; otherwise an export started from here would reach
        // the same message and start another.
        connect(w.statusBar(), &QStatusBar::messageChanged, this, [&](const QString &t) {
            if (t != "Done with png" || reentered)
                return;
            reentered = true;
            // Calls the command directly, past its disabled action, so the command has to turn
            // itself down too.
            enabled << w.ui->actionExport->isEnabled() << w.ui->actionNew->isEnabled()
                    << w.ui->actionOpen->isEnabled() << w.centralWidget()->isEnabled();
            w.on_actionExport_triggered();
        });
        // The second entry should stay unused. If the inner export opened its dialog, the entry
        // would answer it and "Lumaform - Export" would be recorded twice.
        script.execs << fill("Once") << fill("Twice");
        w.on_actionExport_triggered();
        QVERIFY(reentered);
        QCOMPARE(enabled, QList<bool>({false, false, false, false}));
        QCOMPARE(script.asked, QStringList({"Lumaform - Export", "Lumaform|Skin is created"}));
        QVERIFY(w.ui->actionExport->isEnabled());
        QVERIFY(w.ui->actionNew->isEnabled());
        // Commands go back to the state they had before the export; switching all of them on would
        // enable Save in a window that had nothing to save.
        QVERIFY(!w.ui->actionSave->isEnabled()); // was disabled before and stays so
        QVERIFY(w.centralWidget()->isEnabled());
    }
};

// The class with Q_OBJECT is defined in a source file and not in a header, so its moc output has
// to be included at the end, after the class is complete.
LUMAFORM_TEST_MAIN(TstExport)
#include "tst_export.moc"
