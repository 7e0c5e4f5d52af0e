// Reading the editor's files as a user's machine can fail it: a read error
// part-way through a file (a bad sector, a dropped network mount), a file cut
// short (a full disk, an interrupted copy), links and a pipe in the working
// folder, and picture paths that name no real file.
#include "testenv.h"
#include "testfiles.h"

#include "app/mainwindow.h"
#include "app/platform.h"
#include "app/settingsdialog.h"
#include "app/workfolders.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "canvas/pictures.h"
#include "elements/registry.h"
#include "faults.h"
#include "files/customelementfile.h"
#include "files/keyvalue.h"
#include "files/profilefile.h"
#include "files/projectfile.h"
#include "files/savefile.h"
#include "export/package.h"
#include "export/savew.h"
#include "exportfixture.h"
#include "scripteddialogs.h"
#include "testpictures.h"
#include "windowstate.h"
#include "ui_mainwindow.h"
#include "ui_settingsdialog.h"

#include <QCloseEvent>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <memory>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using Map = QMap<QString, QString>;

namespace {

QString docs() { return home() + "/Documents"; }
QString work() { return docs() + "/Lumaform"; }
QString native(const QString &path) { return QDir::toNativeSeparators(path); }
QByteArray sample() { return readAll(":/Resources/project_karaoke.lfp"); }

// A custom element file of a button with its deck-2 child, as the editor
// saves one.
QByteArray buttonElement()
{
    MainWindow w;
    w.onnewbuttonaction_triggered();
    // Unnamed, as a new pair's maps: its tree names would be those of the
    // pair a test's project starts with, and be given anew.
    Map element = w.properties.at(1), twin = w.properties.at(2);
    element.remove("itemname");
    twin.remove("itemname");
    return customelementfile::write(element, &twin);
}

// A colour profile whose every colour differs from the button template's.
QByteArray redProfile()
{
    Map map;
    for (const QString &key : profilefile::keys())
        map.insert(key, key.endsWith("grad") ? "2" : "#ffff0000");
    return profilefile::write(map);
}

// Opens, adds or applies `path` the way the user does a file of `kind`.
void openAs(MainWindow &w, ScriptedDialogs &d, const QString &kind, const QString &path)
{
    d.files << path;
    if (kind == "project") {
        // The window's project is not empty: Open asks to save it first.
        d.execs << [](QDialog *) { return int(QMessageBox::No); };
        w.on_actionOpen_triggered();
    } else if (kind == "custom element") {
        w.loadelement();
    } else if (kind == "colour profile") {
        w.unselectall();
        w.items.at(1)->setSelected(true);
        w.on_loadprofile_clicked();
    } else {
        qFatal("no kind %s", qPrintable(kind));
    }
}

void closeWindow(MainWindow &w)
{
    QCloseEvent e;
    QCoreApplication::sendEvent(&w, &e);
}

// A skin with a preview picture, exported as "Network" as the user does:
// first over no package, which tells the size a staged file takes, then
// over the package of that export.
struct NetworkExport
{
    QString preview = home() + "/pictures/preview.png";
    const QString package = docs() + "/Turnix/skins/Network.zip";
    ScriptedDialogs d;
    MainWindow w;
    QString told; // the messages the last export showed

    NetworkExport()
    {
        QDir().mkpath(QFileInfo(preview).path());
        noisyIcon(32).save(preview);
        w.onnewbuttonaction_triggered();
    }

    QString run()
    {
        d.execs << [this](QDialog *dialog) {
            static_cast<savew *>(dialog)->setvalues(0, "Network", "", "", "preview.png", preview);
            return int(QDialog::Accepted);
        };
        if (QFileInfo::exists(package))
            d.answers << QMessageBox::Yes; // over the old package
        d.asked.clear();
        w.on_actionExport_triggered();
        return told = d.asked.filter("Lumaform|").join('\n');
    }

    // The size the staged `file` takes where the disk reads whole, with the
    // package put back as the old one; 0 when that export did not make the
    // whole package.
    qint64 sizeOverOld(const QString &file)
    {
        const QMap<QString, QByteArray> entries = run() == "Lumaform|Skin is created" ? unzip(package)
                                                                                          : QMap<QString, QByteArray>();
        if (entries.keys() != QStringList{"preview.png", "skin.png", "skin.xml"})
            return 0;
        writeAll(package, oldPackage());
        return entries.value(file).size();
    }

    static QByteArray oldPackage() { return "old package"; }

    // After a refused export: the old package alone stands in the skins
    // folder, byte for byte, and the staging folder is empty. Empty when so.
    QString oldPackageKept() const
    {
        if (readAll(package) != oldPackage())
            return "the package is not the old one";
        const QStringList skins = QDir(QFileInfo(package).path()).entryList(QDir::Files | QDir::Hidden);
        if (skins != QStringList{"Network.zip"})
            return "the skins folder holds " + skins.join(", ");
        const QStringList staged =
            QDir(work() + "/toexport").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        return staged.isEmpty() ? QString() : "the staging folder holds " + staged.join(", ");
    }
};

} // namespace

class TstReads : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QDir(docs()).removeRecursively();
    }

    // A read error part-way through a file is told with the system's reason
    // and nothing of the file is taken: the window stays as it was.
    void readErrorIsToldAndNothingTaken_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("readable"); // bytes read before the error
        QTest::newRow("project, the sample after 10,000 bytes") << "project" << sample() << qint64(10000);
        const QByteArray element = buttonElement();
        QTest::newRow("custom element, up to its deck-2 child")
            << "custom element" << element << qint64(element.indexOf("useritem=1\r\n") + 12);
        const QByteArray profile = redProfile();
        QTest::newRow("colour profile, half of it") << "colour profile" << profile << qint64(profile.size() / 2);
    }

    void readErrorIsToldAndNothingTaken()
    {
        SKIP_UNLESS_FAULTS();
        QFETCH(QString, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, readable);
        const QString path = home() + "/damaged file";
        writeAll(path, bytes);
        MainWindow w;
        ScriptedDialogs d;
        w.onnewbuttonaction_triggered();
        w.projectfile = "/somewhere/current.lfp";
        w.setWindowTitle("Lumaform - /somewhere/current.lfp");
        const WindowState before = windowState(w);
        {
            faults::FailingReads failing(path, readable);
            openAs(w, d, kind, path);
        }
        compareWindowState(windowState(w), before);
        const QString told = d.asked.filter("Lumaform|").join('\n');
        QVERIFY2(told.contains(native(path)) && told.contains(qt_error_string(EIO)), qPrintable(told));
        QCOMPARE(readAll(path), bytes);
    }

    // settings.xml that cannot be read at start is told, and neither
    // repaired nor written at close: it may well be sound, as on a network
    // home that fails a read once. The editor meanwhile uses the factory
    // settings, as it says; the settings dialog's Save replaces the file and
    // keeps its bytes beside it.
    void settingsReadErrorIsToldAndTheFileKept_data()
    {
        QTest::addColumn<int>("failures"); // reads that fail; -1 for all
        QTest::addColumn<bool>("dialogSaves");
        QTest::newRow("every read fails") << -1 << false;
        QTest::newRow("only the first read fails") << 1 << false;
        QTest::newRow("only the first read fails, then the settings dialog saves") << 1 << true;
        QTest::newRow("every read fails, then the settings dialog saves") << -1 << true;
    }

    void settingsReadErrorIsToldAndTheFileKept()
    {
        SKIP_UNLESS_FAULTS();
        QFETCH(int, failures);
        QFETCH(bool, dialogSaves);
        { MainWindow seed; }
        const QString file = work() + "/settings.xml";
        QByteArray xml = readAll(file);
        xml.replace("<skinname>My Skin</skinname>", "<skinname>Mine</skinname>");
        xml.replace("<gridsize>10</gridsize>", "<gridsize>30</gridsize>");
        writeAll(file, xml);
        Map factory;
        QVERIFY(workfolders::readSettings(":/Resources/settings.xml", factory));
        ScriptedDialogs d;
        {
            faults::FailingReads failing(file, 0, failures);
            MainWindow w;
            QCOMPARE(d.asked.size(), 1);
            const QString told = d.asked.first();
            QVERIFY2(told.contains(native(file)) && told.contains(qt_error_string(EIO)), qPrintable(told));
            // The factory settings, as the message says, shown as they are.
            QCOMPARE(w.settings.value("skinname"), factory.value("skinname"));
            QCOMPARE(w.settings.value("skincomment"), factory.value("skincomment"));
            QCOMPARE(w.gridsize, factory.value("gridsize").toInt());
            QCOMPARE(w.skinwidth, platform::primaryScreenSize().width());
            if (dialogSaves) {
                d.execs << [](QDialog *dialog) {
                    auto *settings = static_cast<Settings *>(dialog);
                    settings->ui->skinname->setText("Saved");
                    settings->ui->pushButton_3->click();
                    return int(QDialog::Accepted);
                };
                w.ui->actionSettings->trigger();
            }
            closeWindow(w);
        }
        if (!dialogSaves) {
            // Told once, at start; nothing written at close.
            QCOMPARE(d.asked.size(), 1);
            QCOMPARE(readAll(file), xml);
            QVERIFY(!QFile::exists(file + ".bad"));
        } else {
            QCOMPARE(readAll(file + ".bad"), xml);
            const QStringList kept = d.asked.filter("settings.xml.bad");
            QCOMPARE(kept.size(), 1);
            QVERIFY2(kept.first().contains(native(file)), qPrintable(kept.first()));
        }
        // The next start reads the file as it was left.
        ScriptedDialogs quiet;
        MainWindow again;
        QCOMPARE(quiet.asked, QStringList());
        QCOMPARE(again.settings.value("skinname"), dialogSaves ? QString("Saved") : QString("Mine"));
        QCOMPARE(again.gridsize, dialogSaves ? factory.value("gridsize").toInt() : 30);
    }

    // The settings dialog's Save over a file that could not be read keeps
    // that file under a free name, never over a copy kept before, and names
    // the copy it made.
    void dialogSaveOverAnUnreadableFileKeepsEarlierCopies()
    {
        SKIP_UNLESS_FAULTS();
        { MainWindow seed; }
        const QString file = work() + "/settings.xml";
        const QByteArray earlier = "<settings><skinname>kept by an earlier repair";
        writeAll(file + ".bad", earlier);
        QByteArray xml = readAll(file);
        xml.replace("<skinname>My Skin</skinname>", "<skinname>Mine</skinname>");
        writeAll(file, xml);
        ScriptedDialogs d;
        {
            faults::FailingReads failing(file, 0, 1);
            MainWindow w;
            d.execs << [](QDialog *dialog) {
                auto *settings = static_cast<Settings *>(dialog);
                settings->ui->skinname->setText("Saved");
                settings->ui->pushButton_3->click();
                return int(QDialog::Accepted);
            };
            w.ui->actionSettings->trigger();
        }
        QCOMPARE(readAll(file + ".bad"), earlier);
        QCOMPARE(readAll(file + ".bad.2"), xml);
        const QStringList kept = d.asked.filter("settings.xml.bad");
        QCOMPARE(kept.size(), 1);
        QVERIFY2(kept.first().contains(native(file + ".bad.2") + "\""), qPrintable(kept.first()));
        Map saved;
        QVERIFY(workfolders::readSettings(file, saved));
        QCOMPARE(saved.value("skinname"), QString("Saved"));
    }

    // The factory restore reads back the file it has just written; a read
    // error there still shows the factory values it wrote, never empty
    // fields and a grid step of 0 that Save would then write.
    void factoryRestoreShowsTheFactoryValuesDespiteAReadError_data()
    {
        QTest::addColumn<bool>("gone");    // settings.xml removed before the restore
        QTest::addColumn<int>("failures"); // reads of it that fail; -1: every one
        QTest::newRow("settings.xml gone, the read-back fails once") << true << 1;
        QTest::newRow("every read of settings.xml fails") << false << -1;
    }

    void factoryRestoreShowsTheFactoryValuesDespiteAReadError()
    {
        SKIP_UNLESS_FAULTS();
        QFETCH(bool, gone);
        QFETCH(int, failures);
        { MainWindow seed; }
        const QString file = work() + "/settings.xml";
        QByteArray mine = readAll(file);
        mine.replace("<skinname>My Skin</skinname>", "<skinname>Mine</skinname>");
        writeAll(file, mine);
        const QByteArray factoryBytes = readAll(":/Resources/settings.xml");
        Map factory;
        QVERIFY(workfolders::readSettings(":/Resources/settings.xml", factory));
        ScriptedDialogs d;
        MainWindow w;
        Map shown;
        QByteArray restored;
        d.execs << [&](QDialog *dialog) {
            auto *settings = static_cast<Settings *>(dialog);
            if (gone)
                QFile::remove(file);
            {
                faults::FailingReads failing(file, 0, failures);
                settings->ui->pushButton->click();
            }
            restored = readAll(file);
            shown = settings->getsettings();
            settings->ui->pushButton_3->click();
            return int(QDialog::Accepted);
        };
        w.ui->actionSettings->trigger();

        QCOMPARE(restored, factoryBytes);
        QVERIFY2(d.asked.filter("Lumaform|").isEmpty(), qPrintable(d.asked.join('\n')));
        for (const char *key : {"skinname", "skinauthor", "skincomment", "gridsize", "gridstep", "gridshow", "gridsnap"})
            QCOMPARE(shown.value(key), factory.value(key));
        QCOMPARE(shown.value("skincolor"), QColor(factory.value("skincolor")).name(QColor::HexArgb));
        // Save wrote the factory values, not empty ones.
        Map saved;
        QVERIFY(workfolders::readSettings(file, saved));
        QCOMPARE(saved.value("skinname"), factory.value("skinname"));
        QCOMPARE(saved.value("gridstep"), factory.value("gridstep"));
    }

    // A file cut short (element lines after the last closing line) is told,
    // naming the file; the user opens what is there or cancels. What is
    // opened in part never takes the file's name: Save asks for one.
    void cutFilesAreToldAndOpenedOnlyByChoice_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("added"); // elements added when opened
        const QByteArray project = sample();
        const QByteArray cut = project.left(10000);
        projectfile::Project part, whole;
        QVERIFY(projectfile::read(keyvalue::decode(cut), &part, nullptr));
        QVERIFY(projectfile::read(keyvalue::decode(project), &whole, nullptr));
        QVERIFY(part.elements.size() < whole.elements.size());
        QTest::newRow("project, first 10,000 bytes, cancelled") << "project" << cut << int(QMessageBox::Cancel) << 0;
        QTest::newRow("project, first 10,000 bytes, opened")
            << "project" << cut << int(QMessageBox::Open) << part.elements.size() - 1;
        const QByteArray noMembers = project.left(project.indexOf("panelitems="));
        QTest::newRow("project, panel member lines lost, opened")
            << "project" << noMembers << int(QMessageBox::Open) << whole.elements.size() - 1;
        QTest::newRow("project, whole") << "project" << project << -1 << whole.elements.size() - 1;
        // Cut inside its last line: what is left may read as whole lines.
        const int item = project.indexOf("\r\nitem=20\r\n") + 2;
        QTest::newRow("project, cut after an item line's digits, opened")
            << "project" << project.left(item + 7) << int(QMessageBox::Open) << 20;
        QTest::newRow("project, cut after an item line's CR, opened")
            << "project" << project.left(item + 8) << int(QMessageBox::Open) << 20;
        QTest::newRow("project, cut in the next element's first key, opened")
            << "project" << project.left(item + 12) << int(QMessageBox::Open) << 20;
        QTest::newRow("project, cut in the next element's first key, cancelled")
            << "project" << project.left(item + 12) << int(QMessageBox::Cancel) << 0;
        const int members = project.indexOf("panelitems=11,13,");
        QTest::newRow("project, cut in a panel member line, opened")
            << "project" << project.left(members + 16) << int(QMessageBox::Open) << whole.elements.size() - 1;
        const int last = project.lastIndexOf("panelitems=");
        QTest::newRow("project, cut in the last panel member line, opened")
            << "project" << project.left(last + 13) << int(QMessageBox::Open) << whole.elements.size() - 1;
        // A cut right after a whole "item" line leaves a whole project file,
        // which nothing tells from one saved so.
        QTest::newRow("project, cut right after a whole item line, as whole")
            << "project" << project.left(item + 9) << -1 << 20;

        const QByteArray element = buttonElement();
        const int child = element.indexOf("useritem=1\r\n") + 12;
        const QByteArray inChild = element.left(child + (element.size() - child) / 2);
        QTest::newRow("custom element, cut in its deck-2 child, cancelled")
            << "custom element" << inChild << int(QMessageBox::Cancel) << 0;
        QTest::newRow("custom element, cut in its deck-2 child, added")
            << "custom element" << inChild << int(QMessageBox::Open) << 1;
        QTest::newRow("custom element, deck-2 child lost, added")
            << "custom element" << element.left(child) << int(QMessageBox::Open) << 1;
        QTest::newRow("custom element, whole") << "custom element" << element << -1 << 2;
    }

    void cutFilesAreToldAndOpenedOnlyByChoice()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(int, answer);
        QFETCH(int, added);
        const QString path = home() + "/cut file";
        writeAll(path, bytes);
        MainWindow w;
        ScriptedDialogs d;
        w.onnewbuttonaction_triggered();
        const WindowState before = windowState(w);
        if (answer >= 0)
            d.answers << QMessageBox::StandardButton(answer);

        openAs(w, d, kind, path);

        const QStringList questions = d.asked.filter("seems incomplete");
        if (answer < 0) {
            QVERIFY2(questions.isEmpty(), qPrintable(questions.join('\n')));
        } else {
            QCOMPARE(questions.size(), 1);
            QVERIFY2(questions.first().contains(native(path)), qPrintable(questions.first()));
        }
        if (answer == QMessageBox::Cancel) {
            compareWindowState(windowState(w), before);
            return;
        }
        const int base = kind == "project" ? 1 : before.properties.size();
        QCOMPARE(w.properties.size(), base + added);
        if (kind != "project")
            return;
        if (answer < 0) {
            QCOMPARE(w.projectfile, path);
            return;
        }
        // Not that file: Save asks for a name, and the file stays as it was.
        QCOMPARE(w.projectfile, QString());
        QVERIFY2(w.windowTitle().contains("incomplete"), qPrintable(w.windowTitle()));
        QVERIFY(w.ui->actionSave->isEnabled());
        QVERIFY(w.projectchanged()); // saved nowhere yet: closing asks
        d.asked.clear();
        w.ui->actionSave->trigger();
        QCOMPARE(d.asked, QStringList{"Save your Skin Project"});
        QCOMPARE(readAll(path), bytes);
    }

    // A file written in UTF-8 that also holds a line of an older file in the
    // legacy 8-bit encoding keeps every line that was readable: each line is
    // read in the encoding it is valid in, and Save writes all in UTF-8.
    void mixedEncodingsKeepEveryReadableLine_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray name = "itemname=\xc3\x9c" "berschrift \xe6\x97\xa5\xe6\x9c\xac\r\n";
        const QByteArray legacy = "comment=caf\xe9\r\n";
        QByteArray project = sample();
        const int block = project.indexOf("\r\nitem=1\r\n") + 2;
        project.insert(block, name + legacy);
        QTest::newRow("project") << "project" << project;
        QByteArray element = buttonElement();
        element.insert(element.indexOf("useritem=1"), name + legacy);
        QTest::newRow("custom element") << "custom element" << element;
    }

    void mixedEncodingsKeepEveryReadableLine()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, bytes);
        const QString path = home() + "/mixed file";
        writeAll(path, bytes);
        MainWindow w;
        ScriptedDialogs d;
        w.onnewbuttonaction_triggered();
        openAs(w, d, kind, path);
        QVERIFY2(d.asked.filter("Lumaform|").isEmpty(), qPrintable(d.asked.join('\n')));
        const int element = kind == "project" ? 1 : 3;
        const QString name = QString::fromUtf8("\xc3\x9c" "berschrift \xe6\x97\xa5\xe6\x9c\xac");
        QCOMPARE(w.properties.at(element).value("itemname"), name);
        QCOMPARE(w.properties.at(element).value("comment"), QString::fromUtf8("caf\xc3\xa9"));
        QCOMPARE(w.itemtree->topLevelItem(element)->text(0), name);
        if (kind != "project")
            return;
        d.asked.clear();
        w.on_actionSave_triggered();
        const QByteArray saved = readAll(path);
        QVERIFY(saved.contains("itemname=\xc3\x9c" "berschrift \xe6\x97\xa5\xe6\x9c\xac\r\n"));
        QVERIFY(saved.contains("comment=caf\xc3\xa9\r\n"));
    }

    // Start-up changes the permissions of nothing but the copies it has just
    // made, and never through a link; a pipe in settings.xml's place is not
    // opened (it would block start-up and close for ever).
    void startupTouchesOnlyWhatItCreated_data()
    {
        QTest::addColumn<QString>("name");  // in the working folder
        QTest::addColumn<QString>("what");  // what stands there
        QTest::newRow("settings.xml links to a private file") << "settings.xml" << "link to file";
        QTest::newRow("the sample project links to a private file") << "projects/karaoke.lfp" << "link to file";
        QTest::newRow("settings.xml links to a private folder") << "settings.xml" << "link to folder";
        QTest::newRow("the user's own private settings.xml") << "settings.xml" << "private settings";
        QTest::newRow("the user's own private sample project") << "projects/karaoke.lfp" << "private file";
        QTest::newRow("a pipe named settings.xml") << "settings.xml" << "pipe";
    }

    void startupTouchesOnlyWhatItCreated()
    {
        QFETCH(QString, name);
        QFETCH(QString, what);
        QVERIFY(QDir().mkpath(work() + "/projects"));
        const QString there = work() + "/" + name;
        // What the name leads to, made private (0600, or 0700 for a folder).
        QString target = home() + "/private";
        QFile::remove(target);
        QDir(target).removeRecursively();
        QByteArray content = "secret\n";
        if (what == "link to folder") {
            QVERIFY(QDir().mkpath(target));
        } else if (what == "link to file") {
            writeAll(target, content);
        } else if (what == "pipe") {
            target = there;
            QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        } else {
            target = there;
            content = what == "private settings" ? readAll(":/Resources/settings.xml") : sample();
            writeAll(target, content);
        }
        const mode_t mode = what == "link to folder" ? 0700 : 0600;
        QCOMPARE(::chmod(QFile::encodeName(target).constData(), mode), 0);
        if (what.startsWith("link"))
            QVERIFY(QFile::link(target, there));

        // A start that blocks is let go after a while and fails the test.
        std::atomic<bool> started{false}, blocked{false};
        std::thread watchdog([&] {
            for (int waited = 0; !started; ++waited) {
                ::usleep(10000);
                if (waited < 500 || what != "pipe")
                    continue;
                blocked = true;
                const int fd = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            }
        });
        {
            ScriptedDialogs d;
            MainWindow w;
            closeWindow(w);
            started = true;
        }
        watchdog.join();
        QVERIFY2(!blocked, "start-up or close opened the pipe and waited on it");

        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode);
        if (what == "link to file" || what == "private file")
            QCOMPARE(readAll(target), content);
    }

    // Pictures are read only from resources and regular files that report a
    // size: the kernel's files report none and some never end.
    // A template file of the user's that cannot be read whole gives the
    // built-in template, and the user is told which file and why, rather
    // than finding an element unlike the template they made.
    void unreadableTemplatesAreTold_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        QTest::newRow("knob, read error part-way") << "knob" << "read error" << qt_error_string(EIO);
        QTest::newRow("button, a folder under its name") << "button" << "folder" << "Not a regular file";
        QTest::newRow("background, a pipe under its name") << "background" << "pipe" << "Not a regular file";
        QTest::newRow("fader, larger than a template may be") << "fader" << "too large" << "The file is too large";
    }

    void unreadableTemplatesAreTold()
    {
        QFETCH(QString, kind);
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        if (damage == "read error")
            SKIP_UNLESS_FAULTS();
        MainWindow w;
        ScriptedDialogs d;
        const registry::Type type = kind == "knob"     ? registry::Type::Knob
                                    : kind == "button" ? registry::Type::Button
                                                       : registry::Type::Fader;
        const QString path = w.elementspath + "/"
                             + (kind == "background" ? QStringLiteral("tbackgrounddefault.lfd")
                                                     : registry::fileName(type, templates::Side::Left));
        // A template the user made: wider than any built-in one.
        const QByteArray made = "type=" + kind.toUtf8() + "\r\nwidth=777\r\nheight=77\r\n";
        if (damage == "folder")
            QVERIFY(QDir().mkpath(path));
        else if (damage == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (damage == "too large")
            writeAll(path, made + QByteArray(templates::maxFileSize, '#'));
        else
            writeAll(path, made);
        {
            faults::FailingReads failing(path, made.size() / 2);
            if (kind == "background")
                w.newproject();
            else if (kind == "knob")
                w.onnewknobaction_triggered();
            else if (kind == "button")
                w.onnewbuttonaction_triggered();
            else
                w.onnewfaderaction_triggered();
        }
        const QString told = d.asked.filter("Lumaform|").join('\n');
        QVERIFY2(told.contains(native(path)) && told.contains(reason), qPrintable(told));
        QCOMPARE(d.asked.filter("Lumaform|").size(), 1);
        // Every new element, and a new background, is the built-in one.
        for (const Map &m : qAsConst(w.properties))
            QVERIFY2(m.value("width") != "777", qPrintable(m.value("type")));
        QCOMPARE(w.properties.size(), kind == "background" ? 1 : 3);
    }

    // A picture the disk fails to read part-way (a bad sector, a network
    // home that drops a read) is no picture, whatever the decoder made of the
    // bytes it got (JPEG and BMP give the rows read before the error, the
    // rest grey): the canvas shows none, and the export ships none and names
    // it. Once the disk reads again, the next paint and the next export show
    // it as they do where the fault never was.
    void failedPictureReadsAreTriedAgain_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("ends");  // the file ends early rather than failing with an error
        QTest::addColumn<double>("part"); // of the file read before the fault
        QTest::newRow("PNG, read error at its first byte") << "png" << false << 0.0;
        QTest::newRow("PNG, read error half-way") << "png" << false << 0.5;
        QTest::newRow("JPEG, read error half-way") << "jpg" << false << 0.5;
        QTest::newRow("BMP, read error half-way") << "bmp" << false << 0.5;
        QTest::newRow("JPEG, the file ends half-way on the disk") << "jpg" << true << 0.5;
        QTest::newRow("BMP, the file ends half-way on the disk") << "bmp" << true << 0.5;
    }

    void failedPictureReadsAreTriedAgain()
    {
        SKIP_UNLESS_FAULTS();
        QFETCH(QString, format);
        QFETCH(bool, ends);
        QFETCH(double, part);
        QDir().mkpath(home() + "/pictures");
        const QString path = home() + "/pictures/network." + format;
        // Large enough that half the file holds rows, not only headers.
        QImage picture(256, 192, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x, y, (x * y) % 256));
        QVERIFY(picture.save(path, qPrintable(format), 95));
        const qint64 readable = qint64(QFileInfo(path).size() * part);
        // The same bytes under another name, where the fault never is: the
        // path the fault is met on is read first under the fault.
        const QString elsewhere = home() + "/pictures/sound." + format;
        QFile::remove(elsewhere);
        QVERIFY(QFile::copy(path, elsewhere));

        // The canvas around the element as the view paints it, and the skin.
        auto shown = [](MainWindow &w) {
            BasicShapesItem *item = w.items.at(1);
            const QRectF area = item->mapRectToScene(item->rect).adjusted(-2, -2, 2, 2);
            QImage image(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::black);
            QPainter p(&image);
            w.scene->render(&p, QRectF(QPointF(), area.size()), area);
            return image;
        };
        auto skin = [](MainWindow &w, ScriptedDialogs &d) {
            d.execs << [](QDialog *dialog) {
                dialog->findChild<QLineEdit *>("skinname")->setText("Network");
                dialog->findChild<QPushButton *>("pushButton")->click();
                return dialog->result();
            };
            d.answers << QMessageBox::Yes; // overwrite the skin of an earlier export
            w.on_actionExport_triggered();
            return QImage::fromData(unzip(docs() + "/Turnix/skins/Network.zip").value("skin.png"));
        };
        auto image = [&](MainWindow &w, ScriptedDialogs &d, const QString &chosen) {
            w.onnewimageaction_triggered();
            w.unselectall();
            w.items.at(1)->setSelected(true);
            d.files << chosen;
        };
        // A file that holds no picture, for the element showing none.
        const QString blank = home() + "/pictures/blank." + format;
        writeAll(blank, QByteArray());

        // Where the fault never was.
        QImage sound, soundSkin, none, noneSkin;
        {
            ScriptedDialogs d;
            MainWindow w;
            image(w, d, elsewhere);
            d.files.prepend(blank);
            w.on_loadimage_button_clicked();
            none = shown(w);
            noneSkin = skin(w, d);
            w.on_loadimage_button_clicked();
            sound = shown(w);
            soundSkin = skin(w, d);
            QVERIFY2(d.asked.contains("Lumaform|Skin is created"), qPrintable(d.asked.join('\n')));
        }
        QVERIFY(sound != none);
        QVERIFY(soundSkin != noneSkin);

        ScriptedDialogs d;
        MainWindow w;
        image(w, d, path);
        {
            std::unique_ptr<faults::FailingReads> failing;
            std::unique_ptr<faults::ShortReads> cut;
            if (ends)
                cut.reset(new faults::ShortReads(path, readable));
            else
                failing.reset(new faults::FailingReads(path, readable));
            w.on_loadimage_button_clicked();
            QCOMPARE(w.properties.at(1).value("texttext"), path);
            QVERIFY(shown(w) == none);
            d.asked.clear();
            QVERIFY(skin(w, d) == noneSkin);
            const QString told = d.asked.filter("Lumaform|").join('\n');
            QVERIFY2(!told.contains("Skin is created\n") && !told.endsWith("Skin is created"), qPrintable(told));
            QVERIFY2(told.contains(native(path) + " (Image 1)"), qPrintable(told));
        }
        QVERIFY(shown(w) == sound);
        d.asked.clear();
        QVERIFY(skin(w, d) == soundSkin);
        QVERIFY2(d.asked.contains("Lumaform|Skin is created") && d.asked.filter(native(path)).isEmpty(),
                 qPrintable(d.asked.join('\n')));
    }

    // A picture whose every read fails, shown by many elements, is read
    // again once a paint, not once for every element that shows it.
    void aFailingPictureIsReadOnceAPaint()
    {
        SKIP_UNLESS_FAULTS();
        QDir().mkpath(home() + "/pictures");
        const QString path = home() + "/pictures/shared.jpg";
        QImage picture(32, 32, QImage::Format_RGB32);
        picture.fill(Qt::cyan);
        QVERIFY(picture.save(path));
        ScriptedDialogs d;
        MainWindow w;
        while (w.properties.size() <= 40)
            w.onnewimageaction_triggered();
        faults::FailingReads failing(path, 0);
        faults::CountedOpens opens(path);
        // Chosen for each in turn, with no paint between: one read.
        for (int i = 1; i <= 40; ++i) {
            w.unselectall();
            w.items.at(i)->setSelected(true);
            d.files << path;
            w.on_loadimage_button_clicked();
            QCOMPARE(w.items.at(i)->texttext, path);
        }
        QCOMPARE(opens.count(), 1);
        for (int paint = 1; paint <= 3; ++paint) {
            QImage image(w.skinwidth, w.skinheight, QImage::Format_ARGB32_Premultiplied);
            QPainter p(&image);
            w.scene->render(&p);
            p.end();
            QCOMPARE(opens.count(), 1 + paint);
        }
    }

    // The package takes skin.png, skin.xml and the preview picture only as
    // the export wrote them to the staging folder. A read-back that finds
    // the end early without an error (a network home that lost the rest of a
    // file it still reports whole), a file that another program cut, grew or
    // changed after the export wrote it, before the package takes it, or one
    // written without a sum to check it by, fails the export, naming the
    // file: the old package stays byte for byte, nothing is left beside it,
    // and no success is told.
    void stagedFileNotAsWrittenFailsTheExport_data()
    {
        QTest::addColumn<QString>("file");  // in the staging folder
        QTest::addColumn<QString>("fault"); // "short read", "cut", "grown", "changed" or "no sum"
        QTest::addColumn<double>("part");   // of it read back before the end is found, kept, grown to, or where a
                                            // byte changes
        QTest::newRow("skin.png, half of it read") << "skin.png" << "short read" << 0.5;
        QTest::newRow("skin.png, none of it read") << "skin.png" << "short read" << 0.0;
        QTest::newRow("skin.xml, half of it read") << "skin.xml" << "short read" << 0.5;
        QTest::newRow("the preview picture, all but its last byte read") << "preview.png" << "short read" << -1.0;
        QTest::newRow("skin.png cut to half") << "skin.png" << "cut" << 0.5;
        QTest::newRow("skin.xml cut to half") << "skin.xml" << "cut" << 0.5;
        QTest::newRow("the preview picture cut to half") << "preview.png" << "cut" << 0.5;
        QTest::newRow("skin.png, same size, other bytes") << "skin.png" << "changed" << 0.5;
        QTest::newRow("skin.xml, same size, other bytes") << "skin.xml" << "changed" << 0.5;
        QTest::newRow("the preview picture, same size, other bytes") << "preview.png" << "changed" << 0.5;
        QTest::newRow("skin.xml grown by half") << "skin.xml" << "grown" << 1.5;
        QTest::newRow("the preview picture grown by a byte") << "preview.png" << "grown" << -1.0;
        // Every staged writer gives the sum of what it wrote; one that gave
        // none would let other bytes of the same size through unseen.
        QTest::newRow("skin.png without its sum") << "skin.png" << "no sum" << 1.0;
        QTest::newRow("skin.xml without its sum") << "skin.xml" << "no sum" << 1.0;
        QTest::newRow("the preview picture without its sum") << "preview.png" << "no sum" << 1.0;
    }

    void stagedFileNotAsWrittenFailsTheExport()
    {
        SKIP_UNLESS_FAULTS();
        QFETCH(QString, file);
        QFETCH(QString, fault);
        QFETCH(double, part);
        NetworkExport e;
        const QString staged = work() + "/toexport/" + file;
        const qint64 size = e.sizeOverOld(file);
        QVERIFY2(size > 1, qPrintable(e.told));

        const qint64 at = part < 0 ? size + (fault == "grown" ? 1 : -1) : qint64(size * part);
        if (fault == "no sum") {
            // Staged as the export stages them (skin.png and skin.xml by its
            // own writers, the preview's copy through the write routine),
            // each pinned to give the sum of what it wrote, then packed with
            // one sum left out; the staging folder emptied after, as the
            // export empties it.
            QList<package::Staged> files;
            for (const QString &name : {"skin.png", "skin.xml", "preview.png"})
                files.append({work() + "/toexport/" + name, {}});
            QString error;
            QVERIFY2(e.w.createpng(&error, nullptr, &files[0].written), qPrintable(error));
            QVERIFY2(e.w.createxml(&error, &files[1].written), qPrintable(error));
            QVERIFY(savefile::write(files[2].path, readAll(e.preview), &error, savefile::Fallback::None,
                                    &files[2].written));
            for (package::Staged &f : files) {
                const QByteArray held = readAll(f.path);
                QCOMPARE(f.written.size, qint64(held.size()));
                QVERIFY2(f.written.crc && *f.written.crc == savefile::crc32(0, held.constData(), held.size()),
                         qPrintable(f.path));
                if (f.path == staged)
                    f.written.crc.reset();
            }
            QVERIFY(!package::writeArchive(e.package, files, &error));
            QVERIFY2(error.startsWith(native(staged) + ": no checksum was taken of it"), qPrintable(error));
            e.w.emptydir(work() + "/toexport");
        } else if (fault == "short read") {
            faults::ShortReads shortReads(staged, at);
            e.run();
        } else {
            faults::ChangedBeforeRead change(staged, fault == "changed" ? -1 : at, at);
            e.run();
        }

        const QString why = fault == "changed" ? QString("their checksum differs")
                            : fault == "grown" ? QString("It holds %1 bytes where %2 were written").arg(at).arg(size)
                                               : keyvalue::shortRead(at, size);
        if (fault != "no sum")
            QVERIFY2(e.told.contains("Lumaform|The skin was not created: writing the archive " + native(e.package))
                         && e.told.contains(native(staged) + ": ") && e.told.contains(why)
                         && e.told.contains("it does not read back as the export wrote it")
                         && !e.told.contains("Skin is created"),
                     qPrintable(e.told));
        QVERIFY2(e.oldPackageKept().isEmpty(), qPrintable(e.oldPackageKept()));
    }

    // The package itself, changed by another program after it is written
    // and synced and before it takes the old one's place, is not put in
    // place: the export fails, told, and the old package stays byte for
    // byte with nothing beside it.
    void packageChangedAfterItsSyncIsNotPutInPlace_data()
    {
        QTest::addColumn<qint64>("cut"); // bytes kept; -1: a few bytes overwritten, its size kept
        QTest::addColumn<QString>("why");
        QTest::newRow("cut to 1,000 bytes") << qint64(1000) << "Only 1000 of its ";
        QTest::newRow("a few bytes overwritten") << qint64(-1) << "their checksum differs";
    }

    void packageChangedAfterItsSyncIsNotPutInPlace()
    {
        SKIP_UNLESS_FAULTS();
        QFETCH(qint64, cut);
        QFETCH(QString, why);
        NetworkExport e;
        const qint64 size = e.sizeOverOld("skin.png");
        QVERIFY2(size > 1, qPrintable(e.told));
        {
            faults::ChangedAfterSync change(QFileInfo(e.package).path() + "/", cut, 2000, 4);
            e.run();
        }
        QVERIFY2(e.told.contains("Lumaform|The skin was not created: writing the archive " + native(e.package)
                                   + " failed (")
                     && e.told.contains(why) && e.told.contains("it does not read back as written")
                     && !e.told.contains("Skin is created"),
                 qPrintable(e.told));
        QVERIFY2(e.oldPackageKept().isEmpty(), qPrintable(e.oldPackageKept()));
    }

    // A named pipe that another program puts at a staged file's name once
    // the export wrote it is refused without waiting for a writer (the
    // window would never answer again): told, the old package kept, the
    // staging folder emptied. Should the export wait on the pipe after all,
    // the test gives it a writer after a while, so that it ends and fails.
    void pipeAtAStagedNameIsRefusedAtOnce_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("skin.png") << "skin.png";
        QTest::newRow("skin.xml") << "skin.xml";
        QTest::newRow("the preview picture") << "preview.png";
    }

    void pipeAtAStagedNameIsRefusedAtOnce()
    {
        SKIP_UNLESS_FAULTS();
        QFETCH(QString, file);
        NetworkExport e;
        QVERIFY2(e.sizeOverOld(file) > 0, qPrintable(e.told));
        const QString staged = work() + "/toexport/" + file;
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        std::atomic<bool> released{false};
        std::thread writer([&] {
            std::unique_lock<std::mutex> lock(mutex);
            if (done.wait_for(lock, std::chrono::seconds(20), [&] { return finished; }))
                return;
            // Opening the writing end lets a blocked open of the reading
            // end return; closing it at once ends what it reads.
            while (!done.wait_for(lock, std::chrono::milliseconds(100), [&] { return finished; })) {
                const int fd = ::open(QFile::encodeName(staged).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    released = true;
                    ::close(fd);
                }
            }
        });
        {
            faults::PipeBeforeRead pipe(staged);
            e.run();
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            finished = true;
        }
        done.notify_all();
        writer.join();
        QVERIFY2(!released, "the export waited for a writer on the pipe");
        QVERIFY2(e.told.contains("Lumaform|The skin was not created: writing the archive " + native(e.package)
                                   + " failed (" + native(staged) + ": a pipe stands where the export wrote")
                     && !e.told.contains("Skin is created"),
                 qPrintable(e.told));
        QVERIFY2(e.oldPackageKept().isEmpty(), qPrintable(e.oldPackageKept()));
    }

    // Each way the package's checks can be failed by the disk or by another
    // program is refused and told what failed, the old package kept byte for
    // byte with nothing beside it or in the staging folder: a link or a
    // device put at a staged name between the look at it and its open (the
    // link's target untouched); the package failing to read back; the bytes
    // the archive goes back over (to fill in an entry's sizes) failing to
    // read, so that its sum cannot be corrected, though the package would
    // read back whole; and a staged name that the archive's directory
    // records otherwise (a lone surrogate, which the file system and the zip
    // both spell as a question mark).
    void packageChecksRefuseWhatTheyCannotTell_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("file"); // the staged file it meets; empty: the package itself
        QTest::addColumn<QString>("why");  // told after that file's name
        const QString link = "a symbolic link stands where the export wrote this file";
        QTest::newRow("a link put at skin.png between its look and its open") << "link" << "skin.png" << link;
        QTest::newRow("a link put at the preview picture between its look and its open")
            << "link" << "preview.png" << link;
        QTest::newRow("a device put at skin.xml between its look and its open")
            << "device" << "skin.xml" << "a device stands where the export wrote this file";
        QTest::newRow("the package fails to read back") << "read-back" << "" << "it cannot be read back (Input/output error)";
        QTest::newRow("the bytes the archive goes back over fail to read")
            << "sum" << ""
            << "its checksum cannot be taken: the bytes written over could not be read back (Input/output error)";
        QTest::newRow("a staged name the archive's directory records otherwise")
            << "directory" << QString("preview") + QChar(0xD800) + ".png" << "the archive's directory does not list it";
    }

    void packageChecksRefuseWhatTheyCannotTell()
    {
        SKIP_UNLESS_FAULTS();
        QFETCH(QString, fault);
        QFETCH(QString, file);
        QFETCH(QString, why);
        NetworkExport e;
        QVERIFY2(e.sizeOverOld("skin.png") > 0, qPrintable(e.told));
        const QString staged = work() + "/toexport/" + file;
        const QString outside = home() + "/outside.png";
        writeAll(outside, "theirs");
        if (fault == "link" || fault == "device") {
            faults::ReplacedBeforeRead replaced(staged,
                                                fault == "link" ? faults::ReplacedBeforeRead::Link
                                                                : faults::ReplacedBeforeRead::Device,
                                                outside);
            e.run();
        } else if (fault == "read-back" || fault == "sum") {
            faults::FailingPreads failing(QFileInfo(e.package).path() + "/", fault == "read-back");
            e.run();
        } else {
            e.preview = home() + "/pictures/" + file;
            QVERIFY(noisyIcon(32).save(e.preview, "PNG"));
            e.run();
        }
        QVERIFY2(e.told.contains("Lumaform|The skin was not created: writing the archive " + native(e.package)
                                 + " failed (" + (file.isEmpty() ? why : native(staged) + ": " + why) + ").")
                     && !e.told.contains("Skin is created"),
                 qPrintable(e.told));
        QVERIFY2(e.oldPackageKept().isEmpty(), qPrintable(e.oldPackageKept()));
        QCOMPARE(readAll(outside), QByteArray("theirs"));
    }

    void picturesThatAreNoFilesAreNotRead_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("read");
        const QString dir = home() + "/pictures";
        QDir().mkpath(dir);
        QImage picture(4, 4, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        picture.save(dir + "/red.png");
        writeAll(dir + "/empty.png", QByteArray());
        QFile::link(dir + "/red.png", dir + "/link.png");
        ::mkfifo(QFile::encodeName(dir + "/pipe.png").constData(), 0600);
        QTest::newRow("picture") << dir + "/red.png" << true;
        QTest::newRow("link to a picture") << dir + "/link.png" << true;
        QTest::newRow("resource") << ":/Resources/cover_image.png" << true;
        QTest::newRow("empty file") << dir + "/empty.png" << false;
        QTest::newRow("kernel file of size 0") << "/proc/self/status" << false;
        QTest::newRow("pipe") << dir + "/pipe.png" << false;
        QTest::newRow("folder") << dir << false;
    }

    void picturesThatAreNoFilesAreNotRead()
    {
        QFETCH(QString, path);
        QFETCH(bool, read);
        QCOMPARE(pictures::isReadableSource(path), read);
        QCOMPARE(!pictures::load(path).isNull(), read);
    }
};

LUMAFORM_TEST_MAIN(TstReads)
#include "tst_reads.moc"
