// Save of a mixed project against its floor: writing the same bytes through
// the same write routine (same flush, checks and commit). Before each Save one
// element is moved, as a user edits between saves; the first Save after
// Open is shown on its own.
#include "benchproject.h"

int main(int argc, char *argv[])
{
    bench::Start start(argc, argv);
    bench::Dialogs &answers = start.answers;
    const QString dir = testenv::home().path();

    QVector<bench::Figure> ours, floor;
    bench::Figure first;
    for (int n : bench::sizes()) {
        MainWindow w;
        bench::open(w, answers, bench::mixedProject(n));
        const QString saved = dir + "/saved.lfp", raw = dir + "/raw.lfp";
        const double firstSave = bench::millis([&] { w.saveproject(saved); });
        if (answers.last != "Project has been saved succesfully.") {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(answers.last));
            return 1;
        }
        QFile f(saved);
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        const QList<int> movable = bench::deckOneElements(w, 500);
        int edit = 0;
        const QVector<bench::Figure> fig = bench::alternate({
            [&] {
                const int i = movable.at(edit++ % movable.size());
                const QMap<QString, QString> &m = w.properties.at(i);
                w.updatedata(i, m.value("posx").toFloat() + (edit % 2 ? 1 : -1), m.value("posy").toFloat(),
                             m.value("width").toFloat(), m.value("height").toFloat());
                return bench::millis([&] { w.saveproject(saved); });
            },
            [&] {
                QString error;
                return bench::millis([&] { savefile::write(raw, bytes, &error); });
            },
        }, bench::quickRepetitions);
        ours.append(fig.at(0));
        floor.append(fig.at(1));
        if (n == 2000)
            first = bench::Figure{firstSave, firstSave, firstSave};
    }
    const int at = bench::sizes().indexOf(2000);
    bench::title("Save", bench::quickRepetitions);
    bench::row("Save, 2,000 mixed elements, one edited (floor: writing the same bytes)", ours.at(at), floor.at(at),
               "<= 1.5");
    bench::row("first Save after Open, 2,000 mixed elements (one run)", first, floor.at(at), "-");
    bench::growth("Save", ours, floor, "near 1");
    return 0;
}
