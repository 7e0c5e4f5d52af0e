// Element construction: map preparation per mode, the canvas item's values,
// the constructor frame on the main window, and the background element.
#include "testenv.h"
#include "plainversions.h"
#include "scripteddialogs.h"

#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "canvas/graphics_view_zoom.h"
#include "elements/construction.h"
#include "elements/keys.h"
#include "elements/registry.h"
#include "model/placement.h"
#include "export/pictureparts.h"
#include "export/skinxml.h"
#include "ui_mainwindow.h"

#include <QScrollBar>
#include <QTreeWidget>
#include <QtMath>

using Map = QMap<QString, QString>;
using construction::Mode;
using registry::Type;
using Build = int (*)(MainWindow &w, bool fromfile, const Map &map, int deck, int parent);

// Both types travel through QTest columns, which hold their values in QVariant, so QFETCH can hand
// them back only once they are declared as metatypes. Leaving either out stops addColumn and
// QFETCH from compiling for it.
Q_DECLARE_METATYPE(construction::Mode)
Q_DECLARE_METATYPE(Build)

namespace {

// A store holding the background, a deck-1 element (1), its deck-2 child (2)
// and a master element (3).
QList<Map> sampleStore()
{
    // Positions in the list are the element indices that "parent" refers to, so the order matters.
    // With four entries, an element prepared against this store would itself become index 4; a
    // parent of "4" therefore names the element being built, and "5" or more names one that does
    // not exist yet.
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
    // QMap iterates in key order, so the result comes out sorted: deck, locked, parent, posx,
    // posy, type. Expected lists have to be written in that order to compare equal. A key that
    // prepare() removed would not show up, because the loop walks the map after the call.
    QStringList out;
    for (auto it = after.begin(); it != after.end(); ++it) {
        // The fallback "\x01" stands for a missing key and is no value the test maps use. With a
        // plain value() a key newly written as an empty text would look unchanged, since a missing
        // key also reads as "".
        if (before.value(it.key(), "\x01") != it.value())
            out << it.key() + "=" + it.value();
    }
    return out;
}

// The item values as "name=value" texts: colours as #aarrggbb or "invalid",
// flags as 0 or 1.
QStringList dump(const ItemValues &v, int radius, int borderwd)
{
    // An invalid QColor also has a name, the one of opaque black, so invalid colours get their own
    // word. Otherwise "no colour" and "#ff000000" could not be told apart in the expected lists.
    auto c = [](const QColor &colour) { return colour.isValid() ? colour.name(QColor::HexArgb) : QString("invalid"); };
    // Integers, flags and fractions go through the same double formatting: 270 gives "270", 12.5
    // gives "12.5", true gives "1". Expected texts must use this short form, without trailing
    // zeros.
    auto n = [](double value) { return QString::number(value); };
    // The names on the left are the test's own labels and the rows of typeItemValues_data() must
    // spell them the same way. Radius and border width arrive as arguments because
    // construction::radius() and construction::borderWidth() work them out apart from
    // itemValues().
    QStringList out = {
        "textalign=" + n(v.textalign), "text=" + c(v.text), "seltext=" + c(v.seltext),
        "overtext=" + c(v.overtext), "overseltext=" + c(v.overseltext), "font=" + v.textfont.family(),
        "textsize=" + n(v.textsize), "textweight=" + n(v.textweight), "texttext=" + v.texttext,
        "radius=" + n(radius), "borderwd=" + n(borderwd), "borderring=" + n(v.borderring),
        "borderfader=" + n(v.borderfader), "angle=" + n(v.angle), "faderwidth=" + n(v.faderwidth),
        "faderheight=" + n(v.faderheight), "knobsize=" + n(v.knobsize), "ringsize=" + n(v.ringsize),
        "faderinradius=" + n(v.faderinradius), "faderfdwidth=" + n(v.faderfdwidth),
        "faderfdheight=" + n(v.faderfdheight), "innerborderwd=" + n(v.innerborderwd),
        "orientation=" + n(v.orientation), "jogplatter=" + v.jogplatter, "jogcap=" + n(v.jogcap), "frommiddle=" + n(v.frommiddle),
        "imagezoom=" + n(v.imagezoom), "cuehasline=" + n(v.cuehasline), "hasicon=" + n(v.hasicon),
        "iconcolor=" + c(v.iconcolor), "shape=" + n(int(v.shapetype)), "joglogoborderwd=" + n(v.joglogoborderwd),
        "lines=" + n(v.lines), "faderlinewidth=" + n(v.faderlinewidth), "faderlineheight=" + n(v.faderlineheight),
        "faderborderwd=" + n(v.faderborderwd), "cellsnb=" + n(v.cellsnb), "cellheight=" + n(v.cellheight),
        "margin=" + n(v.margin), "cellborderwd=" + n(v.cellborderwd), "cellradius=" + n(v.cellradius),
        "barsnumber=" + n(v.barsnumber), "barswidth=" + n(v.barswidth), "eqbass=" + n(v.eqbass),
        "eqmirror=" + n(v.eqmirror), "cuemarkerline=" + n(v.cuemarkerline), "cuemarkersize=" + n(v.cuemarkersize),
        "cuehascue=" + n(v.cuehascue), "cuehascuedown=" + n(v.cuehascuedown), "hasimage=" + n(v.hasimage),
    };
    // The list keeps pointers into v, which is valid because the caller's object outlives the loop
    // below. A field added here becomes available to the expected lists under the label beside it.
    const QList<QPair<QString, const QColor *>> colours = {
        {"fill", &v.fill},           {"fillend", &v.fillend},         {"border", &v.border},
        {"borderend", &v.borderend}, {"selfill", &v.selfill},         {"selborder", &v.selborder},
        {"overfill", &v.overfill},   {"overselfill", &v.overselfill}, {"overselborderend", &v.overselborderend},
        {"faderfill", &v.faderfill}, {"faderborder", &v.faderborder},
    };
    for (const auto &entry : colours)
        out << entry.first + "=" + c(*entry.second);
    const QList<QPair<QString, int>> grads = {
        {"fillgrad", v.fillgrad},       {"bordergrad", v.bordergrad},           {"selfillgrad", v.selfillgrad},
        {"selbordergrad", v.selbordergrad}, {"overselfillgrad", v.overselfillgrad}, {"faderfillgrad", v.faderfillgrad},
    };
    for (const auto &entry : grads)
        out << entry.first + "=" + n(entry.second);
    // The four text group entries are paired by position with their colours, and the labels count
    // from 1: index 0 becomes "textgroup1" and "textgroupcolor1".
    const QStringList texts = {v.textgroup1, v.textgroup2, v.textgroup3, v.textgroup4};
    const QList<QColor> textColours = {v.textgroupcolor1, v.textgroupcolor2, v.textgroupcolor3, v.textgroupcolor4};
    for (int i = 0; i < 4; ++i)
        out << QString("textgroup%1=").arg(i + 1) + texts.at(i)
            << QString("textgroupcolor%1=").arg(i + 1) + c(textColours.at(i));
    return out;
}

// Asking uses the link up: the connection is gone afterwards, so a second call for the same pair
// answers false and the item no longer reaches the window through it. Callers put these checks
// after the ones that need a working item. Signal and slot must be passed as SIGNAL() and SLOT()
// texts.
bool linked(BasicShapesItem *item, MainWindow &w, const char *signal, const char *slot)
{
    // disconnect() tells whether the link existed.
    return QObject::disconnect(item, signal, &w, slot);
}

} // namespace

// QTest runs each private slot as a test and takes its rows from the slot of the same name ending
// in _data. The first part checks the functions in construction on plain maps without a window;
// the later part builds elements on a MainWindow and checks the stored map, the canvas item and
// the tree row against each other.
class TstConstruction : public QObject
{
    Q_OBJECT

private slots:
    // A row gives the arguments of prepare() and what must come of them: the mode it picks, the
    // lock and the parent it returns, and the map entries it changed. The returned parent and the
    // stored "parent" text are separate results, and in file mode they may differ.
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

        // The template's deck, parent and lock are set so that the rows show which of them are
        // overwritten. A value that already fits is not listed as written: for a new deck-1
        // element "parent" is "0" before and after, so just deck and locked change.
        const Map tpl = {{"type", "button"}, {"deck", "2"}, {"parent", "0"}, {"locked", "1"}, {"group", "0"}};
        QTest::newRow("new deck 1 over the template's deck and lock")
            << false << tpl << false << 1 << 0 << Mode::New << false << 0 << QStringList{"deck=1", "locked=0"};
        // Parent 1 is a deck-1 element that stands earlier in the store, so the link is accepted:
        // "parent" goes from 0 to 1 and the element is locked. "deck" and "locked" already hold 2
        // and 1 in the template and stay out of the list.
        QTest::newRow("new deck-2 child") << false << tpl << false << 2 << 1 << Mode::New << true << 1
                                          << QStringList{"parent=1"};
        // The kind, not the map, decides the type in new mode: the template says "button", the
        // round kind stores "roundbutton".
        QTest::newRow("new round writes its type")
            << false << tpl << true << 1 << 0 << Mode::New << false << 0
            << QStringList{"deck=1", "locked=0", "type=roundbutton"};
        // Index 2 is itself a deck-2 child, and a child cannot have children. The request falls
        // back to parent 0 and an unlocked element, while the deck stays 2 as asked.
        QTest::newRow("new child of a child") << false << tpl << false << 2 << 2 << Mode::New << false << 0
                                              << QStringList{"locked=0"};
        // Index 0 is the background, which doubles as the meaning "no parent". A deck-2 element
        // asked for with it is built unlocked and on its own.
        QTest::newRow("new child of the background")
            << false << tpl << false << 2 << 0 << Mode::New << false << 0 << QStringList{"locked=0"};
        // The store ends at index 3, so 4 cannot be an earlier element. The check has to come
        // before the store is read at that index.
        QTest::newRow("new child of a later element")
            << false << tpl << false << 2 << 4 << Mode::New << false << 0 << QStringList{"locked=0"};
        QTest::newRow("new child of a negative index")
            << false << tpl << false << 2 << -3 << Mode::New << false << 0 << QStringList{"locked=0"};
        // An empty "useritem" does not count as a custom element, so the new-mode rules apply. The
        // map starts without deck, locked, parent and type, and the four of them are filled in.
        QTest::newRow("new with empty useritem")
            << false << Map{{"useritem", ""}} << false << 1 << 0 << Mode::New << false << 0
            << QStringList{"deck=1", "locked=0", "parent=0", "type=button"};

        // In file mode the map rules over the arguments: the row passes deck 1 and parent 0, yet
        // deck "-1" and parent "1" stay, and the returned parent is 1. Even the type "roundbutton"
        // is left alone though the plain button kind is passed.
        const Map file = {{"type", "roundbutton"}, {"deck", "-1"}, {"parent", "1"}, {"locked", "1"},
                          {"posx", "120.5"},      {"item", "9"}};
        QTest::newRow("file keeps its own keys") << true << file << false << 1 << 0 << Mode::File << true << 1
                                                 << QStringList();
        // A loaded "parent" that names no earlier deck-1 element is kept as
        // the project reader read it (and Save writes it back), but ignored:
        // the element is no deck-2 child.
        Map badParent = file;
        // Index 2 is a deck-2 child. The text "2" stays in the map so that saving gives back what
        // was loaded, while the returned parent is 0 and later steps treat the element as
        // unpaired.
        badParent.insert("parent", "2");
        QTest::newRow("file parent naming a child, kept and ignored")
            << true << badParent << false << 1 << 0 << Mode::File << true << 0 << QStringList();
        // A deck-1 element made master keeps its hidden child across saving.
        badParent.insert("parent", "3");
        // Index 3 has deck 0. In file mode such a parent is accepted, so the returned value is 3.
        QTest::newRow("file parent naming a master") << true << badParent << false << 1 << 0 << Mode::File << true
                                                     << 3 << QStringList();
        // Index 5 lies past both the store and the element being loaded. While loading, a later
        // element may still fill that index, so the text is kept, but the link does not count.
        badParent.insert("parent", "5");
        QTest::newRow("file parent naming a later element, kept and ignored")
            << true << badParent << false << 1 << 0 << Mode::File << true << 0 << QStringList();
        badParent.insert("parent", "77");
        // "true" is not the text a lock is stored as, so the row expects an unlocked element from
        // here on. The map keeps the word as it was read.
        badParent.insert("locked", "true");
        QTest::newRow("file parent beyond the store so far, kept and ignored")
            << true << badParent << false << 1 << 0 << Mode::File << false << 0 << QStringList();
        // What names no element at all is stored as none.
        for (const char *text : {"4", "-1", "2.5", "01", "one"}) {
            // "4" is the index the element itself would get, since the store holds 0 to 3. The
            // rest are no plain index: a negative number, a fraction, a padded number and a word.
            // They are replaced by "0", the one thing file mode writes to "parent".
            badParent.insert("parent", text);
            QTest::addRow("file parent \"%s\"", text)
                << true << badParent << false << 1 << 0 << Mode::File << false << 0 << QStringList{"parent=0"};
        }

        // A filled "useritem" marks a custom element. It keeps its own deck and lock, here "0"
        // although it becomes the child of element 1, but gets the parent from the argument and
        // its position reset to 0, 0 for the placement step to start from.
        const Map custom = {{"useritem", "2"}, {"deck", "2"}, {"locked", "0"}, {"posx", "300"}, {"posy", "40"}};
        QTest::newRow("custom child") << false << custom << false << 2 << 1 << Mode::Custom << false << 1
                                      << QStringList{"parent=1", "posx=0", "posy=0"};
        // The map has no deck and the argument is -1, and no deck is written. Parent 2 is refused
        // as a child, so "parent" becomes "0"; the positions are written even though the map had
        // none. The lock "1" stands.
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
        // prepare() changes the map it is given, so the copy has to be taken first; written()
        // compares the two.
        const Map before = map;
        const construction::Prepared p =
            construction::prepare(map, registry::record(round ? Type::RoundButton : Type::Button).kind, fromfile, deck, parent, sampleStore());
        QTEST(p.mode, "mode");
        QTEST(p.locked, "locked");
        QTEST(p.parent, "checkedParent");
        QTEST(written(before, map), "writes");
    }

    // Groups run from 0 to 6. Whatever lies outside or is no number is stored as "0", and an empty
    // text is left empty. Both modes get the same rows because file mode, which otherwise leaves
    // most of the map alone, repairs the group as well.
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
        construction::prepare(map, registry::record(Type::Button).kind, fromfile, 1, 0, sampleStore());
        QCOMPARE(map.value("group"), stored);
        // The number read back must fit the range even where the stored text is empty, because
        // MainWindow's group colours are picked by this index.
        QVERIFY(construction::group(map) >= 0 && construction::group(map) <= 6);
    }

    // One map mixes good values with near misses to show how each sort of key is read: a text that
    // does not fit its key gives 0, false or an invalid colour instead of a partly read value.
    void itemValueConversions()
    {
        // "1.0" and "24.5" belong to whole-number keys and so read as 0, and "true" is no set
        // flag. "#ff3eabf3" is opaque with red 0x3e = 62, green 0xab = 171 and blue 0xf3 = 243.
        // The short "#123" doubles its digits to 11, 22, 33.
        const Map map = {{"textalign", "1.0"}, {"text", "#ff3eabf3"}, {"fill", ""},           {"border", "nocolour"},
                         {"textfont", "Verdana"}, {"textsize", "14"}, {"textweight", "75"}, {"texttext", "Play"},
                         {"fillgrad", "2"},    {"iconsize", "24.5"}, {"hasicon", "true"},   {"iconfile", "/x.png"},
                         {"iconcolor", "red"}, {"selfill", "#123"}};
        const ItemValues v = construction::itemValues(map, registry::record(Type::Button).kind);
        QCOMPARE(v.textalign, 0);
        QCOMPARE(v.text, QColor(62, 171, 243));
        QVERIFY(!v.fill.isValid());
        QVERIFY(!v.border.isValid());
        // "selborder" is not in the map at all; a missing key gives the same invalid colour as the
        // empty "fill" and the unknown word in "border".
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
        QCOMPARE(int(v.shapetype), 18);
        // A colour key the map lacks is no colour, whichever type reads it.
        QVERIFY(!v.faderfill.isValid());
        QVERIFY(!v.textgroupcolor4.isValid());
        QCOMPARE(v.knobsize, 0.0);
        QCOMPARE(v.previewstate, 0);
    }

    // A flag is compared as text, not read as a number: "01" and " 1" would both be 1 as numbers
    // and are still off.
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
            construction::itemValues({{"hasicon", text}, {"iconsize", "24"}}, registry::record(Type::RoundButton).kind);
        QTEST(v.hasicon, "on");
        // The icon size is read whether or not the flag is on, so the rows that switch the icon
        // off expect 24 too.
        QCOMPARE(v.iconsize, 24);
        QCOMPARE(int(v.shapetype), 16);
    }

    // A type takes just the keys of its own table plus the common ones. The round visual reads
    // "knobsize" but not "hasicon", so the "1" in the map leaves the flag off. With an empty map
    // the knob size is 0.
    void roundVisualValues()
    {
        const ItemValues v = construction::itemValues({{"knobsize", "60"}, {"hasicon", "1"}, {"iconcolor", "red"}},
                                                      registry::record(Type::RoundMeter).kind);
        QCOMPARE(v.knobsize, 60.0);
        QCOMPARE(int(v.shapetype), 4);
        QVERIFY(!v.hasicon);
        QCOMPARE(v.iconcolor, QColor(Qt::red)); // read like every colour key, though never drawn
        QCOMPARE(construction::itemValues({}, registry::record(Type::RoundMeter).kind).knobsize, 0.0);
    }

    // A number the constructor reads into the item, the export and the panel
    // read the same way: "2.5" in a whole-number key is 0 on the canvas, in
    // the panel's spin box and in the skin alike.
    void numbersReadAlikeEverywhere_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        // Walking the key table instead of a fixed list means a number key added later is tested
        // without a change here. Keys with no item field are skipped, since there is no canvas
        // value to compare them with.
        for (const keys::Key &k : keys::all()) {
            if ((k.parse != keys::Parse::Whole && k.parse != keys::Parse::Real)
                || std::holds_alternative<std::monostate>(k.field))
                continue;
            // The texts cover a fraction, a negative fraction, an exponent, blanks around, a
            // letter O in place of a zero, a good number, nothing, a non-number and a number
            // beyond the int range (99999999999 against 2147483647).
            for (const char *text : {"2.5", "-7.9", "1e3", " 12 ", "12O", "33", "", "nan", "99999999999"})
                QTest::addRow("%s \"%s\"", qPrintable(k.name), text) << k.name << QString(text);
        }
    }
    void numbersReadAlikeEverywhere()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        const QMap<QString, QString> map{{"type", "knob"}, {key, text}};
        ItemValues v;
        // A table of just this key is built, so the value found in the item can only come from the
        // text under test.
        construction::readKeys(v, map, construction::keyFields({key}));
        const keys::Key *k = keys::find(key);
        double canvas = 0;
        // The key holds a pointer to an ItemValues member and get_if returns a pointer to that,
        // hence the two stars: one opens the variant's value, the ".*" applies it to v. Int and
        // double fields both end up in the same double for comparing.
        if (auto m = std::get_if<int ItemValues::*>(&k->field))
            canvas = v.**m;
        else if (auto d = std::get_if<double ItemValues::*>(&k->field))
            canvas = v.**d;
        QCOMPARE(sprite::parts::real(map, qPrintable(key)), canvas);
        // The skin holds whole numbers, so a real key loses its fraction toward zero: -7.9 on the
        // canvas has to be -7 in the skin, not -8. For a whole-number key trunc changes nothing,
        // as "-7.9" already read as 0.
        QCOMPARE(double(skinxml::whole(map, key)), std::trunc(canvas));
        if (k->parse == keys::Parse::Whole)
            QCOMPARE(double(mapvalues::whole(text)), canvas); // what the panel's spin box shows
    }

    // Numbers that are not finite or far too large count as 0, so they cannot reach the geometry.
    // Padding is accepted here, "007" being 7, in contrast to flags and parent indices, where "01"
    // is refused.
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
        QTest::newRow("leading zeros") << "007" << 7.0;
        QTest::newRow("eight digits") << "-12345678" << -12345678.0;
        QTest::newRow("blanks around") << " 12 " << 12.0;
    }

    void numbersFromOutside()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(double(construction::real(text)), value);
    }

    // Colours are read exactly as QColor reads their text.
    void coloursReadAsQColorReadsThem_data()
    {
        QTest::addColumn<QString>("text");
        // The list holds valid eight-digit texts in both cases, one with a wrong digit, and nine
        // digits, which QColor reads as three per channel (ff4, 646, 460). Shorter forms, names,
        // an empty text and texts with a stray blank or no "#" follow. The reader under test has
        // to agree on the failures as well as on the successes.
        for (const char *text : {"#ff464646", "#80FfAa00", "#00000000", "#ffffffff", "#ff46464g", "#ff4646460",
                                 "#123456", "#fff", "red", "Transparent", "", " #ff464646", "ff464646", "#"})
            QTest::newRow(text) << QString(text);
    }
    void coloursReadAsQColorReadsThem()
    {
        QFETCH(QString, text);
        QColor expected;
        // QColor itself supplies the expected value, so the rows carry no results of their own and
        // the test follows whatever the Qt in use accepts.
        expected.setNamedColor(text);
        const QColor c = construction::colour(text);
        QCOMPARE(c.isValid(), expected.isValid());
        QCOMPARE(c, expected); // QColor's == compares the colour model too
        // rgba64() holds 16 bits per channel, so a reader that rounds the three-digit channels to
        // 8 bits is caught here.
        QCOMPARE(c.rgba64(), expected.rgba64());
    }

    // The name falls back to the kind's prefix and the index when "itemname" is missing or empty.
    // The deck text is matched exactly: "0" is Master, "1" and "2" are the decks, and other texts,
    // such as "01" or none, give "Default".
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
        QTEST(construction::treeName(map, registry::record(round ? Type::RoundButton : Type::Button).kind, 9), "name");
        QTEST(construction::deckDescription(map), "description");
        // The third argument is the element's index and appears just in the fallback name; the map
        // is empty here, so the result is the prefix "Round Visual " with 9 behind it.
        QCOMPARE(construction::treeName({}, registry::record(Type::RoundMeter).kind, 9), QString("Round Visual 9"));
    }

    // Each type's item values: which keys feed them and which are fixed.
    // Reading a table's keys in one walk along the map gives every field what
    // a search for each key gives: for every type's table, the common one and
    // one of every key, over maps that hold all, some or none of the keys,
    // with values of every sort and keys that are no field around them.
    void keysReadInOneWalkAsBySearch_data()
    {
        QTest::addColumn<Map>("map");
        // Eleven texts are dealt out in turn, so the keys get fitting and unfitting values by
        // chance of position. What matters is that both readers agree, not that the values make
        // sense for their keys.
        const QStringList values = {"0", "7", "-3", "2.5", " 12 ", "1e3", "#ff112233", "red", "1", "", "x"};
        Map every, half, odd;
        int n = 0;
        for (const keys::Key &k : keys::all()) {
            every.insert(k.name, values.at(n % values.size()));
            // The half map takes the odd positions and steps through the values by 7. As 7 and 11
            // share no factor, a key gets another text here than in the full map, except where n
            // is a multiple of 11.
            if (n % 2)
                half.insert(k.name, values.at((n * 7) % values.size()));
            // One character more and one character less than a real name: "radius" gives "radius_"
            // and "radiu". In a sorted map these stand close to the real key, where a walk that
            // steps both lists forward could stop too early or take the neighbour's value.
            odd.insert(k.name + "_", "1");
            odd.insert(k.name.left(k.name.size() - 1), "1");
            ++n;
        }
        QTest::newRow("no keys") << Map();
        QTest::newRow("every key") << every;
        QTest::newRow("every other key") << half;
        QTest::newRow("only keys that are no field") << odd;
        // Real keys and their near misses together make the walk skip entries between two matches,
        // which neither map alone asks of it.
        Map both = every;
        for (auto it = odd.constBegin(); it != odd.constEnd(); ++it)
            both.insert(it.key(), it.value());
        QTest::newRow("every key among others") << both;
    }
    void keysReadInOneWalkAsBySearch()
    {
        QFETCH(Map, map);
        QStringList all;
        for (const keys::Key &k : keys::all()) {
            // The combined table holds the keys that have an item field, apart from those read as
            // a font.
            if (k.field.index() != 0 && k.parse != keys::Parse::Font)
                all << k.name;
        }
        // The tables of the registered types are added to the common and the combined one, so each
        // set of keys that the constructors use is read both ways.
        QVector<construction::KeyFields> tables = {construction::commonKeys(), construction::keyFields(all)};
        for (const registry::Record &r : registry::all())
            tables << r.kind.keys;
        for (const construction::KeyFields &keys : qAsConst(tables)) {
            // Two separate objects are filled from the same map and table: one by the walk the
            // program uses, the other by the plain search kept for comparison.
            ItemValues walked, searched;
            construction::readKeys(walked, map, keys);
            plain::readKeys(searched, map, keys);
            // The lists of a table point to members of different types, so the comparison is a
            // generic lambda. A failing QVERIFY2 returns from the lambda, not from the test, and
            // the lists after it are still compared; the message names the key.
            auto same = [&](const auto &fields) {
                for (const auto &f : fields)
                    QVERIFY2(walked.*f.member == searched.*f.member, qPrintable(f.key));
            };
            same(keys.ints);
            same(keys.reals);
            same(keys.colours);
            same(keys.flags);
            same(keys.texts);
            same(keys.wholes);
            same(keys.switches);
            same(keys.typed);
        }
    }

    void typeItemValues_data()
    {
        QTest::addColumn<Type>("type");
        QTest::addColumn<Map>("map");
        QTest::addColumn<QStringList>("expected");

        // The same map serves the knob and the jog. It holds keys that these types must ignore,
        // such as "radius" 8, "borderwd" 5 and "textsize" 20, beside those they read, so a value
        // taken from the wrong key shows at once.
        const Map dial = {{"borderknob", "3"}, {"borderring", "2"},   {"borderfader", "1"},   {"angle", "270"},
                          {"joglogoborderwd", "5"},
                          {"faderwidth", "4"}, {"faderheight", "12.5"}, {"knobsize", "40"},   {"ringsize", "6"},
                          {"radius", "8"},     {"borderwd", "5"},     {"texttext", "Vol"},    {"textfont", "Verdana"},
                          {"textsize", "20"},  {"textalign", "2"},    {"text", "#ffff0000"}, {"frommiddle", "1"},
                          {"textaction", "/fill.png"}};
        // What knob and jog have in common. The border width is 3, from "borderknob", and not 5
        // from "borderwd"; radius 0, Arial, size 12 and the white text are fixed whatever the map
        // says.
        const QStringList dialValues = {"borderwd=3",  "borderring=2",    "borderfader=1",
                                        "faderwidth=4", "faderheight=12.5", "knobsize=40",  "ringsize=6",
                                        "radius=0",    "font=Arial",      "textsize=12",   "text=#ffffffff",
                                        "overseltext=#ffffffff"};
        // Beyond the shared values the knob reads its angle and "frommiddle", while its text,
        // alignment and weight stay empty or 0 although the map names a text and an alignment.
        QTest::newRow("knob") << Type::Knob << dial
                              << dialValues + QStringList{"angle=270", "texttext=", "textalign=0", "textweight=0", "frommiddle=1",
                                                          "jogplatter=", "shape=19"};
        // A jog draws its own logo and platter pictures where its choices
        // say "Custom"/"Image" (2); without the choices, neither (their 0).
        Map ownPictures = dial;
        ownPictures.insert("customlogo", "2");
        ownPictures.insert("customjoglogo", "2");
        // From the same keys the jog takes the text and alignment but not the angle or
        // "frommiddle", the reverse of the knob. "textaction" ends up as the platter's picture.
        QTest::newRow("jog") << Type::Jog << ownPictures
                             // the centre cap's outline is "joglogoborderwd"
                             << dialValues + QStringList{"joglogoborderwd=5", "angle=0", "texttext=Vol", "textalign=2",
                                                         "textweight=50", "frommiddle=0", "jogplatter=/fill.png",
                                                         "shape=12"};
        QTest::newRow("jog without picture choices")
            << Type::Jog << dial << QStringList{"texttext=", "jogplatter="};
        // The jog's logo takes the fader colours and gradients, as the panel edits them.
        QTest::newRow("jog logo") << Type::Jog << Map{{"faderfill", "red"}, {"faderfillgrad", "1"}}
                                  << QStringList{"faderfill=#ffff0000", "faderfillgrad=1", "faderborder=invalid"};
        // The pictures the panel's choices show: the cover on the platter, no logo.
        QTest::newRow("jog, pictures by choice")
            << Type::Jog
            << Map{{"customjoglogo", "1"}, {"textaction", "/fill.png"}, {"customlogo", "0"}, {"texttext", "/logo.png"}}
            << QStringList{"jogplatter=://Resources/cover_image.png", "texttext=", "jogcap=1"};
        // Choice "2" takes the paths from the map for platter and logo and turns the cap off,
        // where choice "1" for the platter uses the built-in cover and sets the cap to 1.
        QTest::newRow("jog, own pictures")
            << Type::Jog
            << Map{{"customjoglogo", "2"}, {"textaction", "/fill.png"}, {"customlogo", "2"}, {"texttext", "/logo.png"}}
            << QStringList{"jogplatter=/fill.png", "texttext=/logo.png", "jogcap=0"};
        // The angle is a whole-number key, so "270.5" is refused as a whole and gives 0, not 270.
        // The word in "knobsize" gives 0 too, and "true" does not set the flag.
        QTest::newRow("knob, odd numbers")
            << Type::Knob << Map{{"angle", "270.5"}, {"knobsize", "wide"}, {"frommiddle", "true"}}
            << QStringList{"angle=0", "knobsize=0", "frommiddle=0"};

        // Whole and real keys stand side by side: "faderlineheight" keeps 2.5 while
        // "faderinradius" turns 3.5 into 0. The text keys in the map are ignored, so the text
        // stays empty, black and at size 12, and the missing "faderborder" is invalid.
        QTest::newRow("fader") << Type::Fader
                               << Map{{"lines", "11"},           {"faderlinewidth", "60"}, {"faderlineheight", "2.5"},
                                      {"faderborderwd", "2"},    {"innerborderwd", "1"},   {"faderfdwidth", "30"},
                                      {"faderfdheight", "14"},   {"faderinradius", "3.5"}, {"faderfill", "red"},
                                      {"faderfillgrad", "1"},    {"texttext", "x"},        {"text", "red"},
                                      {"textsize", "20"},        {"frommiddle", "1"},      {"radius", "5"},
                                      {"borderwd", "3"},         {"orientation", "1"}}
                               << QStringList{"lines=11",        "faderlinewidth=60",   "faderlineheight=2.5",
                                              "faderborderwd=2", "innerborderwd=1",     "faderfdwidth=30",
                                              "faderfdheight=14", "faderinradius=0",    "faderfill=#ffff0000",
                                              "faderfillgrad=1", "faderborder=invalid", "texttext=",
                                              "text=#ff000000",  "textsize=12",         "textweight=50",
                                              "font=Arial",      "frommiddle=1",        "radius=5",
                                              "borderwd=3",      "orientation=1",       "shape=23"};
        // "12.5" is given to two keys on purpose: the cell height keeps the fraction, the margin
        // is a whole number and becomes 0. Text colour and size are fixed here and do not follow
        // the map.
        QTest::newRow("linear visual")
            << Type::Meter
            << Map{{"margin", "12.5"}, {"cellheight", "12.5"}, {"cellsnb", "6"},  {"cellborderwd", "2"},
                   {"cellradius", "1.5"}, {"radius", "10"},    {"borderwd", "3"}, {"text", "red"},
                   {"textsize", "30"},  {"orientation", "1"}}
            // the cell radius is a whole number, as its field reads it
            << QStringList{"margin=0", "cellheight=12.5", "cellsnb=6",        "cellborderwd=2", "cellradius=0",
                           "radius=10",    "borderwd=3",       "text=#ffffffff", "textsize=12",  "textweight=50",
                           "orientation=1", "shape=22"};
        QTest::newRow("linear visual margin") << Type::Meter << Map{{"margin", "80"}} << QStringList{"margin=80"};
        // Shared by both equalizers to show where they part: the plain one ignores "margin" and
        // leaves it 0, the round one reads it as 7. Neither takes the radius of 10.
        const Map eq = {{"barsnumber", "32"}, {"barswidth", "60"}, {"eqmirror", "1"}, {"eqbass", "2"},
                        {"radius", "10"},     {"borderwd", "3"},   {"margin", "7"},   {"textfont", "Verdana"}};
        QTest::newRow("equalizer") << Type::Eq << eq
                                   << QStringList{"barsnumber=32", "barswidth=60", "eqmirror=1", "eqbass=2",
                                                  "margin=0", "radius=0",    "borderwd=0", "text=#ffffffff",
                                                  "font=Arial", "shape=11"};
        QTest::newRow("round equalizer") << Type::EqRound << eq
                                         << QStringList{"barsnumber=32", "margin=7", "radius=0", "shape=2"};
        QTest::newRow("round equalizer, odd numbers")
            << Type::EqRound << Map{{"margin", "7.5"}, {"barsnumber", ""}} << QStringList{"margin=0", "barsnumber=0"};
        // The cue marker keys are read, the line's thickness with its fraction. "cuehasline" is
        // missing and so off, and "orientation" is ignored, although the map sets it to 1.
        QTest::newRow("song position")
            << Type::Songpos
            << Map{{"cuehascue", "1"}, {"cuehascuedown", "0"}, {"cuemarkersize", "12"}, {"cuemarkerline", "2.5"},
                   {"orientation", "1"}}
            << QStringList{"cuehascue=1", "cuehascuedown=0", "cuehasline=0", "cuemarkersize=12",
                           "cuemarkerline=2.5", "orientation=0", "shape=9"};
        QTest::newRow("song position, near flags")
            << Type::Songpos << Map{{"cuehascue", " 1"}, {"cuehascuedown", "01"}, {"cuehasline", "true"}}
            << QStringList{"cuehascue=0", "cuehascuedown=0", "cuehasline=0"};
        // The scratch element reads the orientation but none of the cue keys. A "1" is taken over,
        // and the row below shows that "2" gives 0 rather than being passed through.
        QTest::newRow("scratch") << Type::Scratch << Map{{"orientation", "1"}, {"cuehascue", "1"}}
                                 << QStringList{"orientation=1", "cuehascue=0", "cuemarkersize=0", "shape=8"};
        QTest::newRow("scratch, other orientation") << Type::Scratch << Map{{"orientation", "2"}}
                                                    << QStringList{"orientation=0"};

        // Numbers typed with a fraction read as their fields apply them: the
        // radius and border width cut toward zero, a fader's border width a
        // whole number only.
        QTest::newRow("square, typed fractions") << Type::Square
                                                 << Map{{"type", "square"}, {"radius", "9.7"}, {"borderwd", "2.6"}}
                                                 << QStringList{"radius=9", "borderwd=2"};
        // The same "2.6" that gives the square a border of 2 gives the fader 0, because the
        // fader's border width refuses a fraction. The radius is cut from 9.7 to 9 in both.
        QTest::newRow("fader, typed fractions") << Type::Fader
                                                << Map{{"type", "fader"}, {"radius", "9.7"}, {"borderwd", "2.6"}}
                                                << QStringList{"radius=9", "borderwd=0"};

        // Fully transparent black as dump() prints it. It is a valid colour, unlike "invalid", and
        // the text element's fills and borders are set to it whatever the map holds.
        const QString clear = "#00000000";
        // A text element has one text colour for its states: "seltext" asks for red, yet the
        // selected and the pressed text follow "text". The gradients are forced to 0 along with
        // the cleared fills.
        QTest::newRow("text")
            << Type::Text
            << Map{{"fill", "#ffff0000"}, {"border", "#ffffffff"}, {"fillgrad", "2"}, {"selbordergrad", "1"},
                   {"text", "#ff3eabf3"}, {"seltext", "#ffff0000"}, {"texttext", "TEXT"}}
            << QStringList{"fill=" + clear,     "fillend=" + clear,       "border=" + clear,
                           "selfill=" + clear,  "overselfill=" + clear,   "overselborderend=" + clear,
                           "fillgrad=0",        "selbordergrad=0",        "text=#ff3eabf3",
                           "seltext=#ff3eabf3", "overseltext=#ff3eabf3",  "faderfill=invalid",
                           "texttext=TEXT",     "shape=3"};
        // The states of a text group copy the normal one: "selfill" is white in the map but the
        // selected fill is the red of "fill", and the gradients follow "fillgrad". Border and text
        // behave alike. The second group, missing from the map, has an empty text and no colour.
        QTest::newRow("text group")
            << Type::TextGroup
            << Map{{"fill", "#ffff0000"},       {"selfill", "#ffffffff"}, {"fillgrad", "1"},
                   {"border", "#ff00ff00"},     {"seltext", "red"},      {"text", "#ffffffff"},
                   {"textgroup1", "A"},         {"textgroup4", "D"},     {"textgroupcolor1", "red"},
                   {"textgroupcolor4", "blue"}}
            << QStringList{"fill=#ffff0000",        "selfill=#ffff0000",        "overselfill=#ffff0000",
                           "selfillgrad=1",         "overselfillgrad=1",        "selborder=#ff00ff00",
                           "overselborderend=invalid", "seltext=#ffffffff",     "textgroup1=A",
                           "textgroup2=",           "textgroup4=D",             "textgroupcolor1=#ffff0000",
                           "textgroupcolor2=invalid", "textgroupcolor4=#ff0000ff", "shape=10"};

        // Types without values of their own read the common keys and nothing else. Icon, angle,
        // "frommiddle" and orientation are set in the map so that reading one by mistake would
        // show.
        const Map plain = {{"fill", "#ffffffff"}, {"radius", "5"}, {"borderwd", "2"}, {"hasicon", "1"},
                           {"angle", "3"},        {"frommiddle", "1"}, {"orientation", "1"}};
        const QStringList common = {"fill=#ffffffff", "border=invalid", "text=invalid", "borderwd=2",
                                    "hasicon=0",      "iconcolor=invalid", "angle=0", "frommiddle=0",
                                    "orientation=0",  "textgroupcolor1=invalid"};
        // The numbers are the shape code and the expected radius. Video and image give radius 0
        // for the "5" in the map; the others take it over. The border width is 2 for the whole
        // list.
        const QList<std::tuple<const char *, Type, int, int>> plainTypes = {
            std::make_tuple("cover", Type::Cover, 13, 5),          std::make_tuple("video", Type::Video, 14, 0),
            std::make_tuple("image", Type::Image, 20, 0),          std::make_tuple("browser", Type::Browser, 7, 5),
            std::make_tuple("logo", Type::Logo, 6, 5),             std::make_tuple("drop zone", Type::Dropzone, 5, 5),
            std::make_tuple("square", Type::Square, 25, 5),        std::make_tuple("circle", Type::Circle, 24, 5),
            std::make_tuple("colour round", Type::ColorRound, 1, 5), std::make_tuple("colour rect", Type::ColorRect, 0, 5),
        };
        for (const auto &t : plainTypes)
            QTest::newRow(std::get<0>(t)) << std::get<1>(t) << plain
                                          << common + QStringList{QString("shape=%1").arg(std::get<2>(t)),
                                                                  QString("radius=%1").arg(std::get<3>(t))};
    }

    void typeItemValues()
    {
        QFETCH(Type, type);
        QFETCH(Map, map);
        QFETCH(QStringList, expected);
        const construction::Kind &kind = registry::record(type).kind;
        // The registry's kind is what ties the type to its keys, so the test goes the same way as
        // a constructor and does not name a table itself. Radius and border width need the kind as
        // well as the map.
        const QStringList actual = dump(construction::itemValues(map, kind), construction::radius(map, kind),
                                        construction::borderWidth(map, kind));
        // Rows list just the values that matter to them, so this is a check for presence and not
        // for equality. On failure the message prints the complete dump, which shows the value
        // found in place of the expected one.
        for (const QString &value : expected)
            QVERIFY2(actual.contains(value), qPrintable(value + " not in " + actual.join(", ")));
    }

    // ---- the frame on the main window --------------------------------------

    void typeConstructors_data()
    {
        QTest::addColumn<Build>("build");
        QTest::addColumn<int>("shape");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<double>("height"); // of a map 60 wide and 40 high
        QTest::addColumn<QString>("writtenType"); // empty: the map's own stands

        // Going through a parameter of type Build turns each captureless lambda into a function
        // pointer. Streamed directly into the row, a lambda would have its own type and not match
        // the column.
        auto row = [](const char *name, Build b, int shape, const char *prefix, double h, const char *type) {
            QTest::newRow(name) << b << shape << QString(prefix) << h << QString(type);
        };
        row("text", [](MainWindow &w, bool f, const Map &m, int d, int p) { return w.add_textzone(f, m, d, p); }, 3,
            "Text ", 40, "");
        row("text group",
            [](MainWindow &w, bool f, const Map &m, int d, int p) { return w.add_textgroup(f, m, d, p); }, 10,
            "TextGroup ", 40, "");
        // The knob comes out 60 high for a map of 60 by 40: it is made square from its width, and
        // the circle further down does the same. The other rows keep the 40.
        row("knob", [](MainWindow &w, bool f, const Map &m, int d, int p) { return w.add_knob(f, m, d, p); }, 19,
            "Knob ", 60, "");
        row("jog", [](MainWindow &w, bool f, const Map &m, int d, int p) { return w.add_jog(f, m, d, p); }, 12,
            "Jog ", 40, "");
        row("fader", [](MainWindow &w, bool f, const Map &m, int d, int p) { return w.addfader(f, m, d, p); }, 23,
            "Fader ", 40, "");
        row("meter", [](MainWindow &w, bool f, const Map &m, int d, int p) { return w.addmeter(f, m, d, p); }, 22,
            "Meter ", 40, "");
        row("eq", [](MainWindow &w, bool f, const Map &m, int d, int p) { return w.add_eq(f, m, d, p); }, 11,
            "Equalizer ", 40, "");
        row("eq round", [](MainWindow &w, bool f, const Map &m, int d, int p) { return w.add_eqround(f, m, d, p); },
            2, "Equalizer Round ", 40, "");
        row("songpos", [](MainWindow &w, bool f, const Map &m, int d, int p) { return w.add_songpos(f, m, d, p); }, 9,
            "Songpos ", 40, "");
        row("scratch", [](MainWindow &w, bool f, const Map &m, int d, int p) { return w.add_scratch(f, m, d, p); }, 8,
            "RizazizAzuv ", 40, "");
        row("cover", [](MainWindow &w, bool f, const Map &m, int d, int p) { return w.add_cover(f, m, d, p); }, 13,
            "Cover ", 40, "");
        row("video", [](MainWindow &w, bool f, const Map &m, int d, int p) { return w.add_video(f, m, d, p); }, 14,
            "Video ", 40, "");
        row("image", [](MainWindow &w, bool f, const Map &m, int d, int p) { return w.add_image(f, m, d, p); }, 20,
            "Image ", 40, "");
        row("browser", [](MainWindow &w, bool f, const Map &m, int d, int p) { return w.add_browser(f, m, d, p); }, 7,
            "Browser ", 40, "");
        row("logo", [](MainWindow &w, bool f, const Map &m, int d, int p) { return w.add_logo(f, m, d, p); }, 6,
            "TNX Logo ", 40, "");
        row("dropzone",
            [](MainWindow &w, bool f, const Map &m, int d, int p) { return w.add_dropzone(f, m, d, p); }, 5,
            "Dropzone ", 40, "");
        // add_square() builds both the rectangle and the circle and takes the choice as an extra
        // flag between map and deck, which is why the lambdas exist. These two rows expect a type
        // to be written; the tree prefix is "Rectangle " for both.
        row("square",
            [](MainWindow &w, bool f, const Map &m, int d, int p) { return w.add_square(f, m, false, d, p); }, 25,
            "Rectangle ", 40, "square");
        row("circle",
            [](MainWindow &w, bool f, const Map &m, int d, int p) { return w.add_square(f, m, true, d, p); }, 24,
            "Rectangle ", 60, "circle");
        row("colour round",
            [](MainWindow &w, bool f, const Map &m, int d, int p) { return w.add_colorroundvisual(f, m, d, p); }, 1,
            "Color Visual Round ", 40, "");
        row("colour rect",
            [](MainWindow &w, bool f, const Map &m, int d, int p) { return w.add_colorrectvisual(f, m, d, p); }, 0,
            "Color Visual ", 40, "");
    }

    void typeConstructors()
    {
        QFETCH(Build, build);
        QFETCH(int, shape);
        QFETCH(QString, prefix);
        QFETCH(double, height);
        QFETCH(QString, writtenType);
        MainWindow w;
        // A known skin width makes the mirrored position of the second element predictable; the
        // height stays what it was.
        w.setskinsize(1000, w.backheight);
        // "odd" is no real type and 7 no real deck. If either is still stored afterwards, the
        // constructor left it alone; if it has changed, the constructor wrote it.
        const Map map = {{"type", "odd"}, {"width", "60"}, {"height", "40"}, {"deck", "7"}, {"parent", "0"}};

        // New mode: a deck-1 element and its child.
        const int left = build(w, false, map, 1, 0);
        // The index returned for the first element is passed on as the parent, so the order of the
        // two calls cannot be swapped.
        const int right = build(w, false, map, 2, left);
        QCOMPARE(left, 1);
        QCOMPARE(right, 2);
        // Three items: the background at index 0, which the window creates itself, and the two
        // built here.
        QCOMPARE(w.items.size(), 3);
        const QString type = writtenType.isEmpty() ? QString("odd") : writtenType;
        for (int i : {left, right}) {
            BasicShapesItem *item = w.items.at(i);
            QCOMPARE(w.properties.at(i).value("type"), type);
            QCOMPARE(int(item->shapetype), shape);
            QCOMPARE(item->rect, QRectF(0, 0, 60, height));
            QCOMPARE(item->id, QString::number(i));
            // The constructor leaves the item off the scene, and putting it there is up to the
            // caller.
            QCOMPARE(item->scene(), nullptr);
            QCOMPARE(w.itemtree->topLevelItem(i)->text(0), prefix + QString::number(i));
        }
        QCOMPARE(w.properties.at(right).value("deck"), QString("2"));
        QCOMPARE(w.properties.at(right).value("locked"), QString("1"));
        // A child shares its parent's stacking value instead of going on top, so the pair stays on
        // one level.
        QCOMPARE(w.properties.at(right).value("stack"), w.properties.at(left).value("stack"));
        // The parent stands at x 0 and is 60 wide, so its mirror image in a skin 1000 wide starts
        // at 1000 - 60 = 940.
        QCOMPARE(w.items.at(right)->pos(), QPointF(940, 0));

        // File mode stores the block as it is, whatever its type, and takes the
        // real index as id.
        Map block = map;
        block.insert("itemname", "Named");
        block.insert("item", "12");
        block.insert("posx", "120.5");
        block.insert("stack", "5.0");
        const int loaded = build(w, true, block, 1, 0);
        QCOMPARE(w.properties.at(loaded), block);
        // The file says item 12, but the element lands at index 3. Signals identify an element by
        // its id, so the id has to be the real position in the lists.
        QCOMPARE(w.items.at(loaded)->id, QString("3"));
        // The item takes whole pixels, as a report of it records them.
        QCOMPARE(w.items.at(loaded)->pos(), QPointF(121, 0));
        QCOMPARE(w.items.at(loaded)->zValue(), 5.0);
        QCOMPARE(w.itemtree->topLevelItem(loaded)->text(0), QString("Named"));
        QCOMPARE(w.itemtree->topLevelItem(loaded)->text(3), QString("Default"));
    }

    // The ratio is height over width, 9/16 = 0.5625 and 3/4 = 0.75. It is set for the exact texts
    // "0", "1" and "2"; the mode is read as a number, so "01" gives mode 1 but sets no ratio. A
    // ratio of -1 in a row means that none is set.
    void videoRatio_data()
    {
        QTest::addColumn<QString>("aspect");
        QTest::addColumn<int>("mode");
        QTest::addColumn<float>("ratio");
        QTest::newRow("free") << "0" << 0 << 1.0f;
        QTest::newRow("16:9") << "1" << 1 << 0.5625f;
        QTest::newRow("4:3") << "2" << 2 << 0.75f;
        QTest::newRow("missing") << "" << 0 << -1.0f;
        QTest::newRow("other") << "7" << 7 << -1.0f;
        QTest::newRow("padded") << "01" << 1 << -1.0f;
    }

    void videoRatio()
    {
        QFETCH(QString, aspect);
        QFETCH(int, mode);
        QFETCH(float, ratio);
        for (bool fromfile : {false, true}) {
            MainWindow w;
            Map map = w.defaultvideo();
            if (aspect.isEmpty())
                map.remove("aspect");
            else
                map.insert("aspect", aspect);
            // A bare item, built with no values, supplies the ratio that new items start with, so
            // the test does not have to repeat that number.
            BasicShapesItem probe(QRectF(), 0, 0, false, ItemValues());
            const int i = w.add_video(fromfile, map, 1, 0);
            QCOMPARE(w.items.at(i)->ratiomode, mode);
            // No ratio set: the item keeps the one every new item has.
            QCOMPARE(w.items.at(i)->ratio, ratio < 0 ? probe.ratio : ratio);
            // The ratio is just recorded at construction: the rectangle keeps the template's 160
            // by 90 even in 4:3 or free mode.
            QCOMPARE(w.items.at(i)->rect, QRectF(0, 0, 160, 90));
        }
    }

    // The ratio comes from the picture's height over its width: 300/400 = 0.75 and 450/300 = 1.5.
    // When the picture cannot be read, the map's own size takes its place, 30/60 = 0.5.
    void imageRatio_data()
    {
        QTest::addColumn<QSize>("picture"); // empty: no readable picture
        QTest::addColumn<QString>("aspect");
        QTest::addColumn<float>("ratio");
        QTest::newRow("wide") << QSize(400, 300) << "1" << 0.75f;
        QTest::newRow("tall") << QSize(300, 450) << "1" << 1.5f;
        QTest::newRow("square") << QSize(64, 64) << "1" << 1.0f;
        QTest::newRow("free still gets its ratio") << QSize(400, 300) << "0" << 0.75f;
        QTest::newRow("missing picture") << QSize() << "1" << 0.5f;
    }

    void imageRatio()
    {
        QFETCH(QSize, picture);
        QFETCH(QString, aspect);
        QFETCH(float, ratio);
        MainWindow w;
        QString path = w.elementspath + "/none.png";
        if (picture.isValid()) {
            path = w.elementspath + "/picture.png";
            QImage image(picture, QImage::Format_ARGB32);
            image.fill(Qt::red);
            QVERIFY(image.save(path));
        }
        const Map map = {{"type", "image"}, {"width", "60"}, {"height", "30"}, {"texttext", path}, {"aspect", aspect}};
        for (bool fromfile : {false, true}) {
            const int i = w.add_image(fromfile, map, 1, 0);
            QCOMPARE(w.items.at(i)->ratio, ratio);
            QCOMPARE(w.items.at(i)->ratiomode, aspect.toInt());
            // Though the ratio may differ from the map's proportions, the element keeps 60 by 30
            // when it is built.
            QCOMPARE(w.items.at(i)->rect, QRectF(0, 0, 60, 30));
        }
        // The picture is taken away again so that a later row or test does not find it; for the
        // row without a picture there is no file and the call does nothing.
        QFile::remove(path);
    }

    void logoRatio()
    {
        MainWindow w;
        // Four buttons take the indices 1 to 4, so the logo gets 5 and its fallback name can be
        // told from a fixed one.
        for (int k = 0; k < 4; ++k)
            w.add_button(false, w.defaultleftbutton(false), false, 1, 0);
        const int i = w.add_logo(false, w.defaultlogo(), 0, 0);
        QCOMPARE(i, 5);
        const Map &map = w.properties.at(i);
        QCOMPARE(map.value("locked"), QString("0"));
        QCOMPARE(map.value("parent"), QString("0"));
        QCOMPARE(map.value("deck"), QString("0"));
        QCOMPARE(w.itemtree->topLevelItem(i)->text(0), QString("TNX Logo 5"));
        QCOMPARE(w.itemtree->topLevelItem(i)->text(3), QString("Master"));
        QCOMPARE(w.items.at(i)->ratiomode, 1);
        // The ratio is a fixed 0.25 and not taken from the size: 33/135 would be about 0.244.
        QCOMPARE(w.items.at(i)->ratio, 0.25f);
        QCOMPARE(w.items.at(i)->rect, QRectF(0, 0, 135, 33));

        Map block = w.defaultlogo();
        block.insert("posx", "40");
        block.insert("posy", "7");
        block.insert("stack", "2");
        // The loaded logo must have the same ratio and mode as the new one, while position and
        // stacking come from its block.
        const int loaded = w.add_logo(true, block, 0, 0);
        QCOMPARE(w.items.at(loaded)->pos(), QPointF(40, 7));
        QCOMPARE(w.items.at(loaded)->zValue(), 2.0);
        QCOMPARE(w.items.at(loaded)->ratiomode, 1);
        QCOMPARE(w.items.at(loaded)->ratio, 0.25f);
    }

    void groupElement()
    {
        MainWindow w;
        w.add_button(false, w.defaultleftbutton(false), false, 1, 0);
        // The stacking value is changed on the item and not in its stored map; the group built
        // next has to take 13 from it.
        w.items.at(1)->setZValue(12);
        const int before = w.items.size();
        Map tpl = w.defaultcomplex();
        // Size, position and lock in the template disagree with the arguments on purpose. The
        // stored map keeps them as they were, while the item follows the arguments and is
        // unlocked.
        tpl.insert("width", "9");
        tpl.insert("posx", "9");
        tpl.insert("locked", "1");
        // For a group, "2" in this key turns the icon on, and the default template further down
        // leaves it off.
        tpl.insert("hasicon", "2");
        const int i = w.add_complex(tpl, 100, 50, 300, 200);
        QCOMPARE(i, before);
        Map stored = tpl;
        stored.insert("stack", "13");
        QCOMPARE(w.properties.at(i), stored);
        BasicShapesItem *item = w.items.at(i);
        QCOMPARE(item->pos(), QPointF(100, 50));
        QCOMPARE(item->rect, QRectF(0, 0, 300, 200));
        QCOMPARE(item->zValue(), 13.0);
        QCOMPARE(int(item->shapetype), 18);
        QCOMPARE(item->id, QString::number(i));
        QVERIFY(item->grouped);
        QVERIFY(!item->locked);
        QVERIFY(item->hasicon);
        QCOMPARE(item->handlecolor, w.groupcolors.at(0));
        QCOMPARE(item->scene(), nullptr);
        // A group gets no row in the tree. The tree had one row per item before, so from here on
        // the number of rows and the number of items differ.
        QCOMPARE(w.itemtree->topLevelItemCount(), before);
        QVERIFY(linked(item, w, SIGNAL(sendpos(QString,float,float,float,float)),
                       SLOT(showtext(QString,float,float,float,float))));
        QVERIFY(linked(item, w, SIGNAL(groupitems(QString)), SLOT(itemgroup(QString))));
        // Groups are moved and grouped through the window but do not report their selection to it,
        // unlike the elements checked in signalsAndTreeRow().
        QVERIFY(!linked(item, w, SIGNAL(sendsel(QString,bool)), SLOT(itemissel(QString,bool))));

        // The second group goes above the first: 13 is now the highest value, so its stack is
        // "14". Its frame takes the colour at the index of its group number.
        Map grouped = w.defaultcomplex();
        grouped.insert("group", "3");
        const int j = w.add_complex(grouped, 0, 0, 10, 10);
        QCOMPARE(w.items.at(j)->handlecolor, w.groupcolors.at(3));
        QCOMPARE(w.properties.at(j).value("stack"), QString("14"));
        QVERIFY(!w.items.at(j)->hasicon);
    }

    void newPairOnTheBackground()
    {
        MainWindow w;
        // Width 1000 and a button of 70 give the 930 expected for the mirrored child below.
        w.setskinsize(1000, w.backheight);
        const Map tpl = w.defaultleftbutton(false);
        const int left = w.add_button(false, tpl, false, 1, 0);
        const int right = w.add_button(false, w.defaultrightbutton(false), false, 2, left);
        QCOMPARE(left, 1);
        QCOMPARE(right, 2);
        QCOMPARE(w.properties.size(), 3);
        QCOMPARE(w.items.size(), 3);
        // The constructor works on its own copy of the map, so the same template can be used for
        // further elements without carrying over a stack or a position.
        QCOMPARE(tpl.value("stack"), QString()); // the caller's map is untouched

        const Map &a = w.properties.at(1);
        QCOMPARE(a.value("stack"), QString("1"));
        QCOMPARE(a.value("locked"), QString("0"));
        QCOMPARE(a.value("parent"), QString("0"));
        QCOMPARE(a.value("deck"), QString("1"));
        QCOMPARE(w.items.at(1)->zValue(), 1.0);
        QVERIFY(!w.items.at(1)->locked);

        const Map &b = w.properties.at(2);
        // The child takes the stacking value of its parent, "1", and not the next one up. It is
        // locked and keeps the parent's index, which together make it the second half of the pair.
        QCOMPARE(b.value("stack"), QString("1"));
        QCOMPARE(b.value("locked"), QString("1"));
        QCOMPARE(b.value("parent"), QString("1"));
        QCOMPARE(b.value("deck"), QString("2"));
        QCOMPARE(w.items.at(2)->zValue(), 1.0);
        QVERIFY(w.items.at(2)->locked);

        for (int i : {1, 2}) {
            BasicShapesItem *item = w.items.at(i);
            QCOMPARE(item->id, QString::number(i));
            QCOMPARE(int(item->shapetype), 18);
            QCOMPARE(item->rect, QRectF(0, 0, 70, 35));
            QCOMPARE(item->scene(), nullptr); // the caller puts it on the canvas
            QVERIFY(!item->isSelected());
        }
        // Mirror placement of the child from its deck-1 element at (0, 0).
        QCOMPARE(w.items.at(2)->pos(), QPointF(1000 - 70, 0));
        // The position worked out for the item is written back to the map, so the saved element
        // stands where the canvas shows it.
        QCOMPARE(b.value("posx"), QString("930"));
        QCOMPARE(b.value("posy"), QString("0"));
    }

    void newElementGoesOnTop()
    {
        MainWindow w;
        const int first = w.add_button(false, w.defaultleftbutton(false), false, 1, 0);
        // The highest value is looked up on the items themselves: raising just the item to 41 is
        // enough to make the next one 42.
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
        // 999999 + 1 is written with six significant digits, so the text switches to the exponent
        // form. It is the form that gets stored and so the one that reading must accept.
        QTest::newRow("a million") << 999999.0 << "1e+06";
    }

    void stackText()
    {
        QFETCH(double, top);
        MainWindow w;
        // The background is the only item here and counts in the search for the top, so lifting it
        // from its usual place sets the starting value for the button.
        w.items.at(0)->setZValue(top);
        const int i = w.add_button(false, w.defaultleftbutton(false), false, 1, 0);
        QTEST(w.properties.at(i).value("stack"), "stack");
    }

    void fileMode()
    {
        MainWindow w;
        w.add_button(false, w.defaultleftbutton(false), false, 1, 0);
        Map block = w.defaultleftbutton(true);
        // The block disagrees with the arguments of the call below on the deck, and gives its own
        // stack, position and lock. In file mode the block's values must win: deck "0" makes the
        // row say "Master" although deck 1 is passed.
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
        // 120.5 becomes 121 on the item, while the stored map compared above still says "120.5".
        QCOMPARE(item->pos(), QPointF(121, 30));
        QVERIFY(item->locked);
        QCOMPARE(int(item->shapetype), 16);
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
        // The element will be index 1, so 5 is a later one. The group is out of range, and the
        // stack and position texts are a non-number and an absurdly large number.
        block.insert("parent", "5");
        block.insert("group", "12");
        block.insert("stack", "nan");
        block.insert("posx", "1e300");
        const int i = w.add_button(true, block, false, 1, 0);
        // Kept as read, as a later element's index, but no parent.
        QCOMPARE(w.properties.at(i).value("parent"), QString("5"));
        // The stored text alone does not make a parent: placement::parentOf() gives 0 for it, so
        // code that needs the pair has to ask there and not read the map.
        QCOMPARE(placement::parentOf(w.properties, i), 0);
        QCOMPARE(w.properties.at(i).value("group"), QString("0"));
        // The values that cannot be used read as 0, and the item is still built, at the origin and
        // in the colour of group 0.
        QCOMPARE(w.items.at(i)->zValue(), 0.0);
        QCOMPARE(w.items.at(i)->pos(), QPointF(0, 0));
        QCOMPARE(w.items.at(i)->handlecolor, w.groupcolors.at(0));
    }

    void customMode()
    {
        MainWindow w;
        w.setskinsize(800, w.backheight);
        Map block = w.defaultleftbutton(false);
        block.insert("useritem", "1");
        // The saved x of 300 is dropped: a custom element is placed afresh at the visible corner,
        // which is 0 here.
        block.insert("posx", "300");
        block.insert("deck", "1");
        const int left = w.add_button(false, block, false, 1, 0);
        QCOMPARE(w.properties.at(left).value("posx"), QString("0"));
        QCOMPARE(w.properties.at(left).value("useritem"), QString("1"));

        Map child = w.defaultrightbutton(false);
        child.insert("useritem", "2");
        child.insert("locked", "0"); // the file's value stands
        // Deck "5" stands although deck 2 is passed. The argument still decides the pairing, so
        // the parent, the shared stack and the mirrored position are set as for an ordinary child,
        // at 800 - 70 = 730.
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
        w.setskinsize(10000, 10000);
        QScrollBar *h = w.ui->graphicsView->horizontalScrollBar();
        QScrollBar *v = w.ui->graphicsView->verticalScrollBar();
        // A scroll bar clamps its value to its range, so the ranges are widened first; otherwise
        // 200 and 100 might not be taken.
        h->setRange(0, 5000);
        v->setRange(0, 5000);
        h->setValue(200);
        v->setValue(100);
        // A delta of 47 stands for a zoom of 1.001^47, and inversezoom must be kept in step with
        // it by hand here. Its value is about 0.954, so the scroll offsets 200 and 100 lie at
        // about 190.8 and 95.4 on the canvas; the whole positions expected are the next ones up,
        // 191 and 96.
        w.zoom->totaldelta = 47;
        w.zoom->inversezoom = qPow(1.001, -47);
        const int i = w.add_button(false, w.defaultleftbutton(false), false, 1, 0);
        QCOMPARE(w.items.at(i)->pos(), QPointF(191, 96));
        QCOMPARE(w.properties.at(i).value("posx"), QString("191"));
        QCOMPARE(w.properties.at(i).value("posy"), QString("96"));

        // Scrolled back to the start, the zoom makes no difference, as 0 times any factor is 0.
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
        // QIcon has no comparison of its own, so both icons are drawn at the same size and the
        // pictures are compared.
        QCOMPARE(row->icon(2).pixmap(25, 25).toImage(),
                 QIcon("://Resources/add_button_icon.png").pixmap(25, 25).toImage());
        // The links are checked last because linked() cuts them.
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
        // The template is 70 by 35 and of type "button". Built round, it stores "roundbutton" and
        // takes its width for both sides, giving 70 by 70.
        Map tpl = w.defaultleftbutton(false); // a plain template, built round
        const int i = w.add_button(false, tpl, true, 1, 0);
        QCOMPARE(w.properties.at(i).value("type"), QString("roundbutton"));
        QCOMPARE(int(w.items.at(i)->shapetype), 16);
        QCOMPARE(w.items.at(i)->rect, QRectF(0, 0, 70, 70));
    }

    void roundVisualConstructor()
    {
        MainWindow w;
        // Eight buttons fill the indices 1 to 8, so the round visual becomes 9 and the number in
        // its label has to be its real index.
        for (int k = 0; k < 8; ++k)
            w.add_button(false, w.defaultleftbutton(false), false, 1, 0);
        Map tpl = {{"type", "roundmeter"}, {"width", "80"}, {"height", "80"}, {"knobsize", "60"}, {"deck", "1"}};
        const int i = w.add_roundvisual(false, tpl, 1, 0);
        QCOMPARE(i, 9);
        QCOMPARE(w.items.at(i)->knobsize, 60.0);
        QCOMPARE(int(w.items.at(i)->shapetype), 4);
        QCOMPARE(w.itemtree->topLevelItem(9)->text(0), QString("Round Visual 9"));
        // Its own icon, as the palette shows it, not the linear fader's.
        QCOMPARE(w.itemtree->topLevelItem(9)->icon(2).pixmap(25, 25).toImage(),
                 QIcon("://Resources/roundvisual_icon.png").pixmap(25, 25).toImage());
        tpl.insert("type", "button");
        const int j = w.add_roundvisual(false, tpl, 1, 0);
        QCOMPARE(w.properties.at(j).value("type"), QString("button")); // it writes no type
    }

    void projectsLoadEveryTypeThroughItsConstructor()
    {
        // These are the type texts as a project file spells them. Their order fixes the indices:
        // types.at(0) becomes element 1, since the background is 0, which is why the checks below
        // use i - 1.
        const QStringList types = {"text",  "textgroup", "knob",  "jog",     "fader", "meter",    "eq",
                                   "eqround", "songpos", "scratch", "cover", "video", "image",    "browser",
                                   "logo",  "dropzone", "square", "circle", "colorround", "colorrect"};
        // A project is a run of key=value lines ended by CR LF. A block starts with "type" and
        // ends with "item", and the background's block comes first.
        QByteArray file = "type=back\r\nwidth=800\r\nheight=600\r\nitem=0\r\n";
        for (int i = 0; i < types.size(); ++i)
            file += "type=" + types.at(i).toUtf8() + "\r\nwidth=60\r\nheight=40\r\ndeck=1\r\nparent=0\r\nitem=" +
                    QByteArray::number(i + 1) + "\r\n";
        const QString path = testenv::home().path() + "/types.lfp";
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
        f.close();

        MainWindow w;
        ScriptedDialogs d;
        // loadproject() takes no path, so it is queued in the scripted dialogs beforehand and the
        // object has to live until loading is over.
        d.files << path;
        QVERIFY(w.loadproject());
        QCOMPARE(w.items.size(), types.size() + 1);
        for (int i = 1; i < w.items.size(); ++i) {
            // A type that the loader does not know would leave a placeholder, so this check names
            // the type whose constructor was not reached. The shape code then shows that it was
            // the right one.
            QVERIFY2(!w.isplaceholder(i), qPrintable(types.at(i - 1)));
            QCOMPARE(w.items.at(i)->shapetype, shapeCodeForType(types.at(i - 1)));
            QCOMPARE(w.properties.at(i).value("type"), types.at(i - 1));
            QVERIFY(w.items.at(i)->isVisible());
        }
    }

    // ---- the background element --------------------------------------------

    void backgroundFromTemplate()
    {
        MainWindow w;
        w.clearproject(); // so the background constructor can run again
        // The grid settings belong to the window and are handed to the item while it is built, so
        // they have to be set before addbackground().
        w.gridsize = 25;
        w.gridshow = true;
        // The position of 100, 50 is stored but not applied: the background item sits at the
        // origin. The colours have no alpha part, and "imagepath" is the key that fills the item's
        // picture text.
        const Map tpl = {{"type", "back"},     {"posx", "100"},     {"posy", "50"},       {"width", "1920"},
                         {"height", "1080"},   {"fill", "#464646"}, {"selfill", "#646464"}, {"hasimage", "0"},
                         {"imagepath", "/p.png"}, {"imagename", ""}, {"imagezoom", "1"},  {"locked", "0"},
                         {"itemname", "Skin"}, {"textfont", "Verdana"}, {"textsize", "11"}};
        w.addbackground(tpl);
        QCOMPARE(w.properties.size(), 1);
        QCOMPARE(w.items.size(), 1);
        // Stored as passed; only the tree row writes back the name it shows.
        Map stored = tpl;
        // The tree label is the kind's prefix with no index behind it, hence the trailing blank,
        // and it replaces the name "Skin" given in the map.
        stored.insert("itemname", "Background ");
        QCOMPARE(w.properties.at(0), stored);
        BasicShapesItem *item = w.items.at(0);
        QCOMPARE(item->rect, QRectF(0, 0, 1920, 1080));
        QCOMPARE(item->pos(), QPointF(0, 0));
        // The value lies far below what new elements get, so the background stays behind them.
        // Together with the cleared flags, it cannot be moved or selected on the canvas.
        QCOMPARE(item->zValue(), -9999.0);
        QCOMPARE(int(item->shapetype), 21);
        QVERIFY(item->locked);
        QVERIFY(!item->active);
        QVERIFY(!(item->flags() & QGraphicsItem::ItemIsMovable));
        QVERIFY(!(item->flags() & QGraphicsItem::ItemIsSelectable));
        QCOMPARE(item->id, QString());
        // The background is put on the scene by its own constructor, unlike the other elements,
        // which come back with no scene. The cast gives both sides of QCOMPARE the same pointer
        // type.
        QCOMPARE(item->scene(), static_cast<QGraphicsScene *>(w.scene));
        QCOMPARE(item->gridsize, 25);
        QVERIFY(item->gridvisible);
        QCOMPARE(item->fill, QColor(0x46, 0x46, 0x46));
        QCOMPARE(item->selfill, QColor(0x64, 0x64, 0x64));
        QCOMPARE(item->texttext, QString("/p.png"));
        QVERIFY(!item->hasimage);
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
        // The colour field is disabled and used as a swatch, so the colour has to be set for the
        // disabled palette group as well; with just the active one set it would not be shown.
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
        // The item reports its position but offers no delete link, so a delete request from it
        // does not reach the window.
        QVERIFY(!linked(item, w, SIGNAL(delitem(QString)), SLOT(deleteitem(QString))));
    }

    void backgroundSkinSize_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<double>("itemWidth"); // 0: the default skin width
        QTest::addColumn<int>("backwidth");    // 0: the default skin width
        // The item keeps the fraction, 99.5, while the window's skin width is an int and becomes
        // 99.
        QTest::newRow("fraction") << "99.5" << 99.5 << 99;
        // A side no skin can have takes the default size's, whoever calls.
        QTest::newRow("negative fraction") << "-2.5" << 0.0 << 0;
        // A width between 0 and 1 would leave a skin of 0 whole pixels, so it counts as unusable
        // and the default takes its place.
        QTest::newRow("below a pixel") << "0.5" << 0.0 << 0;
        QTest::newRow("not a number") << "wide" << 0.0 << 0;
        QTest::newRow("absurd") << "1e20" << 0.0 << 0;
        QTest::newRow("missing") << QString() << 0.0 << 0;
    }

    void backgroundSkinSize()
    {
        QFETCH(QString, width);
        QFETCH(double, itemWidth);
        QFETCH(int, backwidth);
        MainWindow w;
        w.clearproject(); // so the background constructor can run again
        w.gridshow = false;
        Map back{{"height", "600"}, {"hasimage", " 1"}, {"fill", "nocolour"}};
        // A null QString means that the key is left out of the map altogether, which is a
        // different case from an empty text.
        if (!width.isNull())
            back.insert("width", width);
        w.addbackground(back);
        // An accepted width keeps the text it was given, "99.5", in the map and the edit field. A
        // refused one is replaced there by the default, so map, field and canvas agree.
        const QString shown = backwidth ? width : QString::number(w.skinwidth);
        QCOMPARE(w.items.at(0)->rect.width(), itemWidth ? itemWidth : double(w.skinwidth));
        QCOMPARE(w.backwidth, backwidth ? backwidth : w.skinwidth);
        QCOMPARE(w.properties.at(0).value("width"), shown);
        QCOMPARE(w.ui->skinwidth_edit->text(), shown);
        // The scene follows the whole skin width: for "99.5" it is 99 wide, though the item
        // measures 99.5.
        QCOMPARE(w.scene->sceneRect(), QRectF(0, 0, w.backwidth, 600));
        QVERIFY(!w.items.at(0)->hasimage);
        QVERIFY(!w.items.at(0)->gridvisible);
        QVERIFY(!w.items.at(0)->fill.isValid());
        QVERIFY(!w.ui->back_color->isEnabled());
    }

    void secondBackgroundIsIgnored()
    {
        MainWindow w;
        // With a button behind the background, a second background could be appended or could
        // replace the first. The sizes, the first map and the skin width show that neither
        // happens.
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
        // The file is removed as soon as it is read, so that windows opened by later tests do not
        // take their default background from it.
        QFile::remove(path);
        // "item" is dropped on reading, since an index in a template means nothing. The extra
        // parentheses keep the commas in the braces from splitting the macro's arguments.
        QCOMPARE(tpl, (Map{{"type", "back"}, {"width", "640"}, {"height", "480"}, {"fill", "#ff102030"}}));
        w.clearproject(); // so the background constructor can run again
        w.addbackground(tpl);
        QVERIFY(!w.properties.at(0).contains("item"));
        QCOMPARE(w.backwidth, 640);
        QCOMPARE(w.ui->skinheight_edit->text(), QString("480"));
    }

    void backgroundAtStart()
    {
        MainWindow w;
        // No background is added here: the window's constructor has already built element 0 from
        // its default size and the two colours in its settings.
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

// The class uses Q_OBJECT inside a .cpp file, so the code moc generates for it is included at the
// end, after the class is complete.
LUMAFORM_TEST_MAIN(TstConstruction)
#include "tst_construction.moc"
