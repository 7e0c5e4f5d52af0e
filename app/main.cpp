#include "formfit.h"
#include "mainwindow.h"
#include "memoryreserve.h"
#include "platform.h"
#include "files/savefile.h"

#include <QApplication>
#include <QSettings>

int main(int argc, char *argv[])
{
    // Before any thread of the toolkit's starts.
    memoryreserve::oneHeap();
    // Before anything is written: a file size limit fails the write, told,
    // rather than ending the editor.
    savefile::failWritesPastSizeLimit();
    QApplication app(argc, argv);
    memoryreserve::fixedThreads();
    QApplication::setOrganizationName(platform::organisation);
    QApplication::setOrganizationDomain("turnix.app");
    QApplication::setApplicationName(platform::application);

    MainWindow window;
    QSettings usersettings(platform::organisation, platform::application);
    writeStartupSettings(usersettings, window);

    formfit::showOnScreen(window);
    return app.exec();
}
