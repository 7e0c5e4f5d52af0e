#include "formfit.h"
#include "mainwindow.h"
#include "platform.h"

#include <QApplication>
#include <QSettings>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(platform::organisation);
    QApplication::setOrganizationDomain("turnix.app");
    QApplication::setApplicationName(platform::application);

    MainWindow window;
    QSettings usersettings(platform::organisation, platform::application);
    writeStartupSettings(usersettings, window);

    formfit::showOnScreen(window);
    return app.exec();
}
