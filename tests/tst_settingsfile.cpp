// settings.xml as a user's machine leaves it: emptied by a kill while it was
// written, cut short, broken by hand or grown huge; saved empty and typed
// again; holding values no field of the editor can hold.
#include "testenv.h"
#include "testfiles.h"

#include "app/mainwindow.h"
#include "app/platform.h"
#include "app/settingsdialog.h"
#include "app/workfolders.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "scratchdisk.h"
#include "scripteddialogs.h"
#include "toldrepairs.h"
#include "ui_mainwindow.h"
#include "ui_settingsdialog.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QLineEdit>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>

#include <cerrno>
#include <memory>

using Map = QMap<QString, QString>;

namespace {

QString docs() { return home() + "/Documents"; }
QString work() { return docs() + "/Lumaform"; }
QString settingsFile() { return work() + "/settings.xml"; }
QString native(const QString &path) { return QDir::toNativeSeparators(path); }
QByteArray factory() { return workfolders::factorySettings(); }

// The factory file with one setting's text replaced.
QByteArray withSetting(const QString &key, const QString &value)
{
    QString xml = QString::fromUtf8(factory());
    xml.replace(QRegularExpression("<" + key + ">[^<]*</" + key + ">|<" + key + "/>"),
                "<" + key + ">" + value.toHtmlEscaped() + "</" + key + ">");
    return xml.toUtf8();
}

void closeWindow(MainWindow &w)
{
    QCloseEvent e;
    QCoreApplication::sendEvent(&w, &e);
}

// Runs the settings dialog of `w`, lets `edit` change its fields, and saves.
void saveSettingsDialog(MainWindow &w, ScriptedDialogs &d, std::function<void(Settings &)> edit)
{
    d.execs << [edit](QDialog *dialog) {
        auto *settings = static_cast<Settings *>(dialog);
        edit(*settings);
        settings->ui->pushButton_3->click();
        return int(QDialog::Accepted);
    };
    w.ui->actionSettings->trigger();
}

// Unusable contents of settings.xml, and whether they are worth keeping.
void unusableRows()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("kept"); // as settings.xml.bad
    const QByteArray xml = factory();
    QTest::newRow("empty, left by a kill while written in place") << QByteArray() << false;
    QTest::newRow("cut short") << xml.left(xml.size() / 2) << true;
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << true;
    QTest::newRow("another root") << QByteArray("<?xml version=\"1.0\"?>\n<preferences/>\n") << true;
    // No character at all; cut to 16 bits it read as "A".
    QTest::newRow("a reference beyond Unicode")
        << QByteArray(xml).replace("<skinname>My Skin<", "<skinname>&#x110041;<") << true;
    QTest::newRow("larger than any settings file")
        << QByteArray(xml).replace("<settings>", "<settings><!--" + QByteArray(workfolders::maxSettingsSize, '-')
                                                     .replace("--", "- ") + "-->")
        << true;
}

} // namespace

class TstSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QDir(docs()).removeRecursively();
        QVERIFY(QDir().mkpath(work()));
    }

    // Found unusable at start, settings.xml is restored from the factory
    // file, as when it is missing, and the user is told; bytes worth keeping
    // are kept beside it.
    void unusableSettingsRepairedAtStart_data() { unusableRows(); }

    void unusableSettingsRepairedAtStart()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, kept);
        writeAll(settingsFile(), bytes);
        ScriptedDialogs d;
        MainWindow w;
        QCOMPARE(readAll(settingsFile()), factory());
        QCOMPARE(w.settings.value("skinname"), QString("My Skin"));
        QCOMPARE(w.settings.value("gridsize"), QString("10"));
        QCOMPARE(d.asked.size(), 1);
        QVERIFY2(d.asked.first().contains(native(settingsFile())) && d.asked.first().contains("factory settings"),
                 qPrintable(d.asked.first()));
        QCOMPARE(QFile::exists(settingsFile() + ".bad"), kept);
        if (kept) {
            QCOMPARE(readAll(settingsFile() + ".bad"), bytes);
            QVERIFY2(d.asked.first().contains(native(settingsFile() + ".bad")), qPrintable(d.asked.first()));
        }
    }

    // A file the XML reader would end early, or read another character
    // from: refused, saying what stands where; at start the message the
    // user reads says the same. A reference beyond 16 bits in a declaration
    // is read whole.
    void settingsSayWhatStandsWhere_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem"); // empty: read
        QTest::addColumn<QString>("skinname");
        const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        const QString cannot = "It is not a settings file (line %1, column %2: the character %3, which a settings "
                               "file cannot hold).";
        QTest::newRow("U+FFFE in a comment")
            << head + "<settings><!-- a\xef\xbf\xbe -->\n<skinname>Mine</skinname>\n</settings>\n"
            << cannot.arg(2).arg(17).arg("U+FFFE") << "";
        QTest::newRow("U+FFFE in an attribute")
            << head + "<settings>\n<skinname lang=\"\xef\xbf\xbe\">Mine</skinname>\n</settings>\n"
            << cannot.arg(3).arg(17).arg("U+FFFE") << "";
        QTest::newRow("U+FFFF in an element's name")
            << head + "<settings>\n<skinname>Mine</skinname>\n<my\xef\xbf\xbfsetting/>\n</settings>\n"
            << cannot.arg(4).arg(4).arg("U+FFFF") << "";
        QTest::newRow("U+FFFE after the settings")
            << head + "<settings>\n<skinname>Mine</skinname>\n</settings>\n\xef\xbf\xbe"
            << cannot.arg(5).arg(1).arg("U+FFFE") << "";
        const QByteArray declared = head + "<!DOCTYPE settings [\n<!ENTITY name \"";
        const QByteArray used = "\">\n]>\n<settings>\n<skinname>&name;</skinname>\n</settings>\n";
        QTest::newRow("a reference beyond Unicode in a declaration")
            << declared + "&#x110000;" + used
            << "It is not a settings file (line 3, column 16: a character reference beyond Unicode)." << "";
        QTest::newRow("a reference to U+FFFF in a declaration")
            << declared + "Mine&#xFFFF;" + used
            << "It is not a settings file (line 3, column 20: a character reference to U+FFFF, which a settings "
               "file cannot hold)."
            << "";
        QTest::newRow("a reference beyond 16 bits in a declaration")
            << declared + "&#x1F600;&#128512;" + used << "" << QString::fromUtf8("\xf0\x9f\x98\x80\xf0\x9f\x98\x80");
        QTest::newRow("the last character by reference in a declaration")
            << declared + "&#x10FFFF;" + used << "" << QString::fromUcs4(U"\U0010FFFF");
        // An entity's text may write a reference through "&#38;", read where
        // the entity is used: read whole, or refused as a reference written
        // there directly is.
        QTest::newRow("a reference beyond 16 bits through an entity's text")
            << declared + "a&#38;#x1F600;b" + used << "" << QString::fromUtf8("a\xf0\x9f\x98\x80" "b");
        QTest::newRow("the last character through an entity's text")
            << declared + "&#38;#x10FFFF;" + used << "" << QString::fromUcs4(U"\U0010FFFF");
        QTest::newRow("a reference beyond Unicode through an entity's text")
            << declared + "a&#38;#x110000;b" + used
            << "It is not a settings file (line 3, column 17: a character reference beyond Unicode)." << "";
        QTest::newRow("a reference of characters by reference through an entity's text")
            << declared + "&#x26;#x1F6&#48;0;&#0038;&#35;128512;" + used << ""
            << QString::fromUtf8("\xf0\x9f\x98\x80\xf0\x9f\x98\x80");
        QTest::newRow("a reference through a single-quoted entity's text")
            << head + "<!DOCTYPE settings [\n<!ENTITY name 'x&#38;#128512;'>\n]>\n<settings>\n"
                      "<skinname>&name;</skinname>\n</settings>\n"
            << "" << QString::fromUtf8("x\xf0\x9f\x98\x80");
        QTest::newRow("a reference through a parameter entity's text")
            << head + "<!DOCTYPE settings [\n<!ENTITY % part \"&#38;#x1F600;\"> <!ENTITY name \"%part;\">\n]>\n"
                      "<settings>\n<skinname>&name;</skinname>\n</settings>\n"
            << "" << QString::fromUtf8("\xf0\x9f\x98\x80");
        QTest::newRow("a reference an entity's text leaves open")
            << head + "<!DOCTYPE settings [\n<!ENTITY name \"&#38;#x1F6\">\n]>\n<settings>\n"
                      "<skinname>&name;00;</skinname>\n</settings>\n"
            << "It is not a settings file (line 3, column 16: a reference that an entity's text leaves open)."
            << "";
        QTest::newRow("a reference to a character within 16 bits through an entity's text")
            << declared + "&#38;#x41;&#38;lt;" + used << "" << "A<";
    }
    void settingsSayWhatStandsWhere()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        writeAll(settingsFile(), bytes);
        Map read;
        const workfolders::SettingsReading reading = workfolders::readSettingsFile(settingsFile(), read);
        QCOMPARE(reading.problem, problem);
        if (problem.isEmpty()) {
            QCOMPARE(reading.status, workfolders::SettingsReading::Read);
            QTEST(read.value("skinname"), "skinname");
            return;
        }
        QCOMPARE(reading.status, workfolders::SettingsReading::Unusable);
        ScriptedDialogs d;
        MainWindow w;
        QCOMPARE(d.asked.size(), 1);
        QVERIFY2(d.asked.first().contains(problem), qPrintable(d.asked.first()));
    }

    // Broken by hand twice, with a start between: each start keeps the
    // broken file under a name of its own and names that copy; the first
    // copy, the only one left of what the user wrote then, stays.
    void secondRepairKeepsTheFirstCopy()
    {
        const QByteArray first = "<settings><skinname>Mine, first try";
        const QByteArray second = "<settings><skinname>Mine, second try";
        const QStringList texts = {first, second};
        const QStringList copies = {settingsFile() + ".bad", settingsFile() + ".bad.2"};
        for (int round = 0; round < 2; ++round) {
            writeAll(settingsFile(), texts.at(round).toUtf8());
            ScriptedDialogs d;
            MainWindow w;
            QCOMPARE(readAll(settingsFile()), factory());
            QCOMPARE(d.asked.size(), 1);
            QVERIFY2(d.asked.first().contains(native(copies.at(round)) + "\""), qPrintable(d.asked.first()));
            closeWindow(w);
        }
        QCOMPARE(readAll(copies.at(0)), first);
        QCOMPARE(readAll(copies.at(1)), second);
        // A name taken by anything (here a link to nothing) is never replaced.
        QVERIFY(QFile::link(work() + "/nowhere", settingsFile() + ".bad.3"));
        writeAll(settingsFile(), "not xml");
        ScriptedDialogs d;
        MainWindow w;
        QCOMPARE(readAll(settingsFile() + ".bad.4"), QByteArray("not xml"));
        QVERIFY2(d.asked.first().contains(native(settingsFile() + ".bad.4")), qPrintable(d.asked.first()));
        QCOMPARE(QFileInfo(settingsFile() + ".bad.3").symLinkTarget(), work() + "/nowhere");
        QCOMPARE(readAll(copies.at(0)), first);
        QCOMPARE(readAll(copies.at(1)), second);
    }

    // A settings.xml that became unusable while the editor ran is replaced by
    // sound settings holding what the dialog saved.
    void saveWritesSoundSettingsOverAnUnusableFile_data() { unusableRows(); }

    void saveWritesSoundSettingsOverAnUnusableFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, kept);
        ScriptedDialogs d;
        MainWindow w;
        writeAll(settingsFile(), bytes);
        saveSettingsDialog(w, d, [](Settings &s) { s.ui->skinname->setText("Saved"); });
        Map written;
        QCOMPARE(workfolders::readSettingsFile(settingsFile(), written).status, workfolders::SettingsReading::Read);
        QCOMPARE(written.value("skinname"), QString("Saved"));
        QCOMPARE(written.value("skincolor"), QString("#ff464646"));
        QVERIFY2(d.asked.filter("Lumaform|").isEmpty(), qPrintable(d.asked.join('\n')));
        QCOMPARE(QFile::exists(settingsFile() + ".bad"), kept);
        if (kept)
            QCOMPARE(readAll(settingsFile() + ".bad"), bytes);
    }

    // Where it can be neither replaced nor kept aside, Save says why.
    void saveOverAnUnusableFileOnAReadOnlyDiskSaysWhy()
    {
        ScriptedDialogs d;
        MainWindow w;
        ScratchDisk disk(work());
        SKIP_UNLESS_MOUNTED(disk);
        writeAll(settingsFile(), "<settings><skinwidth>");
        QVERIFY(disk.makeReadOnly());
        saveSettingsDialog(w, d, [](Settings &s) { s.ui->skinname->setText("Saved"); });
        QCOMPARE(readAll(settingsFile()), QByteArray("<settings><skinwidth>"));
        const QStringList told = d.asked.filter("Lumaform|");
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().contains(native(settingsFile())) && told.first().contains(qt_error_string(EROFS)),
                 qPrintable(told.first()));
    }

    // Found unusable at start where it cannot be replaced: no room for
    // another kept copy, a read-only folder, a full disk. The user is told,
    // the session goes on with the factory values (never with none), and the
    // broken file stays as it was, through the close as well.
    void unrepairableSettingsTakeTheFactoryValues_data()
    {
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("told"); // the reason the message gives
        QTest::newRow("1,000 kept copies") << "copies" << qt_error_string(EEXIST);
        QTest::newRow("read-only folder") << "read-only" << qt_error_string(EROFS);
        QTest::newRow("full disk") << "full" << qt_error_string(ENOSPC);
    }

    void unrepairableSettingsTakeTheFactoryValues()
    {
        QFETCH(QString, why);
        QFETCH(QString, told);
        // The working folder, made by a first start, on a disk of its own
        // where the disk is what fails.
        std::unique_ptr<ScratchDisk> disk;
        if (why != "copies") {
            disk.reset(new ScratchDisk(work(), "4m"));
            SKIP_UNLESS_MOUNTED(*disk);
        }
        {
            ScriptedDialogs quiet;
            MainWindow w;
        }
        const QByteArray broken = "<settings><skinname>Mine, cut short";
        writeAll(settingsFile(), broken);
        if (why == "copies") {
            for (int n = 1; n <= 1000; ++n)
                writeAll(settingsFile() + ".bad" + (n > 1 ? "." + QByteArray::number(n) : QByteArray()),
                         "copy " + QByteArray::number(n));
        } else {
            QVERIFY(why == "full" ? disk->fill() : disk->makeReadOnly());
        }
        Map factorySettings;
        QVERIFY(workfolders::readSettings(workfolders::factoryFile, factorySettings));
        {
            ScriptedDialogs d;
            MainWindow w;
            QCOMPARE(d.asked.size(), 1);
            QVERIFY2(d.asked.first().startsWith("Lumaform|") && d.asked.first().contains(native(settingsFile()))
                         && d.asked.first().contains("could not be restored") && d.asked.first().contains(told),
                     qPrintable(d.asked.first()));
            QCOMPARE(w.gridsize, factorySettings.value("gridsize").toInt());
            QCOMPARE(w.ui->gridsizebox->value(), factorySettings.value("gridsize").toInt());
            QCOMPARE(w.ui->gridsizebox->singleStep(), factorySettings.value("gridstep").toInt());
            QCOMPARE(w.skinwidth, platform::primaryScreenSize().width());
            for (const char *key : {"skinname", "skinauthor", "skincomment", "skincolor", "gridcolor", "gridstep"})
                QCOMPARE(w.settings.value(key), factorySettings.value(key));
            QCOMPARE(w.skininfo.value("skinname"), factorySettings.value("skinname"));
            QCOMPARE(w.skininfo.value("skinauthor"), factorySettings.value("skinauthor"));
            QCOMPARE(w.properties.at(0).value("fill"), factorySettings.value("skincolor"));
            // And the message says what the session goes on with.
            QVERIFY2(d.asked.first().contains("goes on with the factory settings"), qPrintable(d.asked.first()));
            QCOMPARE(readAll(settingsFile()), broken);
            closeWindow(w);
            // Nothing more to tell at close: the file is left alone.
            QCOMPARE(d.asked.size(), 1);
        }
        QCOMPARE(readAll(settingsFile()), broken);
        if (why == "copies") {
            QCOMPARE(readAll(settingsFile() + ".bad"), QByteArray("copy 1"));
            QCOMPARE(readAll(settingsFile() + ".bad.1000"), QByteArray("copy 1000"));
            QVERIFY(!QFile::exists(settingsFile() + ".bad.1001"));
        } else {
            QVERIFY(!QFile::exists(settingsFile() + ".bad"));
        }
    }

    // Settings that would make settings.xml larger than a settings file may
    // be are not written: the next start would find the file unusable and
    // put the factory settings in place of the user's. Save says why, and
    // the file stays as it was.
    void settingsTooLargeForTheFileAreNotSaved()
    {
        // A sound file 50 bytes short of the limit in the form the editor
        // writes it, grown by a comment.
        writeAll(settingsFile(), QByteArray(factory()).replace("<settings>", "<settings><!---->"));
        Map read;
        QVERIFY(workfolders::readSettings(settingsFile(), read));
        QVERIFY(workfolders::writeSettings(settingsFile(), read));
        const QByteArray written = readAll(settingsFile());
        const int comment = int(workfolders::maxSettingsSize) - 50 - written.size();
        writeAll(settingsFile(), QByteArray(written).replace("<!---->", "<!--" + QByteArray(comment, 'c') + "-->"));
        QVERIFY(workfolders::writeSettings(settingsFile(), read));
        const QByteArray before = readAll(settingsFile());
        QCOMPARE(before.size(), int(workfolders::maxSettingsSize) - 50);

        ScriptedDialogs d;
        {
            MainWindow w;
            saveSettingsDialog(w, d, [](Settings &s) { s.ui->skincomment->setText(QString(100, 'c')); });
            const QStringList told = d.asked.filter("Lumaform|");
            QCOMPARE(told.size(), 1);
            QVERIFY2(told.first().contains(native(settingsFile())) && told.first().contains("larger than"),
                     qPrintable(told.first()));
            QCOMPARE(readAll(settingsFile()), before);
            closeWindow(w);
        }
        d.asked.clear();
        MainWindow w;
        QVERIFY2(d.asked.filter("Lumaform|").isEmpty(), qPrintable(d.asked.join('\n')));
        QCOMPARE(w.settings.value("skincomment"), read.value("skincomment"));
    }

    // A character settings.xml cannot hold, pasted into a field of the
    // settings dialog, is refused at Save: the note names the field and the
    // character, the dialog stays open, nothing is written, and the next
    // start reads the settings as they were. Characters the file holds are
    // saved and read back.
    void charactersTheFileCannotHoldAreRefusedAtSave_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("refused"); // the note's name of the character; empty: saved
        QTest::newRow("name, U+FFFE") << "skinname" << QString("My") + QChar(0xfffe) + "Skin" << "U+FFFE";
        QTest::newRow("author, U+FFFF") << "skinauthor" << QString("Me") + QChar(0xffff) << "U+FFFF";
        QTest::newRow("comment, lone high surrogate")
            << "skincomment" << QString("a") + QChar(0xd83d) + "b" << "U+D83D";
        QTest::newRow("comment, lone low surrogate first") << "skincomment" << QChar(0xde00) + QString("x")
                                                           << "U+DE00";
        QTest::newRow("name, control character") << "skinname" << QString("a") + QChar(0x01) + "b" << "U+0001";
        QTest::newRow("author, escape") << "skinauthor" << QString(QChar(0x1b)) << "U+001B";
        QTest::newRow("comment, beyond the basic plane") << "skincomment" << QString::fromUtf8("Mine \xf0\x9f\x98\x80")
                                                         << "";
        QTest::newRow("name, a noncharacter the file holds") << "skinname" << QString(QChar(0xfdd0)) << "";
        QTest::newRow("comment, tab") << "skincomment" << "a\tb" << "";
    }

    void charactersTheFileCannotHoldAreRefusedAtSave()
    {
        QFETCH(QString, field);
        QFETCH(QString, pasted);
        QFETCH(QString, refused);
        const QString name = Map{{"skinname", "name"}, {"skinauthor", "author"}, {"skincomment", "comment"}}.value(field);
        ScriptedDialogs d;
        QByteArray before;
        Map settings;
        {
            MainWindow w;
            closeWindow(w); // the file as the editor writes it
            MainWindow again;
            before = readAll(settingsFile());
            settings = again.settings;
            QString shown;
            bool open = false;
            d.execs << [&](QDialog *dialog) {
                auto *s = static_cast<Settings *>(dialog);
                s->show();
                auto *line = s->findChild<QLineEdit *>(field);
                s->ui->tabWidget->setCurrentWidget(s->ui->tab_skin);
                line->setFocus();
                QGuiApplication::clipboard()->setText(pasted);
                QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
                shown = line->text();
                s->ui->pushButton_3->click();
                open = s->isVisible();
                if (open)
                    s->ui->pushButton_2->click();
                return s->result();
            };
            again.ui->actionSettings->trigger();
            QCOMPARE(shown, pasted);
            QCOMPARE(open, !refused.isEmpty());
            const QStringList told = d.asked.filter("Lumaform|");
            if (refused.isEmpty()) {
                QVERIFY2(told.isEmpty(), qPrintable(told.join('\n')));
                QCOMPARE(again.settings.value(field), pasted);
                settings = again.settings;
            } else {
                QCOMPARE(told, QStringList{QStringLiteral("Lumaform|The skin %1 holds a character that the settings "
                                                          "file cannot hold (%2): the settings are not saved.")
                                               .arg(name, refused)});
                QCOMPARE(readAll(settingsFile()), before);
                QCOMPARE(again.settings, settings);
            }
            closeWindow(again);
        }
        d.asked.clear();
        MainWindow next;
        QVERIFY2(d.asked.isEmpty(), qPrintable(d.asked.join('\n')));
        QVERIFY(!QFile::exists(settingsFile() + ".bad"));
        QCOMPARE(next.settings, settings);
    }

    // A hand-edited settings.xml may name such a character by reference (or
    // hold a control character as it stands), which the reader takes. Such
    // a value is used as its factory value, as a value no field can hold is,
    // and told in the status bar at the start: the close then writes the
    // file, and the next start reads it without a word. Characters the file
    // can hold, by reference or not, are kept.
    void charactersTheFileCannotHoldAreMendedAtRead_data()
    {
        QTest::addColumn<QByteArray>("element"); // the element as written in the file
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("used");       // what the editor reads and writes back
        QTest::addColumn<QString>("told");       // the status bar's sentence; empty: nothing told
        const QString sentence = "The setting \"%1\" in settings.xml holds a character that a settings file cannot "
                                 "hold (%2): ";
        QTest::newRow("comment, U+FFFE by reference")
            << QByteArray("<skincomment>My &#xFFFE; comment</skincomment>") << "skincomment"
            << "My First Skin with Lumaform"
            << sentence.arg("skincomment", "U+FFFE") + "it takes the factory value \"My First Skin with Lumaform\".";
        QTest::newRow("author, U+FFFF by decimal reference")
            << QByteArray("<skinauthor>&#65535;</skinauthor>") << "skinauthor" << "Me"
            << sentence.arg("skinauthor", "U+FFFF") + "it takes the factory value \"Me\".";
        QTest::newRow("name, a control character by reference")
            << QByteArray("<skinname>a&#x1;b</skinname>") << "skinname" << "My Skin"
            << sentence.arg("skinname", "U+0001") + "it takes the factory value \"My Skin\".";
        QTest::newRow("name, a control character as it stands")
            << QByteArray("<skinname>a\x07z</skinname>") << "skinname" << "My Skin"
            << sentence.arg("skinname", "U+0007") + "it takes the factory value \"My Skin\".";
        QTest::newRow("preview path, a lone surrogate by reference")
            << QByteArray("<skinpreviewpath>/pictures/look&#xD800;.png</skinpreviewpath>") << "skinpreviewpath"
            << "" << sentence.arg("skinpreviewpath", "U+D800") + "it is left empty, as in the factory file.";
        // The factory's 0 asks for the screen's width.
        QTest::newRow("default width, a control character by reference")
            << QByteArray("<skinwidth>12&#x2;</skinwidth>") << "skinwidth"
            << QString::number(platform::primaryScreenSize().width()) << sentence.arg("skinwidth", "U+0002") + "it takes the factory value \"0\".";
        QTest::newRow("a setting of the user's own, U+FFFE by reference")
            << QByteArray("<mine>x&#xfffe;</mine>") << "mine" << ""
            << sentence.arg("mine", "U+FFFE") + "it is left empty.";
        // As they stand in UTF-8 the reader took U+FFFE and U+FFFF for the
        // file's end, and a surrogate for U+FFFD.
        QTest::newRow("author, U+FFFE as it stands")
            << QByteArray("<skinauthor>Me\xef\xbf\xbe</skinauthor>") << "skinauthor" << "Me"
            << sentence.arg("skinauthor", "U+FFFE") + "it takes the factory value \"Me\".";
        QTest::newRow("comment, U+FFFF as it stands in CDATA")
            << QByteArray("<skincomment><![CDATA[a\xef\xbf\xbf<b>]]></skincomment>") << "skincomment"
            << "My First Skin with Lumaform"
            << sentence.arg("skincomment", "U+FFFF") + "it takes the factory value \"My First Skin with Lumaform\".";
        QTest::newRow("name, a lone high surrogate as it stands")
            << QByteArray("<skinname>a\xed\xa0\xbdz</skinname>") << "skinname" << "My Skin"
            << sentence.arg("skinname", "U+D83D") + "it takes the factory value \"My Skin\".";
        QTest::newRow("name, a lone low surrogate as it stands")
            << QByteArray("<skinname>\xed\xb8\x80</skinname>") << "skinname" << "My Skin"
            << sentence.arg("skinname", "U+DE00") + "it takes the factory value \"My Skin\".";
        QTest::newRow("a setting of the user's own, U+FFFF as it stands")
            << QByteArray("<mine>\xef\xbf\xbf</mine>") << "mine" << ""
            << sentence.arg("mine", "U+FFFF") + "it is left empty.";
        // The fields' own ranges took these in silence.
        QTest::newRow("skin type, a control character by reference")
            << QByteArray("<skintype>1&#x3;</skintype>") << "skintype" << "0"
            << sentence.arg("skintype", "U+0003") + "it takes the factory value \"0\".";
        QTest::newRow("grid size, U+FFFE as it stands")
            << QByteArray("<gridsize>2\xef\xbf\xbe</gridsize>") << "gridsize" << "10"
            << sentence.arg("gridsize", "U+FFFE") + "it takes the factory value \"10\".";
        QTest::newRow("grid step, a lone surrogate by reference")
            << QByteArray("<gridstep>&#xDC00;7</gridstep>") << "gridstep" << "5"
            << sentence.arg("gridstep", "U+DC00") + "it takes the factory value \"5\".";
        QTest::newRow("comment, beyond the basic plane")
            << QByteArray("<skincomment>Mine \xf0\x9f\x98\x80</skincomment>") << "skincomment"
            << QString::fromUtf8("Mine \xf0\x9f\x98\x80") << "";
        // Cut to 16 bits, these read U+F600 and A.
        QTest::newRow("comment, beyond the basic plane by reference")
            << QByteArray("<skincomment>Mine &#x1F600; &#128512;</skincomment>") << "skincomment"
            << QString::fromUtf8("Mine \xf0\x9f\x98\x80 \xf0\x9f\x98\x80") << "";
        QTest::newRow("name, the last character by reference")
            << QByteArray("<skinname>&#x10FFFF;</skinname>") << "skinname" << QString::fromUcs4(U"\U0010FFFF") << "";
        QTest::newRow("comment, a tab by reference")
            << QByteArray("<skincomment>a&#9;b</skincomment>") << "skincomment" << "a\tb" << "";
    }

    void charactersTheFileCannotHoldAreMendedAtRead()
    {
        QFETCH(QByteArray, element);
        QFETCH(QString, key);
        QFETCH(QString, used);
        QFETCH(QString, told);
        // Byte for byte: the element may hold bytes that are no UTF-8.
        QByteArray bytes = factory();
        const QRegularExpression factoryElement("<" + key + ">[^<]*</" + key + ">|<" + key + "/>");
        const QRegularExpressionMatch found = factoryElement.match(QString::fromLatin1(bytes));
        if (found.hasMatch())
            bytes.replace(found.capturedStart(), found.capturedLength(), element);
        else
            bytes.replace("</settings>", element + "\n</settings>");
        writeAll(settingsFile(), bytes);
        {
            ScriptedDialogs d;
            MainWindow w;
            QCOMPARE(w.settings.value(key), used);
            if (w.skininfo.contains(key))
                QCOMPARE(w.skininfo.value(key), used);
            if (key == "skinwidth")
                QCOMPARE(w.skinwidth, used.toInt());
            QCOMPARE(toldRepairs(w, d), told.isEmpty() ? QString("Status :") : told);
            const int asked = d.asked.size();
            closeWindow(w);
            QVERIFY2(d.asked.size() == asked, qPrintable(d.asked.join('\n')));
        }
        Map written;
        QCOMPARE(workfolders::readSettingsFile(settingsFile(), written).status, workfolders::SettingsReading::Read);
        QCOMPARE(written.value(key), used);
        QVERIFY(!QFile::exists(settingsFile() + ".bad"));
        ScriptedDialogs d;
        MainWindow next;
        QCOMPARE(next.statusBar()->currentMessage(), QString("Status :"));
        QVERIFY2(d.asked.isEmpty(), qPrintable(d.asked.join('\n')));
    }

    // The skin panel's button reads settings.xml again, and tells what it
    // mended as the start does.
    void settingsReadAgainAreMendedAndTold()
    {
        ScriptedDialogs d;
        MainWindow w;
        QByteArray bytes = factory();
        bytes.replace("<skinauthor>Me</skinauthor>", "<skinauthor>Me&#xFFFF;</skinauthor>");
        writeAll(settingsFile(), bytes);
        w.ui->pushButton->click();
        QCOMPARE(w.settings.value("skinauthor"), QString("Me"));
        QCOMPARE(toldRepairs(w, d),
                 QString("The setting \"skinauthor\" in settings.xml holds a character that a settings file cannot "
                         "hold (U+FFFF): it takes the factory value \"Me\"."));
        const int asked = d.asked.size();
        closeWindow(w);
        QVERIFY2(d.asked.size() == asked, qPrintable(d.asked.join('\n')));
    }

    // Several settings mended are told in one message, a sentence each,
    // at the start and when read again: together they ran past the status
    // bar's edge.
    void severalRepairsAreToldInAMessage_data()
    {
        QTest::addColumn<bool>("again"); // read again by the skin panel's button, not at the start
        QTest::newRow("at the start") << false;
        QTest::newRow("read again") << true;
    }

    void severalRepairsAreToldInAMessage()
    {
        QFETCH(bool, again);
        QByteArray bytes = factory();
        bytes.replace("<skinauthor>Me</skinauthor>", "<skinauthor>Me\xef\xbf\xbe</skinauthor>");
        bytes.replace("<gridstep>5</gridstep>", "<gridstep>&#x1;</gridstep>");
        ScriptedDialogs d;
        std::unique_ptr<MainWindow> w;
        if (again) {
            w.reset(new MainWindow);
            writeAll(settingsFile(), bytes);
            w->ui->pushButton->click();
        } else {
            writeAll(settingsFile(), bytes);
            w.reset(new MainWindow);
        }
        const QString sentence = "The setting \"%1\" in settings.xml holds a character that a settings file cannot "
                                 "hold (%2): it takes the factory value \"%3\".";
        QCOMPARE(d.asked, QStringList{"Lumaform|" + sentence.arg("gridstep", "U+0001", "5") + "\n\n"
                                      + sentence.arg("skinauthor", "U+FFFE", "Me")});
        QCOMPARE(w->statusBar()->currentMessage(), QString("Status :"));
        QCOMPARE(w->settings.value("skinauthor"), QString("Me"));
        QCOMPARE(w->settings.value("gridstep"), QString("5"));
    }

    // A setting saved empty takes a value typed later.
    void valueTypedAfterAnEmptyOneIsWritten()
    {
        ScriptedDialogs d;
        {
            MainWindow w;
            saveSettingsDialog(w, d, [](Settings &s) { s.ui->skincomment->clear(); });
            closeWindow(w);
        }
        QVERIFY(readAll(settingsFile()).contains("<skincomment/>"));
        {
            MainWindow w;
            QCOMPARE(w.settings.value("skincomment"), QString());
            saveSettingsDialog(w, d, [](Settings &s) { s.ui->skincomment->setText("Typed again"); });
            closeWindow(w);
        }
        MainWindow w;
        QCOMPARE(w.settings.value("skincomment"), QString("Typed again"));
    }

    // A link where settings.xml should be is never written through: the
    // start-up repair of an empty file and the settings dialog's factory
    // restore put a file of their own in its place and keep the link beside
    // it; a link to nothing is left alone and its target never made.
    void settingsNeverWrittenThroughALink_data()
    {
        QTest::addColumn<QString>("target");  // what the link leads to: "empty", "sound" or "nothing"
        QTest::addColumn<bool>("restore");    // the settings dialog restores the factory file
        QTest::newRow("link to an empty file, repaired at start") << "empty" << false;
        QTest::newRow("link to nothing, start and close") << "nothing" << false;
        QTest::newRow("link to nothing, factory restore") << "nothing" << true;
        QTest::newRow("link to a sound file, factory restore") << "sound" << true;
    }

    void settingsNeverWrittenThroughALink()
    {
        QFETCH(QString, target);
        QFETCH(bool, restore);
        const QString elsewhere = home() + "/elsewhere/settings.xml";
        QDir(home() + "/elsewhere").removeRecursively();
        QVERIFY(QDir().mkpath(home() + "/elsewhere"));
        const QByteArray theirs = target == "sound" ? withSetting("skinname", "Theirs") : QByteArray();
        if (target != "nothing")
            writeAll(elsewhere, theirs);
        QVERIFY(QFile::link(elsewhere, settingsFile()));

        ScriptedDialogs d;
        {
            MainWindow w;
            if (restore) {
                d.execs << [](QDialog *dialog) {
                    auto *settings = static_cast<Settings *>(dialog);
                    settings->ui->pushButton->click();
                    settings->ui->pushButton_2->click();
                    return int(QDialog::Rejected);
                };
                w.ui->actionSettings->trigger();
            }
            closeWindow(w);
        }
        // What the link leads to is as it was; nothing was made there.
        QCOMPARE(QFileInfo::exists(elsewhere), target != "nothing");
        if (target != "nothing")
            QCOMPARE(readAll(elsewhere), theirs);
        const bool replaced = target == "empty" || restore;
        if (!replaced) {
            QVERIFY(QFileInfo(settingsFile()).isSymLink());
            return;
        }
        // A file of the editor's own stands in the link's place, and the link
        // is kept beside it.
        QVERIFY(!QFileInfo(settingsFile()).isSymLink());
        QCOMPARE(QFileInfo(settingsFile() + ".bad").symLinkTarget(), elsewhere);
        Map read;
        QCOMPARE(workfolders::readSettingsFile(settingsFile(), read).status, workfolders::SettingsReading::Read);
        if (!restore) {
            QCOMPARE(read.value("skinname"), QString("My Skin"));
            QCOMPARE(d.asked.filter("factory settings").size(), 1);
        }
    }

    // A setting edited by hand (a comment in it, its text in CDATA or in
    // pieces) takes the value the settings dialog saves, as its reader
    // reads it back; the comments stay.
    void handEditedSettingsTakeNewValues_data()
    {
        QTest::addColumn<QString>("element"); // skinname as the user wrote it
        QTest::addColumn<QString>("read");    // what the editor reads from it
        QTest::newRow("comment before the text") << "<skinname><!-- mine -->My Skin</skinname>" << "My Skin";
        QTest::newRow("comment after the text") << "<skinname>My Skin<!-- mine --></skinname>" << "My Skin";
        QTest::newRow("comment inside the text") << "<skinname>My <!-- mine -->Skin</skinname>" << "My Skin";
        QTest::newRow("comment alone") << "<skinname><!-- mine --></skinname>" << "";
        QTest::newRow("text in CDATA") << "<skinname><![CDATA[My <Skin>]]></skinname>" << "My <Skin>";
        QTest::newRow("text in CDATA, saved with its end marker")
            << "<skinname><![CDATA[My <Skin>]]></skinname>" << "My <Skin>";
        QTest::newRow("text with an element in it") << "<skinname>My <b>Skin</b></skinname>" << "My Skin";
    }

    void handEditedSettingsTakeNewValues()
    {
        QFETCH(QString, element);
        QFETCH(QString, read);
        const QString typed = QString(QTest::currentDataTag()).contains("end marker") ? "Saved ]]> now" : "Saved";
        QByteArray xml = factory();
        xml.replace("<skinname>My Skin</skinname>", element.toUtf8());
        writeAll(settingsFile(), xml);
        ScriptedDialogs d;
        {
            MainWindow w;
            QCOMPARE(w.settings.value("skinname"), read);
            saveSettingsDialog(w, d, [&typed](Settings &s) { s.ui->skinname->setText(typed); });
            QVERIFY2(d.asked.filter("Lumaform|").isEmpty(), qPrintable(d.asked.join('\n')));
            Map written;
            QVERIFY(workfolders::readSettings(settingsFile(), written));
            QCOMPARE(written.value("skinname"), typed);
            closeWindow(w);
        }
        const QByteArray saved = readAll(settingsFile());
        QCOMPARE(saved.count("<!-- mine -->"), xml.count("<!-- mine -->"));
        MainWindow w;
        QVERIFY2(d.asked.filter("Lumaform|").isEmpty(), qPrintable(d.asked.join('\n')));
        QCOMPARE(w.settings.value("skinname"), typed);
    }

    // Whatever a hand-edited setting holds beside its text (instructions,
    // comments, CDATA, elements, entity references), each value the settings
    // dialog saves, an empty one among them, is what the next start reads,
    // never with a line break the indented file put beside an instruction;
    // the comments and instructions stay.
    void hostileValueContentsReadBackAsSaved_data()
    {
        QTest::addColumn<QString>("doctype"); // before <settings>, declaring entities
        QTest::addColumn<QString>("element"); // skincomment as the user wrote it
        QTest::addColumn<QString>("read");    // what the editor reads from it
        const QString entities = "<!DOCTYPE settings [<!ENTITY bold \"<b>comment</b>\"> "
                                 "<!ENTITY outside SYSTEM \"outside.txt\">]>";
        QTest::newRow("instruction after the text")
            << "" << "<skincomment>My comment<?note keep?></skincomment>" << "My comment";
        QTest::newRow("instruction before the text")
            << "" << "<skincomment><?note keep?>My comment</skincomment>" << "My comment";
        QTest::newRow("instruction alone") << "" << "<skincomment><?note keep?></skincomment>" << "";
        QTest::newRow("instructions and comments between pieces of text")
            << "" << "<skincomment><!-- c --><?note keep?>My <?note keep?>comment<!-- c --></skincomment>"
            << "My comment";
        QTest::newRow("CDATA after an instruction")
            << "" << "<skincomment><?note keep?><![CDATA[My <comment>]]></skincomment>" << "My <comment>";
        QTest::newRow("element after an instruction")
            << "" << "<skincomment><?note keep?>My <b>comment</b></skincomment>" << "My comment";
        QTest::newRow("entity of an element after an instruction")
            << entities << "<skincomment><?note keep?>My &bold;</skincomment>" << "My comment";
        QTest::newRow("entity left unread before the text")
            << entities << "<skincomment>&outside;<?note keep?>My comment</skincomment>" << "My comment";
    }

    void hostileValueContentsReadBackAsSaved()
    {
        QFETCH(QString, doctype);
        QFETCH(QString, element);
        QFETCH(QString, read);
        QString xml = QString::fromUtf8(factory());
        xml.replace(QRegularExpression("<skincomment>[^<]*</skincomment>"), element);
        xml.replace("<settings>", doctype + "<settings>");
        writeAll(settingsFile(), xml.toUtf8());
        // White space alone among them, which the reader drops from plain text.
        const QStringList saved = {"", "x", "   ", "\u00a0", " padded ", "a ]]> <b> & c"};
        ScriptedDialogs d;
        QString expected = read;
        for (const QString &value : saved) {
            {
                MainWindow w;
                QCOMPARE(w.settings.value("skincomment"), expected);
                saveSettingsDialog(w, d, [&value](Settings &s) { s.ui->skincomment->setText(value); });
                closeWindow(w);
            }
            expected = value;
        }
        MainWindow w;
        QCOMPARE(w.settings.value("skincomment"), expected);
        QVERIFY2(d.asked.filter("Lumaform|").isEmpty(), qPrintable(d.asked.join('\n')));
        const QByteArray written = readAll(settingsFile());
        QCOMPARE(written.count("<?note keep?>"), element.count("<?note keep?>"));
        QCOMPARE(written.count("<!-- c -->"), element.count("<!-- c -->"));
    }

    // A value no field of the editor can hold is used as its factory value,
    // and every field shows what is used.
    void valuesTheEditorCannotUseFallBack_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value"); // in the file
        QTest::addColumn<QString>("used");  // empty: the screen's size
        QTest::newRow("skin 2147483647 wide") << "skinwidth" << "2147483647" << "";
        QTest::newRow("skin 5000000 high") << "skinheight" << "5000000" << "";
        QTest::newRow("skin 1280 wide, kept") << "skinwidth" << "1280" << "1280";
        QTest::newRow("skin type 5") << "skintype" << "5" << "0";
        QTest::newRow("skin type -1") << "skintype" << "-1" << "0";
        QTest::newRow("karaoke skin type, kept") << "skintype" << "2" << "2";
        QTest::newRow("grid size 1000") << "gridsize" << "1000" << "10";
        QTest::newRow("grid size -5") << "gridsize" << "-5" << "10";
        QTest::newRow("grid size 40, kept") << "gridsize" << "40" << "40";
        QTest::newRow("grid step 0") << "gridstep" << "0" << "5";
        QTest::newRow("grid step of words") << "gridstep" << "fast" << "5";
        QTest::newRow("grid step 20, kept") << "gridstep" << "20" << "20";
        // The grid shown and snapped to: a check box, 0 or 1.
        QTest::newRow("grid shown -1") << "gridshow" << "-1" << "0";
        QTest::newRow("grid shown 2") << "gridshow" << "2" << "0";
        QTest::newRow("grid shown 1, kept") << "gridshow" << "1" << "1";
        QTest::newRow("grid snapped to of words") << "gridsnap" << "yes" << "0";
        QTest::newRow("grid snapped to 7") << "gridsnap" << "7" << "0";
        QTest::newRow("grid snapped to 1, kept") << "gridsnap" << "1" << "1";
    }

    void valuesTheEditorCannotUseFallBack()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, used);
        writeAll(settingsFile(), withSetting(key, value));
        ScriptedDialogs d;
        MainWindow w;
        const QSize screen = platform::primaryScreenSize();
        if (used.isEmpty())
            used = QString::number(key == "skinwidth" ? screen.width() : screen.height());
        const int number = used.toInt();
        QCOMPARE(w.settings.value(key), used);
        // A value replaced is told, quoting the file; the default skin
        // sides are told by their own rule, below.
        if (key != "skinwidth" && key != "skinheight") {
            const QString told = toldRepairs(w, d);
            if (used == value)
                QVERIFY2(!told.contains(key), qPrintable(told));
            else
                QCOMPARE(told, QString("The setting \"%1\" in settings.xml holds \"%2\", not a whole number "
                                       "from %3: it takes the factory value \"%4\".")
                                   .arg(key, value, key == "skintype"   ? "0 to 2"
                                                    : key == "gridsize" ? "0 to 99"
                                                    : key == "gridstep" ? "1 to 99"
                                                                        : "0 to 1",
                                        used));
        }

        // What the editor uses, and what its own fields show.
        if (key == "skinwidth" || key == "skinheight") {
            const bool width = key == "skinwidth";
            QCOMPARE(width ? w.skinwidth : w.skinheight, number);
            QCOMPARE(width ? w.scene->sceneRect().width() : w.scene->sceneRect().height(), qreal(number));
            QCOMPARE(width ? w.items.at(0)->rect.width() : w.items.at(0)->rect.height(), qreal(number));
            QCOMPARE((width ? w.ui->skinwidth_edit : w.ui->skinheight_edit)->text(), used);
        } else if (key == "skintype") {
            QCOMPARE(w.skintype, number);
            int chosen = -2;
            d.execs << [&chosen](QDialog *dialog) {
                chosen = dialog->findChild<QComboBox *>("skintype_combo")->currentIndex();
                return int(QDialog::Rejected);
            };
            w.on_actionExport_triggered();
            QCOMPARE(chosen, number);
        } else if (key == "gridsize") {
            QCOMPARE(w.gridsize, number);
            QCOMPARE(w.items.at(0)->gridsize, number);
        } else if (key == "gridstep") {
            QCOMPARE(w.gridstep, number);
            QCOMPARE(w.ui->gridsizebox->singleStep(), number);
        } else {
            // The grid drawn and snapped to as its box shows it.
            const bool shown = key == "gridshow";
            QCOMPARE(shown ? w.gridshow : w.gridsnap, number == 1);
            QCOMPARE((shown ? w.ui->showgrid_check : w.ui->snaptogrid_check)->isChecked(), number == 1);
        }

        // The settings dialog shows the same.
        Settings dialog;
        dialog.setsettings(w.settings);
        QCOMPARE(dialog.getsettings().value(key), used);

        // And it is what reaches the file.
        closeWindow(w);
        Map written;
        QVERIFY(workfolders::readSettings(settingsFile(), written));
        QCOMPARE(written.value(key), used);
    }

    // A colour setting that names no colour is used as its factory value and
    // told, as a number no field holds is: a new project's skin and the grid
    // take the colour used, and it reaches the file.
    void coloursThatNameNoneFallBack_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value"); // in the file
        QTest::addColumn<QString>("used");
        QTest::newRow("skin colour of letters") << "skincolor" << "abc" << "#464646";
        QTest::newRow("grid colour of no hex digits") << "gridcolor" << "#zzzzzz" << "#646464";
        QTest::newRow("skin colour padded") << "skincolor" << " #102030" << "#464646";
        QTest::newRow("skin colour with alpha, kept") << "skincolor" << "#80102030" << "#80102030";
        QTest::newRow("grid colour by name, kept") << "gridcolor" << "red" << "red";
        QTest::newRow("skin colour empty, kept") << "skincolor" << "" << "";
    }
    void coloursThatNameNoneFallBack()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, used);
        writeAll(settingsFile(), withSetting(key, value));
        ScriptedDialogs d;
        MainWindow w;
        QCOMPARE(w.settings.value(key), used);
        const QString told = w.statusBar()->currentMessage();
        if (used == value)
            QVERIFY2(!told.contains(key), qPrintable(told));
        else
            QCOMPARE(told, QString("The setting \"%1\" in settings.xml holds \"%2\", not a colour: it takes the "
                                   "factory value \"%3\".")
                               .arg(key, value, used));
        QCOMPARE(w.properties.at(0).value(key == "skincolor" ? "fill" : "selfill"), used);
        w.newproject();
        QCOMPARE(w.properties.at(0).value(key == "skincolor" ? "fill" : "selfill"), used);
        closeWindow(w);
        Map written;
        QVERIFY(workfolders::readSettings(settingsFile(), written));
        QCOMPARE(written.value(key), used);
    }

    // The default skin size is a skin side by the rule of every side, as the
    // skin panel takes it. One no skin can have takes the screen's size and
    // is told at the start in the status bar, quoted by its beginning; the
    // factory file's 0 and an empty setting ask for the screen's size.
    void defaultSkinSizeBySideRule_data()
    {
        QTest::addColumn<QString>("value");  // the width in the file
        QTest::addColumn<int>("pixels");     // 0: the screen's width
        QTest::addColumn<QString>("quoted"); // told in the status bar; empty: nothing told
        QTest::newRow("a fraction") << "640.7" << 640 << "";
        QTest::newRow("a fraction below the largest") << "999999.5" << 999999 << "";
        QTest::newRow("a hair below the largest") << "999999.99" << 999999 << "";
        QTest::newRow("an exponent") << "1e3" << 1000 << "";
        QTest::newRow("the factory's 0") << "0" << 0 << "";
        QTest::newRow("empty") << "" << 0 << "";
        QTest::newRow("a fraction too large") << "1000000.5" << 0 << "1000000.5";
        QTest::newRow("too large") << "1000001" << 0 << "1000001";
        QTest::newRow("below a pixel") << "0.5" << 0 << "0.5";
        QTest::newRow("a word") << "wide" << 0 << "wide";
        QTest::newRow("a million digits") << QString(1000000, '8') << 0 << QString(24, '8') + QChar(0x2026);
    }
    void defaultSkinSizeBySideRule()
    {
        QFETCH(QString, value);
        QFETCH(int, pixels);
        QFETCH(QString, quoted);
        writeAll(settingsFile(), withSetting("skinwidth", value));
        ScriptedDialogs d;
        MainWindow w;
        const int screen = platform::primaryScreenSize().width();
        const int used = pixels ? pixels : screen;
        QCOMPARE(w.skinwidth, used);
        QCOMPARE(w.backwidth, used);
        QCOMPARE(w.ui->skinwidth_edit->text(), QString::number(used));
        const QString status = toldRepairs(w, d);
        if (quoted.isEmpty())
            QCOMPARE(status, QString("Status :"));
        else
            QCOMPARE(status, QStringLiteral("The default skin width \"%1\" in settings.xml is not a size from 1 to "
                                            "1000000: it takes %2 pixels.")
                                 .arg(quoted)
                                 .arg(screen));
        QVERIFY2(d.asked.size() <= (quoted.isEmpty() ? 0 : 1), qPrintable(d.asked.join('\n')));
    }
};

LUMAFORM_TEST_MAIN(TstSettingsFile)
#include "tst_settingsfile.moc"
