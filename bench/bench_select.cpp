// Selecting one element with a click on the canvas: the same elements
// clicked in projects of every size, the largest against the smallest.
// Only the press and release count, not the repaint that follows.
#include "benchproject.h"

int main(int argc, char *argv[])
{
    bench::Start start(argc, argv);
    bench::EverySize projects(start.answers);
    const QVector<bench::Figure> f = bench::alternate(projects.steps([&](MainWindow &w, int k) {
        const QPointF at = bench::inView(w, projects.target(k));
        const double t = bench::millis([&] { bench::click(w, at); });
        QCoreApplication::processEvents();
        return t;
    }), bench::quickRepetitions);
    bench::title("Select", bench::quickRepetitions);
    bench::row("select one element, 4,000 mixed (floor: the same at 500)", f.last(), f.first(), "<= 1.5");
    bench::growth("select one element", f, {}, "near 0");
    return 0;
}
