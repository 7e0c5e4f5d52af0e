// Default templates: the built-in button, background and group element maps,
// the lookup of user template files and what a hostile template file can do.
#include "testenv.h"

#include "elements/templates.h"

#include <QDir>
#include <sys/stat.h>

using templates::Map;
using templates::Side;

Q_DECLARE_METATYPE(templates::Side)
Q_DECLARE_METATYPE(templates::Id)

namespace {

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
    QStringList out;
    for (auto it = other.begin(); it != other.end(); ++it) {
        if (!base.contains(it.key()) || base.value(it.key()) != it.value())
            out << it.key() + "=" + it.value();
    }
    for (auto it = base.begin(); it != base.end(); ++it) {
        if (!other.contains(it.key()))
            out << it.key();
    }
    out.sort();
    return out;
}

} // namespace

class TstTemplates : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;

    QString path(const QString &name) const { return folder.path() + "/" + name; }
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

private slots:
    void init()
    {
        QDir dir(folder.path());
        for (const QString &entry : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
            if (!dir.remove(entry))
                QDir(path(entry)).removeRecursively();
        }
    }

    void deck1ButtonMap()
    {
        QCOMPARE(templates::button(folder.path(), Side::Left, false), deck1Button);
    }

    void buttonVariants_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<bool>("round");
        QTest::addColumn<int>("keys");
        QTest::addColumn<QStringList>("against_deck1");

        const QStringList round = {"height=50", "type=roundbutton", "width=50"};
        const QStringList deck2 = {"deck=2", "overfill=#ffeb647b", "overselfill=#ffff0000", "selfill=#ffff0000"};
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
        auto sorted = [](QStringList l) {
            l.sort();
            return l;
        };
        QTest::newRow("deck 1") << Side::Left << false << 54 << QStringList();
        QTest::newRow("deck 1 round") << Side::Left << true << 54 << round;
        QTest::newRow("deck 2") << Side::Right << false << 54 << deck2;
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
        const Map map = templates::button(folder.path(), side, round);
        QCOMPARE(map.size(), keys);
        QCOMPARE(differences(deck1Button, map), against_deck1);
    }

    void templatesAreFreshMaps()
    {
        Map first = templates::button(folder.path(), Side::Left, false);
        first.insert("fill", "#ff00ff00");
        QCOMPARE(templates::button(folder.path(), Side::Left, false).value("fill"), QString("#ff464646"));
    }

    void userFileReplacesItsTemplateOnly_data()
    {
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
        write(file, "fill=#ff010203\r\nwidth=90\r\n");
        const Map expected = {{"fill", "#ff010203"}, {"width", "90"}};
        QCOMPARE(templates::button(folder.path(), side, false), expected);
        for (Side other : {Side::Left, Side::Right, Side::Master}) {
            if (other != side)
                QCOMPARE(templates::button(folder.path(), other, false).size(), other == Side::Master ? 52 : 54);
        }
        // Taking the file away brings the built-in map back at the next call.
        QVERIFY(QFile::remove(path(file)));
        QCOMPARE(templates::button(folder.path(), side, false).value("fill"), QString("#ff464646"));
    }

    void roundStep_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("round");
        QTest::addColumn<Map>("expected");
        const QByteArray wide = "width=80\nheight=30\ntype=button\n";
        QTest::newRow("round file") << wide << true
                                    << Map{{"width", "80"}, {"height", "80"}, {"type", "roundbutton"}};
        QTest::newRow("plain file") << wide << false
                                    << Map{{"width", "80"}, {"height", "30"}, {"type", "button"}};
        QTest::newRow("round file without width")
            << QByteArray("height=30\nfill=red\n") << true
            << Map{{"height", ""}, {"type", "roundbutton"}, {"fill", "red"}};
        QTest::newRow("plain file keeps any type") << QByteArray("type=knob\n") << false
                                                   << Map{{"type", "knob"}};
    }

    void roundStep()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, round);
        QFETCH(Map, expected);
        write("tleftbuttondefault.lfd", file);
        QCOMPARE(templates::button(folder.path(), Side::Left, round), expected);
    }

    void hostileTemplateFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Map>("expected");
        QTest::newRow("line without equals skipped")
            << QByteArray("fill=red\njunk\n\nwidth=5\n") << Map{{"fill", "red"}, {"width", "5"}};
        QTest::newRow("value keeps later equals")
            << QByteArray("click=a=b==c\n") << Map{{"click", "a=b==c"}};
        QTest::newRow("empty value") << QByteArray("texttext=\n") << Map{{"texttext", ""}};
        QTest::newRow("later line wins") << QByteArray("fill=red\nfill=blue\n") << Map{{"fill", "blue"}};
        QTest::newRow("spaces belong to key and value")
            << QByteArray("fill = red \n") << Map{{"fill ", " red "}};
        QTest::newRow("CR LF and LF") << QByteArray("a=1\r\nb=2\nc=3") << Map{{"a", "1"}, {"b", "2"}, {"c", "3"}};
        QTest::newRow("project block markers dropped")
            << QByteArray("item=7\nuseritem=1\ncomplex=4\npanel=2\nITEM=9\nfill=red\n")
            << Map{{"ITEM", "9"}, {"fill", "red"}};
        QTest::newRow("block of a deleted element")
            << QByteArray("remove=1\ndelete=1\nfill=red\n")
            << Map{{"remove", "0"}, {"delete", "0"}, {"fill", "red"}};
        QTest::newRow("odd deletion marks")
            << QByteArray("remove=01\ndelete=\n") << Map{{"remove", "0"}, {"delete", "0"}};
        QTest::newRow("empty file is an empty template") << QByteArray() << Map();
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
            QCOMPARE(mkfifo(QFile::encodeName(path(name)).constData(), 0600), 0);
        } else {
            write(name, "fill=red\n" + QByteArray(2 * 1024 * 1024, 'x'));
        }
        // A pipe without a writer must not block the palette.
        QCOMPARE(templates::button(folder.path(), Side::Left, false), deck1Button);
        Map round = deck1Button;
        round.insert("type", "roundbutton");
        round.insert("width", "50");
        round.insert("height", "50");
        QCOMPARE(templates::button(folder.path(), Side::Left, true), round);
    }

    void backgroundTemplate()
    {
        const Map expected = {{"type", "back"},    {"posx", "0"},      {"posy", "0"},
                              {"width", "1920"},   {"height", "1080"}, {"fill", "#464646"},
                              {"selfill", "#646464"}, {"hasimage", "0"}, {"imagepath", ""},
                              {"imagename", ""},   {"imagezoom", "0"}};
        QCOMPARE(templates::background(folder.path(), 1920, 1080, "#464646", "#646464"), expected);
        // Missing settings give empty colours.
        const Map bare = templates::background(folder.path(), 800, 600, QString(), QString());
        QCOMPARE(bare.value("width"), QString("800"));
        QVERIFY(bare.contains("fill"));
        QCOMPARE(bare.value("fill"), QString());

        write("tbackgrounddefault.lfd", "fill=#ff102030\n");
        QCOMPARE(templates::background(folder.path(), 1920, 1080, "#464646", "#646464"),
                 (Map{{"fill", "#ff102030"}}));
        // The background block of a saved project serves as it stands.
        write("tbackgrounddefault.lfd", "type=back\r\nwidth=800\r\nheight=600\r\nitem=0\r\n");
        QCOMPARE(templates::background(folder.path(), 1920, 1080, "#464646", "#646464"),
                 (Map{{"type", "back"}, {"width", "800"}, {"height", "600"}}));
    }

    // Every other family: its size, how its deck-2 and master maps differ
    // from deck 1, a few telling values, and the file that replaces it.
    void typeTemplates_data()
    {
        using templates::Id;
        QTest::addColumn<Id>("id");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("keys");
        QTest::addColumn<int>("against"); // the Id this map is compared with, -1: none
        QTest::addColumn<QStringList>("differences");
        QTest::addColumn<QStringList>("holds");

        auto row = [](const char *name, Id id, const char *file, int keys, int against, const QStringList &diff,
                      const QStringList &holds) {
            QTest::newRow(name) << id << QString(file) << keys << against << diff << holds;
        };
        const int none = -1;
        const QStringList redRing = {"overfill=#ffff0000", "overfillend=#ffff0000", "overselfill=#ffff0000",
                                     "overselfillend=#ffff0000"};
        row("left knob", Id::LeftKnob, "tleftknobdefault.lfd", 56, none, {},
            {"type=knob", "width=50", "height=50", "angle=145", "deck=1", "frommiddle=0"});
        row("right knob", Id::RightKnob, "trightknobdefault.lfd", 56, int(Id::LeftKnob),
            QStringList{"deck=2"} + redRing, {});
        row("master knob", Id::MasterKnob, "masterknobdefault.lfd", 53, int(Id::LeftKnob),
            {"deck=0", "delete", "frommiddle", "remove"}, {});
        row("left meter", Id::LeftVumeter, "leftvumeterdefault.lfd", 47, none, {},
            {"type=meter", "cellsnb=6", "margin=80", "cellheight=90", "overfill=#ff3eabf3"});
        row("right meter", Id::RightVumeter, "rightvumeterdefault.lfd", 47, int(Id::LeftVumeter),
            {"deck=2", "overfill=#ffff0000", "overfillend=#ffff0000"}, {"locked=0"});
        row("master meter", Id::MasterVumeter, "mastervumeterdefault.lfd", 47, int(Id::LeftVumeter), {"deck=0"},
            {});
        row("left fader", Id::LeftFader, "leftfaderdefault.lfd", 68, none, {},
            {"type=fader", "width=30", "lines=7", "faderlinradius=0", "faderfillgrad=1", "hasfader=1"});
        row("right fader", Id::RightFader, "rightfaderdefault.lfd", 68, int(Id::LeftFader),
            {"deck=2", "locked=1", "overselfill=#ffff0000", "overselfillend=#ff543218"}, {});
        row("master fader", Id::MasterFader, "masterfaderdefault.lfd", 68, int(Id::LeftFader), {"deck=0"}, {});
        row("left text", Id::LeftText, "lefttextdefault.lfd", 20, none, {},
            {"type=text", "texttext=TEXT", "text=#ffffffff", "textweight=50", "width=80"});
        row("right text", Id::RightText, "righttextdefault.lfd", 20, int(Id::LeftText), {"deck=2"}, {});
        row("master text", Id::MasterText, "mastertextdefault.lfd", 27, int(Id::LeftText),
            {"border=#00000000", "borderend=#00000000", "bordergrad=0", "deck=0", "fill=#00000000",
             "fillend=#00000000", "fillgrad=0", "hasup=0"},
            {});
        row("left text group", Id::LeftTextGroup, "lefttextgroupdefault.lfd", 29, none, {},
            {"type=textgroup", "textgroup1=TEXT 1", "textgroup3=", "textgroupcolor2=#ffbebebe", "grouptext=1"});
        row("right text group", Id::RightTextGroup, "righttextgroupdefault.lfd", 29, int(Id::LeftTextGroup),
            {"deck=2"}, {});
        row("left jog", Id::LeftJog, "leftjogdefault.lfd", 56, none, {},
            {"type=jog", "width=100", "customlogo=1", "customjoglogo=0", "faderwidth=5",
             "texttext=://Resources/tnx_logo_rect.png"});
        row("right jog", Id::RightJog, "rightjogdefault.lfd", 57, int(Id::LeftJog),
            QStringList{"deck=2", "faderwidth=7", "textalign=0"} + redRing, {});
        row("left circular visual", Id::LeftRoundMeter, "leftroundmeterdefault.lfd", 36, none, {},
            {"type=roundmeter", "knobsize=60", "selfill=#ff3eabf3", "selfillend=#ff18324a", "click=nothing"});
        row("right circular visual", Id::RightRoundMeter, "rightroundmeterdefault.lfd", 36, int(Id::LeftRoundMeter),
            {"deck=2", "selfill=#ffff0000"}, {});
        row("left song position", Id::LeftSongpos, "leftsongposdefault.lfd", 19, none, {},
            {"type=songpos", "cuehascue=1", "cuehasline=0", "cuemarkersize=10", "overselfill=#ff00a5e4"});
        row("right song position", Id::RightSongpos, "rightsongposdefault.lfd", 19, int(Id::LeftSongpos),
            {"deck=2", "fill=#ffe97f81", "overfill=#ff7a0005", "overselfill=#ffe4000d", "selfill=#ffe4000d"}, {});
        row("left equalizer", Id::LeftEq, "tlefteqdefault.lfd", 15, none, {},
            {"type=eq", "barsnumber=32", "eqbass=2", "eqmirror=0", "orientation=0"});
        row("right equalizer", Id::RightEq, "trighteqdefault.lfd", 15, int(Id::LeftEq),
            {"deck=2", "fill=#ffff0000"}, {});
        row("left round equalizer", Id::LeftEqRound, "lefteqrounddefault.lfd", 14, none, {},
            {"type=eqround", "barsnumber=64", "margin=30", "eqbass=1", "height=200"});
        row("right round equalizer", Id::RightEqRound, "righteqrounddefault.lfd", 14, int(Id::LeftEqRound),
            {"deck=2", "fill=#ffff0000"}, {});
        row("left drop zone", Id::LeftDropzone, "leftdropzonedefault.lfd", 19, none, {},
            {"type=dropzone", "fill=#5a285078", "texttext=DECK LEFT DROPZONE", "textsize=20"});
        row("right drop zone", Id::RightDropzone, "rightdropzonedefault.lfd", 19, int(Id::LeftDropzone),
            {"deck=2", "fill=#5a782942", "texttext=DECK RIGHT DROPZONE"}, {});
        row("image", Id::Image, "imagedefault.lfd", 10, none, {},
            {"type=image", "deck=0", "aspect=1", "texttext=://Resources/pic_icon.png"});
        row("cover", Id::Cover, "coverdefault.lfd", 17, none, {},
            {"type=cover", "width=80", "border=#ff969696", "texttext=://Resources/cover_image.png"});
        row("video", Id::Video, "videodefault.lfd", 22, none, {},
            {"type=video", "width=160", "height=90", "aspect=1", "ratio=1", "fill=#ff141414", "borderwd=2"});
        row("scratch", Id::Scratch, "scratchdefault.lfd", 10, none, {},
            {"type=scratch", "width=500", "height=40", "texttext=://Resources/rizazizazuv_pic.png"});
        row("browser", Id::Browser, "browserdefault.lfd", 15, none, {},
            {"type=browser", "deck=0", "width=300", "texttext=://Resources/browser_icon_large.png"});
        row("logo", Id::Logo, "logodefault.lfd", 10, none, {},
            {"type=logo", "deck=0", "width=135", "height=33", "texttext=://Resources/tnxlogo.png"});
        row("square", Id::Square, "squaredefault.lfd", 16, none, {},
            {"type=square", "width=70", "borderwd=1", "fill=#ff282828", "fillend=#ff464646"});
        row("circular colour visual", Id::ColorVisualRound, "colorvisualrounddefault.lfd", 10, none, {},
            {"type=colorround", "width=50", "height=50", "fill=#ffffffff", "click=nothing"});
        row("rectangular colour visual", Id::ColorVisualRect, "colorvisualrectdefault.lfd", 10, none, {},
            {"type=colorrect", "width=50", "height=20", "click=nothing"});
    }

    void typeTemplates()
    {
        QFETCH(templates::Id, id);
        QFETCH(QString, file);
        QFETCH(int, keys);
        QFETCH(int, against);
        QFETCH(QStringList, differences);
        QFETCH(QStringList, holds);
        const Map map = templates::get(folder.path(), id);
        QCOMPARE(map.size(), keys);
        QCOMPARE(map.value("group"), QString("0"));
        differences.sort();
        if (against >= 0)
            QCOMPARE(::differences(templates::get(folder.path(), templates::Id(against)), map), differences);
        for (const QString &pair : holds) {
            const int eq = pair.indexOf('=');
            QVERIFY2(map.contains(pair.left(eq)), qPrintable(pair));
            QCOMPARE(map.value(pair.left(eq)), pair.mid(eq + 1));
        }
        // The pictures the templates name are compiled in.
        if (map.value("texttext").startsWith(":/"))
            QVERIFY(!QImage(map.value("texttext")).isNull());

        // Its own file replaces it whole, and no other template reads that file.
        QCOMPARE(templates::fileName(id), file);
        write(file, "fill=#ff010203\nitem=4\n");
        QCOMPARE(templates::get(folder.path(), id), (Map{{"fill", "#ff010203"}}));
        for (int other = 0; other <= int(templates::Id::RightDropzone); ++other) {
            if (templates::Id(other) != id)
                QCOMPARE(templates::get(folder.path(), templates::Id(other)), templates::builtin(templates::Id(other)));
        }
    }

    // The deck-1 (or only) map of every family, key by key; the deck-2 and
    // master maps are pinned above by their differences from it.
    void builtInMapsInFull_data()
    {
        using templates::Id;
        QTest::addColumn<Id>("id");
        QTest::addColumn<QStringList>("pairs");
        QTest::newRow("knob") << Id::LeftKnob << QStringList{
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
        QTest::newRow("linear visual") << Id::LeftVumeter << QStringList{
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
        QTest::newRow("fader") << Id::LeftFader << QStringList{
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
        QTest::newRow("text") << Id::LeftText << QStringList{
            "type=text", "deck=1", "parent=0", "group=0", "posx=0", "posy=0", "width=80", "height=20",
            "borderwd=0", "radius=0", "text=#ffffffff", "textfont=Arial", "textsize=14", "textweight=50",
            "texttext=TEXT", "textalign=0", "textaction=", "click=", "rightclick=", "doubleclick=",
        };
        QTest::newRow("text group") << Id::LeftTextGroup << QStringList{
            "type=textgroup", "deck=1", "parent=0", "group=0", "posx=0", "posy=0", "grouptext=1", "width=80",
            "height=20", "borderwd=0", "radius=0", "textgroupcolor1=#ffffffff", "textgroupcolor2=#ffbebebe",
            "textgroupcolor3=#ffffffff", "textgroupcolor4=#ffbebebe", "textgroup1=TEXT 1",
            "textgroup2=TEXT 2", "textgroup3=", "textgroup4=", "text=#ffffffff", "textfont=Arial",
            "textsize=14", "textweight=50", "texttext=TEXT", "textalign=0", "textaction=", "click=",
            "rightclick=", "doubleclick=",
        };
        QTest::newRow("jog") << Id::LeftJog << QStringList{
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
        QTest::newRow("circular visual") << Id::LeftRoundMeter << QStringList{
            "type=roundmeter", "deck=1", "parent=0", "locked=0", "group=0", "delete=0", "remove=0", "posx=0",
            "posy=0", "width=70", "height=70", "borderwd=1", "knobsize=60", "hasup=1", "hassel=1",
            "fillgrad=1", "bordergrad=0", "selfillgrad=1", "selbordergrad=0", "fill=#ff464646",
            "fillend=#ff141414", "border=#ff000000", "borderend=#ff000000", "selfill=#ff3eabf3",
            "selfillend=#ff18324a", "selborder=#ff000000", "selborderend=#ff000000", "textfont=Arial",
            "textsize=14", "textweight=75", "texttext=", "textalign=0", "textaction=", "click=nothing",
            "rightclick=", "doubleclick=",
        };
        QTest::newRow("song position") << Id::LeftSongpos << QStringList{
            "type=songpos", "deck=1", "parent=0", "group=0", "posx=0", "posy=0", "width=300", "height=30",
            "borderwd=0", "radius=0", "cuehascue=1", "cuehascuedown=0", "cuehasline=0", "cuemarkersize=10",
            "cuemarkerline=2", "fill=#ff7fc8e9", "selfill=#ff00a5e4", "overfill=#ff00567a",
            "overselfill=#ff00a5e4",
        };
        QTest::newRow("equalizer") << Id::LeftEq << QStringList{
            "type=eq", "deck=1", "parent=0", "locked=0", "group=0", "posx=0", "posy=0", "width=300",
            "height=60", "orientation=0", "barsnumber=32", "barswidth=60", "eqbass=2", "eqmirror=0",
            "fill=#ff3eabf3",
        };
        QTest::newRow("round equalizer") << Id::LeftEqRound << QStringList{
            "type=eqround", "deck=1", "parent=0", "locked=0", "group=0", "posx=0", "posy=0", "width=200",
            "height=200", "margin=30", "barsnumber=64", "barswidth=30", "eqbass=1", "fill=#ff3eabf3",
        };
        QTest::newRow("drop zone") << Id::LeftDropzone << QStringList{
            "type=dropzone", "deck=1", "parent=0", "group=0", "posx=0", "posy=0", "width=300", "height=200",
            "borderwd=2", "fillgrad=0", "bordergrad=0", "fill=#5a285078", "border=#ff646464",
            "text=#ffc8c8c8", "textalign=0", "textfont=Arial", "textsize=20", "texttext=DECK LEFT DROPZONE",
            "textweight=75",
        };
        QTest::newRow("image") << Id::Image << QStringList{
            "type=image", "deck=0", "parent=0", "group=0", "posx=0", "posy=0", "width=50", "height=50",
            "texttext=://Resources/pic_icon.png", "aspect=1",
        };
        QTest::newRow("cover") << Id::Cover << QStringList{
            "type=cover", "deck=1", "parent=0", "group=0", "posx=0", "posy=0", "width=80", "height=80",
            "texttext=://Resources/cover_image.png", "borderwd=2", "radius=0", "fillgrad=0", "bordergrad=0",
            "fill=#ff000000", "fillend=#ff141414", "border=#ff969696", "borderend=#ff000000",
        };
        QTest::newRow("video") << Id::Video << QStringList{
            "type=video", "deck=1", "parent=0", "group=0", "posx=0", "posy=0", "width=160", "height=90",
            "texttext=://Resources/video_image.png", "borderwd=2", "radius=0", "aspect=1", "ratio=1",
            "fillgrad=0", "bordergrad=0", "fill=#ff141414", "fillend=#ff141414", "border=#ff646464",
            "borderend=#ff000000", "click=nothing", "rightclick=", "doubleclick=",
        };
        QTest::newRow("scratch") << Id::Scratch << QStringList{
            "type=scratch", "deck=1", "parent=0", "group=0", "posx=0", "posy=0", "width=500", "height=40",
            "texttext=://Resources/rizazizazuv_pic.png", "fill=#ffffffff",
        };
        QTest::newRow("browser") << Id::Browser << QStringList{
            "type=browser", "deck=0", "parent=0", "group=0", "posx=0", "posy=0", "width=300", "height=200",
            "texttext=://Resources/browser_icon_large.png", "borderwd=2", "fillgrad=0", "fill=#ff141414",
            "fillend=#ff141414", "border=#ff646464", "borderend=#ff000000",
        };
        QTest::newRow("logo") << Id::Logo << QStringList{
            "type=logo", "deck=0", "parent=0", "group=0", "posx=0", "posy=0", "width=135", "height=33",
            "texttext=://Resources/tnxlogo.png", "aspect=1",
        };
        QTest::newRow("square") << Id::Square << QStringList{
            "type=square", "deck=1", "parent=0", "group=0", "posx=0", "posy=0", "width=70", "height=70",
            "borderwd=1", "radius=0", "fillgrad=0", "bordergrad=0", "fill=#ff282828", "fillend=#ff464646",
            "border=#ff000000", "borderend=#ff000000",
        };
        QTest::newRow("circular colour visual") << Id::ColorVisualRound << QStringList{
            "type=colorround", "deck=1", "parent=0", "group=0", "posx=0", "posy=0", "width=50", "height=50",
            "fill=#ffffffff", "click=nothing",
        };
        QTest::newRow("rectangular colour visual") << Id::ColorVisualRect << QStringList{
            "type=colorrect", "deck=1", "parent=0", "group=0", "posx=0", "posy=0", "width=50", "height=20",
            "fill=#ffffffff", "click=nothing",
        };
    }

    void builtInMapsInFull()
    {
        QFETCH(templates::Id, id);
        QFETCH(QStringList, pairs);
        Map expected;
        for (const QString &pair : pairs) {
            const int eq = pair.indexOf('=');
            expected.insert(pair.left(eq), pair.mid(eq + 1));
        }
        QCOMPARE(expected.size(), pairs.size());
        const Map map = templates::builtin(id);
        QCOMPARE(differences(expected, map), QStringList());
    }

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

LUMAFORM_TEST_MAIN(TstTemplates)
#include "tst_templates.moc"
