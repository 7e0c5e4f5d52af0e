// Save As, Open and Export when memory runs out within a step of their own:
// the project's writer and its file, the project's reader, the drawing and
// writing of skin.png and skin.xml, the preview's copy and the archive. The
// fault library fails each allocation of those steps in turn, and every one
// after it within them, while the command runs through its menu action:
// the editor lives on, the command ends told with the words every memory
// failure uses, nothing is half written (the old file byte for byte, no
// temporary file beside it, the staging folder empty), the project shown
// stays as it was, and once memory is back the same command succeeds whole.
#include "testenv.h"

#include "editorfixture.h"
#include "faults.h"
#include "palettecommands.h"
#include "scripteddialogs.h"
#include "testfiles.h"
#include "zipentries.h"

#include "app/mainwindow.h"
#include "export/package.h"
#include "export/savew.h"
#include "files/keyvalue.h"
#include "files/projectfile.h"
#include "files/savefile.h"
#include "ui_mainwindow.h"

#include <QDir>

#include <functional>

namespace {

using Map = QMap<QString, QString>;

// Everything in `folder`, hidden files included.
QStringList listing(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The last message the editor showed, without its title.
QString lastMessage(const ScriptedDialogs &dialogs)
{
    return dialogs.asked.isEmpty() ? QString() : dialogs.asked.last().section('|', 1);
}

// Where the message says memory ran short, as every memory failure says it.
QString unlessToldShort(const QString &message)
{
    return message.contains(savefile::outOfMemory()) ? QString() : "told \"" + message + "\"";
}

} // namespace

class TstCommandMemory : public QObject
{
    Q_OBJECT

    // The checked write of every file, where its bytes go.
    static const void *writeStep()
    {
        using Write = bool (*)(const QString &, const savefile::Fill &, QString *, savefile::Fallback,
                               savefile::Written *, savefile::Check);
        return faults::entry(static_cast<Write>(&savefile::write));
    }

    // Runs `command` with each allocation of `steps` failing in turn, and
    // every later one within them, until a run meets no failure. After each
    // run `check` (told whether the run met one) says what is wrong, empty
    // when nothing. The count of runs that met a failure goes to *failures.
    static void sweep(std::initializer_list<const void *> steps, const std::function<void()> &command,
                      const std::function<QString(bool failed)> &check, long *failures)
    {
        *failures = 0;
        for (long from = 1;; ++from) {
            QVERIFY2(from < 100000, "the count of allocations ends");
            long made = 0;
            {
                const faults::FailingAllocations shortOfMemory(from, steps);
                command();
                made = shortOfMemory.count();
            }
            const bool failed = made >= from;
            const QString wrong = check(failed);
            QVERIFY2(wrong.isEmpty(),
                     qPrintable(QString("allocation %1 of %2 failing: %3").arg(from).arg(made).arg(wrong)));
            if (!failed) {
                qInfo("%ld allocations of the steps failed in turn", *failures);
                return;
            }
            ++*failures;
        }
    }

    // Exports a button pair's pictures with a preview over an old package,
    // each allocation of `steps` failing in turn.
    static void exportSweep(std::initializer_list<const void *> steps)
    {
        ScriptedDialogs dialogs;
        MainWindow w;
        QVERIFY(pressPalette(w, registry::Type::Button));
        const QString staging = w.workpath + "/toexport";
        // A video skin: its sheet holds the pictures and a band of one row.
        const QString skins = w.documentspath + "/Turnix/videoskins";
        const QString package = skins + "/Mine.zip";
        const QString preview = home() + "/cover.png";
        QImage cover(4, 4, QImage::Format_ARGB32);
        cover.fill(Qt::red);
        QVERIFY(cover.save(preview));
        auto exportMine = [&] {
            dialogs.execs << [preview](QDialog *d) {
                static_cast<savew *>(d)->setvalues(1, "Mine", "", "", "cover.png", preview);
                return int(QDialog::Accepted);
            };
            dialogs.answers << QMessageBox::Yes; // over the old package
            w.ui->actionExport->trigger();
        };
        exportMine();
        QCOMPARE(lastMessage(dialogs), QString("Skin is created"));
        const QMap<QString, QByteArray> made = unzip(package);
        QCOMPARE(made.keys(), QStringList({"cover.png", "skin.png", "skin.xml"}));
        const QByteArray old = "old package";
        writeAll(package, old);

        long failures = 0;
        sweep(steps, exportMine,
              [&](bool failed) -> QString {
                  if (failed) {
                      const QString said = lastMessage(dialogs);
                      if (!said.startsWith("The skin was not created: ") || !unlessToldShort(said).isEmpty())
                          return "told \"" + said + "\"";
                      if (readAll(package) != old)
                          return "the old package was changed";
                      if (listing(skins) != QStringList{"Mine.zip"})
                          return "the skins folder holds " + listing(skins).join(", ");
                      if (!listing(staging).isEmpty())
                          return "the staging folder holds " + listing(staging).join(", ");
                      exportMine();
                  }
                  if (lastMessage(dialogs) != "Skin is created")
                      return "with memory back: " + lastMessage(dialogs);
                  if (unzip(package) != made)
                      return "with memory back, the package is not the skin";
                  if (!listing(staging).isEmpty())
                      return "the staging folder holds " + listing(staging).join(", ");
                  writeAll(package, old);
                  return QString();
              },
              &failures);
        QVERIFY(failures > 0);
    }

private slots:
    void initTestCase()
    {
        // A small skin keeps each export short: the sweep runs one per
        // allocation.
        seedSkinSize(400, 200);
    }

    void init()
    {
        SKIP_UNLESS_FAULTS();
        if (!faults::FailingAllocations::seen())
            QSKIP("the fault library does not see the program's allocations here (a sanitizer's allocator takes "
                  "them)");
    }

    // The writer runs over a project saved before and changed since, so
    // that it writes anew what changed and again what it kept.
    void saveAsKeepsTheOldFile()
    {
        ScriptedDialogs dialogs;
        MainWindow w;
        for (registry::Type type : {registry::Type::Button, registry::Type::Knob, registry::Type::Text})
            QVERIFY(pressPalette(w, type));
        const QString folder = home() + "/saves";
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/old.lfp";
        const QByteArray old = "old project\r\n";
        dialogs.files << folder + "/first.lfp";
        QVERIFY(w.on_actionSave_As_triggered());
        QVERIFY(QFile::remove(folder + "/first.lfp"));
        writeAll(path, old);

        int round = 0;
        auto change = [&] { w.properties[1].insert("text", QString("round %1").arg(++round)); };
        auto saveAs = [&] {
            dialogs.files << path;
            w.ui->actionSave_As->trigger();
        };
        change();
        QString title = w.windowTitle();
        long failures = 0;
        sweep({faults::entry(&projectfile::Writer::write), writeStep()}, saveAs,
              [&](bool failed) -> QString {
                  const QString said = lastMessage(dialogs);
                  if (failed) {
                      if (!unlessToldShort(said).isEmpty())
                          return unlessToldShort(said);
                      if (readAll(path) != old)
                          return "the old file was changed";
                      if (listing(folder) != QStringList{"old.lfp"})
                          return "the folder holds " + listing(folder).join(", ");
                      if (w.windowTitle() != title)
                          return "the title became " + w.windowTitle();
                      // Memory back: the same command saves the project whole.
                      saveAs();
                  }
                  if (lastMessage(dialogs) != "Project has been saved succesfully.")
                      return "with memory back: " + lastMessage(dialogs);
                  if (readAll(path) != projectfile::write(w.properties, w.panels, w.panelitems))
                      return "with memory back, the file is not the project";
                  if (listing(folder) != QStringList{"old.lfp"})
                      return "the folder holds " + listing(folder).join(", ");
                  writeAll(path, old);
                  change();
                  title = w.windowTitle();
                  return QString();
              },
              &failures);
        QVERIFY(failures > 0);
    }

    // The project shown differs from the one opened, so that keeping it and
    // replacing it tell apart.
    void openKeepsTheShownProject()
    {
        ScriptedDialogs dialogs;
        MainWindow w;
        for (registry::Type type : {registry::Type::Button, registry::Type::Fader, registry::Type::Text})
            QVERIFY(pressPalette(w, type));
        const QString path = home() + "/opened.lfp";
        dialogs.files << path;
        QVERIFY(w.on_actionSave_As_triggered());

        int round = 0;
        auto change = [&] { w.properties[1].insert("text", QString("shown %1").arg(++round)); };
        auto open = [&] {
            // Not saving the project shown.
            dialogs.execs << [](QDialog *) { return int(QMessageBox::No); };
            dialogs.files << path;
            w.ui->actionOpen->trigger();
        };
        change();
        open();
        const QList<Map> opened = w.properties;
        const QString title = w.windowTitle();
        QVERIFY(title.endsWith(path));
        change();
        QList<Map> shown = w.properties;
        long failures = 0;
        sweep({faults::entry(&projectfile::readFile)}, open,
              [&](bool failed) -> QString {
                  if (failed) {
                      if (!unlessToldShort(lastMessage(dialogs)).isEmpty())
                          return unlessToldShort(lastMessage(dialogs));
                      if (w.properties != shown || w.windowTitle() != title)
                          return "the project shown changed";
                      open();
                  }
                  if (w.properties != opened)
                      return "with memory back, the project opened is not the file's";
                  if (w.windowTitle() != title)
                      return "with memory back, the title is " + w.windowTitle();
                  change();
                  shown = w.properties;
                  return QString();
              },
              &failures);
        QVERIFY(failures > 0);
    }


    // skin.png: its layout, its pictures and its file.
    void exportDrawingLeavesNothingBehind() { exportSweep({faults::entry(&MainWindow::createpng)}); }

    // skin.xml, the preview's copy and the archive, each file's write.
    void exportWritingLeavesNothingBehind()
    {
        exportSweep({faults::entry(&MainWindow::createxml), faults::entry(&keyvalue::readBytes),
                     faults::entry(&package::writeArchive), writeStep()});
    }
};

LUMAFORM_TEST_MAIN(TstCommandMemory)
#include "tst_commandmemory.moc"
