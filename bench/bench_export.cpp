// The Export command on a mixed project against its floor: encoding the
// package's skin.png and zipping the same files, which every exporter has
// to do.
#include "benchproject.h"

#include "export/package.h"
#include "files/savefile.h"
#include "exportfixture.h"

#include <QImageWriter>
#include <QBuffer>

int main(int argc, char *argv[])
{
    bench::Start start(argc, argv);
    bench::Dialogs &answers = start.answers;

    QVector<bench::Figure> ours, floor;
    for (int n : bench::sizes()) {
        MainWindow w;
        bench::open(w, answers, bench::mixedProject(n));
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
                return 1;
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
        const QVector<bench::Figure> f = bench::alternate({
            [&] { return bench::millis(exportOnce); },
            [&] { return bench::millis(floorOnce); },
        });
        ours.append(f.at(0));
        floor.append(f.at(1));
        if (n == 2000)
            std::printf("2,000 mixed: sheet %d x %d, %d entries\n", sheet.width(), sheet.height(),
                        int(entries.size()));
    }
    const int at = bench::sizes().indexOf(2000);
    bench::title("Export");
    bench::row("export, 2,000 mixed elements (floor: encode skin.png + zip the same files)", ours.at(at),
               floor.at(at), "keep <= 1.5");
    bench::growth("export", ours, floor, "near 1");
    return 0;
}
