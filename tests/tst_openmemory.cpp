// Open when memory runs short, as under `ulimit -v`: an editor in a child
// process, its window shown with a project of its own not saved, is held to
// an address-space limit and opens a project of 10,001 elements. At every
// limit from what it holds already up to what that project needs it either
// opens the project whole, or stays, says that memory ran short and keeps
// the project shown as it was: it never aborts.
#include "testenv.h"

#include "addresslimit.h"
#include "childprocess.h"
#include "editorstart.h"
#include "largeproject.h"
#include "palettecommands.h"
#include "scripteddialogs.h"

#include "canvas/basicshapesitem.h"
#include "files/projectfile.h"
#include "files/savefile.h"
#include "app/formfit.h"
#include "ui_mainwindow.h"

#include <cstdio>
#include <cstring>
#include <sys/resource.h>

#include "sanitized.h"

namespace {

constexpr qint64 MB = qint64(1) << 20;
constexpr int largeProject = 10000;

using addresslimit::limitAddresses;
using addresslimit::mappedNow;

// The child: a project of a few elements shown and changed since it was
// last saved, then held to what the process maps plus `margin` megabytes
// (none when negative) while File > Open opens a project of 10,001
// elements. Prints "alive" once Open returned, whether the shown project
// was kept as it was, how many elements the window holds and the last
// message.
int child(int margin, int argc, char **argv)
{
    EditorStart start(argc, argv);
    ScriptedDialogs script;
    // Each message's box is built as the editor builds it: telling, too,
    // must find the memory it needs under the limit.
    script.readBoxes = true;
    MainWindow w;
    w.setskinsize(1920, 1080);
    for (const registry::Type type : paletteTypes())
        pressPalette(w, type);
    const QString path = testenv::home().path() + "/large.lfp";
    if (!writeLarge(w, largeProject, path))
        return 3;
    w.unselectall();
    formfit::showOnScreen(w);
    if (!QTest::qWaitForWindowExposed(&w))
        return 4;
    const ShownProject shown(w);
    // The shown project is not saved first.
    script.execs << [](QDialog *) { return int(QMessageBox::No); };
    script.files << path;
    QCoreApplication::processEvents();
    if (margin >= 0 && !limitAddresses(mappedNow() + margin * MB))
        return 2;
    w.on_actionOpen_triggered();
    limitAddresses(-1);
    std::printf("alive\n");
    std::printf("kept: %d\nelements: %d\n", int(shown.shownBy(w)), int(w.properties.size()));
    const QString last = script.asked.isEmpty() ? QString() : script.asked.last();
    std::printf("message: %s\n", qPrintable(QString(last).replace('\n', ' ')));
    return 0;
}

} // namespace

class TstOpenMemory : public QObject
{
    Q_OBJECT

    struct Run
    {
        bool clean = false;
        bool alive = false;
        bool kept = false;
        int elements = -1;
        QString message;
        QString log;
    };

    static QStringList childArguments(int margin) { return {"--child", QString::number(margin)}; }

    static Run parsed(const childprocess::Ended &ended)
    {
        Run run;
        run.clean = ended.clean();
        run.log = ended.log + ended.out.join('\n');
        for (const QString &line : ended.out) {
            if (line == "alive")
                run.alive = true;
            else if (line.startsWith("kept: "))
                run.kept = line.mid(6) == "1";
            else if (line.startsWith("elements: "))
                run.elements = line.mid(10).toInt();
            else if (line.startsWith("message: "))
                run.message = line.mid(9);
        }
        return run;
    }

    static childprocess::Options childOptions()
    {
        childprocess::Options options;
        options.timeout = 240000;
        return options;
    }

    // Whether `run` was told that memory ran short with the shown project
    // kept as it was.
    static bool toldAndKept(const Run &run)
    {
        return run.kept && run.message.startsWith("Lumaform|The project \"")
               && run.message.contains("was not opened") && run.message.contains(savefile::outOfMemory())
               && run.message.endsWith("The project shown stays as it was.");
    }

private slots:
    // From no memory beyond what the editor holds to more than the large
    // project needs: at every limit Open leaves the editor running, and
    // either opens the project whole or keeps the shown project, unsaved,
    // as it was and says that memory ran short. The lowest limits meet the
    // reading of the file, the middle ones the building of its elements.
    void openUnderALimitOpensWholeOrKeepsTheShownProject()
    {
#ifdef LUMAFORM_ASAN
        QSKIP("the sanitizer's shadow memory needs more addresses than any limit leaves");
#endif
        QList<int> margins;
        for (int margin = 0; margin <= 200; margin += 8)
            margins << margin;
        QList<QStringList> arguments;
        for (int margin : margins)
            arguments << childArguments(margin);
        const std::vector<childprocess::Ended> ended =
            childprocess::runAll(QCoreApplication::applicationFilePath(), arguments, childOptions());
        int told = 0, opened = 0;
        for (int k = 0; k < margins.size(); ++k) {
            const Run run = parsed(ended.at(size_t(k)));
            const QString at = QString("%1 MB more than the editor holds: ").arg(margins.at(k));
            QVERIFY2(run.clean && run.alive, qPrintable(at + run.log));
            if (run.elements == largeProject + 1 && !run.message.contains(savefile::outOfMemory()))
                ++opened;
            else if (toldAndKept(run))
                ++told;
            else
                QFAIL(qPrintable(at + run.log));
        }
        // The sweep holds both ends.
        QVERIFY2(told > 0, "no limit was too low for the project");
        QVERIFY2(opened > 0, "no limit let the project open");
    }

    // Without a limit the same project opens whole.
    void openWithMemoryEnoughOpensTheProject()
    {
        const Run run = parsed(
            childprocess::run(QCoreApplication::applicationFilePath(), childArguments(-1), childOptions()));
        QVERIFY2(run.clean && run.alive, qPrintable(run.log));
        QCOMPARE(run.elements, largeProject + 1);
        QVERIFY2(!run.message.contains(savefile::outOfMemory()), qPrintable(run.log));
    }
};

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0)
        return child(atoi(argv[2]), argc, argv);
    return testenv::run<TstOpenMemory>(argc, argv);
}

#include "tst_openmemory.moc"
