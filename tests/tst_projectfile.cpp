// The project file without the window: exact bytes written, and what the
// reader accepts, rejects and resets.
#include "testenv.h"
#include "plainversions.h"
#include "testfiles.h"

#include "elements/keys.h"
#include "elements/registry.h"
#include "files/keyvalue.h"
#include "files/projectfile.h"

#include <functional>

using projectfile::Map;
using projectfile::Project;

// These two types are columns of the data tables below. QTest passes each column through a
// QVariant, which needs the type declared as a metatype, and the macro has to stand outside any
// namespace, so it comes before the unnamed one.
Q_DECLARE_METATYPE(QList<Map>)
Q_DECLARE_METATYPE(QVector<QStringList>)

namespace {

// A small background map that the reader takes as element 0, which must have the type "back". The
// writer tests use it too, where its keys come out sorted: height, type, width.
Map back()
{
    return {{"type", "back"}, {"width", "1920"}, {"height", "1080"}};
}

// Builds a map with the defaults of a deck-1 element that is nobody's twin, then lays the extra
// pairs over them. For example, element("button", {{"deck", "2"}, {"parent", "1"}}) ends with deck
// 2 and parent 1, not with the defaults.
Map element(const QString &type, const Map &extra = {})
{
    Map m{{"type", type}, {"deck", "1"}, {"parent", "0"}};
    // QMap::insert replaces the value of a key that is already there, so extra wins over the
    // defaults. Inserting in the other order would undo the overrides.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        m.insert(it.key(), it.value());
    return m;
}

// Only the tail of the background block; withBack puts the type and width lines before it. The
// keys are not in sorted order and the lines end in LF, so this text suits reader tests but is not
// what a write gives. backBlockFull holds the sorted form.
const QByteArray backBlock = "height=1080\nitem=0\n";

// A project text: the background block followed by the given lines.
QString withBack(const QByteArray &rest)
{
    // The rest starts on a fresh line and so belongs to element 1 onwards. The bytes are decoded
    // as UTF-8 here, without keyvalue::decode, so a byte that is not valid UTF-8 reaches the
    // reader as the replacement character.
    return QString::fromUtf8("type=back\nwidth=1920\n" + backBlock + rest);
}

// Every way the store's lists change between two saves.
using Edit = std::function<void(QList<Map> &, QList<Map> &, QVector<QStringList> &)>;
// The edits index the lists directly, up to e[4], and so need the five elements that
// keptBlocksGiveTheBytesOfAFreshWrite sets up. Several also count on its values, such as the
// itemname and fill of element 1. Changing that project means checking this table.
const QVector<QPair<const char *, Edit>> &edits()
{
    static const QVector<QPair<const char *, Edit>> table = {
        {"nothing", [](QList<Map> &, QList<Map> &, QVector<QStringList> &) {}},
        {"value changed", [](QList<Map> &e, QList<Map> &, QVector<QStringList> &) { e[1].insert("fill", "#ff0000ff"); }},
        {"key added", [](QList<Map> &e, QList<Map> &, QVector<QStringList> &) { e[3].insert("angle", "270"); }},
        {"key removed", [](QList<Map> &e, QList<Map> &, QVector<QStringList> &) { e[1].remove("itemname"); }},
        {"all keys removed", [](QList<Map> &e, QList<Map> &, QVector<QStringList> &) { e[4].clear(); }},
        {"line breaks in a value",
         [](QList<Map> &e, QList<Map> &, QVector<QStringList> &) { e[4].insert("texttext", "x\r\ny"); }},
        {"structural key written",
         [](QList<Map> &e, QList<Map> &, QVector<QStringList> &) { e[2].insert("item", "9"); }},
        {"changed and changed back",
         [](QList<Map> &e, QList<Map> &, QVector<QStringList> &) {
             // The second value is the fill element 1 started with, so the map ends equal to the
             // one already written although it was written to twice. The bytes must come out the
             // same as before the edit.
             e[1].insert("fill", "x");
             e[1].insert("fill", "#ff000000");
         }},
        {"replaced by another element's map",
         [](QList<Map> &e, QList<Map> &, QVector<QStringList> &) { e[3] = e[1]; }},
        {"written through a copy",
         [](QList<Map> &e, QList<Map> &, QVector<QStringList> &) {
             // The insert changes only the copy, and element 2 gets the new posx through the
             // assignment after it. A change that arrives as a whole new map must be noticed just
             // like one made in place.
             Map copy = e[2];
             copy.insert("posx", "5");
             e[2] = copy;
         }},
        {"element appended",
         [](QList<Map> &e, QList<Map> &, QVector<QStringList> &) { e.append(element("fader")); }},
        {"element inserted before others",
         [](QList<Map> &e, QList<Map> &, QVector<QStringList> &) { e.insert(2, element("meter")); }},
        {"elements dropped", [](QList<Map> &e, QList<Map> &, QVector<QStringList> &) { e = e.mid(0, 2); }},
        {"whole project replaced",
         [](QList<Map> &e, QList<Map> &, QVector<QStringList> &) { e = {back(), element("jog")}; }},
        {"panel added",
         [](QList<Map> &, QList<Map> &p, QVector<QStringList> &m) {
             // Panels and members are parallel lists, where members[i] belongs to panels[i], so an
             // added panel needs its member list in the same edit.
             p.append(Map{{"name", "Q"}, {"visibility", "false"}, {"hidden", "1"}});
             m.append(QStringList{"3", "4"});
         }},
    };
    return table;
}

} // namespace

// Each slot ending in _data fills a table, and the slot of the same name runs once per row. The
// free write() is pinned to literal bytes first and then serves as the measure for
// projectfile::Writer, which is reused over several saves or seeded from a text just read. The
// reader tests check the maps, the panel lists and the repair counters of a Project, and the error
// text when a file is refused. Most texts come from withBack, so their own elements start at 1.
class TstProjectFile : public QObject
{
    Q_OBJECT

private slots:
    // The expected texts are spelled with LF for legibility and passed through crlf, since a
    // written file ends its lines in CR LF. They are literals, so a change of format shows here
    // even if reader and writer change together.
    void writesExactBytes_data()
    {
        QTest::addColumn<QList<Map>>("elements");
        QTest::addColumn<QList<Map>>("panels");
        QTest::addColumn<QVector<QStringList>>("members");
        QTest::addColumn<QByteArray>("expected");

        // The map is given as type, width, height and comes out as height, type, width. The item
        // line closes the block and holds the element's index in the list, here 0.
        QTest::newRow("background only") << QList<Map>{back()} << QList<Map>{} << QVector<QStringList>{}
                                         << crlf("height=1080\ntype=back\nwidth=1920\nitem=0\n");

        // Keys with empty values, such as imagename, are still written as the key and an equals
        // sign. Leaving them out would lose the difference between an empty key and a missing one.
        const Map sampleBack{{"fill", "#464646"},     {"hasimage", "0"}, {"height", "1080"}, {"imagename", ""},
                             {"imagepath", ""},       {"imagezoom", "0"}, {"itemname", "Background"},
                             {"posx", "0"},           {"posy", "0"},      {"selfill", "#646464"},
                             {"type", "back"},        {"width", "1920"}};
        QTest::newRow("sample background block")
            << QList<Map>{sampleBack} << QList<Map>{} << QVector<QStringList>{}
            << crlf("fill=#464646\nhasimage=0\nheight=1080\nimagename=\nimagepath=\nimagezoom=0\n"
                    "itemname=Background\nposx=0\nposy=0\nselfill=#646464\ntype=back\nwidth=1920\nitem=0\n");

        // Plain character codes put the capital Z (90) before b (98), so Zoom comes first. A key
        // that is the start of another comes before it: border, then borderend, bordergrad and
        // borderwd by their next letter. An order that follows the locale or ignores case would
        // fail here.
        QTest::newRow("keys in character code order")
            << QList<Map>{back(), Map{{"type", "square"}, {"fill", "a"}, {"deck", "1"}, {"borderwd", "2"},
                                      {"bordergrad", "0"}, {"borderend", "b"}, {"border", "c"}, {"Zoom", "z"}}}
            << QList<Map>{} << QVector<QStringList>{}
            << crlf(backBlockFull() + "Zoom=z\nborder=c\nborderend=b\nbordergrad=0\nborderwd=2\ndeck=1\nfill=a\n"
                                       "type=square\nitem=1\n");

        // Each CR and each LF turns into a space of its own, so "two\r\nlines" gets two spaces and
        // "lines\nand" gets one. A break left in would split the value into two lines. Equals
        // signs inside a value, as in ">= 50", are written without any escape.
        QTest::newRow("values as held, line breaks as spaces")
            << QList<Map>{back(), Map{{"type", "button"}, {"click", "deck 1 level >= 50 ? play"},
                                      {"texttext", "two\r\nlines\nand\rmore"}, {"itemname", QString::fromUtf8("Gain \xc3\xa9")},
                                      {"rightclick", ""}, {"textgroup1", QString::fromUtf8("Caf\xc3\xa9\r\nbar")}}}
            << QList<Map>{} << QVector<QStringList>{}
            << crlf(backBlockFull() + "click=deck 1 level >= 50 ? play\nitemname=Gain \xc3\xa9\nrightclick=\n"
                                       "textgroup1=Caf\xc3\xa9  bar\ntexttext=two  lines and more\ntype=button\nitem=1\n");

        // The marks remove and delete are ordinary keys to the writer. The item, paneldata and
        // panelitems held by the last map are left out, as each would be read back as structure:
        // the block says item=3, its place in the list, and not 7.
        QTest::newRow("marks kept, structural keys never written")
            << QList<Map>{back(), Map{{"type", "knob"}, {"remove", "1"}}, Map{{"type", "knob"}, {"delete", "1"}},
                          Map{{"type", "text"}, {"item", "7"}, {"paneldata", "x"}, {"panelitems", "1"}}}
            << QList<Map>{} << QVector<QStringList>{}
            << crlf(backBlockFull() + "remove=1\ntype=knob\nitem=1\ndelete=1\ntype=knob\nitem=2\ntype=text\nitem=3\n");

        // After the last block come the paneldata lines of all panels, then the panelitems lines
        // of all panels in the same order. A panel with missing fields still gets both of its
        // commas ("Empty,,"), one without members an empty panelitems line, and one with hidden=1
        // is written like the others.
        QTest::newRow("panel lines after all blocks, never interleaved")
            << QList<Map>{back(), Map{{"type", "a"}}, Map{{"type", "b"}}, Map{{"type", "c"}}}
            << QList<Map>{Map{{"name", "Panel 1"}, {"visibility", "has_karaoke_next"}, {"hidden", "0"}},
                          Map{{"name", "Gone"}, {"visibility", "a, b"}, {"hidden", "1"}},
                          Map{{"name", "Empty"}}}
            << QVector<QStringList>{{"1", "3"}, {}, {}}
            << crlf(backBlockFull() + "type=a\nitem=1\ntype=b\nitem=2\ntype=c\nitem=3\n"
                                       "paneldata=Panel 1,has_karaoke_next,0\npaneldata=Gone,a, b,1\npaneldata=Empty,,\n"
                                       "panelitems=1,3\npanelitems=\npanelitems=\n");
    }
    void writesExactBytes()
    {
        QFETCH(QList<Map>, elements);
        QFETCH(QList<Map>, panels);
        QFETCH(QVector<QStringList>, members);
        QFETCH(QByteArray, expected);
        QCOMPARE(projectfile::write(elements, panels, members), expected);
    }

    // The rows carry an index into edits(), because a column needs a metatype and the function
    // type is not declared as one. A new entry in that table becomes a row without any change
    // here.
    void keptBlocksGiveTheBytesOfAFreshWrite_data()
    {
        QTest::addColumn<int>("edit");
        for (int e = 0; e < edits().size(); ++e)
            QTest::newRow(edits().at(e).first) << e;
    }
    void keptBlocksGiveTheBytesOfAFreshWrite()
    {
        QFETCH(int, edit);
        // Five elements, so that edits at indexes 1 to 4 have something to work on. Element 1
        // holds the fill and itemname that the edits change or remove, and element 2 is its deck-2
        // twin.
        QList<Map> elements = {back(), element("button", {{"fill", "#ff000000"}, {"itemname", "Play"}}),
                               element("button", {{"deck", "2"}, {"parent", "1"}}), element("knob"),
                               element("text", {{"texttext", "a"}})};
        QList<Map> panels = {Map{{"name", "P"}, {"visibility", "true"}, {"hidden", "0"}}};
        QVector<QStringList> members = {{"1"}};
        // One writer serves all the writes of a row. A new one for each write would have nothing
        // left over from an earlier save, and the test would prove nothing.
        projectfile::Writer writer;
        // The first write gives the writer its state. The free function is handed only the lists,
        // so it serves as the measure before and after the edit.
        QCOMPARE(writer.write(elements, panels, members), projectfile::write(elements, panels, members));
        edits().at(edit).second(elements, panels, members);
        // Lines left from the first write must not appear for an element whose map has changed,
        // moved or gone. After "element inserted before others", the elements from index 2 on also
        // need new item numbers.
        QCOMPARE(writer.write(elements, panels, members), projectfile::write(elements, panels, members));
        // And again with nothing changed in between.
        QCOMPARE(writer.write(elements, panels, members), projectfile::write(elements, panels, members));
        // A cleared writer must stay usable and give the full bytes again.
        writer.clear();
        QCOMPARE(writer.write(elements, panels, members), projectfile::write(elements, panels, members));
    }

    // Save asks before it writes for what the write makes: every element's
    // lines made anew and the file's bytes beside them, counted in the
    // bytes the file holds whatever the characters, from the maps as from
    // the text Open read. Values long enough that the write's own room
    // counts for little beside them.
    void writeAsksForWhatItMakes_data()
    {
        // The character differs in UTF-8 length, from one to four bytes. In a QString the first
        // three take one UTF-16 unit and the last takes two, so a size worked out from the number
        // of units alone would be wrong for some rows.
        QTest::addColumn<QString>("character");
        QTest::newRow("one byte") << QString("a");
        QTest::newRow("two bytes") << QString::fromUtf8("\xc3\xa4");
        QTest::newRow("three bytes") << QString::fromUtf8("\xe6\xbc\xa2");
        QTest::newRow("four bytes") << QString::fromUtf8("\xf0\x9f\x8e\xb5");
    }
    void writeAsksForWhatItMakes()
    {
        QFETCH(QString, character);
        QList<Map> elements = {back()};
        // Eight values of 262144 characters make 2097152 characters. That is about 2 MiB of file
        // for the one-byte row and about 8 MiB for the four-byte row, beside which the keys hardly
        // count.
        for (int k = 0; k < 8; ++k)
            elements << element("text", {{"texttext", character.repeated(256 * 1024)}});
        projectfile::Writer fresh;
        // Asked before the write, as Save does, and of a writer that has made no lines yet, so
        // that the answer covers all of them.
        const qint64 asked = fresh.writeSize(elements, {}, {});
        const QByteArray bytes = fresh.write(elements, {}, {});
        // Twice the file's size: once for the elements' lines and once for the file put together
        // from them. This is a lower bound only. In the one-byte row, about 2 MiB of file means
        // asking for at least about 4 MiB.
        QVERIFY2(asked >= 2 * bytes.size(), qPrintable(QString("%1 asked for %2 bytes").arg(asked).arg(bytes.size())));

        // Seeded from the file as Open reads it, the lines are made from
        // the text, which is let go before the file's bytes are made.
        Project p;
        QString error;
        QVERIFY2(projectfile::read(keyvalue::decode(bytes), &p, &error), qPrintable(error));
        // The lines take as many bytes as the file does, give or take the item lines. This part is
        // needed while the text read is still held.
        const qint64 made = bytes.size();
        // Letting the text go frees two bytes per UTF-16 unit, and only what the file needs beyond
        // that counts. With three-byte characters the file is about 6 MiB and the text about 4
        // MiB, which leaves about 2 MiB. In the other rows the text is at least as large as the
        // file and qMax gives 0.
        const qint64 file = qMax<qint64>(0, bytes.size() - 2 * qint64(p.text.size()));
        QVERIFY2(projectfile::firstWriteSize(p) >= made + file,
                 qPrintable(QString("%1 asked for %2 bytes").arg(projectfile::firstWriteSize(p)).arg(bytes.size())));
    }

    // The reader tells the writer where each element's lines stand only when
    // the text holds exactly what a fresh write gives for the element as
    // read (a carriage return inside a value is left to the writer to
    // find); a writer seeded with them then writes the bytes of a fresh
    // write, after any edit too.
    void linesAsReadAreThoseOfAFreshWrite_data()
    {
        // The column named exact lists the elements whose lines the reader must tell; for the
        // others span.from has to be negative. The background in head is spelled as a write gives
        // it, so element 0 is exact in the rows that start with head.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<int>>("exact"); // elements whose lines are told
        const QByteArray head = "height=1080\r\ntype=back\r\nwidth=1920\r\nitem=0\r\n";
        // Element 2 has no lines at all between two item lines. It still counts as exact, with an
        // empty span.
        QTest::newRow("as written")
            << head + "deck=1\r\nitemname=Pl\xc3\xa4y\r\ntype=button\r\nitem=1\r\nitem=2\r\ntype=knob\r\nitem=3\r\n"
            << QList<int>{0, 1, 2, 3};
        // A write ends lines in CR LF, so with LF alone even the background's lines differ from it
        // and no element is told.
        QTest::newRow("LF line ends") << QByteArray("type=back\nitem=0\ntype=a\nitem=1\n") << QList<int>{};
        // Element 1 has type before deck and is not told, while element 2 holds the same pairs in
        // sorted order and is. A block that differs does not spoil the ones after it.
        QTest::newRow("keys out of order") << head + "type=a\r\ndeck=1\r\nitem=1\r\ndeck=1\r\ntype=a\r\nitem=2\r\n"
                                           << QList<int>{0, 2};
        // The map keeps only deck=2, so a fresh write gives one deck line where the text has two.
        QTest::newRow("key repeated") << head + "deck=1\r\ndeck=2\r\ntype=a\r\nitem=1\r\n" << QList<int>{0};
        // The reader turns posx=inf into 0, so the text no longer says what the map holds. Copying
        // the text would bring the bad value back into the saved file. The next row is the same
        // case for a parent that names no element.
        QTest::newRow("number reset") << head + "posx=inf\r\ntype=a\r\nitem=1\r\n" << QList<int>{0};
        QTest::newRow("reference reset") << head + "parent=7\r\ntype=a\r\nitem=1\r\n" << QList<int>{0};
        QTest::newRow("blank line") << head + "deck=1\r\n\r\ntype=a\r\nitem=1\r\n" << QList<int>{0};
        QTest::newRow("line without equals sign") << head + "deck=1\r\nnote\r\ntype=a\r\nitem=1\r\n" << QList<int>{0};
        QTest::newRow("byte order mark") << head + "\xef\xbb\xbftype=a\r\nitem=1\r\n" << QList<int>{0};
        // The odd row: a write would make the carriage return a space, so the text is not exact,
        // yet element 1 is told. The writer has to find the character itself, and the test slot
        // leaves this element out of its direct comparison.
        QTest::newRow("carriage return in a value") << head + "text=a\rb\r\ntype=a\r\nitem=1\r\n" << QList<int>{0, 1};
        QTest::newRow("panel line between blocks")
            << head + "paneldata=P,true,0\r\ntype=a\r\nitem=1\r\ntype=a\r\nitem=2\r\n" << QList<int>{0, 2};
        // A span ends before the item line, so an item line that ends in LF, or at the end of the
        // file without any line end, does not matter.
        QTest::newRow("item line ends LF") << head + "type=a\r\nitem=1\ntype=b\r\nitem=2" << QList<int>{0, 1, 2};
        // Element 0 is still told, so its span must not take in the byte order mark.
        QTest::newRow("file byte order mark") << "\xef\xbb\xbf" + head << QList<int>{0};
    }
    void linesAsReadAreThoseOfAFreshWrite()
    {
        QFETCH(QByteArray, text);
        QFETCH(QList<int>, exact);
        Project p;
        QString error;
        QVERIFY2(projectfile::read(keyvalue::decode(text), &p, &error), qPrintable(error));
        // One span per element, told or not, so that seed can match the two lists by index.
        QCOMPARE(p.written.size(), p.elements.size());
        for (int i = 0; i < p.elements.size(); ++i) {
            const Project::Span &span = p.written.at(i);
            QCOMPARE(span.from >= 0, exact.contains(i));
            const QString lines = p.text.mid(span.from, span.size);
            // Every line in a span ends in CR LF and so holds one carriage return. More of them
            // than span.lines means that one stands inside a value: "text=a\rb" and "type=a" are
            // two lines with three. Such an element is skipped, as its text is not what a write
            // gives.
            if (span.from >= 0 && lines.count('\r') == span.lines)
                QCOMPARE(lines.toUtf8() + "item=0\r\n", projectfile::write({p.elements.at(i)}, {}, {}));
        }
        projectfile::Writer writer;
        // The elements, the text and the spans must come from the same read and still agree with
        // each other, so a seed goes before any edit.
        writer.seed(p.elements, p.text, p.written);
        QCOMPARE(writer.write(p.elements, p.panels, p.panelitems), projectfile::write(p.elements, p.panels, p.panelitems));
        // Seeded a second time so that the edit meets a writer fresh from the file and not one
        // that has already written. The changed deck of the last element must then win over its
        // lines in the text.
        writer.seed(p.elements, p.text, p.written);
        p.elements.last().insert("deck", "3");
        QCOMPARE(writer.write(p.elements, p.panels, p.panelitems), projectfile::write(p.elements, p.panels, p.panelitems));
    }

    // The first comma ends the name and the last one starts the hidden field; whatever lies
    // between is the condition, commas included. "P,a ? b, c : d,1" gives P, then "a ? b, c : d",
    // then 1.
    void panelFieldsKeepCommasOfTheCondition_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("visibility");
        QTest::addColumn<QString>("hidden");
        QTest::newRow("three fields") << "Panel 1,has_karaoke_next,0" << "Panel 1" << "has_karaoke_next" << "0";
        QTest::newRow("condition with commas") << "P,a ? b, c : d,1" << "P" << "a ? b, c : d" << "1";
        QTest::newRow("one field") << "Solo" << "Solo" << "" << "";
        QTest::newRow("empty name") << ",true,0" << "" << "true" << "0";
        QTest::newRow("empty condition") << "P,,0" << "P" << "" << "0";
        // The only comma is both the first and the last, so the second field is taken as hidden
        // and the condition stays empty.
        QTest::newRow("two fields") << "P,1" << "P" << "" << "1";
        QTest::newRow("no name, no condition") << ",," << "" << "" << "";
    }
    void panelFieldsKeepCommasOfTheCondition()
    {
        QFETCH(QString, value);
        const Map panel = projectfile::panelFields(value);
        QTEST(panel.value("name"), "name");
        QTEST(panel.value("visibility"), "visibility");
        QTEST(panel.value("hidden"), "hidden");
    }

    void writeThenReadGivesTheSameProject()
    {
        // Each reference here is one the reader keeps: the twin has its element's type, complex=4
        // names a later group with place and size, and panel and member numbers are in range. A
        // value the reader resets would make the comparison fail for a reason that has nothing to
        // do with the round trip.
        Project p;
        p.elements = {back(), element("button", {{"click", "a=b"}, {"panel", "1"}}),
                      element("button", {{"deck", "2"}, {"parent", "1"}, {"panel", "1"}}),
                      element("knob", {{"complex", "4"}, {"remove", "1"}, {"itemname", QString::fromUtf8("\xe2\x82\xac")}}),
                      Map{{"type", "complex"}, {"fill", "#00000000"}, {"posx", "5"}, {"posy", "5"}, {"width", "90"},
                          {"height", "40"}},
                      element("text", {{"texttext", QString(20000, 'x') + QString::fromUtf8("\xf0\x9f\x8e\xb5")}})};
        p.panels = {Map{{"name", "P"}, {"visibility", "x, y"}, {"hidden", "0"}},
                    Map{{"name", "Q"}, {"visibility", "true"}, {"hidden", "1"}}};
        // The second panel has no members. Its empty panelitems line must come back as an empty
        // list and not as a list holding one empty string.
        p.panelitems = {{"1", "2"}, {}};
        const QByteArray bytes = projectfile::write(p.elements, p.panels, p.panelitems);
        // From here on this variable hides the function back(), so the background has to be built
        // above it.
        Project back;
        QString error;
        QVERIFY2(projectfile::read(QString::fromUtf8(bytes), &back, &error), qPrintable(error));
        QCOMPARE(back.elements, p.elements);
        QCOMPARE(back.panels, p.panels);
        QCOMPARE(back.panelitems, p.panelitems);
        // Writing what was read must give the same bytes, so opening and saving an unchanged
        // project leaves the file as it was.
        QCOMPARE(projectfile::write(back.elements, back.panels, back.panelitems), bytes);
    }

    void readsLinesAsWritten_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("LF line ends") << QByteArray("type=back\nitem=0\ntype=a\nk=v\nitem=1\n") << "k" << "v";
        QTest::newRow("CR LF line ends") << QByteArray("type=back\r\nitem=0\r\ntype=a\r\nk=v\r\nitem=1\r\n") << "k" << "v";
        QTest::newRow("blank lines skipped") << QByteArray("type=back\n\nitem=0\n\n\ntype=a\n\nk=v\nitem=1\n") << "k" << "v";
        QTest::newRow("later equals signs belong to the value")
            << QByteArray("type=back\nitem=0\ntype=a\nk=x == 1 ? y\nitem=1\n") << "k" << "x == 1 ? y";
        QTest::newRow("key and equals sign alone") << QByteArray("type=back\nitem=0\ntype=a\nk=\nitem=1\n") << "k" << "";
        QTest::newRow("repeated key keeps the later value")
            << QByteArray("type=back\nitem=0\ntype=a\nk=1\nk=2\nitem=1\n") << "k" << "2";
        QTest::newRow("line without equals sign ignored")
            << QByteArray("type=back\nitem=0\ntype=a\nnonsense\nk=v\nitem=1\n") << "k" << "v";
    }
    void readsLinesAsWritten()
    {
        QFETCH(QByteArray, text);
        Project p;
        QString error;
        QVERIFY2(projectfile::read(QString::fromUtf8(text), &p, &error), qPrintable(error));
        QCOMPARE(p.elements.size(), 2);
        QFETCH(QString, key);
        // Checked apart from the value because QMap::value returns an empty string for a missing
        // key too. In the row "k=" a lost key would otherwise pass for an empty value.
        QVERIFY(p.elements.at(1).contains(key));
        QTEST(p.elements.at(1).value(key), "value");
        // The item line closes the block and gives its number. It is not stored in the map, since
        // an element's number is its place in the list.
        QVERIFY(!p.elements.at(1).contains("item"));
    }

    // Blocks are read alike whether their keys come as in an earlier block
    // or not: each keeps its own values, in any order, repeated or missing.
    void blocksOfAlikeKeysKeepTheirOwnValues_data()
    {
        QTest::addColumn<QStringList>("blocks"); // each block's lines, joined by "|"
        QTest::newRow("same keys, sorted") << QStringList{"a=1|b=2|type=x", "a=3|b=4|type=x", "a=5|b=6|type=x"};
        QTest::newRow("same keys, other order")
            << QStringList{"a=1|b=2|type=x", "b=4|a=3|type=x", "b=6|a=5|type=x", "type=x|b=8|a=7"};
        // The later value wins within its own block: b is 3 in the first and 6 in the second. The
        // third block names b once and gets 8, with nothing carried over from the others.
        QTest::newRow("a key repeated") << QStringList{"a=1|b=2|b=3|type=x", "a=4|b=5|b=6|type=x", "a=7|b=8|type=x"};
        QTest::newRow("fewer and more keys")
            << QStringList{"a=1|type=x", "a=2|b=3|type=x", "a=4|type=y", "b=5|type=x", "a=6|type=x"};
        QTest::newRow("empty and long values")
            << QStringList{"a=|b=a value longer than sixteen|type=x", "a=q|b=|type=x", "a=|b=|type=x"};
        QTest::newRow("numbers reset alike") << QStringList{"posx=1|type=x", "posx=inf|type=x", "posx=2|type=x"};
        // An item line with nothing before it makes an element with an empty map. The keys of the
        // block before it must not leak in.
        QTest::newRow("no keys") << QStringList{"a=1|type=x", "", "a=2|type=x", ""};
    }
    void blocksOfAlikeKeysKeepTheirOwnValues()
    {
        QFETCH(QStringList, blocks);
        QString text = "type=back\nitem=0\n";
        QList<Map> expected = {{{"type", "back"}}};
        for (int b = 0; b < blocks.size(); ++b) {
            Map map;
            for (const QString &line : blocks.at(b).split('|', Qt::SkipEmptyParts)) {
                text += line + '\n';
                const QString key = line.section('=', 0, 0), value = line.section('=', 1);
                // The expected map is built line by line without the reader, apart from
                // absurdValue, which decides what becomes 0. This test therefore shows only that
                // blocks agree with that rule; resetsWhatNamesNothing pins the rule itself. For
                // posx, the row with 1, inf and 2 expects 1, 0 and 2.
                map.insert(key, projectfile::absurdValue(key, value) ? "0" : value);
            }
            // The background is item 0, so the block at index b is numbered b + 1. The reader
            // refuses a gap in the numbering.
            text += QString("item=%1\n").arg(b + 1);
            expected.append(map);
        }
        Project p;
        QString error;
        QVERIFY2(projectfile::read(text, &p, &error), qPrintable(error));
        QCOMPARE(p.elements, expected);
    }

    // The reader's shared keys, values and block shapes give what plain
    // inserts give: the maps, the reference values and whether a block is as
    // read, whatever repeats, diverges or comes back.
    void elementMapsAreThoseOfPlainInserts_data()
    {
        // These texts go to the two builders in plain and not to projectfile::read, which would
        // refuse most of them: their first block is no background, and some number every block 0.
        QTest::addColumn<QString>("text");
        QTest::newRow("shipped project") << keyvalue::decode(readAll(":/Resources/project_karaoke.lfp"));
        // The second block follows the first for a and b and then has d in place of c. The third
        // returns to the first order, and the fourth starts at b. A guess at the next key must be
        // dropped at the right line each time.
        QTest::newRow("order known, then diverging")
            << "a=1\nb=2\nc=3\nitem=1\na=4\nb=5\nd=6\nitem=2\na=7\nb=8\nc=9\nitem=3\nb=1\nc=2\nitem=4\n";
        QTest::newRow("a key following itself") << "a=1\na=2\nitem=1\na=3\na=4\nitem=2\n";
        QTest::newRow("references, repeated and reset")
            << "parent=1\nparent=2\ngroup=x\nitem=1\ncomplex=5\npanel=\nposx=1e99\nitem=2\nparent=3\nitem=3\n";
        QTest::newRow("short values shared, then another")
            << "a=1\nb=#ff000000\nitem=1\na=1\nb=#ff000000\nitem=2\na=2\nb=#ff000001\nitem=3\n";
        QTest::newRow("empty keys and values") << "=1\n=\na=\nitem=1\n=2\na=\nitem=2\n";
        QTest::newRow("panel lines inside a block") << "a=1\npaneldata=P,x,0\nb=2\nitem=1\na=3\nb=4\nitem=2\n";
        QTest::newRow("non-ASCII keys") << QString::fromUtf8("\xc3\xa4=1\nz=2\nitem=1\n\xc3\xa4=3\nz=4\nitem=2\n");
        // More key sets than shapes are kept, then each met again.
        QString many;
        // Three hundred key sets that differ only in their middle key, each met twice. The block
        // for b = 7 is a, k007, z, with a=0 in the first round and a=1 in the second, so a value
        // kept from the first round would show.
        for (int round = 0; round < 2; ++round) {
            for (int b = 0; b < 300; ++b)
                many += QString("a=%1\nk%2=%3\nz=%4\nitem=0\n").arg(round).arg(b, 3, 10, QChar('0')).arg(b).arg(-b);
        }
        QTest::newRow("more shapes than are kept") << many;
    }
    void elementMapsAreThoseOfPlainInserts()
    {
        QFETCH(QString, text);
        const plain::Blocks built = plain::builtBlocks(text), expected = plain::plainBlocks(text);
        // Two empty results would compare equal and prove nothing, so the plain builder must have
        // found some blocks.
        QVERIFY(!expected.maps.isEmpty());
        QCOMPARE(built.maps, expected.maps);
        QCOMPARE(built.asRead, expected.asRead);
        QVERIFY(built.references == expected.references);
    }

    void pairsAfterTheLastBlockAreDropped()
    {
        Project p;
        // Without an item line the last pairs belong to no element. The read still succeeds, and
        // they must not end up in the background either. The error pointer may be null.
        QVERIFY(projectfile::read(withBack("type=a\nposx=4\n"), &p, nullptr));
        QCOMPARE(p.elements.size(), 1);
        QVERIFY(!p.elements.first().contains("posx"));
    }

    void rejectsFilesItCannotUse_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty") << QByteArray() << "holds no project";
        QTest::newRow("no element block") << QByteArray("type=back\nwidth=5\n") << "holds no project";
        // The length is given because the bytes hold zeros, and a QByteArray made from a plain
        // char pointer would stop at the first of them.
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << "holds no project";
        QTest::newRow("first block not the background") << QByteArray("type=button\nitem=0\n") << "not the background";
        QTest::newRow("background without type") << QByteArray("width=5\nitem=0\n") << "not the background";
        QTest::newRow("second background")
            << QByteArray("type=back\nitem=0\ntype=a\nitem=1\ntype=back\nitem=2\n") << "second background";
        QTest::newRow("numbering starts at one") << QByteArray("type=back\nitem=1\n") << "numbered";
        QTest::newRow("numbering skips") << QByteArray("type=back\nitem=0\ntype=a\nitem=2\n") << "numbered";
        QTest::newRow("numbering repeats") << QByteArray("type=back\nitem=0\ntype=a\nitem=0\n") << "numbered";
        QTest::newRow("numbering not a number") << QByteArray("type=back\nitem=zero\n") << "numbered";
        // The number does not fit in 32 bits. It has to be refused as wrong numbering and not be
        // cut down to some smaller number.
        QTest::newRow("numbering huge") << QByteArray("type=back\nitem=0\ntype=a\nitem=99999999999\n") << "numbered";
    }
    void rejectsFilesItCannotUse()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, reason);
        Project p;
        // Filled beforehand so that the last check can tell a Project left alone from one that was
        // emptied or half filled. A caller can rely on this to keep its open project when a read
        // fails.
        p.elements = {back()};
        QString error;
        QVERIFY(!projectfile::read(QString::fromUtf8(text), &p, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QCOMPARE(p.elements, QList<Map>{back()}); // untouched on failure
    }

    void resetsWhatNamesNothing_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        // Element 2 of a project with elements 0..3 and one panel.
        QTest::newRow("parent kept") << "parent" << "1" << "1";
        QTest::newRow("parent none kept") << "parent" << "0" << "0";
        // The elements are 0 to 3, so 4 is the first number that names nothing. It becomes 0, the
        // value for no parent.
        QTest::newRow("parent beyond the store") << "parent" << "4" << "0";
        QTest::newRow("parent negative") << "parent" << "-1" << "0";
        QTest::newRow("parent itself") << "parent" << "2" << "0";
        QTest::newRow("parent not a number") << "parent" << "one" << "0";
        // An empty parent stays empty, while "one" in the row before becomes 0. Nothing is
        // repaired, so no dangling twin is counted either.
        QTest::newRow("parent empty left alone") << "parent" << "" << "";
        QTest::newRow("complex kept") << "complex" << "3" << "3";
        // A bad complex becomes empty, where parent, group and panel become 0. Element 1 in a
        // later row exists but comes before the member, which is refused as well.
        QTest::newRow("complex beyond the store") << "complex" << "40" << "";
        QTest::newRow("complex itself") << "complex" << "2" << "";
        QTest::newRow("complex an earlier element") << "complex" << "1" << "";
        // Group 6 is kept and 7 is not, so 6 is the highest number accepted.
        QTest::newRow("group kept") << "group" << "6" << "6";
        QTest::newRow("group beyond the groups") << "group" << "7" << "0";
        QTest::newRow("group negative") << "group" << "-3" << "0";
        QTest::newRow("panel kept") << "panel" << "1" << "1";
        QTest::newRow("panel none kept") << "panel" << "0" << "0";
        QTest::newRow("panel beyond the panels") << "panel" << "2" << "0";
        // A million either way is the limit: -1000000 is kept, and 1000001 in the next row is
        // reset.
        QTest::newRow("stack kept") << "stack" << "-1000000" << "-1000000";
        QTest::newRow("stack absurd") << "stack" << "1000001" << "0";
        QTest::newRow("stack infinite") << "stack" << "inf" << "0";
        QTest::newRow("position not a number") << "posx" << "nan" << "0";
        // 1e400 is past the largest double, about 1.8e308, so it reads as overflow and is reset
        // like the infinities.
        QTest::newRow("width overflowing") << "width" << "1e400" << "0";
        QTest::newRow("height negative infinity") << "height" << "-inf" << "0";
        QTest::newRow("count absurd") << "lines" << "1e9" << "0";
        QTest::newRow("decimal kept") << "posx" << "100.5" << "100.5";
        // The check for absurd numbers goes by key. In a text value "inf" is just a word and must
        // stay.
        QTest::newRow("text is not a number") << "texttext" << "inf" << "inf";
    }
    void resetsWhatNamesNothing()
    {
        QFETCH(QString, key);
        // Element 1 is there for a parent to name, element 2 holds the key under test, and element
        // 3 is a group with place and size, so that complex=3 is kept. The single panel line makes
        // 1 the only valid panel number.
        QFETCH(QString, stored);
        // Two elements of one type: a twin names an element of its own type.
        const QByteArray text = "type=a\nitem=1\ntype=a\n" + key.toUtf8() + "=" + stored.toUtf8()
                                + "\nitem=2\ntype=complex\nposx=0\nposy=0\nwidth=90\nheight=40\nitem=3\n"
                                  "paneldata=P,true,0\n";
        Project p;
        QString error;
        QVERIFY2(projectfile::read(withBack(text), &p, &error), qPrintable(error));
        QTEST(p.elements.at(2).value(key), "expected");
        // A twin of nothing is counted, to be told.
        QCOMPARE(p.danglingTwins, key == "parent" && p.elements.at(2).value(key) != stored ? 1 : 0);
    }

    // A deck-2 element saved as the twin of an element of another type (or
    // of a block of a type no editor builds) stands on its own: it would
    // take that element's sides and place. Counted, and written as repaired.
    void twinsOfAnotherTypeStandAlone_data()
    {
        QTest::addColumn<QByteArray>("element"); // element 1's type
        QTest::addColumn<QByteArray>("twin");    // element 2's type
        QTest::addColumn<QString>("parent");     // element 2's parent after reading
        QTest::addColumn<int>("unparented");
        QTest::newRow("a knob's twin") << QByteArray("knob") << QByteArray("knob") << "1" << 0;
        QTest::newRow("a button's knob") << QByteArray("button") << QByteArray("knob") << "0" << 1;
        // The carriage return stands inside the line and does not end it, so the whole of "knob",
        // the break and "_width=60" is the type. It starts like knob but is not equal to it, and
        // the twin is let go. The invalid byte arrives as the replacement character.
        QTest::newRow("a type no editor builds") << QByteArray("knob\r\xdf_width=60") << QByteArray("knob") << "0" << 1;
    }
    void twinsOfAnotherTypeStandAlone()
    {
        QFETCH(QByteArray, element);
        QFETCH(QByteArray, twin);
        QFETCH(int, unparented);
        const QByteArray text = "deck=1\ntype=" + element + "\nwidth=60\nheight=60\nitem=1\ndeck=2\nparent=1\ntype=" + twin
                                + "\nwidth=60\nheight=60\nitem=2\n";
        Project p;
        QString error;
        QVERIFY2(projectfile::read(withBack(text).replace('\n', "\r\n"), &p, &error), qPrintable(error));
        QTEST(p.elements.at(2).value("parent"), "parent");
        QCOMPARE(p.unparentedTwins, unparented);
        projectfile::Writer writer;
        // The text still says parent=1 where the element now has 0. A writer that copied those
        // lines would save the old link again.
        writer.seed(p.elements, p.text, p.written);
        QCOMPARE(writer.write(p.elements, p.panels, p.panelitems), projectfile::write(p.elements, p.panels, p.panelitems));
    }

    // A deck-2 twin stands by its deck-1 element's group: one saved with no
    // group (older files) or another takes its element's, is counted, and
    // is written again as repaired rather than as read.
    void twinsTakeTheirElementsGroup_data()
    {
        QTest::addColumn<QByteArray>("element"); // element 1's group line
        QTest::addColumn<QByteArray>("twin");    // element 2's lines but its type
        QTest::addColumn<QString>("expected");   // element 2's group
        QTest::addColumn<int>("regrouped");
        QTest::newRow("twin without a group") << QByteArray("group=2\n") << QByteArray("parent=1\n") << "2" << 1;
        QTest::newRow("twin in another group")
            << QByteArray("group=2\n") << QByteArray("group=5\nparent=1\n") << "2" << 1;
        // An element without a group counts as group 0, so the twin's 3 becomes 0 and the change
        // is counted.
        QTest::newRow("twin grouped, element not") << QByteArray() << QByteArray("group=3\nparent=1\n") << "0" << 1;
        // Group 9 is out of range and itself reset to 0, and that is what the twin ends with, not
        // 9.
        QTest::newRow("element's group out of range")
            << QByteArray("group=9\n") << QByteArray("group=4\nparent=1\n") << "0" << 1;
        QTest::newRow("the same group") << QByteArray("group=4\n") << QByteArray("group=4\nparent=1\n") << "4" << 0;
        QTest::newRow("neither grouped") << QByteArray() << QByteArray("parent=1\n") << "<none>" << 0;
        // No group and group 0 mean the same, so nothing is counted and the twin does not gain a
        // group key.
        QTest::newRow("group 0 and none") << QByteArray("group=0\n") << QByteArray("parent=1\n") << "<none>" << 0;
        QTest::newRow("no twin") << QByteArray("group=2\n") << QByteArray("group=5\nparent=0\n") << "5" << 0;
        // Element 3 is a knob like the twin but comes after it. Its missing group must not replace
        // the twin's 5.
        QTest::newRow("a later element is no element of a twin")
            << QByteArray("group=2\n") << QByteArray("group=5\nparent=3\n") << "5" << 0;
    }
    void twinsTakeTheirElementsGroup()
    {
        QFETCH(QByteArray, element);
        QFETCH(QByteArray, twin);
        QFETCH(int, regrouped);
        // The lines of these elements are in sorted order, and CR LF is put in below, so apart
        // from the repair they stand as a write would give them. The group changed by the reader
        // is then the one thing that must keep a seeded writer from copying the twin's lines.
        const QByteArray text = "deck=1\n" + element + "type=knob\nitem=1\ndeck=2\n" + twin
                                + "type=knob\nitem=2\ndeck=1\ntype=knob\nitem=3\n";
        Project p;
        QString error;
        QVERIFY2(projectfile::read(withBack(text).replace('\n', "\r\n"), &p, &error), qPrintable(error));
        // The default marks a key that is absent, which a plain value() would show as an empty
        // string.
        QTEST(p.elements.at(2).value("group", "<none>"), "expected");
        QCOMPARE(p.regroupedTwins, regrouped);
        // Save after Open writes the group the twin has now.
        projectfile::Writer writer;
        writer.seed(p.elements, p.text, p.written);
        QCOMPARE(writer.write(p.elements, p.panels, p.panelitems), projectfile::write(p.elements, p.panels, p.panelitems));
    }

    // A member names a live group element built after it, as grouping makes
    // them; anything else would bind it to nothing that could let it go.
    void groupMembersNameALiveLaterGroup_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("complex");
        QTest::addColumn<QByteArray>("groupMark");
        QTest::addColumn<QString>("expected");
        QTest::newRow("member of a later group") << "knob" << "3" << QByteArray() << "3";
        // The mark's value counts and not its presence: delete=0 leaves the group alive.
        QTest::newRow("member of a group shown again") << "knob" << "3" << QByteArray("delete=0\n") << "3";
        QTest::newRow("member of a plain element") << "knob" << "2" << QByteArray() << "";
        QTest::newRow("member of a removed group") << "knob" << "3" << QByteArray("remove=1\n") << "";
        QTest::newRow("member of a dissolved group") << "knob" << "3" << QByteArray("delete=1\n") << "";
        // Here element 1 is itself a group. A group may not be a member of another, so its complex
        // is emptied although element 3 is a live, later one.
        QTest::newRow("group inside a group") << "complex" << "3" << QByteArray() << "";
        // Rebuilt, a group without a place or size would be a frame of
        // nothing that no click reaches: it is taken as dissolved.
        QTest::newRow("member of a group without place or size") << "knob" << "3" << QByteArray("none") << "";
        QTest::newRow("member of a group of width 0") << "knob" << "3" << QByteArray("zero") << "";
    }
    void groupMembersNameALiveLaterGroup()
    {
        QFETCH(QString, type);
        QFETCH(QString, complex);
        QFETCH(QByteArray, groupMark);
        // A group keeps the place and size it was saved with, unless the row
        // says it has none or a width of 0.
        const bool unframed = groupMark == "none" || groupMark == "zero";
        // The words "none" and "zero" pick a frame and never reach the text. Any other mark is a
        // line of the file, or nothing, and follows the group's normal place and size.
        const QByteArray frame = groupMark == "none" ? QByteArray()
                                 : groupMark == "zero"
                                     ? QByteArray("posx=0\nposy=0\nwidth=0\nheight=40\n")
                                     : "posx=0\nposy=0\nwidth=90\nheight=40\n" + groupMark;
        const QByteArray text = "type=" + type.toUtf8() + "\ncomplex=" + complex.toUtf8()
                                + "\nitem=1\ntype=knob\nitem=2\ntype=complex\n" + frame + "item=3\n";
        Project p;
        QString error;
        QVERIFY2(projectfile::read(withBack(text), &p, &error), qPrintable(error));
        QTEST(p.elements.at(1).value("complex"), "expected");
        // A group element taken for a member has no place or size either.
        QCOMPARE(p.unframedGroups, (unframed ? 1 : 0) + (type == "complex" ? 1 : 0));
        // The repair is more than a count: the group is marked delete=1, the same mark a dissolved
        // group carries, and its member is let go as in that case.
        if (unframed)
            QCOMPARE(p.elements.at(3).value("delete"), QString("1"));
    }

    void keepsOnlyMembersThatNameElements_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QVector<QStringList>>("members");
        const QByteArray elements = "type=a\nitem=1\ntype=b\nitem=2\n";
        const QByteArray panels = "paneldata=P,true,0\npaneldata=Q,true,0\n";
        // Of this line only 1 and 2 remain: 0 is the background, 3 is past the last element, x,
        // the empty piece and -1 name nothing, and 02 adds no entry beside 2.
        QTest::newRow("ids that name no element")
            << elements + panels + "panelitems=0,1,3,x,,02,-1,2\npanelitems=\n" << QVector<QStringList>{{"1", "2"}, {}};
        // The first mention wins, within a line and across panels. Panel Q names only elements
        // that P already has and ends up empty.
        QTest::newRow("an element in one panel once")
            << elements + panels + "panelitems=1,1,2\npanelitems=2,1\n" << QVector<QStringList>{{"1", "2"}, {}};
        // Member lines belong to panels by order, so the third has no panel and is dropped.
        QTest::newRow("a line without its panel")
            << elements + panels + "panelitems=1\npanelitems=\npanelitems=2\n" << QVector<QStringList>{{"1"}, {}};
        // Ids are checked against the elements read so far. Element 2 comes after the member line,
        // so its id is dropped there although the element does exist in the end.
        QTest::newRow("ids of elements not read yet")
            << "type=a\nitem=1\n" + panels + "panelitems=1,2\npanelitems=\ntype=b\nitem=2\n"
            << QVector<QStringList>{{"1"}, {}};
    }
    void keepsOnlyMembersThatNameElements()
    {
        QFETCH(QByteArray, text);
        Project p;
        QString error;
        QVERIFY2(projectfile::read(withBack(text), &p, &error), qPrintable(error));
        QCOMPARE(p.panels.size(), 2);
        QTEST(p.panelitems, "members");
    }

    // Files made to exhaust the editor are read in bounded time and memory,
    // or refused, instead of cut into millions of pieces.
    void hostileFilesStayBounded_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("reason"); // empty: the file is read
        // Twenty million commas. Cutting such a line at each of them would make more than twenty
        // million strings for one member list.
        QByteArray commas(20000000, ',');
        QTest::newRow("member line of commas") << "paneldata=P\npanelitems=" + commas + "1\n" << "";
        QTest::newRow("panel line of commas") << "paneldata=P" + commas + "0\n" << "";
        QByteArray blocks;
        // The background from withBack counts as well, so maxElements further blocks make one more
        // than the limit. The line count below goes over its limit in the same way, through the
        // background's own lines.
        for (int i = 1; i <= projectfile::maxElements; ++i)
            blocks += "item=" + QByteArray::number(i) + "\n";
        QTest::newRow("too many elements") << blocks << "more than 100000 elements";
        QTest::newRow("too many panels") << QByteArray("paneldata=\n").repeated(projectfile::maxPanels + 1)
                                         << "more than 100000 panels";
        QTest::newRow("too many lines") << QByteArray("k=\n").repeated(projectfile::maxLines) << "more than 5000000 lines";
        // A million digits, of which the message may repeat only the first twelve and an ellipsis,
        // so that the error can still be shown.
        QTest::newRow("long numbering shown short")
            << "type=a\nitem=" + QByteArray(1000000, '9') + "\n"
            << QString::fromUtf8("numbered \"999999999999\u2026\"");
    }
    void hostileFilesStayBounded()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, reason);
        Project p;
        QString error;
        QCOMPARE(projectfile::read(withBack(text), &p, &error), reason.isEmpty());
        if (reason.isEmpty()) {
            QCOMPARE(p.panels.size(), 1);
            QCOMPARE(p.panels.first().value("name"), QString("P"));
            // There is one member list per panel even in the row that has no panelitems line. In
            // the other row the lone valid-looking id, 1, names no element, as there is only the
            // background.
            QCOMPARE(p.panelitems.size(), 1);
        } else {
            QVERIFY2(error.contains(reason), qPrintable(error));
        }
    }

    void membersWithoutTheirLineAreEmpty()
    {
        Project p;
        QVERIFY(projectfile::read(withBack("paneldata=P,true,0\npaneldata=Q\n"), &p, nullptr));
        // Panels without a panelitems line still get an empty list each, so panelitems has the
        // length of panels and can be indexed alongside it.
        QCOMPARE(p.panelitems, (QVector<QStringList>{{}, {}}));
        QCOMPARE(p.panels.at(1).value("name"), QString("Q"));
    }

    // Every way an interrupted copy can cut the shipped project is told, but
    // one: a cut right after a whole "item" line leaves a file that is whole
    // by every rule the editor writes by, and nothing tells it from one.
    void everyCutOfTheSampleIsToldButAfterAWholeItemLine()
    {
        const QByteArray sample = readAll(":/Resources/project_karaoke.lfp");
        QStringList taken;
        int whole = 0;
        // Tries every length short of the whole file, one full read each. A cut counts as told if
        // the read fails or if it succeeds and p.cut says something.
        for (int size = 0; size < sample.size(); ++size) {
            const QByteArray part = sample.left(size);
            Project p;
            if (!projectfile::read(keyvalue::decode(part), &p, nullptr) || !p.cut.isEmpty())
                continue;
            // Finds the start of the last line. The search begins at size - 3 to pass over the
            // line end that closes the part: with size 100 that CR LF is at 98 and 99, and the
            // search goes back from 97.
            const int lastLine = part.lastIndexOf("\r\n", size - 3) + 2;
            if (part.endsWith("\r\n") && part.mid(lastLine).startsWith("item="))
                ++whole;
            else
                taken << QString::fromLatin1(part.right(24).toPercentEncoding());
        }
        QVERIFY2(taken.isEmpty(), qPrintable(QString("%1 cuts read as whole, e.g. ...%2")
                                                  .arg(taken.size())
                                                  .arg(taken.value(0))));
        // One such cut for each item line and no more. The full length is not tried, so this holds
        // only because the sample goes on after its last item line.
        QCOMPARE(whole, int(sample.count("\r\nitem=")));
    }

    void readsFilesInEitherEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("UTF-8") << QByteArray("type=back\nitemname=Caf\xc3\xa9 \xe2\x82\xac\nitem=0\n");
        // The bytes e9 and 80 are the accented e and the euro sign in Windows-1252, and are not
        // valid UTF-8 where they stand. Read as Latin-1, 80 would be a control character, which is
        // why the euro sign is in the test.
        QTest::newRow("Windows-1252") << QByteArray("type=back\nitemname=Caf\xe9 \x80\nitem=0\n");
        // Marks are repeated at the start and one stands before a later key. If any were left, the
        // keys would not be type and itemname, and the first block would not be taken for a
        // background.
        QTest::newRow("byte order marks") << QByteArray("\xef\xbb\xbf\xef\xbb\xbf\xef\xbb\xbftype=back\n"
                                                        "\xef\xbb\xbfitemname=Caf\xc3\xa9 \xe2\x82\xac\nitem=0\n");
    }
    void readsFilesInEitherEncoding()
    {
        QFETCH(QByteArray, bytes);
        const QString path = testenv::home().path() + "/encoding.lfp";
        QFile f(path);
        // The rows share one path, so the file is emptied first; otherwise the end of a longer row
        // could remain behind a shorter one.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        // Closed before reading, since readFile opens the path anew and would miss bytes still in
        // this object's buffer.
        f.close();
        Project p;
        QString error;
        QVERIFY2(projectfile::readFile(path, &p, &error), qPrintable(error));
        QCOMPARE(p.elements.first().value("itemname"), QString::fromUtf8("Caf\xc3\xa9 \xe2\x82\xac"));
    }

    void refusesWhatIsNotARegularFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing") << testenv::home().path() + "/missing.lfp";
        QTest::newRow("folder") << testenv::home().path();
        // This device never comes to an end, so it has to be refused before any attempt to read it
        // whole.
        QTest::newRow("device") << "/dev/zero";
    }
    void refusesWhatIsNotARegularFile()
    {
        QFETCH(QString, path);
        Project p;
        QString error;
        QVERIFY(!projectfile::readFile(path, &p, &error));
        QVERIFY(!error.isEmpty());
    }

    // The fuzzers' dictionary offers every key an element may hold, the
    // panel lines' keys and every element type, so that fuzzing reaches the
    // rule of each key and the constructor of each type.
    void fuzzDictionaryOffersEveryKeyAndType()
    {
        // The path points into the source tree through a macro set at build time, so the test
        // needs that tree to be there when it runs.
        const QString path = QStringLiteral(LUMAFORM_SOURCE_DIR "/fuzz/keys.dict");
        QFile f(path);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
        QSet<QString> entries;
        // Takes lines that are one quoted string; comments and blank lines fall out. The size
        // check keeps out a line with a single quote mark, which both starts and ends with one.
        // The line "deck=" in quotes becomes the entry deck=.
        for (const QByteArray &line : f.readAll().split('\n'))
            if (line.size() > 1 && line.startsWith('"') && line.endsWith('"'))
                entries.insert(QString::fromLatin1(line.mid(1, line.size() - 2)));
        // Entries ending in an equals sign are keys and lose it here. The others, such as element
        // types, stay in entries and are looked up there below.
        QSet<QString> offered;
        for (const QString &entry : qAsConst(entries))
            if (entry.endsWith('='))
                offered << entry.chopped(1);
        // The panel lines' keys are added by hand to those that elements may hold. As this is a
        // set, a key named in both places would do no harm.
        QSet<QString> expected = {"paneldata", "panelitems"};
        for (const keys::Key &k : keys::all())
            expected << k.name;
        // The two sets must match both ways: a new key needs its dictionary line, and a dropped
        // key must go from the dictionary. The lists are sorted because a QSet has no fixed order,
        // and the message should read the same on each run.
        QStringList missing = (expected - offered).values(), unknown = (offered - expected).values();
        missing.sort();
        unknown.sort();
        // Each message names the file to mend and the line it needs.
        QVERIFY2(missing.isEmpty(), qPrintable("fuzz/keys.dict has no line '\"key=\"' for these keys: "
                                               + missing.join(' ')));
        QVERIFY2(unknown.isEmpty(), qPrintable("fuzz/keys.dict offers keys that no element has: "
                                               + unknown.join(' ')));
        // Types are checked one way only. Each registered type must be offered, but an entry
        // without an equals sign that is no type passes unnoticed.
        for (const registry::Record &r : registry::all())
            QVERIFY2(entries.contains(r.name),
                     qPrintable(QString("the type \"%1\" is not in fuzz/keys.dict: add the line '\"%1\"' there")
                                    .arg(r.name)));
    }

private:
    // The background as a write gives it, with sorted keys, but with LF ends, so it has to go
    // through crlf with the rest of an expected text.
    static QByteArray backBlockFull() { return "height=1080\ntype=back\nwidth=1920\nitem=0\n"; }
};

// The class with Q_OBJECT is defined in this .cpp and not in a header, so its .moc has to be
// included here, after the class.
LUMAFORM_TEST_MAIN(TstProjectFile)
#include "tst_projectfile.moc"
