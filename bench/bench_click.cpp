// A click on the canvas the way the user meets it: the window shown on an X
// server with a window manager, the press and the release each delivered as
// the platform delivers input and timed until the window is idle with its
// repaint flushed. The floor, in the same process: a bare QGraphicsView of
// the editor's view's size, zoom and centre over a bare QGraphicsScene with
// one plain selectable rectangle where each of the editor's items stands, in
// the same stacking order, clicked at the same scene points. Then Ctrl+click
// (adding to the selection) and a rubber band over a quarter of the skin.
// Each project size in a process and on an X server of its own.
#include "benchproject.h"

#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <ctime>

namespace {

const QVector<int> measured = {500, 4000, 10000};
// A few milliseconds each, so many repetitions cost little; comparing two
// builds takes more to tell a few per cent (LUMAFORM_CLICK_REPETITIONS).
const int clickRepetitions = [] {
    const int asked = qEnvironmentVariableIntValue("LUMAFORM_CLICK_REPETITIONS");
    return asked > 0 ? asked : 19;
}();
constexpr int bandRepetitions = 9;

// Counts the events delivered anywhere, so that `settle` knows when a round
// of event processing found nothing left to do.
class EventCount : public QObject
{
public:
    EventCount() { qApp->installEventFilter(this); }
    int seen = 0;

protected:
    bool eventFilter(QObject *, QEvent *) override
    {
        ++seen;
        return false;
    }
};

EventCount *events = nullptr;

// Runs the event loop until a round delivers no event: every deferred
// update processed, every repaint painted and flushed to the X server.
void settle()
{
    for (int rounds = 0; rounds < 1000; ++rounds) {
        const int before = events->seen;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (events->seen == before)
            return;
    }
}

// The window active, as it is under the user's pointer, and idle.
void activate(QWidget *window)
{
    if (!window->isActiveWindow()) {
        window->activateWindow();
        window->raise();
        if (!QTest::qWaitForWindowActive(window, 2000))
            std::fprintf(stderr, "a window did not become active\n");
    }
    settle();
}

// A press or a release at a point of `view`'s viewport, delivered through
// the window as the platform delivers the pointer's input.
void mouse(QGraphicsView *view, bool press, const QPoint &at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *top = view->window();
    const QPoint inWindow = view->viewport()->mapTo(top, at);
    if (press)
        QTest::mousePress(top->windowHandle(), Qt::LeftButton, modifiers, inWindow);
    else
        QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, modifiers, inWindow);
}

void move(QGraphicsView *view, const QPoint &at)
{
    QWidget *top = view->window();
    QTest::mouseMove(top->windowHandle(), view->viewport()->mapTo(top, at));
}

// The bare scene: a plain selectable rectangle where each of the editor's
// items stands, in the editor's stacking order, in a view of the editor's
// view's size, zoom and scroll.
class Bare
{
public:
    explicit Bare(MainWindow &w) : scene(w.scene->sceneRect()), view(&scene)
    {
        for (QGraphicsItem *item : w.scene->items(Qt::AscendingOrder)) {
            auto *base = static_cast<BasicShapesItem *>(item);
            if (!item->isVisible())
                continue;
            auto *rect = new QGraphicsRectItem(base->rect);
            rect->setPos(item->pos());
            rect->setZValue(item->zValue());
            rect->setFlags(item->flags() & QGraphicsItem::ItemIsSelectable);
            scene.addItem(rect);
        }
        QGraphicsView *editor = w.ui->graphicsView;
        view.setDragMode(QGraphicsView::RubberBandDrag);
        view.setAlignment(Qt::AlignTop | Qt::AlignLeft);
        view.resize(editor->size());
        view.move(w.frameGeometry().right() + 20, 0);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            std::exit(1);
        follow(editor);
    }

    // The editor's zoom and scroll.
    void follow(QGraphicsView *editor)
    {
        view.setTransform(editor->transform());
        view.horizontalScrollBar()->setValue(editor->horizontalScrollBar()->value());
        view.verticalScrollBar()->setValue(editor->verticalScrollBar()->value());
    }

    QGraphicsScene scene;
    QGraphicsView view;
};

// Where the editor's click spends its time: run under `perf record -D -1
// --control fifo:CTL,ACK` with LUMAFORM_PERF_CONTROL=CTL and
// LUMAFORM_PERF_ACK=ACK, perf records only the editor's timed presses and
// releases of plain clicks.
class PerfControl
{
public:
    PerfControl()
    {
        const QByteArray ctl = qgetenv("LUMAFORM_PERF_CONTROL"), ack = qgetenv("LUMAFORM_PERF_ACK");
        if (ctl.isEmpty() || ack.isEmpty())
            return;
        control.setFileName(QString::fromLocal8Bit(ctl));
        answer.setFileName(QString::fromLocal8Bit(ack));
        on = control.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && answer.open(QIODevice::ReadOnly);
    }
    void record(bool enable)
    {
        if (!on)
            return;
        control.write(enable ? "enable\n" : "disable\n");
        answer.readLine();
    }

private:
    QFile control, answer;
    bool on = false;
};

// The times of one window's gestures, each part on its own, and the
// processor time the window's thread spent on the whole gesture, which a
// machine busy with other work inflates far less.
struct Parts
{
    QVector<double> press, release, cpu;
};

// The timed part of one of the editor's plain clicks, a function of its own
// so that a profiler can take it alone (valgrind --tool=callgrind
// --toggle-collect='*editorGesture*').
[[gnu::noipa]] double editorGesture(const std::function<void()> &work)
{
    return bench::millis(work);
}

// The timed part of the editor's rubber band, for a profiler in the same way
// (--toggle-collect='*editorBand*').
[[gnu::noipa]] double editorBand(const std::function<void()> &work)
{
    return bench::millis(work);
}

double threadMillis()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

QVector<bench::Figure> measure(int n, bench::Dialogs &answers)
{
    events = new EventCount;
    MainWindow w;
    bench::open(w, answers, bench::mixedProject(n));
    w.resize(1600, 1000);
    w.move(0, 0);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        std::exit(1);
    QGraphicsView *editor = w.ui->graphicsView;
    Bare bare(w);
    Parts ours, floor, ctrlOurs, ctrlFloor;
    QVector<QPointF> points;
    for (int i : bench::deckOneElements(w, 500)) {
        BasicShapesItem *item = w.items.at(i);
        points.append(item->mapToScene(item->rect.center()));
    }

    // One click (press, then release) at scene point `p`, the view centred
    // there first: its press and release times.
    PerfControl perf;
    auto click = [&](QGraphicsView *view, QWidget *window, const QPointF &p, Qt::KeyboardModifiers modifiers,
                     Parts &parts) {
        activate(window);
        view->centerOn(p);
        settle();
        const QPoint at = view->mapFromScene(p);
        const bool recorded = view == editor && modifiers == Qt::NoModifier && &parts == &ours;
        const double cpu = threadMillis();
        for (const bool press : {true, false}) {
            if (recorded)
                perf.record(true);
            const auto gesture = [&] {
                mouse(view, press, at, modifiers);
                settle();
            };
            (press ? parts.press : parts.release).append(recorded ? editorGesture(gesture) : bench::millis(gesture));
            if (recorded)
                perf.record(false);
        }
        parts.cpu.append(threadMillis() - cpu);
        return parts.press.last() + parts.release.last();
    };
    int k = 0, kb = 0;
    const QVector<bench::Figure> clicks = bench::alternate(
        {[&] { return click(editor, &w, points.at(k++ % points.size()), Qt::NoModifier, ours); },
         [&] { return click(&bare.view, &bare.view, points.at(kb++ % points.size()), Qt::NoModifier, floor); }},
        clickRepetitions);
    // Ctrl+click: one element clicked (untimed), another added with Ctrl.
    auto ctrlClick = [&](QGraphicsView *view, QWidget *window, int &at, Parts &parts) {
        Parts plain;
        click(view, window, points.at(at++ % points.size()), Qt::NoModifier, plain);
        return click(view, window, points.at(at++ % points.size()), Qt::ControlModifier, parts);
    };
    const QVector<bench::Figure> ctrl = bench::alternate(
        {[&] { return ctrlClick(editor, &w, k, ctrlOurs); }, [&] { return ctrlClick(&bare.view, &bare.view, kb, ctrlFloor); }},
        clickRepetitions);

    // A rubber band from past the skin's bottom-right corner to its middle,
    // the view zoomed out to show the whole skin.
    for (int i = 0; i < 40; ++i) {
        const QPoint corner = editor->mapFromScene(QPointF(bench::skinWidth + 8, bench::skinHeight + 8));
        if (editor->viewport()->rect().contains(corner))
            break;
        w.ui->zoomout->click();
    }
    editor->centerOn(bench::skinWidth / 2.0, bench::skinHeight / 2.0);
    bare.follow(editor);
    auto band = [&](QGraphicsView *view, QWidget *window) {
        activate(window);
        const QPoint from = view->mapFromScene(QPointF(bench::skinWidth + 4, bench::skinHeight + 4));
        const QPoint to = view->mapFromScene(QPointF(bench::skinWidth / 2.0, bench::skinHeight / 2.0));
        const auto gesture = [&] {
            mouse(view, true, from);
            settle();
            for (int i = 1; i <= 4; ++i) {
                move(view, from + (to - from) * i / 4);
                settle();
            }
            mouse(view, false, to);
            settle();
        };
        return view == editor ? editorBand(gesture) : bench::millis(gesture);
    };
    const QVector<bench::Figure> bands =
        bench::alternate({[&] { return band(editor, &w); }, [&] { return band(&bare.view, &bare.view); }},
                         bandRepetitions);
    return {clicks.at(0),          clicks.at(1),           bench::figure(ours.press),
            bench::figure(floor.press), bench::figure(ours.release), bench::figure(floor.release),
            ctrl.at(0),            ctrl.at(1),             bands.at(0),
            bands.at(1),           bench::figure(ours.cpu), bench::figure(floor.cpu),
            bench::figure(ctrlOurs.press), bench::figure(ctrlFloor.press), bench::figure(ctrlOurs.release),
            bench::figure(ctrlFloor.release), bench::figure(ctrlOurs.cpu), bench::figure(ctrlFloor.cpu)};
}

QString thousands(int n)
{
    return n >= 1000 ? QString("%1,%2").arg(n / 1000).arg(n % 1000, 3, 10, QChar('0')) : QString::number(n);
}

} // namespace

int main(int argc, char *argv[])
{
    // The child processes run on an X server of their own, with a window
    // manager, in Qt's own style, wide enough for both windows side by side.
    qputenv("LUMAFORM_WINDOW_MANAGER", "openbox --sm-disable");
    qputenv("LUMAFORM_SCREEN", "3400x1100");
    qputenv("QT_QPA_PLATFORMTHEME", "");
    qputenv("QT_STYLE_OVERRIDE", "");
    bench::Start start(argc, argv);
    QStringList cases;
    for (int n : measured)
        cases << QString::number(n);
    for (int n : measured)
        bench::mixedProject(n);
    const QVector<QVector<bench::Figure>> f = bench::eachInItsOwnProcess(
        start, cases, [&](const QString &which) { return measure(which.toInt(), start.answers); },
        [](const QString &) { return true; });
    bench::title("Click, window shown on X", clickRepetitions);
    std::printf("(floor: a bare view over plain selectable rectangles at the items' places, clicked at the same "
                "points; each gesture timed to the window idle with its repaint flushed)\n");
    for (int i = 0; i < measured.size(); ++i) {
        const QVector<bench::Figure> &c = f.at(i);
        const QString n = thousands(measured.at(i));
        bench::row(QString("click (press + release), %1 mixed").arg(n), c.at(0), c.at(1), "<= 2, or < 16 ms");
        bench::row(QString("  press, %1 mixed").arg(n), c.at(2), c.at(3), "-");
        bench::row(QString("  release, %1 mixed").arg(n), c.at(4), c.at(5), "-");
        bench::row(QString("  processor time of the click, %1 mixed").arg(n), c.at(10), c.at(11), "-");
        bench::row(QString("Ctrl+click (press + release), %1 mixed").arg(n), c.at(6), c.at(7), "keep");
        bench::row(QString("  press, %1 mixed").arg(n), c.at(12), c.at(13), "-");
        bench::row(QString("  release, %1 mixed").arg(n), c.at(14), c.at(15), "-");
        bench::row(QString("  processor time of the Ctrl+click, %1 mixed").arg(n), c.at(16), c.at(17), "-");
        bench::row(QString("rubber band over a quarter of the skin, %1 mixed").arg(n), c.at(8), c.at(9),
                   measured.at(i) >= 4000 ? "<= 2" : "keep");
    }
    return 0;
}
