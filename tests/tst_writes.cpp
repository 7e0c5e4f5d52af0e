// Every command that writes a file, on a real full disk, a real read-only
// one and a disk whose sync fails: the old file stays byte for byte, no
// temporary file is left, the user is told which file failed and why, and no
// success is claimed.
#include "testenv.h"
#include "testfiles.h"

#include "app/mainwindow.h"
#include "app/settingsdialog.h"
#include "app/workfolders.h"
#include "export/savew.h"
#include "faults.h"
#include "files/savefile.h"
#include "scratchdisk.h"
#include "scripteddialogs.h"
#include "ui_mainwindow.h"
#include "ui_settingsdialog.h"

#include <QDir>
#include <QPushButton>

#include <functional>
#include <memory>
#include <new>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// A command that writes one file, for a data-driven test.
using WriteRun = std::function<void(MainWindow &)>;
Q_DECLARE_METATYPE(WriteRun)
// What a filler writes into the device of the write routine.
using Filling = std::function<bool(QIODevice &)>;
Q_DECLARE_METATYPE(Filling)

namespace {

QString docs() { return home() + "/Documents"; }
QString native(const QString &path) { return QDir::toNativeSeparators(path); }
QByteArray factorySettings() { return readAll(":/Resources/settings.xml"); }

// One command that writes a file. The disk goes over `disk`; `kept` is the
// file the command would replace, made beforehand, and `named` the file the
// warning must name (the same, but for the export's staging step).
struct Writer
{
    QString disk;
    QString kept;
    QString named;
    std::function<void(MainWindow &, ScriptedDialogs &)> run;
    QString success; // the box shown after a good write; empty when there is none
};

std::function<int(QDialog *)> exportAs(const QString &name)
{
    return [name](QDialog *d) {
        static_cast<savew *>(d)->setvalues(0, name, "", "", "", "");
        return int(QDialog::Accepted);
    };
}

Writer writerFor(const QString &name)
{
    const QString disk = home() + "/disk";
    const QString settings = disk + "/settings.xml";
    auto inWork = [settings](MainWindow &w) { w.workpath = QFileInfo(settings).path(); };
    if (name == "project Save As")
        return {disk, disk + "/old.lfp", disk + "/old.lfp",
                [disk](MainWindow &w, ScriptedDialogs &d) {
                    w.onnewbuttonaction_triggered();
                    d.files << disk + "/old.lfp";
                    QVERIFY(!w.on_actionSave_As_triggered());
                },
                "Project has been saved succesfully."};
    if (name == "Save Element")
        return {disk, disk + "/old.lfu", disk + "/old.lfu",
                [disk](MainWindow &w, ScriptedDialogs &d) {
                    w.onnewbuttonaction_triggered();
                    d.files << disk + "/old.lfu";
                    w.saveelement(1);
                },
                "Skin Element has been saved succesfully."};
    if (name == "colour profile")
        return {disk, disk + "/old.clr", disk + "/old.clr",
                [disk](MainWindow &w, ScriptedDialogs &d) {
                    d.files << disk + "/old.clr";
                    w.on_saveprofile_clicked();
                },
                "Color Profile saved"};
    if (name == "settings.xml at close")
        return {disk, settings, settings, [inWork](MainWindow &w, ScriptedDialogs &) {
                    inWork(w);
                    w.settings.insert("skinname", "Changed");
                    w.close();
                }};
    if (name == "settings dialog Save")
        return {disk, settings, settings, [inWork](MainWindow &w, ScriptedDialogs &d) {
                    inWork(w);
                    d.execs << [](QDialog *dialog) {
                        dialog->findChild<QPushButton *>("pushButton_3")->click();
                        return int(QDialog::Rejected);
                    };
                    w.ui->actionSettings->trigger();
                }};
    if (name == "factory restore")
        return {disk, settings, settings, [settings](MainWindow &, ScriptedDialogs &) {
                    Settings dialog;
                    dialog.workpath = QFileInfo(settings).path();
                    dialog.ui->pushButton->click();
                }};
    const QString package = docs() + "/Turnix/skins/Mine.zip";
    auto exportMine = [](MainWindow &w, ScriptedDialogs &d) {
        d.execs << exportAs("Mine");
        d.answers << QMessageBox::Yes; // overwrite the old package
        w.on_actionExport_triggered();
    };
    if (name == "export: skin.png in the staging folder")
        return {docs() + "/Lumaform/toexport", package, docs() + "/Lumaform/toexport/skin.png", exportMine,
                "Skin is created"};
    if (name == "export: the package")
        return {docs() + "/Turnix/skins", package, package, exportMine, "Skin is created"};
    qFatal("no writer %s", qPrintable(name));
    return {};
}

// Acts as another user for file access, so folder permissions apply to a
// test that runs as root.
class ActingAs
{
public:
    explicit ActingAs(uid_t id)
    {
        setfsgid(id);
        setfsuid(id);
    }
    ~ActingAs()
    {
        setfsuid(0);
        setfsgid(0);
    }
};

} // namespace

class TstWrites : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QDir(docs()).removeRecursively();
    }

    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<int>("fault"); // the error the disk gives
        for (const char *writer : {"project Save As", "Save Element", "colour profile", "settings.xml at close",
                                   "settings dialog Save", "factory restore",
                                   "export: skin.png in the staging folder", "export: the package"}) {
            QTest::newRow(qPrintable(QString(writer) + ", full disk")) << writer << ENOSPC;
            QTest::newRow(qPrintable(QString(writer) + ", read-only disk")) << writer << EROFS;
            QTest::newRow(qPrintable(QString(writer) + ", failing sync")) << writer << EIO;
        }
    }

    void failedWriteKeepsTheOldFile()
    {
        QFETCH(QString, writer);
        QFETCH(int, fault);
        if (fault == EIO)
            SKIP_UNLESS_FAULTS();
        ScriptedDialogs script;
        MainWindow w;
        const Writer job = writerFor(writer);
        // A failing sync needs no disk of its own: the fault library fails it.
        std::unique_ptr<ScratchDisk> disk;
        if (fault != EIO) {
            disk.reset(new ScratchDisk(job.disk));
            SKIP_UNLESS_MOUNTED(*disk);
        }
        // Old bytes of a size a write buffer holds whole: what the unchecked
        // last flush used to lose.
        const QByteArray old = job.kept.endsWith(".xml") ? factorySettings() : QByteArray("old bytes\r\n");
        QDir().mkpath(QFileInfo(job.kept).path());
        writeAll(job.kept, old);
        if (fault == EROFS)
            QVERIFY(disk->makeReadOnly());
        if (fault == ENOSPC)
            QVERIFY(disk->fill());
        const QStringList before = QDir(QFileInfo(job.kept).path()).entryList(QDir::Files | QDir::Hidden);
        const QString title = w.windowTitle();
        const bool saveEnabled = w.ui->actionSave->isEnabled();

        {
            faults::FailingSyncs failing(fault == EIO ? job.disk : QString());
            job.run(w, script);
        }

        QCOMPARE(readAll(job.kept), old);
        // No temporary file is left beside it.
        QCOMPARE(QDir(QFileInfo(job.kept).path()).entryList(QDir::Files | QDir::Hidden), before);
        const QString reason = qt_error_string(fault);
        const QString told = script.asked.filter("Lumaform|").join('\n');
        QVERIFY2(told.contains(native(job.named)) && told.contains(reason), qPrintable(told));
        if (!job.success.isEmpty())
            QVERIFY(!script.asked.contains("Lumaform|" + job.success));
        // The window still names no file and Save stays as it was.
        QCOMPARE(w.windowTitle(), title);
        QCOMPARE(w.projectfile, QString());
        QCOMPARE(w.ui->actionSave->isEnabled(), saveEnabled);
    }

    // A good write puts the file on the disk with one sync: the one checked
    // before the file replaces the old one, not a second one as it is put in
    // place. The old file is replaced, and nothing is left beside it.
    void goodWriteSyncsOnce_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<WriteRun>("run");
        QTest::newRow("project Save As") << "saved.lfp" << WriteRun([](MainWindow &w) {
            w.onnewbuttonaction_triggered();
            QVERIFY(w.on_actionSave_As_triggered());
        });
        QTest::newRow("Save Element") << "saved.lfu" << WriteRun([](MainWindow &w) {
            w.onnewbuttonaction_triggered();
            w.saveelement(1);
        });
        QTest::newRow("colour profile") << "saved.clr"
                                        << WriteRun([](MainWindow &w) {
                                               w.on_saveprofile_clicked();
                                           });
    }

    void goodWriteSyncsOnce()
    {
        QFETCH(QString, file);
        QFETCH(WriteRun, run);
        SKIP_UNLESS_FAULTS();
        const QString folder = home() + "/disk";
        const QString path = folder + "/" + file;
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        const QByteArray old("old bytes\r\n");
        writeAll(path, old);
        ScriptedDialogs script;
        MainWindow w;
        script.files << path;
        int syncs = 0;
        {
            faults::CountedSyncs counted(folder);
            run(w);
            syncs = counted.count();
        }
        QVERIFY(readAll(path) != old && !readAll(path).isEmpty());
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{file});
        QCOMPARE(syncs, 1);
    }

    // A link at the chosen name: written through to a regular file, which
    // stays a link; refused, named, with nothing written, when it leads to a
    // pipe, a device or nothing (a dangling link would create its target).
    void linkAtTheChosenName_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<WriteRun>("run");
        QTest::addColumn<QString>("target"); // "file", "pipe", "device" or "nothing"
        const QList<QPair<QString, WriteRun>> writers = {
            {"saved.lfp", [](MainWindow &w) {
                 w.onnewbuttonaction_triggered();
                 w.on_actionSave_As_triggered();
             }},
            {"saved.lfu", [](MainWindow &w) {
                 w.onnewbuttonaction_triggered();
                 w.saveelement(1);
             }},
            {"saved.clr", [](MainWindow &w) { w.on_saveprofile_clicked(); }},
        };
        const QStringList names = {"project Save As", "Save Element", "colour profile"};
        for (int i = 0; i < writers.size(); ++i) {
            for (const char *target : {"file", "pipe", "device", "nothing"})
                QTest::newRow(qPrintable(names.at(i) + ", link to " + target))
                    << writers.at(i).first << writers.at(i).second << QString(target);
        }
    }

    void linkAtTheChosenName()
    {
        QFETCH(QString, file);
        QFETCH(WriteRun, run);
        QFETCH(QString, target);
        const QString folder = home() + "/links";
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder + "/elsewhere"));
        const QString at = folder + "/elsewhere/" + target;
        const QByteArray old("old bytes\r\n");
        if (target == "file")
            writeAll(at, old);
        else if (target == "pipe")
            QVERIFY(::mkfifo(QFile::encodeName(at).constData(), 0644) == 0);
        else if (target == "device") // the null device, made here so that nothing else is at stake
            QVERIFY(::mknod(QFile::encodeName(at).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0);
        const QString link = folder + "/" + file;
        QVERIFY(QFile::link(at, link));

        ScriptedDialogs script;
        MainWindow w;
        script.files << link;
        run(w);

        QCOMPARE(QFileInfo(link).symLinkTarget(), at);
        const QString told = script.asked.filter("Lumaform|").join('\n');
        if (target == "file") {
            QVERIFY(readAll(at) != old && !readAll(at).isEmpty());
            QVERIFY2(told.contains("saved", Qt::CaseInsensitive), qPrintable(told));
        } else {
            QVERIFY2(told.contains(native(link)) && told.contains("symbolic link") && told.contains(native(at))
                         && !told.contains("succesfully") && !told.contains("Profile saved"),
                     qPrintable(told));
            QCOMPARE(w.projectfile, QString());
            struct stat st;
            if (target == "nothing")
                QVERIFY(::lstat(QFile::encodeName(at).constData(), &st) != 0);
            else
                QVERIFY(::lstat(QFile::encodeName(at).constData(), &st) == 0
                        && (target == "pipe" ? S_ISFIFO(st.st_mode) : S_ISCHR(st.st_mode)));
        }
        // Nothing left beside the link.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden), QStringList{file});
    }

    // The streamed form of the write routine, which the export's large
    // files go through: what the filler writes (seeking back included) is
    // the file; a filler that fails, runs out of memory or meets a full disk
    // part-way leaves the old file and no temporary one, and says why.
    void streamedWrite_data()
    {
        QTest::addColumn<QString>("filler");
        QTest::addColumn<QString>("reason"); // empty: written
        QTest::newRow("written, seeking back") << "seek" << QString();
        QTest::newRow("the filler fails") << "fail" << "the encoder gave up";
        QTest::newRow("memory runs short") << "memory" << "not enough memory";
        QTest::newRow("full disk part-way") << "full" << qt_error_string(ENOSPC);
    }

    void streamedWrite()
    {
        QFETCH(QString, filler);
        QFETCH(QString, reason);
        QTemporaryDir dir(QDir::tempPath() + "/lumaform-stream-XXXXXX");
        const QString folder = dir.path() + "/disk";
        std::unique_ptr<ScratchDisk> disk;
        if (filler == "full") {
            disk.reset(new ScratchDisk(folder));
            SKIP_UNLESS_MOUNTED(*disk);
        }
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + "/skin.zip";
        writeAll(file, "old package");
        // More than the scratch disk holds, in pieces.
        const QByteArray piece(64 * 1024, 'p');
        QString error;
        const bool written = savefile::write(file, [&](QIODevice &device, QString *why) {
            if (device.write("head") != 4)
                return false;
            if (filler == "memory")
                throw std::bad_alloc();
            if (filler == "fail") {
                *why = "the encoder gave up";
                return false;
            }
            for (int k = 0; k < 32; ++k) {
                if (device.write(piece) != piece.size()) {
                    *why = "the encoder gave up";
                    return false;
                }
            }
            return device.seek(0) && device.write("HEAD") == 4;
        }, &error);
        QCOMPARE(written, reason.isEmpty());
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"skin.zip"});
        if (written) {
            QCOMPARE(readAll(file), "HEAD" + piece.repeated(32));
        } else {
            QCOMPARE(readAll(file), QByteArray("old package"));
            QVERIFY2(error.contains(reason), qPrintable(error));
        }
    }

    // What the write routine tells of a streamed file is what the file
    // holds, however the filler went back over what it wrote: an archive
    // fills in each entry's sizes once the entry is written.
    void writtenTellsWhatTheFileHolds_data()
    {
        QTest::addColumn<Filling>("fill");
        // Bytes that differ from one place to the next.
        const auto bytes = [](int size, char seed) {
            QByteArray b(size, Qt::Uninitialized);
            for (int i = 0; i < size; ++i)
                b[i] = char(seed + i * 7 + i / 251);
            return b;
        };
        QTest::newRow("straight on") << Filling([=](QIODevice &d) { return d.write(bytes(200000, 1)) == 200000; });
        QTest::newRow("back over a header, then on") << Filling([=](QIODevice &d) {
            return d.write(bytes(70000, 2)) == 70000 && d.seek(14) && d.write(bytes(12, 3)) == 12
                   && d.seek(70000) && d.write(bytes(30000, 4)) == 30000;
        });
        QTest::newRow("back over the end and past it") << Filling([=](QIODevice &d) {
            return d.write(bytes(1000, 5)) == 1000 && d.seek(990) && d.write(bytes(20, 6)) == 20;
        });
        QTest::newRow("the same bytes over twice") << Filling([=](QIODevice &d) {
            return d.write(bytes(5000, 7)) == 5000 && d.seek(100) && d.write(bytes(4, 8)) == 4 && d.seek(98)
                   && d.write(bytes(8, 9)) == 8 && d.seek(5000) && d.write(bytes(10, 10)) == 10;
        });
        QTest::newRow("past the end, a gap between") << Filling([=](QIODevice &d) {
            return d.write(bytes(10, 11)) == 10 && d.seek(70000) && d.write(bytes(10, 12)) == 10;
        });
        QTest::newRow("the first bytes over last") << Filling([=](QIODevice &d) {
            return d.write(bytes(3000, 13)) == 3000 && d.seek(0) && d.write(bytes(3, 14)) == 3;
        });
    }

    void writtenTellsWhatTheFileHolds()
    {
        QFETCH(Filling, fill);
        const QString file = home() + "/streamed.zip";
        savefile::Written written;
        QString error;
        QVERIFY2(savefile::write(file, [&](QIODevice &device, QString *) { return fill(device); }, &error,
                                 savefile::Fallback::None, &written),
                 qPrintable(error));
        const QByteArray held = readAll(file);
        QCOMPARE(written.size, qint64(held.size()));
        QVERIFY(written.crc);
        QCOMPARE(*written.crc, savefile::crc32(0, held.constData(), held.size()));
    }

    // Where the bytes a filler goes back over cannot be read (a read error),
    // the sum of the file cannot be corrected: a write asked for what it put
    // in the file, or to read it back against its sum, then fails, told,
    // rather than pass on the size alone, and the old file stays byte for
    // byte with nothing beside it.
    void sumThatCannotBeTakenFailsTheWrite_data()
    {
        QTest::addColumn<bool>("readBack"); // checked by reading back, or only asked what it holds
        QTest::newRow("asked what it holds") << false;
        QTest::newRow("read back against its sum") << true;
    }

    void sumThatCannotBeTakenFailsTheWrite()
    {
        SKIP_UNLESS_FAULTS();
        QFETCH(bool, readBack);
        const QString folder = home() + "/summed";
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + "/streamed.zip";
        writeAll(file, "old package");
        savefile::Written written;
        QString error;
        bool made;
        {
            faults::FailingPreads failing(folder + "/", false);
            made = savefile::write(file, [](QIODevice &d, QString *) {
                return d.write(QByteArray(5000, 'a')) == 5000 && d.seek(14) && d.write("HEAD", 4) == 4;
            }, &error, savefile::Fallback::None, readBack ? nullptr : &written,
                                   readBack ? savefile::Check::ReadBack : savefile::Check::None);
        }
        QVERIFY(!made);
        QCOMPARE(error, QString("its checksum cannot be taken: the bytes written over could not be read back "
                                "(Input/output error)"));
        QCOMPARE(readAll(file), QByteArray("old package"));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"streamed.zip"});
    }

    // settings.xml may sit writable in a folder that is not (no temporary file
    // can be made beside it): it is then written in place, and a failure of
    // that write is still told, with the old bytes put back.
    void settingsInAReadOnlyFolder_data()
    {
        QTest::addColumn<bool>("full");
        QTest::newRow("room on the disk: written in place") << false;
        QTest::newRow("full disk: told, old bytes kept") << true;
    }

    void settingsInAReadOnlyFolder()
    {
        QFETCH(bool, full);
        const uid_t nobody = 65534;
        // A folder another user can reach: the test home is private.
        QTemporaryDir open(QDir::tempPath() + "/lumaform-folder-XXXXXX");
        QVERIFY(QFile::setPermissions(open.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                        | QFile::ReadOther | QFile::ExeOther));
        ScratchDisk disk(open.path() + "/disk");
        SKIP_UNLESS_MOUNTED(disk);
        const QString work = open.path() + "/disk/Lumaform";
        const QString file = work + "/settings.xml";
        QVERIFY(QDir().mkpath(work));
        // Long enough that the new file needs more room than the old one held.
        const QByteArray old = factorySettings();
        writeAll(file, old);
        QVERIFY(::chown(QFile::encodeName(file).constData(), nobody, nobody) == 0);
        QVERIFY(::chown(QFile::encodeName(work).constData(), nobody, nobody) == 0);
        QVERIFY(QFile::setPermissions(work, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
        if (full)
            QVERIFY(disk.fill());

        ScriptedDialogs script;
        MainWindow w;
        w.workpath = work;
        w.settings.insert("skincomment", QString(5000, 'c'));
        bool written = false;
        {
            ActingAs user(nobody);
            written = w.savesettings();
        }

        QCOMPARE(written, !full);
        QCOMPARE(QDir(work).entryList(QDir::Files | QDir::Hidden), QStringList{"settings.xml"});
        if (full) {
            QCOMPARE(readAll(file), old);
            QCOMPARE(script.asked.size(), 1);
            QVERIFY2(script.asked.first().contains(native(file)) && script.asked.first().contains(qt_error_string(ENOSPC)),
                     qPrintable(script.asked.first()));
        } else {
            QVERIFY(script.asked.isEmpty());
            QMap<QString, QString> read;
            QVERIFY(workfolders::readSettings(file, read));
            QCOMPARE(read.value("skincomment"), QString(5000, 'c'));
        }
    }
};

LUMAFORM_TEST_MAIN(TstWrites)
#include "tst_writes.moc"
