// Working folders and settings.xml.
#include "mainwindow.h"
#include "ui_mainwindow.h"
#include "workfolders.h"

#include "dialogs.h"
#include "repairs.h"
#include "elements/skinsize.h"

#include <QDir>
#include <QFileInfo>
#include <QStatusBar>

static workfolders::Paths pathsOf(const MainWindow &w)
{
    workfolders::Paths p;
    p.work = w.workpath;
    p.projects = w.projectspath;
    p.profiles = w.profilespath;
    p.elements = w.elementspath;
    p.icons = w.iconspath;
    return p;
}

void MainWindow::createfolders()
{
    workfolders::createFolders(pathsOf(*this));
}

QString MainWindow::emptydir(QString path)
{
    return workfolders::emptyDir(path);
}

void MainWindow::loadsettings()
{
    const QString file = workpath + "/settings.xml";
    const QString shown = skinsize::quotedPath(file);
    const workfolders::SettingsReading reading = workfolders::readSettingsFile(file, settings);
    // The factory values, which stand in for what could not be read.
    QMap<QString, QString> factory;
    workfolders::readSettings(workfolders::factoryFile, factory);
    // What the editor goes on with when there are no settings to read: the
    // factory values, where no value was read before.
    auto takeFactory = [this, &factory] {
        for (auto it = factory.constBegin(); it != factory.constEnd(); ++it) {
            if (!settings.contains(it.key()))
                settings.insert(it.key(), it.value());
        }
    };
    settingsunread = reading.status == workfolders::SettingsReading::Unreadable;
    if (settingsunread) {
        // The file may well be sound (a network home that failed once):
        // nothing is written over it at close, and what is used meanwhile
        // is what the message says. Values read before stay.
        takeFactory();
        dialogs::warning(this, "Lumaform",
                         tr("The settings file \"%1\" could not be read:\n%2\n\nThe editor goes on with default "
                            "settings.")
                             .arg(shown, reading.problem));
    } else if (reading.status == workfolders::SettingsReading::Missing) {
        // None was there and none could be made (a folder the user cannot
        // write, a full disk), or something that is not a file stands under
        // its name: without the factory values the grid, the skin's name and
        // its colours would all be empty.
        takeFactory();
        const QFileInfo info(file);
        const QString why = info.exists() || info.isSymLink()
                                ? tr("Something that is not a file stands under that name.")
                                : tr("There is none, and none could be made there (a folder that cannot be "
                                     "written, or a full disk).");
        dialogs::warning(this, "Lumaform",
                         tr("The settings file \"%1\" could not be read:\n%2\n\nThe editor goes on with the "
                            "factory settings; changes to them are not saved.")
                             .arg(shown, why));
    } else if (reading.status == workfolders::SettingsReading::Unusable) {
        // Left by a kill while it was written, or broken by hand: the factory
        // file takes its place, as it does where none is found.
        QString kept, error;
        if (workfolders::replaceUnusable(file, workfolders::factorySettings(), &kept, &error)) {
            workfolders::readSettings(file, settings);
            dialogs::warning(this, "Lumaform",
                             tr("The settings file \"%1\" could not be used:\n%2\n\nThe factory settings have been "
                                "restored.")
                                     .arg(shown, reading.problem)
                                 + (kept.isEmpty() ? QString()
                                                   : tr(" The old file has been kept as \"%1\".")
                                                         .arg(skinsize::quotedPath(kept))));
        } else {
            // No room for another kept copy, a read-only folder, a full
            // disk: the session still needs its grid, names and colours.
            // The broken file stays for the user, and close leaves it
            // alone, as it does a file that could not be read.
            takeFactory();
            settingsunread = true;
            dialogs::warning(this, "Lumaform",
                             tr("The settings file \"%1\" could not be used:\n%2\n\nThe factory settings could not "
                                "be restored: %3\n\nThe editor goes on with the factory settings and leaves the file "
                                "as it is.")
                                 .arg(shown, reading.problem, error));
        }
    }
    // Values the file itself cannot hold (a character a hand edit left, as it
    // stands or by reference) are used as their factory values, and told: kept, they would
    // fail every close until changed. Mended first, so that such a value
    // is told for its character rather than its range.
    settingsrepairs = workfolders::describe(workfolders::mendCharacters(settings, factory));
    // So are values no field of the editor can hold, told with them, and so
    // shown and written back.
    const QMap<QString, QString> given = settings;
    settingsrepairs << workfolders::describeMended(workfolders::mendSettings(settings, factory), given, settings);
}

bool MainWindow::savesettings()
{
    // A file that could not be read is not written over at close: its
    // settings are not the ones the window holds. Only the settings
    // dialog's Save replaces it (replacesettings).
    if (settingsunread)
        return false;
    const QString file = workpath + "/settings.xml";
    QString error;
    if (workfolders::writeSettings(file, settings, &error))
        return true;
    if (!error.isEmpty())
        dialogs::warning(this, "Lumaform",
                         tr("The settings could not be saved to \"%1\":\n%2").arg(skinsize::quotedPath(file), error));
    return false;
}

bool MainWindow::replacesettings()
{
    const QString file = workpath + "/settings.xml";
    QString kept, error;
    if (!workfolders::replaceSettings(file, settings, &kept, &error)) {
        dialogs::warning(this, "Lumaform",
                         tr("The settings could not be saved to \"%1\":\n%2").arg(skinsize::quotedPath(file), error));
        return false;
    }
    settingsunread = false;
    if (!kept.isEmpty())
        dialogs::information(this, "Lumaform",
                             tr("The settings have been saved to \"%1\". The file that could not be read has been "
                                "kept as \"%2\".")
                                 .arg(skinsize::quotedPath(file), skinsize::quotedPath(kept)));
    return true;
}

void MainWindow::on_pushButton_clicked()
{
    ui->plainTextEdit->clear();
    loadsettings();
    Repairs repairs;
    repairs.add(settingsrepairs);
    tellrepairs(*this, repairs);
}
