// The Export command on a mixed project against its floor: encoding the
// package's skin.png straight into a file and zipping the same files
// straight into a file, each synced, which every exporter has to do. Each
// size in a process of its own: the window hidden on the
// offscreen platform, and at 2,000 and 5,000 elements also shown on a real
// (virtual) X server, where every repaint of the window is flushed to it.
#include "benchproject.h"

#include "files/savefile.h"
#include "exportfixture.h"

#include <QImageWriter>
#include <functional>
#include <fcntl.h>
#include <unistd.h>

#include <quazip/quazipnewinfo.h>

namespace {

// Writes `path` as `fill` writes into it (which may close it, as QuaZip
// does), then puts it on the disk.
void streamTo(const QString &path, const std::function<bool(QIODevice &)> &fill)
{
    QFile file(path);
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && fill(file);
    file.close();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    ok = ok && file.error() == QFileDevice::NoError && fd >= 0 && ::fdatasync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!ok) {
        std::fprintf(stderr, "floor failed: %s\n", qPrintable(path));
        std::exit(1);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    bench::Start start(argc, argv);
    const QString shown = " shown";
    const QStringList cases = bench::sizeCases() + QStringList{"5000", "2000" + shown, "5000" + shown};
    auto isShown = [&](const QString &which) { return which.endsWith(shown); };
    const QVector<QVector<bench::Figure>> f = bench::eachInItsOwnProcess(start, cases, [&](const QString &which) {
        bench::Dialogs &answers = start.answers;
        MainWindow w;
        bench::open(w, answers, bench::mixedProject(which.split(' ').first().toInt()));
        if (isShown(which))
            bench::show(w);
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
        // Encoded straight into its file, and the files zipped straight
        // into theirs.
        auto floorOnce = [&] {
            streamTo(dir + "/skin.png", [&](QIODevice &device) {
                QImageWriter writer(&device, "png");
                writer.setQuality(100);
                return writer.write(sheet);
            });
            streamTo(dir + "/floor.zip", [&](QIODevice &device) {
                QuaZip zip(&device);
                zip.setUtf8Enabled(true);
                bool ok = zip.open(QuaZip::mdCreate);
                for (const QString &path : files) {
                    QFile in(path);
                    QuaZipFile out(&zip);
                    ok = ok && in.open(QIODevice::ReadOnly)
                         && out.open(QIODevice::WriteOnly, QuaZipNewInfo(QFileInfo(path).fileName(), path));
                    QByteArray chunk;
                    while (ok && !(chunk = in.read(1 << 20)).isEmpty())
                        ok = out.write(chunk) == chunk.size();
                    out.close();
                    ok = ok && out.getZipError() == 0;
                }
                zip.close();
                return ok && zip.getZipError() == 0;
            });
        };
        return bench::alternate({
            [&] { return bench::millis(exportOnce); },
            [&] { return bench::millis(floorOnce); },
        });
    }, isShown);
    const QVector<bench::Figure> ours = bench::column(f, 0), floor = bench::column(f, 1);
    auto at = [&](const QString &which) { return f.at(cases.indexOf(which)); };
    bench::title("Export");
    const char *goal = "keep <= 1.3";
    const QString measure =
        "export, %1 mixed elements, window %2 (floor: encode skin.png into its file + zip the same files into theirs)";
    for (const QString &which : {"2000", "5000", "2000 shown", "5000 shown"}) {
        const QVector<bench::Figure> figures = at(which);
        const QString n = which.split(' ').first();
        bench::row(measure.arg(n == "2000" ? "2,000" : "5,000", isShown(which) ? "shown on X" : "hidden"),
                   figures.at(0), figures.at(1), goal);
    }
    // The export's cost per element at 5,000 against that at 2,000: flat
    // when the whole export grows with the elements, not faster.
    for (const QString &window : {QString(), shown}) {
        auto perElement = [&](int n) {
            const bench::Figure whole = at(QString::number(n) + window).at(0);
            return bench::Figure{whole.median / n, whole.low / n, whole.high / n};
        };
        bench::row(QString("export per element, window %1: at 5,000 (ours) against at 2,000 (floor)")
                       .arg(window.isEmpty() ? "hidden" : "shown on X"),
                   perElement(5000), perElement(2000), "keep <= 1.1");
    }
    bench::growth("export", ours, floor, "near 1");
    return 0;
}
