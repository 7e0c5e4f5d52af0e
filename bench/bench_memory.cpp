// Memory per element: a fresh process opens a mixed project into a window
// that is shown and whose whole canvas has been painted, and reports how
// much it grew over the same window holding the empty project, divided by
// the number of elements: resident, and mapped (the addresses a limit such
// as `ulimit -v` counts). The same with the window never shown tells what
// the shown canvas adds. Then the addresses Open takes beyond what it holds
// once the file is read (where it checks that the rest fits), through the
// build and the first Save, beside what it asks for there. Then the peak of
// a window showing one large icon on many buttons, each in colours of its
// own.
#include "benchproject.h"
#include "lookaround.h"

#include "canvas/lookpictures.h"
#include "files/projectfile.h"

#include <QPainter>
#include <QProcess>

namespace {

// An 8192 x 8192 icon of one bit per pixel, white on transparency, a few
// kilobytes of PNG: a disc with a bar across it, kept beside the mixed
// projects.
QString largeIcon()
{
    const QString path = bench::projectsDir() + "/icon-8192-mono.png";
    if (QFileInfo::exists(path))
        return path;
    QImage image(8192, 8192, QImage::Format_Mono);
    image.setColorTable({qRgba(0, 0, 0, 0), qRgba(255, 255, 255, 255)});
    image.fill(0);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::color1);
    p.drawEllipse(QRect(1024, 1024, 6144, 6144));
    p.setBrush(Qt::color0);
    p.drawRect(QRect(3600, 1800, 1000, 4600));
    p.end();
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    return path;
}

constexpr int iconButtons = 96;
constexpr int lookedOver = 10000;

// The project of 96 buttons of 40 x 40 pixels showing the large icon, each
// in four colours of its own, spread over the skin.
QString iconProject()
{
    const QString path = bench::projectsDir() + "/icons-96-8192.lfp";
    if (QFileInfo::exists(path))
        return path;
    const QString icon = largeIcon();
    bench::Dialogs answers;
    MainWindow w;
    while (w.properties.size() - 1 < iconButtons)
        w.onnewbuttonaction_triggered();
    for (int e = 1; e <= iconButtons; ++e) {
        QMap<QString, QString> &m = w.properties[e];
        m.insert("width", "40");
        m.insert("height", "40");
        m.insert("posx", QString::number(bench::scatter(2 * e) % (bench::skinWidth - 40)));
        m.insert("posy", QString::number(bench::scatter(2 * e + 1) % (bench::skinHeight - 40)));
        bench::iconInColours(m, e, icon);
    }
    bench::saveOrExit(w, path);
    return path;
}

// In the child: the icon project opened into a shown window whose whole
// canvas is then painted; the process's peak in bytes.
qint64 iconsPeak(bench::Dialogs &answers)
{
    MainWindow w;
    bench::show(w);
    bench::open(w, answers, iconProject());
    bench::paintAll(w);
    QCoreApplication::processEvents();
    return bench::peakBytes();
}

// In the child: the largest mixed project opened into a shown window and
// looked over at every zoom from the whole skin in to about four times; the
// process's peak and what it holds after, and what the canvas's pictures
// hold then, in bytes.
void lookedAround(bench::Dialogs &answers)
{
    MainWindow w;
    bench::show(w);
    bench::open(w, answers, bench::mixedProject(lookedOver));
    lookAround(w.ui->graphicsView, bench::skinWidth, bench::skinHeight);
    std::printf("%lld %lld %lld\n", bench::peakBytes(), bench::residentBytes(), lookpictures::held());
}

// In the child: the resident and the mapped growth in bytes for n
// elements.
void measure(bench::Dialogs &answers, int n, bool shown)
{
    const QString path = bench::mixedProject(n);
    MainWindow w;
    if (shown) {
        bench::show(w);
        bench::paintAll(w);
    }
    QCoreApplication::processEvents();
    const qint64 resident = bench::residentBytes(), mapped = bench::mappedBytes();
    bench::open(w, answers, path);
    if (shown)
        bench::paintAll(w);
    QCoreApplication::processEvents();
    std::printf("%lld %lld\n", bench::residentBytes() - resident, bench::mappedBytes() - mapped);
}

// In the child: the addresses a shown window's Open of n elements maps at
// most beyond what it holds once the file is read, through the build and
// then through the first Save as well, and what Open asks for there, in
// bytes. The file read first and let go again stands for Open's own
// reading: Open reads it into the same memory and holds that much at its
// check.
void opened(bench::Dialogs &answers, int n)
{
    const QString path = bench::mixedProject(n);
    MainWindow w;
    bench::show(w);
    bench::paintAll(w);
    QCoreApplication::processEvents();
    qint64 held = 0, asked = 0;
    {
        projectfile::Project project;
        QString error;
        if (!projectfile::readFile(path, &project, &error)) {
            std::fprintf(stderr, "cannot read %s: %s\n", qPrintable(path), qPrintable(error));
            std::exit(1);
        }
        held = bench::mappedBytes();
        asked = projectfile::builtSize(project) + projectfile::firstWriteSize(project);
    }
    bench::open(w, answers, path);
    const qint64 built = bench::mappedPeakBytes() - held;
    bench::saveOrExit(w, testenv::home().path() + "/saved.lfp");
    std::printf("%lld %lld %lld\n", built, bench::mappedPeakBytes() - held, asked);
}

// In the parent: the figures one child run with `arguments` prints.
QVector<double> figuresOf(const QString &program, const QStringList &arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, arguments);
    if (!child.waitForFinished(600000) || child.exitCode() != 0) {
        std::fprintf(stderr, "the measuring process failed\n");
        std::exit(1);
    }
    QVector<double> figures;
    for (const QByteArray &v : child.readAllStandardOutput().trimmed().split(' '))
        figures.append(v.toDouble());
    return figures;
}

} // namespace

int main(int argc, char *argv[])
{
    bench::Start start(argc, argv);
    const QStringList args = start.app.arguments();
    if (args.size() == 2 && args.at(1) == "--icons") {
        std::printf("%lld\n", iconsPeak(start.answers));
        return 0;
    }
    if (args.size() == 2 && args.at(1) == "--look") {
        lookedAround(start.answers);
        return 0;
    }
    if (args.size() == 4 && args.at(1) == "--child") {
        measure(start.answers, args.at(2).toInt(), args.at(3) == "shown");
        return 0;
    }
    if (args.size() == 3 && args.at(1) == "--open") {
        opened(start.answers, args.at(2).toInt());
        return 0;
    }

    // Built once here, so that no child builds its own.
    for (int n : bench::sizes())
        bench::mixedProject(n);
    bench::mixedProject(lookedOver);
    iconProject();
    qputenv("LUMAFORM_BENCH_DIR", bench::projectsDir().toUtf8());

    const QString program = start.app.applicationFilePath();
    QVector<bench::Figure> shown, hidden, shownMapped;
    for (int n : bench::sizes()) {
        // In kilobytes per element; the mapped growth is kept aside.
        QVector<double> mapped;
        const QVector<bench::Figure> f = bench::alternate({
            [&] {
                const QVector<double> v = figuresOf(program, {"--child", QString::number(n), "shown"});
                mapped.append(v.value(1) / 1024 / n);
                return v.value(0) / 1024 / n;
            },
            [&] { return figuresOf(program, {"--child", QString::number(n), "hidden"}).value(0) / 1024 / n; },
        });
        shown.append(f.at(0));
        hidden.append(f.at(1));
        shownMapped.append(bench::figure(mapped));
    }
    const int at = bench::sizes().indexOf(2000);
    bench::title("Memory");
    bench::row("resident memory per element, 2,000 mixed, window shown and canvas painted", shown.at(at), {},
               "<= 15 KB", "KB");
    bench::row("mapped memory per element, 2,000 mixed, window shown and canvas painted", shownMapped.at(at), {},
               "-", "KB");
    bench::row("resident memory per element, 2,000 mixed, window never shown", hidden.at(at), {}, "-", "KB");

    // The whole growth in megabytes: what stays fixed (shared pictures, the
    // pixel cache) shows as an exponent below 1.
    auto total = [](QVector<bench::Figure> perElement) {
        for (int i = 0; i < perElement.size(); ++i) {
            for (double *v : {&perElement[i].median, &perElement[i].low, &perElement[i].high})
                *v *= bench::sizes().at(i) / 1024.0;
        }
        return perElement;
    };
    bench::growth("resident memory, window shown and canvas painted", total(shown), total(hidden), "near 1", "MB");
    std::printf("(the floor column: the same with the window never shown)\n");

    // Open checks that the rest fits once the file is read; these count
    // from there, in megabytes, at the bench's sizes and at 10,000.
    const QVector<int> opened = bench::sizes() + QVector<int>{lookedOver};
    QVector<bench::Figure> built, saved, asked;
    for (int n : opened) {
        QVector<double> b, s, a;
        for (int r = 0; r < bench::repetitions; ++r) {
            const QVector<double> v = figuresOf(program, {"--open", QString::number(n)});
            b.append(v.value(0) / 1048576);
            s.append(v.value(1) / 1048576);
            a.append(v.value(2) / 1048576);
        }
        built.append(bench::figure(b));
        saved.append(bench::figure(s));
        asked.append(bench::figure(a));
    }
    auto allowed = [](int n) {
        return QString("<= %1 MB").arg(double(projectfile::builtBase + n * projectfile::builtPerElement) / 1048576,
                                       0, 'f', 1);
    };
    bench::title("Addresses of Open beyond what it holds once the file is read, window shown");
    bench::row("addresses Open's build maps at most, 500 mixed", built.first(), {}, allowed(opened.first()), "MB");
    bench::row("addresses Open's build maps at most, 10,000 mixed", built.last(), {}, allowed(opened.last()), "MB");
    const double per = (built.last().median - built.first().median) * 1024 / (opened.last() - opened.first());
    bench::row("addresses Open's build maps per element more, from 500 to 10,000 mixed", bench::Figure{per, per, per},
               {}, QString("<= %1 KB").arg(projectfile::builtPerElement / 1024.0), "KB");
    for (int i = 0; i < opened.size(); ++i)
        bench::row(QString("addresses Open asks for, %1 mixed (floor: the most its build and the first Save map)")
                       .arg(QLocale(QLocale::English).toString(opened.at(i))),
                   asked.at(i), saved.at(i), "ratio >= 1, near 1", "MB");

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(start.app.applicationFilePath(), {"--icons"});
    if (!child.waitForFinished(600000) || child.exitCode() != 0) {
        std::fprintf(stderr, "the measuring process failed\n");
        return 1;
    }
    const double mb = child.readAllStandardOutput().trimmed().toDouble() / 1024.0 / 1024.0;
    bench::title("Icons", 1);
    bench::row("peak of a shown window opening and painting 96 buttons of 40 px showing one 8192 x 8192 icon, "
               "four colours each",
               bench::Figure{mb, mb, mb}, {}, "<= 300 MB", "MB");

    // The canvas's pictures stay within their room however much is looked
    // over, and what the editor holds with them.
    QProcess look;
    look.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    look.start(start.app.applicationFilePath(), {"--look"});
    const QList<QByteArray> figures =
        look.waitForFinished(600000) && look.exitCode() == 0 ? look.readAllStandardOutput().trimmed().split(' ')
                                                              : QList<QByteArray>();
    if (figures.size() != 3) {
        std::fprintf(stderr, "the measuring process failed\n");
        return 1;
    }
    auto inMB = [&figures](int k) {
        const double v = figures.at(k).toDouble() / 1024.0 / 1024.0;
        return bench::Figure{v, v, v};
    };
    bench::title("Looked over at every zoom", 1);
    bench::row("peak of a shown window looking over 10,000 mixed from the whole skin to 4 x", inMB(0), {}, "-", "MB");
    bench::row("held after that look", inMB(1), {}, "-", "MB");
    bench::row("of which the canvas's pictures and their keys", inMB(2), {},
               QString("<= %1 MB").arg(lookpictures::mostRoom >> 20), "MB");
    return 0;
}
