// The settings dialog: its form, the settings map in and out, the factory
// restore and the Options menu command.
#include "testenv.h"
#include "testfiles.h"

#include "app/mainwindow.h"
#include "app/settingsdialog.h"
#include "app/workfolders.h"
#include "scripteddialogs.h"
#include "ui_mainwindow.h"
#include "ui_settingsdialog.h"

#include <QDir>
#include <QLineEdit>

namespace {

using Map = QMap<QString, QString>;

QString work() { return testenv::home().path() + "/Documents/Lumaform"; }
QString settingsFile() { return work() + "/settings.xml"; }

Map factory()
{
    Map m;
    workfolders::readSettings(":/Resources/settings.xml", m);
    return m;
}

// What Save hands back for the factory file shown with the given skin size.
Map factoryResult(const QString &width, const QString &height)
{
    return {{"skinwidth", width},         {"skinheight", height}, {"skinname", "My Skin"},
            {"skinauthor", "Me"},         {"skincomment", "My First Skin with Lumaform"},
            {"skintype", "0"},            {"skincolor", "#ff464646"}, {"gridsize", "10"},
            {"gridstep", "5"},            {"gridshow", "0"},          {"gridsnap", "0"},
            {"gridcolor", "#ff646464"}};
}

QColor swatch(QWidget *field) { return field->palette().brush(QPalette::Active, QPalette::Base).color(); }

} // namespace

class TstSettingsDialog : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QDir(work()).removeRecursively();
        // A main window seeds the working folder with the factory settings.xml.
        MainWindow w;
    }

    void form_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("text");
        const QList<QPair<const char *, const char *>> texts = {
            {"label", "Change Lumaform default Settings"}, {"pushButton", "Restore to factory Defaults"},
            {"label_2", "Width"},   {"label_3", "Height"}, {"label_4", "Color"}, {"skincolor_button", "Select"},
            {"label_5", "Name"},    {"label_6", "Author"}, {"label_7", "Comment"}, {"label_8", "Type"},
            {"label_9", "Size"},    {"label_10", "Step"},  {"label_11", "Show"},  {"label_12", "Snap"},
            {"label_13", "Color"},  {"gridcolor_button", "Select"}, {"pushButton_2", "Cancel"},
            {"pushButton_3", "Save"}, {"gridshow", ""}, {"gridsnap", ""}};
        for (const auto &t : texts)
            QTest::newRow(t.first) << t.first << t.second;
    }

    void form()
    {
        QFETCH(QString, object);
        QFETCH(QString, text);
        Settings d;
        QObject *o = d.findChild<QObject *>(object);
        QVERIFY(o);
        QCOMPARE(o->property("text").toString(), text);
    }

    void formSettings()
    {
        Settings d;
        QCOMPARE(d.windowTitle(), QString("Lumaform Settings"));
        QCOMPARE(d.size(), QSize(440, 310));
        QVERIFY(!(d.windowFlags() & Qt::WindowContextHelpButtonHint));
        QCOMPARE(d.ui->tabWidget->currentIndex(), 1);
        QCOMPARE(d.ui->tabWidget->tabText(0), QString("Skin"));
        QCOMPARE(d.ui->tabWidget->tabText(1), QString("Grid"));
        QStringList types;
        for (int i = 0; i < d.ui->skintype->count(); ++i)
            types << d.ui->skintype->itemText(i);
        QCOMPARE(types, (QStringList{"Skin", "Video Skin", "Karaoke Skin"}));
        QCOMPARE(d.ui->gridsize->minimum(), 0);
        QCOMPARE(d.ui->gridsize->maximum(), 99);
        QCOMPARE(d.ui->gridstep->minimum(), 1);
        QCOMPARE(d.ui->gridstep->maximum(), 99);
        QVERIFY(!d.ui->skincolor->isEnabled());
        QVERIFY(!d.ui->gridcolor->isEnabled());
        QVERIFY(d.ui->skincolor->text().isEmpty());
        QVERIFY(!d.saved);
        QCOMPARE(d.workpath, work());
    }

    void settingsInAndOut_data()
    {
        // One key of the factory map given another text, and what comes back.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("given");     // "<missing>" drops the key
        QTest::addColumn<QString>("returned");

        QTest::newRow("unchanged") << "skinname" << "My Skin" << "My Skin";
        QTest::newRow("width as typed") << "skinwidth" << "12ab" << "12ab";
        QTest::newRow("missing width") << "skinwidth" << "<missing>" << "";
        QTest::newRow("video skin") << "skintype" << "1" << "1";
        QTest::newRow("karaoke skin") << "skintype" << "2" << "2";
        QTest::newRow("type out of range") << "skintype" << "7" << "0";
        QTest::newRow("negative type") << "skintype" << "-1" << "0";
        QTest::newRow("named colour") << "skincolor" << "red" << "#ffff0000";
        QTest::newRow("colour with alpha") << "gridcolor" << "#80102030" << "#80102030";
        QTest::newRow("missing colour") << "skincolor" << "<missing>" << "";
        QTest::newRow("unreadable colour") << "gridcolor" << "nocolour" << "";
        QTest::newRow("grid size clamped") << "gridsize" << "150" << "99";
        QTest::newRow("grid size not a number") << "gridsize" << "x" << "0";
        QTest::newRow("grid step clamped") << "gridstep" << "0" << "1";
        QTest::newRow("show 2") << "gridshow" << "2" << "1";
        QTest::newRow("show -1") << "gridshow" << "-1" << "1";
        QTest::newRow("snap missing") << "gridsnap" << "<missing>" << "0";
        QTest::newRow("snap 1") << "gridsnap" << "1" << "1";
    }

    void settingsInAndOut()
    {
        QFETCH(QString, key);
        QFETCH(QString, given);
        QFETCH(QString, returned);

        Map in = factory();
        in.insert("skinwidth", "800");
        in.insert("skinheight", "600");
        in.insert("extra", "kept out");
        if (given == "<missing>")
            in.remove(key);
        else
            in.insert(key, given);

        Settings d;
        d.setsettings(in);
        Map expected = factoryResult("800", "600");
        expected.insert(key, returned);
        QCOMPARE(d.getsettings(), expected);
    }

    void colourButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QColor>("chosen");    // invalid: the colour dialog was cancelled
        QTest::addColumn<QString>("returned");

        QTest::newRow("skin chosen") << "skincolor_button" << "skincolor" << QColor(1, 2, 3) << "#ff010203";
        QTest::newRow("skin cancelled") << "skincolor_button" << "skincolor" << QColor() << "#ff464646";
        QTest::newRow("grid chosen") << "gridcolor_button" << "gridcolor" << QColor(250, 0, 9) << "#fffa0009";
        QTest::newRow("grid cancelled") << "gridcolor_button" << "gridcolor" << QColor() << "#ff646464";
    }

    void colourButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, key);
        QFETCH(QColor, chosen);
        QFETCH(QString, returned);

        ScriptedDialogs dialogs;
        Settings d;
        d.setsettings(factory());
        QWidget *field = d.findChild<QWidget *>(key);
        dialogs.colors.enqueue(chosen);
        d.findChild<QPushButton *>(button)->click();

        QCOMPARE(dialogs.asked, QStringList{"Choose a Color"});
        QCOMPARE(d.getsettings().value(key), returned);
        QCOMPARE(swatch(field).name(QColor::HexArgb), returned);
    }

    void settingsCommand_data()
    {
        QTest::addColumn<QString>("closedBy");  // the button pressed, or empty for the title bar
        QTest::addColumn<bool>("replaced");

        QTest::newRow("Save") << "pushButton_3" << true;
        QTest::newRow("Cancel") << "pushButton_2" << false;
        QTest::newRow("title bar") << "" << false;
    }

    void settingsCommand()
    {
        QFETCH(QString, closedBy);
        QFETCH(bool, replaced);

        // Keys the dialog does not show: a preview path given by hand, a key of the user's own.
        QByteArray file = readAll(settingsFile());
        file.replace("<skinpreviewpath/>", "<skinpreviewpath>/somewhere/preview.png</skinpreviewpath>");
        file.replace("</settings>", "<foo>bar</foo></settings>");
        QFile out(settingsFile());
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(file);
        out.close();

        MainWindow w;
        const Map before = w.settings;
        QCOMPARE(before.value("foo"), QString("bar"));
        ScriptedDialogs dialogs;
        dialogs.execs.enqueue([&](QDialog *dialog) {
            auto *d = qobject_cast<Settings *>(dialog);
            if (!d || !dialog->isModal())
                return -1;
            d->ui->skinname->setText("Edited");
            if (!closedBy.isEmpty())
                d->findChild<QPushButton *>(closedBy)->click();
            return int(QDialog::Rejected);
        });

        w.ui->actionSettings->trigger();

        QCOMPARE(dialogs.asked, QStringList{"Lumaform Settings"});
        // Saved: the twelve edited keys in the dialog's form, the colours as eight digits.
        Map expected = before;
        if (replaced) {
            expected.insert(factoryResult("800", "600"));
            expected.insert("skinname", "Edited");
        }
        QCOMPARE(w.settings, expected);

        // Saved or not, closing keeps what the dialog does not edit.
        w.close();
        Map written;
        QVERIFY(workfolders::readSettings(settingsFile(), written));
        QCOMPARE(written, expected);
        QCOMPARE(written.value("skinpreviewpath"), QString("/somewhere/preview.png"));
    }

    void enterInAFieldSaves_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("name") << "skinname" << " Two";
        QTest::newRow("author") << "skinauthor" << " and You";
        QTest::newRow("comment") << "skincomment" << "!";
        QTest::newRow("width") << "skinwidth" << "1280";
        QTest::newRow("grid size") << "gridsize" << "";
        QTest::newRow("grid step") << "gridstep" << "";
    }

    void enterInAFieldSaves()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        MainWindow w;
        ScriptedDialogs dialogs;
        Map shown;
        bool open = true;
        dialogs.execs.enqueue([&](QDialog *dialog) {
            auto *d = static_cast<Settings *>(dialog);
            d->show();
            QWidget *f = d->findChild<QWidget *>(field);
            d->ui->tabWidget->setCurrentWidget(f->parentWidget());
            f->setFocus();
            if (auto *line = qobject_cast<QLineEdit *>(f)) {
                if (field == "skinwidth")
                    line->clear();
                QTest::keyClicks(line, typed);
            }
            shown = d->getsettings();
            QTest::keyClick(f, Qt::Key_Return);
            open = d->isVisible();
            return d->result();
        });
        w.ui->actionSettings->trigger();

        // Enter is Save: the dialog closes and what it showed is saved and
        // written, never the factory file.
        QVERIFY(readAll(settingsFile()) != readAll(":/Resources/settings.xml"));
        QVERIFY(!open);
        QCOMPARE(shown.value(field).endsWith(typed), true);
        for (auto it = shown.cbegin(); it != shown.cend(); ++it)
            QCOMPARE(w.settings.value(it.key()), it.value());
        Map written;
        QVERIFY(workfolders::readSettings(settingsFile(), written));
        QCOMPARE(written.value(field), shown.value(field));
    }

    void factoryRestore_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("then Save") << true;
        QTest::newRow("then Cancel") << false;
    }

    void factoryRestore()
    {
        QFETCH(bool, save);
        {
            // The user's own settings first, so the restore has something to undo.
            MainWindow w;
            w.settings.insert("skinname", "Mine");
            w.settings.insert("gridsize", "30");
            w.close();
        }
        MainWindow w;
        // Left writable by others: the restored copy must not keep that.
        QFile::setPermissions(settingsFile(), QFile::permissions(settingsFile()) | QFile::WriteOther);
        const Map before = w.settings;
        QCOMPARE(before.value("skinname"), QString("Mine"));
        ScriptedDialogs dialogs;
        Map shown;
        QByteArray restored;
        QFile::Permissions permissions;
        dialogs.execs.enqueue([&](QDialog *dialog) {
            auto *d = static_cast<Settings *>(dialog);
            d->ui->skinwidth->setText("1");
            d->ui->pushButton->click();
            restored = readAll(settingsFile());
            permissions = QFile::permissions(settingsFile());
            shown = d->getsettings();
            d->findChild<QPushButton *>(save ? "pushButton_3" : "pushButton_2")->click();
            return int(QDialog::Rejected);
        });
        w.ui->actionSettings->trigger();

        // The file is the factory copy at once, writable by nobody but its owner,
        // and the fields show it with the screen's size as skin size.
        QCOMPARE(restored, readAll(":/Resources/settings.xml"));
        QVERIFY(permissions & QFile::WriteOwner);
        QVERIFY(!(permissions & QFile::WriteOther));
        QCOMPARE(shown, factoryResult("800", "600"));
        Map expected = before;
        if (save)
            expected.insert(factoryResult("800", "600"));
        QCOMPARE(w.settings, expected);
        // Save writes the map at once; Cancel leaves the restored file.
        if (save) {
            Map saved;
            QVERIFY(workfolders::readSettings(settingsFile(), saved));
            QCOMPARE(saved, expected);
        } else {
            QCOMPARE(readAll(settingsFile()), restored);
        }

        // Closing writes the window's map into the restored file.
        w.close();
        Map written;
        QVERIFY(workfolders::readSettings(settingsFile(), written));
        QCOMPARE(written.value("skinname"), save ? QString("My Skin") : QString("Mine"));
        QCOMPARE(written.value("gridsize"), save ? QString("10") : QString("30"));
    }

    // The default skin size takes what the skin panel takes: letters do not
    // type, and Save refuses a side no skin can have, told, the dialog left
    // open with nothing saved.
    void sidesAsTheSkinPanelTakesThem_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("saved");
        for (const char *field : {"skinwidth", "skinheight"}) {
            QTest::addRow("%s, letters", field) << field << "12ab" << "12" << true;
            QTest::addRow("%s, an exponent", field) << field << "1e3" << "13" << true;
            QTest::addRow("%s, a fraction", field) << field << "640.7" << "640.7" << true;
            QTest::addRow("%s, the largest", field) << field << "1000000" << "1000000" << true;
            for (const char *refused : {"0", "-5", "0.5", "0.99999999", "1000000.5", "1000001", ""})
                QTest::addRow("%s, \"%s\"", field, refused) << field << refused << refused << false;
        }
    }
    void sidesAsTheSkinPanelTakesThem()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, saved);
        ScriptedDialogs dialogs;
        Settings d;
        Map in = factory();
        in.insert("skinwidth", "800");
        in.insert("skinheight", "600");
        d.setsettings(in);
        d.show();
        auto *line = d.findChild<QLineEdit *>(field);
        line->clear();
        QTest::keyClicks(line, typed);
        QCOMPARE(line->text(), shown);
        d.ui->pushButton_3->click();
        QCOMPARE(d.saved, saved);
        QCOMPARE(d.isVisible(), !saved);
        if (saved) {
            QVERIFY(dialogs.asked.isEmpty());
            QCOMPARE(d.getsettings().value(field), shown);
        } else {
            QCOMPARE(dialogs.asked.size(), 1);
            const QString what = field == "skinwidth" ? "width" : "height";
            QVERIFY2(dialogs.asked.first().contains(
                         QStringLiteral("\"%1\" is not a skin %2 from 1 to 1000000 pixels").arg(typed, what)),
                     qPrintable(dialogs.asked.first()));
        }
    }

    void failedRestoreIsReportedAndChangesNothing()
    {
        // A folder where settings.xml should be: the file cannot be written.
        QVERIFY(QFile::remove(settingsFile()));
        QVERIFY(QDir().mkdir(settingsFile()));

        ScriptedDialogs dialogs;
        Settings d;
        Map mine = factory();
        mine.insert("skinname", "Mine");
        mine.insert("skinwidth", "1280");
        d.setsettings(mine);
        const Map before = d.getsettings();
        d.ui->pushButton->click();

        QCOMPARE(dialogs.asked.size(), 1);
        QVERIFY2(dialogs.asked.first().contains(QDir::toNativeSeparators(settingsFile())),
                 qPrintable(dialogs.asked.first()));
        QCOMPARE(d.getsettings(), before);
        QVERIFY(QFileInfo(settingsFile()).isDir());
        QVERIFY(QDir(work()).entryList({"settings.xml.*"}, QDir::Files | QDir::Hidden).isEmpty());
        QDir(settingsFile()).removeRecursively();
    }
};

LUMAFORM_TEST_MAIN(TstSettingsDialog)
#include "tst_settingsdialog.moc"
