// Adding elements through the palette in projects of every size: each
// repetition runs the next palette command in every project, so all sizes
// add the same types; the largest against the smallest.
#include "benchproject.h"

#include <memory>

int main(int argc, char *argv[])
{
    bench::Start start(argc, argv);
    bench::Dialogs &answers = start.answers;

    std::vector<std::unique_ptr<MainWindow>> windows;
    QVector<bench::Timed> steps;
    QVector<int> turns(bench::sizes().size());
    const int reps = 3 * bench::repetitions;
    for (int s = 0; s < bench::sizes().size(); ++s) {
        windows.emplace_back(new MainWindow);
        MainWindow &w = *windows.back();
        bench::open(w, answers, bench::mixedProject(bench::sizes().at(s)));
        bench::show(w);
        steps.append([&w, &turn = turns[s]] {
            const auto command = bench::paletteCommands().at(turn++ % bench::paletteCommands().size());
            const double t = bench::millis([&] { (w.*command)(); });
            QCoreApplication::processEvents();
            return t;
        });
    }
    const QVector<bench::Figure> f = bench::alternate(steps, reps);
    bench::title("Add", reps);
    bench::row(QString("add one element through the palette, 4,000 mixed (floor: the same at 500; %1 commands)")
                   .arg(reps),
               f.last(), f.first(), "<= 1.5");
    bench::growth("add one element through the palette", f, {}, "near 0");
    return 0;
}
