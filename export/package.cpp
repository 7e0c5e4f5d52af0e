#include "package.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace package {

QString skinsFolder(const QString &documents, int skintype)
{
    return documents + "/Turnix/" + (skintype == 0 ? "skins" : "videoskins");
}

QString packagePath(const QString &folder, const QString &name)
{
    return folder + "/" + name + ".zip";
}

QString nameProblem(const QString &name)
{
    bool bad = name.isEmpty() || name.startsWith('.') || name.contains('/') || name.contains('\\')
               || name.contains("..");
    for (const QChar c : name)
        bad = bad || c.category() == QChar::Other_Control;
    if (!bad)
        return QString();
    return "The skin name becomes the name of the skin's file: it must not be empty, begin with a dot, "
           "or hold \"/\", \"\\\", \"..\" or a control character.";
}

QString previewProblem(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    if (name.compare("skin.png", Qt::CaseInsensitive) == 0 || name.compare("skin.xml", Qt::CaseInsensitive) == 0)
        return "The preview picture cannot be named skin.png or skin.xml: choose or rename another picture.";
    return QString();
}

bool liesIn(const QString &file, const QString &folder)
{
    return QDir::cleanPath(QFileInfo(file).absolutePath()) == QDir::cleanPath(QDir(folder).absolutePath());
}

static bool addEntry(QuaZip &zip, const QString &path, QString *error)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = path + ": " + in.errorString();
        return false;
    }
    const QString name = QFileInfo(path).fileName();
    QuaZipFile out(&zip);
    if (!out.open(QIODevice::WriteOnly, QuaZipNewInfo(name, path))) {
        *error = QString("%1: zip error %2").arg(name).arg(out.getZipError());
        return false;
    }
    bool written = true;
    QByteArray chunk;
    while (written && !(chunk = in.read(1 << 20)).isEmpty())
        written = out.write(chunk) == chunk.size();
    if (written && in.error() != QFile::NoError) {
        *error = path + ": " + in.errorString();
        return false;
    }
    out.close();
    if (!written || out.getZipError() != 0) {
        *error = QString("%1: zip error %2").arg(name).arg(out.getZipError());
        return false;
    }
    return true;
}

bool writeArchive(const QString &zipPath, const QStringList &files, QString *error)
{
    QString why;
    const QString folder = QFileInfo(zipPath).absolutePath();
    if (!QDir().mkpath(folder)) {
        why = "cannot create the folder " + folder;
    } else {
        // QSaveFile keeps the old package until the new one is complete.
        QSaveFile file(zipPath);
        if (!file.open(QIODevice::WriteOnly)) {
            why = zipPath + ": " + file.errorString();
        } else {
            QuaZip zip(&file);
            zip.setAutoClose(false);
            zip.setUtf8Enabled(true);
            bool ok = zip.open(QuaZip::mdCreate);
            if (!ok)
                why = QString("zip error %1").arg(zip.getZipError());
            for (const QString &path : files) {
                if (!ok)
                    break;
                ok = addEntry(zip, path, &why);
            }
            zip.close();
            if (ok && zip.getZipError() != 0) {
                ok = false;
                why = QString("zip error %1").arg(zip.getZipError());
            }
            if (ok && !file.commit()) {
                ok = false;
                why = zipPath + ": " + file.errorString();
            }
            if (ok)
                return true;
        }
    }
    if (error)
        *error = why;
    return false;
}

} // namespace package
