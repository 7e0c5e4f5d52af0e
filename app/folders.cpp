// Working folders and settings.xml.
#include "mainwindow.h"
#include "ui_mainwindow.h"
#include "workfolders.h"

#include "dialogs.h"

#include <QDir>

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
    const QString shown = QDir::toNativeSeparators(file);
    const workfolders::SettingsReading reading = workfolders::readSettingsFile(file, settings);
    if (reading.status == workfolders::SettingsReading::Unreadable) {
        dialogs::warning(this, "Lumaform",
                         tr("The settings file \"%1\" could not be read:\n%2\n\nThe editor goes on with default "
                            "settings.")
                             .arg(shown, reading.problem));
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
                                                         .arg(QDir::toNativeSeparators(kept))));
        } else {
            dialogs::warning(this, "Lumaform",
                             tr("The settings file \"%1\" could not be used:\n%2\n\nThe factory settings could not "
                                "be restored: %3")
                                 .arg(shown, reading.problem, error));
        }
    }
    // Values no field of the editor can hold are used as their factory
    // values, and so shown and written back.
    QMap<QString, QString> factory;
    workfolders::readSettings(workfolders::factoryFile, factory);
    workfolders::mendSettings(settings, factory);
}

bool MainWindow::savesettings()
{
    const QString file = workpath + "/settings.xml";
    QString error;
    if (workfolders::writeSettings(file, settings, &error))
        return true;
    if (!error.isEmpty())
        dialogs::warning(this, "Lumaform",
                         tr("The settings could not be saved to \"%1\":\n%2").arg(QDir::toNativeSeparators(file), error));
    return false;
}

void MainWindow::on_pushButton_clicked()
{
    ui->plainTextEdit->clear();
    loadsettings();
}
