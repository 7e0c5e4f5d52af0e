// Open of a mixed project against its floor, a parse-only read of the same
// file (its bytes decoded and split into key=value pairs). Each window opens
// the project it already holds, so the freeing of the previous project
// counts, as when a user opens a file again. The window is shown, as a
// user's is, and the painting that follows each Open does not count; the
// same with a window never shown is given at every size too. Each case in a
// process of its own, Open and floor alternating in it.
//
// A shown window has painted, and painting starts Qt's pooled threads; from
// then on every allocation of the process takes the allocator's locks. The
// floor, which allocates more per byte than Open does, slows down more from
// that than Open, so the ratio of the shown window is the lower one; the
// window never shown keeps the process single-threaded and is the stricter
// measure.
#include "benchproject.h"

int main(int argc, char *argv[])
{
    bench::Start start(argc, argv);
    const QStringList cases = bench::sizeCases() + bench::sizeCases(" hidden");
    const QVector<QVector<bench::Figure>> f = bench::eachInItsOwnProcess(start, cases, [&](const QString &which) {
        const QString path = bench::mixedProject(which.split(' ').first().toInt());
        MainWindow w;
        if (!which.endsWith("hidden"))
            bench::show(w);
        bench::open(w, start.answers, path);
        QCoreApplication::processEvents();
        // Each step runs once untimed right before it is timed, so that it
        // always finds the process as it leaves it itself, never as the
        // other step left it.
        auto openOnce = [&] {
            const double t = bench::millis([&] { bench::open(w, start.answers, path); });
            QCoreApplication::processEvents(); // what follows an Open before the next one
            return t;
        };
        auto parseOnce = [&] {
            return bench::millis([&] {
                QList<keyvalue::Line> lines;
                keyvalue::readFile(path, &lines);
            });
        };
        return bench::alternate({
            [&] { return openOnce(), openOnce(); },
            [&] { return parseOnce(), parseOnce(); },
        }, bench::quickRepetitions);
    });
    const int count = bench::sizes().size();
    const QVector<bench::Figure> ours = bench::column(f, 0), floor = bench::column(f, 1);
    const QVector<bench::Figure> hiddenOurs = bench::column(f, 0, count), hiddenFloor = bench::column(f, 1, count);
    const int at = bench::sizes().indexOf(2000);
    bench::title("Open", bench::quickRepetitions);
    bench::row("Open, 2,000 mixed elements (floor: parse-only read)", ours.at(at), floor.at(at), "<= 3, then 2");
    bench::row("Open, 2,000 mixed elements, window never shown", hiddenOurs.at(at), hiddenFloor.at(at),
               "<= 3, then 2");
    bench::growth("Open", ours, floor, "near 1");
    bench::growth("Open, window never shown", hiddenOurs, hiddenFloor, "near 1");
    return 0;
}
