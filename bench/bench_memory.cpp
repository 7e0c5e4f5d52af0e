// Resident memory per element: a fresh process opens a mixed project into a
// window that is shown and whose whole canvas has been painted, and reports
// how much it grew over the same window holding the empty project, divided
// by the number of elements. The same with the window never shown tells
// what the shown canvas adds.
#include "benchproject.h"

#include <QProcess>

namespace {

// In the child: the growth in bytes for n elements.
qint64 measure(bench::Dialogs &answers, int n, bool shown)
{
    const QString path = bench::mixedProject(n);
    MainWindow w;
    if (shown) {
        bench::show(w);
        bench::paintAll(w);
    }
    QCoreApplication::processEvents();
    const qint64 before = bench::residentBytes();
    bench::open(w, answers, path);
    if (shown)
        bench::paintAll(w);
    QCoreApplication::processEvents();
    return bench::residentBytes() - before;
}

// In the parent: kilobytes per element of one child run.
double perElement(const QString &program, int n, bool shown)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, {"--child", QString::number(n), shown ? "shown" : "hidden"});
    if (!child.waitForFinished(600000) || child.exitCode() != 0) {
        std::fprintf(stderr, "the measuring process failed\n");
        std::exit(1);
    }
    return child.readAllStandardOutput().trimmed().toDouble() / 1024.0 / n;
}

} // namespace

int main(int argc, char *argv[])
{
    bench::Start start(argc, argv);
    const QStringList args = start.app.arguments();
    if (args.size() == 4 && args.at(1) == "--child") {
        std::printf("%lld\n", measure(start.answers, args.at(2).toInt(), args.at(3) == "shown"));
        return 0;
    }

    // Built once here, so that no child builds its own.
    for (int n : bench::sizes())
        bench::mixedProject(n);
    qputenv("LUMAFORM_BENCH_DIR", bench::projectsDir().toUtf8());

    QVector<bench::Figure> shown, hidden;
    for (int n : bench::sizes()) {
        const QString program = start.app.applicationFilePath();
        const QVector<bench::Figure> f = bench::alternate({
            [&] { return perElement(program, n, true); },
            [&] { return perElement(program, n, false); },
        });
        shown.append(f.at(0));
        hidden.append(f.at(1));
    }
    const int at = bench::sizes().indexOf(2000);
    bench::title("Memory");
    bench::row("resident memory per element, 2,000 mixed, window shown and canvas painted", shown.at(at), {},
               "<= 15 KB", "KB");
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
    return 0;
}
