// The element palette, the library menu, the tree icons and the palette
// commands that put a deck-1 element and its deck-2 child on the canvas.
#include "testenv.h"
#include "heldkeys.h"
#include "palettecommands.h"
#include "scripteddialogs.h"
#include "toldrepairs.h"

#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "elements/elementsides.h"
#include "elements/keys.h"
#include "elements/registry.h"
#include "elements/templates.h"
#include "properties/editrecords.h"
#include "properties/panelchoices.h"
#include "properties/panellayouts.h"
#include "ui_mainwindow.h"

#include <QFontDialog>
#include <QIntValidator>
#include <QLineEdit>

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSignalMapper>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <sys/stat.h>

using Map = QMap<QString, QString>;

namespace {

// A template file's bytes holding `lines`, a key=value line each.
QByteArray templateBytes(const Map &lines)
{
    // QMap walks its keys in sorted order, so the lines come out by key whatever order they were
    // inserted in: width 40 and height 20 give "height=20\r\nwidth=40\r\n". An empty value still
    // writes its line, "key=", so a caller that wants no such line has to remove the key from the
    // map first.
    QByteArray bytes;
    for (auto it = lines.constBegin(); it != lines.constEnd(); ++it)
        bytes += (it.key() + "=" + it.value() + "\r\n").toUtf8();
    return bytes;
}

// QIcon has no equality of its own, so icons are compared by their pixels, drawn at 25 by 25, the
// size the palette's buttons use. Two icons agree here when they draw the same picture, whichever
// path each was loaded from.
QImage picture(const QIcon &icon)
{
    return icon.pixmap(25, 25).toImage();
}

// The palette as the tool bar holds it, left to right: a button's tool tip,
// or "|" for a spacer.
QStringList paletteLayout(QToolBar *bar)
{
    // A widget that is no tool button counts as a spacer, whatever its class, and an action
    // without a widget adds nothing. The places in the list are thus places among the widgets,
    // which is what entryDifferences() tells as "at 3".
    QStringList out;
    for (QAction *a : bar->actions()) {
        QWidget *widget = bar->widgetForAction(a);
        if (auto *button = qobject_cast<QToolButton *>(widget))
            out << button->toolTip();
        else if (widget)
            out << "|";
    }
    return out;
}

// How a list of entries differs from the one expected, entry by entry:
// those missing and those extra, each with its place, then the first place
// where the entries both hold stand in another order. Empty when they agree.
QStringList entryDifferences(const QStringList &actual, const QStringList &expected)
{
    // The entries of `list` that `other` holds as often, in order; the rest
    // are told as `word`.
    QStringList out;
    // Compares the lists as bags: `left` counts how often `other` holds an entry, and an entry of
    // `list` uses up one count. With repeated entries the earlier ones are matched and the surplus
    // at the end is told, so of three "|" against two, the third is the one named. An entry
    // `other` lacks reads as count 0. The lines go straight to `out`, so the order of the calls is
    // the order of the report.
    const auto kept = [&out](const QStringList &list, const QStringList &other, const char *word) {
        QHash<QString, int> left;
        for (const QString &entry : other)
            ++left[entry];
        QStringList both;
        for (int i = 0; i < list.size(); ++i) {
            if (left.value(list.at(i)) > 0) {
                --left[list.at(i)];
                both << list.at(i);
            } else {
                out << QString("%1 \"%2\" at %3").arg(word, list.at(i)).arg(i);
            }
        }
        return both;
    };
    // Missing entries are told before extra ones, an order the expected texts rely on. After both
    // calls the two lists hold the same entries equally often, only perhaps in another order, so
    // they have one length and the loop below may index both with the same i.
    const QStringList fromExpected = kept(expected, actual, "missing");
    const QStringList fromActual = kept(actual, expected, "extra");
    for (int i = 0; i < fromActual.size(); ++i) {
        // Only the first place is told, since one entry out of its place usually shifts those
        // after it. For B A | C against A B | C that is "B" where "A" is expected; the A at place
        // 1 is not told again.
        if (fromActual.at(i) != fromExpected.at(i)) {
            out << QString("out of order: \"%1\" where \"%2\" is expected").arg(fromActual.at(i), fromExpected.at(i));
            break;
        }
    }
    return out;
}

// The tool buttons of the bar from left to right, spacers skipped. Inside the test class the slots
// paletteButtons() and paletteLayout() hide the functions of the same names out here, so callers
// there have to write the leading "::".
QList<QToolButton *> paletteButtons(QToolBar *bar)
{
    QList<QToolButton *> out;
    for (QAction *a : bar->actions()) {
        if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(a)))
            out << button;
    }
    return out;
}

// The keys in which two maps differ, as "key: actual / expected".
QStringList mapDifferences(const Map &actual, const Map &expected)
{
    // Both key lists are walked so that a key only one map holds is found too. A key both hold is
    // visited twice and gives the same text twice, hence removeDuplicates() at the end. The
    // "(none)" in place of a missing value keeps a missing key apart from one with an empty value:
    // a lost height reads "height: (none) / 50".
    QStringList out;
    for (const QString &key : actual.keys() + expected.keys())
        if (actual.value(key, "(none)") != expected.value(key, "(none)"))
            out << key + ": " + actual.value(key, "(none)") + " / " + expected.value(key, "(none)");
    out.removeDuplicates();
    return out;
}

// Finds the first button from the left with exactly this tip, and null when there is none. Many
// tests click the result without a check, so a tip changed in the palette has to be changed in
// their rows as well.
QToolButton *buttonWithTip(QToolBar *bar, const QString &tip)
{
    for (QToolButton *b : ::paletteButtons(bar)) {
        if (b->toolTip() == tip)
            return b;
    }
    return nullptr;
}

} // namespace

// Drives a real MainWindow through its tool bar and reads the result back from four places that
// have to agree: the maps in `properties`, the canvas items in `items`, the rows of `itemtree` and
// the text told to the user. The same index means the same element in the first three. A new
// window already holds one element at index 0, so the first pair added stands at 1 (deck 1) and 2
// (deck 2). `written` lists the files a test put into the elements folder.
class TstPalette : public QObject
{
    Q_OBJECT

    QStringList written;

    // Puts a template file where the window looks for the user's own, so it has to run before the
    // command that is to read it. The path goes into `written`, from which cleanup() deletes it. A
    // failed QVERIFY here leaves only this helper: the failure is recorded, but the calling test
    // runs on.
    void writeTemplate(const MainWindow &w, const QString &name, const QByteArray &bytes)
    {
        const QString path = w.elementspath + "/" + name;
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        written << path;
    }

    // Presses the palette button of `type` with a left template file that
    // holds its built-in template with `changes` over it (a null value: no
    // such line); the status bar's message before goes to `before`, what was
    // told after to `told`.
    void pressWithTemplate(ScriptedDialogs &d, MainWindow &w, registry::Type type, const Map &changes,
                           QString *before, QString *told)
    {
        // Starting from the complete built-in template means that only the keys in `changes` can
        // call for a repair. Null and empty differ: a null value removes the line, an empty one
        // writes "key=" with nothing after it.
        Map lines = registry::builtin(type, templates::Side::Left);
        for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
            if (it.value().isNull())
                lines.remove(it.key());
            else
                lines.insert(it.key(), it.value());
        }
        // Only the left file is written, so the changed values reach the deck-1 element and the
        // repairs told name a single file.
        writeTemplate(w, registry::fileName(type, templates::Side::Left), templateBytes(lines));
        *before = w.statusBar()->currentMessage();
        // The press must come after the bar's message was read, because toldRepairs() is handed
        // that message along with the dialogs. When this check fails the helper returns with
        // `told` not set, so callers ask QTest::currentTestFailed() before they read on.
        QVERIFY(pressPalette(w, type));
        *told = toldRepairs(w, d, *before);
    }

private slots:
    // QtTest runs this after each test function and each data row, failed ones included. A
    // template left in the folder could otherwise be read by the window of a later test and change
    // the elements it builds. The named pipe of hostileTypeTemplates() goes the same way.
    void cleanup()
    {
        for (const QString &path : qAsConst(written))
            QFile::remove(path);
        written.clear();
    }

    void paletteLayout()
    {
        MainWindow w;
        // The whole bar in order, spacers included. A command added to the palette needs its tip
        // here at its place; until then the test fails with a text such as "extra \"Add ...\" at
        // 9" and not with two long lists to compare by eye.
        const QStringList expected = {"Add a new Action Button",
                                      "Add a Circular Action Button",
                                      "|",
                                      "Add a round Fader/Knob",
                                      "Add a Linear Fader",
                                      "|",
                                      "Add a Text",
                                      "Add a Text-Group",
                                      "|",
                                      "Add a Linear Visual",
                                      "Add a Circular Visual",
                                      "Add Circular Color Visual",
                                      "Add Rectangular Color Visual",
                                      "|",
                                      "Add Equalizer",
                                      "Add Circular Equalizer",
                                      "|",
                                      "Add a Square shape",
                                      "Add a Circle shape",
                                      "Add Image",
                                      "|",
                                      "Add Track's Artwork",
                                      "Add Video Preview",
                                      "Add Jogwheel",
                                      "|",
                                      "Add Song Position Wave",
                                      "Add Scratch Waveform",
                                      "Add Classic Rhythm Waveform",
                                      "Add Block-style Waveform",
                                      "|",
                                      "Add Browser",
                                      "Add a Deck DropZone",
                                      "Add Turnix Logo",
                                      "|",
                                      "Load a Custom Skin Element",
                                      "Save your Custom Skin Element",
                                      "|",
                                      "Add a Skin Element from LF Library"};
        const QStringList differences = entryDifferences(::paletteLayout(w.ui->mainToolBar), expected);
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join("; ")));
        for (QAction *a : w.ui->mainToolBar->actions()) {
            QWidget *widget = w.ui->mainToolBar->widgetForAction(a);
            if (auto *button = qobject_cast<QToolButton *>(widget)) {
                QCOMPARE(button->iconSize(), QSize(25, 25));
                QVERIFY(button->objectName().isEmpty());
            } else {
                QCOMPARE(widget->minimumWidth(), 8);
            }
        }
    }

    // A tool bar that differs from the one expected (a type added to the
    // registry, one gone, a spacer moved) is told entry by entry.
    void paletteDifferencesNamed_data()
    {
        // Each row is held against the same four entries, A B | C, which the test itself supplies,
        // so a row gives only the bar that differs and the report it should cause.
        QTest::addColumn<QStringList>("actual");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("the same") << QStringList{"A", "B", "|", "C"} << QStringList{};
        QTest::newRow("a type added") << QStringList{"A", "B", "N", "|", "C"} << QStringList{"extra \"N\" at 2"};
        QTest::newRow("a type gone") << QStringList{"A", "|", "C"} << QStringList{"missing \"B\" at 1"};
        // Both lists hold the same four entries, so nothing is missing or extra and only the order
        // is left to tell. It is told once, for place 0, although place 1 differs as well.
        QTest::newRow("two swapped") << QStringList{"B", "A", "|", "C"}
                                     << QStringList{"out of order: \"B\" where \"A\" is expected"};
        // The first "|" of the actual bar, at 1, uses up the only one expected, so the second, at
        // 3, is the extra one. What remains is A | B C against A B | C, and place 1 is the first
        // to differ: the row gets two lines from one added spacer.
        QTest::newRow("a spacer more")
            << QStringList{"A", "|", "B", "|", "C"}
            << QStringList{"extra \"|\" at 3", "out of order: \"|\" where \"B\" is expected"};
    }
    void paletteDifferencesNamed()
    {
        QFETCH(QStringList, actual);
        QFETCH(QStringList, told);
        QCOMPARE(entryDifferences(actual, {"A", "B", "|", "C"}), told);
    }

    void paletteButtons_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QByteArray>("slot");
        // A row holds the tip, the picture's file name and the slot's name without its brackets;
        // the slot's name also names the row in the test's output. The library button is not among
        // them, as it has a menu instead of a slot of this kind and libraryMenu() covers it.
        const QList<QStringList> rows = {
            {"Add a new Action Button", "add_button_icon.png", "onnewbuttonaction_triggered"},
            {"Add a Circular Action Button", "add_roundbutton_icon.png", "onnewroundbuttonaction_triggered"},
            {"Add a round Fader/Knob", "add_knob_icon.png", "onnewknobaction_triggered"},
            {"Add a Linear Fader", "add_fader_icon.png", "onnewfaderaction_triggered"},
            {"Add a Text", "add_textzone_icon.png", "onnewtextaction_triggered"},
            {"Add a Text-Group", "add_textgroup_icon.png", "onnewtextgroupaction_triggered"},
            {"Add a Linear Visual", "vumeter_icon.png", "onnewvumeteraction_triggered"},
            {"Add a Circular Visual", "roundvisual_icon.png", "onnewroundmeteraction_triggered"},
            {"Add Circular Color Visual", "add_visual_color_round.png", "onnewcolorroundraction_triggered"},
            {"Add Rectangular Color Visual", "add_visual_color_rect.png", "onnewcolorrectraction_triggered"},
            {"Add Equalizer", "eq_icon.png", "onneweqaction_triggered"},
            {"Add Circular Equalizer", "eq_round_icon.png", "onneweqroundaction_triggered"},
            {"Add a Square shape", "add_rect_icon.png", "onnewsquareaction_triggered"},
            {"Add a Circle shape", "add_circle_icon.png", "onnewcircleaction_triggered"},
            {"Add Image", "pic_icon.png", "onnewimageaction_triggered"},
            {"Add Track's Artwork", "cover_icon.png", "onnewcoveraction_triggered"},
            {"Add Video Preview", "video_icon.png", "onnewvideoaction_triggered"},
            {"Add Jogwheel", "add_jog_icon.png", "onnewjogaction_triggered"},
            {"Add Song Position Wave", "songpos_icon.png", "onnewsongposaction_triggered"},
            {"Add Scratch Waveform", "rizazizazuv_icon.png", "onnewscratchaction_triggered"},
            {"Add Classic Rhythm Waveform", "rhythmwave_icon.png", "onnewrhythmaction_triggered"},
            {"Add Block-style Waveform", "blockwave_icon.png", "onnewblockaction_triggered"},
            {"Add Browser", "add_browser_icon.png", "onnewbrowseraction_triggered"},
            {"Add a Deck DropZone", "dropzone_icon.png", "onnewdropzoneaction_triggered"},
            {"Add Turnix Logo", "tnxlogo_icon.png", "onnewlogoaction_triggered"},
            {"Load a Custom Skin Element", "user_icon.png", "onnewloadcustomaction_triggered"},
            {"Save your Custom Skin Element", "save_icon.png", "onnewsavecustomaction_triggered"},
        };
        for (const QStringList &r : rows)
            QTest::newRow(qPrintable(r.at(2))) << r.at(0) << r.at(1) << r.at(2).toLatin1();
    }

    void paletteButtons()
    {
        QFETCH(QString, tip);
        QFETCH(QString, icon);
        // The slot's name is known only at run time, so the SLOT() macro cannot be used. The code
        // below builds what the macro would give, the digit 1 before the signature:
        // "onneweqaction_triggered" becomes "1onneweqaction_triggered()". disconnect() returns
        // false when there was no such connection, which is what makes it a test. It also cuts the
        // connection, harmless as the window ends with the row.
        QFETCH(QByteArray, slot);
        MainWindow w;
        QToolButton *button = buttonWithTip(w.ui->mainToolBar, tip);
        QVERIFY(button);
        QCOMPARE(picture(button->icon()), picture(QIcon("://Resources/" + icon)));
        QVERIFY(button->menu() == nullptr);
        // disconnect() tells whether the click reaches that slot.
        QVERIFY(QObject::disconnect(button, SIGNAL(clicked()), &w, "1" + slot + "()"));
    }

    void libraryMenu()
    {
        MainWindow w;
        // Loading an entry must never wait on a real message box.
        ScriptedDialogs dialogs;
        // The library button is taken as the last tool button of the bar, so a button added after
        // it would break this line first; the tip checked next tells such a change at once.
        QToolButton *library = ::paletteButtons(w.ui->mainToolBar).last();
        QCOMPARE(library->toolTip(), QString("Add a Skin Element from LF Library"));
        QCOMPARE(library->iconSize(), QSize(25, 25));
        QCOMPARE(picture(library->icon()), picture(QIcon("://Resources/smart_icon.png")));
        // In this mode only the arrow beside the button opens the menu, and the button itself
        // keeps a click of its own. That is why the end of the test clicks it and checks that no
        // element was added.
        QCOMPARE(library->popupMode(), QToolButton::MenuButtonPopup);
        QVERIFY(library->defaultAction() == nullptr);
        QMenu *menu = library->menu();
        QVERIFY(menu);
        QVERIFY(menu->title().isEmpty());

        // The titles and entries in the order shown. The five submenus hold 3 + 2 + 5 + 3 + 9
        // entries, the 22 that are counted below.
        const QList<QPair<QString, QStringList>> expected = {
            {"Deck Controls", {"Play button", "Stop button", "Cue button"}},
            {"Deck Info", {"Track's Artist text", "Track's Title text"}},
            {"Loop Controls",
             {"Loop button", "Loop Half button", "Loop Double button", "Loop In button", "Loop Out button"}},
            {"Effect Controls", {"FX Active button", "FX Select button", "FX Parameter knob"}},
            {"Mixer Controls",
             {"Volume fader", "PFL button", "VU Meter visual", "Crossfader", "Gain knob", "Equalizer High knob",
              "Equalizer Mid knob", "Equalizer Low knob", "Filter knob"}},
        };
        QList<QPair<QString, QStringList>> actual;
        // The entries of the submenus one after another, without their grouping. This flat order
        // ties an entry to its file: the index here is the index in `files` below.
        QList<QAction *> entries;
        for (QAction *a : menu->actions()) {
            QVERIFY(a->menu());
            QStringList texts;
            for (QAction *entry : a->menu()->actions()) {
                texts << entry->text();
                entries << entry;
                // The entries belong to the window and not to the submenu that shows them.
                QCOMPARE(entry->parent(), &w);
            }
            actual.append({a->menu()->title(), texts});
        }
        QCOMPARE(actual, expected);
        QCOMPARE(entries.size(), 22);

        // One file for each entry, in the flat order of `entries`: index 3, "Track's Artist text",
        // loads info_artist, and index 12, "FX Parameter knob", loads fx_slider_1. An entry put
        // into a submenu needs its file at the same place, or the ones after it are checked
        // against the wrong path.
        const QStringList files = {
            "deck_play",        "deck_stop",       "deck_cue",      "info_artist",   "info_title",
            "loop_active",      "loop_half",       "loop_double",   "loop_in",       "loop_out",
            "fx_active",        "fx_select",       "fx_slider_1",   "mixer_volume",  "mixer_pfl",
            "mixer_vumeter",    "mixer_crossfader", "mixer_gain",   "mixer_eq_high", "mixer_eq_mid",
            "mixer_eq_low",     "mixer_filter"};
        // Looks for a mapper of any name, but only among the window's own direct children, so that
        // one belonging to some inner widget is not taken for it.
        auto *mapper = w.findChild<QSignalMapper *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(mapper);
        QSignalSpy picked(mapper, SIGNAL(mappedString(QString)));
        for (int i = 0; i < entries.size(); ++i) {
            const QString path = ":/Custom Elements/" + files.at(i) + ".lfu";
            QCOMPARE(mapper->mapping(path), static_cast<QObject *>(entries.at(i)));
            // The trigger runs the whole way: the action reaches the mapper, the mapper sends out
            // the path, and the window's slot for it runs. The spy's last entry is therefore this
            // action's path, and the count of 22 after the loop shows that each trigger sent
            // exactly one.
            entries.at(i)->trigger();
            QCOMPARE(picked.last().at(0).toString(), path);
        }
        QCOMPARE(picked.size(), 22);
        // A path that no entry was mapped to gives null, so the menu does not offer this element.
        QVERIFY(mapper->mapping(":/Custom Elements/info_artistft.lfu") == nullptr);
        QVERIFY(QObject::disconnect(mapper, SIGNAL(mapped(QString)), &w, SLOT(loadsmartelement(QString))));

        // The button's own click adds nothing.
        const int count = w.properties.size();
        library->click();
        QCOMPARE(w.properties.size(), count);
    }

    void treeIcons_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("icon");
        // Types are matched by exact spelling: "Button" and "KNOB" get the same picture as an
        // unknown or empty type, add_button_icon.png. The tree's picture need not be the
        // palette's: the scratch element has wave_icon.png here and another on its button, and the
        // two colour visuals take the common one.
        const QList<QPair<QString, QString>> rows = {
            {"button", "add_button_icon.png"},       {"roundbutton", "add_roundbutton_icon.png"},
            {"knob", "add_knob_icon.png"},           {"fader", "add_fader_icon.png"},
            {"text", "add_textzone_icon.png"},       {"textgroup", "add_textgroup_icon.png"},
            {"jog", "add_jog_icon.png"},             {"meter", "vumeter_icon.png"},
            {"square", "add_rect_icon.png"},         {"eq", "eq_icon.png"},
            {"eqround", "eq_round_icon.png"},        {"circle", "add_circle_icon.png"},
            {"songpos", "songpos_icon.png"},         {"dropzone", "dropzone_icon.png"},
            {"image", "pic_icon.png"},               {"scratch", "wave_icon.png"},
            {"video", "video_icon.png"},             {"cover", "cover_icon.png"},
            {"logo", "tnxlogo_icon.png"},            {"browser", "add_browser_icon.png"},
            {"roundmeter", "roundvisual_icon.png"},  {"colorround", "add_button_icon.png"},
            {"colorrect", "add_button_icon.png"},    {"complex", "add_button_icon.png"},
            {"back", "add_button_icon.png"},         {"", "add_button_icon.png"},
            {"Button", "add_button_icon.png"},       {"KNOB", "add_button_icon.png"},
        };
        for (const auto &r : rows)
            QTest::newRow(qPrintable(r.first.isEmpty() ? QString("empty") : r.first)) << r.first << r.second;
    }

    void treeIcons()
    {
        QFETCH(QString, type);
        QFETCH(QString, icon);
        MainWindow w;
        QCOMPARE(picture(w.geticon(type)), picture(QIcon("://Resources/" + icon)));
    }

    // ---- palette commands --------------------------------------------------

    void buttonCommandsBuildAPair_data()
    {
        // The shape is the item's shapetype as a plain number, and the size is the one the
        // built-in template gives, so these rows hold only while no template file of the user's is
        // in the elements folder.
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("shape");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("action button") << "Add a new Action Button" << "button" << 18 << QSizeF(70, 35);
        QTest::newRow("round button") << "Add a Circular Action Button" << "roundbutton" << 16 << QSizeF(50, 50);
    }

    void buttonCommandsBuildAPair()
    {
        QFETCH(QString, tip);
        QFETCH(QString, type);
        QFETCH(int, shape);
        QFETCH(QSizeF, size);
        MainWindow w;
        // The skin's width has to be known before the click, since the deck-2 element is placed
        // from it. With 1000 the results are easy to check: 1000 - 70 = 930 for the action button
        // and 1000 - 50 = 950 for the round one.
        w.setskinsize(1000, 2000);
        // Set up before the click to catch a selection that is made and undone again, which the
        // empty selectedItems() alone would not show.
        QSignalSpy selection(w.scene, SIGNAL(selectionChanged()));

        buttonWithTip(w.ui->mainToolBar, tip)->click();
        QCOMPARE(w.properties.size(), 3);
        // Both are references into the window's list. They are read only before the second click
        // further down: that click appends to the list, which may move its entries, so the later
        // checks ask for the maps anew.
        const Map &left = w.properties.at(1);
        const Map &right = w.properties.at(2);
        QCOMPARE(left.value("type"), type);
        QCOMPARE(right.value("type"), type);
        QCOMPARE(left.value("deck"), QString("1"));
        QCOMPARE(left.value("parent"), QString("0"));
        QCOMPARE(left.value("locked"), QString("0"));
        // What makes an element the deck-2 child: deck 2, the id of its deck-1 element as its
        // parent, and locked. The deck-1 element has parent 0, which stands for none.
        QCOMPARE(right.value("deck"), QString("2"));
        QCOMPARE(right.value("parent"), QString("1"));
        QCOMPARE(right.value("locked"), QString("1"));
        // The two fills differ because each deck has its own template for the buttons; equal ones
        // would mean that one template served both.
        QCOMPARE(left.value("selfill"), QString("#ff3eabf3"));
        QCOMPARE(right.value("selfill"), QString("#ffff0000"));
        QCOMPARE(left.value("stack"), QString("1"));
        QCOMPARE(right.value("stack"), QString("1"));
        for (int i : {1, 2}) {
            // Checks the canvas against the maps: the item's id is its index as text, and its z
            // value is the stack number in its map. A successful disconnect() shows that the
            // item's moves were reported to the window.
            BasicShapesItem *item = w.items.at(i);
            QCOMPARE(item->id, QString::number(i));
            QCOMPARE(int(item->shapetype), shape);
            QCOMPARE(item->rect.size(), size);
            QCOMPARE(item->scene(), static_cast<QGraphicsScene *>(w.scene));
            QCOMPARE(item->zValue(), 1.0);
            QVERIFY(!item->isSelected());
            QVERIFY(QObject::disconnect(item, SIGNAL(sendpos(QString,float,float,float,float)), &w,
                                        SLOT(showtext(QString,float,float,float,float))));
        }
        // The lock is held twice, in the map as "0" or "1" and in the item as a flag, and both
        // have to say the same.
        QVERIFY(!w.items.at(1)->locked);
        QVERIFY(w.items.at(2)->locked);
        QVERIFY(w.scene->selectedItems().isEmpty());
        QCOMPARE(selection.size(), 0);

        // Mirror: the child sits on the other half of the skin.
        QCOMPARE(w.items.at(1)->pos(), QPointF(0, 0));
        // The mirrored place is the skin's width less the child's right edge as measured from the
        // other side: with the deck-1 element at 0 and 70 wide, the child starts at 930 and ends
        // at the skin's edge. The map must hold the same number as the canvas.
        QCOMPARE(w.items.at(2)->pos(), QPointF(1000 - size.width(), 0));
        QCOMPARE(right.value("posx"), QString::number(1000 - size.width()));

        // A tree row has the index of its element: column 0 shows the name with the id, column 1
        // the id, column 2 the icon and column 3 the deck.
        QCOMPARE(w.itemtree->topLevelItemCount(), 3);
        QCOMPARE(w.itemtree->topLevelItem(1)->text(0), QString("Button 1"));
        QCOMPARE(w.itemtree->topLevelItem(1)->text(1), QString("1"));
        QCOMPARE(w.itemtree->topLevelItem(1)->text(3), QString("Deck 1"));
        QCOMPARE(w.itemtree->topLevelItem(2)->text(0), QString("Button 2"));
        QCOMPARE(w.itemtree->topLevelItem(2)->text(3), QString("Deck 2"));
        QCOMPARE(picture(w.itemtree->topLevelItem(2)->icon(2)), picture(w.geticon(type)));

        // A second click stacks the next pair on top.
        buttonWithTip(w.ui->mainToolBar, tip)->click();
        // The two elements of a pair share one stack number, so the second pair has 2 on both and
        // not 2 and 3. The parent is the id of the pair's own deck-1 element, here 3.
        QCOMPARE(w.properties.size(), 5);
        QCOMPARE(w.properties.at(3).value("stack"), QString("2"));
        QCOMPARE(w.properties.at(4).value("stack"), QString("2"));
        QCOMPARE(w.properties.at(4).value("parent"), QString("3"));
        QCOMPARE(w.items.at(4)->zValue(), 2.0);
    }

    void clonePlacement()
    {
        MainWindow w;
        w.setskinsize(1000, 2000);
        // With this mode for group 0 the child is shifted by half the skin and not mirrored: 0 +
        // 1000 / 2 = 500, where the mirror would give 930. The mode has to be set before the
        // command, as it is read when the child is placed.
        w.groupmodes[0] = 1;
        w.onnewbuttonaction_triggered();
        QCOMPARE(w.items.at(2)->pos(), QPointF(500, 0));
        QCOMPARE(w.properties.at(2).value("posx"), QString("500"));
    }

    void commandsWithoutElementsDoNothing_data()
    {
        QTest::addColumn<QString>("tip");
        for (const char *tip : {"Add Classic Rhythm Waveform", "Add Block-style Waveform", "Load a Custom Skin Element",
                                "Save your Custom Skin Element"})
            QTest::newRow(tip) << tip;
    }

    void commandsWithoutElementsDoNothing()
    {
        QFETCH(QString, tip);
        MainWindow w;
        // The element file commands see their file dialog cancelled.
        ScriptedDialogs dialogs;
        // A pair is added and its first element selected so that there is something to lose: a
        // command that changed an element, the tree, the canvas or the selection would show in one
        // of the checks below.
        w.onnewbuttonaction_triggered();
        w.items.at(1)->setSelected(true);
        // A copy of the list and not a reference, since a reference would change along with the
        // window and the comparison could never fail.
        const QList<Map> before = w.properties;
        buttonWithTip(w.ui->mainToolBar, tip)->click();
        QCOMPARE(w.properties, before);
        QCOMPARE(w.items.size(), 3);
        QCOMPARE(w.itemtree->topLevelItemCount(), 3);
        // Three as well, as the element at index 0 that the window starts with is an item of the
        // scene like the pair's two.
        QCOMPARE(w.scene->items().size(), 3);
        QVERIFY(w.items.at(1)->isSelected());
    }

    // Every command that builds elements: the pair (or the one master
    // element), its stacking, ids, tree rows and positions.
    void elementCommands_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("shape");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("pair");
        // One command with what it should build. `prefix` is the tree's name up to the number and
        // ends in a space; `pair` is false for a command that adds one master element without a
        // deck-2 child.
        struct Row
        {
            const char *tip, *type;
            int shape;
            QSizeF size;
            const char *prefix;
            bool pair;
        };
        // The tree's names are not always made from the type: both the square and the circle are
        // listed as "Rectangle ", and the scratch waveform has a name of its own. Browser and logo
        // are the two that come alone.
        const Row rows[] = {
            {"Add a round Fader/Knob", "knob", 19, {50, 50}, "Knob ", true},
            {"Add a Linear Fader", "fader", 23, {30, 100}, "Fader ", true},
            {"Add a Text", "text", 3, {80, 20}, "Text ", true},
            {"Add a Text-Group", "textgroup", 10, {80, 20}, "TextGroup ", true},
            {"Add a Linear Visual", "meter", 22, {20, 100}, "Meter ", true},
            {"Add a Circular Visual", "roundmeter", 4, {70, 70}, "Round Visual ", true},
            {"Add Circular Color Visual", "colorround", 1, {50, 50}, "Color Visual Round ", true},
            {"Add Rectangular Color Visual", "colorrect", 0, {50, 20}, "Color Visual ", true},
            {"Add Equalizer", "eq", 11, {300, 60}, "Equalizer ", true},
            {"Add Circular Equalizer", "eqround", 2, {200, 200}, "Equalizer Round ", true},
            {"Add a Square shape", "square", 25, {70, 70}, "Rectangle ", true},
            {"Add a Circle shape", "circle", 24, {70, 70}, "Rectangle ", true},
            {"Add Image", "image", 20, {50, 50}, "Image ", true},
            {"Add Track's Artwork", "cover", 13, {80, 80}, "Cover ", true},
            {"Add Video Preview", "video", 14, {160, 90}, "Video ", true},
            {"Add Jogwheel", "jog", 12, {100, 100}, "Jog ", true},
            {"Add Song Position Wave", "songpos", 9, {300, 30}, "Songpos ", true},
            {"Add Scratch Waveform", "scratch", 8, {500, 40}, "RizazizAzuv ", true},
            {"Add a Deck DropZone", "dropzone", 5, {300, 200}, "Dropzone ", true},
            {"Add Browser", "browser", 7, {300, 200}, "Browser ", false},
            {"Add Turnix Logo", "logo", 6, {135, 33}, "TNX Logo ", false},
        };
        for (const Row &r : rows)
            QTest::newRow(r.type) << r.tip << r.type << r.shape << r.size << r.prefix << r.pair;
    }

    void elementCommands()
    {
        QFETCH(QString, tip);
        QFETCH(QString, type);
        QFETCH(int, shape);
        QFETCH(QSizeF, size);
        QFETCH(QString, prefix);
        QFETCH(bool, pair);
        MainWindow w;
        w.setskinsize(1000, 2000);
        w.onnewbuttonaction_triggered();
        // Lifts one item of the first pair above the other, so that the number for the new pair
        // can be told apart from a mere count of pairs: it has to be one more than the highest z
        // value on the canvas, 4 + 1 = 5, and not 2.
        w.items.at(2)->setZValue(4);
        w.items.at(1)->setSelected(true);

        buttonWithTip(w.ui->mainToolBar, tip)->click();
        // The first pair took the indexes 1 and 2, so the new element is 3, and its child, if
        // there is one, is 4. The loop below relies on this when it calls index 4 the child.
        const int made = pair ? 2 : 1;
        QCOMPARE(w.properties.size(), 3 + made);
        QCOMPARE(w.items.size(), 3 + made);
        QCOMPARE(w.itemtree->topLevelItemCount(), 3 + made);
        for (int i = 3; i < 3 + made; ++i) {
            const Map &map = w.properties.at(i);
            BasicShapesItem *item = w.items.at(i);
            const bool child = i == 4;
            QCOMPARE(map.value("type"), type);
            // A master element has deck 0, parent 0 and no lock, and the tree calls it "Master".
            // The pair's two get 1 and 2.
            QCOMPARE(map.value("deck"), QString(pair ? (child ? "2" : "1") : "0"));
            QCOMPARE(map.value("parent"), QString(child ? "3" : "0"));
            QCOMPARE(map.value("locked"), QString(child ? "1" : "0"));
            QCOMPARE(map.value("stack"), QString("5"));
            QCOMPARE(item->zValue(), 5.0);
            QCOMPARE(item->locked, child);
            QCOMPARE(item->id, QString::number(i));
            QCOMPARE(int(item->shapetype), shape);
            QCOMPARE(item->rect.size(), size);
            QCOMPARE(item->scene(), static_cast<QGraphicsScene *>(w.scene));
            QTreeWidgetItem *row = w.itemtree->topLevelItem(i);
            QCOMPARE(row->text(0), prefix + QString::number(i));
            QCOMPARE(row->text(1), QString::number(i));
            QCOMPARE(row->text(3), QString(pair ? (child ? "Deck 2" : "Deck 1") : "Master"));
            QCOMPARE(picture(row->icon(2)), picture(w.geticon(type)));
        }
        QCOMPARE(w.items.at(3)->pos(), QPointF(0, 0));
        if (pair) { // Mirror: the child on the other half of the skin
            // The fader, 30 wide, has its child at 970, the scratch waveform, 500 wide, at 500.
            QCOMPARE(w.items.at(4)->pos(), QPointF(1000 - size.width(), 0));
            // Placing the child copies only keys its deck-1 element has.
            for (const char *key : {"radius", "borderwd", "cellradius"})
                QCOMPARE(w.properties.at(4).contains(key), w.properties.at(3).contains(key));
        }

        // Only the circular equalizer changes the selection: to its deck-1 element.
        QList<QGraphicsItem *> selected = w.scene->selectedItems();
        // The first pair's button was selected before the click, and the other commands leave it
        // so. The circular equalizer moves the selection to its new element, which later tests
        // have to allow for, as a selection also writes to the status bar.
        if (type == "eqround")
            QCOMPARE(selected, QList<QGraphicsItem *>{w.items.at(3)});
        else
            QCOMPARE(selected, QList<QGraphicsItem *>{w.items.at(1)});
    }

    // The complete maps of each palette pair: its templates from the built-in
    // tables, plus exactly what the constructor writes (deck, parent, lock,
    // type, stacking, the place) and what placing the child copies from its
    // deck-1 element; no key more, none lost.
    void pairMapsFromTheTemplateTables_data()
    {
        using registry::Template;
        using registry::Type;
        using templates::Side;
        // Only the part of the slot's name between "onnew" and "action_triggered". It is a column
        // of its own because it is not always the type: "vumeter" builds a meter and "colorroundr"
        // a colorround.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("type");
        QTest::addColumn<Map>("left");
        QTest::addColumn<Map>("right"); // empty: one master element
        // The buttons' templates are asked for with a folder that does not exist, so no file can
        // be found there and the built-in values are what comes back.
        const auto button = [](templates::Side side, bool round) {
            return templates::button(QDir::tempPath() + "/no such folder", side, round);
        };
        const auto row = [](const char *command, const char *type, const Map &left, const Map &right) {
            QTest::newRow(type) << QString("onnew%1action_triggered").arg(command) << QString(type) << left << right;
        };
        // Takes the template of each deck from the registry's built-in tables. A row that passes
        // the left side twice is a type whose two decks start from the same template.
        const auto pair = [&](const char *command, const char *type, Template left, Template right) {
            row(command, type, registry::builtin(left.type, left.side), registry::builtin(right.type, right.side));
        };
        row("button", "button", button(templates::Side::Left, false), button(templates::Side::Right, false));
        row("roundbutton", "roundbutton", button(templates::Side::Left, true), button(templates::Side::Right, true));
        pair("knob", "knob", Template{Type::Knob, Side::Left}, Template{Type::Knob, Side::Right});
        pair("fader", "fader", Template{Type::Fader, Side::Left}, Template{Type::Fader, Side::Right});
        pair("text", "text", Template{Type::Text, Side::Left}, Template{Type::Text, Side::Right});
        pair("textgroup", "textgroup", Template{Type::TextGroup, Side::Left}, Template{Type::TextGroup, Side::Right});
        pair("vumeter", "meter", Template{Type::Meter, Side::Left}, Template{Type::Meter, Side::Right});
        pair("roundmeter", "roundmeter", Template{Type::RoundMeter, Side::Left}, Template{Type::RoundMeter, Side::Right});
        pair("colorroundr", "colorround", Template{Type::ColorRound, Side::Left}, Template{Type::ColorRound, Side::Left});
        pair("colorrectr", "colorrect", Template{Type::ColorRect, Side::Left}, Template{Type::ColorRect, Side::Left});
        pair("eq", "eq", Template{Type::Eq, Side::Left}, Template{Type::Eq, Side::Right});
        pair("eqround", "eqround", Template{Type::EqRound, Side::Left}, Template{Type::EqRound, Side::Right});
        pair("square", "square", Template{Type::Square, Side::Left}, Template{Type::Square, Side::Left});
        // The circle has no template of its own here: both its elements start from the square's,
        // and only the type written afterwards sets them apart.
        pair("circle", "circle", Template{Type::Square, Side::Left}, Template{Type::Square, Side::Left});
        pair("image", "image", Template{Type::Image, Side::Left}, Template{Type::Image, Side::Left});
        pair("cover", "cover", Template{Type::Cover, Side::Left}, Template{Type::Cover, Side::Left});
        pair("video", "video", Template{Type::Video, Side::Left}, Template{Type::Video, Side::Left});
        pair("jog", "jog", Template{Type::Jog, Side::Left}, Template{Type::Jog, Side::Right});
        pair("songpos", "songpos", Template{Type::Songpos, Side::Left}, Template{Type::Songpos, Side::Right});
        pair("scratch", "scratch", Template{Type::Scratch, Side::Left}, Template{Type::Scratch, Side::Left});
        pair("dropzone", "dropzone", Template{Type::Dropzone, Side::Left}, Template{Type::Dropzone, Side::Right});
        // The empty map in the place of the right template marks a master element; the test then
        // expects one new element and ends before the part about the child.
        row("browser", "browser", registry::builtin(Type::Browser, Side::Left), Map());
        row("logo", "logo", registry::builtin(Type::Logo, Side::Left), Map());
    }
    void pairMapsFromTheTemplateTables()
    {
        QFETCH(QString, command);
        QFETCH(QString, type);
        QFETCH(Map, left);
        QFETCH(Map, right);
        MainWindow w;
        w.setskinsize(1000, 2000);
        // Calls the slot by its name from the row. invokeMethod() returns false when the window
        // has no slot of that name, so a misspelt row fails here and not in the maps.
        QVERIFY(QMetaObject::invokeMethod(&w, qPrintable(command)));
        QCOMPARE(w.properties.size(), right.isEmpty() ? 2 : 3);

        // The expected map is built in the order the values take precedence: the template first,
        // then what the constructor writes over it. A template's own type or place therefore never
        // shows in the result.
        Map first = left;
        // A local map that hides the class's list of the same name; nothing is written to a file
        // here.
        const Map written{{"type", type},  {"deck", right.isEmpty() ? "0" : "1"}, {"parent", "0"}, {"locked", "0"},
                          {"stack", "1"}, {"posx", "0"}, {"posy", "0"}};
        for (auto it = written.begin(); it != written.end(); ++it)
            first.insert(it.key(), it.value());
        // The element tree stores the name its row shows.
        first.insert("itemname", w.itemtree->topLevelItem(1)->text(0));
        // Keys present in only one of the maps count as differences too, so this also catches a
        // key that was added or lost and not just a changed value.
        const QStringList differences1 = mapDifferences(w.properties.at(1), first);
        QVERIFY2(differences1.isEmpty(), qPrintable(differences1.join("; ")));
        if (right.isEmpty())
            return;

        Map second = right;
        // The child's place is worked out from the deck-1 element's width: a jog wheel 100 wide
        // gives 900, a browser never gets here.
        const int mirrored = 1000 - first.value("width").toInt();
        const Map childWritten{{"type", type},   {"deck", "2"}, {"parent", "1"}, {"locked", "1"},
                               {"stack", "1"},   {"posx", QString::number(mirrored)}, {"posy", "0"}};
        for (auto it = childWritten.begin(); it != childWritten.end(); ++it)
            second.insert(it.key(), it.value());
        second.insert("itemname", w.itemtree->topLevelItem(2)->text(0));
        // Placing the child copies the shared values its deck-1 element has.
        const QList<QPair<const char *, bool>> shared = {
            {"radius", type != "knob"}, {"borderwd", type == "fader"}, {"cellradius", type == "meter"}};
        // What is copied depends on the type: the radius for each type but the knob, the border
        // width only for the fader and the cell radius only for the meter. Where the deck-1
        // element lacks the key, the child keeps what its own template says.
        for (const auto &key : shared)
            if (key.second && first.contains(key.first))
                second.insert(key.first, first.value(key.first));
        const QStringList differences2 = mapDifferences(w.properties.at(2), second);
        QVERIFY2(differences2.isEmpty(), qPrintable(differences2.join("; ")));
    }

    // A hand-made template file cannot give a new element another type than
    // its command's, nor hang or break the command through a picture path.
    void hostileTypeTemplates_data()
    {
        // The width is 40 in each file, a value the test checks to be sure that the file was read
        // at all and not passed over. PIPE and FOLDER are placeholders that the test replaces with
        // real paths, known only once there is a window.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("type");
        QTest::newRow("knob file of a button") << "tleftknobdefault.lfd" << QByteArray("type=button\nwidth=40\n")
                                               << "Add a round Fader/Knob" << "knob";
        QTest::newRow("text file without type") << "lefttextdefault.lfd" << QByteArray("width=40\nheight=20\n")
                                                << "Add a Text" << "text";
        // The circle's command reads the square's file, so a foreign type in that one must not
        // turn the circle into a knob.
        QTest::newRow("circle from a knob square") << "squaredefault.lfd" << QByteArray("type=knob\nwidth=40\n")
                                                   << "Add a Circle shape" << "circle";
        QTest::newRow("logo asking for a deck") << "logodefault.lfd"
                                                << QByteArray("type=logo\ndeck=1\nparent=3\nwidth=40\n")
                                                << "Add Turnix Logo" << "logo";
        // A named pipe that nobody writes to blocks whoever opens it for reading in the ordinary
        // way. A command that simply opened the picture's path would stand still here and the test
        // would never end.
        QTest::newRow("image of a pipe") << "imagedefault.lfd" << QByteArray("texttext=PIPE\nwidth=40\naspect=1\n")
                                         << "Add Image" << "image";
        QTest::newRow("image of a folder") << "imagedefault.lfd"
                                           << QByteArray("texttext=FOLDER\nwidth=40\naspect=1\n") << "Add Image"
                                           << "image";
        QTest::newRow("video with odd aspect") << "videodefault.lfd"
                                               << QByteArray("aspect=99999999999\nwidth=40\n")
                                               << "Add Video Preview" << "video";
    }

    void hostileTypeTemplates()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, tip);
        QFETCH(QString, type);
        MainWindow w;
        // What the templates lack is told; this test reads only what is built.
        ScriptedDialogs told;
        const QString pipe = w.elementspath + "/pipe.png";
        // mkfifo() fails when the pipe is already there, which is as good for the test, so an
        // existing one is accepted. The path is added to the list cleanup() deletes.
        QVERIFY(mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0 || QFileInfo(pipe).exists());
        written << pipe;
        bytes.replace("PIPE", pipe.toUtf8());
        bytes.replace("FOLDER", w.elementspath.toUtf8());
        writeTemplate(w, file, bytes);

        buttonWithTip(w.ui->mainToolBar, tip)->click();
        // The last element is the deck-2 child for a pair and the element itself for the logo, so
        // with the next line both decks are checked. A child whose file was not touched still has
        // to have the command's type.
        QCOMPARE(w.properties.last().value("type"), type);
        QCOMPARE(w.properties.at(1).value("type"), type);
        // Matters for the logo's row, whose file asks for deck 1 and parent 3 although the logo is
        // a master element.
        QCOMPARE(w.properties.at(1).value("parent"), QString("0"));
        QCOMPARE(w.items.at(1)->rect.width(), 40.0);
        // The shape has to follow the type that was forced on the element and not the one the file
        // named.
        QCOMPARE(w.items.at(1)->shapetype, shapeCodeForType(type));
        // A picture that cannot be read leaves the element its own proportion
        // (the file gives no height: the built-in template's).
        if (type == "image") {
            // The ratio is height over width: 40 from the file and the built-in height of 50 give
            // 1.25. It is narrowed to float because the item keeps a float and QCOMPARE takes two
            // values of one type.
            const QRectF rect = w.items.at(1)->rect;
            QVERIFY(rect.height() > 0);
            QCOMPARE(w.items.at(1)->ratio, float(rect.height() / rect.width()));
        }
        // An aspect no choice offers takes the built-in one, 16:9.
        if (type == "video")
            QCOMPARE(w.items.at(1)->ratiomode, 1);
    }

    // A template file whose element side no skin can have (negative, not a
    // number, beyond 1 to 1000000, missing), or whose round element has a
    // height other than its width, gives the new element the built-in
    // template's side, told in one sentence that the status bar shows whole;
    // the canvas shows the size the map holds. Sides at the edges of the
    // range are taken as the file gives them, without a word.
    void templateSidesNoSkinHoldsTakeTheBuiltIn_data()
    {
        // The rows give only the lines to change. "width=-50" replaces the built-in line, and a
        // word alone, as "height" in the image's row, takes the line away. `size` is what the
        // element should have in the end, both sides, also the one the file gave correctly.
        QTest::addColumn<registry::Type>("type");
        QTest::addColumn<int>("deck");        // the template's deck
        QTest::addColumn<QByteArray>("sides"); // the file's lines for the sides, put over the built-in ones
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("told"); // after the file's name; empty: nothing told
        using registry::Type;
        QTest::newRow("knob, negative width") << Type::Knob << 1 << QByteArray("width=-50\n") << QSize(50, 50)
                                             << "gives a new element the width \"-50\" (not a size from 1 to 1000000)"
                                                ": it takes the built-in width "
                                                "of 50 pixels.";
        // Writes the right file, so the repair concerns the child alone. The test has to look at
        // the pair's second element for it.
        QTest::newRow("deck-2 knob, width 0") << Type::Knob << 2 << QByteArray("width=0\n") << QSize(50, 50)
                                              << "gives a new element the width \"0\" (not a size from 1 to 1000000)"
                                                 ": it takes the built-in width "
                                                 "of 50 pixels.";
        QTest::newRow("fader, negative height") << Type::Fader << 1 << QByteArray("height=-30\n") << QSize(30, 100)
                                                << "gives a new element the height \"-30\" (not a size from 1 to 1000000)"
                                                   ": it takes the built-in "
                                                   "height of 100 pixels.";
        QTest::newRow("button, a word") << Type::Button << 1 << QByteArray("width=abc\n") << QSize(70, 35)
                                        << "gives a new element the width \"abc\" (not a size from 1 to 1000000)"
                                           ": it takes the built-in width of "
                                           "70 pixels.";
        QTest::newRow("text, a billion") << Type::Text << 1 << QByteArray("width=1e9\n") << QSize(80, 20)
                                         << "gives a new element the width \"1e9\" (not a size from 1 to 1000000)"
                                            ": it takes the built-in width of "
                                            "80 pixels.";
        QTest::newRow("meter, one past the largest")
            << Type::Meter << 1 << QByteArray("height=1000001\n") << QSize(20, 100)
            << "gives a new element the height \"1000001\" (not a size from 1 to 1000000)"
               ": it takes the built-in height of 100 pixels.";
        QTest::newRow("meter, not a number") << Type::Meter << 1 << QByteArray("width=nan\n") << QSize(20, 100)
                                             << "gives a new element the width \"nan\" (not a size from 1 to 1000000)"
                                                ": it takes the built-in width "
                                                "of 20 pixels.";
        // The two sides are judged apart: the width of 40 is taken from the file, and only the
        // missing height falls back to 50.
        QTest::newRow("image, no height") << Type::Image << 1 << QByteArray("width=40\nheight\n") << QSize(40, 50)
                                          << "gives a new element no height: it takes the built-in height of 50 "
                                             "pixels.";
        // The jog wheel is round, so its height is not free: 80 and 50 are both possible sizes,
        // yet the height becomes 80. The built-in template is not needed for this repair and the
        // text does not mention it.
        QTest::newRow("jog, lower than wide") << Type::Jog << 1 << QByteArray("width=80\nheight=50\n")
                                              << QSize(80, 80)
                                              << "gives a new element the height \"50\": it takes its width as its "
                                                 "height, 80 pixels.";
        // Only the width's line is changed, yet the text also names a height of "-5": the round
        // button's height follows its width, whatever that is. The width is mended first, to 50,
        // and the height then takes the mended width.
        QTest::newRow("round button, negative width")
            << Type::RoundButton << 1 << QByteArray("width=-5\n") << QSize(50, 50)
            << "gives a new element the width \"-5\" (not a size from 1 to 1000000)"
               " and the height \"-5\": it takes the built-in width of 50 "
               "pixels and its width as its height, 50 pixels.";
        // 1000000 is the last side accepted, as 1000001 in the meter's row above is the first
        // refused. The empty text means that the values are taken and nothing is told.
        QTest::newRow("knob, the largest side") << Type::Knob << 1 << QByteArray("width=1000000\nheight=1000000\n")
                                                << QSize(1000000, 1000000) << "";
        QTest::newRow("fader, one pixel") << Type::Fader << 1 << QByteArray("width=1\nheight=1\n") << QSize(1, 1)
                                          << "";
    }

    void templateSidesNoSkinHoldsTakeTheBuiltIn()
    {
        QFETCH(registry::Type, type);
        QFETCH(int, deck);
        QFETCH(QByteArray, sides);
        QFETCH(QSize, size);
        QFETCH(QString, told);
        ScriptedDialogs d;
        MainWindow w;
        // The window is shown because the status bar's width is measured below, and it has its
        // real width only once the window is laid out.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const templates::Side side = deck == 2 ? templates::Side::Right : templates::Side::Left;
        const QString file = registry::fileName(type, side);
        // The built-in template written out, the file's sides over it; a
        // line without "=" drops the key.
        Map lines = registry::builtin(type, side);
        // Each line is split at its first "=": "width=-50" sets the key width to -50. The text
        // ends in a line break, so the last piece is empty and has to be skipped, or a key with an
        // empty name would be removed.
        for (const QByteArray &line : sides.split('\n')) {
            if (line.contains('='))
                lines.insert(line.left(line.indexOf('=')), line.mid(line.indexOf('=') + 1));
            else if (!line.isEmpty())
                lines.remove(line);
        }
        writeTemplate(w, file, templateBytes(lines));

        // The index of the element the file is for, taken before the press makes the list longer.
        // With one element there at first, deck 1 gives 1 + 1 - 1 = 1 and deck 2 gives 2.
        const int element = w.properties.size() + deck - 1;
        const QString before = w.statusBar()->currentMessage();
        QVERIFY(pressPalette(w, type));
        const Map &map = w.properties.at(element);
        QCOMPARE(QSize(map.value("width").toInt(), map.value("height").toInt()), size);
        // The map and the canvas are checked apart, since a repair made in only one of them would
        // draw an element of another size than the one saved.
        QCOMPARE(w.items.at(element)->rect.size(), QSizeF(size));
        const QString note = w.statusBar()->currentMessage();
        if (told.isEmpty()) {
            // No repair means no word in either place: the status bar shows what it did before and
            // no message box was opened. The map keeps the file's own text for both sides.
            QCOMPARE(note, before);
            QCOMPARE(map.value("width"), lines.value("width"));
            QCOMPARE(map.value("height"), lines.value("height"));
            QVERIFY2(d.asked.isEmpty(), qPrintable(d.asked.join('\n')));
        } else {
            // toldRepairs() gives the text whether it was told in the status bar or in a message.
            // Only a text in the bar, seen by the bar having changed, has to fit its width; 20
            // pixels are left free so that its end is not at the very edge.
            QCOMPARE(toldRepairs(w, d, before), "The template " + file + " " + told);
            if (note != before) {
                const int wide = w.statusBar()->fontMetrics().horizontalAdvance(note);
                QVERIFY2(wide < w.statusBar()->width() - 20,
                         qPrintable(QStringLiteral("%1 pixels of text in %2").arg(wide).arg(w.statusBar()->width())));
            }
        }
    }

    // Both templates of a type giving sides no skin has: each sentence,
    // whole, in one message, where the two ran together past the status
    // bar's edge.
    void bothTemplatesMendedAreToldInAMessage_data()
    {
        // The text holds %1 and %2 for the names of the left and the right file, which the test
        // fills in. An empty line parts the two sentences.
        QTest::addColumn<registry::Type>("type");
        QTest::addColumn<QByteArray>("left");  // the left file's side, over the built-in one
        QTest::addColumn<QByteArray>("right"); // the right file's
        QTest::addColumn<QString>("told");
        using registry::Type;
        QTest::newRow("knob, both widths negative")
            << Type::Knob << QByteArray("width=-50") << QByteArray("width=-50")
            << "The template %1 gives a new element the width \"-50\" (not a size from 1 to 1000000)"
               ": it takes the built-in width of 50 pixels.\n\n"
               "The template %2 gives a new element the width \"-50\" (not a size from 1 to 1000000)"
               ": it takes the built-in width of 50 pixels.";
        QTest::newRow("fader, a word and a billion")
            << Type::Fader << QByteArray("height=abc") << QByteArray("width=1e9")
            << "The template %1 gives a new element the height \"abc\" (not a size from 1 to 1000000)"
               ": it takes the built-in height of 100 "
               "pixels.\n\nThe template %2 gives a new element the width \"1e9\" (not a size from 1 to 1000000)"
               ": it takes the built-in width of "
               "30 pixels.";
    }

    void bothTemplatesMendedAreToldInAMessage()
    {
        QFETCH(registry::Type, type);
        QFETCH(QByteArray, left);
        QFETCH(QByteArray, right);
        QFETCH(QString, told);
        ScriptedDialogs d;
        MainWindow w;
        QStringList files;
        // Writes both files in one go, left before right, so `files` has the names in the order in
        // which %1 and %2 expect them. Each file is its side's built-in template with the one bad
        // line over it.
        for (const auto &[side, line] : {std::pair{templates::Side::Left, left}, {templates::Side::Right, right}}) {
            Map lines = registry::builtin(type, side);
            lines.insert(line.left(line.indexOf('=')), line.mid(line.indexOf('=') + 1));
            files << registry::fileName(type, side);
            writeTemplate(w, files.last(), templateBytes(lines));
        }
        const QString before = w.statusBar()->currentMessage();
        QVERIFY(pressPalette(w, type));
        // A dialog is recorded as its title, a bar and its text. Comparing with a list of one
        // entry also shows that the two repairs came in a single message and not one after the
        // other.
        QCOMPARE(d.asked, QStringList{"Lumaform|" + told.arg(files.at(0), files.at(1))});
        // What the message told is not repeated in the status bar.
        QCOMPARE(w.statusBar()->currentMessage(), before);
    }

    // A single repair's note in the status bar goes once a later command's
    // repairs are told in a message: the bar would read as telling them.
    // A type whose record names no template file is added from its built-in
    // template, with no word: there is no file of the user's to read (the
    // knob's own is there, and not read). One whose record gives no template
    // is refused with a word. Neither waits on a message.
    void typesWithoutTemplates_data()
    {
        // True empties only the names of the files and keeps the built-in values; false takes the
        // templates themselves away. The first still adds the pair of two, the second adds nothing
        // and tells why.
        QTest::addColumn<bool>("files"); // the record keeps its templates, without files
        QTest::addColumn<int>("added");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("no template files") << true << 2 << QStringList();
        QTest::newRow("no template") << false << 0
                                     << QStringList{"Lumaform|No element of the type \"knob\" can be added: the "
                                                    "type has no template."};
    }
    void typesWithoutTemplates()
    {
        QFETCH(bool, files);
        QFETCH(int, added);
        QFETCH(QStringList, told);
        using registry::Type;
        // The knob's record, broken for the test and mended at its end.
        struct Broken
        {
            // Holds the registry's own record by reference and a copy of it as it was, and puts
            // the copy back in its destructor. That works also when a check fails and leaves the
            // test early; without it the tests that follow would find the knob still broken. The
            // object is made before the dialogs and the window, so it is destroyed after them and
            // the window never sees the record change back.
            registry::Record &record;
            const registry::Record kept;
            ~Broken() { record = kept; }
        } broken{const_cast<registry::Record &>(registry::record(Type::Knob)), registry::record(Type::Knob)};
        ScriptedDialogs d;
        MainWindow w;
        // A file with a size unlike the built-in one shows whether it was read: an element 77 wide
        // would mean that it was. It is written while the record still names the file.
        Map knob = registry::builtin(Type::Knob, templates::Side::Left);
        knob.insert("width", "77");
        knob.insert("height", "77");
        writeTemplate(w, registry::fileName(Type::Knob, templates::Side::Left), templateBytes(knob));
        // The record is broken only now, with the window already built, so just the command
        // pressed next meets it.
        if (files) {
            for (const char *&file : broken.record.templates.files)
                file = nullptr;
        } else {
            broken.record.templates.bySide = {};
        }
        const int before = w.properties.size();
        QVERIFY(pressPalette(w, Type::Knob));
        QCOMPARE(d.asked, told);
        // Compares with the count before the press, so a refusal has to leave the list as it was,
        // without half a pair in it.
        QCOMPARE(w.properties.size(), before + added);
        if (added > 0)
            QCOMPARE(w.properties.at(before).value("width"),
                     registry::builtin(Type::Knob, templates::Side::Left).value("width"));
    }

    void anEarlierNoteGoesWhenRepairsAreToldInAMessage()
    {
        using registry::Type;
        ScriptedDialogs d;
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // One bad value in one file makes a single short repair, the kind that is noted in the
        // status bar.
        Map knob = registry::builtin(Type::Knob, templates::Side::Left);
        knob.insert("width", "-50");
        writeTemplate(w, registry::fileName(Type::Knob, templates::Side::Left), templateBytes(knob));
        // Both fader files are broken, so there are two sentences to tell and they go into a
        // message. This is the later command that has to clear the knob's note.
        for (const templates::Side side : {templates::Side::Left, templates::Side::Right}) {
            Map fader = registry::builtin(Type::Fader, side);
            fader.insert("height", "abc");
            writeTemplate(w, registry::fileName(Type::Fader, side), templateBytes(fader));
        }
        QVERIFY(pressPalette(w, Type::Knob));
        const QString note = w.statusBar()->currentMessage();
        QCOMPARE(note, "The template " + registry::fileName(Type::Knob, templates::Side::Left)
                           + " gives a new element the width \"-50\" (not a size from 1 to 1000000): it takes the built-in width of 50 pixels.");
        QVERIFY(d.asked.isEmpty());
        QVERIFY(pressPalette(w, Type::Fader));
        QCOMPARE(d.asked.size(), 1);
        QVERIFY2(d.asked.first().contains(registry::fileName(Type::Fader, templates::Side::Right)),
                 qPrintable(d.asked.first()));
        // The bar is empty and not back at some older text: the knob's note was removed, and the
        // fader's repairs were told only in the box.
        QCOMPARE(w.statusBar()->currentMessage(), QString());
        // A note that is no repair's stays.
        w.statusBar()->showMessage("Status :");
        // The same two repairs again, this time over a text that the test put there. It has to
        // survive, so the command may clear only a note that a repair wrote.
        QVERIFY(pressPalette(w, Type::Fader));
        QCOMPARE(d.asked.size(), 2);
        QCOMPARE(w.statusBar()->currentMessage(), QString("Status :"));
    }

    // A template file giving several values no element can take: the
    // repairs are read whole in one message, where their one sentence ran
    // past the status bar's edge (four sizes of a song position; a meter
    // without its cells), at any font size the screen gives.
    void severalRepairsOfOneTemplateAreToldInAMessage_data()
    {
        // Here one file alone has more than one value to mend, and that is enough for a message.
        // The texts are given whole, as both the order of the values and the joining words are
        // part of what is checked.
        QTest::addColumn<registry::Type>("type");
        QTest::addColumn<QByteArray>("lines"); // over the built-in template's; a line without "=" drops the key
        QTest::addColumn<QString>("told");     // after the file's name
        using registry::Type;
        QTest::newRow("round button, negative width")
            << Type::RoundButton << QByteArray("width=-5")
            << "gives a new element the width \"-5\" (not a size from 1 to 1000000)"
               " and the height \"-5\": it takes the built-in width of 50 "
               "pixels and its width as its height, 50 pixels.";
        // The message first lists what the file gave and then, in the same order, what is used
        // instead. That order is not the row's: the radius comes first in the file's lines and
        // last in the text.
        QTest::newRow("song position, four sizes")
            << Type::Songpos << QByteArray("radius=-4\nborderwd=-3\ncuemarkersize=0\ncuemarkerline=-1")
            << "gives a new element the border width \"-3\" (not a size from 0 to 1000000) and the cue line width "
               "\"-1\" (not a size from 0 to 1000000) and the cue marker size \"0\" (not a size from 1 to 1000000) "
               "and the radius \"-4\" (not a size from 0 to 1000000): it takes the built-in border width of 0 pixels "
               "and the built-in cue line width of 2 pixels and the built-in cue marker size of 10 pixels and the "
               "built-in radius of 0 pixels.";
        // Three keys without "=" take three lines away. A missing value is told as "no cell
        // count", without a range, since there is nothing to compare with one.
        QTest::newRow("meter without its cells")
            << Type::Meter << QByteArray("cellsnb\ncellheight\nmargin")
            << "gives a new element no cell count and no cell size and no cell share: it takes the built-in cell "
               "count of 6 and the built-in cell size of 90 % and the built-in cell share of 80 %.";
    }

    void severalRepairsOfOneTemplateAreToldInAMessage()
    {
        QFETCH(registry::Type, type);
        QFETCH(QByteArray, lines);
        QFETCH(QString, told);
        ScriptedDialogs d;
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QString file = registry::fileName(type, templates::Side::Left);
        Map given = registry::builtin(type, templates::Side::Left);
        // These rows end without a line break, so there is no empty piece to skip, and a piece
        // without "=" is always a key to remove.
        for (const QByteArray &line : lines.split('\n')) {
            if (line.contains('='))
                given.insert(line.left(line.indexOf('=')), line.mid(line.indexOf('=') + 1));
            else
                given.remove(line);
        }
        writeTemplate(w, file, templateBytes(given));
        const QString before = w.statusBar()->currentMessage();
        QVERIFY(pressPalette(w, type));
        // A single entry is expected, so all the repairs of the file stand in one box.
        QCOMPARE(d.asked, QStringList{"Lumaform|The template " + file + " " + told});
        QCOMPARE(w.statusBar()->currentMessage(), before);
    }

    // A template file's radius, border width or cue sizes that the panel
    // would refuse, or a handle's or cells' share or count that it lacks or
    // that the panel's spin box would not hold, give the new element the
    // built-in template's, told in the status bar; the edges of each range
    // are taken as the file gives them.
    void templateSizesThePanelRefusesTakeTheBuiltIn_data()
    {
        QTest::addColumn<registry::Type>("type");
        QTest::addColumn<int>("deck");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value"); // null: no such line
        QTest::addColumn<QString>("told");  // after the file's name; empty: nothing told, the value taken
        using registry::Type;
        // `range`: the one the value is not in, as Open names it.
        auto refused = [](Type type, int deck, const char *key, const char *word, const char *value, const char *range,
                          const char *now) {
            // Makes a row for a value outside its range. The deck, the key and the value are part
            // of the row's name, so that several rows for one key, like those of the cue marker
            // size, can be told apart. The text names the value as the file wrote it and the
            // built-in one with its unit.
            QTest::addRow("%s deck %d %s \"%s\"", registry::record(type).name.toLatin1().constData(), deck, key,
                          value)
                << type << deck << QString(key) << QString(value)
                << QString("gives a new element the %1 \"%2\" (not %3): it takes the built-in %1 of %4.")
                       .arg(word, value, range, now);
        };
        // The two ranges differ only at the lower end: a radius or a line's width may be 0, while
        // the cue marker has to be at least 1 pixel.
        const char *size0 = "a size from 0 to 1000000", *size1 = "a size from 1 to 1000000";
        refused(Type::Button, 1, "radius", "radius", "-5", size0, "0 pixels");
        refused(Type::Button, 1, "radius", "radius", "1e9", size0, "0 pixels");
        refused(Type::Fader, 2, "borderwd", "border width", "-3", size0, "1 pixel");
        // These are whole numbers: 2.5 is inside the range and is refused all the same. The range
        // is what the text names in this case too.
        refused(Type::Fader, 1, "borderwd", "border width", "2.5", size0, "1 pixel");
        refused(Type::Songpos, 1, "cuemarkersize", "cue marker size", "0", size1, "10 pixels");
        refused(Type::Songpos, 2, "cuemarkersize", "cue marker size", "-5", size1, "10 pixels");
        refused(Type::Songpos, 1, "cuemarkersize", "cue marker size", "1000001", size1, "10 pixels");
        refused(Type::Songpos, 1, "cuemarkerline", "cue line width", "-1", size0, "2 pixels");
        QTest::newRow("songpos, no cue marker size")
            << Type::Songpos << 1 << "cuemarkersize" << QString()
            << "gives a new element no cue marker size: it takes the built-in cue marker size of 10 pixels.";
        // The shares and counts of a fader's handle and a meter's cells, by
        // the panel's spin boxes: whole numbers from 0 to 100 (cells: 180).
        const char *share = "a number from 0 to 100";
        // Shares are percentages. -5 and 101 lie just outside or beyond the two ends, and 12.5
        // again is no whole number.
        refused(Type::Fader, 1, "faderfdwidth", "handle width", "-5", share, "90 %");
        refused(Type::Fader, 2, "faderfdheight", "handle height", "101", share, "10 %");
        refused(Type::Fader, 1, "faderfdwidth", "handle width", "12.5", share, "90 %");
        // The number of cells goes up to 180 and not to 100, so 181 is the first refused; the row
        // with 180 further down shows that the end itself is taken.
        refused(Type::Meter, 1, "cellsnb", "cell count", "181", "a number from 0 to 180", "6");
        refused(Type::Meter, 2, "cellheight", "cell size", "x", share, "90 %");
        refused(Type::Meter, 1, "margin", "cell share", "1e30", share, "80 %");
        refused(Type::Knob, 1, "angle", "angle", "181", "a number from 0 to 180", "145 degrees");
        refused(Type::Button, 1, "textsize", "text size", "600", "a number from 1 to 512", "14 pixels");
        // Keys that these types have to have. A file without one of them gets the built-in value
        // with a word, unlike the choices in a later test, which may stay missing without one.
        const struct
        {
            Type type;
            const char *key, *word, *now;
        } lacking[] = {{Type::Fader, "faderfdwidth", "handle width", "90 %"},
                       {Type::Fader, "faderfdheight", "handle height", "10 %"},
                       {Type::Meter, "cellsnb", "cell count", "6"},
                       {Type::Meter, "cellheight", "cell size", "90 %"},
                       {Type::Meter, "margin", "cell share", "80 %"}};
        for (const auto &l : lacking)
            QTest::addRow("%s, no %s", registry::record(l.type).name.toLatin1().constData(), l.key)
                << l.type << 1 << QString(l.key) << QString()
                << QString("gives a new element no %1: it takes the built-in %1 of %2.").arg(l.word, l.now);
        // Both ends of a range belong to it. The empty text means that the value is taken as
        // written and nothing is told.
        for (const char *value : {"0", "100"}) {
            QTest::addRow("fader handle width %s", value) << Type::Fader << 1 << "faderfdwidth" << value << "";
            QTest::addRow("meter cell size %s", value) << Type::Meter << 2 << "cellheight" << value << "";
        }
        QTest::newRow("meter cell count 180") << Type::Meter << 1 << "cellsnb" << "180" << "";
        for (const char *value : {"0", "1000000"})
            QTest::addRow("button radius %s", value) << Type::Button << 1 << "radius" << value << "";
        for (const char *value : {"1", "1000000"})
            QTest::addRow("songpos cue marker size %s", value) << Type::Songpos << 1 << "cuemarkersize" << value << "";
    }
    void templateSizesThePanelRefusesTakeTheBuiltIn()
    {
        QFETCH(registry::Type, type);
        QFETCH(int, deck);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, told);
        ScriptedDialogs d;
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const templates::Side side = deck == 2 ? templates::Side::Right : templates::Side::Left;
        const QString file = registry::fileName(type, side);
        Map lines = registry::builtin(type, side);
        // Null means no line at all, as QString() in the rows gives it. The value is never merely
        // empty in these rows, so the test for null is enough.
        if (value.isNull())
            lines.remove(key);
        else
            lines.insert(key, value);
        writeTemplate(w, file, templateBytes(lines));

        const int element = w.properties.size() + deck - 1;
        const QString before = w.statusBar()->currentMessage();
        QVERIFY(pressPalette(w, type));
        const Map &map = w.properties.at(element);
        // The map has to hold the file's own text, so the check compares strings and not numbers.
        if (told.isEmpty()) {
            QCOMPARE(w.statusBar()->currentMessage(), before);
            QCOMPARE(map.value(key), value);
            QVERIFY2(d.asked.isEmpty(), qPrintable(d.asked.join('\n')));
        } else {
            // Where the text appeared is left to toldRepairs(). The repaired value has to be the
            // one of the same side's template, since the two decks may differ in it.
            QCOMPARE(toldRepairs(w, d, before), "The template " + file + " " + told);
            QCOMPARE(map.value(key), registry::builtin(type, side).value(key));
        }
    }

    // A template file's numbers that the panel holds to a range (a spin
    // box, the font dialog's sizes) are held to it: each value beyond it
    // (below, above, no number, 1e9) gives the new element the built-in
    // template's, told in the status bar; values at either end are taken.
    void templateNumbersHeldToThePanelsRanges_data()
    {
        QTest::addColumn<registry::Type>("type");
        QTest::addColumn<int>("kind"); // of beyond(); -1: the least, -2: the most
        // The rows come from the palette and from the panel's own table of ranges, so a new type
        // or a new held key is covered without a line here. Types without such a key are passed
        // over, as their rows would check nothing.
        for (const registry::Type type : paletteTypes()) {
            if (heldKeys(type).isEmpty())
                continue;
            // Runs from -2, the greatest value allowed, over -1, the least, to the kinds of values
            // that are not allowed, counted from 0.
            for (int kind = -2; kind < beyondKinds; ++kind)
                QTest::addRow("%s %d", paletteName(type).constData(), kind) << type << kind;
        }
    }
    void templateNumbersHeldToThePanelsRanges()
    {
        QFETCH(registry::Type, type);
        QFETCH(int, kind);
        const QVector<HeldKey> held = heldKeys(type);
        // Adding the key's place to the kind gives neighbouring keys of one file different bad
        // values: in row 0 the first key gets kind 0, the second kind 1. The sum may pass
        // beyondKinds, so beyond() has to take that as well. For the two ends all keys get the
        // same end of their own ranges.
        auto valueOf = [&](int k) {
            const HeldKey &h = held.at(k);
            return kind >= 0 ? beyond(h.range, kind + k)
                             : QString::number(kind == -1 ? h.range.least : h.range.most);
        };
        ScriptedDialogs d;
        MainWindow w;
        const Map builtin = registry::builtin(type, templates::Side::Left);
        Map changes;
        // All held keys are changed in one file, so one press checks them together.
        for (int k = 0; k < held.size(); ++k)
            changes.insert(held.at(k).key, valueOf(k));
        QString before, told;
        pressWithTemplate(d, w, type, changes, &before, &told);
        // A QVERIFY that fails in the helper returns only from the helper. Without this stop the
        // next line would read an element that may not have been added.
        if (QTest::currentTestFailed())
            return;
        const Map &map = w.properties.at(1);
        // The circular equalizer selects its new element, whose note then
        // takes the status bar.
        const bool tellable = type != registry::Type::EqRound;
        if (kind < 0 && tellable)
            QCOMPARE(told, before);
        for (int k = 0; k < held.size(); ++k) {
            const QString &key = held.at(k).key;
            // At the ends the file's text has to be in the map unchanged, and there is no repair
            // to look for.
            if (kind < 0) {
                QCOMPARE(map.value(key), valueOf(k));
                continue;
            }
            QCOMPARE(map.value(key), newValue(builtin, key));
            const QString word = keys::messageName(key);
            const elementsides::Bounds &range = held.at(k).range;
            // With many keys in one file the text is long, so it is searched for the two parts
            // that concern this key: the value refused with its range, and the built-in value with
            // its unit. Where the text cannot be read, only the map is checked.
            for (const QString &part :
                 {QString("the %1 \"%2\" (not a number from %3 to %4)")
                      .arg(word, valueOf(k))
                      .arg(range.least)
                      .arg(range.most),
                  QString("the built-in %1 of %2").arg(word, keys::withUnit(key, newValue(builtin, key)))})
                QVERIFY2(!tellable || told.contains(part), qPrintable(told + "\nlacks: " + part));
        }
        // For the ends no message may appear either. This holds for the circular equalizer too,
        // whose status bar is not checked.
        QVERIFY2(kind >= 0 || d.asked.isEmpty(), qPrintable(d.asked.join('\n')));
    }

    // A template file's choices are held to what the panel offers: a value
    // a choice does not offer (a number beyond its options, a negative
    // one, a word, an option written otherwise, nothing) gives the new
    // element the built-in template's, told with what the choice offers;
    // every option is taken as written, and no line stays none.
    void templateChoicesHeldToThePanelsOptions_data()
    {
        QTest::addColumn<registry::Type>("type");
        QTest::addColumn<int>("kind"); // of unoffered(); -1 to -4: the options in turn
        for (const registry::Type type : paletteTypes()) {
            if (panel::choices(type).isEmpty())
                continue;
            // The four negative kinds take options in turn and those from 0 on take values the
            // choice does not offer.
            for (int kind = -4; kind < unofferedKinds; ++kind)
                QTest::addRow("%s %d", paletteName(type).constData(), kind) << type << kind;
        }
    }
    void templateChoicesHeldToThePanelsOptions()
    {
        QFETCH(registry::Type, type);
        QFETCH(int, kind);
        const QVector<panel::Choice> &choices = panel::choices(type);
        auto valueOf = [&](int k) {
            const panel::Choice &c = choices.at(k);
            // For the options, k - kind - 1 is never negative, since kind is at most -1. With
            // three options, kind -1 gives the first choice option 0 and the second option 1; kind
            // -4 gives the first choice 3 % 3 = 0 again. So the choices in one file do not all
            // stand at the same option.
            return kind >= 0 ? unoffered(c, kind + k) : c.options.at((k - kind - 1) % c.options.size()).value;
        };
        ScriptedDialogs d;
        MainWindow w;
        const Map builtin = registry::builtin(type, templates::Side::Left);
        Map changes;
        for (int k = 0; k < choices.size(); ++k)
            changes.insert(choices.at(k).key, valueOf(k));
        QString before, told;
        pressWithTemplate(d, w, type, changes, &before, &told);
        if (QTest::currentTestFailed())
            return;
        const Map &map = w.properties.at(1);
        // The circular equalizer selects its new element, whose note then
        // takes the status bar.
        const bool tellable = type != registry::Type::EqRound;
        // A row of bad values may still mend nothing, namely when each of its values is a missing
        // line. This remembers whether a text is to be expected at all.
        bool mended = false;
        for (int k = 0; k < choices.size(); ++k) {
            const panel::Choice &c = choices.at(k);
            const QString value = valueOf(k);
            // A missing key reads as 0, which every choice offers.
            if (kind < 0 || value.isNull()) {
                // A value taken is there as written, and a missing line stays missing: the key
                // must not be added with a default.
                QCOMPARE(map.contains(c.key), !value.isNull());
                QCOMPARE(map.value(c.key), value);
                continue;
            }
            mended = true;
            // What the repair should give: the built-in value, with "0" where the template has no
            // such key. Should the choice not offer that one, its first option takes its place.
            QString now = builtin.value(c.key, "0");
            if (!panel::offers(c, now))
                now = c.options.first().value;
            QCOMPARE(map.value(c.key), now);
            // The text lists all that the choice offers, and the second part names the new value
            // by the option's name and not by its number.
            const QString given = QString("the %1 \"%2\" (not one of %3)").arg(c.word, value, offeredOptions(c));
            for (const QString &part : {given, QString("the built-in %1, %2").arg(c.word, optionName(c, now))})
                QVERIFY2(!tellable || told.contains(part), qPrintable(told + "\nlacks: " + part));
        }
        if (!mended && tellable)
            QCOMPARE(told, before);
        QVERIFY2(kind >= 0 || d.asked.isEmpty(), qPrintable(d.asked.join('\n')));
    }

    // The template door holds a handle's or cells' share or count to what
    // the panel's spin box for it holds.
    void templatePartsHeldAsThePanelHoldsThem_data()
    {
        // Pairs a template's key with the object name of the spin box that edits it; the two share
        // no common spelling, so the table is the only link between them.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("box");
        QTest::newRow("handle width") << "faderfdwidth" << "fader_fader_width";
        QTest::newRow("handle height") << "faderfdheight" << "fader_fader_height";
        QTest::newRow("cell count") << "cellsnb" << "meter_cell_nb";
        QTest::newRow("cell size") << "cellheight" << "meter_height";
        QTest::newRow("cell share") << "margin" << "meter_width";
    }
    void templatePartsHeldAsThePanelHoldsThem()
    {
        QFETCH(QString, key);
        QFETCH(QString, box);
        MainWindow w;
        const auto *spin = w.findChild<QSpinBox *>(box);
        QVERIFY2(spin, qPrintable(box));
        QCOMPARE(spin->minimum(), 0);
        // The range is asked for by type and key, and the two handle keys are the fader's while
        // the other three are the meter's. The result may be empty, so it is checked before it is
        // used; the box's least value was compared with 0 above.
        const std::optional<elementsides::Bounds> held =
            elementsides::heldRange(key == "faderfdwidth" || key == "faderfdheight" ? registry::Type::Fader
                                                                                   : registry::Type::Meter,
                                    key);
        QVERIFY(held);
        QCOMPARE(spin->maximum(), held->most);
    }

    // Every spin box of the property panel that writes an element's number
    // has a range in the table the file doors hold to, and holds it; the
    // font dialog offers the text sizes the table gives.
    void everyPanelRangeIsTheDoorsRange()
    {
        MainWindow w;
        // Goes over the boxes that are really in the panel, so a new one is checked without being
        // listed here.
        for (QSpinBox *box : w.ui->groupBox->findChildren<QSpinBox *>()) {
            const panel::Held *held = panel::heldRange(box->objectName());
            // A box without a range is accepted only if no edit record belongs to it, that is, if
            // it changes no element. A new box that writes a value but has no range fails here
            // with its name.
            QVERIFY2(held || !edit::recordOf(box->objectName()), qPrintable(box->objectName()));
            if (!held)
                continue;
            QCOMPARE(box->minimum(), held->least);
            QCOMPARE(box->maximum(), held->most);
        }
        QFontDialog dialog;
        // Qt's own dialog is asked for because a native one has no child widgets to search. Of its
        // line edits the one for the size is known by its whole-number validator, whose two ends
        // are the sizes the dialog accepts.
        dialog.setOption(QFontDialog::DontUseNativeDialog);
        const QIntValidator *sizes = nullptr;
        for (QLineEdit *line : dialog.findChildren<QLineEdit *>())
            if (auto *v = qobject_cast<const QIntValidator *>(line->validator()))
                sizes = v;
        QVERIFY(sizes);
        // The two buttons open the font dialog and are no spin boxes, so the loop above does not
        // meet them; the text sizes in the table are looked up under their names.
        for (const char *button : {"item_textfont_button", "textgroup_font_button"}) {
            QCOMPARE(panel::heldRange(button)->least, sizes->bottom());
            QCOMPARE(panel::heldRange(button)->most, sizes->top());
        }
    }

    void templateFilesCannotChangeTheDeckRelation()
    {
        MainWindow w;
        // The file claims what only the command may decide: another deck, a lock, a parent, a
        // group. The size of 40 by 20 is an honest wish and is checked to be taken, which also
        // shows that the file was read.
        writeTemplate(w, "tleftbuttondefault.lfd",
                      "deck=2\r\nlocked=1\r\nparent=4\r\nuseritem=1\r\nwidth=40\r\nheight=20\r\ngroup=12\r\n"
                      "item=3\r\npanel=2\r\ncomplex=1\r\ntextsize=14\r\n");
        // A stack number in the file would put the child far above its deck-1 element; the two
        // have to share one number, so the 99 must not come through.
        writeTemplate(w, "trightbuttondefault.lfd", "width=40\nheight=20\nstack=99\ntextsize=14\n");
        w.onnewbuttonaction_triggered();
        const Map &left = w.properties.at(1);
        QCOMPARE(left.value("deck"), QString("1"));
        QCOMPARE(left.value("locked"), QString("0"));
        QCOMPARE(left.value("parent"), QString("0"));
        QCOMPARE(left.value("group"), QString("0"));
        QCOMPARE(left.value("type"), QString("button"));
        // These keys are dropped from the map altogether, where the group above is kept but set
        // back to 0.
        for (const char *key : {"useritem", "item", "panel", "complex"})
            QVERIFY2(!left.contains(key), key);
        QCOMPARE(w.items.at(1)->rect.size(), QSizeF(40, 20));
        const Map &right = w.properties.at(2);
        QCOMPARE(right.value("deck"), QString("2"));
        QCOMPARE(right.value("locked"), QString("1"));
        QCOMPARE(right.value("stack"), left.value("stack"));
        QCOMPARE(right.value("type"), QString("button"));
    }

    void templateFromADeletedElement()
    {
        MainWindow w;
        // Both marks say that the element the template was made from had been deleted. Taken over,
        // they would give a new element that counts as deleted and whose tree row is hidden.
        writeTemplate(w, "tleftbuttondefault.lfd", "width=40\nheight=20\nremove=1\ndelete=1\ntextsize=14\n");
        writeTemplate(w, "trightbuttondefault.lfd", "width=40\nheight=20\ndelete=1\ntextsize=14\n");
        w.onnewbuttonaction_triggered();
        for (int i : {1, 2}) {
            QCOMPARE(w.properties.at(i).value("delete"), QString("0"));
            QVERIFY(!w.itemtree->topLevelItem(i)->isHidden());
        }
        // Only the left file has this key, so it is checked for the deck-1 element alone.
        QCOMPARE(w.properties.at(1).value("remove"), QString("0"));
    }

    void roundCommandWithTemplateFile()
    {
        MainWindow w;
        // Sets the width for the mirrored place and leaves the height as the window has it.
        w.setskinsize(1000, w.backheight);
        // The round button reads the same file as the action button. Its type is replaced by the
        // command's, and the height of 30 gives way to the width, so the element is 80 by 80.
        writeTemplate(w, "tleftbuttondefault.lfd", "width=80\nheight=30\ntype=button\ntextsize=14\n");
        w.onnewroundbuttonaction_triggered();
        QCOMPARE(w.properties.at(1).value("type"), QString("roundbutton"));
        QCOMPARE(w.properties.at(1).value("height"), QString("80"));
        QCOMPARE(w.items.at(1)->rect.size(), QSizeF(80, 80));
        // The deck-2 child comes from its own (built-in) template.
        QCOMPARE(w.items.at(2)->rect.size(), QSizeF(50, 50));
        // The mirror is worked out with the deck-1 element's width, 1000 - 80 = 920, although the
        // child itself is only 50 wide and so ends at 970, short of the skin's edge.
        QCOMPARE(w.items.at(2)->pos(), QPointF(1000 - 80, 0));
    }
};

// The class with Q_OBJECT is defined in a source file and not in a header, so the code moc makes
// for it has to be included here, after the class.
LUMAFORM_TEST_MAIN(TstPalette)
#include "tst_palette.moc"
