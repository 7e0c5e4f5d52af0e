// Peak memory of an export whose buttons show a large icon small: the icon
// (a few kilobytes of PNG, but millions of pixels) decoded, and recoloured in
// each state's colour, must not be held once per colour. Each case runs in a
// fresh process, shown as the user has it, and reports the process's peak
// resident memory over the whole run (window, canvas and export). Then the
// export's own rise in peak memory on a mixed project, against the bytes of
// the sheet it draws, which it must hold: the rest (encoding, zipping) goes
// to the files as it is made.
#include "benchproject.h"

#include "exportfixture.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QProcess>

namespace {

// A white disc on transparency, `side` pixels square, kept beside the
// mixed projects.
QString icon(int side)
{
    const QString path = bench::projectsDir() + QString("/icon-%1.png").arg(side);
    if (!QFileInfo::exists(path)) {
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        p.drawEllipse(image.rect().adjusted(side / 8, side / 8, -side / 8, -side / 8));
        p.end();
        if (!image.save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            std::exit(1);
        }
    }
    return path;
}

// The project of `buttons` buttons of 20 pixels showing the icon of `side`,
// each in four colours of its own (and one plain button of the pair).
QString project(int buttons, int side)
{
    const QString path = bench::projectsDir() + QString("/icons-%1-%2.lfp").arg(buttons).arg(side);
    if (QFileInfo::exists(path))
        return path;
    bench::Dialogs answers;
    MainWindow w;
    while (w.properties.size() - 1 < buttons)
        w.onnewbuttonaction_triggered();
    for (int e = 1; e <= buttons; ++e) {
        QMap<QString, QString> &m = w.properties[e];
        for (const char *state : {"hasup", "hassel", "hasover", "hasoversel"})
            m.insert(state, "1");
        m.insert("width", "20");
        m.insert("height", "20");
        bench::iconInColours(m, e, icon(side));
    }
    bench::saveOrExit(w, path);
    return path;
}

// In the child: the project opened into a shown window and exported; the
// process's peak in bytes.
qint64 measure(bench::Dialogs &answers, int buttons, int side)
{
    MainWindow w;
    bench::show(w);
    bench::open(w, answers, project(buttons, side));
    QCoreApplication::processEvents();
    w.on_actionExport_triggered();
    if (answers.last != "Skin is created") {
        std::fprintf(stderr, "export failed: %s\n", qPrintable(answers.last));
        std::exit(1);
    }
    return bench::peakBytes();
}

// In the child: the mixed project of `elements` opened into a shown window;
// the rise of the process's peak over what it held before the export, and
// the bytes of the sheet the export drew (from its skin.png).
QString rise(bench::Dialogs &answers, int elements)
{
    MainWindow w;
    bench::show(w);
    bench::open(w, answers, bench::mixedProject(elements));
    QCoreApplication::processEvents();
    // The peak so far set back to what is held now.
    QFile clear("/proc/self/clear_refs");
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1) {
        std::fprintf(stderr, "cannot reset the peak\n");
        std::exit(1);
    }
    clear.close();
    const qint64 before = bench::residentBytes();
    w.on_actionExport_triggered();
    const qint64 peak = bench::peakBytes();
    if (answers.last != "Skin is created") {
        std::fprintf(stderr, "export failed: %s\n", qPrintable(answers.last));
        std::exit(1);
    }
    const QByteArray png = unzip(w.documentspath + "/Turnix/skins/Bench.zip").value("skin.png");
    QBuffer buffer(const_cast<QByteArray *>(&png));
    const QSize size = QImageReader(&buffer, "png").size();
    return QString("%1 %2").arg(peak - before).arg(qint64(size.width()) * size.height() * 4);
}

// Runs the child with `args`; its output.
QByteArray inChild(const QString &program, const QStringList &args)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, args);
    if (!child.waitForFinished(600000) || child.exitCode() != 0) {
        std::fprintf(stderr, "the measuring process failed\n");
        std::exit(1);
    }
    return child.readAllStandardOutput().trimmed();
}

double peakMegabytes(const QString &program, int buttons, int side)
{
    return inChild(program, {"--child", QString::number(buttons), QString::number(side)}).toDouble() / 1024.0
           / 1024.0;
}

} // namespace

int main(int argc, char *argv[])
{
    bench::Start start(argc, argv);
    const QStringList args = start.app.arguments();
    if (args.size() == 4 && args.at(1) == "--child") {
        std::printf("%lld\n", measure(start.answers, args.at(2).toInt(), args.at(3).toInt()));
        return 0;
    }
    if (args.size() == 3 && args.at(1) == "--rise") {
        std::printf("%s\n", qPrintable(rise(start.answers, args.at(2).toInt())));
        return 0;
    }
    // Made once here, so that no child makes its own.
    project(3, 8192);
    project(24, 2048);
    bench::mixedProject(2000);
    qputenv("LUMAFORM_BENCH_DIR", bench::projectsDir().toUtf8());

    bench::title("Export peak memory", 1);
    auto once = [&](int buttons, int side) {
        const double mb = peakMegabytes(start.app.applicationFilePath(), buttons, side);
        return bench::Figure{mb, mb, mb};
    };
    bench::row("peak of a shown window exporting 3 buttons of 20 px showing one 8192 x 8192 icon, "
               "four colours each",
               once(3, 8192), bench::Figure{}, "keep < 600 MB", "MB");
    bench::row("the same, 24 buttons showing one 2048 x 2048 icon", once(24, 2048), bench::Figure{}, "-", "MB");
    // The median of a few runs, each in a fresh process.
    QVector<double> rises, sheets;
    for (int k = 0; k < 3; ++k) {
        const QList<QByteArray> figures = inChild(start.app.applicationFilePath(), {"--rise", "2000"}).split(' ');
        rises << figures.value(0).toDouble() / 1024.0 / 1024.0;
        sheets << figures.value(1).toDouble() / 1024.0 / 1024.0;
    }
    bench::row("the export's own rise in peak memory, 2,000 mixed elements, window shown, median of 3 runs (floor: the "
               "sheet's bytes)",
               bench::figure(rises),
               bench::Figure{sheets.at(1), sheets.at(1), sheets.at(1)}, "keep <= 1.3", "MB");
    return 0;
}
