// Default templates: the built-in button, background and group element maps,
// the lookup of user template files and what a hostile template file can do.
#include "testenv.h"

#include "elements/registry.h"
#include "elements/templates.h"

#include <QDir>
#include <sys/stat.h>

using templates::Map;
using templates::Side;
using registry::Template;
using registry::Type;

// Side has to be known to Qt's metatype system before addColumn<Side>() and QFETCH(Side, ...) can
// carry it through a data table. The macro specialises a Qt template, so it stays at global scope,
// outside the unnamed namespace below, and takes the fully qualified name.
Q_DECLARE_METATYPE(templates::Side)

namespace {

// No template to compare with (the background has none in the records).
const Template none{Type::Back, Side::Left};

// The deck-1 action button's default values, written out independently.
const Map deck1Button = {
    {"type", "button"},           {"width", "70"},
    {"height", "35"},             {"parent", "0"},
    {"locked", "0"},              {"group", "0"},
    {"deck", "1"},                {"delete", "0"},
    {"remove", "0"},              {"posx", "0"},
    {"posy", "0"},                {"borderwd", "1"},
    {"radius", "0"},              {"fillgrad", "1"},
    {"bordergrad", "0"},          {"hasup", "1"},
    {"hassel", "1"},              {"hasover", "1"},
    {"hasoversel", "0"},          {"fill", "#ff464646"},
    {"fillend", "#ff141414"},     {"border", "#ff000000"},
    {"borderend", "#ff000000"},   {"selfill", "#ff3eabf3"},
    {"selfillend", "#ff18324a"},  {"selborder", "#ff000000"},
    {"selborderend", "#ff000000"}, {"overfill", "#ff8ba0ad"},
    {"overfillend", "#ff0c2332"}, {"overborder", "#ff000000"},
    {"overborderend", "#ff000000"}, {"overselfill", "#ff3eabf3"},
    {"overselfillend", "#ff18324a"}, {"overselborder", "#ff000000"},
    {"overselborderend", "#ff000000"}, {"text", "#ffc8c8c8"},
    {"seltext", "#ffffffff"},     {"overtext", "#ffc8c8c8"},
    {"overseltext", "#ffffffff"}, {"iconcolor", "#ffc8c8c8"},
    {"iconcoloron", "#ffffffff"}, {"iconcolorover", "#ffc8c8c8"},
    {"iconcoloronover", "#ffffffff"}, {"iconsize", "40"},
    {"hasicon", "0"},             {"textfont", "Arial"},
    {"textsize", "14"},           {"textweight", "75"},
    {"texttext", ""},             {"textalign", "0"},
    {"textaction", ""},           {"click", "nothing"},
    {"rightclick", ""},           {"doubleclick", ""},
};

// Keys whose value differs or that only one of the maps holds, as
// "key=value" of `other` ("key" alone when `other` lacks it).
QStringList differences(const Map &base, const Map &other)
{
    // Two passes build the list: the first finds keys of `other` that are new or changed, the
    // second finds keys that only `base` has. A changed key is reported once, with the value from
    // `other`. For base {width=70, delete=0} and other {width=50, angle=1} the result is
    // "angle=1", "delete", "width=50".
    QStringList out;
    for (auto it = other.begin(); it != other.end(); ++it) {
        // The contains() test is not redundant: value() gives an empty string for an absent key,
        // so a key that only `other` holds with an empty value, such as "textalign=", would
        // otherwise look equal and go unreported.
        if (!base.contains(it.key()) || base.value(it.key()) != it.value())
            out << it.key() + "=" + it.value();
    }
    // Values need no comparing here, since the first pass has already dealt with the keys both
    // maps hold. What is left is a bare key without "=", which is how the expected lists tell a
    // dropped key from one with an empty value.
    for (auto it = base.begin(); it != base.end(); ++it) {
        if (!other.contains(it.key()))
            out << it.key();
    }
    // Sorting merges the results of both passes into one order, so a caller can compare with a
    // plain list. An expected list must therefore be in sorted order too, or be sorted before it
    // is compared.
    out.sort();
    return out;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot named like another with _data added supplies
// its rows. The tests share one temporary folder, which stands in for the user's template folder
// and lives as long as this object. Because init() empties it, a test starts from the built-in
// templates and sees only the files it writes itself, so the tests do not depend on their order.
class TstTemplates : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;

    // Joins by plain text, so `name` is expected to be a bare file or folder name directly inside
    // the temporary folder.
    QString path(const QString &name) const { return folder.path() + "/" + name; }
    // Creates the file or replaces its content, which lets one test write the same template twice.
    // The bytes go out unchanged because the file is not opened in text mode, so line ends and
    // encodings reach the reader just as a row spells them.
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile f(path(name));
        // A failed QVERIFY returns from this helper only. The test is marked as failed, but the
        // calling test function carries on with its next statement.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The data may still sit in QFile's buffer after this call. The destructor closes the file
        // at the end of the helper, so the content is on disk before the caller asks for a
        // template.
        f.write(bytes);
    }

private slots:
    // Each type has a template slot of the window for exactly the sides it
    // has a template file for, and the palette runs those slots.
    void templateSlotsAndFilesAgree()
    {
        // Both sides of the comparison are booleans, so a slot without a file fails just as a file
        // without a slot does. A record marked special must have a slot for all three sides,
        // whatever its file entries say. The enum value indexes both arrays, so the order of Side
        // and the order of the entries have to change together.
        for (const registry::Record &r : registry::all())
            for (const Side side : {Side::Left, Side::Right, Side::Master})
                QVERIFY2((r.templates.bySide[int(side)] != nullptr)
                             == (r.templates.special || r.templates.files[int(side)]),
                         qPrintable(r.name));
    }

    // Qt Test calls init() before each test function and again before each data row. Without this
    // clean-up a template file left by one row would replace the built-in map that the next row
    // expects.
    void init()
    {
        QDir dir(folder.path());
        // QDir::System is needed for the named pipe that unreadableFileFallsBackToBuiltIn()
        // creates: on Unix a pipe is a system entry, which the other filters leave out. If it
        // stayed behind, later tests would find it under the name of the left button's template.
        for (const QString &entry : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
            // QDir::remove() deletes files and pipes but fails on a directory. That failure is
            // what sends an entry, such as the folder made under a template's name, on to the
            // recursive removal.
            if (!dir.remove(entry))
                QDir(path(entry)).removeRecursively();
        }
    }

    void deck1ButtonMap()
    {
        // The folder is empty at this point, so the map has to come from the built-in template.
        // Other tests use deck1Button as the base of their comparisons, so if this one fails, look
        // here before reading their failures.
        QCOMPARE(templates::button(folder.path(), Side::Left, false), deck1Button);
    }

    // Each row gives the side and shape, the number of keys, and the difference from deck1Button
    // in the form that differences() returns: "key=value" for a new or changed key, the key alone
    // for one that is gone.
    void buttonVariants_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<bool>("round");
        QTest::addColumn<int>("keys");
        QTest::addColumn<QStringList>("against_deck1");

        // Round changes three values and adds no key: the 70 by 35 button becomes 50 by 50 and
        // gets another type. The row therefore keeps 54 keys.
        const QStringList round = {"height=50", "type=roundbutton", "width=50"};
        const QStringList deck2 = {"deck=2", "overfill=#ffeb647b", "overselfill=#ffff0000", "selfill=#ffff0000"};
        // Eight bare keys are dropped from the deck-1 map (the deletion marks and the icon
        // settings) and six gradient keys are added, while deck only changes its value. That gives
        // the row's count: 54 - 8 + 6 = 52.
        const QStringList master = {"deck=0",
                                    "delete",
                                    "hasicon",
                                    "iconcolor",
                                    "iconcoloron",
                                    "iconcolorover",
                                    "iconcoloronover",
                                    "iconsize",
                                    "overbordergrad=0",
                                    "overfillgrad=1",
                                    "overselbordergrad=0",
                                    "overselfillgrad=1",
                                    "remove",
                                    "selbordergrad=0",
                                    "selfillgrad=1"};
        // Joining two sorted lists does not give a sorted one: deck2 + round would put "height=50"
        // after "selfill=#ffff0000", while differences() returns it right after "deck=2". The list
        // is taken by value, so the shared lists above stay as they are.
        auto sorted = [](QStringList l) {
            l.sort();
            return l;
        };
        QTest::newRow("deck 1") << Side::Left << false << 54 << QStringList();
        QTest::newRow("deck 1 round") << Side::Left << true << 54 << round;
        QTest::newRow("deck 2") << Side::Right << false << 54 << deck2;
        // Side and shape are independent, so the expected list is the sum of both: four deck-2
        // values and three round ones. A colour that changed only for the round deck-2 button
        // would fail here although the two rows above pass.
        QTest::newRow("deck 2 round") << Side::Right << true << 54 << sorted(deck2 + round);
        QTest::newRow("master") << Side::Master << false << 52 << sorted(master);
        QTest::newRow("master round") << Side::Master << true << 52 << sorted(master + round);
    }

    void buttonVariants()
    {
        QFETCH(Side, side);
        QFETCH(bool, round);
        QFETCH(int, keys);
        QFETCH(QStringList, against_deck1);
        // The folder is empty, so this reads the built-in map for the given side and shape. The
        // comparison base is the literal deck1Button and not a second call to button(), so a wrong
        // value in the deck-1 map cannot cancel itself out.
        const Map map = templates::button(folder.path(), side, round);
        QCOMPARE(map.size(), keys);
        QCOMPARE(differences(deck1Button, map), against_deck1);
    }

    // A caller may edit the map it gets, as a new element's properties are edited, without
    // changing the default for the next call. The fill set to green here must be back at #ff464646
    // in the second call.
    void templatesAreFreshMaps()
    {
        Map first = templates::button(folder.path(), Side::Left, false);
        first.insert("fill", "#ff00ff00");
        QCOMPARE(templates::button(folder.path(), Side::Left, false).value("fill"), QString("#ff464646"));
    }

    void userFileReplacesItsTemplateOnly_data()
    {
        // The file names are written out and not derived from the side, because the pattern is
        // uneven: the two deck files start with "t", the master file does not.
        QTest::addColumn<Side>("side");
        QTest::addColumn<QString>("file");
        QTest::newRow("deck 1") << Side::Left << "tleftbuttondefault.lfd";
        QTest::newRow("deck 2") << Side::Right << "trightbuttondefault.lfd";
        QTest::newRow("master") << Side::Master << "masterbuttondefault.lfd";
    }

    void userFileReplacesItsTemplateOnly()
    {
        QFETCH(Side, side);
        QFETCH(QString, file);
        // The file gives only two keys. The expected map has just those two, which shows that a
        // user file replaces the built-in template whole and that missing keys are not filled in
        // from it. The carriage returns must not end up in the values.
        write(file, "fill=#ff010203\r\nwidth=90\r\n");
        const Map expected = {{"fill", "#ff010203"}, {"width", "90"}};
        QCOMPARE(templates::button(folder.path(), side, false), expected);
        // The size is enough to tell the maps apart: a side that wrongly read this file would
        // return 2 keys, where the built-in maps have 54 for a deck and 52 for the master.
        for (Side other : {Side::Left, Side::Right, Side::Master}) {
            if (other != side)
                QCOMPARE(templates::button(folder.path(), other, false).size(), other == Side::Master ? 52 : 54);
        }
        // Taking the file away brings the built-in map back at the next call.
        QVERIFY(QFile::remove(path(file)));
        // Guards against a cached file: the previous call in this test read fill=#ff010203, so a
        // remembered map would show that value here.
        QCOMPARE(templates::button(folder.path(), side, false).value("fill"), QString("#ff464646"));
    }

    // For a round button, a template from a file goes through one more step: its type becomes
    // "roundbutton" and its height takes the value of its width. The rows pair file content with
    // the shape asked for, and show that a plain button gets the file's values untouched.
    void roundStep_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("round");
        QTest::addColumn<Map>("expected");
        const QByteArray wide = "width=80\nheight=30\ntype=button\n";
        // The width wins over the file's own height: width=80 and height=30 come out as 80 by 80.
        // The type is overwritten as well, although the file says "button".
        QTest::newRow("round file") << wide << true
                                    << Map{{"width", "80"}, {"height", "80"}, {"type", "roundbutton"}};
        QTest::newRow("plain file") << wide << false
                                    << Map{{"width", "80"}, {"height", "30"}, {"type", "button"}};
        // The height is copied even when there is no width to copy. The missing width reads as
        // empty text, so height=30 turns into an empty height, and no width key is added to the
        // map.
        QTest::newRow("round file without width")
            << QByteArray("height=30\nfill=red\n") << true
            << Map{{"height", ""}, {"type", "roundbutton"}, {"fill", "red"}};
        // The type is taken from the file without a check against the element asked for, so a
        // button template can yield type=knob. Only the round step sets the type.
        QTest::newRow("plain file keeps any type") << QByteArray("type=knob\n") << false
                                                   << Map{{"type", "knob"}};
    }

    void roundStep()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, round);
        QFETCH(Map, expected);
        // Both shapes read the same file, so there is no separate template file for a round
        // button. What differs between the rows comes from the `round` argument alone.
        write("tleftbuttondefault.lfd", file);
        QCOMPARE(templates::button(folder.path(), Side::Left, round), expected);
    }

    // Each row gives the raw bytes of a file and the complete map they must produce. Since the
    // comparison covers the whole map, a row also shows that nothing is added: the deletion marks,
    // for instance, appear only in the rows whose file has them.
    void hostileTemplateFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Map>("expected");
        // A line counts only if it contains an equals sign. "junk" and the blank line are passed
        // over without ending the read, so width=5 after them still arrives.
        QTest::newRow("line without equals skipped")
            << QByteArray("fill=red\njunk\n\nwidth=5\n") << Map{{"fill", "red"}, {"width", "5"}};
        // The line is split at its first equals sign only, so "click=a=b==c" gives the key "click"
        // and the value "a=b==c". Splitting at every sign would cut the value short.
        QTest::newRow("value keeps later equals")
            << QByteArray("click=a=b==c\n") << Map{{"click", "a=b==c"}};
        QTest::newRow("empty value") << QByteArray("texttext=\n") << Map{{"texttext", ""}};
        QTest::newRow("later line wins") << QByteArray("fill=red\nfill=blue\n") << Map{{"fill", "blue"}};
        // Nothing is trimmed, so this line yields the key "fill " with a trailing space and not
        // "fill". Trimming would also change texts in which the user wants spaces at the ends.
        QTest::newRow("spaces belong to key and value")
            << QByteArray("fill = red \n") << Map{{"fill ", " red "}};
        // The two line ends may be mixed in one file, and the last line counts even without a line
        // end: "c=3" is still read.
        QTest::newRow("CR LF and LF") << QByteArray("a=1\r\nb=2\nc=3") << Map{{"a", "1"}, {"b", "2"}, {"c", "3"}};
        // The keys item, useritem, complex and panel mark blocks in a project file and are no
        // properties of an element, so they are left out. The match is case-sensitive, which is
        // why ITEM=9 stays in the map as an ordinary key.
        QTest::newRow("project block markers dropped")
            << QByteArray("item=7\nuseritem=1\ncomplex=4\npanel=2\nITEM=9\nfill=red\n")
            << Map{{"ITEM", "9"}, {"fill", "red"}};
        // A block copied from a deleted element carries remove=1 and delete=1. Both come back as
        // "0", since an element made from this template would otherwise start out marked as
        // deleted.
        QTest::newRow("block of a deleted element")
            << QByteArray("remove=1\ndelete=1\nfill=red\n")
            << Map{{"remove", "0"}, {"delete", "0"}, {"fill", "red"}};
        // The marks are reset whatever they hold: "01" and an empty value become "0" just as "1"
        // does in the row above.
        QTest::newRow("odd deletion marks")
            << QByteArray("remove=01\ndelete=\n") << Map{{"remove", "0"}, {"delete", "0"}};
        // An empty file is still a readable template, so it gives an empty map. Only a missing or
        // unreadable file leads back to the built-in one.
        QTest::newRow("empty file is an empty template") << QByteArray() << Map();
        // The byte E9 followed by a line end is not valid UTF-8, so the text has to be read as
        // Windows-1252, where E9 is é. The next row writes the same letter as the UTF-8 pair C3
        // A9, which read as Windows-1252 would give two characters. Both rows must end in the same
        // é.
        QTest::newRow("Windows-1252 text")
            << QByteArray("texttext=caf\xe9\n") << Map{{"texttext", QString::fromUtf8("caf\xc3\xa9")}};
        QTest::newRow("UTF-8 text")
            << QByteArray("texttext=caf\xc3\xa9\n") << Map{{"texttext", QString::fromUtf8("caf\xc3\xa9")}};
    }

    void hostileTemplateFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Map, expected);
        write("masterbuttondefault.lfd", bytes);
        QCOMPARE(templates::button(folder.path(), Side::Master, false), expected);
    }

    // Each row puts something at the template's path that exists but cannot serve as a template.
    // Testing for existence alone would therefore not be enough to choose between the file and the
    // built-in map.
    void unreadableFileFallsBackToBuiltIn_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("oversized") << "oversized";
    }

    void unreadableFileFallsBackToBuiltIn()
    {
        QFETCH(QString, kind);
        const QString name = "tleftbuttondefault.lfd";
        if (kind == "folder") {
            QVERIFY(QDir(folder.path()).mkdir(name));
        } else if (kind == "pipe") {
            // Opening a pipe for reading normally blocks until some process opens it for writing,
            // and nothing does so here. A reader that opened the path without looking at its kind
            // would hang the test instead of failing it.
            QCOMPARE(mkfifo(QFile::encodeName(path(name)).constData(), 0600), 0);
        } else {
            // The file starts with a valid line and then runs on for 2 MiB, 2097161 bytes in
            // total. A reader that merely stopped at a size limit would return fill=red, so the
            // comparison below requires that such a file is refused as a whole.
            write(name, "fill=red\n" + QByteArray(2 * 1024 * 1024, 'x'));
        }
        // A pipe without a writer must not block the palette.
        QCOMPARE(templates::button(folder.path(), Side::Left, false), deck1Button);
        // The fallback for a round button is the built-in round template, 50 by 50. Applying the
        // round step for files to the deck-1 button would copy its width and give 70 by 70, which
        // this comparison would catch.
        Map round = deck1Button;
        round.insert("type", "roundbutton");
        round.insert("width", "50");
        round.insert("height", "50");
        QCOMPARE(templates::button(folder.path(), Side::Left, true), round);
    }

    // The background differs from the other templates in that its size and two colours come from
    // the caller. The test covers the built-in map with full and with empty settings, and then a
    // user file, which makes the arguments irrelevant.
    void backgroundTemplate()
    {
        const Map expected = {{"type", "back"},    {"posx", "0"},      {"posy", "0"},
                              {"width", "1920"},   {"height", "1080"}, {"fill", "#464646"},
                              {"selfill", "#646464"}, {"hasimage", "0"}, {"imagepath", ""},
                              {"imagename", ""},   {"imagezoom", "0"}};
        // The numbers are stored as decimal text, and the colours go into the map just as they are
        // passed, without the alpha digits that the other templates carry.
        QCOMPARE(templates::background(folder.path(), 1920, 1080, "#464646", "#646464"), expected);
        // Missing settings give empty colours.
        const Map bare = templates::background(folder.path(), 800, 600, QString(), QString());
        QCOMPARE(bare.value("width"), QString("800"));
        // value() returns an empty string for a missing key too, so the next comparison alone
        // could not tell an empty colour from an absent one. This line makes sure that the key is
        // there.
        QVERIFY(bare.contains("fill"));
        QCOMPARE(bare.value("fill"), QString());

        // With a file present, the size and colours passed in are not merged into it: the result
        // has the one key of the file, without the 1920 by 1080 given in the call.
        write("tbackgrounddefault.lfd", "fill=#ff102030\n");
        QCOMPARE(templates::background(folder.path(), 1920, 1080, "#464646", "#646464"),
                 (Map{{"fill", "#ff102030"}}));
        // The background block of a saved project serves as it stands.
        write("tbackgrounddefault.lfd", "type=back\r\nwidth=800\r\nheight=600\r\nitem=0\r\n");
        // The block's item=0 line is dropped as a project marker and the carriage returns are
        // removed. The size is that of the file, 800 by 600, and not that of the call.
        QCOMPARE(templates::background(folder.path(), 1920, 1080, "#464646", "#646464"),
                 (Map{{"type", "back"}, {"width", "800"}, {"height", "600"}}));
    }

    // Every other family: its size, how its deck-2 and master maps differ
    // from deck 1, a few telling values, and the file that replaces it.
    void typeTemplates_data()
    {
        QTest::addColumn<Template>("id");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("keys");
        // Template is a type and side pair that names one of the built-in maps. A deck-2 or master
        // row names its deck-1 map here, so the row only has to list what differs from it.
        QTest::addColumn<Template>("against"); // the template this map is compared with; `none`: none
        QTest::addColumn<QStringList>("differences");
        QTest::addColumn<QStringList>("holds");

        // The lambda's parameter types let the rows pass brace lists for Template and QStringList,
        // which could not stand directly after a << operator.
        auto row = [](const char *name, Template id, const char *file, int keys, Template against, const QStringList &diff,
                      const QStringList &holds) {
            QTest::newRow(name) << id << QString(file) << keys << against << diff << holds;
        };
        // The deck-2 knob and jog share these four values, each of which turns a deck-1 colour of
        // #ff3eabf3 into red. The rows append the list to their own entries without regard to
        // order, as typeTemplates() sorts the result.
        const QStringList redRing = {"overfill=#ffff0000", "overfillend=#ffff0000", "overselfill=#ffff0000",
                                     "overselfillend=#ffff0000"};
        row("left knob", Template{Type::Knob, Side::Left}, "tleftknobdefault.lfd", 56, none, {},
            {"type=knob", "width=50", "height=50", "angle=145", "deck=1", "frommiddle=0"});
        row("right knob", Template{Type::Knob, Side::Right}, "trightknobdefault.lfd", 56, Template{Type::Knob, Side::Left},
            QStringList{"deck=2"} + redRing, {});
        // Three keys of the deck-1 knob are gone and none is added, so 56 - 3 = 53 keys remain.
        row("master knob", Template{Type::Knob, Side::Master}, "masterknobdefault.lfd", 53, Template{Type::Knob, Side::Left},
            {"deck=0", "delete", "frommiddle", "remove"}, {});
        row("left meter", Template{Type::Meter, Side::Left}, "leftvumeterdefault.lfd", 47, none, {},
            {"type=meter", "cellsnb=6", "margin=80", "cellheight=90", "overfill=#ff3eabf3"});
        row("right meter", Template{Type::Meter, Side::Right}, "rightvumeterdefault.lfd", 47, Template{Type::Meter, Side::Left},
            {"deck=2", "overfill=#ffff0000", "overfillend=#ffff0000"}, {"locked=0"});
        row("master meter", Template{Type::Meter, Side::Master}, "mastervumeterdefault.lfd", 47, Template{Type::Meter, Side::Left}, {"deck=0"},
            {});
        row("left fader", Template{Type::Fader, Side::Left}, "leftfaderdefault.lfd", 68, none, {},
            {"type=fader", "width=30", "lines=7", "faderlinradius=0", "faderfillgrad=1", "hasfader=1"});
        // Besides its colours, this map differs from deck 1 in locked=1. The right meter above
        // holds locked=0, so the lock belongs to the fader and does not come with the side.
        row("right fader", Template{Type::Fader, Side::Right}, "rightfaderdefault.lfd", 68, Template{Type::Fader, Side::Left},
            {"deck=2", "locked=1", "overselfill=#ffff0000", "overselfillend=#ff543218"}, {});
        row("master fader", Template{Type::Fader, Side::Master}, "masterfaderdefault.lfd", 68, Template{Type::Fader, Side::Left}, {"deck=0"}, {});
        row("left text", Template{Type::Text, Side::Left}, "lefttextdefault.lfd", 20, none, {},
            {"type=text", "texttext=TEXT", "text=#ffffffff", "textweight=50", "width=80"});
        row("right text", Template{Type::Text, Side::Right}, "righttextdefault.lfd", 20, Template{Type::Text, Side::Left}, {"deck=2"}, {});
        // Apart from the changed deck, the seven entries listed are keys that the deck-1 text does
        // not have at all, hence 20 + 7 = 27.
        row("master text", Template{Type::Text, Side::Master}, "mastertextdefault.lfd", 27, Template{Type::Text, Side::Left},
            {"border=#00000000", "borderend=#00000000", "bordergrad=0", "deck=0", "fill=#00000000",
             "fillend=#00000000", "fillgrad=0", "hasup=0"},
            {});
        row("left text group", Template{Type::TextGroup, Side::Left}, "lefttextgroupdefault.lfd", 29, none, {},
            {"type=textgroup", "textgroup1=TEXT 1", "textgroup3=", "textgroupcolor2=#ffbebebe", "grouptext=1"});
        row("right text group", Template{Type::TextGroup, Side::Right}, "righttextgroupdefault.lfd", 29, Template{Type::TextGroup, Side::Left},
            {"deck=2"}, {});
        row("left jog", Template{Type::Jog, Side::Left}, "leftjogdefault.lfd", 56, none, {},
            {"type=jog", "width=100", "customlogo=1", "customjoglogo=0", "faderwidth=5",
             "texttext=://Resources/tnx_logo_rect.png"});
        // This map has one key more than the left jog, 57 against 56, because textalign is missing
        // from the deck-1 map. The ring width changes as well, from 5 to 7.
        row("right jog", Template{Type::Jog, Side::Right}, "rightjogdefault.lfd", 57, Template{Type::Jog, Side::Left},
            QStringList{"deck=2", "faderwidth=7", "textalign=0"} + redRing, {});
        row("left circular visual", Template{Type::RoundMeter, Side::Left}, "leftroundmeterdefault.lfd", 36, none, {},
            {"type=roundmeter", "knobsize=60", "selfill=#ff3eabf3", "selfillend=#ff18324a", "click=nothing"});
        row("right circular visual", Template{Type::RoundMeter, Side::Right}, "rightroundmeterdefault.lfd", 36, Template{Type::RoundMeter, Side::Left},
            {"deck=2", "selfill=#ffff0000"}, {});
        row("left song position", Template{Type::Songpos, Side::Left}, "leftsongposdefault.lfd", 19, none, {},
            {"type=songpos", "cuehascue=1", "cuehasline=0", "cuemarkersize=10", "overselfill=#ff00a5e4"});
        row("right song position", Template{Type::Songpos, Side::Right}, "rightsongposdefault.lfd", 19, Template{Type::Songpos, Side::Left},
            {"deck=2", "fill=#ffe97f81", "overfill=#ff7a0005", "overselfill=#ffe4000d", "selfill=#ffe4000d"}, {});
        // The prefix of the file names follows no rule across the types: the equalizer and the
        // deck knobs start with "t", the round equalizer and the meters do not. The names
        // therefore have to be listed one by one, and a changed name would make users' existing
        // files go unread.
        row("left equalizer", Template{Type::Eq, Side::Left}, "tlefteqdefault.lfd", 15, none, {},
            {"type=eq", "barsnumber=32", "eqbass=2", "eqmirror=0", "orientation=0"});
        row("right equalizer", Template{Type::Eq, Side::Right}, "trighteqdefault.lfd", 15, Template{Type::Eq, Side::Left},
            {"deck=2", "fill=#ffff0000"}, {});
        row("left round equalizer", Template{Type::EqRound, Side::Left}, "lefteqrounddefault.lfd", 14, none, {},
            {"type=eqround", "barsnumber=64", "margin=30", "eqbass=1", "height=200"});
        row("right round equalizer", Template{Type::EqRound, Side::Right}, "righteqrounddefault.lfd", 14, Template{Type::EqRound, Side::Left},
            {"deck=2", "fill=#ffff0000"}, {});
        row("left drop zone", Template{Type::Dropzone, Side::Left}, "leftdropzonedefault.lfd", 19, none, {},
            {"type=dropzone", "fill=#5a285078", "texttext=DECK LEFT DROPZONE", "textsize=20"});
        row("right drop zone", Template{Type::Dropzone, Side::Right}, "rightdropzonedefault.lfd", 19, Template{Type::Dropzone, Side::Left},
            {"deck=2", "fill=#5a782942", "texttext=DECK RIGHT DROPZONE"}, {});
        // From here on a type has one template only, filed under Side::Left. The side says nothing
        // about the deck value in the map: image, browser and logo hold deck=0, the others in this
        // group are built with deck=1.
        row("image", Template{Type::Image, Side::Left}, "imagedefault.lfd", 10, none, {},
            {"type=image", "deck=0", "aspect=1", "texttext=://Resources/pic_icon.png"});
        row("cover", Template{Type::Cover, Side::Left}, "coverdefault.lfd", 17, none, {},
            {"type=cover", "width=80", "border=#ff969696", "texttext=://Resources/cover_image.png"});
        row("video", Template{Type::Video, Side::Left}, "videodefault.lfd", 22, none, {},
            {"type=video", "width=160", "height=90", "aspect=1", "ratio=1", "fill=#ff141414", "borderwd=2"});
        row("scratch", Template{Type::Scratch, Side::Left}, "scratchdefault.lfd", 10, none, {},
            {"type=scratch", "width=500", "height=40", "texttext=://Resources/rizazizazuv_pic.png"});
        row("browser", Template{Type::Browser, Side::Left}, "browserdefault.lfd", 15, none, {},
            {"type=browser", "deck=0", "width=300", "texttext=://Resources/browser_icon_large.png"});
        row("logo", Template{Type::Logo, Side::Left}, "logodefault.lfd", 10, none, {},
            {"type=logo", "deck=0", "width=135", "height=33", "texttext=://Resources/tnxlogo.png"});
        row("square", Template{Type::Square, Side::Left}, "squaredefault.lfd", 16, none, {},
            {"type=square", "width=70", "borderwd=1", "fill=#ff282828", "fillend=#ff464646"});
        row("circular colour visual", Template{Type::ColorRound, Side::Left}, "colorvisualrounddefault.lfd", 10, none, {},
            {"type=colorround", "width=50", "height=50", "fill=#ffffffff", "click=nothing"});
        row("rectangular colour visual", Template{Type::ColorRect, Side::Left}, "colorvisualrectdefault.lfd", 10, none, {},
            {"type=colorrect", "width=50", "height=20", "click=nothing"});
    }

    // Checks a template in two stages. First the folder is empty and the built-in map is compared
    // by size, differences and sample values. Then the template's own file is written, and it must
    // change this template and no other. The order matters, because the file hides the built-in
    // map as soon as it exists.
    void typeTemplates()
    {
        QFETCH(Template, id);
        QFETCH(QString, file);
        QFETCH(int, keys);
        QFETCH(Template, against);
        // The local variable has the name of the helper function and hides it, which is why the
        // call further down is written ::differences.
        QFETCH(QStringList, differences);
        QFETCH(QStringList, holds);
        const Map map = registry::defaults(folder.path(), id.type, id.side);
        QCOMPARE(map.size(), keys);
        QCOMPARE(map.value("group"), QString("0"));
        differences.sort();
        // The rows without a counterpart pass `none` and skip this step. Their empty difference
        // list means "not compared" and not "equal".
        if (against != none)
            QCOMPARE(::differences(registry::defaults(folder.path(), against.type, against.side), map), differences);
        for (const QString &pair : holds) {
            // The first equals sign separates key and value. For "textgroup3=" the value is empty,
            // so the separate contains() check is what proves that the key exists.
            const int eq = pair.indexOf('=');
            QVERIFY2(map.contains(pair.left(eq)), qPrintable(pair));
            QCOMPARE(map.value(pair.left(eq)), pair.mid(eq + 1));
        }
        // The pictures the templates name are compiled in.
        if (map.value("texttext").startsWith(":/"))
            QVERIFY(!QImage(map.value("texttext")).isNull());

        // Its own file replaces it whole, and no other template reads that file.
        QCOMPARE(registry::fileName(id.type, id.side), file);
        // The item line is a project marker that the reader drops, so just one key is left to
        // expect.
        write(file, "fill=#ff010203\nitem=4\n");
        // The parentheses around Map{...} are required: the preprocessor does not treat braces as
        // grouping, so the comma between key and value would split the macro's arguments.
        QCOMPARE(registry::defaults(folder.path(), id.type, id.side), (Map{{"fill", "#ff010203"}}));
        // The other templates must still equal their built-in maps while this file is in place. If
        // two templates were given the same file name, the second one would return the single fill
        // key here and fail.
        for (const Template &other : registry::allTemplates()) {
            if (other != id)
                QCOMPARE(registry::defaults(folder.path(), other.type, other.side),
                         registry::builtin(other.type, other.side));
        }
    }

    // The deck-1 (or only) map of every family, key by key; the deck-2 and
    // master maps are pinned above by their differences from it.
    void builtInMapsInFull_data()
    {
        // The rows list the pairs in any convenient order, because the test puts them into a map
        // before comparing. A key added to a built-in template has to be added here and in the key
        // counts of typeTemplates_data().
        QTest::addColumn<Template>("id");
        QTest::addColumn<QStringList>("pairs");
        QTest::newRow("knob") << Template{Type::Knob, Side::Left} << QStringList{
            "type=knob", "width=50", "height=50", "parent=0", "locked=0", "group=0", "deck=1", "delete=0",
            "remove=0", "posx=0", "posy=0", "borderwd=1", "radius=0", "frommiddle=0", "angle=145",
            "knobsize=70", "ringsize=20", "faderwidth=7", "faderheight=70", "borderring=1", "borderknob=1",
            "borderfader=0", "fillgrad=1", "bordergrad=0", "hasup=1", "selfillgrad=0", "hassel=1",
            "overfillgrad=0", "hasover=1", "overselfillgrad=0", "hasoversel=1", "fill=#ff464646",
            "fillend=#ff141414", "border=#ff000000", "borderend=#ff000000", "selfill=#ff282828",
            "selfillend=#ff282828", "selborder=#ff000000", "selborderend=#ff000000", "overfill=#ff3eabf3",
            "overfillend=#ff3eabf3", "overborder=#ff000000", "overborderend=#ff000000",
            "overselfill=#ff3eabf3", "overselfillend=#ff3eabf3", "overselborder=#ff000000",
            "overselborderend=#ff000000", "textfont=Arial", "textsize=14", "textweight=75", "texttext=",
            "textalign=0", "textaction=", "click=nothing", "rightclick=", "doubleclick=",
        };
        QTest::newRow("linear visual") << Template{Type::Meter, Side::Left} << QStringList{
            "group=0", "deck=1", "type=meter", "orientation=0", "parent=0", "locked=0", "posx=0", "posy=0",
            "width=20", "height=100", "borderwd=1", "radius=0", "cellsnb=6", "margin=80", "cellheight=90",
            "cellradius=1", "cellborderwd=1", "fill=#ff323232", "fillend=#ff323232", "fillgrad=0",
            "border=#ff000000", "borderend=#ff000000", "bordergrad=0", "hasup=1", "selfill=#ff0a0a0a",
            "selfillend=#ff0a0a0a", "selfillgrad=0", "selborder=#ff000000", "selborderend=#ff000000",
            "selbordergrad=0", "hassel=1", "overfill=#ff3eabf3", "overfillend=#ff3eabf3", "overfillgrad=0",
            "overborder=#ff000000", "overborderend=#ff000000", "overbordergrad=0", "hasover=1",
            "text=#ffc8c8c8", "textfont=Arial", "textsize=12", "textweight=75", "texttext=", "textalign=0",
            "click=nothing", "rightclick=", "doubleclick=",
        };
        QTest::newRow("fader") << Template{Type::Fader, Side::Left} << QStringList{
            "group=0", "deck=1", "type=fader", "orientation=0", "parent=0", "locked=0", "posx=0", "posy=0",
            "width=30", "height=100", "faderfdwidth=90", "faderfdheight=10", "faderinwidth=15",
            "faderinheight=90", "faderlinewidth=85", "faderlineheight=10", "borderwd=1", "radius=0",
            "innerborderwd=1", "faderborderwd=1", "lines=7", "faderlinradius=0", "faderinradius=2",
            "faderfdradius=2", "fill=#ff323232", "fillend=#ff323232", "fillgrad=0", "border=#ff000000",
            "borderend=#ff000000", "bordergrad=0", "hasup=1", "selfill=#ffb4b4b4", "selfillend=#ffb4b4b4",
            "selfillgrad=0", "selborder=#ff000000", "selborderend=#ff000000", "selbordergrad=0", "hassel=1",
            "overfill=#ff000000", "overfillend=#ff000000", "overfillgrad=0", "overborder=#ff787878",
            "overborderend=#ff787878", "overbordergrad=0", "hasover=1", "overselfill=#ff3eabf3",
            "overselfillend=#ff18324a", "overselfillgrad=1", "overselborder=#ff000000",
            "overselborderend=#ff000000", "overselbordergrad=0", "hasoversel=1", "faderfill=#ff6e6e6e",
            "faderfillend=#ff0a0a0a", "faderfillgrad=1", "faderborder=#ff000000", "faderborderend=#ff000000",
            "faderbordergrad=0", "hasfader=1", "text=#ffc8c8c8", "textfont=Arial", "textsize=12",
            "textweight=75", "texttext=", "textalign=0", "click=nothing", "rightclick=", "doubleclick=",
        };
        // The click action of text and text group is empty, while the knob, meter and fader above
        // hold "nothing". The two are different values to this test, so they are not
        // interchangeable.
        QTest::newRow("text") << Template{Type::Text, Side::Left} << QStringList{
            "type=text", "deck=1", "parent=0", "group=0", "posx=0", "posy=0", "width=80", "height=20",
            "borderwd=0", "radius=0", "text=#ffffffff", "textfont=Arial", "textsize=14", "textweight=50",
            "texttext=TEXT", "textalign=0", "textaction=", "click=", "rightclick=", "doubleclick=",
        };
        QTest::newRow("text group") << Template{Type::TextGroup, Side::Left} << QStringList{
            "type=textgroup", "deck=1", "parent=0", "group=0", "posx=0", "posy=0", "grouptext=1", "width=80",
            "height=20", "borderwd=0", "radius=0", "textgroupcolor1=#ffffffff", "textgroupcolor2=#ffbebebe",
            "textgroupcolor3=#ffffffff", "textgroupcolor4=#ffbebebe", "textgroup1=TEXT 1",
            "textgroup2=TEXT 2", "textgroup3=", "textgroup4=", "text=#ffffffff", "textfont=Arial",
            "textsize=14", "textweight=50", "texttext=TEXT", "textalign=0", "textaction=", "click=",
            "rightclick=", "doubleclick=",
        };
        // This list has no textalign, which the deck-2 jog does have. Adding it here would also
        // change that row's differences in typeTemplates_data().
        QTest::newRow("jog") << Template{Type::Jog, Side::Left} << QStringList{
            "customjoglogo=0", "textaction=", "joglogoname=", "texttext=://Resources/tnx_logo_rect.png",
            "logoname=", "customlogo=1", "type=jog", "width=100", "height=100", "parent=0", "locked=0",
            "group=0", "deck=1", "posx=0", "posy=0", "borderwd=1", "radius=0", "knobsize=25", "ringsize=20",
            "faderwidth=5", "faderheight=90", "borderring=1", "borderknob=1", "borderfader=0", "fillgrad=0",
            "bordergrad=0", "hasup=1", "selfillgrad=0", "hassel=1", "overfillgrad=0", "hasover=1",
            "overselfillgrad=0", "hasoversel=1", "haslogo=1", "fill=#ff2c2c2c", "fillend=#ff000000",
            "border=#ff000000", "borderend=#ff000000", "selfill=#ff1e1e1e", "selfillend=#ff1e1e1e",
            "selborder=#ff000000", "selborderend=#ff000000", "overfill=#ff3eabf3", "overfillend=#ff3eabf3",
            "overborder=#ff000000", "overborderend=#ff000000", "overselfill=#ff3eabf3",
            "overselfillend=#ff3eabf3", "overselborder=#ff000000", "overselborderend=#ff000000",
            "textfont=Arial", "textsize=14", "textweight=75", "click=nothing", "rightclick=", "doubleclick=",
        };
        QTest::newRow("circular visual") << Template{Type::RoundMeter, Side::Left} << QStringList{
            "type=roundmeter", "deck=1", "parent=0", "locked=0", "group=0", "delete=0", "remove=0", "posx=0",
            "posy=0", "width=70", "height=70", "borderwd=1", "knobsize=60", "hasup=1", "hassel=1",
            "fillgrad=1", "bordergrad=0", "selfillgrad=1", "selbordergrad=0", "fill=#ff464646",
            "fillend=#ff141414", "border=#ff000000", "borderend=#ff000000", "selfill=#ff3eabf3",
            "selfillend=#ff18324a", "selborder=#ff000000", "selborderend=#ff000000", "textfont=Arial",
            "textsize=14", "textweight=75", "texttext=", "textalign=0", "textaction=", "click=nothing",
            "rightclick=", "doubleclick=",
        };
        QTest::newRow("song position") << Template{Type::Songpos, Side::Left} << QStringList{
            "type=songpos", "deck=1", "parent=0", "group=0", "posx=0", "posy=0", "width=300", "height=30",
            "borderwd=0", "radius=0", "cuehascue=1", "cuehascuedown=0", "cuehasline=0", "cuemarkersize=10",
            "cuemarkerline=2", "fill=#ff7fc8e9", "selfill=#ff00a5e4", "overfill=#ff00567a",
            "overselfill=#ff00a5e4",
        };
        QTest::newRow("equalizer") << Template{Type::Eq, Side::Left} << QStringList{
            "type=eq", "deck=1", "parent=0", "locked=0", "group=0", "posx=0", "posy=0", "width=300",
            "height=60", "orientation=0", "barsnumber=32", "barswidth=60", "eqbass=2", "eqmirror=0",
            "fill=#ff3eabf3",
        };
        QTest::newRow("round equalizer") << Template{Type::EqRound, Side::Left} << QStringList{
            "type=eqround", "deck=1", "parent=0", "locked=0", "group=0", "posx=0", "posy=0", "width=200",
            "height=200", "margin=30", "barsnumber=64", "barswidth=30", "eqbass=1", "fill=#ff3eabf3",
        };
        QTest::newRow("drop zone") << Template{Type::Dropzone, Side::Left} << QStringList{
            "type=dropzone", "deck=1", "parent=0", "group=0", "posx=0", "posy=0", "width=300", "height=200",
            "borderwd=2", "fillgrad=0", "bordergrad=0", "fill=#5a285078", "border=#ff646464",
            "text=#ffc8c8c8", "textalign=0", "textfont=Arial", "textsize=20", "texttext=DECK LEFT DROPZONE",
            "textweight=75",
        };
        QTest::newRow("image") << Template{Type::Image, Side::Left} << QStringList{
            "type=image", "deck=0", "parent=0", "group=0", "posx=0", "posy=0", "width=50", "height=50",
            "texttext=://Resources/pic_icon.png", "aspect=1",
        };
        QTest::newRow("cover") << Template{Type::Cover, Side::Left} << QStringList{
            "type=cover", "deck=1", "parent=0", "group=0", "posx=0", "posy=0", "width=80", "height=80",
            "texttext=://Resources/cover_image.png", "borderwd=2", "radius=0", "fillgrad=0", "bordergrad=0",
            "fill=#ff000000", "fillend=#ff141414", "border=#ff969696", "borderend=#ff000000",
        };
        QTest::newRow("video") << Template{Type::Video, Side::Left} << QStringList{
            "type=video", "deck=1", "parent=0", "group=0", "posx=0", "posy=0", "width=160", "height=90",
            "texttext=://Resources/video_image.png", "borderwd=2", "radius=0", "aspect=1", "ratio=1",
            "fillgrad=0", "bordergrad=0", "fill=#ff141414", "fillend=#ff141414", "border=#ff646464",
            "borderend=#ff000000", "click=nothing", "rightclick=", "doubleclick=",
        };
        QTest::newRow("scratch") << Template{Type::Scratch, Side::Left} << QStringList{
            "type=scratch", "deck=1", "parent=0", "group=0", "posx=0", "posy=0", "width=500", "height=40",
            "texttext=://Resources/rizazizazuv_pic.png", "fill=#ffffffff",
        };
        QTest::newRow("browser") << Template{Type::Browser, Side::Left} << QStringList{
            "type=browser", "deck=0", "parent=0", "group=0", "posx=0", "posy=0", "width=300", "height=200",
            "texttext=://Resources/browser_icon_large.png", "borderwd=2", "fillgrad=0", "fill=#ff141414",
            "fillend=#ff141414", "border=#ff646464", "borderend=#ff000000",
        };
        QTest::newRow("logo") << Template{Type::Logo, Side::Left} << QStringList{
            "type=logo", "deck=0", "parent=0", "group=0", "posx=0", "posy=0", "width=135", "height=33",
            "texttext=://Resources/tnxlogo.png", "aspect=1",
        };
        QTest::newRow("square") << Template{Type::Square, Side::Left} << QStringList{
            "type=square", "deck=1", "parent=0", "group=0", "posx=0", "posy=0", "width=70", "height=70",
            "borderwd=1", "radius=0", "fillgrad=0", "bordergrad=0", "fill=#ff282828", "fillend=#ff464646",
            "border=#ff000000", "borderend=#ff000000",
        };
        QTest::newRow("circular colour visual") << Template{Type::ColorRound, Side::Left} << QStringList{
            "type=colorround", "deck=1", "parent=0", "group=0", "posx=0", "posy=0", "width=50", "height=50",
            "fill=#ffffffff", "click=nothing",
        };
        QTest::newRow("rectangular colour visual") << Template{Type::ColorRect, Side::Left} << QStringList{
            "type=colorrect", "deck=1", "parent=0", "group=0", "posx=0", "posy=0", "width=50", "height=20",
            "fill=#ffffffff", "click=nothing",
        };
    }

    // Builds the expected map from the row's pairs and compares it with the built-in template
    // directly. registry::builtin() takes no folder, so user files play no part here.
    void builtInMapsInFull()
    {
        QFETCH(Template, id);
        QFETCH(QStringList, pairs);
        Map expected;
        for (const QString &pair : pairs) {
            const int eq = pair.indexOf('=');
            expected.insert(pair.left(eq), pair.mid(eq + 1));
        }
        // A key listed twice would overwrite its first entry without notice, leaving the map
        // smaller than the list. With "fill=a" and "fill=b" the map has 1 entry against 2 pairs,
        // so the slip in the table is reported here.
        QCOMPARE(expected.size(), pairs.size());
        const Map map = registry::builtin(id.type, id.side);
        // The difference list covers both directions, changed or extra keys and missing ones, so
        // an empty list means that the two maps are equal.
        QCOMPARE(differences(expected, map), QStringList());
    }

    // The group element has no user template. Files are written under two likely names, with and
    // without the leading "t", and the built-in map must come back all the same: had either been
    // read, fill would be "red".
    void groupElementTemplate()
    {
        write("complexdefault.lfd", "fill=red\n");
        write("tcomplexdefault.lfd", "fill=red\n");
        const Map expected = {{"type", "complex"},   {"borderwd", "1"},  {"fill", "#00000000"},
                              {"border", "#ffffffff"}, {"textfont", "Arial"}, {"textsize", "14"},
                              {"textweight", "75"}};
        QCOMPARE(templates::complex(), expected);
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated moc
// code has to be included after the class definition. Keep that include at the end of the file.
LUMAFORM_TEST_MAIN(TstTemplates)
#include "tst_templates.moc"
