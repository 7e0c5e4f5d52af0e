// Open of a mixed project against its floor, a parse-only read of the same
// file (its bytes decoded and split into key=value pairs). Each shown window
// opens the project it already holds, so the freeing of the previous project
// counts, as when a user opens a file again; the painting that follows does
// not.
#include "benchproject.h"

int main(int argc, char *argv[])
{
    bench::Start start(argc, argv);
    bench::Dialogs &answers = start.answers;

    QVector<bench::Figure> ours, floor;
    for (int n : bench::sizes()) {
        const QString path = bench::mixedProject(n);
        MainWindow w;
        bench::show(w);
        bench::open(w, answers, path);
        QCoreApplication::processEvents();
        const QVector<bench::Figure> f = bench::alternate({
            [&] {
                const double t = bench::millis([&] { bench::open(w, answers, path); });
                QCoreApplication::processEvents(); // what follows an Open before the next one
                return t;
            },
            [&] {
                return bench::millis([&] {
                    QList<keyvalue::Line> lines;
                    keyvalue::readFile(path, &lines);
                });
            },
        }, bench::quickRepetitions);
        ours.append(f.at(0));
        floor.append(f.at(1));
    }
    const int at = bench::sizes().indexOf(2000);
    bench::title("Open", bench::quickRepetitions);
    bench::row("Open, 2,000 mixed elements (floor: parse-only read)", ours.at(at), floor.at(at), "<= 3, then 2");
    bench::growth("Open", ours, floor, "near 1");
    return 0;
}
