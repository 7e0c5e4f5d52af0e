// The Export command when memory runs short, as under `ulimit -v`: an editor
// in a child process, its project open and its window shown, is held to an
// address-space limit and exports. At every limit from what it holds already
// up to what the export needs, whatever the number of elements, it either
// makes the skin or says that memory ran short: it never aborts, and never
// leaves a part of a package.
//
// CTest runs it offscreen, and again on an X server of its own under a
// window manager (tests/CMakeLists.txt), where the windows of the children
// run side by side cover and uncover one another as they repaint.
#include "testenv.h"

#include "childprocess.h"
#include "exportfixture.h"
#include "palettecommands.h"
#include "scripteddialogs.h"

#include "app/formfit.h"
#include "app/memoryreserve.h"
#include "export/savew.h"
#include "export/spritesheet.h"
#include "ui_mainwindow.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include "sanitized.h"

namespace {

// A value of /proc/self/status, in bytes; read without allocating, as
// memory may be short.
qint64 statusBytes(const char *key)
{
    FILE *f = std::fopen("/proc/self/status", "r");
    if (!f)
        return 0;
    char line[256];
    long long kb = 0;
    const size_t length = std::strlen(key);
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, key, length) == 0) {
            kb = std::atoll(line + length);
            break;
        }
    }
    std::fclose(f);
    return kb * 1024;
}

// The settings of a first start with a skin `width` x 1080.
void seedSkin(int width)
{
    { MainWindow seed; }
    QFile f(testenv::home().path() + "/Documents/Lumaform/settings.xml");
    if (!f.open(QIODevice::ReadOnly))
        return;
    QByteArray xml = f.readAll();
    f.close();
    xml.replace("<skinwidth>0</skinwidth>", "<skinwidth>" + QByteArray::number(width) + "</skinwidth>");
    xml.replace("<skinheight>0</skinheight>", "<skinheight>1080</skinheight>");
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(xml);
}

// The scripted answers, but each message box the user would read is also
// built and shown as the editor shows it: telling, too, must find the memory
// it needs under the limit.
class ShownMessages : public ScriptedDialogs
{
public:
    QMessageBox::StandardButton message(QMessageBox::Icon icon, QWidget *parent, const QString &title,
                                        const QString &text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton def, const QString &detailed) override
    {
        const std::unique_ptr<QMessageBox> box = dialogs::messageBox(icon, parent, title, text, buttons, def, detailed);
        box->show();
        QCoreApplication::processEvents();
        return ScriptedDialogs::message(icon, parent, title, text, buttons, def, detailed);
    }
};

// The child: `elements` elements of every palette type in turn on a skin
// `width` wide, in its window shown as the editor shows it, exported under a
// limit of what the process maps when the export is confirmed plus `extra`
// megabytes (none when negative). Prints the platform and whether the window
// was shown, the export's last message, then what the skins folder holds:
// each file with the entries of the archive it holds, or "unreadable". In
// `mode` "tall" the skin holds one more element, too tall for any sheet; in
// "apart" the limit counts what the process maps apart from the memory it
// holds back, as a limit set before the editor started would; in
// "unreserved" the memory held back was lost to others before the export.
int child(int width, int elements, double extra, const QString &mode, int argc, char **argv)
{
    const bool tall = mode == "tall";
    testenv::isolate();
    QApplication app(argc, argv);
    app.setOrganizationName("TURNIX");
    app.setApplicationName("Lumaform");
    seedSkin(width);
    ShownMessages script;
    MainWindow w;
    const QVector<registry::Type> types = paletteTypes();
    for (int k = 0; w.properties.size() - 1 < elements; ++k)
        pressPalette(w, types.at(k % types.size()));
    if (tall) {
        // One picture as tall as a sheet may be: no sheet holds it below the band.
        pressPalette(w, registry::Type::Image);
        w.properties.last().insert("height", QString::number(sprite::maxSide));
    }
    w.skininfo.insert("skinpreviewpath", ":/Resources/cover_image.png");
    // The window repaints while the export runs, as the user has it.
    formfit::showOnScreen(w);
    const bool shown = QTest::qWaitForWindowExposed(&w);
    bool limited = extra < 0;
    script.execs << [&](QDialog *d) {
        d->findChild<QLineEdit *>("skinname")->setText("Short");
        // The limit from the moment the user confirms the export: all the
        // export takes from here on is what is left (a soft limit, which
        // the child may lift again afterwards).
        if (mode == "unreserved")
            memoryreserve::giveBackAll();
        if (extra >= 0) {
            qint64 mapped = statusBytes("VmSize:");
            if (mode == "apart")
                mapped -= qint64(memoryreserve::size + memoryreserve::lentSize());
            const rlim_t limit = rlim_t(mapped + qint64(extra * 1048576));
            const rlimit l = {limit, RLIM_INFINITY};
            limited = ::setrlimit(RLIMIT_AS, &l) == 0;
        }
        d->findChild<QPushButton *>("pushButton")->click();
        return d->result();
    };
    QCoreApplication::processEvents();
    w.on_actionExport_triggered();
    // Lifted again, so that reading the folder back does not fail.
    const rlimit none = {RLIM_INFINITY, RLIM_INFINITY};
    ::setrlimit(RLIMIT_AS, &none);
    if (!limited)
        return 2;
    // Told first, whatever reading the folder back meets.
    std::printf("platform: %s%s\n", qPrintable(QGuiApplication::platformName()), shown ? ", window shown" : "");
    std::printf("message: %s\n", qPrintable(script.asked.last().section('|', 1)));
    std::fflush(stdout);
    QTextStream out(stdout);
    out << "peak: " << statusBytes("VmPeak:") << '\n';
    QDirIterator it(w.documentspath + "/Turnix", QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QMap<QString, QByteArray> entries = unzip(path);
        out << "file: " << QFileInfo(path).fileName() << ' '
            << (entries.isEmpty() ? QStringLiteral("unreadable") : QStringList(entries.keys()).join(',')) << '\n';
        for (auto e = entries.begin(); e != entries.end(); ++e)
            out << "entry: " << e.key() << ' '
                << QCryptographicHash::hash(e.value(), QCryptographicHash::Sha1).toHex() << '\n';
    }
    return 0;
}

// A child of the count below: notes itself in `folder` for half a second,
// long enough for the children started with it to note themselves too, and
// prints the most it saw noted at once, itself included.
int beside(const QString &folder)
{
    QFile me(folder + "/" + QString::number(::getpid()));
    if (!me.open(QIODevice::WriteOnly))
        return 1;
    int most = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 500) {
        most = std::max(most, int(QDir(folder).entryList(QDir::Files).size()));
        QThread::msleep(10);
    }
    me.remove();
    std::printf("%d\n", most);
    return 0;
}

} // namespace

class TstExportMemory : public QObject
{
    Q_OBJECT

    struct Run
    {
        bool aborted = true;
        QString platform; // and ", window shown" when it was
        QString message;
        qint64 peak = 0;
        QStringList files;
        QString log;
    };

    // The child's arguments for `count` elements under `extra` megabytes
    // more than the editor holds (no limit when negative).
    static QStringList childArguments(int count, double extra, const QString &mode = QString(),
                                      int skinWidth = width)
    {
        return QStringList{"--child", QString::number(skinWidth), QString::number(count), QString::number(extra)}
            + (mode.isEmpty() ? QStringList() : QStringList{mode});
    }

    static Run parsed(const childprocess::Ended &ended)
    {
        Run run;
        run.log = ended.log;
        run.aborted = !ended.clean();
        for (const QString &line : ended.out) {
            if (line.startsWith("platform: "))
                run.platform = line.mid(10);
            else if (line.startsWith("message: "))
                run.message = line.mid(9);
            else if (line.startsWith("peak: "))
                run.peak = line.mid(6).toLongLong();
            else if (line.startsWith("file: "))
                run.files << line.mid(6);
        }
        return run;
    }

    static childprocess::Options childOptions()
    {
        childprocess::Options options;
        options.timeout = 240000;
        return options;
    }

    Run exportUnder(double extra, const QString &mode = QString())
    {
        return parsed(childprocess::run(QCoreApplication::applicationFilePath(), childArguments(elements, extra, mode),
                                        childOptions()));
    }

    // What a run under a limit may end in: the skin whole, or told that
    // memory ran short with nothing written, its window shown on this
    // test's platform. Empty when it ended so.
    static QString unlessToldOrMade(const Run &run, const QString &at)
    {
        if (run.aborted)
            return at + "the editor aborted: " + run.log;
        if (run.platform != QGuiApplication::platformName() + ", window shown")
            return at + "the window was not shown on " + QGuiApplication::platformName() + ": " + run.platform;
        if (run.message == "Skin is created")
            return run.files == made ? QString() : at + run.files.join("; ");
        if (!run.message.contains("not enough memory") || run.message.contains(QString::number(sprite::maxSide)))
            return at + run.message;
        // Nothing written: no package, no temporary file beside it.
        return run.files.isEmpty() ? QString() : at + run.files.join("; ");
    }

    // A skin 4,096 pixels wide of every type in turn: a sheet of about
    // 35 MB, enough that its rows, its encoding and its archive each meet
    // a limit somewhere in the range.
    static constexpr int width = 4096;
    static constexpr int elements = 400;
    // The package a whole export makes.
    static inline const QStringList made = {"Short.zip cover_image.png,skin.png,skin.xml"};

    // The runs of `cases` (a count of elements, megabytes more than the
    // editor holds), side by side: whether each made the skin. What is
    // neither told nor made goes to `problems`.
    static QList<bool> madeUnder(const QList<QPair<int, double>> &cases, QStringList *problems)
    {
        QList<QStringList> arguments;
        for (const auto &c : cases)
            arguments << childArguments(c.first, c.second);
        const std::vector<childprocess::Ended> ended =
            childprocess::runAll(QCoreApplication::applicationFilePath(), arguments, childOptions());
        QList<bool> whole;
        for (int k = 0; k < cases.size(); ++k) {
            const Run run = parsed(ended.at(size_t(k)));
            const QString at = QString("%1 elements, %2 MB more than the editor holds: ")
                                   .arg(cases.at(k).first)
                                   .arg(cases.at(k).second);
            const QString problem = unlessToldOrMade(run, at);
            if (!problem.isEmpty())
                *problems << problem;
            whole << (problem.isEmpty() && run.message == "Skin is created");
        }
        return whole;
    }

private slots:
    void initTestCase()
    {
        desktoptheme::verifyInUse();
    }

    // The children run side by side as many at once as the processors the
    // test may run on (its CPU affinity, as CI's container or `taskset`
    // limits it), not as the host has: more would only wait for a processor
    // and stretch each child's run towards its timeout.
    void childrenAsManyAsProcessors_data()
    {
        QTest::addColumn<int>("allowed");
        QTest::newRow("one processor") << 1;
        QTest::newRow("two processors") << 2;
    }

    void childrenAsManyAsProcessors()
    {
        QFETCH(int, allowed);
        cpu_set_t all, some;
        QVERIFY(::sched_getaffinity(0, sizeof all, &all) == 0);
        CPU_ZERO(&some);
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < allowed; ++cpu)
            if (CPU_ISSET(cpu, &all)) {
                CPU_SET(cpu, &some);
                ++taken;
            }
        if (CPU_COUNT(&some) < allowed)
            QSKIP("the test may not run on that many processors");
        QVERIFY(::sched_setaffinity(0, sizeof some, &some) == 0);
        const auto restore = qScopeGuard([&all] { ::sched_setaffinity(0, sizeof all, &all); });
        QCOMPARE(childprocess::processors(), allowed);

        QTemporaryDir folder;
        QList<QStringList> arguments;
        for (int k = 0; k < allowed + 2; ++k)
            arguments << QStringList{"--beside", folder.path()};
        int most = 0;
        for (const childprocess::Ended &ended :
             childprocess::runAll(QCoreApplication::applicationFilePath(), arguments, childOptions())) {
            QVERIFY2(ended.clean(), qPrintable(ended.log));
            most = std::max(most, ended.out.first().toInt());
        }
        QVERIFY2(most >= 1 && most <= allowed, qPrintable(QString("%1 children at once").arg(most)));
    }

    void shortMemoryIsToldNeverAborts()
    {
#ifdef LUMAFORM_ASAN
        QSKIP("the sanitizer's shadow memory needs more addresses than any limit leaves");
#endif
        const Run free = exportUnder(-1);
        QVERIFY2(!free.aborted, qPrintable(free.log));
        QCOMPARE(free.message, QString("Skin is created"));
        QCOMPARE(free.files, made);

        // From nothing more than the editor holds when the export is
        // confirmed, in steps fine enough to run short in each part of it
        // (the sheet, its encoding, the archive), up to where it succeeds
        // three times over.
        int told = 0, whole = 0;
        for (qint64 extra = 0; whole < 3 && extra <= 512; extra += whole > 0 ? 64 : 2) {
            const Run run = exportUnder(extra);
            const QString problem = unlessToldOrMade(run, QString("%1 MB more than the editor holds: ").arg(extra));
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            if (run.message == "Skin is created")
                ++whole;
            else
                ++told;
        }
        // The range reaches both ends.
        QVERIFY(told > 0);
        QCOMPARE(whole, 3);
    }

    // At the very edge, the export's first steps (holding the window, the
    // toolkit's work for each widget) meet the heap as the project left it,
    // and one element more or less moves every block in it. Whatever the
    // count, the editor tells. The children run side by side: each holds
    // its own limit.
    void shortMemoryAtAnyElementCount()
    {
#ifdef LUMAFORM_ASAN
        QSKIP("the sanitizer's shadow memory needs more addresses than any limit leaves");
#endif
        QList<QPair<int, qint64>> cases;
        for (int count = 380; count <= 420; count += 2)
            cases.append({count, 0});
        for (const qint64 extra : {1, 2})
            for (const int count : {381, 395, 409, 419})
                cases.append({count, extra});
        QList<QStringList> arguments;
        for (const auto &c : qAsConst(cases))
            arguments << childArguments(c.first, c.second);
        const std::vector<childprocess::Ended> ended =
            childprocess::runAll(QCoreApplication::applicationFilePath(), arguments, childOptions());
        QStringList problems;
        for (int k = 0; k < cases.size(); ++k) {
            const QString at = QString("%1 elements, %2 MB more than the editor holds: ")
                                   .arg(cases.at(k).first)
                                   .arg(cases.at(k).second);
            const QString problem = unlessToldOrMade(parsed(ended.at(size_t(k))), at);
            if (!problem.isEmpty())
                problems << problem;
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // The window repaints while the export runs (its progress, the window
    // uncovered), also while the export holds nearly all the memory left:
    // just above what the editor holds, and where made and told meet, where
    // the sheet is had with little left beside it. Where they meet is found
    // for each count by halving 20 to 40 MB down to a quarter of a
    // megabyte; then every tenth of a megabyte around it is tried.
    void shortMemoryWhileTheWindowRepaints()
    {
#ifdef LUMAFORM_ASAN
        QSKIP("the sanitizer's shadow memory needs more addresses than any limit leaves");
#endif
        const QList<int> counts = {403, 405};
        QStringList problems;
        QList<QPair<int, double>> cases;
        for (const int count : counts)
            for (const double extra : {0.0, 1.0, 2.0, 3.0, 4.0, 20.0, 40.0})
                cases.append({count, extra});
        const QList<bool> first = madeUnder(cases, &problems);
        // Each count's last limit told and first limit made.
        QList<double> told, whole;
        for (const int count : counts) {
            QVERIFY2(!first.at(cases.indexOf({count, 20.0})) && first.at(cases.indexOf({count, 40.0})),
                     qPrintable(QString("%1 elements: made and told do not meet between 20 and 40 MB\n%2")
                                    .arg(count)
                                    .arg(problems.join('\n'))));
            told << 20;
            whole << 40;
        }
        while (whole.first() - told.first() > 0.25) {
            cases.clear();
            for (int c = 0; c < counts.size(); ++c)
                cases.append({counts.at(c), (told.at(c) + whole.at(c)) / 2});
            const QList<bool> halved = madeUnder(cases, &problems);
            for (int c = 0; c < counts.size(); ++c)
                (halved.at(c) ? whole : told)[c] = cases.at(c).second;
        }
        cases.clear();
        for (int c = 0; c < counts.size(); ++c)
            for (double extra = told.at(c) - 0.5; extra <= whole.at(c) + 0.5; extra += 0.1)
                cases.append({counts.at(c), std::round(extra * 100) / 100});
        madeUnder(cases, &problems);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // The memory held back from the start for the window's repaints during
    // an export is what those repaints can add, not the room the canvas's
    // pictures may take: a small skin is made within 60 MB beyond what the
    // editor maps apart from it, as under a limit set before it started.
    void headroomBeyondWhatIsHeldBack()
    {
#ifdef LUMAFORM_ASAN
        QSKIP("the sanitizer's shadow memory needs more addresses than any limit leaves");
#endif
        const Run run = parsed(childprocess::run(QCoreApplication::applicationFilePath(),
                                                 childArguments(2, 60, "apart", 800), childOptions()));
        QVERIFY2(!run.aborted, qPrintable(run.log));
        QCOMPARE(run.message, QString("Skin is created"));
        QCOMPARE(run.files, made);
    }

    // Memory held back for the window's repaints that cannot be had is told
    // as what was missing, not as a sheet that found no memory.
    void aReserveThatCannotBeHadIsToldAsSuch()
    {
#ifdef LUMAFORM_ASAN
        QSKIP("the sanitizer's shadow memory needs more addresses than any limit leaves");
#endif
        const Run run = parsed(childprocess::run(QCoreApplication::applicationFilePath(),
                                                 childArguments(2, 8, "unreserved", 800), childOptions()));
        QVERIFY2(!run.aborted, qPrintable(run.log));
        QVERIFY2(run.message.contains("held back for the window's repaints while the skin is made could not be had")
                     && run.message.contains("not enough memory") && !run.message.contains("sprite sheet"),
                 qPrintable(run.message));
        QVERIFY2(run.files.isEmpty(), qPrintable(run.files.join("; ")));
    }

    // A sheet that no memory would make possible is told as too large, at
    // any limit: the size is the reason, not the memory.
    void tooLargeIsToldAsSuch()
    {
#ifdef LUMAFORM_ASAN
        QSKIP("the sanitizer's shadow memory needs more addresses than any limit leaves");
#endif
        for (const qint64 extra : {-1, 16}) {
            const Run run = exportUnder(extra, "tall");
            QVERIFY2(!run.aborted, qPrintable(run.log));
            QVERIFY2(run.message.contains("skin.png would be more than 32767 pixels high, the most it holds, its rows "
                                          "taken most by Image ")
                         && run.message.endsWith(": make that element lower."),
                     qPrintable(run.message));
            QVERIFY2(!run.message.contains("memory"), qPrintable(run.message));
            QVERIFY2(run.files.isEmpty(), qPrintable(run.files.join("; ")));
        }
    }
};

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--beside") == 0)
        return beside(QString::fromLocal8Bit(argv[2]));
    if ((argc == 5 || argc == 6) && qstrcmp(argv[1], "--child") == 0)
        return child(atoi(argv[2]), atoi(argv[3]), atof(argv[4]), argc == 6 ? QString(argv[5]) : QString(), 1, argv);
    testenv::isolate();
    QApplication app(argc, argv);
    app.setOrganizationName("TURNIX");
    app.setApplicationName("Lumaform");
    TstExportMemory tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_exportmemory.moc"
