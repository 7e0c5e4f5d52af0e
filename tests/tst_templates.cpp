// Default templates: the built-in button, background and group element maps,
// the lookup of user template files and what a hostile template file can do.
#include "testenv.h"

#include "elements/templates.h"

#include <QDir>
#include <sys/stat.h>

using templates::Map;
using templates::Side;

Q_DECLARE_METATYPE(templates::Side)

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
