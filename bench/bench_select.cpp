// Selecting one element with a click on the canvas: the same elements
// clicked in projects of every size, the largest against the smallest.
// Only the press and release count, not the repaint that follows.
#include "benchproject.h"

#include <memory>

int main(int argc, char *argv[])
{
    bench::Start start(argc, argv);
    bench::Dialogs &answers = start.answers;

    std::vector<std::unique_ptr<MainWindow>> windows;
    QVector<bench::Timed> steps;
    QVector<int> turns(bench::sizes().size());
    for (int s = 0; s < bench::sizes().size(); ++s) {
        windows.emplace_back(new MainWindow);
        MainWindow &w = *windows.back();
        bench::open(w, answers, bench::mixedProject(bench::sizes().at(s)));
        bench::show(w);
        const QList<int> targets = bench::deckOneElements(w, 500);
        steps.append([&w, targets, &turn = turns[s]] {
            const QPointF at = bench::inView(w, targets.at(turn++ % targets.size()));
            const double t = bench::millis([&] {
                bench::mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
                bench::mouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton);
            });
            QCoreApplication::processEvents();
            return t;
        });
    }
    const QVector<bench::Figure> f = bench::alternate(steps, bench::quickRepetitions);
    bench::title("Select", bench::quickRepetitions);
    bench::row("select one element, 4,000 mixed (floor: the same at 500)", f.last(), f.first(), "<= 1.5");
    bench::growth("select one element", f, {}, "near 0");
    return 0;
}
