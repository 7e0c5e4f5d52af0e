// Deleting one element with the Delete command and one drag step of an
// element on the canvas, alone and with a second element selected, in
// projects of every size: the largest against the smallest. Selecting the
// elements first, pressing and releasing do not count.
#include "benchproject.h"

int main(int argc, char *argv[])
{
    bench::Start start(argc, argv);
    bench::EverySize projects(start.answers);
    // One drag step of each element in turn, which it leaves where it was.
    // With `second` the next element is selected too and moves along: every
    // report then re-places the deck-2 children of the group.
    auto dragStep = [&](bool second) {
        return bench::alternate(projects.steps([&, second](MainWindow &w, int k) {
            const QPointF at = bench::inView(w, projects.target(k));
            if (second)
                w.items.at(projects.target(k + 1))->setSelected(true);
            bench::mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
            bench::mouse(w, QEvent::MouseMove, at + QPointF(2, 2), Qt::LeftButton);
            QCoreApplication::processEvents();
            const double t = bench::millis([&] { bench::mouse(w, QEvent::MouseMove, at, Qt::LeftButton); });
            bench::mouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton);
            if (second)
                w.unselectall();
            QCoreApplication::processEvents();
            return t;
        }), bench::quickRepetitions);
    };
    const QVector<bench::Figure> drag = dragStep(false);
    const QVector<bench::Figure> drag2 = dragStep(true);
    // Each delete takes the next element.
    const QVector<bench::Figure> del = bench::alternate(projects.steps([&](MainWindow &w, int k) {
        bench::click(w, bench::inView(w, projects.target(k)));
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
