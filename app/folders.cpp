// Working folders and settings.xml.
#include "mainwindow.h"
#include "ui_mainwindow.h"
#include "workfolders.h"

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

void MainWindow::emptydir(QString path)
{
    workfolders::emptyDir(path);
}

void MainWindow::loadsettings()
{
    workfolders::readSettings(workpath + "/settings.xml", settings);
}

bool MainWindow::savesettings()
{
    return workfolders::writeSettings(workpath + "/settings.xml", settings);
}

void MainWindow::on_pushButton_clicked()
{
    ui->plainTextEdit->clear();
    loadsettings();
}
