// Peak memory of an export whose buttons show a large icon small: the icon
// (a few kilobytes of PNG, but millions of pixels) decoded, and recoloured in
// each state's colour, must not be held once per colour. Each case runs in a
// fresh process, shown as the user has it, and reports the process's peak
// resident memory over the whole run (window, canvas and export).
#include "benchproject.h"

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

qint64 peakBytes()
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return 0;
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
        m.insert("hasicon", "1");
        m.insert("iconfile", icon(side));
        m.insert("iconsize", "100");
        const char *keys[] = {"iconcolor", "iconcoloron", "iconcolorover", "iconcoloronover"};
        for (int s = 0; s < 4; ++s)
            m.insert(keys[s], QColor::fromHsv((e * 4 + s) * 7 % 360, 255, 255).name(QColor::HexArgb));
    }
    if (!w.saveproject(path)) {
        std::fprintf(stderr, "cannot save %s\n", qPrintable(path));
        std::exit(1);
    }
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
    return peakBytes();
}

double peakMegabytes(const QString &program, int buttons, int side)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, {"--child", QString::number(buttons), QString::number(side)});
    if (!child.waitForFinished(600000) || child.exitCode() != 0) {
        std::fprintf(stderr, "the measuring process failed\n");
        std::exit(1);
    }
    return child.readAllStandardOutput().trimmed().toDouble() / 1024.0 / 1024.0;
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
    // Made once here, so that no child makes its own.
    project(3, 8192);
    project(24, 2048);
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
    return 0;
}
