// Save of a mixed project against its floor: writing the same bytes through
// the same write routine (same flush, checks and commit). Before each Save one
// element is moved, as a user edits between saves; the first Save after an
// Open, which has written nothing yet, is given too, and Save and the write
// routine against a bare QSaveFile write of the same bytes. Each size in a
// process of its own.
#include "benchproject.h"

#include <QSaveFile>

int main(int argc, char *argv[])
{
    bench::Start start(argc, argv);
    const QStringList cases = bench::sizeCases();
    const QVector<QVector<bench::Figure>> f = bench::eachInItsOwnProcess(start, cases, [&](const QString &which) {
        bench::Dialogs &answers = start.answers;
        const QString project = bench::mixedProject(which.toInt());
        const QString saved = testenv::home().path() + "/saved.lfp", raw = testenv::home().path() + "/raw.lfp";
        MainWindow w;
        bench::open(w, answers, project);
        if (!w.saveproject(saved)) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(answers.last));
            std::exit(1);
        }
        QFile file(saved);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        const QList<int> movable = bench::deckOneElements(w, 500);
        int edit = 0;
        return bench::alternate({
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
            [&] {
                bench::open(w, answers, project);
                QCoreApplication::processEvents();
                return bench::millis([&] { w.saveproject(saved); });
            },
            [&] {
                // The least a safe write takes: the same bytes through a bare
                // QSaveFile, whose commit() syncs once.
                return bench::millis([&] {
                    QSaveFile bare(raw);
                    if (bare.open(QIODevice::WriteOnly))
                        bare.write(bytes);
                    bare.commit();
                });
            },
        }, bench::quickRepetitions);
    });
    const QVector<bench::Figure> ours = bench::column(f, 0), floor = bench::column(f, 1);
    const int at = bench::sizes().indexOf(2000);
    bench::title("Save", bench::quickRepetitions);
    bench::row("Save, 2,000 mixed elements, one edited (floor: writing the same bytes)", ours.at(at), floor.at(at),
               "<= 1.5");
    bench::row("first Save after Open, 2,000 mixed elements", f.at(at).at(2), floor.at(at), "-");
    bench::row("Save, 2,000 mixed elements, one edited (floor: a bare QSaveFile write and commit of the same bytes)",
               ours.at(at), f.at(at).at(3), "-");
    bench::row("writing the bytes through the write routine (floor: a bare QSaveFile write and commit)",
               floor.at(at), f.at(at).at(3), "-");
    bench::growth("Save", ours, floor, "near 1");
    return 0;
}
