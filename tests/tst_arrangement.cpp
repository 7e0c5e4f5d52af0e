// Arrangement arithmetic without widgets: alignment targets, group member
// fractions and panel member order.
#include "testenv.h"

#include "model/alignment.h"
#include "model/grouping.h"
#include "model/stacking.h"

#include <limits>

using Map = QMap<QString, QString>;
using Maps = QList<Map>;
using Moves = QList<alignment::Move>;

// Test data columns carry their values through Qt's meta-type system, which needs these types
// declared at global scope before use. The alias also keeps the comma in QMap<QString, QString>
// out of the macro's argument.
Q_DECLARE_METATYPE(Maps)
Q_DECLARE_METATYPE(alignment::Align)
Q_DECLARE_METATYPE(grouping::Rect)

static Map box(const QString &x, const QString &y, const QString &w, const QString &h, const QString &type = "button")
{
    // Values stay text, as in the editor's property maps, so a test can also pass unreadable ones
    // such as "abc" or "nan".
    return {{"type", type}, {"posx", x}, {"posy", y}, {"width", w}, {"height", h}};
}

// The background, then the elements.
static Maps store(const QList<Map> &elements)
{
    // The background takes index 0, so the first element passed in has index 1. The index lists in
    // the tests count on this.
    Maps maps{{{"type", "back"}}};
    maps.append(elements);
    return maps;
}

// Checks the alignment, grouping and stacking functions on plain property maps. Most tests come as
// a pair: the _data function names the cases and their expected values, and the function of the
// same name runs once for each row. Elements are named by their index in the store, where 0 is the
// background.
class TstArrangement : public QObject
{
    Q_OBJECT

private slots:
    // ---- alignment ------------------------------------------------------------

    void bounds_data()
    {
        QTest::addColumn<Maps>("maps");
        QTest::addColumn<QList<int>>("list");
        QTest::addColumn<QList<float>>("expected"); // min x, max x, min y, max y
        const Maps two = store({box("100", "50", "100", "40"), box("300", "20", "50", "50")});
        QTest::newRow("two elements") << two << QList<int>{1, 2} << QList<float>{100, 350, 20, 90};
        // With nothing to measure, the minimum stays at its start value 9999 and the maximum at 0.
        QTest::newRow("empty list gives the start values") << two << QList<int>{} << QList<float>{9999, 0, 9999, 0};
        // The widest skin is 1,000,000 pixels: bounds anywhere on it.
        QTest::newRow("beyond 9999") << store({box("12000", "10000", "5", "5")}) << QList<int>{1}
                                     << QList<float>{12000, 12005, 10000, 10005};
        // The start value 9999 must not cap a minimum that lies beyond it, and a later, lower
        // element must still win: x gives 15000 from the second element, while the maximum 16000 +
        // 10 comes from the first.
        QTest::newRow("two beyond 9999, the lower second")
            << store({box("16000", "900000", "10", "10"), box("15000", "899990", "10", "10")})
            << QList<int>{1, 2} << QList<float>{15000, 16010, 899990, 900010};
        QTest::newRow("one below 9999") << store({box("16000", "20000", "10", "10"), box("5", "9998", "10", "10")})
                                        << QList<int>{1, 2} << QList<float>{5, 16010, 9998, 20010};
        // The right edge is -50 + 20 = -30, below the maximum's start value, so 0 stays. The
        // minimum has no such floor and goes down to -50.
        QTest::newRow("edges at or below 0 keep the maximum at 0")
            << store({box("-50", "-30", "20", "30")}) << QList<int>{1} << QList<float>{-50, 0, -30, 0};
        // Qt reads "nan" and "inf" as numbers, so a failed conversion is not the only case that
        // must end as 0.
        QTest::newRow("unreadable values read as 0")
            << store({box("abc", "", "nan", "inf")}) << QList<int>{1} << QList<float>{0, 0, 0, 0};
        // Only index 2 is in the store, so the bounds are those of that element alone: 300 to 300
        // + 50 and 20 to 20 + 50.
        QTest::newRow("indices outside the store are passed over")
            << two << QList<int>{-1, 2, 7} << QList<float>{300, 350, 20, 70};
    }
    void bounds()
    {
        QFETCH(Maps, maps);
        QFETCH(QList<int>, list);
        QFETCH(QList<float>, expected);
        // QCOMPARE allows floats a small relative difference, but an expected 0 has to be met
        // exactly.
        QCOMPARE(alignment::minimumX(maps, list), expected.at(0));
        QCOMPARE(alignment::maximumX(maps, list), expected.at(1));
        QCOMPARE(alignment::minimumY(maps, list), expected.at(2));
        QCOMPARE(alignment::maximumY(maps, list), expected.at(3));
    }

    void moves_data()
    {
        using A = alignment::Align;
        QTest::addColumn<Maps>("maps");
        QTest::addColumn<QList<int>>("list");
        QTest::addColumn<A>("align");
        QTest::addColumn<Moves>("expected");
        // 1: 100,50 100x40   2: 300,20 50x50   3: 10,10 31x21 (odd sizes)
        const Maps maps = store({box("100", "50", "100", "40"), box("300", "20", "50", "50"), box("10", "10", "31", "21")});
        // Together the two elements span x 100 to 350 and y 20 to 90; the expected values of the
        // pair follow from these edges.
        const QList<int> pair{1, 2};
        QTest::newRow("top") << maps << pair << A::Top << Moves{{1, 20}, {2, 20}};
        // The middle of 20 and 90 is 55. Less half of each height, that puts the tops at 55 - 20 =
        // 35 and 55 - 25 = 30.
        QTest::newRow("centre line: centres meet") << maps << pair << A::CenterHorizontal << Moves{{1, 35}, {2, 30}};
        QTest::newRow("bottom") << maps << pair << A::Bottom << Moves{{1, 50}, {2, 40}};
        QTest::newRow("left") << maps << pair << A::Left << Moves{{1, 100}, {2, 100}};
        QTest::newRow("vertical centre line") << maps << pair << A::CenterVertical << Moves{{1, 175}, {2, 200}};
        // Each right edge goes to 350, so the widths 100 and 50 give 250 and 300.
        QTest::newRow("right") << maps << pair << A::Right << Moves{{1, 250}, {2, 300}};
        // The targets stay the same, but the moves come back in the order of the list.
        QTest::newRow("list order does not change the result")
            << maps << QList<int>{2, 1} << A::Right << Moves{{2, 300}, {1, 250}};
        // A single element has nothing to line up with, so it is aligned to the skin, 800 x 600 in
        // this test: its bottom position is 600 - 50 = 550 and its right one 800 - 50 = 750.
        QTest::newRow("one: top of the skin") << maps << QList<int>{2} << A::Top << Moves{{2, 0}};
        QTest::newRow("one: left of the skin") << maps << QList<int>{2} << A::Left << Moves{{2, 0}};
        QTest::newRow("one: bottom of the skin") << maps << QList<int>{2} << A::Bottom << Moves{{2, 550}};
        QTest::newRow("one: right of the skin") << maps << QList<int>{2} << A::Right << Moves{{2, 750}};
        // Half pixels are kept, not rounded: (800 - 31) / 2 = 384.5 across and (600 - 21) / 2 =
        // 289.5 down.
        QTest::newRow("one: centred across") << maps << QList<int>{3} << A::CenterVertical << Moves{{3, 384.5}};
        QTest::newRow("one: centred down") << maps << QList<int>{3} << A::CenterHorizontal << Moves{{3, 289.5}};
        QTest::newRow("nothing") << maps << QList<int>{} << A::Top << Moves{};
        // Bad indices go before the elements are counted. One is left here, so it moves to the top
        // of the skin at 0; counted as three, it would stay at its own top, 20.
        QTest::newRow("bad indices are dropped") << maps << QList<int>{9, -2, 2} << A::Top << Moves{{2, 0}};
        const Maps far = store({box("16000", "990000", "100", "40"), box("15000", "995000", "50", "50")});
        QTest::newRow("left, beyond 9999") << far << pair << A::Left << Moves{{1, 15000}, {2, 15000}};
        QTest::newRow("top, beyond 9999") << far << pair << A::Top << Moves{{1, 990000}, {2, 990000}};
        // The span is 15000 to 16100 and its middle 15550, which gives 15550 - 50 and 15550 - 25.
        QTest::newRow("vertical centre line, beyond 9999")
            << far << pair << A::CenterVertical << Moves{{1, 15500}, {2, 15525}};
    }
    void moves()
    {
        QFETCH(Maps, maps);
        QFETCH(QList<int>, list);
        QFETCH(alignment::Align, align);
        QFETCH(Moves, expected);
        QCOMPARE(alignment::moves(maps, list, align, 800, 600), expected);
    }

    // A move holds one coordinate, and vertical() tells whether it is y. CenterHorizontal belongs
    // with Top and Bottom: elements meeting on a horizontal line move up or down.
    void directions()
    {
        using A = alignment::Align;
        for (A a : {A::Top, A::CenterHorizontal, A::Bottom})
            QVERIFY(alignment::vertical(a));
        for (A a : {A::Left, A::CenterVertical, A::Right})
            QVERIFY(!alignment::vertical(a));
    }

    // ---- group elements ---------------------------------------------------------

    void selectionBox_data()
    {
        QTest::addColumn<Maps>("maps");
        QTest::addColumn<QList<int>>("list");
        QTest::addColumn<QList<int>>("expected");
        const Maps maps = store({box("100", "50", "100", "40"), box("300", "50", "50", "50"),
                                 box("0", "0", "2000", "2000", "complex")});
        // The result is x, y, width and height, not edges: x runs from 100 to 350, which is 250
        // wide, and y from 50 to 100, which is 50 high.
        QTest::newRow("two elements") << maps << QList<int>{1, 2} << QList<int>{100, 50, 250, 50};
        QTest::newRow("group elements do not count") << maps << QList<int>{1, 2, 3} << QList<int>{100, 50, 250, 50};
        // Four times -1 means that no element in the list counts.
        QTest::newRow("only a group element") << maps << QList<int>{3} << QList<int>{-1, -1, -1, -1};
        QTest::newRow("the background and bad indices do not count")
            << maps << QList<int>{0, 1, 99} << QList<int>{100, 50, 100, 40};
        const Maps far = store({box("40000", "30000", "100", "40"), box("0", "0", "2000", "2000", "complex"),
                                box("20000", "990000", "50", "50")});
        // Elements 3 and 1 span x 20000 to 40100 and y 30000 to 990050. The group element between
        // them would have pulled the corner to 0, 0.
        QTest::newRow("beyond 9999") << far << QList<int>{3, 2, 1} << QList<int>{20000, 30000, 20100, 960050};
        QTest::newRow("one element beyond 9999") << far << QList<int>{3} << QList<int>{20000, 990000, 50, 50};
    }
    void selectionBox()
    {
        QFETCH(Maps, maps);
        QFETCH(QList<int>, list);
        QFETCH(QList<int>, expected);
        QCOMPARE(grouping::selectionBox(maps, list), expected);
    }

    void memberEntries_data()
    {
        QTest::addColumn<Map>("member");
        QTest::addColumn<grouping::Rect>("box");
        QTest::addColumn<QList<double>>("expected");
        const grouping::Rect b{100, 50, 250, 50};
        // An entry holds the member's index, its x, y, width and height as fractions of the box,
        // and the group's index. Here the width is 100 / 250 = 0.4 and the height 40 / 50 = 0.8.
        QTest::newRow("A") << box("100", "50", "100", "40") << b << QList<double>{4, 0, 0, 0.4, 0.8, 9};
        // The place is measured from the box's corner: (300 - 100) / 250 = 0.8.
        QTest::newRow("B") << box("300", "50", "50", "50") << b << QList<double>{4, 0.8, 0, 0.2, 1, 9};
        // A box without height must not be divided by: y and height become 0, while the width
        // still gets its 0.4.
        QTest::newRow("a flat box gives 0 on that axis")
            << box("100", "50", "100", "0") << grouping::Rect{100, 50, 250, 0} << QList<double>{4, 0, 0, 0.4, 0, 9};
        QTest::newRow("an empty box gives 0 everywhere")
            << box("7", "8", "0", "0") << grouping::Rect{7, 8, 0, 0} << QList<double>{4, 0, 0, 0, 0, 9};
    }
    void memberEntries()
    {
        QFETCH(Map, member);
        QFETCH(grouping::Rect, box);
        QFETCH(QList<double>, expected);
        const QList<double> entry = grouping::memberEntry(member, 4, box, 9);
        QCOMPARE(entry.size(), 6);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(entry.at(i), expected.at(i));
        QCOMPARE(grouping::memberOf(entry), 4);
        QCOMPARE(grouping::groupOf(entry), 9);
    }

    void memberRects_data()
    {
        QTest::addColumn<QList<double>>("entry");
        QTest::addColumn<bool>("equal");
        QTest::addColumn<QList<double>>("expected"); // x, y, w, h
        // The group element resized to (100, 50, 500, 60).
        QTest::newRow("A") << QList<double>{1, 0, 0, 0.4, 0.8, 9} << false << QList<double>{100, 50, 200, 48};
        QTest::newRow("B") << QList<double>{2, 0.8, 0, 0.2, 1, 9} << false << QList<double>{500, 50, 100, 60};
        // With equal sides the height follows the width, 0.2 * 500 = 100, in place of the 60 its
        // own fraction gives.
        QTest::newRow("B as a knob keeps equal sides")
            << QList<double>{2, 0.8, 0, 0.2, 1, 9} << true << QList<double>{500, 50, 100, 100};
    }
    void memberRects()
    {
        QFETCH(QList<double>, entry);
        QFETCH(bool, equal);
        QFETCH(QList<double>, expected);
        const grouping::Rect r = grouping::memberRect(entry, {100, 50, 500, 60}, equal);
        QCOMPARE(r.x, expected.at(0));
        QCOMPARE(r.y, expected.at(1));
        QCOMPARE(r.w, expected.at(2));
        QCOMPARE(r.h, expected.at(3));
    }

    // An entry that cannot be used gives -1 as its member. One infinite fraction voids it even
    // though its member index is good, 0 is the background, and 3e12 does not fit an int.
    void badEntries_data()
    {
        QTest::addColumn<QList<double>>("entry");
        QTest::newRow("short") << QList<double>{1, 0, 0, 1};
        QTest::newRow("not finite") << QList<double>{1, std::numeric_limits<double>::infinity(), 0, 1, 1, 9};
        QTest::newRow("member 0") << QList<double>{0, 0, 0, 1, 1, 9};
        QTest::newRow("negative member") << QList<double>{-3, 0, 0, 1, 1, 9};
        QTest::newRow("huge member") << QList<double>{3e12, 0, 0, 1, 1, 9};
    }
    void badEntries()
    {
        QFETCH(QList<double>, entry);
        QCOMPARE(grouping::memberOf(entry), -1);
    }

    void equalSideTypes()
    {
        for (const char *t : {"knob", "jog", "cover", "roundbutton", "roundmeter", "logo", "eqround", "colorround",
                              "circle"})
            QVERIFY2(grouping::equalSides(t), t);
        // Types are matched by exact case, so "Knob" is not a knob here.
        for (const char *t : {"button", "square", "fader", "Knob", ""})
            QVERIFY2(!grouping::equalSides(t), t);
    }

    void members()
    {
        // With the background at 0, the group element stands at 4. Elements 1, 3 and 5 name it,
        // but 5 comes after it and so is no member; 6 names 5 and is left out for the same reason.
        Maps maps = store({{{"complex", "4"}}, {{"complex", ""}}, {{"complex", "4"}}, {{"type", "complex"}},
                           {{"complex", "4"}}, {{"complex", "5"}}});
        // Later indices never belong to an earlier group element.
        QCOMPARE(grouping::membersOf(maps, 4), QList<int>({1, 3}));
        QCOMPARE(grouping::membersOf(maps, 5), QList<int>());
        // The empty "complex" of element 2 must not read as membership of index 0.
        QCOMPARE(grouping::membersOf(maps, 0), QList<int>());
        QCOMPARE(grouping::membersOf(maps, 2), QList<int>());
        // All groups at once find the same members.
        maps.append({{"complex", "-3"}});
        maps.append({{"complex", "9"}});
        maps.append({{"type", "complex"}});
        // Element 7 names -3, which is no group, and 8 names 9, which now stands after it. Groups
        // without members get no key.
        QCOMPARE(grouping::membersByGroup(maps), (QHash<int, QList<int>>{{4, {1, 3}}, {9, {8}}}));
    }

    // ---- panel member order -------------------------------------------------------

    void panelOrder_data()
    {
        QTest::addColumn<Maps>("maps");
        QTest::addColumn<int>("top");
        QTest::addColumn<QList<int>>("expected");
        // The test asks for panel 2, which is why that is the default here.
        auto member = [](const QString &stack, const QString &panel = "2") {
            return Map{{"stack", stack}, {"panel", panel}};
        };
        Maps ordered = store({});
        for (int i = 1; i <= 9; ++i)
            ordered.append(member("0", "0"));
        ordered[5] = member("3");
        ordered[9] = member("1");
        ordered[2] = member("1");
        // Elements 2 and 9 share level 1 and come in index order, then 5 at level 3. The others
        // are on panel 0.
        QTest::newRow("by level, then index") << ordered << 5 << QList<int>{2, 9, 5};
        Maps removed = store({member("1"), member("2")});
        removed[1].insert("remove", "1");
        removed[2].insert("delete", "1");
        QTest::newRow("deleted and hidden members are left out") << removed << 5 << QList<int>{};
        // `top` itself still counts: level 6 is listed and 7 is not.
        QTest::newRow("levels outside 0..top are left out")
            << store({member("-1"), member("6"), member("7"), member("5")}) << 6 << QList<int>{4, 2};
        QTest::newRow("other panels are left out")
            << store({member("1", "1"), member("1", "3"), member("1", "x")}) << 5 << QList<int>{};
        // This store is built without store(), so index 0 is itself on panel 2 at a listed level
        // and must still be left out.
        QTest::newRow("the background is never listed")
            << Maps{member("0"), member("0")} << 0 << QList<int>{1};
        // Stepping through every level up to `top` would take a billion steps for two members.
        QTest::newRow("a huge level does not slow the walk")
            << store({member("1000000000"), member("3")}) << 1000000000 << QList<int>{2, 1};
    }
    void panelOrder()
    {
        QFETCH(Maps, maps);
        QFETCH(int, top);
        QFETCH(QList<int>, expected);
        QCOMPARE(stacking::panelOrder(maps, 2, top), expected);
    }

    // The group member table's index finds each group's entries in table
    // order, follows the table as it grows, and is not fooled by a table
    // emptied and filled again or changed in place.
    void memberTableIndex()
    {
        using Table = grouping::EntryIndex::Table;
        auto entry = [](int m, int g) { return QList<double>{double(m), 0, 0, 1, 1, double(g)}; };
        Table table;
        // One index serves the whole test and carries what it knows from call to call, so the
        // order of the steps below matters.
        grouping::EntryIndex index;
        QCOMPARE(index.entriesOf(table, 7), QVector<int>{});

        // Groups made and dissolved before leave their entries in place.
        for (int g = 10; g < 13; ++g)
            table << entry(1, g) << entry(2, g);
        // The two-number entry belongs to no group but keeps its position, 7, so group 13 is found
        // at 8 and 9.
        table << entry(3, 5) << QList<double>{1, 2} << entry(4, 13) << entry(5, 13);
        QCOMPARE(index.entriesOf(table, 13), (QVector<int>{8, 9}));
        QCOMPARE(index.entriesOf(table, 11), (QVector<int>{2, 3}));
        QCOMPARE(index.entriesOf(table, 99), QVector<int>{});

        table << entry(6, 11);
        QCOMPARE(index.entriesOf(table, 11), (QVector<int>{2, 3, 10}));

        // Emptied and filled again to the same length, its last entry alike.
        Table again;
        for (int i = 0; i < 10; ++i)
            again << entry(i + 1, 20);
        // The new table has 11 entries and ends like the old one, so neither length nor last entry
        // shows the change. Stale results would give 2, 3 and 10 for group 11.
        again << entry(6, 11);
        QCOMPARE(index.entriesOf(again, 11), QVector<int>{10});
        QCOMPARE(index.entriesOf(again, 20).size(), 10);

        // An entry changed in place.
        again[3] = entry(4, 21);
        // Entry 3 went from group 20 to 21 with the length and the last entry unchanged, so it has
        // to leave one group and appear in the other.
        QCOMPARE(index.entriesOf(again, 20).size(), 9);
        QCOMPARE(index.entriesOf(again, 21), QVector<int>{3});

        // Emptied.
        QCOMPARE(index.entriesOf(Table(), 20), QVector<int>{});
    }
};

LUMAFORM_TEST_MAIN(TstArrangement)
#include "tst_arrangement.moc"
