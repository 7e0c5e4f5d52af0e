// Deleting one element with the Delete command and one drag step of an
// element on the canvas, in projects of every size: the largest against the
// smallest. Selecting the element first, pressing and releasing do not count.
#include "benchproject.h"

#include <memory>

int main(int argc, char *argv[])
{
    bench::Start start(argc, argv);
    bench::Dialogs &answers = start.answers;

    std::vector<std::unique_ptr<MainWindow>> windows;
    QVector<bench::Timed> deletes, drags;
    QVector<int> turns(bench::sizes().size());
    for (int s = 0; s < bench::sizes().size(); ++s) {
        windows.emplace_back(new MainWindow);
        MainWindow &w = *windows.back();
        bench::open(w, answers, bench::mixedProject(bench::sizes().at(s)));
        bench::show(w);
        const QList<int> targets = bench::deckOneElements(w, 500);
        int &turn = turns[s];
        drags.append([&w, targets, &turn] {
            const QPointF at = bench::inView(w, targets.at(turn++ % targets.size()));
            bench::mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
            bench::mouse(w, QEvent::MouseMove, at + QPointF(2, 2), Qt::LeftButton);
            QCoreApplication::processEvents();
            const double t = bench::millis([&] { bench::mouse(w, QEvent::MouseMove, at, Qt::LeftButton); });
            bench::mouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton);
            QCoreApplication::processEvents();
            return t;
        });
        deletes.append([&w, targets, &turn] {
            const QPointF at = bench::inView(w, targets.at(turn++ % targets.size()));
            bench::mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
            bench::mouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton);
            QCoreApplication::processEvents();
            const double t = bench::millis([&] { w.ui->action_deleteelement->trigger(); });
            QCoreApplication::processEvents();
            return t;
        });
    }
    const QVector<bench::Figure> drag = bench::alternate(drags, bench::quickRepetitions);
    const QVector<bench::Figure> del = bench::alternate(deletes, bench::quickRepetitions);
    bench::title("Delete and drag", bench::quickRepetitions);
    bench::row("delete one element, 4,000 mixed (floor: the same at 500)", del.last(), del.first(), "<= 1.5");
    bench::row("one drag step, 4,000 mixed (floor: the same at 500)", drag.last(), drag.first(), "<= 1.5");
    bench::growth("delete one element", del, {}, "near 0");
    bench::growth("one drag step", drag, {}, "near 0");
    return 0;
}
