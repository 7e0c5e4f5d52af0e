#include "platform.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>

namespace platform {

QString documentsPath()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!path.isEmpty() && !QDir(path).exists())
        QDir().mkdir(path);
    return path;
}

QString picturesPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

QSize primaryScreenSize()
{
    if (QScreen *screen = QGuiApplication::primaryScreen())
        return screen->geometry().size();
    return QSize();
}

} // namespace platform
