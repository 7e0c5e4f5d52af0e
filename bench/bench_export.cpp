// The Export command on a mixed project against its floor: encoding the
// package's skin.png and zipping the same files, which every exporter has
// to do. Each size in a process of its own.
#include "benchproject.h"

#include "export/package.h"
#include "files/savefile.h"
#include "exportfixture.h"

#include <QImageWriter>
#include <QBuffer>

int main(int argc, char *argv[])
{
    bench::Start start(argc, argv);
    const QStringList cases = bench::sizeCases();
    const QVector<QVector<bench::Figure>> f = bench::eachInItsOwnProcess(start, cases, [&](const QString &which) {
        bench::Dialogs &answers = start.answers;
        MainWindow w;
        bench::open(w, answers, bench::mixedProject(which.toInt()));
        w.skininfo.insert("skinpreviewpath", ":/Resources/cover_image.png");
        auto exportOnce = [&] {
            w.on_actionExport_triggered();
            if (answers.last != "Skin is created") {
                std::fprintf(stderr, "export failed: %s\n", qPrintable(answers.last));
                std::exit(1);
            }
        };
        exportOnce();

        // The floor's inputs: the package's own files.
        const QString package = w.documentspath + "/Turnix/skins/Bench.zip";
        const QMap<QString, QByteArray> entries = unzip(package);
        const QImage sheet = QImage::fromData(entries.value("skin.png"), "PNG");
        const QString dir = testenv::home().path() + "/floor";
        QDir().mkpath(dir);
        QStringList files;
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            files << dir + "/" + it.key();
            QString error;
            if (it.key() != "skin.png" && !savefile::write(files.last(), it.value(), &error))
                std::exit(1);
        }
        // Encoded in memory and written through the same write routine.
        auto floorOnce = [&] {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "png");
            writer.setQuality(100);
            QString error;
            if (!writer.write(sheet) || !savefile::write(dir + "/skin.png", bytes, &error)
                || !package::writeArchive(dir + "/floor.zip", files, &error)) {
                std::fprintf(stderr, "floor failed: %s\n", qPrintable(error));
                std::exit(1);
            }
        };
        return bench::alternate({
            [&] { return bench::millis(exportOnce); },
            [&] { return bench::millis(floorOnce); },
        });
    });
    const QVector<bench::Figure> ours = bench::column(f, 0), floor = bench::column(f, 1);
    const int at = bench::sizes().indexOf(2000);
    bench::title("Export");
    bench::row("export, 2,000 mixed elements (floor: encode skin.png + zip the same files)", ours.at(at),
               floor.at(at), "keep <= 1.5");
    bench::growth("export", ours, floor, "near 1");
    return 0;
}
