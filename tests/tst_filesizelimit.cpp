// Save and Export under a file size limit, as under `ulimit -f`: an editor in
// a child process, started as the editor starts and held to a limit below
// the file a command writes, opens a project, adds to it and saves or
// exports it. The editor goes on (the system does not end it by SIGXFSZ),
// tells which file failed and why, keeps the old file byte for byte and
// leaves nothing beside it. And the editor's own executable, started under
// a limit below what its first start writes, comes up.
#include "testenv.h"
#include "childprocess.h"
#include "testfiles.h"

#include "export/savew.h"
#include "files/savefile.h"
#include "palettecommands.h"
#include "scripteddialogs.h"
#include "testpictures.h"
#include "zipentries.h"
#include "ui_mainwindow.h"

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstdio>

namespace {

// From the environment, which the child inherits: the test's home there too.
QString userHome() { return QFile::decodeName(qgetenv("HOME")); }
QString docs() { return userHome() + "/Documents"; }
QString project() { return docs() + "/Lumaform/projects/Big.lfp"; }
QString package() { return docs() + "/Turnix/skins/Big.zip"; }
QString staging() { return docs() + "/Lumaform/toexport"; }
// The skin's preview: noise, which no zip makes smaller, so that the package
// is larger than any file it packs.
QString preview() { return userHome() + "/Pictures/noise.png"; }
QString native(const QString &path) { return QDir::toNativeSeparators(path); }

// The child, in the test's home, under the file size limit it was started
// with: it opens the project, adds an element of every palette type, then
// saves ("save"), exports ("export") or does both. Prints each message it is
// shown.
int child(const QString &command, int argc, char **argv)
{
    // As the editor's main does first.
    savefile::failWritesPastSizeLimit();
    QApplication app(argc, argv);
    app.setOrganizationName("TURNIX");
    app.setApplicationName("Lumaform");
    ScriptedDialogs script;
    MainWindow w;
    script.files << project();
    w.on_actionOpen_triggered();
    if (w.projectfile != project()) {
        std::fprintf(stderr, "not opened: %s\n", qPrintable(script.asked.join('|')));
        return 3;
    }
    for (const registry::Type type : paletteTypes())
        pressPalette(w, type);
    if (command != "export")
        w.on_actionSave_triggered();
    if (command != "save") {
        script.execs << [](QDialog *d) {
            static_cast<savew *>(d)->setvalues(0, "Big", "", "", "noise.png", preview());
            return int(QDialog::Accepted);
        };
        script.answers << QMessageBox::Yes; // over the old package
        w.on_actionExport_triggered();
    }
    for (const QString &asked : qAsConst(script.asked))
        std::printf("message: %s\n", qPrintable(QString(asked).replace('\n', ' ')));
    return 0;
}

} // namespace

class TstFileSizeLimit : public QObject
{
    Q_OBJECT

    struct Run
    {
        bool ended = true; // by a signal, a time-out or an exit code of its own
        QStringList messages;
        QString log;
    };

    // The child under a file size limit of `limit` bytes (none when
    // negative), set before it starts as a shell's `ulimit -f` is.
    static Run under(qint64 limit, const QString &command)
    {
        childprocess::Options options;
        options.fileSizeLimit = limit;
        const childprocess::Ended ended =
            childprocess::run(QCoreApplication::applicationFilePath(), {"--child", command}, options);
        Run run;
        run.ended = !ended.clean();
        run.log = ended.log;
        for (const QString &line : ended.out)
            if (line.startsWith("message: "))
                run.messages << line.mid(9);
        return run;
    }

    QByteArray oldProject;
    const QByteArray oldPackage = "old package";
    // Sizes the files take when no limit holds.
    qint64 projectSize = 0, packageSize = 0, largestStaged = 0, pngSize = 0;

    void putOldFiles()
    {
        writeAll(project(), oldProject);
        QDir().mkpath(QFileInfo(package()).path());
        writeAll(package(), oldPackage);
    }

private slots:
    // The old project (one button) and a free run, which gives the sizes of
    // the new files.
    void initTestCase()
    {
        {
            ScriptedDialogs script;
            MainWindow w;
            w.onnewbuttonaction_triggered();
            script.files << project();
            QVERIFY(w.on_actionSave_As_triggered());
        }
        oldProject = readAll(project());
        QVERIFY(!oldProject.isEmpty());
        QDir().mkpath(QFileInfo(preview()).path());
        QVERIFY(noisyIcon(1536).save(preview()));
        putOldFiles();
        const Run free = under(-1, "both");
        QVERIFY2(!free.ended, qPrintable(free.log));
        QVERIFY2(free.messages.contains("Lumaform|Project has been saved succesfully.")
                     && free.messages.contains("Lumaform|Skin is created"),
                 qPrintable(free.messages.join('\n')));
        projectSize = QFileInfo(project()).size();
        packageSize = QFileInfo(package()).size();
        const QMap<QString, QByteArray> entries = unzip(package());
        QCOMPARE(entries.keys(), (QStringList{"noise.png", "skin.png", "skin.xml"}));
        for (const QByteArray &bytes : entries)
            largestStaged = qMax(largestStaged, qint64(bytes.size()));
        pngSize = entries.value("skin.png").size();
        qInfo("project %lld, skin.png %lld, largest staged file %lld, package %lld bytes", projectSize, pngSize,
              largestStaged, packageSize);
        // Room between the largest staged file and the package for a limit
        // that only the package meets.
        QVERIFY(packageSize > largestStaged + 1024);
    }

    void init() { putOldFiles(); }

    void overTheLimitIsToldAndTheOldFileKept_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("over"); // the file that meets the limit
        QTest::newRow("Save, the project file") << "save" << "project";
        QTest::newRow("Export, skin.png in the staging folder") << "export" << "skin.png";
        QTest::newRow("Export, the package") << "export" << "package";
    }

    void overTheLimitIsToldAndTheOldFileKept()
    {
        QFETCH(QString, command);
        QFETCH(QString, over);
        const qint64 limit = over == "project"    ? projectSize / 2
                             : over == "skin.png" ? pngSize / 2
                                                  : largestStaged + (packageSize - largestStaged) / 2;
        const QString file = over == "project" ? project() : over == "package" ? package() : staging() + "/skin.png";
        const QString kept = command == "save" ? project() : package();
        const QStringList beside = QDir(QFileInfo(kept).path()).entryList(QDir::Files | QDir::Hidden);

        const Run run = under(limit, command);

        QVERIFY2(!run.ended, qPrintable(run.log));
        const QString told = run.messages.join('\n');
        QVERIFY2(told.contains(native(file)) && told.contains(qt_error_string(EFBIG)), qPrintable(told));
        QVERIFY2(!told.contains("succesfully") && !told.contains("Skin is created"), qPrintable(told));
        QCOMPARE(readAll(project()), oldProject);
        QCOMPARE(readAll(package()), oldPackage);
        QCOMPARE(QDir(QFileInfo(kept).path()).entryList(QDir::Files | QDir::Hidden), beside);
        QCOMPARE(QDir(staging()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // The editor itself, started as a user starts it on a first start, in a
    // home of its own, under a limit that its settings.xml and per-user
    // settings fit but the sample projects it seeds do not: it comes up and
    // runs until asked to end, rather than being ended by SIGXFSZ at the
    // first write past the limit.
    void editorStartsUnderTheLimit()
    {
        QTemporaryDir fresh(QDir::tempPath() + "/lumaform-editor-XXXXXX");
        QVERIFY(fresh.isValid());
        const QString home = fresh.path();
        const qint64 limit = QFileInfo(":/Resources/settings.xml").size();
        QVERIFY(QFileInfo(":/Resources/project_karaoke.lfp").size() > limit);
        childprocess::Options options;
        options.timeout = 60000;
        options.fileSizeLimit = limit;
        for (const auto &variable : testenv::homeAt(QFile::encodeName(home)))
            options.environment.insert(variable.first, QFile::decodeName(variable.second));
        options.environment.insert("QT_QPA_PLATFORM", "offscreen");
        // Written last of the start, once the editor is running.
        const QString userSettings = home + "/.config/TURNIX/Lumaform.conf";
        options.stopWhen = [&] { return QFileInfo::exists(userSettings); };

        const childprocess::Ended ended = childprocess::run(LUMAFORM_EDITOR, {}, options);

        QVERIFY2(!ended.bySignal || ended.code != SIGXFSZ, qPrintable(ended.log));
        QVERIFY2(ended.stopped && !ended.timedOut && (!ended.bySignal || ended.code == SIGTERM),
                 qPrintable(ended.log));
        // It wrote its settings, and met the limit with a sample project.
        const QString work = home + "/Documents/Lumaform";
        QCOMPARE(QFileInfo(work + "/settings.xml").size(), limit);
        QVERIFY(QDir(work + "/projects").entryList(QDir::Files).size()
                < QDir(":/Resources").entryList({"project_*"}).size());
    }
};

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0)
        return child(QString::fromLatin1(argv[2]), 1, argv);
    testenv::isolate();
    QApplication app(argc, argv);
    app.setOrganizationName("TURNIX");
    app.setApplicationName("Lumaform");
    TstFileSizeLimit tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_filesizelimit.moc"
