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
    workfolders::readSettings(workpath + "/settings.xml", settings);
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
