// The arithmetic that lets the fixed forms follow the desktop's font: scaled
// rectangles, the factor taken from the texts, rows of boxes that wrap, and
// where the main window opens.
#include "testenv.h"

#include "app/formscale.h"

#include <QRegion>

#include <climits>

using namespace formscale;

class TstFormScale : public QObject
{
    Q_OBJECT

private slots:
    void rectangles_data()
    {
        QTest::addColumn<qreal>("k");
        for (qreal k : {1.0, 1.0837, 1.13, 1.2951, 1.5})
            QTest::newRow(qPrintable(QString::number(k))) << k;
    }

    // Boxes drawn side by side keep touching without overlapping, each keeps
    // at least its share of the growth less a pixel of rounding, and a row
    // drawn below the visible part of its box stays out of sight.
    void rectangles()
    {
        QFETCH(qreal, k);
        const QVector<QRect> row = {{10, 5, 396, 38}, {407, 5, 140, 38}, {547, 5, 6, 38}, {553, 5, 57, 75}};
        QRect before;
        for (const QRect &drawn : row) {
            const QRect r = rect(drawn, k);
            if (k == 1)
                QCOMPARE(r, drawn);
            QVERIFY2(r.width() >= drawn.width() * k - 1, qPrintable(QString::number(drawn.x())));
            QVERIFY2(r.height() >= drawn.height() * k - 1, qPrintable(QString::number(drawn.x())));
            if (!before.isNull()) {
                QVERIFY(!r.intersects(before));
                QCOMPARE(r.left() == before.right() + 1, drawn.left() == row.at(row.indexOf(drawn) - 1).right() + 1);
            }
            before = r;
        }
        QCOMPARE(size(QSize(399, 320), k), QSize(length(399, k), length(320, k)));

        // A colour tab's page 52 pixels high as drawn, under a 28 pixel bar,
        // holds a row box at 20 whose second row starts at 33: out of sight.
        const int barNow = 28 + qRound(6 * (k - 1));
        const QRect tabs = tabbed(QRect(2, 40, 256, 80), k, barNow, 28);
        QCOMPARE(tabs.topLeft(), rect(QRect(2, 40, 256, 80), k).topLeft());
        const int page = tabs.height() - barNow;
        QCOMPARE(page, length(52, k));
        QVERIFY(length(20, k) + length(33, k) >= page);
        QVERIFY(length(20, k) + length(7, k) + length(23, k) <= page);
    }

    void factor_data()
    {
        QTest::addColumn<QVector<qreal>>("now");
        QTest::addColumn<QVector<qreal>>("drawn");
        QTest::addColumn<qreal>("atLeast");
        QTest::addColumn<qreal>("below");
        QTest::newRow("as drawn") << QVector<qreal>{72.7, 3.9} << QVector<qreal>{72.7, 3.9} << 1.0 << 1.0000001;
        QTest::newRow("smaller") << QVector<qreal>{60, 3} << QVector<qreal>{72.7, 3.9} << 1.0 << 1.0000001;
        QTest::newRow("grown") << QVector<qreal>{91.2, 5.0, 26.7} << QVector<qreal>{72.7, 3.9, 20.95}
                               << 1.2818 << 1.32;
        QTest::newRow("one grew") << QVector<qreal>{70, 12} << QVector<qreal>{72.7, 11} << 12 / 11.0 << 1.12;
        QTest::newRow("nothing measured") << QVector<qreal>{} << QVector<qreal>{} << 1.0 << 1.0000001;
    }

    // Every text gets at least the room it had, plus a little for rounding
    // when the texts grew, and the forms stay as drawn when none did.
    void factor()
    {
        QFETCH(QVector<qreal>, now);
        QFETCH(QVector<qreal>, drawn);
        QFETCH(qreal, atLeast);
        QFETCH(qreal, below);
        QVector<TextWidth> texts;
        for (int i = 0; i < now.size(); ++i)
            texts.append({now.at(i), drawn.at(i)});
        const qreal k = formscale::factor(texts);
        QVERIFY2(k >= atLeast && k < below, qPrintable(QString::number(k, 'g', 10)));
        if (atLeast == 1.0)
            QCOMPARE(k, 1.0);
    }

    void flows_data()
    {
        QTest::addColumn<qreal>("k");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("rows");
        // The skin panel: the background and skin size boxes above the
        // group and grid boxes, the zoom box and the text box with its
        // button right of both rows.
        QTest::newRow("as drawn") << 1.0 << 689 << 2;
        QTest::newRow("drawn, narrower") << 1.0 << 600 << 3;
        QTest::newRow("10 pt") << 1.1125 << 655 << 3;
        QTest::newRow("11 pt") << 1.2951 << 591 << 4;
        QTest::newRow("narrow") << 1.0 << 420 << 4;
    }

    // Boxes stay as drawn while they fit; otherwise they wrap in order, each
    // whole within the width and none over another, and the panel is as
    // high as the rows with the margin drawn below them.
    void flows()
    {
        QFETCH(qreal, k);
        QFETCH(int, width);
        QFETCH(int, rows);
        QVector<QRect> drawn;
        for (const QRect &r : {QRect(10, 5, 396, 38), QRect(407, 5, 140, 38), QRect(10, 45, 308, 35),
                               QRect(319, 45, 231, 35), QRect(553, 5, 57, 75), QRect(614, 8, 72, 71)})
            drawn << rect(r, k);
        const Flow f = flow(drawn, {0, 1, 2, 3, 4, 5}, width, length(10, k), 2);

        QRegion taken;
        QSet<int> tops;
        int bottom = 0;
        for (int i = 0; i < drawn.size(); ++i) {
            const QRect at(f.at.at(i), drawn.at(i).size());
            if (rows == 2)
                QCOMPARE(at, drawn.at(i));
            QVERIFY2(at.left() >= 0 && at.right() < width, qPrintable(QString::number(i)));
            QVERIFY2(!taken.intersects(at), qPrintable(QString::number(i)));
            taken += at;
            tops.insert(at.top());
            bottom = qMax(bottom, at.bottom() + 1);
            if (i > 0 && rows > 2)   // wrapped in order: never above the box before
                QVERIFY(at.top() >= f.at.at(i - 1).y());
        }
        if (rows > 2)
            QCOMPARE(tops.size(), rows);
        QCOMPARE(f.height, bottom + length(10, k));
    }

    void flowsWithin_data()
    {
        QTest::addColumn<qreal>("k");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("scrolls");
        // Room enough: wrapped as before.
        QTest::newRow("drawn, room enough") << 1.0 << 689 << 300 << false;
        QTest::newRow("11 pt, wrapped") << 1.2951 << 591 << 300 << false;
        // Too low for the rows the width asks for: fewer, wider rows that
        // scroll sideways.
        QTest::newRow("12 pt beside the dock") << 1.3858 << 489 << 254 << true;
        QTest::newRow("11 pt on 1280x720") << 1.2951 << 455 << 200 << true;
        // The widest box alone is wider than the panel.
        QTest::newRow("narrow") << 1.0 << 300 << 1000 << true;
        // Lower than the boxes as drawn: as drawn, which is the least.
        QTest::newRow("no room") << 1.2951 << 455 << 50 << true;
    }

    // The rows keep within the height where any wrapping does, a scroll bar
    // included, and reach past the width only when they must; within the
    // width, the boxes are where the plain flow puts them.
    void flowsWithin()
    {
        QFETCH(qreal, k);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, scrolls);
        QVector<QRect> drawn;
        for (const QRect &r : {QRect(10, 5, 396, 38), QRect(407, 5, 140, 38), QRect(10, 45, 308, 35),
                               QRect(319, 45, 231, 35), QRect(553, 5, 57, 75), QRect(614, 8, 72, 71)})
            drawn << rect(r, k);
        const QVector<int> order = {0, 1, 2, 3, 4, 5};
        const int bar = 20;
        const Flow plain = flow(drawn, order, width, length(10, k), 2);
        const Flow f = flowWithin(drawn, order, width, length(10, k), 2, height, bar);
        QCOMPARE(f.width > width, scrolls);
        QRegion taken;
        for (int i = 0; i < drawn.size(); ++i) {
            const QRect at(f.at.at(i), drawn.at(i).size());
            QVERIFY2(!taken.intersects(at), qPrintable(QString::number(i)));
            taken += at;
            QVERIFY(at.right() < f.width);
            if (!scrolls)
                QVERIFY(at.right() < width);
        }
        const Flow asDrawn = flow(drawn, order, INT_MAX, length(10, k), 2);
        if (!scrolls)
            QCOMPARE(f.at, plain.at);
        else if (asDrawn.height <= height - bar)
            QVERIFY2(f.height <= height - bar, qPrintable(QString::number(f.height)));
        else
            QCOMPARE(f.at, asDrawn.at);
        // Every width between the panel's and the one taken wraps too high.
        for (int w = width + 1; scrolls; ++w) {
            const Flow g = flow(drawn, order, w, length(10, k), 2);
            if (g.at == f.at)
                break;
            QVERIFY2(g.height > height - bar, qPrintable(QString::number(w)));
        }
    }

    void placement_data()
    {
        QTest::addColumn<QRect>("room");
        QTest::addColumn<bool>("maximised");
        QTest::newRow("1920x1080 with a panel") << QRect(0, 0, 1920, 1040) << false;
        QTest::newRow("1440x900") << QRect(0, 0, 1440, 900) << false;
        QTest::newRow("1366x768") << QRect(0, 0, 1366, 768) << true;
        QTest::newRow("1366x768 with a panel") << QRect(0, 27, 1366, 741) << true;
        QTest::newRow("1280x720, 1920x1080 at 150 %") << QRect(0, 0, 1280, 720) << true;
        QTest::newRow("1400x800") << QRect(0, 0, 1400, 800) << false;
    }

    // The window opens at its stored size while it fits the available area
    // with its frame, else maximised within that area; its normal-state
    // frame then fills the area, so that restored it stands whole on it.
    void placement()
    {
        QFETCH(QRect, room);
        QFETCH(bool, maximised);
        const QMargins frame(1, 20, 1, 5);
        const Placement p = place(QSize(1366, 768), frame, room);
        QCOMPARE(p.maximised, maximised);
        if (maximised)
            QCOMPARE(p.rect.marginsAdded(frame), room);
        else
            QCOMPARE(p.rect.size(), QSize(1366, 768));
        QVERIFY(room.contains(p.rect.marginsAdded(frame)));
    }
};

LUMAFORM_TEST_MAIN(TstFormScale)
#include "tst_formscale.moc"
