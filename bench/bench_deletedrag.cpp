// Deleting one element with the Delete command and one drag step of an
// element on the canvas, alone and with a second element selected, in
// projects of every size: the largest against the smallest. Selecting the
// elements first, pressing and releasing do not count.
#include "benchproject.h"

int main(int argc, char *argv[])
{
    bench::Start start(argc, argv);
    bench::EverySize projects(start.answers);
    const QList<int> targets = bench::deckOneElements(*projects.windows.front(), 500);
    // Each drag leaves its element where it was; each delete takes the next one.
    const QVector<bench::Figure> drag = bench::alternate(projects.steps([&](MainWindow &w, int k) {
        const QPointF at = bench::inView(w, targets.at(k % targets.size()));
        bench::mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
        bench::mouse(w, QEvent::MouseMove, at + QPointF(2, 2), Qt::LeftButton);
        QCoreApplication::processEvents();
        const double t = bench::millis([&] { bench::mouse(w, QEvent::MouseMove, at, Qt::LeftButton); });
        bench::mouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton);
        QCoreApplication::processEvents();
        return t;
    }), bench::quickRepetitions);
    // The same with a second element selected, which moves along: every
    // report then re-places the deck-2 children of the group.
    const QVector<bench::Figure> drag2 = bench::alternate(projects.steps([&](MainWindow &w, int k) {
        const QPointF at = bench::inView(w, targets.at(k % targets.size()));
        w.items.at(targets.at((k + 1) % targets.size()))->setSelected(true);
        bench::mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
        bench::mouse(w, QEvent::MouseMove, at + QPointF(2, 2), Qt::LeftButton);
        QCoreApplication::processEvents();
        const double t = bench::millis([&] { bench::mouse(w, QEvent::MouseMove, at, Qt::LeftButton); });
        bench::mouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton);
        w.unselectall();
        QCoreApplication::processEvents();
        return t;
    }), bench::quickRepetitions);
    const QVector<bench::Figure> del = bench::alternate(projects.steps([&](MainWindow &w, int k) {
        const QPointF at = bench::inView(w, targets.at(k % targets.size()));
        bench::mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
        bench::mouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton);
        QCoreApplication::processEvents();
        const double t = bench::millis([&] { w.ui->action_deleteelement->trigger(); });
        QCoreApplication::processEvents();
        return t;
    }), bench::quickRepetitions);
    bench::title("Delete and drag", bench::quickRepetitions);
    bench::row("delete one element, 4,000 mixed (floor: the same at 500)", del.last(), del.first(), "<= 1.5");
    bench::row("one drag step, 4,000 mixed (floor: the same at 500)", drag.last(), drag.first(), "<= 1.5");
    bench::row("one drag step, two selected, 4,000 mixed (floor: the same at 500)", drag2.last(), drag2.first(),
               "<= 1.5");
    bench::growth("delete one element", del, {}, "near 0");
    bench::growth("one drag step", drag, {}, "near 0");
    bench::growth("one drag step, two selected", drag2, {}, "near 0");
    return 0;
}
