// Placement and stacking arithmetic, and the reading of numbers and groups
// from property maps; no widgets involved.
#include "testenv.h"

#include "model/groups.h"
#include "model/mapvalues.h"
#include "model/placement.h"
#include "model/stacking.h"

using Map = QMap<QString, QString>;
using Maps = QList<Map>;

// The alias is needed here because the comma in QMap<QString, QString> would split the macro's
// argument in two. Declaring both types to the meta-type system lets a data column hold them,
// since QtTest stores each cell as a typed value and QFETCH asks for it by the same type.
Q_DECLARE_METATYPE(Map)
Q_DECLARE_METATYPE(Maps)

// A store's maps: the background, then one map per element.
static Maps store(const QList<Map> &elements)
{
    // The braces nest as list, map, then key and value, so the store starts with one map holding
    // one key. The background takes index 0, which puts the first map passed in at index 1. The
    // index columns of the tests below count that way.
    Maps maps{{{"type", "back"}}};
    maps.append(elements);
    return maps;
}

// Each slot with a matching _data() slot runs once per row of that table, and the row name shows
// up in a failure. The functions under test take their whole input as arguments and nothing is
// kept in the class, so rows can be added, removed or reordered freely.
class TstPlacement : public QObject
{
    Q_OBJECT

private slots:
    void wholeNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("integer") << "1620" << 1620;
        // This row and the next one together pin the direction of the cut: 692.5 gives 692 and
        // -692.5 gives -692, where rounding down would give -693.
        QTest::newRow("fraction cut toward zero") << "692.5" << 692;
        QTest::newRow("negative fraction cut toward zero") << "-692.5" << -692;
        QTest::newRow("general format") << "1e+06" << 1000000;
        QTest::newRow("surrounding blanks") << " 12 " << 12;
        // Text that cannot be read gives 0, the same value as a real "0", so a caller cannot tell
        // the two apart by the result.
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("not a number") << "abc" << 0;
        QTest::newRow("trailing junk") << "12px" << 0;
        QTest::newRow("infinite") << "inf" << 0;
        QTest::newRow("nan") << "nan" << 0;
        // Too large a number is refused as a whole, not held at the largest int: 1e12 and
        // 99999999999 both give 0, while 1000000000 below still fits and is kept.
        QTest::newRow("absurdly large") << "1e12" << 0;
        QTest::newRow("beyond int") << "99999999999" << 0;
        QTest::newRow("leading zeros") << "0042" << 42;
        QTest::newRow("plus sign") << "+7" << 7;
        QTest::newRow("negative zero") << "-0" << 0;
        QTest::newRow("lone minus") << "-" << 0;
        QTest::newRow("nine digits") << "-999999999" << -999999999;
        QTest::newRow("ten digits") << "1000000000" << 1000000000;
    }
    void wholeNumbers()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(mapvalues::truncated(text), value);
    }

    void groupNumbers_data()
    {
        QTest::addColumn<Map>("map");
        QTest::addColumn<int>("group");
        QTest::newRow("missing") << Map{} << 0;
        QTest::newRow("3") << Map{{"group", "3"}} << 3;
        QTest::newRow("6") << Map{{"group", "6"}} << 6;
        // 6 is accepted and 7 is not. A number outside the range falls back to 0, the value for no
        // group, and is not pulled to the nearest group.
        QTest::newRow("7 is outside") << Map{{"group", "7"}} << 0;
        QTest::newRow("negative") << Map{{"group", "-1"}} << 0;
        QTest::newRow("huge") << Map{{"group", "2147483647"}} << 0;
        QTest::newRow("not a number") << Map{{"group", "two"}} << 0;
        // The text goes through a cut toward zero before the range counts, so "2.5" means group 2.
        QTest::newRow("fraction") << Map{{"group", "2.5"}} << 2;
    }
    void groupNumbers()
    {
        QFETCH(Map, map);
        QFETCH(int, group);
        QCOMPARE(groupOf(map), group);
    }

    void geometryText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 1620.0 << "1620";
        // The value is rounded up first and printed with six significant digits after that: 1619.2
        // becomes 1620, and -3.5 becomes -3 because up means toward the larger number.
        QTest::newRow("rounded up") << 1619.2 << "1620";
        QTest::newRow("half rounded up") << 692.5 << "693";
        QTest::newRow("negative rounded up") << -3.5 << "-3";
        // Rounding -0.5 up gives a floating point zero that keeps its minus sign, which would
        // print as "-0" without special care.
        QTest::newRow("no negative zero") << -0.5 << "0";
        QTest::newRow("six digits") << 999999.0 << "999999";
        // The order of the two steps shows here: 999999.5 is rounded up to 1000000, which has
        // seven digits and so switches to the exponent form. mapvalues::truncated reads that form
        // back as 1000000, as the table of whole numbers above checks.
        QTest::newRow("a million") << 999999.5 << "1e+06";
        // Beyond six digits the text loses precision: 1234567 is written as 1.23457e+06, which
        // stands for 1234570.
        QTest::newRow("seven digits") << 1234567.0 << "1.23457e+06";
        QTest::newRow("negative six digits") << -999999.0 << "-999999";
        QTest::newRow("negative million") << -1000000.0 << "-1e+06";
        QTest::newRow("zero") << 0.0 << "0";
    }
    void geometryText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(placement::geometryText(value), text);
    }

    void parents_data()
    {
        QTest::addColumn<Maps>("maps");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("parent");
        const Map deck1{{"deck", "1"}, {"parent", "0"}};
        // The lambda sets "deck" to 2 in each map it makes, yet whether the element counts as a
        // child is decided by its "parent", as the rows expecting 0 show.
        auto child = [](const QString &p) { return Map{{"deck", "2"}, {"parent", p}}; };
        QTest::newRow("earlier deck-1 element") << store({deck1, child("1")}) << 2 << 1;
        QTest::newRow("no parent key") << store({deck1, Map{}}) << 2 << 0;
        QTest::newRow("itself") << store({deck1, child("2")}) << 2 << 0;
        // A parent has to stand before its child. Element 1 names element 2 here, which does exist
        // but comes later, so the answer is 0.
        QTest::newRow("later element") << store({child("2"), deck1}) << 1 << 0;
        QTest::newRow("outside the store") << store({deck1, child("9999")}) << 2 << 0;
        QTest::newRow("negative") << store({deck1, child("-1")}) << 2 << 0;
        QTest::newRow("background") << store({deck1, child("0")}) << 2 << 0;
        // Element 3 names element 2, which is itself a child of element 1. Parents go one level
        // deep, so the reference is ignored.
        QTest::newRow("a deck-2 child") << store({deck1, child("1"), child("2")}) << 3 << 0;
        // Element 1 names element 5, which does not exist, so it counts as having no parent. That
        // makes it a valid parent for element 2: whether an element is a child depends on its
        // resolved parent, not on the text in its map.
        QTest::newRow("parent with a bad parent") << store({child("5"), child("1")}) << 2 << 1;
        QTest::newRow("fraction") << store({deck1, child("1.0")}) << 2 << 1;
        QTest::newRow("index outside") << store({deck1}) << 5 << 0;
        QTest::newRow("negative index") << store({deck1}) << -1 << 0;
    }
    void parents()
    {
        QFETCH(Maps, maps);
        QFETCH(int, element);
        QFETCH(int, parent);
        QCOMPARE(placement::parentOf(maps, element), parent);
    }

    void children()
    {
        // The comments give the store index of each map, one more than its position in this list
        // because store() puts the background first.
        const Maps maps = store({
            {{"parent", "0"}},                      // 1
            {{"parent", "1"}, {"delete", "1"}},     // 2: hidden, still a child
            {{"parent", "1"}, {"remove", "1"}},     // 3
            {{"parent", "0"}},                      // 4: no child
            {{"parent", "6"}},                      // 5 and 6 name each other
            {{"parent", "5"}},
        });
        // The background answers with 0 and not with -1, although childrenOf(maps, 0) further down
        // does list elements. An index outside the store gives -1, as does an element without
        // children.
        QCOMPARE(placement::childOf(maps, 0), 0);
        QCOMPARE(placement::childOf(maps, 1), 2);
        // childOf names the first child in index order, childrenOf names them all. Neither looks
        // at the "delete" or "remove" mark.
        QCOMPARE(placement::childrenOf(maps, 1), QList<int>({2, 3}));
        QCOMPARE(placement::childOf(maps, 4), -1);
        QCOMPARE(placement::childOf(maps, -3), -1);
        QCOMPARE(placement::childOf(maps, 99), -1);
        // A loop of parents leaves the later one as the only child.
        QCOMPARE(placement::childOf(maps, 5), 6);
        // Element 5 names the later element 6, so that reference is ignored and 5 has no parent.
        // Element 6 names the earlier 5, which holds. For the same reason 5 appears among the
        // elements without a parent in the next line.
        QCOMPARE(placement::childOf(maps, 6), -1);
        QCOMPARE(placement::childrenOf(maps, 0), QList<int>({1, 4, 5}));
    }

    void firstPlacement_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("w");
        QTest::addColumn<bool>("clone");
        QTest::addColumn<double>("result");
        // Mirroring takes the element's far edge from the skin width: 1920 - 100 - 200 = 1620.
        // Cloning adds half the skin width to the position: 960 + 100 = 1060.
        QTest::newRow("mirror") << 1920 << 100 << 200 << false << 1620.0;
        QTest::newRow("clone") << 1920 << 100 << 200 << true << 1060.0;
        // 1365 is halved in whole numbers to 682, and 682 + 10 gives 692. The single clone in
        // replacement_data() works in floats and gives 692.5 for the same numbers.
        QTest::newRow("clone, odd skin width halved in whole numbers") << 1365 << 10 << 50 << true << 692.0;
        QTest::newRow("mirror, odd skin width") << 1365 << 10 << 50 << false << 1305.0;
        // 1000 - 900 - 300 = -200: a result left of the skin is returned as it is and not held at
        // 0.
        QTest::newRow("mirror past the left edge") << 1000 << 900 << 300 << false << -200.0;
        QTest::newRow("extreme values do not overflow") << 1000000000 << -1000000000 << 1000000000 << false
                                                        << 1000000000.0;
    }
    void firstPlacement()
    {
        QFETCH(int, skin);
        QFETCH(int, x);
        QFETCH(int, w);
        QFETCH(bool, clone);
        QFETCH(double, result);
        QCOMPARE(placement::firstX(skin, x, w, clone), result);
    }

    void replacement_data()
    {
        QTest::addColumn<float>("skin");
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<bool>("boxClone");
        QTest::addColumn<bool>("clone");
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("w");
        QTest::addColumn<float>("result");
        // Group 0.
        QTest::newRow("single mirror") << 1920.f << false << false << false << 100.f << 200.f << 1620.f;
        // In the ungrouped rows boxClone equals clone. replacement() then calls groupX with an
        // empty box and !clone, so the expected result can come out only if that fallback follows
        // the box's flag and ignores the element's own.
        QTest::newRow("single clone") << 1920.f << false << true << true << 100.f << 200.f << 1060.f;
        QTest::newRow("single clone keeps the half pixel") << 1365.f << false << true << true << 10.f << 50.f
                                                           << 692.5f;
        // A box from 100 to 300 on a skin of 1000.
        QTest::newRow("box mirrored, clone inside, A") << 1000.f << true << false << true << 100.f << 50.f << 700.f;
        // The box is placed first and the element inside it second. Mirrored, the box's left edge
        // moves to 1000 - 300 = 700; a cloned element keeps its distance of 200 - 100 = 100 from
        // that edge and lands at 800.
        QTest::newRow("box mirrored, clone inside, B") << 1000.f << true << false << true << 200.f << 100.f << 800.f;
        // A mirrored element swaps its distance to the left edge for that to the right one: 300 -
        // 100 - 50 = 150, added to the mirrored box's 700, gives 850.
        QTest::newRow("box mirrored, mirror inside, A") << 1000.f << true << false << false << 100.f << 50.f << 850.f;
        QTest::newRow("box mirrored, mirror inside, B") << 1000.f << true << false << false << 200.f << 100.f << 700.f;
        // A cloned box starts at 500 + 100 = 600. Element A sits on its left edge and so lands on
        // 600; B mirrored inside has no distance to the right edge and lands there as well.
        QTest::newRow("box cloned, clone inside, A") << 1000.f << true << true << true << 100.f << 50.f << 600.f;
        QTest::newRow("box cloned, clone inside, B") << 1000.f << true << true << true << 200.f << 100.f << 700.f;
        QTest::newRow("box cloned, mirror inside, B") << 1000.f << true << true << false << 200.f << 100.f << 600.f;
    }
    void replacement()
    {
        QFETCH(float, skin);
        QFETCH(bool, grouped);
        QFETCH(bool, boxClone);
        QFETCH(bool, clone);
        QFETCH(float, x);
        QFETCH(float, w);
        QFETCH(float, result);
        if (grouped) {
            // The sides count only with empty set to false, since groupX treats a default Box as
            // no box at all, as the other branch relies on.
            placement::Box box;
            box.left = 100;
            box.right = 300;
            box.top = 0;
            box.bottom = 50;
            box.empty = false;
            QCOMPARE(placement::groupX(skin, box, x, w, boxClone, clone), result);
        } else {
            QCOMPARE(placement::singleX(skin, x, w, clone), result);
            // With no box to place, a grouped element falls back to the single rule.
            QCOMPARE(placement::groupX(skin, placement::Box(), x, w, boxClone, !clone), result);
        }
    }

    void groupBoxes_data()
    {
        QTest::addColumn<Maps>("maps");
        QTest::addColumn<QList<int>>("box"); // left, top, right, bottom; empty for none
        // Values are passed as text because the store holds text, and "parent" is 0 so that the
        // element counts as a member unless a row changes that.
        auto el = [](const QString &x, const QString &y, const QString &w, const QString &h, const QString &group) {
            return Map{{"posx", x}, {"posy", y}, {"width", w}, {"height", h}, {"group", group}, {"parent", "0"}};
        };
        const Map a = el("100", "20", "50", "40", "1");
        const Map b = el("200", "10", "100", "20", "1");
        // The box runs from the smallest left and top to the largest right and bottom. Here a
        // covers 100 to 150 by 20 to 60 and b covers 200 to 300 by 10 to 30, which gives 100, 10,
        // 300, 60.
        QTest::newRow("two members") << store({a, b}) << QList<int>{100, 10, 300, 60};
        QTest::newRow("other groups left out") << store({a, el("0", "0", "2000", "2000", "2"), b})
                                               << QList<int>{100, 10, 300, 60};
        Map removed = el("0", "0", "900", "900", "1");
        removed.insert("remove", "1");
        QTest::newRow("a deleted member does not widen the box") << store({a, removed, b})
                                                                 << QList<int>{100, 10, 300, 60};
        Map child = el("0", "0", "900", "900", "1");
        child.insert("parent", "1");
        QTest::newRow("deck-2 children left out") << store({a, child, b}) << QList<int>{100, 10, 300, 60};
        // Each number is cut before the sum is made: 100 + 50 = 150. Adding first would give 100.7
        // + 50.9 = 151.6 and a right edge of 151.
        QTest::newRow("fractions cut toward zero") << store({el("100.7", "20.2", "50.9", "40.5", "1")})
                                                   << QList<int>{100, 20, 150, 60};
        QTest::newRow("no member") << store({el("0", "0", "10", "10", "2")}) << QList<int>{};
        // The widest skin is 1,000,000 pixels: a group anywhere on it.
        QTest::newRow("beyond 9999") << store({el("20000", "995000", "280", "80", "1"), el("15000", "990000", "10", "10", "1")})
                                     << QList<int>{15000, 990000, 20280, 995080};
        QTest::newRow("one member beyond 9999") << store({el("989000", "12000", "280", "80", "1")})
                                                << QList<int>{989000, 12000, 989280, 12080};
        // "9" is no valid group and reads as 0, so the second element stays out of group 1 and the
        // box is that of the first element alone.
        QTest::newRow("group text out of range is group 0") << store({el("5", "5", "10", "10", "1"), el("0", "0", "10", "10", "9")})
                                                            << QList<int>{5, 5, 15, 15};
    }
    void groupBoxes()
    {
        QFETCH(Maps, maps);
        QFETCH(QList<int>, box);
        const placement::Box b = placement::groupBox(maps, 1);
        // An empty list in the column stands for no box. All four sides are then -1, and it is the
        // empty flag that tells such a box from a real one.
        if (box.isEmpty()) {
            QVERIFY(b.empty);
            QCOMPARE(QList<int>({b.left, b.top, b.right, b.bottom}), QList<int>({-1, -1, -1, -1}));
        } else {
            QVERIFY(!b.empty);
            QCOMPARE(QList<int>({b.left, b.top, b.right, b.bottom}), box);
        }
    }

    void stackOrder_data()
    {
        QTest::addColumn<Maps>("maps");
        QTest::addColumn<QList<int>>("all");
        QTest::addColumn<QList<int>>("live");
        QTest::addColumn<QList<int>>("liveDeck1");
        auto at = [](const QString &stack) { return Map{{"stack", stack}}; };
        QTest::newRow("ties keep index order") << store({at("2"), at("1"), at("2")}) << QList<int>{0, 2, 1, 3}
                                               << QList<int>{0, 2, 1, 3} << QList<int>{0, 2, 1, 3};
        QTest::newRow("background only") << store({}) << QList<int>{0} << QList<int>{0} << QList<int>{0};
        // Index 0 is in the result even when the store holds nothing, so a caller has to check the
        // store before using it as an index.
        QTest::newRow("empty store") << Maps{} << QList<int>{0} << QList<int>{0} << QList<int>{0};
        QTest::newRow("no stack key is level 0") << store({at("1"), Map{}}) << QList<int>{0, 2, 1}
                                                 << QList<int>{0, 2, 1} << QList<int>{0, 2, 1};
        // The background stays first even though element 2 has a level below 0. Level 1e+06 is
        // read as a number, so it sorts last.
        QTest::newRow("negative and very high levels are kept") << store({at("3"), at("-1"), at("1e+06")})
                                                                << QList<int>{0, 2, 1, 3} << QList<int>{0, 2, 1, 3}
                                                                << QList<int>{0, 2, 1, 3};
        // "1.9" is cut to level 1 and goes below level 2. Rounded to 2 it would tie, and index
        // order would put element 1 first.
        QTest::newRow("fractional level") << store({at("2"), at("1.9")}) << QList<int>{0, 2, 1}
                                          << QList<int>{0, 2, 1} << QList<int>{0, 2, 1};
        Map removed = at("0");
        removed.insert("remove", "1");
        Map hiddenChild{{"stack", "1"}, {"parent", "1"}, {"delete", "1"}};
        Map child{{"stack", "1"}, {"parent", "1"}};
        // All sorts every element by level, then index. Live drops 2 for its "remove" and 3 for
        // its "delete", leaving 0, 1, 4. LiveDeck1 also drops 4, whose parent is element 1.
        QTest::newRow("marks and children") << store({at("1"), removed, hiddenChild, child})
                                            << QList<int>{0, 2, 1, 3, 4} << QList<int>{0, 1, 4} << QList<int>{0, 1};
        // Having the key is not enough to be marked, so this element stays in all three lists.
        Map notDeleted = at("0");
        notDeleted.insert("remove", "0");
        notDeleted.insert("delete", "");
        QTest::newRow("marks reading 0 are not set") << store({notDeleted}) << QList<int>{0, 1}
                                                     << QList<int>{0, 1} << QList<int>{0, 1};
    }
    void stackOrder()
    {
        QFETCH(Maps, maps);
        QFETCH(QList<int>, all);
        QFETCH(QList<int>, live);
        QFETCH(QList<int>, liveDeck1);
        QCOMPARE(stacking::stackOrder(maps, stacking::Admit::All), all);
        QCOMPARE(stacking::stackOrder(maps, stacking::Admit::Live), live);
        QCOMPARE(stacking::stackOrder(maps, stacking::Admit::LiveDeck1), liveDeck1);
    }

    // With two or three elements an unstable sort can keep ties in order by luck. A hundred
    // elements on each of three levels make a swapped pair show up.
    void stackOrderIsStableOverManyElements()
    {
        Maps maps = store({});
        for (int i = 1; i <= 300; ++i)
            maps.append({{"stack", QString::number(i % 3)}});
        const QList<int> order = stacking::stackOrder(maps, stacking::Admit::All);
        QCOMPARE(order.size(), 301);
        QCOMPARE(order.first(), 0);
        // The loop starts at 2 because position 0 is the background and has no part in the
        // ordering. An element's level is worked out again from its index, as i % 3 set it.
        for (int k = 2; k < order.size(); ++k) {
            const int prev = order.at(k - 1), cur = order.at(k);
            const int prevLevel = prev % 3, curLevel = cur % 3;
            QVERIFY(prevLevel < curLevel || (prevLevel == curLevel && prev < cur));
        }
    }

    // In front, each selected element goes one level above the one before it, starting over the
    // top level, and its child one above itself: 11 and 12, then 12 and 13, so a child may share a
    // level with the next element. At the back the levels run on without sharing: 1, 2, 3, 4. A
    // child of 0 or -1 means there is none and adds no entry.
    void levels()
    {
        using L = stacking::Level;
        // Elements 4 and 9, each with a child (5 and 10), top level 10.
        QCOMPARE(stacking::frontLevels({4, 9}, {5, 10}, 10),
                 QList<L>({{4, 11.0}, {5, 12.0}, {9, 12.0}, {10, 13.0}}));
        QCOMPARE(stacking::frontLevels({4}, {0}, 0), QList<L>({{4, 1.0}}));
        QCOMPARE(stacking::backLevels({4, 9}, {5, 10}), QList<L>({{4, 1.0}, {5, 2.0}, {9, 3.0}, {10, 4.0}}));
        QCOMPARE(stacking::backLevels({7}, {-1}), QList<L>({{7, 1.0}}));
    }
};

LUMAFORM_TEST_MAIN(TstPlacement)
#include "tst_placement.moc"
