// Per-click costs against project size: selecting one element with a mouse
// click, one drag step, deleting one element and adding one through the
// palette, for projects of 500, 1,000, 2,000 and 4,000 elements built through
// the palette commands with every element type. Prints the median and spread
// of each measure per size and the fitted growth exponent k (time ~ n^k);
// the goal is a cost independent of the project size (k near 0).
#include "testenv.h"

#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "ui_mainwindow.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

using Command = void (MainWindow::*)();

// Every palette command that adds an element.
const Command commands[] = {
    &MainWindow::onnewbuttonaction_triggered,     &MainWindow::onnewroundbuttonaction_triggered,
    &MainWindow::onnewknobaction_triggered,       &MainWindow::onnewfaderaction_triggered,
    &MainWindow::onnewtextaction_triggered,       &MainWindow::onnewtextgroupaction_triggered,
    &MainWindow::onnewvumeteraction_triggered,    &MainWindow::onnewroundmeteraction_triggered,
    &MainWindow::onnewcolorroundraction_triggered, &MainWindow::onnewcolorrectraction_triggered,
    &MainWindow::onneweqaction_triggered,         &MainWindow::onneweqroundaction_triggered,
    &MainWindow::onnewsquareaction_triggered,     &MainWindow::onnewcircleaction_triggered,
    &MainWindow::onnewimageaction_triggered,      &MainWindow::onnewcoveraction_triggered,
    &MainWindow::onnewvideoaction_triggered,      &MainWindow::onnewjogaction_triggered,
    &MainWindow::onnewsongposaction_triggered,    &MainWindow::onnewscratchaction_triggered,
    &MainWindow::onnewbrowseraction_triggered,    &MainWindow::onnewdropzoneaction_triggered,
    &MainWindow::onnewlogoaction_triggered,
};
constexpr int commandCount = int(sizeof commands / sizeof *commands);

struct Stats
{
    double median = 0;
    double spread = 0; // (max - min) / median
};

Stats stats(QVector<double> times)
{
    std::sort(times.begin(), times.end());
    Stats s;
    s.median = times.at(times.size() / 2);
    s.spread = s.median > 0 ? (times.last() - times.first()) / s.median : 0;
    return s;
}

// Milliseconds of each of `runs` steps, the set-up of each step untimed.
QVector<double> timed(int runs, const std::function<void(int)> &setup, const std::function<void(int)> &step)
{
    QVector<double> times;
    for (int r = 0; r < runs; ++r) {
        setup(r);
        QElapsedTimer t;
        t.start();
        step(r);
        if (qEnvironmentVariableIsSet("WITHEVENTS"))
            QCoreApplication::processEvents();
        times.append(t.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents();
    }
    return times;
}

// Least-squares slope of log(time) over log(size).
double exponent(const QVector<int> &sizes, const QVector<double> &times)
{
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    const int n = sizes.size();
    for (int i = 0; i < n; ++i) {
        const double x = std::log(double(sizes.at(i)));
        const double y = std::log(std::max(times.at(i), 1e-6));
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

void send(QWidget *viewport, QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, viewport->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// A window holding at least `count` elements added through the palette,
// spread over the skin so that each can be clicked on its own.
struct Project
{
    MainWindow w;
    QVector<int> deck1; // live deck-1 elements, clickable
    double top = 1e6;
    double build = 0; // ms to add the elements
    static constexpr int cell = 250;

    explicit Project(int count)
    {
        w.resize(1600, 1000);
        w.show();
        QElapsedTimer t;
        t.start();
        for (int c = 0; w.items.size() - 1 < count; ++c)
            (w.*commands[c % commandCount])();
        build = t.nsecsElapsed() / 1e6;
        w.unselectall();
        // Spread over a skin that grows with the project, so that about as
        // many elements lie under the pointer and in view at every size.
        const int columns = int(std::ceil(std::sqrt(double(w.items.size()))));
        const int side = columns * cell + 1000;
        w.scene->setSceneRect(0, 0, side, side);
        w.backwidth = side;
        for (int i = 1; i < w.items.size(); ++i) {
            w.items.at(i)->setPos(1000 + (i % columns) * cell, 1000 + (i / columns) * cell);
            const QMap<QString, QString> &map = w.properties.at(i);
            if (map.value("deck") != "2")
                deck1.append(i);
        }
    }

    QWidget *viewport() { return w.ui->graphicsView->viewport(); }

    // The view point over element i's centre, after moving it into view above
    // every other element so that a click lands on it.
    QPoint centre(int i)
    {
        BasicShapesItem *item = w.items.at(i);
        item->setZValue(++top);
        item->setPos(400 - item->rect.width() / 2, 300 - item->rect.height() / 2);
        w.ui->graphicsView->centerOn(400, 300);
        return w.ui->graphicsView->mapFromScene(item->mapToScene(item->rect.center()));
    }

    int target(int r) const { return deck1.at((r * 7919) % deck1.size()); }
};

} // namespace

int main(int argc, char *argv[])
{
    testenv::isolate();
    QApplication app(argc, argv);
    app.setOrganizationName("TURNIX");
    app.setApplicationName("Lumaform");

    // Sizes on the command line replace the default set.
    QVector<int> sizes{500, 1000, 2000, 4000};
    if (argc > 1) {
        sizes.clear();
        for (int a = 1; a < argc; ++a)
            sizes.append(QByteArray(argv[a]).toInt());
    }
    const int runs = 9;
    const QStringList names{"select one element (click)", "one drag step", "drag step, two selected",
                            "delete one element", "add one element (palette)"};
    QVector<QVector<double>> medians(names.size());

    std::printf("%-28s %6s %10s %8s\n", "measure", "n", "median ms", "spread");
    for (int n : sizes) {
        Project p(n);
        std::printf("%-28s %6d %10.1f\n", "build through the palette", n, p.build);
        QPoint at;
        QVector<Stats> row;

        // A click on an unselected element while another one is selected.
        row << stats(timed(
            runs,
            [&](int r) {
                p.w.unselectall();
                p.w.items.at(p.target(r + 1))->setSelected(true);
                at = p.centre(p.target(r));
            },
            [&](int) {
                send(p.viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton);
                send(p.viewport(), QEvent::MouseButtonRelease, at, Qt::NoButton);
            }));

        // One move of the mouse while an element is held.
        row << stats(timed(
            runs,
            [&](int r) {
                if (r > 0)
                    send(p.viewport(), QEvent::MouseButtonRelease, at + QPoint(7, 5), Qt::NoButton);
                p.w.unselectall();
                at = p.centre(p.target(r));
                send(p.viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton);
                send(p.viewport(), QEvent::MouseMove, at + QPoint(2, 2), Qt::LeftButton);
            },
            [&](int) { send(p.viewport(), QEvent::MouseMove, at + QPoint(7, 5), Qt::LeftButton); }));
        send(p.viewport(), QEvent::MouseButtonRelease, at + QPoint(7, 5), Qt::NoButton);

        // The same with a second element selected, which moves along.
        row << stats(timed(
            runs,
            [&](int r) {
                if (r > 0)
                    send(p.viewport(), QEvent::MouseButtonRelease, at + QPoint(7, 5), Qt::NoButton);
                p.w.unselectall();
                p.w.items.at(p.target(r + 1))->setSelected(true);
                at = p.centre(p.target(r));
                p.w.items.at(p.target(r))->setSelected(true);
                send(p.viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton);
                send(p.viewport(), QEvent::MouseMove, at + QPoint(2, 2), Qt::LeftButton);
            },
            [&](int) { send(p.viewport(), QEvent::MouseMove, at + QPoint(7, 5), Qt::LeftButton); }));
        send(p.viewport(), QEvent::MouseButtonRelease, at + QPoint(7, 5), Qt::NoButton);

        // Delete through the command on one selected element.
        row << stats(timed(
            runs,
            [&](int r) {
                p.w.unselectall();
                p.w.items.at(p.deck1.at(r * 3 + 1))->setSelected(true);
            },
            [&](int) { p.w.on_action_deleteelement_triggered(); }));

        // A palette command (a button pair).
        row << stats(timed(
            runs, [&](int) {}, [&](int) { p.w.onnewbuttonaction_triggered(); }));

        for (int m = 0; m < names.size(); ++m) {
            medians[m].append(row.at(m).median);
            std::printf("%-28s %6d %10.3f %7.0f%%\n", qPrintable(names.at(m)), n, row.at(m).median,
                        100 * row.at(m).spread);
        }
        std::fflush(stdout);
    }

    std::printf("\n%-28s %12s %12s %8s   goal\n", "measure", "n=500 ms", "n=4000 ms", "k");
    for (int m = 0; m < names.size(); ++m)
        std::printf("%-28s %12.3f %12.3f %8.2f   k near 0, 4000/500 <= 1.5\n", qPrintable(names.at(m)),
                    medians.at(m).first(), medians.at(m).last(), exponent(sizes, medians.at(m)));
    return 0;
}
