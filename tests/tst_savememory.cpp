// Open and Save As when memory runs short, as under `ulimit -v`, as a user
// meets them: an editor in a child process, its window shown on an X server
// under a window manager (CTest runs it only there), is held to an
// address-space limit, and every dialog the commands open is built and
// shown under it, the file dialogs too. At every limit the editor stays;
// Open opens a project of 10,001 elements whole, or keeps the project shown
// and says that memory ran short; Save As then saves what is shown whole,
// or says so with nothing written: the file there before byte for byte, and
// the project as it was.
#include "testenv.h"

#include "addresslimit.h"
#include "childprocess.h"
#include "desktoptheme.h"
#include "editorstart.h"
#include "largeproject.h"
#include "palettecommands.h"
#include "scripteddialogs.h"

#include "app/formfit.h"
#include "files/projectfile.h"
#include "files/savefile.h"
#include "ui_mainwindow.h"

#include <QFileDialog>
#include <cstdio>

#include "sanitized.h"

namespace {

constexpr qint64 MB = qint64(1) << 20;
constexpr int largeProject = 10000;

// The scripted answers, but each dialog is first built and shown as the
// editor shows it, under the same limit: what the user would see must find
// the memory it needs too.
class ShownDialogs : public ScriptedDialogs
{
public:
    QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                            const QString &filter) override
    {
        showFileDialog(parent, caption, dir, filter, QFileDialog::AcceptOpen);
        return ScriptedDialogs::getOpenFileName(parent, caption, dir, filter);
    }
    QString getSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                            const QString &filter) override
    {
        showFileDialog(parent, caption, dir, filter, QFileDialog::AcceptSave);
        return ScriptedDialogs::getSaveFileName(parent, caption, dir, filter);
    }
    QMessageBox::StandardButton message(QMessageBox::Icon icon, QWidget *parent, const QString &title,
                                        const QString &text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton def, const QString &detailed) override
    {
        const std::unique_ptr<QMessageBox> box = dialogs::messageBox(icon, parent, title, text, buttons, def, detailed);
        shown(box.get());
        return ScriptedDialogs::message(icon, parent, title, text, buttons, def, detailed);
    }
    int exec(QDialog *dialog) override
    {
        shown(dialog);
        return ScriptedDialogs::exec(dialog);
    }

private:
    static void shown(QWidget *dialog)
    {
        dialog->show();
        // Shown as far as the server lets it: what it builds counts either way.
        static_cast<void>(QTest::qWaitForWindowExposed(dialog));
        QCoreApplication::processEvents();
        dialog->hide();
    }
    // As the editor's own file dialogs are made; it lists the folder as it
    // opens.
    static void showFileDialog(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                               QFileDialog::AcceptMode mode)
    {
        QFileDialog dialog(parent, caption, dir, dialogs::platformFilter(filter));
        dialog.setAcceptMode(mode);
        shown(&dialog);
    }
};

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The child. In `mode` "open" the editor's window shows a project of a few
// elements changed since it was last saved, none of them drawn from a
// picture (the first picture the editor converts is one of the large
// project's), and under a limit of what the process maps plus `margin`
// megabytes File > Open opens the project of 10,001 elements at `large`,
// then File > Save As saves what is shown to a new file. In `mode` "save"
// the large project is open already and only Save As runs under the limit,
// onto a file that is there. Prints what it met of each.
int child(const QString &mode, int margin, const QString &large, int argc, char **argv)
{
    EditorStart start(argc, argv);
    ShownDialogs script;
    MainWindow w;
    w.setskinsize(1920, 1080);
    for (const registry::Type type : {registry::Type::Button, registry::Type::Knob, registry::Type::Text})
        pressPalette(w, type);
    const QString folder = testenv::home().path() + "/work";
    const QString saved = folder + "/saved.lfp";
    if (!QDir().mkpath(folder))
        return 3;
    w.unselectall();
    // The shown project is never saved first.
    script.execs << [](QDialog *) { return int(QMessageBox::No); };
    if (mode == "save") {
        script.files << large;
        w.on_actionOpen_triggered();
        QFile old(saved);
        if (w.properties.size() != largeProject + 1 || !old.open(QIODevice::WriteOnly)
            || old.write("the file there before\r\n") < 0)
            return 3;
    }
    formfit::showOnScreen(w);
    if (!QTest::qWaitForWindowExposed(&w))
        return 4;
    std::printf("platform: %s, window shown\n", qPrintable(QGuiApplication::platformName()));
    QCoreApplication::processEvents();
    const qint64 limit = addresslimit::mappedNow() + margin * MB;
    if (mode == "open") {
        const ShownProject shown(w);
        script.files << large;
        if (!addresslimit::limitAddresses(limit))
            return 2;
        w.on_actionOpen_triggered();
        QCoreApplication::processEvents();
        std::printf("opened: %d\nkept: %d\n", int(w.properties.size()), int(shown.shownBy(w)));
        std::printf("open message: %s\n", qPrintable(QString(script.asked.last()).replace('\n', ' ')));
    }
    const QByteArray before = contents(saved);
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    const QString title = w.windowTitle();
    const bool changed = w.projectchanged();
    script.files << saved;
    if (!addresslimit::limitAddresses(limit))
        return 2;
    w.on_actionSave_As_triggered();
    QCoreApplication::processEvents();
    addresslimit::limitAddresses(-1);
    std::printf("alive\n");
    std::printf("save message: %s\n", qPrintable(QString(script.asked.last()).replace('\n', ' ')));
    const QByteArray after = contents(saved);
    const char *file = after == projectfile::write(w.properties, w.panels, w.panelitems) ? "whole"
                       : after == before && QDir(folder).entryList(QDir::Files | QDir::Hidden) == files
                           ? "as before"
                           : "other";
    std::printf("file: %s\n", file);
    // What the window says of the project: its file, and whether it
    // changed since it was last saved.
    std::printf("title: %s\n", w.windowTitle() == title ? "as before" : qPrintable(w.windowTitle()));
    std::printf("changed: %d before, %d after\n", int(changed), int(w.projectchanged()));
    std::printf("saved to: %s\n", qPrintable(saved));
    return 0;
}

} // namespace

class TstSaveMemory : public QObject
{
    Q_OBJECT

    struct Run
    {
        bool clean = false;
        bool alive = false;
        QString platform;
        int opened = -1;
        bool kept = false;
        QString openMessage, saveMessage, file, title, changed, savedTo;
        QString log;

        // Told, with the project shown kept: the one chosen could not be
        // read or built, or none could be chosen.
        bool toldOpen() const
        {
            return kept
                   && ((openMessage.startsWith("Lumaform|The project \"") && openMessage.contains("was not opened"))
                       || openMessage.startsWith("Lumaform|No project was opened"))
                   && openMessage.contains(savefile::outOfMemory())
                   && openMessage.endsWith("The project shown stays as it was.");
        }
        bool openedWhole() const
        {
            return opened == largeProject + 1 && !openMessage.contains(savefile::outOfMemory());
        }
        // Told, with the file as it was, nothing beside it, and the project
        // neither named after the file nor taken as saved.
        bool toldSave() const
        {
            return saveMessage.startsWith("Lumaform|The project was not saved")
                   && saveMessage.contains(savefile::outOfMemory())
                   && saveMessage.endsWith("Nothing was written; the project shown stays as it was.")
                   && file == "as before" && title == "as before"
                   && (changed == "0 before, 0 after" || changed == "1 before, 1 after");
        }
        bool savedWhole() const
        {
            return saveMessage == "Lumaform|Project has been saved succesfully." && file == "whole"
                   && title == "Lumaform - " + savedTo && changed.endsWith(", 0 after");
        }
        // What came of it, in a few words.
        QString outcome() const
        {
            if (!clean || !alive)
                return "ended";
            const QString open = opened < 0 ? QString() : openedWhole() ? "opened, " : toldOpen() ? "told, " : "?, ";
            return open + (savedWhole() ? "saved" : toldSave() ? "told" : "?");
        }
    };

    static Run parsed(const childprocess::Ended &ended)
    {
        Run run;
        run.clean = ended.clean();
        run.log = ended.log + '\n' + ended.out.join('\n');
        static const QPair<QString, QString Run::*> texts[] = {
            {"platform", &Run::platform}, {"open message", &Run::openMessage}, {"save message", &Run::saveMessage},
            {"file", &Run::file},         {"title", &Run::title},              {"changed", &Run::changed},
            {"saved to", &Run::savedTo}};
        for (const QString &line : ended.out) {
            const int colon = line.indexOf(": ");
            const QString key = line.left(colon), value = line.mid(colon + 2);
            if (line == "alive")
                run.alive = true;
            else if (key == "opened")
                run.opened = value.toInt();
            else if (key == "kept")
                run.kept = value == "1";
            for (const auto &text : texts) {
                if (key == text.first)
                    run.*text.second = value;
            }
        }
        return run;
    }

    static childprocess::Options childOptions()
    {
        childprocess::Options options;
        options.timeout = 240000;
        return options;
    }

    // What is wrong with a run: empty when the editor stayed, on this
    // test's platform with its window shown, and each command did its work
    // whole or told.
    static QString problem(const Run &run, bool opening)
    {
        if (!run.clean || !run.alive)
            return "the editor ended: " + run.log;
        if (run.platform != QGuiApplication::platformName() + ", window shown")
            return "the window was not shown on " + QGuiApplication::platformName() + ": " + run.log;
        if (opening && !run.openedWhole() && !run.toldOpen())
            return "Open neither opened the project whole nor kept the one shown and told: " + run.log;
        if (!run.savedWhole() && !run.toldSave())
            return "Save As neither saved whole nor told with nothing written: " + run.log;
        return QString();
    }

    QTemporaryDir files;
    QString large;

    QStringList childArguments(const char *mode, int margin) const
    {
        return {"--child", mode, QString::number(margin), large};
    }

private slots:
    void initTestCase()
    {
        desktoptheme::verifyInUse();
        // Written once, for every child to open.
        MainWindow w;
        for (const registry::Type type : paletteTypes())
            pressPalette(w, type);
        large = files.path() + "/large.lfp";
        QVERIFY(writeLarge(w, largeProject, large));
    }

    // From no memory beyond what the editor maps to far more than the
    // project needs, in steps of 8 MB, in four ranges (a CTest entry each).
    // The lowest limits meet the file dialog and the reading of the file,
    // the middle ones the building of its elements, the highest the write.
    // The ends are known: nothing beyond what it maps leaves room for the
    // project, and 400 MB is far more than it takes.
    void openThenSaveAsUnderALimit_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("0 to 96 MB") << 0 << 96;
        QTest::newRow("104 to 200 MB") << 104 << 200;
        QTest::newRow("208 to 304 MB") << 208 << 304;
        QTest::newRow("312 to 400 MB") << 312 << 400;
    }

    void openThenSaveAsUnderALimit()
    {
#ifdef LUMAFORM_ASAN
        QSKIP("the sanitizer's shadow memory needs more addresses than any limit leaves");
#endif
        QFETCH(int, from);
        QFETCH(int, to);
        QList<int> margins;
        QList<QStringList> arguments;
        for (int margin = from; margin <= to; margin += 8) {
            margins << margin;
            arguments << childArguments("open", margin);
        }
        const std::vector<childprocess::Ended> ended = childprocess::runAll(
            QCoreApplication::applicationFilePath(), arguments, childOptions(), qMin(2, childprocess::processors()));
        QStringList problems;
        for (int k = 0; k < margins.size(); ++k) {
            const Run run = parsed(ended.at(size_t(k)));
            const QString at = QString("%1 MB more than the editor maps: ").arg(margins.at(k));
            const QString wrong = problem(run, true);
            qInfo("%d MB: %s", margins.at(k), qPrintable(run.outcome()));
            if (!wrong.isEmpty())
                problems << at + wrong;
            else if (margins.at(k) == 0 && !run.toldOpen())
                problems << at + "the project opened without the memory it takes: " + run.log;
            else if (margins.at(k) == 400 && !(run.openedWhole() && run.savedWhole()))
                problems << at + "the project was not opened and saved whole: " + run.log;
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n\n")));
    }

    // Save As of the large project, open and never saved, onto a file that
    // is there, with little memory left beyond what the editor maps. With
    // nothing left it cannot be written, and with 64 MB it is.
    void saveAsWithLittleLeft_data()
    {
        QTest::addColumn<int>("margin");
        for (int margin : {0, 4, 16, 64})
            QTest::addRow("%d MB", margin) << margin;
    }

    void saveAsWithLittleLeft()
    {
#ifdef LUMAFORM_ASAN
        QSKIP("the sanitizer's shadow memory needs more addresses than any limit leaves");
#endif
        QFETCH(int, margin);
        const Run run = parsed(
            childprocess::run(QCoreApplication::applicationFilePath(), childArguments("save", margin), childOptions()));
        const QString wrong = problem(run, false);
        qInfo("%d MB: %s", margin, qPrintable(run.outcome()));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        if (margin == 0)
            QVERIFY2(run.toldSave(), qPrintable(run.log));
        if (margin == 64)
            QVERIFY2(run.savedWhole(), qPrintable(run.log));
    }
};

int main(int argc, char *argv[])
{
    if (argc == 5 && qstrcmp(argv[1], "--child") == 0)
        return child(QString::fromLatin1(argv[2]), atoi(argv[3]), QString::fromLocal8Bit(argv[4]), argc, argv);
    return testenv::run<TstSaveMemory>(argc, argv);
}

#include "tst_savememory.moc"
