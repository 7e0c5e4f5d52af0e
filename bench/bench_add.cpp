// Adding elements through the palette in projects of every size: each
// repetition opens the project again and runs every palette command once;
// the figure is the time per command, a click on its palette button. The
// largest against the smallest.
#include "benchproject.h"

int main(int argc, char *argv[])
{
    bench::Start start(argc, argv);
    bench::EverySize projects(start.answers);
    int commands = 0;
    const QVector<bench::Figure> f = bench::alternate(projects.steps([&](MainWindow &w, int) {
        bench::open(w, start.answers, w.projectfile);
        QCoreApplication::processEvents();
        const QVector<QToolButton *> buttons = bench::paletteButtons(w);
        commands = buttons.size();
        double t = 0;
        for (QToolButton *button : buttons) {
            t += bench::millis([&] { button->click(); });
            QCoreApplication::processEvents();
        }
        return t / commands;
    }));
    bench::title("Add");
    bench::row(QString("add one element through the palette, 4,000 mixed (floor: the same at 500; mean of the %1 "
                       "commands)")
                   .arg(commands),
               f.last(), f.first(), "<= 1.5");
    bench::growth("add one element through the palette", f, {}, "near 0");
    return 0;
}
